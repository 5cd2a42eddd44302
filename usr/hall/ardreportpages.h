// The report pages built from the hall model: input data and the lists of
// emitters, warm-air units and openings; the evaluation of the last update, the
// check of the working conditions with its note and appendix, and the conclusion.
// Each page is the text blocks it shows, empty when it has nothing to show.
// Numbers shown with "%lg" are rounded to a multiple of 1e-12 first, unless a
// figure names its own rounding.
#pragma once
#include "usr/hall/ardpageitem.h"

class EmROOM;
class EmSURFACE;
struct EmCONCL;
class TRoomEvaluation;

TArdPage ArdInputPage(const EmROOM& room);
TArdPage ArdEmitterListPage(const EmROOM& room);
TArdPage ArdAirHeaterListPage(const EmROOM& room);
TArdPage ArdOpeningListPage(const EmSURFACE* surface);

TArdPage ArdEvaluationPage(const TRoomEvaluation& ev);
TArdPage ArdHygienePage(const EmROOM& room);
TArdPage ArdHygieneNotePage(const EmROOM& room);
TArdPage ArdWorkClassAppendix();
TArdPage ArdConclusionPage(const EmCONCL& conclusion);

// Formats a string of the string table (printf style) into a text of at most
// 2047 characters.
std::string ArdFormatRes(int id, ...);
