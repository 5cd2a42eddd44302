#include "usr/framework/edcdocument.h"

#include "lib/exception.h"
#include "usr/framework/edcapp.h"

#include <algorithm>

TEdcDocument::TEdcDocument(TWindow* parent) : TWindow(parent) {}

TEdcDocument::~TEdcDocument() = default;

void TEdcDocument::MarkObsolete(int level) { obsolete = std::max(obsolete, level); }

bool TEdcDocument::IsObsolete(int level) const { return level <= obsolete; }

TEdcDocument* GetAppDocument() {
  auto* doc = dynamic_cast<TEdcDocument*>(GetAppDocumentWin());
  CDE_ASSERT(doc != NULL);
  return doc;
}
