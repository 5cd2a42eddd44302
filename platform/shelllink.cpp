// Desktop entry files.
#include "platform/shelllink.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include "platform/shellfolder.h"

const char* const DesktopEntryTempSuffix = ".part";
const char* const DesktopEntryStartVar = "ARDENTA_START_IN";
const char* const DesktopEntryStartDocuments = "documents";

namespace {

// One argument of Exec: quoted when it holds a reserved character.
std::string QuoteArgument(const std::string& arg) {
  const char* reserved = " \t\n\"'\\><~|&;$*?#()`";
  std::string out;
  if (arg.empty() || arg.find_first_of(reserved) != std::string::npos) {
    out = "\"";
    for (char c : arg) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  } else {
    out = arg;
  }
  std::string doubled;
  for (char c : out) {
    doubled += c;
    if (c == '%') doubled += '%';
  }
  return doubled;
}

// A string value of a desktop entry: backslashes and line ends escaped.
std::string EscapeValue(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

bool MakeDirs(const std::string& dir) {
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  std::size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash))) return false;
  return mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

}  // namespace

std::string DesktopExecValue(const char* target, const char* args) {
  std::string exec = QuoteArgument(target);
  std::string a = args;
  std::size_t start = a.find_first_not_of(' ');
  while (start != std::string::npos) {
    std::size_t end = a.find(' ', start);
    exec += ' ' + QuoteArgument(a.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? end : a.find_first_not_of(' ', end);
  }
  return EscapeValue(exec);
}

bool CreateDesktopEntry(const char* link, const char* target, const char* workDir, const char* args,
                        const char* icon) {
  if (link == nullptr || target == nullptr || workDir == nullptr || args == nullptr || icon == nullptr) return false;
  std::string path = link;
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash + 1 == path.size()) return false;
  std::string name = path.substr(slash + 1);
  std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  if (slash > 0 && !MakeDirs(path.substr(0, slash))) return false;

  // The documents folder is named when the program starts, not now: the user
  // may rename or delete it later, and launchers refuse a Path= that is gone.
  char documents[4096];
  bool inDocuments = SHGetSpecialFolderPath(CSIDL_PERSONAL, documents, sizeof documents) &&
                     std::strcmp(documents, workDir) == 0;
  std::string exec = DesktopExecValue(target, args), workPath = workDir;
  if (inDocuments) {
    std::string env = "env ";
    if (std::strchr(target, '=') != nullptr) {
      // env would take such a program for one more variable, and a launcher
      // looks for the program named first before it undoes "%%": env changes
      // to the program's folder and starts it there by its name alone.
      const char* slash = std::strrchr(target, '/');
      const std::string folder = slash == nullptr ? std::string(".") : slash == target ? std::string("/") : std::string(target, slash);
      env += "-C " + DesktopExecValue(folder.c_str(), "") + " ";
      exec = DesktopExecValue((std::string("./") + (slash == nullptr ? target : slash + 1)).c_str(), args);
    }
    exec = env + DesktopEntryStartVar + "=" + DesktopEntryStartDocuments + " " + exec;
    workPath.clear();
  }
  std::string text = "[Desktop Entry]\nType=Application\nName=" + EscapeValue(name) + "\nExec=" + exec + "\n";
  if (!workPath.empty()) text += "Path=" + EscapeValue(workPath) + "\n";
  if (icon[0] != '\0') text += "Icon=" + EscapeValue(icon) + "\n";
  text += "Terminal=false\n";
  return WriteDesktopEntryFile(link, text);
}

bool WriteDesktopEntryFile(const char* link, const std::string& bytes) {
  if (link == nullptr) return false;
  std::string temp = std::string(link) + DesktopEntryTempSuffix;
  unlink(temp.c_str());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = fchmod(fd, 0644) == 0 && write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  ok = close(fd) == 0 && ok;
  if (ok && rename(temp.c_str(), link) == 0) return true;
  unlink(temp.c_str());
  return false;
}
