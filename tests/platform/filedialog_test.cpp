// Where the open and save dialogs open: never in the program folder, which
// Setup replaces and Remove deletes, whatever an earlier dialog showed (even
// cancelled); elsewhere where the last one was. The dialogs are shown as Qt
// shows them and typed into.
#include "platform/filedialog.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>
#include "platform/modulepath.h"
#include "platform/testdriver.h"
#include "platform/testdriver_print.h"
#include "tests/support/temphome.h"

namespace {

// The user's folders and an installation with a hall of its own in it; the
// program works in Dokumente, as it does once started.
struct Desk {
  TempHome t;
  std::string program = t.Program(), docs = t.home + "/Dokumente", projects = t.home + "/Projekte";
  Desk() {
    std::filesystem::create_directories(program + "/Katalogy");
    std::filesystem::create_directories(projects);
    TempHome::Write(program + "/Ardenta", "");
    TempHome::Write(program + "/Halle.sc1", "hall");
    std::filesystem::create_directory_symlink(program, t.home + "/Verweis");
    SetModuleFileName((program + "/Ardenta").c_str());
    if (chdir(docs.c_str()) != 0) ADD_FAILURE() << "no chdir";
    TestDriver::AnswerMessageBoxes(nullptr);
  }
  ~Desk() {
    TestDriver::Stop();
    TestDriver::ResetDocumentDriver();
    SetModuleFileName(nullptr);
  }
};

// One dialog typed into: "<folder it opened in> -> <path chosen, or cancelled>"
// (the path in Windows-1252, as the program gets it).
std::string Dialog(bool save, const std::vector<std::string>& typed) {
  TestDriver::QueueFileDialogTyping(typed);
  char out[1024];
  const int result = RunFileDialog(nullptr, save, "Halle", "*.sc1", "sc1", 0, out, sizeof out);
  const auto& shown = TestDriver::FileDialogs();
  return (shown.empty() ? std::string("[none shown]") : shown.back().folder) + " -> " +
         (result == 1 ? std::string(out) : result == 0 ? std::string("cancelled") : "[" + std::to_string(result) + "]");
}

}  // namespace

TEST(FileDialog, NeverOpensInTheProgramFolderWhateverTheLastOneShowed) {
  Desk d;
  const std::string& program = d.program;
  const std::string& docs = d.docs;
  const std::string& projects = d.projects;
  const struct {
    const char* what;
    bool save;
    std::vector<std::string> typed;
    std::string said;
  } steps[] = {
      {"into the program folder, cancelled", false, {program}, docs + " -> cancelled"},
      {"the next save", true, {"Halle S\xC3\xBC" "d"}, docs + " -> " + docs + "/Halle S\xFC" "d.sc1"},
      {"a hall opened from the program folder", false, {program, "Halle.sc1"}, docs + " -> " + program + "/Halle.sc1"},
      {"the next save", true, {"Neu"}, docs + " -> " + docs + "/Neu.sc1"},
      {"into a folder below it, cancelled", false, {program + "/Katalogy"}, docs + " -> cancelled"},
      {"the next open", false, {}, docs + " -> cancelled"},
      {"into it through a link, cancelled", true, {d.t.home + "/Verweis"}, docs + " -> cancelled"},
      {"the next save", true, {"Halle Ost"}, docs + " -> " + docs + "/Halle Ost.sc1"},
      {"into a project folder, cancelled", false, {projects}, docs + " -> cancelled"},
      {"the next save opens there", true, {"Halle Ost"}, projects + " -> " + projects + "/Halle Ost.sc1"},
      {"and the next open", false, {}, projects + " -> cancelled"},
      {"saved into the program folder by the user's choice", true, {program, "Eigene"},
       projects + " -> " + program + "/Eigene.sc1"},
      {"the next save", true, {}, docs + " -> cancelled"},
  };
  for (const auto& s : steps) EXPECT_EQ(Dialog(s.save, s.typed), s.said) << s.what;
}
