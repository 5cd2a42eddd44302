#include "platform/filedialog.h"
#include "platform/raster.h"
#include "platform/startfolder.h"
#include "platform/testdriver.h"
#include "platform/testdriver_input.h"
#include "platform/testdriver_print.h"
#include "platform/textcodec.h"
#include "platform/windowimpl.h"

#include <QFile>
#include <QFileDialog>

#include <cstring>

namespace {

std::string WithDefaultExt(std::string path, const char* ext) {
  if (!ext || !*ext || path.empty()) return path;
  std::string::size_type slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.find('.') == std::string::npos) path += std::string(".") + ext;
  return path;
}

// The chosen path in Windows-1252; one that it cannot hold goes out as shown
// ("?" for what it cannot hold) and answers -2.
int Deliver(const QString& chosen, char* out, int size) {
  std::string path;
  const int result = ToAnsiExact(chosen, path) ? 1 : -2;
  if (result < 0) path = ToAnsi(chosen);
  if (int(path.size()) >= size) return -1;
  std::memcpy(out, path.c_str(), path.size() + 1);
  return result;
}

// Qt opens a dialog where the last one was, even when it was cancelled: never
// in the program folder, which Setup replaces and Remove deletes, but in the
// working folder. Where the user goes inside the dialog stands.
void StayOutOfProgramFolder(QFileDialog& dialog) {
  if (!InProgramFolder(QFile::encodeName(dialog.directory().absolutePath()).toStdString())) return;
  const std::string work = WorkFolder();
  if (!work.empty()) dialog.setDirectory(QFile::decodeName(work.c_str()));
}

}  // namespace

int RunFileDialog(TWindow* owner, bool save, const char* label, const char* pattern, const char* defaultExt,
                  unsigned flags, char* out, int size) {
  if (!out || size < 1) return -1;
  out[0] = 0;
  TestDriver::ShownFileDialog shown;
  TestDriver::FileDialogAnswer answer;
  if (TestDriver::Active()) {
    shown.save = save;
    shown.filterLabel = label ? label : "";
    shown.pattern = pattern ? pattern : "";
    shown.defaultExt = defaultExt ? defaultExt : "";
    shown.flags = flags;
    answer = TestDriver::TakeFileDialogAnswer();
    if (!answer.typed) {
      TestDriver::RecordFileDialog(shown);
      if (answer.path.empty()) return 0;
      // The answer is what the dialog's user chose, as the system names it.
      return Deliver(QString::fromUtf8(WithDefaultExt(answer.path, defaultExt)), out, size);
    }
  }
  if (!EnsureGuiApp()) return -1;
  QFileDialog dialog(WidgetOf(owner));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(flags & OFN_OVERWRITEPROMPT));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setNameFilter(FromAnsi(label ? label : "") + QStringLiteral(" (") + QString::fromLatin1(pattern ? pattern : "*") +
                       QStringLiteral(")"));
  // Without QDir::CaseSensitive the filter ignores case: "*.sc1" lists "Werk.SC1".
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (defaultExt && *defaultExt) dialog.setDefaultSuffix(QString::fromLatin1(defaultExt));
  StayOutOfProgramFolder(dialog);
  if (answer.typed) {
    shown.folder = QFile::encodeName(dialog.directory().absolutePath()).toStdString();
    TestDriver::RecordFileDialog(shown);
    TestDriver::TypeIntoFileDialog(dialog, answer.lines);
  }
  if (dialog.exec() != QDialog::Accepted) return 0;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return 0;
  return Deliver(chosen.front(), out, size);
}
