// The introduction and conclusion dialogs.
#pragma once

struct EmARTICLE;
struct EmCONCL;

// Each runs its dialog over the record; after OK it copies the texts back, has
// the report rebuilt and marks the document modified.
void EditIntroduction(EmARTICLE* articObj);
void EditConclusion(EmCONCL* conclObj);
