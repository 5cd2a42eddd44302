/*
 * Exercises TEdcSpriteLayer and TEdcSpriteIter through Spr, a sprite that logs discards, paints
 * and grip paints into the shared events list and counts destructions in destroyed. Each Sprites
 * test starts with sprites A, B and C in a layer that can be activated. It then checks the three
 * chains the layer keeps: list order, paint order (a redrawn sprite moves to the end) and
 * selection order. It also checks the state bits mirrored on each sprite. Doc() is a probe
 * document whose Level shows the update the layer asked for, and Reset clears it between steps.
 */
#include "usr/framework/edcsprite.h"
#include "usr/framework/edcspritelayer.h"

#include "lib/exception.h"
#include "platform/cmdenabler.h"
#include "platform/dc.h"
#include "platform/testdriver.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcdocument.h"
#include "tests/support/probedoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Shared by every Spr; SetUp clears it and Activate clears it again, so expectations see only the
// steps that follow.
std::vector<std::string> events;
// Counts Spr destructors; tests compare it to see whether the layer deleted a sprite or only
// detached it.
int destroyed = 0;

// A sprite that records what the layer asks of it.
class Spr : public TEdcSprite {
 public:
  explicit Spr(char n) : name(n) {}
  ~Spr() override { ++destroyed; }
  // Records the state bits and whether the sprite is still attached at the moment of Discard,
  // which the deletion tests compare.
  void Discard() override {
    discardState = state;
    discardInLayer = layer != nullptr;
    events.push_back(std::string("discard ") + name);
  }
  void SetTool(int toolId) override {
    tool = toolId;
    // The tool is stored before raising, so a test can tell which sprites were reached before the
    // failure ended the walk.
    if (failTool) CdeRaise(XCDE_INVOLVED, __FILE__, __LINE__);
  }
  void Update(TDC*) override { ++updates; }
  void Reload(int flag) override { reloaded = flag; }
  void PaintHandles(TDC*) override { events.push_back(std::string("grips ") + name); }
  void Paint(TDC*) override {
    paintedState = state;
    events.push_back(std::string("paint ") + name);
    if (failPaint) CdeRaise(XCDE_INVOLVED, __FILE__, __LINE__);
  }
  char name;
  // 0xFF is the value before any discard or paint; comparing against it shows that a sprite was
  // never asked.
  std::uint32_t discardState = 0xFF, paintedState = 0xFF;
  bool discardInLayer = false, failTool = false, failPaint = false;
  int tool = -1, updates = 0, reloaded = -1;
};

// Walks one of the layer's three chains from first, using the matching next-member pointer, and
// joins the names; after Select(B) with a DC on an active layer the paint chain spells "ACB".
std::string Names(TEdcSprite* first, TEdcSprite* (TEdcSpriteLayer::*next)(const TEdcSprite*) const,
                  const TEdcSpriteLayer& layer) {
  std::string s;
  // The cast holds only because every sprite these tests place in a layer is an Spr or the Probe
  // derived from it.
  for (TEdcSprite* p = first; p != nullptr; p = (layer.*next)(p)) s += static_cast<Spr*>(p)->name;
  return s;
}
std::string List(const TEdcSpriteLayer& l) { return Names(l.GetFirst(), &TEdcSpriteLayer::GetNext, l); }
std::string Painted(const TEdcSpriteLayer& l) {
  return Names(l.GetFirstPainted(), &TEdcSpriteLayer::GetNextPainted, l);
}
std::string Selected(const TEdcSpriteLayer& l) {
  return Names(l.GetFirstSelected(), &TEdcSpriteLayer::GetNextSelected, l);
}

// The layer's invariants: counters, state bits, current sprite selected.
void ExpectSound(const TEdcSpriteLayer& l) {
  // List and paint chains hold the same sprites, so both lengths must equal GetCount.
  EXPECT_EQ(l.GetCount(), int(List(l).size()));
  EXPECT_EQ(l.GetCount(), int(Painted(l).size()));
  EXPECT_EQ(l.GetSelectedCount(), int(Selected(l).size()));
  for (TEdcSprite* p = l.GetFirst(); p != nullptr; p = l.GetNext(p)) {
    char n = static_cast<Spr*>(p)->name;
    // Each sprite's SELECTED, CURRENT and ACTIVE bits must agree with what the layer reports about
    // it.
    EXPECT_EQ((p->GetState() & EDC_SsSELECTED) != 0, l.IsSelected(p)) << n;
    EXPECT_EQ((p->GetState() & EDC_SsCURRENT) != 0, l.GetCurrent() == p) << n;
    EXPECT_EQ((p->GetState() & EDC_SsACTIVE) != 0, l.IsActive()) << n;
  }
  // A current sprite must also be selected; SetCurrent on an unselected sprite asserts (see the
  // death test).
  if (l.GetCurrent() != nullptr) {
    EXPECT_TRUE(l.IsSelected(l.GetCurrent()));
  }
}

class Sprites : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset before adding, so the level checked in ActiveBitFollowsTheLayer is the one left by the
    // three AddSprite calls.
    Doc().Reset();
    events.clear();
    destroyed = 0;
    for (char n : std::string("ABC")) {
      s.push_back(new Spr(n));
      layer.AddSprite(s.back());
    }
  }
  void TearDown() override { Doc().Reset(); }
  // Activates, then drops the level and events activation produced, so later checks see only the
  // step under test.
  void Activate() {
    layer.SetActive(true);
    Doc().Reset();
    events.clear();
  }
  // Activable and shown; id 20100 is what OptionsRaiseTheUpdateLevel reads back.
  TEdcSpriteLayer layer{20100, EDC_LoACTIVABLE | EDC_LoSHOWN};
  std::vector<Spr*> s;
  TMemoryDC dc;
};

TEST_F(Sprites, ActiveBitFollowsTheLayer) {
  EXPECT_EQ(layer.GetCount(), 3);
  EXPECT_EQ(Doc().Level(), EDC_LAYOUT);
  for (Spr* p : s) EXPECT_EQ(p->GetState(), 0u);
  layer.SetActive(true);
  for (Spr* p : s) EXPECT_EQ(p->GetState(), unsigned(EDC_SsACTIVE));
  auto* d = new Spr('D');
  layer.AddSprite(d);
  EXPECT_EQ(d->GetState(), unsigned(EDC_SsACTIVE));
  EXPECT_EQ(List(layer), "ABCD");
  layer.SetActive(false);
  ExpectSound(layer);
  // A null sprite is ignored: the count stays at four.
  layer.AddSprite(nullptr);
  EXPECT_EQ(layer.GetCount(), 4);
}

TEST_F(Sprites, OptionsRaiseTheUpdateLevel) {
  // Clears the level left by the additions in SetUp, so each SetOptions is seen on its own.
  Doc().Reset();
  layer.SetOptions(EDC_LoACTIVABLE | EDC_LoPRINTED);
  EXPECT_EQ(Doc().Level(), EDC_PAINT);
  layer.SetOptions(EDC_LoPRINTED);
  EXPECT_EQ(Doc().Level(), EDC_LAYOUT);
  EXPECT_EQ(layer.GetOptions(), unsigned(EDC_LoPRINTED));
  EXPECT_EQ(layer.GetId(), 20100u);
}

TEST_F(Sprites, RemovingTheCurrentSpriteClearsItsState) {
  Activate();
  layer.Select(s[1], true, nullptr);
  layer.SetCurrent(s[1], nullptr);
  EXPECT_EQ(s[1]->GetState(), unsigned(EDC_SsACTIVE | EDC_SsSELECTED | EDC_SsCURRENT));
  // Removing the current, selected sprite clears all its bits, detaches it and empties current and
  // selection, but leaves it alive (destroyed stays 0), so the test deletes it.
  layer.RemoveSprite(s[1]);
  EXPECT_EQ(s[1]->GetState(), 0u);
  EXPECT_EQ(s[1]->GetLayer(), nullptr);
  EXPECT_EQ(layer.GetCurrent(), nullptr);
  EXPECT_EQ(List(layer), "AC");
  EXPECT_EQ(Painted(layer), "AC");
  EXPECT_EQ(layer.GetSelectedCount(), 0);
  EXPECT_EQ(Doc().Level(), EDC_LAYOUT);
  ExpectSound(layer);
  // A detached sprite is ignored here; a sprite attached to another layer asserts instead (see the
  // death test).
  layer.RemoveSprite(s[1]);  // no longer in a layer: nothing
  EXPECT_EQ(destroyed, 0);
  delete s[1];
}

TEST_F(Sprites, RemovingAnUnselectedSpriteKeepsTheSelection) {
  Activate();
  layer.Select(s[0], true, nullptr);
  layer.Select(s[2], true, nullptr);
  layer.RemoveSprite(s[1]);
  EXPECT_EQ(Selected(layer), "AC");
  ExpectSound(layer);
  delete s[1];
}

TEST_F(Sprites, SelectAllVisitsEachSpriteOnceAndKeepsThePaintOrder) {
  Activate();
  // SelectAll with a DC repaints each sprite once in the existing paint order rather than moving
  // each to the end; since it painted through the DC the level stays 0.
  layer.SelectAll(true, &dc);
  EXPECT_EQ(events, (std::vector<std::string>{"paint A", "paint B", "paint C"}));
  EXPECT_EQ(Painted(layer), "ABC");
  EXPECT_EQ(Selected(layer), "ABC");
  EXPECT_EQ(Doc().Level(), 0);  // painted, not marked
  ExpectSound(layer);
}

TEST_F(Sprites, SelectionOperationsKeepTheInvariants) {
  Activate();
  layer.Select(s[1], true, &dc);
  // Selecting B with a DC redraws it and moves it to the end of the paint chain: ABC becomes ACB.
  EXPECT_EQ(Painted(layer), "ACB");
  // Inverting {B} gives {A, C}.
  layer.InvertSelection(&dc);
  EXPECT_EQ(Selected(layer), "AC");
  ExpectSound(layer);
  layer.SetCurrent(s[0], &dc);
  // Inverting drops the current A from the selection, so current is cleared to keep the rule that
  // the current sprite is selected.
  layer.InvertSelection(nullptr);
  EXPECT_EQ(Selected(layer), "B");
  EXPECT_EQ(layer.GetCurrent(), nullptr);
  ExpectSound(layer);
  layer.SelectAll(true, nullptr);
  layer.SetCurrent(s[2], nullptr);
  // SelectAll appended A and C after B, giving BAC; deselecting the current C clears current and
  // leaves BA.
  layer.Select(s[2], false, nullptr);
  EXPECT_EQ(layer.GetCurrent(), nullptr);
  EXPECT_EQ(Selected(layer), "BA");
  ExpectSound(layer);
  layer.Reset();
  EXPECT_EQ(layer.GetSelectedCount(), 0);
  ExpectSound(layer);
}

TEST_F(Sprites, GripsAreHiddenAroundRepaintsOnlyByTheOutermostLock) {
  Activate();
  // Select with a DC paints A; SetCurrent paints A again and then adds its grips, giving the three
  // events below.
  layer.Select(s[0], true, &dc);
  layer.SetCurrent(s[0], &dc);
  EXPECT_EQ(events, (std::vector<std::string>{"paint A", "paint A", "grips A"}));
  events.clear();
  // A's grips are hidden before B is painted and shown again after, so B is never drawn over them.
  layer.Select(s[1], true, &dc);
  EXPECT_EQ(events, (std::vector<std::string>{"grips A", "paint B", "grips A"}));
  events.clear();
  // Under the outer decorate lock the grips are hidden once at LockDecorate and shown once at
  // UnlockDecorate; SelectAll inside repaints only C, the one sprite not yet selected.
  layer.LockDecorate(&dc);
  layer.SelectAll(true, &dc);  // hidden already: no grips
  layer.UnlockDecorate(&dc);
  EXPECT_EQ(events, (std::vector<std::string>{"grips A", "paint C", "grips A"}));
  events.clear();
  EXPECT_EQ(Painted(layer), "ABC");  // C was redrawn last
  // A full Paint draws every sprite in paint order and then the current sprite's grips.
  layer.Paint(&dc);
  EXPECT_EQ(events, (std::vector<std::string>{"paint A", "paint B", "paint C", "grips A"}));
  events.clear();
  // Print draws no grips, and each sprite sees state 0 while painted, yet A's bits are back
  // afterwards.
  layer.Print(&dc);
  EXPECT_EQ(events, (std::vector<std::string>{"paint A", "paint B", "paint C"}));
  for (Spr* p : s) EXPECT_EQ(p->paintedState, 0u);
  EXPECT_EQ(s[0]->GetState(), unsigned(EDC_SsACTIVE | EDC_SsSELECTED | EDC_SsCURRENT));
}

TEST_F(Sprites, RedrawingOnAnInactiveLayerOrUnderALockDoesNothing) {
  Doc().Reset();
  // On an inactive layer redraws and selection neither paint, reorder nor raise the level.
  layer.RedrawSprite(s[0], &dc);
  layer.RedrawSprite(s[0], nullptr);
  layer.Select(s[0], true, nullptr);
  layer.RedrawSelection(nullptr);
  EXPECT_EQ(Painted(layer), "ABC");
  EXPECT_EQ(Doc().Level(), 0);
  EXPECT_TRUE(events.empty());
  Activate();
  // Under a repaint lock redraws and selection changes neither paint nor reorder, and the level
  // stays 0 until the unlock.
  layer.LockRepaint();
  layer.RedrawSprite(s[0], nullptr);
  layer.RedrawSelection(nullptr);
  layer.Select(s[1], true, nullptr);
  EXPECT_EQ(Painted(layer), "ABC");
  EXPECT_EQ(Doc().Level(), 0);
  // Unlocking with no DC and false marks the document for paint but keeps the paint order; compare
  // true in the next test.
  layer.UnlockRepaint(nullptr, false);
  EXPECT_EQ(Painted(layer), "ABC");
  EXPECT_EQ(Doc().Level(), EDC_PAINT);
  layer.RedrawSprite(s[0], nullptr);
  // Once unlocked, a redraw without DC still moves A to the end: ABC becomes BCA.
  EXPECT_EQ(Painted(layer), "BCA");
}

TEST_F(Sprites, SelectionComesToTheTopWithTheCurrentSpriteLast) {
  Activate();
  layer.LockRepaint();
  layer.Select(s[1], true, nullptr);
  layer.Select(s[0], true, nullptr);
  layer.SetCurrent(s[1], nullptr);
  // With true the selected sprites come to the top with the current B last: C, A, B. The whole
  // layer is repainted through the DC between hiding and showing B's grips.
  layer.UnlockRepaint(&dc, true);
  EXPECT_EQ(Painted(layer), "CAB");
  EXPECT_EQ(events, (std::vector<std::string>{"grips B", "paint C", "paint A", "paint B", "grips B"}));
  // Redrawing C moves it to the end: CAB becomes ABC.
  layer.RedrawSprite(s[2], nullptr);
  EXPECT_EQ(Painted(layer), "ABC");
  // RedrawSelection moves the selected A and B after C again, the current B last.
  layer.RedrawSelection(nullptr);
  EXPECT_EQ(Painted(layer), "CAB");
}

TEST_F(Sprites, CommandsAndTheirEnabling) {
  // Returns -1 when the layer left the enabler unhandled, otherwise 0 or 1 for its enabled state.
  auto enabled = [&](unsigned id) {
    TCommandEnabler ce(id);
    layer.CommandEnable(ce);
    return ce.GetHandled() ? int(ce.IsEnabled()) : -1;
  };
  // Inactive: every command taken, nothing done, all disabled.
  EXPECT_TRUE(layer.ProcessCommand(21003));
  EXPECT_EQ(layer.GetSelectedCount(), 0);
  EXPECT_FALSE(layer.ProcessCommand(21011));
  // The four selection commands are handled and disabled, while 21011 is left unhandled.
  for (unsigned id : {21001u, 21003u, 21005u, 21007u}) EXPECT_EQ(enabled(id), 0) << id;
  EXPECT_EQ(enabled(21011), -1);

  Activate();
  // By the table, 21003 selects all, 21005 clears and 21007 inverts. 21001 and 21005 are enabled
  // only with a selection, 21003 only while a sprite is unselected, and 21007 in every state here.
  struct Case { unsigned cmd; std::string selected; int del, all, none, invert; } cases[] = {
    {0, "", 0, 1, 0, 1},
    {21003, "ABC", 1, 0, 1, 1},
    {21005, "", 0, 1, 0, 1},
    {21007, "ABC", 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    if (c.cmd != 0) {
      EXPECT_TRUE(layer.ProcessCommand(c.cmd));
    }
    EXPECT_EQ(Selected(layer), c.selected) << c.cmd;
    EXPECT_EQ(enabled(21001), c.del) << c.cmd;
    EXPECT_EQ(enabled(21003), c.all) << c.cmd;
    EXPECT_EQ(enabled(21005), c.none) << c.cmd;
    EXPECT_EQ(enabled(21007), c.invert) << c.cmd;
  }
  layer.Select(s[1], false, nullptr);
  // With B deselected, 21001 discards and destroys A and C in list order, leaving only B.
  EXPECT_TRUE(layer.ProcessCommand(21001));
  EXPECT_EQ(List(layer), "B");
  EXPECT_EQ(events, (std::vector<std::string>{"discard A", "discard C"}));
  EXPECT_EQ(destroyed, 2);
  // DeleteAll(false) destroys B without Discard; with no sprites 21003 is disabled.
  layer.DeleteAll(false);
  EXPECT_EQ(enabled(21003), 0);  // no sprites
}

TEST_F(Sprites, DeletingTheCurrentSpriteDiscardsItWhileStillSelected) {
  Activate();
  layer.Select(s[2], true, nullptr);
  layer.SetCurrent(s[2], nullptr);
  Doc().Reset();
  events.clear();
  // Discard runs while C is still selected and current (see the next test); then C is destroyed,
  // current and selection are emptied, and the level reaches at least EDC_LAYOUT.
  layer.DeleteSprite(s[2], true);
  // C was discarded once (its record outlives it), the others not at all.
  EXPECT_EQ(std::count(events.begin(), events.end(), "discard C"), 1);
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const std::string& e) { return e.rfind("discard", 0) == 0; }),
            1);
  EXPECT_EQ(s[1]->discardState, 0xFFu);  // untouched neighbour
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(layer.GetCount(), 2);
  EXPECT_EQ(layer.GetCurrent(), nullptr);
  EXPECT_EQ(layer.GetSelectedCount(), 0);
  EXPECT_GE(Doc().Level(), EDC_LAYOUT);
  ExpectSound(layer);
}

TEST_F(Sprites, DiscardSeesTheSelectedCurrentSprite) {
  Activate();
  layer.Select(s[0], true, nullptr);
  layer.SetCurrent(s[0], nullptr);
  std::uint32_t seen = 0;
  struct Probe : Spr {
    std::uint32_t* seen;
    Probe(std::uint32_t* p) : Spr('P'), seen(p) {}
    // Stores the state bits, plus 0x100 if still attached, at the moment Discard runs.
    void Discard() override { *seen = state | (layer != nullptr ? 0x100 : 0); }
  };
  auto* p = new Probe(&seen);
  layer.AddSprite(p);
  layer.Select(p, true, nullptr);
  // Moves current from A to P, so P is selected and current when deleted.
  layer.SetCurrent(p, nullptr);
  layer.DeleteSprite(p, true);
  // Discard saw P still attached, active, selected and current.
  EXPECT_EQ(seen, unsigned(0x100 | EDC_SsACTIVE | EDC_SsSELECTED | EDC_SsCURRENT));
  // With false A is destroyed without Discard, so no event is logged.
  layer.DeleteSprite(s[0], false);
  EXPECT_TRUE(events.empty());  // no discard without asking
  EXPECT_EQ(List(layer), "BC");
}

TEST_F(Sprites, ASpriteDestroyedDirectlyLeavesItsLayer) {
  Activate();
  layer.SelectAll(true, nullptr);
  // The sprite's destructor takes it out of the list and the selection, keeping the invariants.
  delete s[1];
  EXPECT_EQ(List(layer), "AC");
  EXPECT_EQ(Selected(layer), "AC");
  ExpectSound(layer);
}

TEST_F(Sprites, DestroyingTheLayerDeletesWithoutDiscarding) {
  {
    // The layer's destructor deletes both sprites without calling Discard.
    TEdcSpriteLayer other(7, 0);
    other.AddSprite(new Spr('X'));
    other.AddSprite(new Spr('Y'));
  }
  EXPECT_EQ(destroyed, 2);
  EXPECT_TRUE(events.empty());
}

TEST_F(Sprites, ManagerHooksStopAtTheFirstFailure) {
  // Each hook is passed to every sprite, and GetToolId keeps the last tool id.
  layer.SetTool(5);
  layer.Update(&dc);
  layer.Reload(3);
  EXPECT_EQ(layer.GetToolId(), 5);
  for (Spr* p : s) {
    EXPECT_EQ(p->tool, 5);
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(p->reloaded, 3);
  }
  s[1]->failTool = true;
  // B raises in SetTool: the walk stops there, so C keeps tool 5, and the failure is left pending;
  // CdeTake clears it for the next step.
  layer.SetTool(8);
  EXPECT_TRUE(CdeFailed());
  CdeTake();
  EXPECT_EQ(s[1]->tool, 8);
  EXPECT_EQ(s[2]->tool, 5);
  s[0]->failPaint = true;
  // Print likewise stops after A's paint fails, so B and C are never painted.
  layer.Print(&dc);
  EXPECT_TRUE(CdeFailed());
  CdeTake();
  EXPECT_EQ(events, (std::vector<std::string>{"paint A"}));
}

// ---- The cursor --------------------------------------------------------------

TEST_F(Sprites, CursorDeselectingWhileWalkingTheSelectionVisitsEachOnce) {
  Activate();
  layer.SelectAll(true, nullptr);
  layer.SetCurrent(s[1], nullptr);
  std::string visited;
  // Each sprite the cursor stands on leaves the selection chain, yet Next still reaches the
  // following one.
  TEdcSpriteIter<Spr> it(&layer);
  for (bool more = it.FirstSelected(); more; more = it.Next()) {
    visited += it->name;
    it.Select(false);
  }
  EXPECT_EQ(visited, "ABC");
  EXPECT_EQ(layer.GetSelectedCount(), 0);
  ExpectSound(layer);
}

TEST_F(Sprites, CursorGoesOnAfterRemovingAndDeleting) {
  std::string visited;
  Spr* removed = nullptr;
  TEdcSpriteIter<Spr> it(&layer);
  for (bool more = it.First(); more; more = it.Next()) {
    visited += it->name;
    // Remove detaches and returns the sprite, which the caller then deletes; Delete(false)
    // destroys it without Discard. In both cases Next goes on to the following sprite.
    if (it == s[0]) removed = it.Remove();
    else if (it == s[1]) it.Delete(false);
  }
  EXPECT_EQ(visited, "ABC");
  EXPECT_EQ(removed, s[0]);
  EXPECT_EQ(List(layer), "C");
  EXPECT_EQ(destroyed, 1);
  delete removed;

  // Backwards from the last sprite, removing as it goes.
  layer.AddSprite(new Spr('D'));
  visited.clear();
  // Last and Prev walk backwards; removing D still lets Prev reach C.
  for (bool more = it.Last(); more; more = it.Prev()) {
    visited += it->name;
    delete it.Remove();
  }
  EXPECT_EQ(visited, "DC");
  EXPECT_EQ(layer.GetCount(), 0);
}

TEST_F(Sprites, CursorPositionsAndComparisons) {
  Activate();
  layer.Select(s[2], true, nullptr);
  layer.Select(s[0], true, nullptr);
  layer.SetCurrent(s[0], nullptr);
  // Built from a sprite, the cursor takes that sprite's layer and the given DC, and walks the
  // list, so Next from C, last in the list, is false.
  TEdcSpriteIter<Spr> it(s[2], &dc);
  EXPECT_EQ(it.GetLayer(), &layer);
  EXPECT_EQ(it.GetDC(), &dc);
  EXPECT_TRUE(it.IsSelected());
  EXPECT_FALSE(it.IsCurrent());
  EXPECT_FALSE(it.Next());  // walks the list from C: the end
  it.Set(s[2]);
  // The selection chain is C then A, so Next from C gives A.
  it.WalkSelection();
  EXPECT_TRUE(it.Next());
  EXPECT_EQ(it, s[0]);
  EXPECT_TRUE(it.IsCurrent());
  TEdcSpriteIter<Spr> copy = it;
  EXPECT_TRUE(copy == it);
  EXPECT_TRUE(copy.Current());
  EXPECT_EQ(static_cast<Spr*>(copy), s[0]);
  // A is the last selected sprite; Prev from it gives C.
  EXPECT_TRUE(copy.LastSelected());
  EXPECT_EQ(copy, s[0]);
  EXPECT_TRUE(copy.Prev());
  EXPECT_EQ(copy, s[2]);
  EXPECT_TRUE(copy != it);
  // Back on list order, Prev from C gives B.
  copy.WalkList();
  EXPECT_TRUE(copy.Prev());
  EXPECT_EQ(copy, s[1]);
  // Leaves the layer with no current sprite, although B, where the cursor stands, was not current.
  copy.SetCurrent(false);
  EXPECT_EQ(layer.GetCurrent(), nullptr);

  // A cursor from a null sprite has no layer, and every move returns false.
  TEdcSpriteIter<Spr> none(static_cast<Spr*>(nullptr));
  EXPECT_EQ(none.GetLayer(), nullptr);
  EXPECT_FALSE(none.Next());
  EXPECT_FALSE(none.First());
}

// ---- Assertions -----------------------------------------------------------------

TEST(SpritesDeathTest, MisuseEndsTheProgram) {
  Doc();
  // Each case breaks one precondition: id 0, a sprite in two layers, a removal from the wrong
  // layer, a current sprite not selected, unbalanced unlocks, a query on a foreign sprite, or use
  // of an empty cursor.
  struct Case { void (*run)(); const char* text; } cases[] = {
    {[] { TEdcSpriteLayer l(0, 0); }, "aId != 0"},
    {[] { TEdcSpriteLayer a(1, 0), b(2, 0); auto* p = new Spr('A'); a.AddSprite(p); b.AddSprite(p); },
     "spr->layer == NULL"},
    {[] { TEdcSpriteLayer a(1, 0), b(2, 0); auto* p = new Spr('A'); a.AddSprite(p); b.RemoveSprite(p); },
     "spr->layer == this"},
    {[] { TEdcSpriteLayer a(1, 0); auto* p = new Spr('A'); a.AddSprite(p); a.SetCurrent(p, nullptr); },
     "IsSelected\\(spr\\)"},
    {[] { TEdcSpriteLayer a(1, 0); a.UnlockRepaint(nullptr, false); }, "repaintLock >= 0"},
    {[] { TEdcSpriteLayer a(1, 0); a.UnlockDecorate(nullptr); }, "decorateLock >= 0"},
    {[] { Spr p('A'); TEdcSpriteLayer a(1, 0); a.IsSelected(&p); }, "spr != NULL && spr->layer == this"},
    {[] { TEdcSpriteIter<Spr> it; it->Paint(nullptr); }, "sprite != NULL"},
    {[] { TEdcSpriteIter<Spr> it; it.Remove(); }, "sprite != NULL && layer != NULL"},
  };
  // Each case runs in a death-test child after TestDriver::Stop; the expected text is a regular
  // expression, hence the escaped parentheses.
  for (const Case& c : cases)
    EXPECT_DEATH({ TestDriver::Stop(); c.run(); }, std::string("Assertion failed: ") + c.text);
}

}  // namespace
