// The drawing layer: the layer of drawing sprites on a plan block. It gives its
// sprites the plan's axes, five paint colours, the grip size and the pick
// tolerance for the current device; it shows the object popup menu, opens
// objects, places them exactly, aligns them, and lets the creation tools build
// new objects through three hooks that derived layers fill.
#pragma once
#include "usr/framework/edcdrawalign.h"
#include "usr/framework/edcdrawrec.h"
#include "usr/framework/edcdrawsprite.h"
#include "usr/framework/edcspritelayer.h"

#include <cstdint>

class TEdcAxes;
struct TEdcDrawAlignParams;
struct TEdcDrawLocateParams;

// Commands of the object popup menus and the tools they lead to.
enum : unsigned {
  EDC_CM_DRAWOPEN = 21801,
  EDC_CM_DRAWLOCATE = 21803,
  EDC_CM_DRAWALIGN = 21805,
  EDC_CM_DRAWALIGNER = 21503,
};

// Menu and message resources.
enum : unsigned {
  EDC_MENU_DRAWOBJECT = 21750,
  EDC_MENU_DRAWGRIP = 21751,
  EDC_STR_NOPARAMS = 21605,
};

class TEdcDrawLayer : public TEdcSpriteLayer {
 public:
  TEdcDrawLayer(std::uint32_t aId, TEdcAxes* aAxes, std::uint32_t aOptions);
  ~TEdcDrawLayer() override;

  void Reset() override;
  void Update(TDC* dc) override;
  void OpenAt(unsigned keys, const TPoint& point) override;
  void PopupAt(unsigned keys, const TPoint& point) override;
  bool ProcessCommand(unsigned cmdId) override;
  void CommandEnable(TCommandEnabler& enabler) override;

  // True when the request carries parameters; else tells the user and refuses.
  virtual bool CanCreate(const TEdcDrawCreation& creation);
  // A new sprite, in no layer yet, or null when nothing is to be made.
  virtual TEdcDrawSprite* CreateSprite(TEdcDrawCreation& creation);
  // The parameters creations with this tool carry (null: none).
  virtual void* GetCreationParams(std::uint32_t aToolId, bool activating);
  // Opens the dialog of the selected objects.
  virtual void OpenObject();
  // Shows the popup menu at lastPoint.
  virtual void Popup();

  TEdcAxes* GetAxes() const;
  TEdcDrawSprite* GetCurrentDraw() const { return static_cast<TEdcDrawSprite*>(GetCurrent()); }
  // The grip of the current sprite that the last popup request was over, or null.
  TEdcDrawHandle* GetHitHandle() const;

  // Placement: applies one request to the current sprite, then to the others;
  // false, with nothing changed, when AdmitsDrag refuses it for one of them.
  bool ApplyDragToSelection(const TEdcDrawDrag& drag);
  // Whether the request keeps the sprite within the document's plan limit;
  // else tells the user with the range message of that limit.
  bool AdmitsDrag(const TEdcDrawSprite& spr, const TEdcDrawDrag& drag);
  // The range message of the document's plan limit (a placement beyond it).
  void RefusePlacement();
  // Runs the placement dialog for the current sprite or its grip and fills the
  // (cleared) request; false without a current sprite or on cancel.
  bool Locate(TEdcDrawDrag& drag, TEdcDrawHandle* handle);
  // The frame the placement works on and its kind (1 a grip, 2 one object, 3
  // several); a grip without EDC_HfSNAP places the whole object (handle null).
  void LocateFrame(TEdcDrawHandle*& handle, TEdcDrawFrame& frame, int& kind);
  // The request that puts the record's reference point on (X, Y) at its angle.
  void LocateRequest(TEdcDrawDrag& drag, TEdcDrawHandle* handle, int kind, TEdcDrawFrame frame,
                     const TEdcDrawLocateParams& params);

  // Runs the alignment dialog for the segment org-end and fills the (cleared)
  // request; with count (creation mode) also the number of objects to make.
  bool RunAlignDialog(TEdcDrawAlignSpec& spec, const AgPOINT& org, const AgPOINT& end, int* count);
  // The request from the dialog's record.
  static void AlignSpecFromParams(TEdcDrawAlignSpec& spec, const TEdcDrawAlignParams& params, bool creating);
  // Alignment along a segment (see edcdrawalign.h); false, with nothing
  // changed, when the objects could end beyond the document's plan limit.
  bool Align(const TEdcDrawAlignSpec& spec);
  // Whether every node, spread by the request, stays within limit: a bound that
  // holds whatever the turns make of the frames.
  static bool AlignStaysWithin(const ARRAY<TEdcDrawAlignNode*>& desc, const TEdcDrawAlignSpec& spec, double limit);
  void BuildAlignNodes(ARRAY<TEdcDrawAlignNode*>& desc, std::uint32_t mode, const AgPOINT& org, const AgPOINT& end);
  void ProjectAlignNode(TEdcDrawAlignNode& node, const AgPOINT& org, const AgPOINT& end, TEdcDrawSprite* spr);
  static int CompareAlignNodes(const TEdcDrawAlignNode& a, const TEdcDrawAlignNode& b);
  void RotateAlignNodes(ARRAY<TEdcDrawAlignNode*>& desc, std::uint32_t mode, const AgPOINT& org, const AgPOINT& end,
                        double angle);
  static void DistributeAlignNodes(ARRAY<TEdcDrawAlignNode*>& desc, std::uint32_t mode, const AgPOINT& org,
                                   const AgPOINT& end, double value);
  void ApplyAlignNodes(ARRAY<TEdcDrawAlignNode*>& desc, std::uint32_t mode);
  static void FreeAlignNodes(ARRAY<TEdcDrawAlignNode*>& desc);

  TPoint lastPoint;            // of the last open or popup request, block pixels
  TEdcAxes* axes = nullptr;    // not owned
  COLORREF colors[5];
  TSize gripSize;              // pixels
  double pickTolerance = 0.0;  // world units

 private:
  // The grip under lastPoint as an index into the sprite's grips, so that a
  // rebuild of the grips between the popup and its command leaves no stale pointer.
  TEdcDrawSprite* hitSprite = nullptr;
  int hitIndex = -1;
};
