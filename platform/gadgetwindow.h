// Gadget windows: bars of gadgets (buttons with a bitmap glyph, separators,
// text fields) along an edge of a decorated frame. The control bar is the tool
// bar; the message bar and the status bar show a text and, while the pointer is
// over a button or a menu item, the command's hint. Buttons are enabled by the
// command enabling of the frame's client on idle; a click posts the command to
// the frame.
#pragma once
#include "platform/gdiobjects.h"
#include "platform/window.h"

#include <memory>
#include <string>
#include <vector>

class TGadgetWindow;

class TGadget {
 public:
  explicit TGadget(int id = 0) : id_(id) {}
  virtual ~TGadget() = default;
  int GetId() const { return id_; }
  const TRect& GetBounds() const { return bounds_; }
  bool GetEnabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  TGadgetWindow* GetGadgetWindow() const { return window_; }
  virtual TSize GetDesiredSize() const { return {0, 0}; }
  virtual bool Stretches() const { return false; }  // takes the room left over
  virtual void Paint(TDC& dc) const;
  virtual void CommandEnable() {}

 protected:
  void Invalidate() const;
  int id_;
  bool enabled_ = true;

 private:
  friend class TGadgetWindow;
  TRect bounds_;
  TGadgetWindow* window_ = nullptr;
};

class TSeparatorGadget : public TGadget {
 public:
  explicit TSeparatorGadget(int size = 6) : size_(size) {}
  TSize GetDesiredSize() const override { return {size_, size_}; }
  void Paint(TDC& dc) const override;

 private:
  int size_;
};

class TButtonGadget : public TGadget {
 public:
  enum TType { Command, Exclusive, NonExclusive };
  enum TState { Up, Down, Indeterminate };
  TButtonGadget(unsigned glyphResourceId, unsigned commandId, TType type = Command, bool enabled = false,
                TState state = Up, bool repeat = false);
  unsigned GetCommand() const { return unsigned(id_); }
  const TBitmap& GetGlyph() const { return glyph_; }
  TState GetButtonState() const { return state_; }
  void SetButtonState(TState state);
  TType GetType() const { return type_; }
  TSize GetDesiredSize() const override;
  void Paint(TDC& dc) const override;
  void CommandEnable() override;

 private:
  TBitmap glyph_;
  TBitmap face_;      // the glyph on the button face
  TBitmap disabled_;  // the glyph embossed
  TType type_;
  TState state_;
};

class TTextGadget : public TGadget {
 public:
  explicit TTextGadget(int id = 0, int minWidth = 0, bool stretch = true) : TGadget(id), minWidth_(minWidth), stretch_(stretch) {}
  void SetText(const char* text);  // Windows-1252
  const std::string& GetText() const { return text_; }
  TSize GetDesiredSize() const override;
  bool Stretches() const override { return stretch_; }
  void Paint(TDC& dc) const override;

 private:
  std::string text_;
  int minWidth_;
  bool stretch_;
};

class TGadgetWindow : public TWindow {
 public:
  enum TTileDirection { Horizontal, Vertical };
  TGadgetWindow(TWindow* parent = nullptr, TTileDirection direction = Horizontal, const TFont* font = nullptr);
  ~TGadgetWindow() override;

  void Insert(TGadget* gadget);  // after the last one; the window owns it
  int GadgetCount() const { return int(gadgets_.size()); }
  TGadget* GadgetAt(int index) const;
  TGadget* GadgetWithId(int id) const;
  TGadget* GadgetFromPoint(const TPoint& point) const;
  const TFont& GetFont() const { return font_; }
  TTileDirection GetDirection() const { return direction_; }
  // Where commands and enabling queries go: the parent frame, else the main window.
  TWindow* CommandTarget() const;
  const TGadget* PressedGadget() const { return pressed_; }
  const TGadget* HotGadget() const { return hot_; }

  bool IdleAction(long idleCount) override;  // the first idle call enables the buttons
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  void EvLButtonDown(unsigned keys, const TPoint& point) override;
  void EvLButtonUp(unsigned keys, const TPoint& point) override;
  void EvMouseMove(unsigned keys, const TPoint& point) override;
  void EvSize(unsigned sizeType, const TSize& size) override;
  void LayoutGadgets();
  void MouseLeft();  // the pointer left the window

 protected:
  virtual void ShowHint(const TGadget* gadget);

 private:
  TTileDirection direction_;
  TFont font_;
  std::vector<std::unique_ptr<TGadget>> gadgets_;
  TGadget* pressed_ = nullptr;
  bool pressedInside_ = false;
  TGadget* hot_ = nullptr;
};

class TControlBar : public TGadgetWindow {
 public:
  explicit TControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal, const TFont* font = nullptr);
};

// A bar whose first gadget is the message field.
class TMessageBar : public TGadgetWindow {
 public:
  explicit TMessageBar(TWindow* parent = nullptr, const TFont* font = nullptr);
  void SetText(const char* text);
  const std::string& GetText() const;
  // Shown in place of the text until taken away with null or "".
  void SetHintText(const char* text);
  const std::string& GetShownText() const;

 private:
  std::string text_;
  std::string hint_;
};

class TStatusBar : public TMessageBar {
 public:
  enum TBorderStyle { None, Plain, Raised, Recessed, Embossed };
  explicit TStatusBar(TWindow* parent = nullptr, TBorderStyle border = Recessed, unsigned modeIndicators = 0,
                      const TFont* font = nullptr);
  TBorderStyle GetBorderStyle() const { return border_; }

 private:
  TBorderStyle border_;
};
