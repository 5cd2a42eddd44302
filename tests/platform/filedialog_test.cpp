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
#include "platform/startfolder.h"
#include "platform/testdriver.h"
#include "platform/testdriver_print.h"
#include "tests/support/temphome.h"

namespace {

// The user's folders, links of theirs into the program folder, and an
// installation with halls in it; the program works in Dokumente, as it does
// once started. homeName and homeAnsiName: the home folder's name in UTF-8 and in
// Windows-1252.
struct Desk {
  TempHome t;
  std::string home = t.home, homeAnsi;
  Desk(const std::string& homeName, const std::string& homeAnsiName)
      : t(homeName), homeAnsi(t.root + "/" + homeAnsiName) {
    const std::string program = t.Program();
    for (const char* dir : {"/Katalogy", "/Modely", "/Eigene/Unter"}) std::filesystem::create_directories(program + dir);
    std::filesystem::create_directories(home + "/Projekte");
    std::filesystem::create_directories(home + "/Desktop");
    TempHome::Write(program + "/Ardenta", "");
    TempHome::Write(program + "/Halle.sc1", "hall");
    TempHome::Write(program + "/Katalogy/Alt.sc1", "hall");
    std::filesystem::create_directory_symlink(program, home + "/Verweis");
    std::filesystem::create_directory_symlink(program + "/Katalogy", home + "/Dokumente/Kataloge");
    std::filesystem::create_directory_symlink(".local/share/Ardenta/Katalogy", home + "/Kataloge");
    std::filesystem::create_directory_symlink("../.local/share/Ardenta/Modely", home + "/Desktop/Modelle");
    SetModuleFileName((program + "/Ardenta").c_str());
    KeepProgramFolder();
    if (chdir((home + "/Dokumente").c_str()) != 0) ADD_FAILURE() << "no chdir";
    TestDriver::AnswerMessageBoxes(nullptr);
  }
  ~Desk() {
    TestDriver::Stop();
    TestDriver::ResetDocumentDriver();
    SetModuleFileName(nullptr);
    KeepProgramFolder();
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
  // Folders below the home folder: "~" in what is typed stands for it.
  const std::string program = "/.local/share/Ardenta", docs = "/Dokumente", projects = "/Projekte";
  const struct {
    const char* what;
    bool save;
    std::vector<std::string> typed;
    std::string opened, chosen;  // chosen in Windows-1252; "" when cancelled
  } steps[] = {
      {"into the program folder, cancelled", false, {"~" + program}, docs, ""},
      {"the next save", true, {"Halle S\xC3\xBC" "d"}, docs, docs + "/Halle S\xFC" "d.sc1"},
      {"a hall opened from the program folder", false, {"~" + program, "Halle.sc1"}, docs, program + "/Halle.sc1"},
      {"the next save", true, {"Neu"}, docs, docs + "/Neu.sc1"},
      {"into a folder below it, cancelled", false, {"~" + program + "/Katalogy"}, docs, ""},
      {"the next open", false, {}, docs, ""},
      {"into a folder two levels below it, cancelled", true, {"~" + program + "/Eigene/Unter"}, docs, ""},
      {"the next save", true, {"Halle Nord"}, docs, docs + "/Halle Nord.sc1"},
      {"into it through a link, cancelled", true, {"~/Verweis"}, docs, ""},
      {"the next save", true, {"Halle Ost"}, docs, docs + "/Halle Ost.sc1"},
      {"through a link to a folder inside it, cancelled", false, {"~/Dokumente/Kataloge"}, docs, ""},
      {"the next save", true, {"Halle West"}, docs, docs + "/Halle West.sc1"},
      {"through a relative link to one, cancelled", true, {"~/Desktop/Modelle"}, docs, ""},
      {"the next open", false, {}, docs, ""},
      {"a hall opened through a relative link", false, {"~/Kataloge", "Alt.sc1"}, docs, "/Kataloge/Alt.sc1"},
      {"the next save", true, {"Alt Neu"}, docs, docs + "/Alt Neu.sc1"},
      {"into a project folder, cancelled", false, {"~" + projects}, docs, ""},
      {"the next save opens there", true, {"Halle Ost"}, projects, projects + "/Halle Ost.sc1"},
      {"and the next open", false, {}, projects, ""},
      {"saved into the program folder by the user's choice", true, {"~" + program, "Eigene"}, projects,
       program + "/Eigene.sc1"},
      {"the next save", true, {}, docs, ""},
  };
  const struct {
    const char* name;
    const char* ansi;
  } homes[] = {{"home", "home"}, {"j\xC3\xBCrgen", "j\xFCrgen"}};
  for (const auto& h : homes) {
    Desk d(h.name, h.ansi);
    for (const auto& s : steps) {
      std::vector<std::string> typed = s.typed;
      for (std::string& line : typed)
        if (line[0] == '~') line = d.home + line.substr(1);
      const std::string said = d.home + s.opened + " -> " + (s.chosen.empty() ? "cancelled" : d.homeAnsi + s.chosen);
      EXPECT_EQ(Dialog(s.save, typed), said) << s.what << " (" << h.ansi << ")";
    }
  }
}
