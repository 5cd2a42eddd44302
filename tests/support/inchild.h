// For checks that must not touch the test process (another user, mounts of
// its own, a run cut off): the work runs in a child process and tells what it
// saw as a text, which the test then compares.
#pragma once
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <string>

// What `work` returned in a child process, with a note when the child did not
// end well (it died, or its text did not come back whole).
inline std::string InChild(const std::function<std::string()>& work) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "[no pipe]";
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    std::string said;
    try {
      said = work();
    } catch (...) {
      said = "[threw]";
    }
    bool ok = write(pipeFds[1], said.data(), said.size()) == ssize_t(said.size());
    _exit(ok ? 0 : 1);
  }
  close(pipeFds[1]);
  std::string said;
  char buf[4096];
  for (ssize_t n; pid > 0 && (n = read(pipeFds[0], buf, sizeof buf)) > 0;) said.append(buf, std::size_t(n));
  close(pipeFds[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    said += "[the child did not end well]";
  return said;
}
