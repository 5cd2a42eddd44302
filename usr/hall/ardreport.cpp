// The report's structure: the seven hall blocks, the report pages built as groups
// of text blocks, and their rebuilding at the update levels that concern them.
#include <memory>

#include "ker/emroom.h"
#include "lib/exception.h"
#include "usr/framework/edcres.h"
#include "usr/hall/ardarticleblock.h"
#include "usr/hall/arddoc.h"
#include "usr/hall/ardreportpages.h"
#include "usr/hall/ardroomblock.h"
#include "usr/hall/ardwallblock.h"

// Returns the group holding one text block per item, or null for an empty page. When a block
// fails, the group built so far comes back with the error pending, and Rebuild deletes it.
TEdcBlock* TArdDoc::BuildPage(const TArdPage& page) {
  TEdcBlock* group = nullptr;
  CDE_ENTER(group);
  CDE_TRY {
    for (const TArdPageItem& item : page) {
      auto* b = new TEdcTextBlock;
      b->AddToGroup(group);
      // The array is indexed by TArdStyle, so its order must follow the enum: title, heading,
      // header, body, note.
      const TEdcTextStyle* styles[] = {&titleStyle, &headingStyle, &headerStyle, &bodyStyle, &noteStyle};
      b->SetStyle(styles[item.style]);
      if (item.width > 0) b->SetWidth(item.width, EDC_UNIT_RELATIVE);
      b->SetLayout(item.layout);
      b->SetMargins(TEdcMargins(0, item.marginTop, 0, item.marginBottom, EDC_UNIT_POINT));
      b->SetText(item.text.c_str());
      // Stops at the first failing block rather than adding more to a page that will be discarded.
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return group;
}

// The new page is built before the old one goes: a failure keeps the old one.
bool TArdDoc::Rebuild(TEdcBlock*& field, const TArdPage& page, TEdcBlock* anchor) {
  // A failed build returns false with the error still pending. The calls in Recalculate then stop
  // at this page, and the later pages keep their old blocks.
  TEdcBlock* built = BuildPage(page);
  if (CdeFailed()) {
    DeleteBlocks(built);
    return false;
  }
  // An empty page leaves field null and inserts nothing, so the page drops out of the report.
  DeleteBlocks(field);
  field = built;
  // Each page goes right after its anchor, so pages rebuilt later with the same anchor end up
  // before earlier ones.
  if (field != nullptr) InsertBlocks(field, anchor, true);
  return true;
}

// Creates the seven hall blocks in report order (head, floor plan, walls A to D, ceiling),
// appending each one. Any failure deletes every block and page again.
void TArdDoc::BuildHallBlocks() {
  CDE_ENTER();
  CDE_TRY {
    CDE_ASSERT(headBlk == NULL);
    headBlk = new TArdArticleBlock(&room->Article());
    headBlk->SetMargins(TEdcMargins(0, 0, 0, 0, EDC_UNIT_POINT));
    InsertBlocks(headBlk, nullptr, true);
    CDE_ASSERT(roomBlk == NULL);
    roomBlk = new TArdRoomBlock(room, &evaluation, paletteRef, LoadResString(1670));
    CDE_CHECK;
    roomBlk->SetLayout(EDC_BaSELECTABLE);
    roomBlk->SetWidth(1.0, EDC_UNIT_RELATIVE);
    roomBlk->SetMargins(TEdcMargins(0, 34, 0, 0, EDC_UNIT_POINT));
    InsertBlocks(roomBlk, nullptr, true);
    // Walls A to D in the hall's order, then the ceiling, laid out as the plan.
    auto elevation = [this](TEdcBlock*& field, EmSURFACE* surface, int titleId) {
      auto* block = new TArdWallBlock(roomBlk, surface, LoadResString(titleId));
      field = block;
      block->SetLayout(EDC_BaSELECTABLE);
      block->SetWidth(1.0, EDC_UNIT_RELATIVE);
      block->SetMargins(TEdcMargins(0, 34, 0, 0, EDC_UNIT_POINT));
      InsertBlocks(block, nullptr, true);
    };
    // A damaged document may lack a wall or give a surface no extent, which the
    // plan's and the elevations' axes cannot draw.
    EmSURFACE* wall = room->Surfaces().FirstWall();
    EmSURFACE* surface = room->Surfaces().Floor();
    for (int i = 0; i < 6; ++i) {
      // Checks six surfaces before any elevation is made. The test !(x > 0) also refuses NaN
      // extents.
      if (surface == nullptr || !(surface->size.x > 0) || !(surface->size.y > 0)) CDE_RAISE(XCDE_INVOLVED);
      // The step after each check: i 0 moves from the floor to the first wall, i 1 to 3 walk on to
      // walls B, C and D, and i 4 and 5 give the ceiling. The surfaces checked are therefore
      // floor, A, B, C, D, ceiling.
      surface = i == 0 ? wall : i < 4 ? static_cast<EmSURFACE*>(surface->GetNext()) : room->Surfaces().Ceiling();
    }
    CDE_ASSERT(wallBlkA == NULL);
    elevation(wallBlkA, wall, 1671);
    CDE_CHECK;
    wall = static_cast<EmSURFACE*>(wall->GetNext());
    CDE_ASSERT(wallBlkB == NULL);
    elevation(wallBlkB, wall, 1672);
    CDE_CHECK;
    wall = static_cast<EmSURFACE*>(wall->GetNext());
    CDE_ASSERT(wallBlkC == NULL);
    elevation(wallBlkC, wall, 1673);
    CDE_CHECK;
    wall = static_cast<EmSURFACE*>(wall->GetNext());
    CDE_ASSERT(wallBlkD == NULL);
    elevation(wallBlkD, wall, 1674);
    CDE_CHECK;
    CDE_ASSERT(ceilBlk == NULL);
    elevation(ceilBlk, room->Surfaces().Ceiling(), 1675);
    CDE_CHECK;
  }
  CDE_POINT;
  // On failure the blocks already made are deleted too, so no half-built hall is left in the
  // report.
  CDE_TREAT { DeleteAllBlocks(); }
  CDE_DONE;
}

// Deleting and nulling every field lets the asserts in BuildHallBlocks hold on the next build, and
// lets Recalculate read null as "no page".
void TArdDoc::DeleteAllBlocks() {
  // headBlk and roomBlk have their own block types, hence the casts to reach them as TEdcBlock
  // pointers.
  TEdcBlock** hall[] = {reinterpret_cast<TEdcBlock**>(&headBlk), reinterpret_cast<TEdcBlock**>(&roomBlk),
                        &wallBlkA, &wallBlkB, &wallBlkC, &wallBlkD, &ceilBlk};
  for (TEdcBlock** b : hall) {
    DeleteBlocks(*b);
    *b = nullptr;
  }
  TEdcBlock** pages[] = {&inputBlk, &floorHoleBlk, &emitterBlk, &airHeaterBlk, &holeBlkA, &holeBlkB, &holeBlkC,
                         &holeBlkD, &ceilHoleBlk, &evalBlk, &hygieneBlk, &hygNoteBlk, &appendixBlk, &conclBlk};
  for (TEdcBlock** b : pages) {
    DeleteBlocks(*b);
    *b = nullptr;
  }
}

// With before set, rebuilds the input, list and working-condition pages; otherwise it rebuilds the
// evaluation page, the conclusion and the appendix. partial skips the evaluation page and the
// working-condition note. The first failed rebuild ends the call and leaves the remaining pages as
// they were.
void TArdDoc::Recalculate(bool partial, bool before) {
  // Without a hall, no page is touched.
  if (room == nullptr) return;
  EmSURFACESET& surfaces = room->Surfaces();
  // The ceiling's list when it exists, else the ceiling.
  auto surfacesEnd = [this] { return ceilHoleBlk != nullptr ? ceilHoleBlk : ceilBlk; };
  if (before) {
    if (!Rebuild(inputBlk, ArdInputPage(*room), headBlk)) return;
    // Each after the floor plan: they stand as floor openings, emitters, warm-air units.
    if (!Rebuild(airHeaterBlk, ArdAirHeaterListPage(*room), roomBlk)) return;
    if (!Rebuild(emitterBlk, ArdEmitterListPage(*room), roomBlk)) return;
    if (!Rebuild(floorHoleBlk, ArdOpeningListPage(surfaces.Floor()), roomBlk)) return;
    EmSURFACE* wall = surfaces.FirstWall();
    TEdcBlock** holes[] = {&holeBlkA, &holeBlkB, &holeBlkC, &holeBlkD};
    TEdcBlock* walls[] = {wallBlkA, wallBlkB, wallBlkC, wallBlkD};
    // The walls are walked from FirstWall in the same order in which the wall blocks were made, so
    // each opening list follows its own elevation.
    for (int i = 0; i < 4; ++i) {
      if (!Rebuild(*holes[i], ArdOpeningListPage(wall), walls[i])) return;
      wall = static_cast<EmSURFACE*>(wall->GetNext());
    }
    if (!Rebuild(ceilHoleBlk, ArdOpeningListPage(surfaces.Ceiling()), ceilBlk)) return;
    // Goes after the evaluation page while one exists, otherwise after the last surface block.
    if (!Rebuild(hygieneBlk, ArdHygienePage(*room), evalBlk != nullptr ? evalBlk : surfacesEnd())) return;
    // With no working-condition page, its note is removed as well, even in a partial rebuild.
    if (hygieneBlk == nullptr) {
      DeleteBlocks(hygNoteBlk);
      hygNoteBlk = nullptr;
    } else if (!partial) {
      if (!Rebuild(hygNoteBlk, ArdHygieneNotePage(*room), hygieneBlk)) return;
    }
    return;
  }
  if (!partial) {
    if (!Rebuild(evalBlk, ArdEvaluationPage(evaluation), surfacesEnd())) return;
  }
  if (!Rebuild(conclBlk, ArdConclusionPage(room->Conclusion()), nullptr)) return;
  // The appendix is always removed and is rebuilt only while the working-condition page exists.
  // Being the last step, its rebuild result is not checked.
  DeleteBlocks(appendixBlk);
  appendixBlk = nullptr;
  if (hygieneBlk != nullptr) Rebuild(appendixBlk, ArdWorkClassAppendix(), nullptr);
}
