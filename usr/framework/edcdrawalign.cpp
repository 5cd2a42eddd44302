// The drawing layer's alignment of the selection along a segment.
#include "usr/framework/edcdrawalign.h"

#include "lib/exception.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcdrawaligndlg.h"
#include "usr/framework/edcdrawalignparams.h"
#include "usr/framework/edcdrawlayer.h"
#include "usr/framework/edcdrawshape.h"
#include "usr/framework/edcmath.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Unit vector from org toward end; callers assert that the points differ, since a zero length
// would divide by zero.
AgPOINT Direction(const AgPOINT& org, const AgPOINT& end) {
  const AgPOINT d = end - org;
  return d / AgLength(d);
}

// The segment's angle in (-pi, pi].
double SegmentAngle(const AgPOINT& u) {
  // Rounding can push x just past ±1, where acos gives NaN. The sign of y picks the lower half:
  // (0, -1) gives -pi/2, and (-1, 0) gives pi.
  const double c = std::clamp(u.x, -1.0, 1.0);
  return (u.y >= 0 ? 1.0 : -1.0) * std::acos(c);
}

// The first node whose sprite is EDC_SsCURRENT, or nullptr; rotating and moving handle this node
// before the others.
TEdcDrawAlignNode* FocusNode(ARRAY<TEdcDrawAlignNode*>& desc) {
  for (int i = 0; i < desc.Count(); i++) {
    if (desc[i]->sprite->GetState() & EDC_SsCURRENT) return desc[i];
  }
  return nullptr;
}

}  // namespace

// Takes the sprite's frame turned to the segment's angle and projects the frame's centre onto the
// segment's line. t is the dot product of the centre's offset with the unit direction, so org
// (0,0), end (10,0) and centre (3,4) give t 3 and projected (3,0). A null spr keeps the node's
// sprite.
void TEdcDrawLayer::ProjectAlignNode(TEdcDrawAlignNode& node, const AgPOINT& org, const AgPOINT& end,
                                     TEdcDrawSprite* spr) {
  CDE_ASSERT(!(org == end));
  CDE_ENTER();
  CDE_TRY {
    if (spr != nullptr) node.sprite = spr;
    const AgPOINT u = Direction(org, end);
    node.sprite->UpdateGeometry();
    CDE_CHECK;
    node.sprite->GetFrame(node.frame, SegmentAngle(u));
    CDE_CHECK;
    node.frame.ComputePoints();
    node.t = (node.frame.points[EDC_DRAWPTCENTRE] - org) * u;
    node.projected = org + u * node.t;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

int TEdcDrawLayer::CompareAlignNodes(const TEdcDrawAlignNode& a, const TEdcDrawAlignNode& b) {
  if (a.t < b.t) return -1;
  return a.t > b.t ? 1 : 0;
}

void TEdcDrawLayer::BuildAlignNodes(ARRAY<TEdcDrawAlignNode*>& desc, std::uint32_t mode, const AgPOINT& org,
                                    const AgPOINT& end) {
  TEdcDrawAlignNode* node = nullptr;
  CDE_ASSERT(desc.Size() == 0);
  CDE_ENTER();
  CDE_TRY {
    desc.Resize(GetSelectedCount());
    CDE_CHECK;
    TEdcSpriteIter<TEdcDrawSprite> it(this);
    for (bool more = it.FirstSelected(); more; more = it.Next()) {
      node = new (std::nothrow) TEdcDrawAlignNode;
      if (node == nullptr) CDE_RAISE(XALLOC);
      ProjectAlignNode(*node, org, end, it);
      CDE_CHECK;
      desc.Insert(node);
      CDE_CHECK;
      // Cleared once desc owns the node, so the failure path deletes only a node not yet inserted.
      node = nullptr;
    }
    if ((mode & EDC_DRAWALIGNSTRETCH) && !(mode & EDC_DRAWALIGNSELORDER) && desc.Count() > 1) {
      // Only distribution reads the order of desc, so sorting by t matters only when stretching
      // without selection order. Nodes with equal t may end in any order.
      std::sort(desc.Data(), desc.Data() + desc.Count(),
                [](const TEdcDrawAlignNode* a, const TEdcDrawAlignNode* b) { return CompareAlignNodes(*a, *b) < 0; });
    }
  }
  CDE_POINT;
  CDE_TREAT {
    delete node;
    FreeAlignNodes(desc);
  }
  CDE_DONE;
}

// Turns each node about its own frame centre to one angle, then measures it again, since its frame
// and centre moved.
void TEdcDrawLayer::RotateAlignNodes(ARRAY<TEdcDrawAlignNode*>& desc, std::uint32_t mode, const AgPOINT& org,
                                     const AgPOINT& end, double angle) {
  CDE_ASSERT(!(org == end));
  CDE_ENTER();
  CDE_TRY {
    const double lambda = SegmentAngle(Direction(org, end));
    TEdcDrawAlignNode* focusNode = FocusNode(desc);
    CDE_ASSERT(focusNode != NULL);
    for (int i = -1; i < desc.Count(); i++) {
      TEdcDrawAlignNode* node = i < 0 ? focusNode : desc[i];
      if (i >= 0 && node == focusNode) continue;
      TEdcDrawDrag drag;
      drag.mode = EDC_DRAWDRAGROTATE | EDC_DRAWDRAGABSOLUTE;
      drag.toolId = EDC_DRAWSELECTORID;
      drag.centre = node->frame.points[EDC_DRAWPTCENTRE];
      // Otherwise the angle is added to the segment's own: a segment at pi/4 with angle pi/2 gives
      // 3pi/4.
      drag.angle = (mode & EDC_DRAWALIGNXAXIS) ? angle : lambda + angle;
      node->sprite->ApplyDrag(drag);
      CDE_CHECK;
      ProjectAlignNode(*node, org, end, nullptr);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDrawLayer::DistributeAlignNodes(ARRAY<TEdcDrawAlignNode*>& desc, std::uint32_t mode, const AgPOINT& org,
                                         const AgPOINT& end, double value) {
  CDE_ASSERT(!(org == end));
  const int n = desc.Count();
  const double length = AgLength(end - org);
  const AgPOINT u = Direction(org, end);
  if (!(mode & EDC_DRAWALIGNGAPS)) {
    // Equal centre distances put the first centre at org and the last at end by default: length 10
    // with 3 nodes gives t of 0, 5 and 10. A single node stays at org.
    if (!(mode & EDC_DRAWALIGNVALUE)) value = n >= 2 ? length / (n - 1) : 0;
    for (int i = 0; i < n; i++) desc[i]->t = i * value;
  } else {
    // Equal gaps use each frame's extent along the segment. The default gap makes the first frame
    // start at org and the last end at end: length 10 with widths 2, 2 and 2 gives gap 2 and t of
    // 1, 5 and 9.
    if (!(mode & EDC_DRAWALIGNVALUE)) {
      double sum = 0;
      for (int i = 0; i < n; i++) sum += desc[i]->frame.size.x;
      value = n >= 2 ? (length - sum) / (n - 1) : 0;
    }
    double p = 0;
    for (int i = 0; i < n; i++) {
      const double w = desc[i]->frame.size.x;
      desc[i]->t = p + w / 2;
      p += w + value;
    }
  }
  for (int i = 0; i < n; i++) desc[i]->projected = org + u * desc[i]->t;
}

// The low three bits choose the reference point: the top point for below, the bottom point for
// above, otherwise the centre. Each node moves so that point lands on projected, and desc ends
// empty whether this succeeds or fails.
void TEdcDrawLayer::ApplyAlignNodes(ARRAY<TEdcDrawAlignNode*>& desc, std::uint32_t mode) {
  CDE_ENTER();
  CDE_TRY {
    TEdcDrawAlignNode* focusNode = FocusNode(desc);
    CDE_ASSERT(focusNode != NULL);
    const std::uint32_t side = mode & 7;
    const int ref = side == EDC_DRAWALIGNBELOW ? EDC_DRAWPTTOP
                    : side == EDC_DRAWALIGNABOVE ? EDC_DRAWPTBOTTOM
                                                 : EDC_DRAWPTCENTRE;
    for (int i = -1; i < desc.Count(); i++) {
      TEdcDrawAlignNode* node = i < 0 ? focusNode : desc[i];
      if (i >= 0 && node == focusNode) continue;
      TEdcDrawDrag drag;
      drag.mode = EDC_DRAWDRAGMOVE;
      drag.toolId = EDC_DRAWSELECTORID;
      drag.shift = node->projected - node->frame.points[ref];
      node->sprite->ApplyDrag(drag);
      CDE_CHECK;
    }
    RedrawSelection(nullptr);
    GetAppDocument()->MarkObsolete(EDC_LAYOUT);
    FreeAlignNodes(desc);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT { FreeAlignNodes(desc); }
  CDE_DONE;
}

// Deletes the nodes but not their sprites, then empties and shrinks desc.
void TEdcDrawLayer::FreeAlignNodes(ARRAY<TEdcDrawAlignNode*>& desc) {
  for (int i = 0; i < desc.Count(); i++) delete desc[i];
  desc.Clear();
  desc.Resize(0);
}

// A coarse bound taken before anything moves: the farthest a reference point can get from org,
// plus twice the largest half diagonal, is tested as the corners org ± (far, far).
bool TEdcDrawLayer::AlignStaysWithin(const ARRAY<TEdcDrawAlignNode*>& desc, const TEdcDrawAlignSpec& spec,
                                     double limit) {
  // A turn about its centre keeps an object within half its frame's diagonal of
  // that centre, and so does each frame's extent along the segment.
  double reach = 0, widths = 0;
  for (int i = 0; i < desc.Count(); i++) {
    const double r = AgLength(desc[i]->frame.size) / 2;
    reach = std::max(reach, r);
    widths += 2 * r;
  }
  const AgPOINT org(spec.org.x, spec.org.y, 0);
  const double length = AgLength(spec.end - spec.org);
  double along = 0;  // the farthest a reference point goes from org
  if (spec.mode & EDC_DRAWALIGNSTRETCH) {
    // Two 6 by 8 frames give reach 5 and widths 20; with a segment 30 long and no value, along is
    // 20 + 30 + 20 = 70 and far is 80.
    along = widths + length + ((spec.mode & EDC_DRAWALIGNVALUE) ? (desc.Count() - 1) * std::fabs(spec.value) : widths);
  } else {
    for (int i = 0; i < desc.Count(); i++)
      along = std::max(along, AgLength(desc[i]->frame.points[EDC_DRAWPTCENTRE] - org));
  }
  const double far = along + 2 * reach;
  return EdcWithinLimit(spec.end, limit) && EdcWithinLimit(org + AgPOINT(far, far, 0), limit) &&
         EdcWithinLimit(org - AgPOINT(far, far, 0), limit);
}

// Spreading comes after turning because measuring a turned node again rewrites its t and
// projected. A failed bound check frees the nodes, calls RefusePlacement and returns false with
// nothing moved; true means the moves were applied.
bool TEdcDrawLayer::Align(const TEdcDrawAlignSpec& spec) {
  ARRAY<TEdcDrawAlignNode*> desc;
  bool done = false;
  CDE_ENTER(false);
  CDE_TRY {
    BuildAlignNodes(desc, spec.mode, spec.org, spec.end);
    CDE_CHECK;
    if (!AlignStaysWithin(desc, spec, GetAppDocument()->PlanLimit())) {
      FreeAlignNodes(desc);
      RefusePlacement();
      return false;
    }
    if (spec.mode & EDC_DRAWALIGNROTATE) {
      RotateAlignNodes(desc, spec.mode, spec.org, spec.end, spec.angle);
      CDE_CHECK;
    }
    if (spec.mode & EDC_DRAWALIGNSTRETCH) DistributeAlignNodes(desc, spec.mode, spec.org, spec.end, spec.value);
    ApplyAlignNodes(desc, spec.mode);
    CDE_CHECK;
    done = true;
  }
  CDE_POINT;
  CDE_TREAT { FreeAlignNodes(desc); }
  CDE_DONE;
  return done;
}

// Side, spacing and angle reference already hold mode bits and are OR'd in as they are; creating
// forces stretch, selection order and rotation on.
void TEdcDrawLayer::AlignSpecFromParams(TEdcDrawAlignSpec& spec, const TEdcDrawAlignParams& p, bool creating) {
  spec.mode = std::uint32_t(p.side.val) | std::uint32_t(p.spacing.val) | std::uint32_t(p.angleRef.val);
  if (p.stretch.val != 0 || creating) spec.mode |= EDC_DRAWALIGNSTRETCH;
  if (p.selOrder.val != 0 || creating) spec.mode |= EDC_DRAWALIGNSELORDER;
  if (p.useValue.val != 0) spec.mode |= EDC_DRAWALIGNVALUE;
  if (p.rotate.val != 0 || creating) spec.mode |= EDC_DRAWALIGNROTATE;
  spec.org.x = p.x1.val;
  spec.org.y = p.y1.val;
  spec.end.x = p.x2.val;
  spec.end.y = p.y2.val;
  spec.angle = DegToRad(p.angle.val);
  spec.value = p.value.val;
}

// A non-null count means creation: the user enters the count, which is written back through it.
// The shared record keeps its other fields from the last run. Returns false, with spec untouched,
// unless the dialog ends with IDOK.
bool TEdcDrawLayer::RunAlignDialog(TEdcDrawAlignSpec& spec, const AgPOINT& org, const AgPOINT& end, int* count) {
  TEdcDrawAlignParams& params = TEdcDrawAlignParams::Shared();
  params.x1.Set(RoundToPow10(org.x, -12));
  params.y1.Set(RoundToPow10(org.y, -12));
  params.x2.Set(RoundToPow10(end.x, -12));
  params.y2.Set(RoundToPow10(end.y, -12));
  // In creation mode the user enters the count; otherwise it is shown only.
  if (count != nullptr)
    params.count = TEdcInt();
  else
    params.count.Set(GetSelectedCount());
  TEdcDrawAlignDialog dialog(params, count != nullptr);
  if (dialog.Execute() != IDOK) return false;
  AlignSpecFromParams(spec, params, count != nullptr);
  if (count != nullptr) *count = params.count.val;
  return true;
}
