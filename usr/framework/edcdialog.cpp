// The dialog base: the hooks, closing, and the dispatch of control
// notifications by the control's class.
#include "usr/framework/edcdialog.h"

#include "lib/charstr.h"
#include "lib/exception.h"

namespace {
constexpr int kNotifyChanged = -99;  // WM_NOTIFY code of NotifyChanged
// wParam of the posted WM_NOTIFY; DialogFunction accepts only this value, which tells the dialog's
// own notice apart from control notifications.
constexpr WPARAM kNotifyParam = WPARAM(-1);

// The state of the one drop-down list that can be open at a time: a finished
// selection is reported once, a list closed without a move not at all.
struct DropDown {
  // True between CBN_DROPDOWN and the next close-up or focus code.
  bool dropped = false;
  // The selection moved while the list was dropped.
  bool selChanged = false;
  bool notify = false;
  // The end code already taken in this round, so an OK followed by a cancel is reported once.
  unsigned lastEnd = CBN_SELCHANGE;

  // True when the code finishes a selection the dialog should hear of.
  bool Step(unsigned code) {
    switch (code) {
      case CBN_SETFOCUS: case CBN_DROPDOWN: case CBN_CLOSEUP:
        // Opening, closing and focusing each start a new round: only CBN_DROPDOWN leaves the list
        // dropped, and all end tracking is reset.
        dropped = code == CBN_DROPDOWN;
        selChanged = false;
        notify = false;
        lastEnd = CBN_SELCHANGE;
        return false;
      case CBN_SELCHANGE:
        if (dropped) selChanged = true;
        return false;
      case CBN_SELENDOK: {
        // OK reports unless a cancel has already ended this round.
        bool report = lastEnd != CBN_SELENDCANCEL;
        if (report) notify = true;
        if (report) lastEnd = CBN_SELENDOK;
        return report;
      }
      case CBN_SELENDCANCEL: {
        // A cancel after a reported OK ends the same selection and is ignored. Otherwise the
        // cancel reports only if the selection moved while dropped.
        if (lastEnd == CBN_SELENDOK) return false;
        notify = selChanged;
        lastEnd = CBN_SELENDCANCEL;
        return selChanged;
      }
      default:
        return false;
    }
  }
};
DropDown dropDown;

// Static, so the record still exists when the posted WM_NOTIFY arrives. Two posts made before it
// is handled share it.
NMHDR changeRecord;

bool Dispatched(unsigned code) {
  switch (code) {
    // Only these notification codes go on to the class checks below; the rest stay unhandled for
    // the caller.
    case 0: case 1: case 2: case 3: case 5: case 7: case 8: case 9: case 10: return true;
    default: return false;
  }
}
}  // namespace

TEdcDialog::TEdcDialog(int resId, TWindow* parent) : TDialog(nullptr, unsigned(resId)) {
  if (parent) SetParent(parent);
}

void TEdcDialog::Close(int retValue, bool cancel) {
  if (cancel) {
    Destroy(retValue);
  } else if (!acceptCheck) {
    CloseWindow(retValue);
  } else if (CanClose()) {
    // The record is read before the check, so the check sees what was typed. A refusal leaves the
    // record and the fields as typed.
    TransferData(tdGetData);
    if (acceptCheck()) Destroy(retValue);
  }
}

void TEdcDialog::Cancel() { Close(IDCANCEL, true); }

void TEdcDialog::Command(int id) {
  CDE_ENTER();
  CDE_TRY {
    if (id == IDOK) Close(IDOK, false);
    else if (id == IDCANCEL) Close(IDCANCEL, true);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDialog::Changed(HWND) {}
void TEdcDialog::Activated(HWND) {}

void TEdcDialog::NotifyChanged(TWindow* wnd) {
  CDE_ASSERT(wnd != NULL);
  CDE_ASSERT(GetHandle() != 0);
  changeRecord.hwndFrom = wnd->GetHandle();
  // idFrom is the control's dialog id, widened to the pointer-sized field NMHDR holds.
  changeRecord.idFrom = std::uintptr_t(GetDlgCtrlID(wnd->GetHandle()));
  changeRecord.code = kNotifyChanged;
  PostMessage(WM_NOTIFY, kNotifyParam, LPARAM(&changeRecord));
}

bool TEdcDialog::DispatchCommand(unsigned id, unsigned code, HWND control) {
  char name[32];
  // WM_COMMAND without a control window, as from a menu or accelerator, is not dispatched here.
  if (!control || GetClassName(control, name, sizeof name) == 0) return false;
  std::uint32_t style = GetWindowStyle(control);
  if (style == 0 || !Dispatched(code)) return false;
  if (StrCompare(name, "BUTTON", STR_NOCASE) == 0) {
    std::uint32_t kind = style & BS_TYPEMASK;
    // Push buttons become Command with their id. Check boxes, radio buttons and the other button
    // kinds become Changed or Activated.
    if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) {
      if (code != BN_CLICKED) return false;
      Command(int(id));
      return true;
    }
    if (code == BN_CLICKED) Changed(control);
    else if (code == BN_DOUBLECLICKED) Activated(control);
    else return false;
    return true;
  }
  if (StrCompare(name, "COMBOBOX", STR_NOCASE) == 0) {
    // Only drop-down lists are handled, and only when DropDown reports a finished selection.
    // Moving through an open list does not call Changed for each entry.
    if ((style & CBS_TYPEMASK) != CBS_DROPDOWNLIST || !dropDown.Step(code)) return false;
    Changed(control);
    return true;
  }
  if (StrCompare(name, "LISTBOX", STR_NOCASE) == 0) {
    if (code == LBN_SELCHANGE) Changed(control);
    else if (code == LBN_DBLCLK) Activated(control);
    else return false;
    return true;
  }
  return false;
}

bool TEdcDialog::DialogFunction(unsigned msg, WPARAM wParam, LPARAM lParam) {
  bool handled = false;
  CDE_ENTER(false);
  CDE_TRY {
    handled = TDialog::DialogFunction(msg, wParam, lParam);
    if (msg == WM_INITDIALOG) {
      // Marked handled whatever the base returned, and the start call of Changed follows.
      handled = true;
      Changed(nullptr);
      CDE_CHECK;
    } else if (msg == WM_COMMAND && !handled) {
      handled = DispatchCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      CDE_CHECK;
    } else if (msg == WM_NOTIFY && !handled && wParam == kNotifyParam && lParam != 0) {
      const auto* record = reinterpret_cast<const NMHDR*>(lParam);
      if (record->code == kNotifyChanged) {
        handled = true;
        Changed(record->hwndFrom);
        CDE_CHECK;
      }
    }
  }
  CDE_POINT;
  // An exception from a hook is taken and reported here instead of leaving the dialog procedure.
  CDE_TREAT { CdeTakeAndReport(); }
  CDE_DONE;
  return handled;
}

void TEdcDialog::CmOk() {
  CDE_ENTER();
  CDE_TRY {
    Command(IDOK);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT { CdeTakeAndReport(); }
  CDE_DONE;
}

void TEdcDialog::CmCancel() {
  CDE_ENTER();
  CDE_TRY {
    Command(IDCANCEL);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT { CdeTakeAndReport(); }
  CDE_DONE;
}

// The close box cancels rather than taking the record.
void TEdcDialog::EvClose() { Cancel(); }
