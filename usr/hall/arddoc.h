// The hall document: the program's document window for one hall. It owns the hall
// model, the hall blocks and the report pages, the report's text styles, the
// hall palette and the record of the last update.
#pragma once
#include "usr/framework/edcdocument.h"
#include "usr/framework/edclogo.h"
#include "usr/framework/edctextblock.h"
#include "usr/hall/ardevaluation.h"
#include "usr/hall/ardnewparams.h"
#include "usr/hall/ardpageitem.h"
#include "usr/hall/ardpalette.h"

class EmROOM;
class EmSURFACE;
class TArdArticleBlock;
class TArdRoomBlock;

// name on the program directory, in one path that every call overwrites.
const char* ProgramFilePath(const char* name);

class TArdDoc : public TEdcDocument {
 public:
  // The hall blocks, while a hall is open.
  TArdArticleBlock* headBlk = nullptr;
  TArdRoomBlock* roomBlk = nullptr;
  TEdcBlock* wallBlkA = nullptr;
  TEdcBlock* wallBlkB = nullptr;
  TEdcBlock* wallBlkC = nullptr;
  TEdcBlock* wallBlkD = nullptr;
  TEdcBlock* ceilBlk = nullptr;
  // The report pages: one block of each page's group.
  TEdcBlock* inputBlk = nullptr;
  TEdcBlock* floorHoleBlk = nullptr;
  TEdcBlock* emitterBlk = nullptr;
  TEdcBlock* airHeaterBlk = nullptr;
  TEdcBlock* holeBlkA = nullptr;
  TEdcBlock* holeBlkB = nullptr;
  TEdcBlock* holeBlkC = nullptr;
  TEdcBlock* holeBlkD = nullptr;
  TEdcBlock* ceilHoleBlk = nullptr;
  TEdcBlock* evalBlk = nullptr;
  TEdcBlock* hygieneBlk = nullptr;
  TEdcBlock* hygNoteBlk = nullptr;
  TEdcBlock* appendixBlk = nullptr;
  TEdcBlock* conclBlk = nullptr;

  TEdcTextStyle titleStyle;
  TEdcTextStyle headingStyle;
  TEdcTextStyle headerStyle;
  TEdcTextStyle bodyStyle;
  TEdcTextStyle noteStyle;

  EmROOM* room = nullptr;  // owned; null while no hall is open
  TArdRoomPalette* paletteRef;
  TArdRoomPalette roomPalette;
  TRoomEvaluation evaluation;
  TArdNewParams newParams;
  TEdcLogo logo;

  explicit TArdDoc(TWindow* parent = nullptr);
  ~TArdDoc() override;

  void SetModified() override;
  void Recalculate(bool partial, bool before) override;
  bool ProcessCommand(int id) override;
  void EnableCommand(TCommandEnabler& enabler) override;
  bool NewContent(bool create) override;
  bool LoadContent(const char* path) override;
  void SaveContent(const char* path) override;
  void CloseContent() override;
  const char* FileTypeName(bool save) override;
  void PaintEmpty(TDC& dc, const TRect& rect) override;
  // What a hall's records hold of a length (ker/emreal.h).
  double PlanLimit() const override;

  bool IdleAction(long idleCount) override;
  // A document named on the command line, as the system gives it: opened at the
  // first idle moment. A name that Windows-1252 cannot hold, or longer than a
  // path holds, is refused then (XFOPEN, reported, naming what was given).
  static void SetStartDocument(const char* arg);

  // The hall's own commands (also without a hall: then they do nothing).
  void EditIntroductionText();
  void EditHeatingPeriod();
  void EditConstruction();
  void EditHeatSources();
  void EditWorkConditions();
  void EditConclusionText();
  // Starts the help viewer of the program folder with the help file; says why
  // when it cannot be started.
  void ShowHelpTopics();
  void ShowHelpProcedure();
  void ShowHelpAbout();

  void BuildHallBlocks();
  void DeleteAllBlocks();

  // A report page as one group of text blocks in the report's styles; null for
  // an empty page (guarded: the blocks made before a failure stay in the group).
  TEdcBlock* BuildPage(const TArdPage& page);

 private:
  // Replaces a page: the old group goes, the new one is linked after anchor
  // (at the end for null). False with an exception pending.
  bool Rebuild(TEdcBlock*& field, const TArdPage& page, TEdcBlock* anchor);
};
