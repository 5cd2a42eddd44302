// Intrusive owning lists and weak references.
//
// A LINK carries its own neighbours and its list; a LIST owns its members and
// deletes them with itself, and a member deleted on its own leaves its list.
// A LIST is a LINK, so lists nest. A REF points at any REFOBJ and is emptied
// when its target dies. Copies never carry membership, members or references.
#pragma once
#include <cstdint>

class REF;
class LIST;

class REFOBJ {
 public:
  REFOBJ() = default;
  REFOBJ(const REFOBJ&) {}
  REFOBJ& operator=(const REFOBJ&) { return *this; }
  virtual ~REFOBJ();

  bool IsReferenced() const { return refs != nullptr; }
  void ClearRefs();

 private:
  friend class REF;
  REF* refs = nullptr;  // first reference of the chain pointing here
};

class LINK : public REFOBJ {
 public:
  LINK() = default;
  LINK(const LINK& other) : REFOBJ(other) {}
  LINK& operator=(const LINK&) { return *this; }
  ~LINK() override;

  void Unlink();
  void InsertAfter(LINK* lnk);
  void InsertBefore(LINK* lnk);
  void LinkTo(LIST* lst);

  LINK* GetNext() const { return next; }
  LINK* GetPrev() const { return prev; }
  LIST* GetList() const { return list; }

 private:
  friend class LIST;
  LINK* prev = nullptr;
  LINK* next = nullptr;
  LIST* list = nullptr;
};

class LIST : public LINK {
 public:
  LIST() = default;
  LIST(const LIST& other) : LINK(other) {}
  LIST& operator=(const LIST&) { return *this; }
  ~LIST() override;
  // The member before which a newcomer goes; null for the tail.
  virtual LINK* InsertPos(LINK* newcomer);

  LINK* GetFirst() const { return head; }
  LINK* GetLast() const { return tail; }
  int32_t Count() const { return count; }
  bool IsEmpty() const { return head == nullptr; }
  void DeleteAll();

 private:
  friend class LINK;
  LINK* head = nullptr;
  LINK* tail = nullptr;
  int32_t count = 0;
};

// A list whose new members go to the head in mode 2 (last in, first out) and
// to the tail in any other mode.
class QUEUE : public LIST {
 public:
  explicit QUEUE(int32_t mode) : mode(mode) {}
  QUEUE(const QUEUE& other) : LIST(other), mode(other.mode) {}
  QUEUE& operator=(const QUEUE& other) {
    mode = other.mode;
    return *this;
  }
  ~QUEUE() override;
  LINK* InsertPos(LINK* newcomer) override;

  int32_t SetMode(int32_t newMode);
  int32_t GetMode() const { return mode; }

 private:
  int32_t mode;
};

// A weak reference; it does not keep its target alive.
class REF : public LINK {
 public:
  REF() = default;
  REF(REFOBJ* obj) { SetTarget(obj); }
  REF(const REF& other) : LINK() { SetTarget(other.target); }
  REF& operator=(const REF& other) {
    SetTarget(other.target);
    return *this;
  }
  REF& operator=(REFOBJ* obj) {
    SetTarget(obj);
    return *this;
  }
  ~REF() override;

  bool operator==(const REF& other) const { return target == other.target; }
  bool operator==(const REFOBJ* obj) const { return target == obj; }

  REFOBJ* Get() const { return target; }
  void SetTarget(REFOBJ* obj);

 private:
  friend class REFOBJ;
  REF* refPrev = nullptr;
  REF* refNext = nullptr;
  REFOBJ* target = nullptr;
};
