/*
 * Draws and edits one emitter on the floor plan. The sprite points at a kernel emitter in the set
 * and computes pixel geometry in Update, which hit tests, rubber-band selection and painting then
 * use. An emitter with a model is drawn as a thick bar along its plan angle from endA to endB,
 * with a hook at one end and, when tilted, a stripe along one edge. Every emitter gets a label
 * ellipse showing its number. Drags change the kernel emitter directly, copying it first for a
 * copying drag, while TrackDrag computes only the outline that PaintFeedback draws in XOR.
 */
#include "usr/hall/ardemittersprite.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

#include "ker/ememitter.h"
#include "ker/emmodel.h"
#include "lib/exception.h"
#include "lib/matrix.h"
#include "platform/dc.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcmath.h"
#include "usr/hall/ardemitterlayer.h"
#include "usr/hall/ardemitterparams.h"

namespace {

void MarkModified() { GetAppDocument()->SetModified(); }

TPoint Add(const TPoint& a, const TPoint& b) { return TPoint(a.x + b.x, a.y + b.y); }
TPoint Sub(const TPoint& a, const TPoint& b) { return TPoint(a.x - b.x, a.y - b.y); }
TPoint Neg(const TPoint& a) { return TPoint(-a.x, -a.y); }

TPoint PlanPixel(const TEdcAxes& axes, const AgPOINT& p) { return axes.PointToPixel(AgPOINT(p.x, p.y, 0)); }

}  // namespace

TArdEmitterSprite::TArdEmitterSprite(EmEMITTER* object) : TEdcDrawSprite(ARD_EMITTERTYPE) {
  CDE_ASSERT(object != NULL);
  emittObj = object;
}

// Builds a new emitter from the creation record and links it into the record's target set; on
// failure the emitter is deleted and emittObj stays null.
TArdEmitterSprite::TArdEmitterSprite(TEdcDrawCreation& creation) : TEdcDrawSprite(ARD_EMITTERTYPE), emittObj(nullptr) {
  auto* params = static_cast<TArdEmitterParams*>(creation.params);
  CDE_ASSERT(params != NULL);
  EmEMITTER* e = nullptr;
  CDE_ENTER();
  CDE_TRY {
    e = new EmEMITTER;
    TransferEmitter(*params, EDC_MERGE_STORE, e);
    CDE_CHECK;
    CDE_ASSERT(params->targetSet != NULL);
    e->LinkTo(params->targetSet);
    emittObj = e;
    e = nullptr;
    MarkModified();
  }
  CDE_POINT;
  CDE_TREAT { delete e; }
  CDE_DONE;
}

// The copy gets its own emitter, copied from the source's and linked into the same list, so the
// set gains one member.
TArdEmitterSprite::TArdEmitterSprite(const TArdEmitterSprite& emitt) : TEdcDrawSprite(emitt), emittObj(nullptr) {
  CDE_ASSERT(emitt.emittObj != NULL);
  EmEMITTER* e = nullptr;
  CDE_ENTER();
  CDE_TRY {
    e = new EmEMITTER(*emitt.emittObj);
    e->LinkTo(emitt.emittObj->GetList());
    emittObj = e;
    e = nullptr;
    MarkModified();
  }
  CDE_POINT;
  CDE_TREAT { delete e; }
  CDE_DONE;
}

EmEMITTER* TArdEmitterSprite::Object() const {
  CDE_ASSERT(emittObj != NULL);
  return emittObj;
}

TArdEmitterLayer* TArdEmitterSprite::Layer() const { return static_cast<TArdEmitterLayer*>(GetLayer()); }

// Deletes the kernel emitter; Object() asserts afterwards, since emittObj is null.
void TArdEmitterSprite::Discard() {
  delete emittObj;
  emittObj = nullptr;
  MarkModified();
}

void TArdEmitterSprite::GetFrame(TEdcDrawFrame& aFrame, double angle) {
  CDE_ASSERT(emittObj != NULL);
  // The frame sits at the emitter's plan position with z dropped, and carries the emitter's own
  // plan angle.
  aFrame.origin = AgPOINT(emittObj->position.x, emittObj->position.y, 0);
  aFrame.size = AgE0;
  aFrame.frameAngle = angle;
  aFrame.ownAngle = emittObj->planAngle;
}

// Half the model's length (size.x) along angle a, in pixels; without a model the bar has no
// length.
TPoint TArdEmitterSprite::SymbolOffset(double a) const {
  const TArdEmitterLayer* ly = Layer();
  CDE_ASSERT(ly != NULL && emittObj != NULL);
  if (emittObj->model == nullptr) return TPoint(0, 0);
  TPoint v = ly->axes->PolarToPixel(emittObj->model->Head().size.x * 0.5, a);
  const int mx = ly->minSymbolSize.x + ly->labelRadiusX;
  const int my = ly->minSymbolSize.y + ly->labelRadiusY;
  // An end that would fall inside the ellipse of minimum symbol plus label radii is moved onto
  // that ellipse, so the bar always reaches beyond the label: minimum 3 plus radius 7 gives radius
  // 10, and a half length of 4 pixels is moved out to 10.
  if (PtInEllipse(TRect(-mx, -my, mx, my), v)) v = EllipsePoint(TPoint(mx, my), -a);
  return v;
}

void TArdEmitterSprite::Update(TDC* dc) {
  TEdcDrawSprite::Update(dc);
  if (CdeFailed()) return;
  const TArdEmitterLayer* ly = Layer();
  CDE_ASSERT(ly != NULL && emittObj != NULL);
  const TEdcAxes& axes = *ly->axes;
  const double width = emittObj->model != nullptr ? emittObj->model->Head().size.y : 0.0;
  // The body is the model's width (size.y) in pixels, but at least the layer's minimum. Stripe and
  // hook are a third and a sixth of it, but at least the minimum part: with minimum part 1, body
  // 12 gives stripe 4 and hook 2.
  bodyWidth = std::max(std::abs(axes.LengthToPixelX(width)), ly->minSymbolSize.x);
  stripeWidth = std::max(bodyWidth / 3, ly->minPartSize.x);
  hookWidth = std::max(bodyWidth / 6, ly->minPartSize.x);
  const TPoint v = SymbolOffset(emittObj->planAngle);
  // q is RotateQuarter(v, -1) scaled by (body - stripe)/2 - 1, e.g. (12 - 4)/2 - 1 = 3, which
  // offsets the stripe toward one edge; a negative tilt uses the other edge.
  const TPoint q = ScaleVector(RotateQuarter(v, -1), (bodyWidth - stripeWidth) / 2 - 1);
  const TPoint r = emittObj->tilt < 0 ? Neg(q) : q;
  const TPoint t = ScaleVector(v, bodyWidth);
  // u is t turned a quarter; the hook runs from endA shifted by q, along t, then along u.
  const TPoint u(-t.y, t.x);
  centre = PlanPixel(axes, emittObj->position);
  endA = Add(centre, v);
  endB = Sub(centre, v);
  sideA = Add(endA, r);
  sideB = Add(endB, r);
  hookStart = Add(endA, q);
  hookBend = Add(hookStart, t);
  hookEnd = Add(hookBend, u);
  // These are cached, so Paint, HitTest and IsInRect follow the state of the last Update rather
  // than the emitter's current one.
  hasModel = emittObj->model != nullptr;
  tilted = emittObj->tilt != 0;
}

bool TArdEmitterSprite::HitTest(const TPoint& p) {
  const TArdEmitterLayer* ly = Layer();
  CDE_ASSERT(ly != NULL);
  if (TEdcDrawSprite::HitTest(p)) return true;
  const int rx = ly->labelRadiusX, ry = ly->labelRadiusY;
  // The label ellipse counts as a hit for every emitter; the bar counts only when there is a
  // model.
  if (PtInEllipse(TRect(centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry), p)) return true;
  if (!hasModel) return false;
  const int half = bodyWidth / 2;
  // Within the segment's span the distance to the line decides, and beyond it the distance to the
  // nearer end, each against half the body width; a zero-length bar skips the line test.
  if (endA != endB && WithinSegment(p, endA, endB)) return LineDistance(p, endA, endB) <= half;
  return std::min(PointDistance(p, endA), PointDistance(p, endB)) <= half;
}

bool TArdEmitterSprite::IsInRect(const TRect& r) {
  // Right and bottom edges are exclusive; an emitter with a model is inside only when both bar
  // ends are.
  auto inside = [&](const TPoint& p) { return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom; };
  return hasModel ? inside(endA) && inside(endB) : inside(centre);
}

TEdcDrawSprite* TArdEmitterSprite::ApplyDrag(TEdcDrawDrag& drag) {
  TArdEmitterSprite* target = this;
  TArdEmitterSprite* copy = nullptr;
  CDE_ENTER(nullptr);
  CDE_TRY {
    if (drag.mode & EDC_DRAWDRAGCOPY) {
      TArdEmitterLayer* ly = Layer();
      CDE_ASSERT(ly != NULL);
      copy = new TArdEmitterSprite(*this);
      CDE_CHECK;
      ly->AddSprite(copy);
      CDE_CHECK;
      ly->Select(this, false, nullptr);
      ly->Select(copy, true, nullptr);
      target = copy;
      // Cleared once the layer holds the copy, so the failure handler below does not delete a
      // sprite the layer owns.
      copy = nullptr;
    }
    EmEMITTER* dragObj = target->emittObj;
    if (drag.mode & EDC_DRAWDRAGROTATE) {
      CDE_ASSERT(dragObj != NULL);
      double a = drag.angle;
      // An absolute angle becomes the rotation still needed from the current plan angle: a target
      // of 1.5 at plan angle 0.5 rotates by 1.0.
      if (drag.mode & EDC_DRAWDRAGABSOLUTE) a -= dragObj->planAngle;
      AgMATRIX m;
      // Rotates about drag.centre by moving it to the origin, turning about z, and moving back; z
      // is restored afterwards so only the plan position turns.
      m.Translate(-drag.centre.x, -drag.centre.y, 0);
      m.RotateZ(a);
      m.Translate(drag.centre.x, drag.centre.y, 0);
      const double z = dragObj->position.z;
      dragObj->position = m.Transform(dragObj->position);
      dragObj->position.z = z;
      dragObj->planAngle = NormalizeAngle(dragObj->planAngle + a, false);
    }
    if (drag.mode & EDC_DRAWDRAGMOVE) {
      CDE_ASSERT(dragObj != NULL);
      CDE_ASSERT(drag.shift.z == 0);
      dragObj->position.x += drag.shift.x;
      dragObj->position.y += drag.shift.y;
    }
    MarkModified();
  }
  CDE_POINT;
  CDE_TREAT {
    delete copy;  // leaves the layer when it got there; its emitter stays in the set
    target = nullptr;
  }
  // On failure the result is null instead of the dragged sprite.
  CDE_DONE;
  return target;
}

// Computes the outline as it would stand after the drag, leaving the emitter unchanged; a rotating
// drag ignores the shift here.
void TArdEmitterSprite::TrackDrag(TEdcDrawDrag& drag) {
  CDE_ASSERT(emittObj != NULL);
  const TEdcAxes& axes = GetAxes();
  double a = 0;
  AgPOINT p = emittObj->position;
  if (drag.mode & EDC_DRAWDRAGROTATE) {
    a = drag.angle;
    if (drag.mode & EDC_DRAWDRAGABSOLUTE) a -= emittObj->planAngle;
    AgMATRIX m;
    m.Translate(-drag.centre.x, -drag.centre.y, 0);
    m.RotateZ(a);
    m.Translate(drag.centre.x, drag.centre.y, 0);
    p = m.Transform(p);
  } else if (drag.mode & EDC_DRAWDRAGMOVE) {
    p.x += drag.shift.x;
    p.y += drag.shift.y;
  }
  trackCentre = PlanPixel(axes, p);
  const TPoint v = SymbolOffset(emittObj->planAngle + a);
  trackEndA = Add(trackCentre, v);
  trackEndB = Sub(trackCentre, v);
}

void TArdEmitterSprite::PaintFeedback(TDC* dc) {
  const TArdEmitterLayer* ly = Layer();
  CDE_ASSERT(ly != NULL);
  // With XOR, drawing the same outline twice in the same place erases it.
  const int oldRop = dc->SetROP2(R2_XORPEN);
  if (hasModel) {
    const TPen oldPen = dc->SelectObject(TPen(RGB(255, 255, 255), bodyWidth, PS_SOLID));
    dc->MoveTo(trackEndA);
    dc->LineTo(trackEndB);
    dc->SelectObject(oldPen);
  } else {
    // The hollow brush leaves only the ellipse's outline.
    const TPen oldPen = dc->SelectObject(TPen(RGB(255, 255, 255), 1, PS_SOLID));
    const TBrush oldBrush = dc->SelectObject(TBrush::Stock(HOLLOW_BRUSH));
    const int rx = ly->labelRadiusX, ry = ly->labelRadiusY;
    dc->Ellipse(trackCentre.x - rx, trackCentre.y - ry, trackCentre.x + rx, trackCentre.y + ry);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
  }
  dc->SetROP2(oldRop);
}

void TArdEmitterSprite::Paint(TDC* dc) {
  const TArdEmitterLayer* ly = Layer();
  CDE_ASSERT(ly != NULL);
  const COLORREF* colors = ly->colors;
  // colors[0], [1] and [2] are the foreground when normal, active, and active and selected; [3]
  // and [4] are the matching backgrounds, and a selected sprite that is not active keeps the
  // normal pair.
  COLORREF fg = colors[0], bg = colors[3];
  if (state & EDC_SsACTIVE) fg = colors[1];
  if ((state & EDC_SsACTIVE) && (state & EDC_SsSELECTED)) {
    fg = colors[2];
    bg = colors[4];
  }
  // The bar uses a pen as wide as the body; the stripe, drawn later in the background colour over
  // it, reads as a gap.
  const TPen oldPen = dc->SelectObject(TPen(fg, bodyWidth, PS_SOLID));
  const TBrush oldBrush = dc->GetBrush();
  if (hasModel) {
    dc->MoveTo(endA);
    dc->LineTo(endB);
    dc->SelectObject(TPen(fg, hookWidth, PS_SOLID));
    const TPoint hook[3] = {hookStart, hookBend, hookEnd};
    dc->Polyline(hook, 3);
    if (tilted) {
      dc->SelectObject(TPen(bg, stripeWidth, PS_SOLID));
      dc->MoveTo(sideA);
      dc->LineTo(sideB);
    }
  }
  // The label ellipse is drawn after the bar, so its background fill covers the bar's centre.
  dc->SelectObject(TPen(fg, 1, PS_SOLID));
  dc->SelectObject(TBrush(bg));
  const int rx = ly->labelRadiusX, ry = ly->labelRadiusY;
  dc->Ellipse(centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);

  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const TFont oldFont = dc->SelectObject(ly->LabelFont());
  const COLORREF oldColor = dc->SetTextColor(fg);
  const unsigned oldAlign = dc->SetTextAlign(TA_CENTER | TA_TOP);
  TEXTMETRIC tm;
  dc->GetTextMetrics(tm);
  // TA_CENTER centres the text horizontally, and starting half a text height above the centre
  // centres it vertically.
  dc->TextOut(centre.x, centre.y - tm.tmHeight / 2, label);
  dc->SetTextAlign(oldAlign);
  dc->SetTextColor(oldColor);
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
}
