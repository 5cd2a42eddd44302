#include "usr/framework/edcctlgfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/charstr.h"
#include "lib/drymedium.h"
#include "lib/exception.h"
#include "lib/file.h"
#include "lib/replacefile.h"
#include "platform/msgbox.h"
#include "platform/sysfile.h"
#include "usr/framework/edcres.h"

namespace {

enum {
  IDS_USEBACKUP = 22100,  // missing file: use the backup?
  IDS_NODIR = 22101,      // the directory cannot be made
  IDS_NOSAVE = 22102,     // the file cannot be written: retry?
};

CdePATH ctlgDir;
char ctlgExt[EDC_CTLG_NAME];

bool FileExists(const CdePATH& p) {
  struct stat st;
  return !p.IsTooLong() && SysStat(p, &st) == 0;
}

bool DirExists(const CdePATH& p) {
  struct stat st;
  return !p.IsTooLong() && SysStat(p, &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes dir as one new directory with the permission bits of its parent.
bool MakeDirLikeParent(const CdePATH& dir) {
  if (dir.IsTooLong()) return false;
  CdePATH parent(dir);
  parent.RemoveName();
  struct stat st;
  if (SysStat(parent.IsBlank() ? "." : static_cast<const char*>(parent), &st) != 0 || !S_ISDIR(st.st_mode))
    return false;
  return SysMkdir(dir, st.st_mode & 07777) == 0;
}

// Deletes any file at to, then renames from to it. from may be where the
// catalogue's links end, a name of any length.
bool MoveFile(const std::string& from, const CdePATH& to) {
  if (from.empty() || to.IsTooLong()) return false;
  SysUnlink(to);
  return SysRename(from.c_str(), to) == 0;
}

CdePATH SideFile(const CdePATH& path, const char* ext) {
  CdePATH side(path);
  side.ChangeExt(ext);
  return side;
}

// True when nothing follows in the file: the stream's end test also answers
// 0xA0 for a byte of that value.
bool AtFileEnd(CdeFILE& file) { return file.Peek() == CdeTAG_EOF && std::feof(file.f); }

}  // namespace

void SetCatalogDir(const char* dir, const char* ext) {
  CDE_ASSERT(dir != NULL && !StrIsBlank(dir));
  CDE_ASSERT(ext != NULL && !StrIsBlank(ext));
  ctlgDir = dir;
  StrCopy(ctlgExt, ext, EDC_CTLG_NAME);
}

TEdcCtlgFile::TEdcCtlgFile(TEdcCtlgKind kind, const char* name, const char* type, int saveVer,
                           int loadVer)
    : loadVer(loadVer), saveVer(saveVer), kind(kind) {
  CDE_ASSERT(name != NULL);
  CDE_ASSERT(!ctlgDir.IsBlank());
  CDE_ASSERT(type != NULL && saveVer >= 0);
  path = ctlgDir;
  path.AddName(name);
  path.AddExt(ctlgExt);
  StrCopy(typeTag, kind == EDC_CTLG_DIVIDED ? "DCAT/" : "SCAT/", EDC_CTLG_NAME);
  StrAppend(typeTag, type, EDC_CTLG_NAME);
}

TEdcCtlgFile::~TEdcCtlgFile() = default;

TWindow* TEdcCtlgFile::MessageOwner() { return nullptr; }

// ---- Load

void TEdcCtlgFile::Load() {
  bool opened = false;
  CDE_ENTER();
  CDE_TRY {
    bool present = path.IsTooLong() || FileExists(path);  // a too long name fails to open
    if (!present) {
      const CdePATH backup = SideFile(path, "bak");
      if (FileExists(backup) &&
          MessageBox(MessageOwner(), LoadResString(IDS_USEBACKUP), nullptr,
                     MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        // Through a link into the file it names, so that the link stays; when this
        // fails, opening names the missing file.
        const std::string target = CdeSaveTarget(path);
        if (!target.empty()) SysRename(backup, target.c_str());
        present = true;
      }
    }
    if (present) {
      DeleteAll();
      loaded = false;
      ReadCatalogFile(opened); CDE_CHECK;
      loaded = true;
    }
  }
  CDE_POINT;
  CDE_TREAT {
    if (opened) {
      MoveFile(CdeSaveTarget(path), SideFile(path, "err"));
      DeleteAll();
    }
  }
  CDE_DONE;
}

// Opens, reads and closes the file; opened tells whether it was opened. The file
// is closed when this returns.
void TEdcCtlgFile::ReadCatalogFile(bool& opened) {
  CdeFILE file;
  CDE_ENTER();
  CDE_TRY {
    file.Open(path, "r"); CDE_CHECK;
    opened = true;
    const int version = file.ReadHeader(typeTag, loadVer); CDE_CHECK;
    if (kind == EDC_CTLG_DIVIDED)
      ReadCatalogGroups(file, version);
    else
      ReadCatalogItems(file, version, *this);
    CDE_CHECK;
    if (!AtFileEnd(file)) CDE_RAISE(XCDE_INVOLVED);  // bytes after the body
    file.Close(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcCtlgFile::ReadCatalogItems(CdeMEDIUM& medium, int version, LIST& into) {
  TEdcCtlgItem* item = nullptr;
  CDE_ENTER();
  CDE_TRY {
    while (!medium.GetOver()) {
      item = CreateItem(nullptr); CDE_CHECK;  // a failed factory leaves its exception
      CDE_ASSERT(item != NULL);
      item->Read(medium, version); CDE_CHECK;
      item->BuildReadItemName(); CDE_CHECK;
      item->LinkTo(&into);
      item = nullptr;
    }
  }
  CDE_POINT;
  CDE_TREAT { delete item; }
  CDE_DONE;
}

void TEdcCtlgFile::ReadCatalogGroups(CdeMEDIUM& medium, int version) {
  TEdcCtlgGroup* group = nullptr;
  CDE_ENTER();
  CDE_TRY {
    while (!medium.GetOver()) {
      group = new TEdcCtlgGroup;
      medium.ReadBegin(); CDE_CHECK;
      medium.ReadStr(group->GetName(), EDC_CTLG_NAME); CDE_CHECK;
      ReadCatalogItems(medium, version, *group); CDE_CHECK;
      medium.ReadEnd(1); CDE_CHECK;
      group->LinkTo(this);
      group = nullptr;
    }
  }
  CDE_POINT;
  CDE_TREAT { delete group; }
  CDE_DONE;
}

// ---- Save

void TEdcCtlgFile::Save() {
  if (!loaded) return;
  CDE_ENTER();
  CDE_TRY {
    if (!DirExists(ctlgDir) && !MakeDirLikeParent(ctlgDir)) {
      MessageBox(MessageOwner(), LoadResString(IDS_NODIR), nullptr, MB_OK | MB_ICONSTOP);
    } else {
      // A member that its writer refuses (a figure its reader would refuse) stops
      // the save before any file is touched; the report names the faulty data.
      {
        CdeDRYMEDIUM dry;
        WriteCatalogBody(dry); CDE_CHECK;
      }
      // The old file becomes the backup; through a link, the file it names does,
      // and the link stays. A file that cannot be moved stays until a complete new
      // file replaces it, so that a failed write never loses it.
      if (FileExists(path)) MoveFile(CdeSaveTarget(path), SideFile(path, "bak"));
      for (;;) {
        WriteCatalogFile();
        if (!CDE_TAKE_HERE()) break;
        if (MessageBox(MessageOwner(), LoadResString(IDS_NOSAVE), nullptr,
                       MB_RETRYCANCEL | MB_ICONSTOP) != IDRETRY)
          break;
      }
    }
  }
  CDE_POINT;
  CDE_TREAT { CdeTakeAndReport(); }
  CDE_DONE;
}

// Writes the header and the body into a new file that replaces the catalogue file
// only when complete; a failure leaves no partial file behind.
void TEdcCtlgFile::WriteCatalogFile() {
  CdeFILE file;
  CdeREPLACEMENT replacement;
  CDE_ENTER();
  CDE_TRY {
    replacement.Open(file, path); CDE_CHECK;
    file.WriteHeader(typeTag, saveVer); CDE_CHECK;
    WriteCatalogBody(file); CDE_CHECK;
    replacement.Commit(file); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcCtlgFile::WriteCatalogBody(CdeMEDIUM& medium) {
  if (kind == EDC_CTLG_DIVIDED)
    WriteCatalogGroups(medium);
  else
    WriteCatalogItems(medium, *this);
}

void TEdcCtlgFile::WriteCatalogItems(CdeMEDIUM& medium, LIST& from) {
  CDE_ENTER();
  CDE_TRY {
    TEdcCtlgItemIter it;
    it.SetList(&from);
    for (bool more = it.First(); more; more = it.Next()) {
      it->Write(medium); CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcCtlgFile::WriteCatalogGroups(CdeMEDIUM& medium) {
  CDE_ENTER();
  CDE_TRY {
    TEdcCtlgGroupIter it;
    it.SetList(this);
    for (bool more = it.First(); more; more = it.Next()) {
      medium.WriteBegin(0); CDE_CHECK;
      medium.WriteStr(it->GetName()); CDE_CHECK;
      WriteCatalogItems(medium, *it); CDE_CHECK;
      medium.WriteEnd(); CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
