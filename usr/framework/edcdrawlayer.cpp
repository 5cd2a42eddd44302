/*
 * Turns the user's requests on a drawing layer into actions. Update derives the grip size and pick
 * tolerance from the device. OpenAt and PopupAt record lastPoint and which grip of the current
 * sprite was under it, and Popup and ProcessCommand act on that record. The hit grip is kept as a
 * sprite and an index, and GetHitHandle resolves it only while that sprite is still current.
 * Placement runs through Locate, and alignment through a posted command. The three creation hooks
 * here produce nothing; derived layers fill them.
 */
#include "usr/framework/edcdrawlayer.h"

#include "lib/exception.h"
#include "platform/application.h"
#include "platform/cmdenabler.h"
#include "platform/dc.h"
#include "platform/framewindow.h"
#include "platform/msgbox.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcdrawalignparams.h"
#include "usr/framework/edcdrawlocate.h"
#include "usr/framework/edcpopup.h"
#include "usr/framework/edcres.h"

TEdcDrawLayer::TEdcDrawLayer(std::uint32_t aId, TEdcAxes* aAxes, std::uint32_t aOptions)
    : TEdcSpriteLayer(aId, aOptions),
      axes(aAxes),
      colors{RGB(0, 0, 0), RGB(0, 0, 255), RGB(0, 255, 0), RGB(255, 255, 255), RGB(0, 0, 0)} {
  // The axes are required: GetAxes asserts on them, and Update converts through them without a
  // check.
  CDE_ASSERT(aAxes != NULL);
}

TEdcDrawLayer::~TEdcDrawLayer() = default;

TEdcAxes* TEdcDrawLayer::GetAxes() const {
  CDE_ASSERT(axes != NULL);
  return axes;
}

TEdcDrawHandle* TEdcDrawLayer::GetHitHandle() const {
  // A hit recorded on a sprite that is no longer current counts as no hit. The index is turned
  // into a pointer only now, against the grips as they are at this moment.
  if (hitSprite == nullptr || hitSprite != GetCurrent()) return nullptr;
  return hitSprite->GetHandle(hitIndex);
}

void TEdcDrawLayer::Reset() {
  CDE_ENTER();
  CDE_TRY {
    TEdcSpriteLayer::Reset();
    CDE_CHECK;
    TEdcDrawLocateParams::Shared().Reset();
    TEdcDrawAlignParams::Shared().Reset();
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDrawLayer::Update(TDC* dc) {
  CDE_ENTER();
  CDE_TRY {
    TScreenDC screen;
    const TDC& dev = dc != nullptr ? *dc : screen;
    pickTolerance = axes->PixelToLengthX(InchToPixelX(dev, 1.0 / 36, 1.0));
    gripSize = TSize(InchToPixelX(dev, 5.0 / 72, 1.0), InchToPixelY(dev, 5.0 / 72, 1.0));
    TEdcSpriteLayer::Update(dc);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDrawLayer::OpenAt(unsigned, const TPoint& point) {
  CDE_ENTER();
  CDE_TRY {
    if (GetOptions() & EDC_LoNOOPEN) return;
    lastPoint = point;
    hitSprite = nullptr;
    OpenObject();
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDrawLayer::PopupAt(unsigned keys, const TPoint& point) {
  CDE_ENTER();
  CDE_TRY {
    lastPoint = point;
    hitSprite = nullptr;
    TEdcDrawSprite* cur = GetCurrentDraw();
    if (cur != nullptr && !(keys & MK_SHIFT)) {
      if (TEdcDrawHandle* grip = cur->FindHandle(lastPoint)) {
        hitSprite = cur;
        // The index is the distance from grip 0, so FindHandle's result must lie in the array that
        // GetHandle indexes; for example, the third grip gives 2.
        hitIndex = int(grip - cur->GetHandle(0));
      }
    }
    Popup();
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDrawLayer::Popup() {
  CDE_ENTER();
  CDE_TRY {
    if (GetCurrent() == nullptr) return;
    // The opened block lies at the page origin: its pixels are page pixels.
    const TPoint at = GetAppDocument()->ClientFromDoc(lastPoint);
    const bool grip = GetHitHandle() != nullptr;
    TEdcPopupMenu menu(grip ? EDC_MENU_DRAWGRIP : EDC_MENU_DRAWOBJECT);
    menu.TrackAt(at, grip ? 0u : unsigned(EDC_CM_DRAWOPEN));
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

bool TEdcDrawLayer::ProcessCommand(unsigned cmdId) {
  bool result = true;
  CDE_ENTER(result);
  CDE_TRY {
    switch (cmdId) {
      case EDC_CM_DRAWOPEN:
        if (IsActive() && GetFirstSelected() != nullptr) {
          // Clearing the hit record makes the open act on the selection.
          hitSprite = nullptr;
          OpenObject();
          CDE_CHECK;
        }
        break;
      case EDC_CM_DRAWLOCATE:
        if (IsActive() && GetCurrent() != nullptr) {
          TEdcDrawDrag drag;
          // A remembered grip that is still on the current sprite makes Locate place that grip. On
          // cancel nothing changes.
          if (Locate(drag, GetHitHandle())) {
            ApplyDragToSelection(drag);
            CDE_CHECK;
          }
        }
        break;
      case EDC_CM_DRAWALIGN:
        // Alignment is not done here; it runs as a separately posted command.
        if (IsActive() && GetCurrent() != nullptr) PostCommand(EDC_CM_DRAWALIGNER);
        break;
      default:
        // Other commands go to the sprite layer, whose answer becomes the result. Commands handled
        // here return true even when their condition fails.
        result = TEdcSpriteLayer::ProcessCommand(cmdId);
        CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

void TEdcDrawLayer::CommandEnable(TCommandEnabler& enabler) {
  switch (enabler.GetId()) {
    case EDC_CM_DRAWOPEN:
      // Open is offered only when the layer accepts open requests at all.
      enabler.Enable(IsActive() && GetFirstSelected() != nullptr && !(GetOptions() & EDC_LoNOOPEN));
      break;
    case EDC_CM_DRAWLOCATE:
    case EDC_CM_DRAWALIGN:
      enabler.Enable(IsActive() && GetCurrent() != nullptr);
      break;
    default:
      TEdcSpriteLayer::CommandEnable(enabler);
  }
}

bool TEdcDrawLayer::CanCreate(const TEdcDrawCreation& creation) {
  // A request without parameters is refused with a message box, parented on the main window when
  // an application is running.
  if (creation.params != nullptr) return true;
  TApplication* app = TApplication::Current();
  MessageBox(app != nullptr ? app->GetMainWindow() : nullptr, LoadResString(EDC_STR_NOPARAMS), nullptr,
             MB_OK | MB_ICONEXCLAMATION);
  return false;
}

// The default hooks make no sprite, give no parameters and open nothing.
TEdcDrawSprite* TEdcDrawLayer::CreateSprite(TEdcDrawCreation&) { return nullptr; }
void* TEdcDrawLayer::GetCreationParams(std::uint32_t, bool) { return nullptr; }
void TEdcDrawLayer::OpenObject() {}
