// The exact placement dialog (resource 21520): the position of a reference
// point of the current object (or of one of its grips), its angle, and whether
// several objects end at one angle or copies are placed.
#pragma once
#include "usr/framework/edcdialog.h"

class TEdcButton;
class TEdcCheckBox;
class TEdcCheckGroup;
class TEdcEdit;
class TEdcRadioGroup;
class TEdcStatic;
struct TEdcDrawFrame;
struct TEdcDrawLocateParams;

enum : unsigned { EDC_DLG_DRAWLOCATE = 21520 };

// What is placed.
enum : int {
  EDC_LOCATE_GRIP = 1,     // one grip of the current object
  EDC_LOCATE_OBJECT = 2,   // the current object alone
  EDC_LOCATE_OBJECTS = 3,  // the current object and the others selected
};

class TEdcDrawLocateDialog : public TEdcDialog {
 public:
  // frame: where the current values come from; not owned.
  TEdcDrawLocateDialog(TEdcDrawLocateParams& params, int aKind, const TEdcDrawFrame* aFrame);

  void Command(int id) override;
  void Changed(HWND sender) override;

 private:
  // Shows v rounded to 1e-12 in the edit and puts the focus there.
  static void ShowNumber(TEdcEdit* edit, double v);

  int kind;
  const TEdcDrawFrame* frame;
  TEdcEdit* x;
  TEdcEdit* y;
  TEdcButton* showPosition;
  TEdcRadioGroup* reference;
  TEdcCheckGroup* turn;
  TEdcStatic* angleLabel;
  TEdcEdit* angle;
  TEdcButton* showAngle;
  TEdcCheckBox* synchronise;
  TEdcCheckBox* copy;
};
