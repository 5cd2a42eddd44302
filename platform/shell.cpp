/*
 * Answers whether the desktop has a PDF handler and starts documents or program files without
 * waiting for them. While the test driver records shell commands, each start is recorded instead
 * and reported as started.
 */
#include "platform/shell.h"
#include "platform/sysfile.h"
#include "platform/testdriver_print.h"
#include "platform/textcodec.h"

#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

#include <cerrno>
#include <string>

bool HasPdfHandler() {
  int present = -1;
  // A recording run that sets present to 0 or more answers with that value, and the desktop is
  // never queried.
  if (TestDriver::ShellRecording(present) && present >= 0) return present != 0;
  const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (!mime.isEmpty()) {
    QProcess query;
    query.start(mime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    // A finished xdg-mime query decides alone: empty output means no handler. Only a missing
    // xdg-mime, a crash or the 3-second timeout falls back to whether xdg-open exists.
    if (query.waitForFinished(3000) && query.exitStatus() == QProcess::NormalExit)
      return !query.readAllStandardOutput().trimmed().isEmpty();
  }
  return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

bool ShellOpenDocument(const char* path) {
  if (!path || !*path) return false;
  int present = -1;
  if (TestDriver::ShellRecording(present)) {
    TestDriver::RecordShellCommand({"xdg-open", path});
    return true;
  }
  return QProcess::startDetached(QStringLiteral("xdg-open"), {FromAnsi(path)});
}

int ShellExecuteProgram(const char* file, const char* argument) {
  if (!file || !*file) return SE_ERR_FNF;
  // Checking existence before execute permission tells a missing file from one that cannot run.
  if (SysAccess(file, F_OK) != 0) return SE_ERR_FNF;
  if (SysAccess(file, X_OK) != 0) return SE_ERR_ACCESSDENIED;
  int present = -1;
  if (TestDriver::ShellRecording(present)) {
    TestDriver::RecordShellCommand({file, argument ? argument : ""});
    return SE_STARTED;
  }
  QStringList args;
  if (argument) args << FromAnsi(argument);
  // Any failure to start is reported as SE_ERR_NOASSOC.
  return QProcess::startDetached(FromAnsi(file), args) ? SE_STARTED : SE_ERR_NOASSOC;
}
