// The wizard's handle table: texts and bitmaps by handle 1..1024 (0 is none).
// A text handle owns its heap copy; a bitmap handle names a bitmap resource.
#pragma once

// A bitmap is its resource id (0: none); resource pictures live for the whole run.
using WizBitmap = unsigned;

enum { WIZ_HANDLES = 1024, WIZ_STRING_BUFFER = 512 };

void WizResInit();
void WizResFreeAll();
// Takes an owned heap text (malloc); 0 for a null text or a full table.
int WizResAddString(char* szText);
int WizResAddBitmap(WizBitmap hBitmap);
// Registers a heap copy; 0 (and the copy freed) on failure.
int WizResDupString(const char* szText);
const char* WizResString(int h);
WizBitmap WizResBitmap(int h);
void WizResFree(int h);
// A string-table text (at most 511 characters) or bitmap of the program's
// resources, registered; 0 when missing or empty.
int WizLoadString(unsigned id);
int WizLoadBitmap(unsigned id);
