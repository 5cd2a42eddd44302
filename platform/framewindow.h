// Frame windows: a top-level window with a caption, an icon and a menu around a
// client window, and the decorated frame that adds bars along its edges. Every
// command and command-enabling query of the frame goes to the client window
// first. When the client's system window is destroyed, the frame closes too.
#pragma once
#include "platform/menu.h"
#include "platform/window.h"

#include <memory>
#include <vector>

class TFrameWindow : public TWindow {
 public:
  TFrameWindow(TWindow* parent, const char* title, TWindow* client = nullptr, bool shrinkToClient = false);
  ~TFrameWindow() override;

  TWindow* GetClientWindow() const;
  TWindow* SetClientWindow(TWindow* client);  // returns the previous client

  // The menu bar from a menu resource; false when there is no such menu.
  bool AssignMenu(unsigned menuResourceId);
  TMenu* GetMenu() const;  // null without a menu
  bool SetIcon(unsigned iconResourceId);  // false when there is no such icon
  unsigned GetIconId() const;

  // The command's hint while the pointer is over a menu item or a button; the
  // plain frame shows none. Null or "" takes the hint away.
  virtual void SetHintText(const char* text);

  bool EvCommand(unsigned id, HWND control, unsigned notifyCode) override;
  void EvCommandEnable(TCommandEnabler& enabler) override;

  // Layer use: the enabling pass of one popup of the menu bar, as when it opens.
  void InitMenuPopup(TMenu& popup);
  struct FrameImpl;
  FrameImpl& Frame() const { return *frame_; }

 protected:
  void SetupWindow() override;
  void EvChildDestroyed(TWindow* child) override;
  void Relayout();
  void SetTrackMenuSelection(bool on);

 private:
  std::unique_ptr<FrameImpl> frame_;
  friend class TDecoratedFrame;
};

class TDecoratedFrame : public TFrameWindow {
 public:
  enum TLocation { Top, Bottom, Left, Right };
  TDecoratedFrame(TWindow* parent, const char* title, TWindow* client, bool trackMenuSelection = false);

  // Places the decoration along that edge, inside those inserted before.
  void Insert(TWindow& decoration, TLocation location = Top);
  std::vector<TWindow*> GetDecorations(TLocation location) const;
  void SetHintText(const char* text) override;  // into the message bar, when there is one
};
