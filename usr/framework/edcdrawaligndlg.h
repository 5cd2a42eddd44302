// The exact alignment dialog (resource 21521): the segment, which side of the
// objects goes onto it, how they are spread along it and turned; in creation
// mode also how many objects are made.
#pragma once
#include "usr/framework/edcdialog.h"
#include "usr/framework/edcvalue.h"

class TEdcButton;
class TEdcCheckBox;
class TEdcEdit;
class TEdcRadioGroup;
class TEdcStatic;
struct TEdcDrawAlignParams;

enum : unsigned {
  EDC_DLG_DRAWALIGN = 21521,
  EDC_STR_GAP = 21600,
  EDC_STR_USEGAP = 21601,
  EDC_STR_DISTANCE = 21602,
  EDC_STR_USEDISTANCE = 21603,
  EDC_STR_TWOPOINTS = 21604,
};

class TEdcDrawAlignDialog : public TEdcDialog {
 public:
  TEdcDrawAlignDialog(TEdcDrawAlignParams& params, bool aCreating);

  void Command(int id) override;
  void Changed(HWND sender) override;

 private:
  // OK refuses two points that coincide.
  bool SamePoints();

  bool creating;
  TEdcEdit* count;
  TEdcStatic* countLabel;
  TEdcEdit* coord[4];  // X1, Y1, X2, Y2
  TEdcButton* showSegment;
  TEdcRadioGroup* side;
  TEdcStatic* sidePicture;
  TEdcCheckBox* stretch;
  TEdcRadioGroup* spacing;
  TEdcStatic* spacingPicture;
  TEdcCheckBox* selOrder;
  TEdcCheckBox* useValue;
  TEdcStatic* valueLabel;
  TEdcEdit* value;
  TEdcCheckBox* rotate;
  TEdcRadioGroup* angleRef;
  TEdcStatic* anglePicture;
  TEdcEdit* angle;
  TEdcStatic* angleLabel;
  TEdcFloat segment[4];  // as given, for button 106
};
