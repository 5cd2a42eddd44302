// A temporary home with Setup's resources, the module path in medium/, the
// wizard in its dialog (worked by the test driver) and a package holding one
// small file per table entry (its content names it).
#pragma once
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ios>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include "platform/modulepath.h"
#include "platform/shellnotify.h"
#include "platform/testdriver.h"
#include "platform/windowicon.h"
#include "setup/app/filetable.h"
#include "setup/app/resources.h"
#include "setup/app/wizutl.h"
#include "setup/ker/package.h"
#include "setup/ker/pkgtable.h"
#include "setup/ker/utils.h"
#include "setup/ker/wizdialog.h"
#include "setup/lib/shlutl.h"
#include "tests/support/nobody.h"
#include "tests/support/temphome.h"
#include "tests/support/wizdriver.h"
#include "tools/pkgbuild/szdd.h"

// Runs `then` inside the work, at its first change of a file or folder (when
// it tells the desktop of it).
inline std::function<void()> onFirstChange;
inline void AtFirstChange(std::function<void()> then) {
  onFirstChange = std::move(then);
  SetShellNotifyListener([](long, const char*) {
    if (std::function<void()> f = std::exchange(onFirstChange, nullptr)) f();
  });
}

// A wizard run to its end as a user finishes it (finish, then close), with
// what it showed: its first page, the screen during the work (at its first
// change of a file or folder), the final page, the caption and the icon.
struct WizWatch {
  WizScreen welcome, working, result;
  std::string caption;
  unsigned icon = 0;
};
inline WizWatch WatchWizard(void (*wizMain)()) {
  WizWatch run;
  AtFirstChange([&] {
    if (TDialog* d = TestDriver::ActiveDialog()) run.working = ReadWizard(*d);
  });
  TestDriver::QueueDialog([&](TDialog& d) {
    run.welcome = ReadWizard(d);
    run.caption = TestDriver::Caption(d);
    run.icon = GetWindowIconId(&d);
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_NEXT));
    run.result = ReadWizard(d);
    EXPECT_TRUE(TestDriver::ClickButton(d, WIZ_ID_CANCEL));
  });
  wizMain();
  return run;
}

// For failures that need a limit on the process (file size, memory): the
// test starts anew in a fresh process up to this call (a plain fork would keep
// Qt's state but not its threads), then `run` sets the limit, works the wizard
// and says whether all was as expected; that process ends with the answer.
inline void ExpectInFreshProcess(const std::function<bool()>& run) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(run() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

class SetupFixture : public ::testing::Test {
 protected:
  explicit SetupFixture(const std::string& homeName = "home") : t(homeName) {}
  void SetUp() override {
    UseResources(SetupResources);
    WizResInit();
    SetModuleFileName((t.medium + "/Setup").c_str());
    WizSetWindowFactory(MakeWizDialog);
  }
  void TearDown() override {
    TestDriver::StopDialogs();
    SetShellNotifyListener(nullptr);
    onFirstChange = nullptr;
    SetModuleFileName(nullptr);
    WizResFreeAll();
  }

  static std::string Content(int i) { return std::string("entry ") + InstallFileTable[i] + "\n"; }

  // The package of the first `count` entries (all by default), plain or
  // compressed, with its table of names and checksums; an entry of `contents`
  // replaces its usual content.
  void WritePackage(int count = -1, bool compressed = false, const std::map<int, std::string>& contents = {}) {
    if (count < 0) count = InstallFileCount;
    std::vector<std::string> names;
    std::vector<std::vector<std::uint8_t>> entries;
    for (int i = 0; i < count; ++i) {
      std::vector<std::uint8_t>& entry = entries.emplace_back();
      names.push_back(InstallFileTable[i]);
      PkgEntryHeader h;
      h.attributes = i < 2 ? std::uint32_t(PKG_ATTR_EXECUTABLE) : 0u;
      h.lastWriteTime = h.lastAccessTime = h.creationTime = PkgFileTime(1500000000 + i, 0);
      std::string c = contents.count(i) ? contents.at(i) : Content(i);
      h.size = std::uint32_t(c.size());
      unsigned char raw[PKG_HEADER_SIZE];
      PkgEncodeHeader(h, raw);
      entry.insert(entry.end(), raw, raw + PKG_HEADER_SIZE);
      entry.insert(entry.end(), c.begin(), c.end());
    }
    std::vector<std::uint8_t> pkg = PkgAssemble(names, entries);
    if (compressed) pkg = SzddCompress(pkg, 'g');
    TempHome::Write(t.medium + "/Setup.pkg", std::string(pkg.begin(), pkg.end()));
  }

  // Where the first entry starts: after the table of `count` names and checksums.
  static std::streamoff EntriesStart(int count = InstallFileCount) {
    std::streamoff n = 8 + 4;
    for (int i = 0; i < count; ++i) n += 6 + std::streamoff(std::strlen(InstallFileTable[i]));
    return n;
  }

  std::string Text(const WizResult& r) {
    const char* s = WizResString(WizResultText(&r));
    return s != nullptr ? s : "<none>";
  }
  static std::string Str(unsigned id) { return FindResourceString(id); }
  static std::string Str(unsigned id, const std::string& arg) {
    std::string s = Str(id);
    return s.replace(s.find("%s"), 2, arg);
  }
  std::string Key() const { return t.Registry() + "/k.Software/k.Microsoft/k.Windows/k.CurrentVersion/k.Uninstall/k.Ardenta"; }
  std::string Value(const char* name) const { return TempHome::Read(Key() + "/v." + name); }
  std::string Shortcut() const { return t.Apps() + "/Ardenta.desktop"; }

  TempHome t;
};
