// Catalogue files: where a catalogue's file lies, its format, and how the file is
// loaded (with the backup offer and the error copy) and saved (with the backup
// copy, the directory's creation and the retry question).
//
// File: a tagged stream of one header (type tag, version) and a body. A simple
// catalogue's body is its items' records; a divided catalogue's body is one record
// per group: begin (id 0), the group's name as a short string, its items' records,
// end. Beside the file lie the previous state (extension "bak") and an unreadable
// file set aside (extension "err").
#pragma once
#include "lib/linkage.h"
#include "lib/medium.h"
#include "lib/path.h"
#include "usr/framework/edcctlgitem.h"

class TWindow;

// Sets the catalogue directory and extension; called once at start, before any
// catalogue is constructed.
void SetCatalogDir(const char* dir, const char* ext);

enum TEdcCtlgKind {
  EDC_CTLG_SIMPLE,   // a list of items, type tag "SCAT/..."
  EDC_CTLG_DIVIDED,  // a list of groups of items, type tag "DCAT/..."
};

// The file side of a catalogue: the list of its members (items or groups) with
// the file's name, type and versions.
class TEdcCtlgFile : public LIST {
 public:
  ~TEdcCtlgFile() override;

  // Reads the file into the catalogue; a missing file leaves it not loaded. An
  // unreadable file is set aside as the error file and its exception passes on.
  void Load();
  // Writes the loaded catalogue to its file; never passes an exception on. The old
  // file becomes the backup; the new one is written beside it under a short
  // temporary name and renamed into place when complete. Through a symbolic link,
  // the file it names is moved and written and the link stays. A member whose
  // writer refuses it is reported and nothing is written.
  void Save();
  bool IsLoaded() const { return loaded; }

 protected:
  // The file is name.ext in the catalogue directory; saveVer is written, a file
  // must carry loadVer to be read (negative: any version).
  TEdcCtlgFile(TEdcCtlgKind kind, const char* name, const char* type, int saveVer, int loadVer);

  // A new item of the concrete class: a copy of from's name and data, or empty.
  virtual TEdcCtlgItem* CreateItem(TEdcCtlgItem* from) = 0;
  // The owner of the catalogue's message boxes (none by default).
  virtual TWindow* MessageOwner();

  CdePATH path;
  char typeTag[EDC_CTLG_NAME];
  int loadVer;
  int saveVer;
  bool loaded = false;

 private:
  void ReadCatalogFile(bool& opened);
  void ReadCatalogItems(CdeMEDIUM& medium, int version, LIST& into);
  void ReadCatalogGroups(CdeMEDIUM& medium, int version);
  void WriteCatalogFile();
  void WriteCatalogBody(CdeMEDIUM& medium);
  void WriteCatalogItems(CdeMEDIUM& medium, LIST& from);
  void WriteCatalogGroups(CdeMEDIUM& medium);

  TEdcCtlgKind kind;
};
