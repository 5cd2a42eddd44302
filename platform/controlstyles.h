// Dialog and control constants with their Windows values: window and class
// styles, notification codes, the dialog messages and their records. Shared by
// the resource compiler, the layer and the code above it.
#pragma once
#include <cstdint>

// ---- Window styles
inline constexpr std::uint32_t
  WS_VISIBLE = 0x10000000u, WS_DISABLED = 0x08000000u, WS_BORDER = 0x00800000u,
  WS_VSCROLL = 0x00200000u, WS_HSCROLL = 0x00100000u, WS_GROUP = 0x00020000u,
  WS_TABSTOP = 0x00010000u;

// ---- Control classes of a dialog template
enum : int { RES_CTL_BUTTON = 1, RES_CTL_EDIT = 2, RES_CTL_STATIC = 3, RES_CTL_LISTBOX = 4, RES_CTL_COMBOBOX = 5 };

// ---- Buttons: the kind is style & 0x0F
inline constexpr std::uint32_t
  BS_PUSHBUTTON = 0, BS_DEFPUSHBUTTON = 1, BS_CHECKBOX = 2, BS_AUTOCHECKBOX = 3, BS_RADIOBUTTON = 4,
  BS_3STATE = 5, BS_AUTO3STATE = 6, BS_GROUPBOX = 7, BS_AUTORADIOBUTTON = 9, BS_TYPEMASK = 0x0F,
  BS_ICON = 0x40, BS_BITMAP = 0x80, BS_NOTIFY = 0x4000;
enum : int { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2 };
enum : unsigned { BN_CLICKED = 0, BN_DOUBLECLICKED = 5 };

// ---- Statics: the kind is style & 0x1F
inline constexpr std::uint32_t
  SS_LEFT = 0, SS_CENTER = 1, SS_RIGHT = 2, SS_ICON = 3, SS_BITMAP = 14, SS_TYPEMASK = 0x1F, SS_NOPREFIX = 0x80;

// ---- Edits
inline constexpr std::uint32_t
  ES_LEFT = 0, ES_CENTER = 1, ES_RIGHT = 2, ES_MULTILINE = 4, ES_PASSWORD = 0x20, ES_AUTOHSCROLL = 0x80,
  ES_READONLY = 0x800;
enum : unsigned { EN_CHANGE = 0x300 };

// ---- List boxes
inline constexpr std::uint32_t LBS_NOTIFY = 1, LBS_SORT = 2;
enum : unsigned { LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5 };
enum : int { LB_ERR = -1, LB_ERRSPACE = -2 };

// ---- Combo boxes: the kind is style & 3
inline constexpr std::uint32_t
  CBS_SIMPLE = 1, CBS_DROPDOWN = 2, CBS_DROPDOWNLIST = 3, CBS_TYPEMASK = 3, CBS_AUTOHSCROLL = 0x40,
  CBS_SORT = 0x100;
enum : unsigned {
  CBN_SELCHANGE = 1, CBN_DBLCLK = 2, CBN_SETFOCUS = 3, CBN_KILLFOCUS = 4, CBN_EDITCHANGE = 5,
  CBN_EDITUPDATE = 6, CBN_DROPDOWN = 7, CBN_CLOSEUP = 8, CBN_SELENDOK = 9, CBN_SELENDCANCEL = 10,
};
enum : int { CB_ERR = -1, CB_ERRSPACE = -2 };

// ---- Dialog messages
enum : unsigned { WM_INITDIALOG = 0x0110, WM_NOTIFY = 0x004E };
enum : int { GWL_STYLE = -16 };

// The record WM_NOTIFY points at (lParam).
struct HWND__;
struct NMHDR {
  HWND__* hwndFrom;
  std::uintptr_t idFrom;
  int code;
};

// Directions of a transfer between a dialog's record and its controls.
enum : int { tdGetData = 0, tdSetData = 1 };
