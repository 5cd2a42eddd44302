// Logos: vector pictures from logo files, shared through a process-wide table of
// 50 nodes, one per file name (ignoring case) with a count of its users. A
// TEdcLogo is one use of a node with the pixel rectangle it is drawn into.
#pragma once
#include "platform/metafile.h"
#include "platform/wintypes.h"

#include <cstdint>

class TDC;

enum : int { EDC_LOGO_TABMAX = 50, EDC_LOGO_NAMEMAX = 32 };

struct TEdcLogoNode {
  HENHMETAFILE hemf;              // null until loaded
  char fname[EDC_LOGO_NAMEMAX];   // empty for a free node
  int32_t used;                   // users; 0 for a free node
};

// A node for name (a new user), or null for a blank name or a full table.
TEdcLogoNode* AcquireLogo(const char* name);
// One user less; the last one frees the node and its picture. Null does nothing.
void ReleaseLogo(TEdcLogoNode* node);
// Loads the node's picture unless it has one; XFOPEN passes on. Null does nothing.
void LoadLogo(TEdcLogoNode* node);
// The table's node i (tests look at it).
const TEdcLogoNode& LogoTableNode(int i);

class TEdcLogo {
 public:
  TEdcLogo() = default;
  TEdcLogo(const TEdcLogo&) = delete;
  TEdcLogo& operator=(const TEdcLogo&) = delete;
  ~TEdcLogo();

  // Releases the old node, takes the node of name and raises the document's
  // update level to layout; the file is read at the next sizing.
  void SetFile(const char* name);
  // rect is normalised, sized into (keeping the picture's proportions when
  // asked), aligned, and returned as the logo rectangle.
  void Place(TRect& rect, bool keepAspect, int hAlign, int vAlign);
  void SetSize(const TSize& size, bool keepAspect);
  // The picture's own size at scale on dc, shrunk into maxSize when larger.
  void SetScale(const TDC& dc, const TSize& maxSize, double scale);
  void Align(const TRect& rect, int hAlign, int vAlign);
  void GetRect(TRect& rect) const;
  // Plays the picture into the logo rectangle when it meets clip; a logo whose
  // picture did not load draws nothing.
  void Draw(TDC& dc, const TRect& clip) const;

  TEdcLogoNode* node = nullptr;
  TPoint position;
  TSize size;
};
