// A drawing sprite: an editable plane object of a plan with a world frame, a
// type, the active tool's id and grips. It carries the drag protocol for every
// drawing object: from the selection tool's mode word, start point and offset it
// computes a change request (move, grip move, rotation, copy) with the Shift and
// Ctrl rules and grid snapping, shows the result's outline in XOR while the button
// is held, and applies and commits it at the release. Subclasses give the shape.
#pragma once
#include "lib/array.h"
#include "usr/framework/edcdrawrec.h"
#include "usr/framework/edcsprite.h"

#include <cstdint>

class TEdcAxes;
class TEdcDrawLayer;

// The drawing selection tool's id: only while it is active do objects carry grips.
enum : std::uint32_t { EDC_DRAWSELECTORID = 21011 };

// Bits of the selection tool's mode word.
enum : std::int32_t {
  EDC_DRAGWORD_MOVE = 1,    // left button
  EDC_DRAGWORD_ROTATE = 2,  // right button
  EDC_DRAGWORD_SHIFT = 4,
  EDC_DRAGWORD_CTRL = 8,
};

class TEdcDrawSprite : public TEdcSprite {
 public:
  explicit TEdcDrawSprite(std::uint32_t aType);
  // Takes the type only; the subclass copies its own parameters, and grips come
  // with the layer's next SetTool.
  TEdcDrawSprite(const TEdcDrawSprite& other);
  ~TEdcDrawSprite() override;

  void SetTool(int aToolId) override;
  void Update(TDC* dc) override;
  bool IsInRect(const TRect& rect) override;
  bool HitTest(const TPoint& point) override;
  void BeginDrag(TDC* dc, std::int32_t* mode, TPoint* start, TPoint* offset) override;
  void DragTo(TDC* dc, std::int32_t* mode, TPoint* start, TPoint* offset) override;
  void EndDrag(TDC* dc, std::int32_t* mode, TPoint* start, TPoint* offset) override;
  void CancelDrag(TDC* dc, bool on) override;
  void PaintHandles(TDC* dc) override;

  // Recomputes the points that follow from the object's parameters.
  virtual void UpdateGeometry();
  // Origin, size, frameAngle (= angle) and ownAngle of the bounding rectangle in
  // axes turned by angle; the caller computes the points.
  virtual void GetFrame(TEdcDrawFrame& aFrame, double angle);
  // Applies the request; returns the changed sprite (with a copy, the copy), or
  // null with an exception pending.
  virtual TEdcDrawSprite* ApplyDrag(TEdcDrawDrag& drag);
  // Whether the object after the request keeps its figures within limit (the
  // document's plan limit). Here: the frame's centre, and a moved grip's point.
  virtual bool Admits(const TEdcDrawDrag& drag, double limit) const;
  // Brings the sprite and the document up to date after a change.
  virtual void Commit(TDC* dc);
  // The outline the object would have after the change, without changing it.
  virtual void TrackDrag(TEdcDrawDrag& drag);
  // Paints that outline in XOR; a second call removes it.
  virtual void PaintFeedback(TDC* dc);

  void GetFrameCopy(TEdcDrawFrame& aFrame) const { aFrame = frame; }
  const TEdcDrawFrame& GetFrameRef() const { return frame; }
  std::uint32_t GetType() const { return type; }
  int GetToolId() const { return toolId; }

  // What the sprite takes from its drawing layer.
  TEdcDrawLayer* GetDrawLayer() const;
  const COLORREF* GetColors() const;
  TEdcAxes& GetAxes() const;
  double GetPickTolerance() const;
  TSize GetGripSize() const;
  // The paint colour by state: 0 inactive layer, 1 active, 2 active and selected.
  COLORREF StateColor() const;

  // Grips.
  TEdcDrawHandle* AddHandles(int n);
  void RemoveHandles(TEdcDrawHandle* first);
  TEdcDrawHandle* FindHandle(const TPoint& point);
  int GetHandleCount() const { return grips.Count(); }
  TEdcDrawHandle* GetHandle(int i) { return i >= 0 && i < grips.Count() ? &grips[i] : nullptr; }

  // The drag shared by all drawing sprites (one at a time).
  static bool IsDragActive() { return drag_.active; }
  static bool IsDragCopying() { return drag_.copies; }
  static std::uint32_t DragMode() { return drag_.mode; }
  static void ResetDragState() { drag_ = SharedDrag(); }

 protected:
  // Fills drag from the mode word; false when this sprite takes no part.
  bool ComputeDrag(TEdcDrawDrag& drag, std::int32_t word, const TPoint& start, const TPoint& offset, bool first);

  TEdcDrawFrame frame;
  std::uint32_t type = 0;
  int toolId = 0;
  ARRAY<TEdcDrawHandle> grips;
  bool cancelled = false;
  bool dragging = false;

 private:
  struct SharedDrag {
    std::uint32_t mode = 0;
    TEdcDrawHandle* grip = nullptr;
    TPoint centrePixel;
    double startAngle = 0;
    bool active = false;
    bool copies = false;
  };
  static SharedDrag drag_;
  bool IsCurrent() const { return (state & EDC_SsCURRENT) != 0; }
};
