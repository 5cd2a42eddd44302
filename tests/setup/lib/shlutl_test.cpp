// Special folders from HOME and the XDG variables, the per-user registry store,
// and menu entries.
#include "setup/lib/shlutl.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include "platform/shelllink.h"
#include "tests/support/nobody.h"
#include "tests/support/temphome.h"

namespace {

std::string Folder(int type) {
  char out[1024];
  return GetSpecialFolderPath(type, out, sizeof out) ? std::string(out) : std::string("<none>");
}

}  // namespace

TEST(SpecialFolders, FromHomeAndXdg) {
  TempHome t;
  EXPECT_EQ(Folder(1), t.Data());
  EXPECT_EQ(Folder(2), t.Apps());
  EXPECT_EQ(Folder(3), "<none>");
  EXPECT_EQ(Folder(4), t.home + "/Dokumente");
  EXPECT_EQ(Folder(5), "<none>");  // no XDG_DESKTOP_DIR line
  EXPECT_EQ(Folder(0), "<none>");
  EXPECT_EQ(Folder(6), "<none>");

  TempHome::Write(t.home + "/.config/user-dirs.dirs",
                  "XDG_DESKTOP_DIR=\"/srv/desk/\"\n  XDG_DOCUMENTS_DIR=\"$HOME\"\nXDG_MUSIC_DIR=\"Musik\"\n");
  EXPECT_EQ(Folder(4), t.home);
  EXPECT_EQ(Folder(5), "/srv/desk");
  // A documents folder that is not configured, or configured but no folder,
  // is the home folder, as the desktop's tools name it; a link to a folder
  // is the link as configured.
  std::filesystem::create_directory_symlink("Dokumente", t.home + "/Briefe");
  std::filesystem::create_directory_symlink("Gone", t.home + "/Fort");
  std::filesystem::create_symlink(".config/user-dirs.dirs", t.home + "/Datei");
  std::filesystem::create_directories(t.home + "/\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B");
  struct { const char* dirs; std::string folder; } documents[] = {
    {"", t.home},
    {"XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", t.home},
    {"XDG_DOCUMENTS_DIR=\"$HOME/.config/user-dirs.dirs\"\n", t.home},
    {"XDG_DOCUMENTS_DIR=\"$HOME/Briefe\"\n", t.home + "/Briefe"},
    {"XDG_DOCUMENTS_DIR=\"$HOME/Fort\"\n", t.home},
    {"XDG_DOCUMENTS_DIR=\"$HOME/Datei\"\n", t.home},
    // A folder whose name Windows-1252 cannot hold: the program could not work there.
    {"XDG_DOCUMENTS_DIR=\"$HOME/\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B\"\n", t.home},
  };
  for (const auto& d : documents) {
    TempHome::Write(t.home + "/.config/user-dirs.dirs", d.dirs);
    EXPECT_EQ(Folder(4), d.folder) << d.dirs;
  }
  std::filesystem::remove(t.home + "/.config/user-dirs.dirs");
  EXPECT_EQ(Folder(4), t.home);
  setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
  EXPECT_EQ(Folder(1), t.home + "/.local/share");
  setenv("HOME", "", 1);
  EXPECT_EQ(Folder(1), "<none>");
  EXPECT_EQ(Folder(4), "<none>");
  char small[8];
  setenv("HOME", t.home.c_str(), 1);
  EXPECT_EQ(GetSpecialFolderPath(1, small, sizeof small), 0);
}

TEST(Registry, StringValuesAndKeyDeletion) {
  TempHome t;
  HKEY key = RegCreateSub(HKEY_CURRENT_USER, "Software\\Test\\Uninstall\\Ardenta");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(RegSetString(key, "DisplayName", "Ardenta"), 1);
  EXPECT_EQ(TempHome::Read(t.Registry() + "/k.Software/k.Test/k.Uninstall/k.Ardenta/v.DisplayName"), "REG_SZ\nArdenta");
  EXPECT_EQ(RegSetString(key, "DisplayName", "Neu"), 1);  // a string over a string
  // A value of another type is left alone until deleted.
  std::uint32_t number = 7;
  ASSERT_EQ(RegSetValueEx(key, "Version", REG_DWORD, &number, sizeof number), ERROR_SUCCESS);
  EXPECT_EQ(RegSetString(key, "Version", "7"), 0);
  EXPECT_EQ(RegDeleteValue(key, "Version"), 1);
  EXPECT_EQ(RegDeleteValue(key, "Version"), 1);  // gone already
  EXPECT_EQ(RegSetString(key, "Version", "7"), 1);
  EXPECT_EQ(RegSetString(key, "bad/name", "x"), 0);
  EXPECT_EQ(RegClose(key), 1);
  EXPECT_EQ(RegClose(nullptr), 1);

  EXPECT_EQ(RegOpen(HKEY_CURRENT_USER, "Software\\Missing", 0), nullptr);
  EXPECT_EQ(RegOpen(HKEY_CURRENT_USER, "Software\\..\\Test", 0), nullptr);
  // Values do not keep a key; subkeys do.
  HKEY parent = RegOpen(HKEY_CURRENT_USER, "Software\\Test", 1);
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(RegDeleteKeyIfEmpty(parent, "Uninstall"), 0);
  EXPECT_EQ(RegDeleteKeyIfEmpty(parent, "Uninstall\\Ardenta"), 1);
  EXPECT_FALSE(TempHome::Exists(t.Registry() + "/k.Software/k.Test/k.Uninstall/k.Ardenta"));
  EXPECT_EQ(RegDeleteKeyIfEmpty(parent, "Uninstall\\Ardenta"), 1);  // missing: fine
  RegClose(parent);

  // Something else where a key should be is a failure, not a missing key.
  TempHome::Write(t.Registry() + "/k.Software/k.Test/k.Uninstall/k.Ardenta", "not a key");
  EXPECT_EQ(RegDeleteKeyIfEmpty(HKEY_CURRENT_USER, "Software\\Test\\Uninstall\\Ardenta"), 0);
  EXPECT_EQ(RegCreateSub(HKEY_CURRENT_USER, "Software\\Test\\Uninstall\\Ardenta"), nullptr);
}

TEST(Registry, StringsReadBackAsWritten) {
  TempHome t;
  HKEY key = RegCreateSub(HKEY_CURRENT_USER, "Software\\Test");
  ASSERT_NE(key, nullptr);
  std::string data;
  EXPECT_EQ(RegGetString(key, "Name", &data), 0);  // none
  ASSERT_EQ(RegSetString(key, "Name", "\"/home/J\xFCrgen/Ardenta/Remove\""), 1);
  EXPECT_EQ(RegGetString(key, "Name", &data), 1);
  EXPECT_EQ(data, "\"/home/J\xFCrgen/Ardenta/Remove\"");
  ASSERT_EQ(RegSetString(key, "Empty", ""), 1);
  EXPECT_EQ(RegGetString(key, "Empty", &data), 1);
  EXPECT_EQ(data, "");
  // The room given is told, and too little of it is no partial value.
  char small[4] = "abc";
  unsigned type = REG_NONE, size = sizeof small;
  EXPECT_EQ(RegQueryValueEx(key, "Name", &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 30u);  // 29 characters and the terminator
  EXPECT_STREQ(small, "abc");
  // Another type, or a string Windows-1252 cannot hold, is no string.
  std::uint32_t number = 7;
  ASSERT_EQ(RegSetValueEx(key, "Version", REG_DWORD, &number, sizeof number), ERROR_SUCCESS);
  EXPECT_EQ(RegGetString(key, "Version", &data), 0);
  TempHome::Write(t.Registry() + "/k.Software/k.Test/v.Greek", "REG_SZ\n\xCE\xB1");
  EXPECT_EQ(RegGetString(key, "Greek", &data), 0);
  RegClose(key);
}

TEST(Registry, AKeyGoesWholeOrStaysWhole) {
  TempHome t;
  HKEY key = RegCreateSub(HKEY_CURRENT_USER, "Software\\Test\\Ardenta");
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(RegSetString(key, "UninstallString", "Remove"), 1);
  RegClose(key);
  const std::string test = t.Registry() + "/k.Software/k.Test";
  // A key above that cannot change keeps the key with every value; root
  // ignores modes, so an unprivileged child tries it.
  ASSERT_EQ(chmod(test.c_str(), 0555), 0);
  pid_t pid = fork();
  if (pid == 0) {
    // The store becomes nobody's, who then tries.
    bool dropped = BecomeNobody(t.root);
    _exit(!dropped ? 2 : RegDeleteKeyIfEmpty(HKEY_CURRENT_USER, "Software\\Test\\Ardenta") == 0 ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_EQ(chmod(test.c_str(), 0755), 0);
  EXPECT_EQ(TempHome::Read(test + "/k.Ardenta/v.UninstallString"), "REG_SZ\nRemove");
  // What a delete cut off after taking the key out leaves goes with the next
  // delete of the same key, made anew, or of the key above.
  for (const char* next : {"Software\\Test\\Ardenta", "Software\\Test"}) {
    RegClose(RegCreateSub(HKEY_CURRENT_USER, "Software\\Test\\Ardenta"));
    TempHome::Write(test + "/k.Ardenta/v.UninstallString", "REG_SZ\nRemove");
    std::filesystem::rename(test + "/k.Ardenta", test + "/.d.Ardenta");
    if (std::strcmp(next, "Software\\Test") != 0) RegClose(RegCreateSub(HKEY_CURRENT_USER, next));
    EXPECT_EQ(RegDeleteKeyIfEmpty(HKEY_CURRENT_USER, next), 1) << next;
    EXPECT_FALSE(TempHome::Exists(test + "/.d.Ardenta")) << next;
    EXPECT_FALSE(TempHome::Exists(test + "/k.Ardenta")) << next;
  }
  EXPECT_EQ(RegDeleteKeyIfEmpty(HKEY_CURRENT_USER, "Software"), 1);
  EXPECT_FALSE(TempHome::Exists(t.Registry()));
}

TEST(Registry, WritesCutOffLeaveTemporaryFilesThatGo) {
  TempHome t;
  HKEY key = RegCreateSub(HKEY_CURRENT_USER, "Software\\Test");
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(RegSetString(key, "Name", "kept"), 1);
  EXPECT_FALSE(RegHasLeftovers(key));
  const std::string dir = t.Registry() + "/k.Software/k.Test";
  TempHome::Write(dir + "/.v.Ab12Cd", "REG_SZ\nhalf");
  EXPECT_TRUE(RegHasLeftovers(key));
  // A handle opened for reading changes nothing.
  HKEY reading = RegOpen(HKEY_CURRENT_USER, "Software\\Test", 0);
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(RegDeleteLeftovers(reading), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(TempHome::Exists(dir + "/.v.Ab12Cd"));
  RegClose(reading);
  EXPECT_EQ(RegDeleteLeftovers(key), ERROR_SUCCESS);
  EXPECT_FALSE(RegHasLeftovers(key));
  EXPECT_EQ(TempHome::Tree(dir), std::vector<std::string>{"v.Name"});
  RegClose(key);
}

TEST(Registry, ReadOnlyKeyRefusesWrites) {
  TempHome t;
  RegClose(RegCreateSub(HKEY_CURRENT_USER, "Software\\Test"));
  HKEY key = RegOpen(HKEY_CURRENT_USER, "Software\\Test", 0);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(RegSetString(key, "Name", "x"), 0);
  RegClose(key);
}

TEST(ShellLink, DesktopEntryWithQuotedExec) {
  TempHome t;
  std::string link = t.Apps() + "/Ardenta.desktop";  // the folder does not exist yet
  ASSERT_EQ(CreateShellLink(link.c_str(), "/home/a b/Ardenta", "/home/a b/Dokumente", ""), 1);
  EXPECT_EQ(TempHome::Read(link),
            "[Desktop Entry]\nType=Application\nName=Ardenta\nExec=\"/home/a b/Ardenta\"\n"
            "Path=/home/a b/Dokumente\nTerminal=false\n");
  struct stat st;
  ASSERT_EQ(stat(link.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  // The program's picture beside it is the entry's icon.
  std::string program = t.root + "/B\xC3\xBCro/Ardenta";
  TempHome::Write(program + ".png", "png");
  ASSERT_EQ(CreateShellLink(link.c_str(), (t.root + "/B\xFCro/Ardenta").c_str(), "/tmp", ""), 1);
  EXPECT_EQ(TempHome::Read(link), "[Desktop Entry]\nType=Application\nName=Ardenta\nExec=" + program +
                                      "\nPath=/tmp\nIcon=" + program + ".png\nTerminal=false\n");

  struct { const char* target; const char* args; const char* exec; } cases[] = {
    {"/opt/Ardenta", "", "/opt/Ardenta"},
    {"/opt/$HOME/`x`", "", "\"/opt/\\\\$HOME/\\\\`x\\\\`\""},
    {"/opt/100%", "-x  50%", "/opt/100%% -x 50%%"},
    {"/a\"b\\c", "", "\"/a\\\\\"b\\\\\\\\c\""},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopExecValue(c.target, c.args), c.exec) << c.target;

  // Working in the documents folder: named when the program starts, through
  // env; where env would take the program's path for a variable, env starts
  // it in its own folder by its name alone.
  const std::string docs = t.home + "/Dokumente";
  struct { std::string target, text; } inDocuments[] = {
    {"/home/a b/Ardenta", "Exec=env ARDENTA_START_IN=documents \"/home/a b/Ardenta\"\n"},
    {"/home/a=b/Ardenta", "Exec=env -C /home/a=b ARDENTA_START_IN=documents ./Ardenta\n"},
    {"/home/a=100% & Co/Ardenta", "Exec=env -C \"/home/a=100%% & Co\" ARDENTA_START_IN=documents ./Ardenta\n"},
  };
  for (const auto& c : inDocuments) {
    ASSERT_EQ(CreateShellLink(link.c_str(), c.target.c_str(), docs.c_str(), ""), 1);
    EXPECT_EQ(TempHome::Read(link), "[Desktop Entry]\nType=Application\nName=Ardenta\n" + c.text + "Terminal=false\n");
  }

  // A folder in the way: nothing written, no stray temporary file.
  std::filesystem::remove(link);
  std::filesystem::create_directories(link + "/inside");
  EXPECT_EQ(CreateShellLink(link.c_str(), "/opt/Ardenta", "/tmp", ""), 0);
  EXPECT_EQ(TempHome::Tree(t.Apps()), (std::vector<std::string>{"Ardenta.desktop", "Ardenta.desktop/inside"}));
}
