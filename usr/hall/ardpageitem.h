// One text block of a report page as the page builders describe it: its text
// (with the report's rich-text markup), style, layout attributes, width and
// margins. The hall document turns a page's items into one group of text blocks.
#pragma once
#include <string>
#include <vector>

enum TArdStyle : int {
  ARD_STYLE_TITLE,    // page titles
  ARD_STYLE_HEADING,  // list titles, appendix headings
  ARD_STYLE_HEADER,   // column headers
  ARD_STYLE_BODY,     // values, rows and running text
  ARD_STYLE_NOTE,
};

struct TArdPageItem {
  std::string text;
  TArdStyle style = ARD_STYLE_BODY;
  int layout = 0;        // EDC_Ba... attributes
  double width = 0;      // a fraction of the printable width; 0: the block's default
  double marginTop = 0;  // points
  double marginBottom = 0;
};

// A page: its blocks in order; empty when the page has nothing to show.
using TArdPage = std::vector<TArdPageItem>;
