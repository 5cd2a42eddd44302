/*
 * Intrusive lists and back-references. A LINK records its LIST and neighbours, and every unlink
 * and insert keeps the list's head, tail and count right; destroying a LIST deletes its members. A
 * REF joins the chain of refs kept by its target REFOBJ, so destroying the object clears every ref
 * to it.
 */
#include "lib/linkage.h"

#include <cstddef>

#include "lib/exception.h"

REFOBJ::~REFOBJ() { ClearRefs(); }

void REFOBJ::ClearRefs() {
  while (refs != nullptr) refs->SetTarget(nullptr);
}

LINK::~LINK() { Unlink(); }

void LINK::Unlink() {
  // A link in no list is left alone, so Unlink may be called repeatedly.
  if (list == nullptr) return;
  LIST* lst = list;
  if (lst->head == this) {
    lst->head = next;
    if (next != nullptr)
      next->prev = nullptr;
    else
      lst->tail = nullptr;
  } else if (lst->tail != this) {
    // Neither head nor tail, so both neighbours exist.
    next->prev = prev;
    prev->next = next;
  } else {
    lst->tail = prev;
    prev->next = nullptr;
  }
  --lst->count;
  prev = next = nullptr;
  list = nullptr;
}

void LINK::InsertAfter(LINK* lnk) {
  CDE_ASSERT(lnk != NULL);
  CDE_ASSERT(lnk->list != this);
  Unlink();
  // Only a member of a list can be the place of an insertion (this one included,
  // which is in no list now).
  CDE_ASSERT(lnk->list != NULL);
  LIST* lst = lnk->list;
  prev = lnk;
  next = lnk->next;
  list = lst;
  lnk->next = this;
  if (lst->tail == lnk)
    lst->tail = this;
  else
    next->prev = this;
  ++lst->count;
}

void LINK::InsertBefore(LINK* lnk) {
  CDE_ASSERT(lnk != NULL);
  CDE_ASSERT(lnk->list != this);
  Unlink();
  CDE_ASSERT(lnk->list != NULL);
  LIST* lst = lnk->list;
  next = lnk;
  prev = lnk->prev;
  list = lst;
  lnk->prev = this;
  if (lst->head == lnk)
    lst->head = this;
  else
    prev->next = this;
  ++lst->count;
}

void LINK::LinkTo(LIST* lst) {
  CDE_ASSERT(lst != NULL);
  CDE_ASSERT(lst != this);
  Unlink();
  // InsertPos lets a list type choose the member to insert before; null means appending at the
  // tail.
  LINK* pos = lst->InsertPos(this);
  if (pos != nullptr) {
    InsertBefore(pos);
    return;
  }
  if (lst->head != nullptr) {
    prev = lst->tail;
    lst->tail->next = this;
  } else {
    prev = nullptr;
    lst->head = this;
  }
  next = nullptr;
  lst->tail = this;
  ++lst->count;
  list = lst;
}

LIST::~LIST() { DeleteAll(); }

LINK* LIST::InsertPos(LINK*) { return nullptr; }

// Each delete runs the LINK destructor, which unlinks the head and so advances it.
void LIST::DeleteAll() {
  while (head != nullptr) delete head;
}

QUEUE::~QUEUE() = default;

// In mode 2 new links go in before what GetFirst returns; in other modes LinkTo appends.
LINK* QUEUE::InsertPos(LINK*) { return mode == 2 ? GetFirst() : nullptr; }

// Returns the previous mode so a caller can restore it.
int32_t QUEUE::SetMode(int32_t newMode) {
  int32_t old = mode;
  mode = newMode;
  return old;
}

REF::~REF() { SetTarget(nullptr); }

void REF::SetTarget(REFOBJ* obj) {
  if (target != nullptr) {
    if (target->refs == this) {
      target->refs = refNext;
      if (refNext != nullptr) refNext->refPrev = nullptr;
    } else {
      refPrev->refNext = refNext;
      if (refNext != nullptr) refNext->refPrev = refPrev;
    }
    refPrev = refNext = nullptr;
    target = nullptr;
  }
  if (obj != nullptr) {
    // The new ref is pushed at the front of the target's chain.
    refPrev = nullptr;
    refNext = obj->refs;
    if (refNext != nullptr) refNext->refPrev = this;
    obj->refs = this;
    target = obj;
  }
}
