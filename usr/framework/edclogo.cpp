/*
 * Keeps a fixed table of logo nodes keyed by file name, each counting its users and holding its
 * metafile once loaded, and sizes, aligns and draws one use of a node. AcquireLogo and ReleaseLogo
 * pair up: SetFile releases the old node before acquiring the new one, and the destructor releases
 * the last. Pictures load lazily through LoadLogo when SetSize or SetScale first needs them, and
 * the last release deletes the picture. Place runs its steps in order: normalise, size, align,
 * read back.
 */
#include "usr/framework/edclogo.h"

#include "lib/charstr.h"
#include "lib/exception.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edclogofile.h"
#include "usr/framework/edcpicture.h"

namespace {

// Until the first AcquireLogo the first node's count is -1: not yet cleared.
TEdcLogoNode logotab[EDC_LOGO_TABMAX] = {{nullptr, "", -1}};

void AssertInTable(const TEdcLogoNode* node) {
  CDE_ASSERT(node - logotab >= 0);
  CDE_ASSERT(node - logotab < EDC_LOGO_TABMAX);
}

// The picture's frame in hundredths of a millimetre; false when it has none.
bool FrameOf(HENHMETAFILE hemf, double& fw, double& fh) {
  ENHMETAHEADER h;
  if (!GetEnhMetaFileHeader(hemf, h)) return false;
  fw = double(h.rclFrame.right) - h.rclFrame.left;
  fh = double(h.rclFrame.bottom) - h.rclFrame.top;
  return true;
}

}  // namespace

TEdcLogoNode* AcquireLogo(const char* name) {
  // The first call clears the whole table, because only node 0 carries the -1 marker from the
  // initializer.
  if (logotab[0].used == -1)
    for (TEdcLogoNode& n : logotab) n = TEdcLogoNode{nullptr, "", 0};
  if (!name || StrIsBlank(name)) return nullptr;
  // A node already holding the name, matched ignoring case, gains a user; a free node is taken
  // only when none matches, so repeated names share one node and its picture.
  for (TEdcLogoNode& n : logotab)
    if (n.fname[0] && StrMatch(n.fname, name, STR_NOCASE)) {
      ++n.used;
      return &n;
    }
  for (TEdcLogoNode& n : logotab)
    if (!n.fname[0]) {
      StrCopy(n.fname, name, EDC_LOGO_NAMEMAX);
      n.used = 1;
      return &n;
    }
  // With all 50 nodes in use the logo gets no node, and SetSize and Draw then treat it as empty.
  return nullptr;
}

void ReleaseLogo(TEdcLogoNode* node) {
  if (!node) return;
  AssertInTable(node);
  --node->used;
  CDE_ASSERT(node->used >= 0);
  // The last user frees the node: the cleared name lets AcquireLogo reuse it, and the picture is
  // deleted.
  if (node->used == 0) {
    node->fname[0] = '\0';
    if (node->hemf) {
      DeleteEnhMetaFile(node->hemf);
      node->hemf = nullptr;
    }
  }
}

void LoadLogo(TEdcLogoNode* node) {
  if (!node) return;
  AssertInTable(node);
  CDE_ASSERT(*(node->fname) != '\0');
  CDE_ENTER();
  CDE_TRY {
    if (!node->hemf) {
      node->hemf = LoadLogoFile(node->fname); CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

const TEdcLogoNode& LogoTableNode(int i) {
  CDE_ASSERT(i >= 0 && i < EDC_LOGO_TABMAX);
  return logotab[i];
}

TEdcLogo::~TEdcLogo() { ReleaseLogo(node); }

void TEdcLogo::SetFile(const char* name) {
  ReleaseLogo(node);
  node = AcquireLogo(name);
  // Marking the layout obsolete makes the next layout pass size the logo again, which is when the
  // new file is read.
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

void TEdcLogo::Place(TRect& rect, bool keepAspect, int hAlign, int vAlign) {
  CDE_ENTER();
  CDE_TRY {
    rect = rect.Normalized();
    SetSize(rect.Size(), keepAspect); CDE_CHECK;
    Align(rect, hAlign, vAlign);
    GetRect(rect);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcLogo::SetSize(const TSize& s, bool keepAspect) {
  CDE_ENTER();
  CDE_TRY {
    if (!node) {
      size = TSize();
    } else {
      size = s;
      LoadLogo(node); CDE_CHECK;
      CDE_ASSERT(node->hemf != NULL);
      double fw, fh;
      // Proportion fitting needs the picture's frame and nonzero extents on both sides; otherwise
      // the requested size stands.
      if (keepAspect && FrameOf(node->hemf, fw, fh) && size.cx && size.cy && fw != 0 && fh != 0) {
        // r is the box's height over width, f the picture's; e.g. box 200 x 100 gives r = 0.5, a
        // square picture gives f = 1 > r, so cx becomes 100 and the logo is 100 x 100.
        double r = double(size.cy) / size.cx, f = fh / fw;
        if (f > r) size.cx = int(size.cy / f);
        else size.cy = int(size.cx * f);
      }
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcLogo::SetScale(const TDC& dc, const TSize& maxSize, double scale) {
  CDE_ENTER();
  CDE_TRY {
    if (!node) {
      size = TSize();
    } else {
      size = maxSize;
      LoadLogo(node); CDE_CHECK;
      CDE_ASSERT(node->hemf != NULL && scale >= 0);
      double fw, fh;
      if (FrameOf(node->hemf, fw, fh)) {
        // The frame is in hundredths of a millimetre; dividing by 2540 gives inches, e.g. 5080
        // gives 2 inches before scaling to pixels.
        size.cy = InchToPixelY(dc, fh / 2540, scale);
        size.cx = InchToPixelX(dc, fw / 2540, scale);
        // A natural size larger than maxSize in either direction is refitted into maxSize, keeping
        // the picture's proportions.
        if (size.cx > maxSize.cx || size.cy > maxSize.cy) {
          SetSize(maxSize, true); CDE_CHECK;
        }
      }
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcLogo::Align(const TRect& rect, int hAlign, int vAlign) { position = AlignedOrigin(rect, size, hAlign, vAlign); }

void TEdcLogo::GetRect(TRect& rect) const { rect = TRect(position, size); }

void TEdcLogo::Draw(TDC& dc, const TRect& clip) const {
  if (!node || !node->hemf) return;  // no picture: a failed load was reported at sizing
  // The overlap test is strict, so a logo rectangle that only touches clip's edge is not played.
  if (position.x < clip.right && clip.left < position.x + size.cx && position.y < clip.bottom &&
      clip.top < position.y + size.cy)
    PlayEnhMetaFile(dc, node->hemf, TRect(position, size));
}
