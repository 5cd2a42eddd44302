// A typed cursor over a LIST whose members are T (derived from LINK).
// Removing the current member keeps the cursor's place between its neighbours,
// so the walk goes on; the cursor owns nothing.
#pragma once
#include <cstddef>

#include "lib/exception.h"
#include "lib/linkage.h"

template <class T>
class LISTITER {
 public:
  LISTITER() = default;
  LISTITER(const LISTITER&) = default;
  LISTITER(T* lnk) { *this = lnk; }
  LISTITER& operator=(const LISTITER&) = default;
  // Stands on lnk (null allowed), in lnk's list.
  LISTITER& operator=(T* lnk) {
    link = lnk;
    list = lnk != nullptr ? lnk->GetList() : nullptr;
    savedPrev = savedNext = nullptr;
    CDE_ASSERT(list != NULL || lnk == NULL);
    return *this;
  }

  // The lists are not compared; the saved neighbours are.
  bool operator==(const LISTITER& other) const {
    return link == other.link && savedPrev == other.savedPrev && savedNext == other.savedNext;
  }
  bool operator==(const T* lnk) const { return link == lnk; }

  T* Current() const { return link; }
  T* operator->() const {
    CDE_ASSERT(link != NULL);
    return link;
  }
  T& operator*() const {
    CDE_ASSERT(link != NULL);
    return *link;
  }

  bool First() {
    savedPrev = savedNext = nullptr;
    link = list != nullptr ? static_cast<T*>(list->GetFirst()) : nullptr;
    return link != nullptr;
  }
  bool Last() {
    savedPrev = savedNext = nullptr;
    link = list != nullptr ? static_cast<T*>(list->GetLast()) : nullptr;
    return link != nullptr;
  }
  bool Next() {
    if (list == nullptr) return link != nullptr;
    link = link != nullptr ? static_cast<T*>(link->GetNext()) : savedNext;
    savedPrev = savedNext = nullptr;
    return link != nullptr;
  }
  bool Prev() {
    if (list == nullptr) return link != nullptr;
    link = link != nullptr ? static_cast<T*>(link->GetPrev()) : savedPrev;
    savedPrev = savedNext = nullptr;
    return link != nullptr;
  }

  // Takes the current member out of its list and hands it to the caller.
  T* Remove() {
    CDE_ASSERT(link != NULL);
    T* removed = link;
    savedPrev = static_cast<T*>(removed->GetPrev());
    savedNext = static_cast<T*>(removed->GetNext());
    link = nullptr;
    removed->Unlink();
    return removed;
  }

  // Walks lst from now on, without a current member; returns the previous list.
  LIST* SetList(LIST* lst) {
    LIST* old = list;
    list = lst;
    link = savedPrev = savedNext = nullptr;
    return old;
  }
  LIST* GetList() const { return list; }

 private:
  T* link = nullptr;
  T* savedPrev = nullptr;
  T* savedNext = nullptr;
  LIST* list = nullptr;
};
