// The growable array: a block of `size` elements of which the first `count` are
// in use. Slots at or beyond `count` hold the element type's default value
// (value-initialised: null for pointers). The block grows by its size clamped to
// 10..1000 elements; a failed allocation raises XALLOC and leaves the array as it was.
#pragma once
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <new>

#include "lib/exception.h"

template <class T>
class ARRAY {
 public:
  ARRAY() = default;
  explicit ARRAY(int n) { Resize(n); }
  ARRAY(const ARRAY& a) { *this = a; }
  // Frees the block directly: a destructor runs also while an exception is
  // pending, when the guarded Resize would do nothing.
  ~ARRAY() { delete[] data; }

  // Copies every slot of a's block, those beyond its count too.
  ARRAY& operator=(const ARRAY& a);

  T* Data() { return data; }
  const T* Data() const { return data; }

  // The bound is the block's size, not the count.
  T& operator[](int i) {
    CDE_ASSERT(data != NULL);
    CDE_ASSERT(i >= 0 && i < size);
    return data[i];
  }
  const T& operator[](int i) const {
    CDE_ASSERT(data != NULL);
    CDE_ASSERT(i >= 0 && i < size);
    return data[i];
  }

  operator T*() {
    CDE_ASSERT(data != NULL);
    return data;
  }
  operator const T*() const {
    CDE_ASSERT(data != NULL);
    return data;
  }
  T* operator+(int i) {
    CDE_ASSERT(data != NULL);
    return data + i;
  }
  const T* operator+(int i) const {
    CDE_ASSERT(data != NULL);
    return data + i;
  }
  T* operator-(int i) {
    CDE_ASSERT(data != NULL);
    return data - i;
  }
  const T* operator-(int i) const {
    CDE_ASSERT(data != NULL);
    return data - i;
  }
  // Pointer forms: anything that converts to an element pointer (also null).
  template <std::convertible_to<const T*> P>
  std::ptrdiff_t operator-(P other) const {
    const T* p = other;
    CDE_ASSERT(data != NULL && p != NULL);
    return data - p;
  }
  template <std::convertible_to<const T*> P>
  bool operator==(P other) const {
    return data == static_cast<const T*>(other);
  }
  template <std::convertible_to<const T*> P>
  bool operator<=(P other) const {
    const T* p = other;
    CDE_ASSERT(data != NULL && p != NULL);
    return data <= p;
  }
  template <std::convertible_to<const T*> P>
  bool operator>=(P other) const {
    const T* p = other;
    CDE_ASSERT(data != NULL && p != NULL);
    return data >= p;
  }
  template <std::convertible_to<const T*> P>
  bool operator<(P other) const {
    const T* p = other;
    CDE_ASSERT(data != NULL && p != NULL);
    return data < p;
  }
  template <std::convertible_to<const T*> P>
  bool operator>(P other) const {
    const T* p = other;
    CDE_ASSERT(data != NULL && p != NULL);
    return data > p;
  }

  int Size() const { return size; }
  int Count() const { return count; }
  bool IsEmpty() const { return count == 0; }

  // Returns the previous size; raises XALLOC when the new block cannot be had.
  int Resize(int sz);
  // Inserts a copy at i (-1: at the end); returns the position, or -1 on failure.
  int Insert(const T& element, int i = -1);
  void Remove(int i);
  // Reserves n elements at the end for the caller to fill; null on failure.
  T* Append(int n);
  // Drops the elements from p to the end.
  void Truncate(T* p);
  void Clear() {
    if (data != nullptr) Truncate(data);
  }

  // Copies by assignment; safe for overlapping ranges.
  static void CopyElements(T* dst, const T* src, int n);

 private:
  int GrowthStep() const { return std::clamp(size, 10, 1000); }

  T* data = nullptr;
  int size = 0;
  int count = 0;
};

template <class T>
ARRAY<T>& ARRAY<T>::operator=(const ARRAY& a) {
  if (&a == this) return *this;
  CDE_ASSERT(a.size > 0 || a.data == NULL);
  CDE_ASSERT(a.size == 0 || a.data != NULL);
  CDE_ASSERT(a.count >= 0 && a.count <= a.size);
  CDE_ENTER(*this);
  CDE_TRY {
    // Resize keeps the old block when the new one cannot be had; every slot
    // of the new block is overwritten below.
    Resize(a.size);
    CDE_CHECK;
    CopyElements(data, a.data, a.size);
    count = a.count;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return *this;
}

template <class T>
int ARRAY<T>::Resize(int sz) {
  int old = size;
  T* block = nullptr;
  CDE_ASSERT(sz >= 0);
  CDE_ENTER(old);
  CDE_TRY {
    if (sz != size) {
      if (sz == 0) {
        delete[] data;
        data = nullptr;
        size = 0;
      } else {
        block = new (std::nothrow) T[sz]();
        if (block == nullptr) CDE_RAISE(XALLOC);
        CopyElements(block, data, std::min(size, sz));
        CDE_CHECK;
        delete[] data;
        data = block;
        block = nullptr;
        size = sz;
      }
      count = std::min(count, size);
    }
  }
  CDE_POINT;
  CDE_TREAT { delete[] block; }
  CDE_DONE;
  return old;
}

template <class T>
int ARRAY<T>::Insert(const T& element, int i) {
  int result = -1;
  CDE_ENTER(result);
  CDE_TRY {
    if (i == -1) i = count;
    CDE_ASSERT(count >= 0 && count <= size);
    if (count == size) {
      // The element may live in the block that growth is about to free.
      T copy = element;
      Resize(size + GrowthStep());
      CDE_CHECK;
      CDE_ASSERT(data != NULL);
      CDE_ASSERT(i >= 0 && i <= count);
      CopyElements(data + i + 1, data + i, count - i);
      data[i] = copy;
    } else {
      CDE_ASSERT(data != NULL);
      CDE_ASSERT(i >= 0 && i <= count);
      T copy = element;  // the move below may overwrite it
      CopyElements(data + i + 1, data + i, count - i);
      data[i] = copy;
    }
    ++count;
    result = i;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

template <class T>
void ARRAY<T>::Remove(int i) {
  CDE_ASSERT(data != NULL);
  CDE_ASSERT(count > 0 && count <= size);
  CDE_ASSERT(i >= 0 && i < count);
  CopyElements(data + i, data + i + 1, count - i - 1);
  data[count - 1] = T();
  --count;
}

template <class T>
T* ARRAY<T>::Append(int n) {
  T* result = nullptr;
  CDE_ENTER(result);
  CDE_TRY {
    CDE_ASSERT(n >= 0);
    CDE_ASSERT(count >= 0 && count <= size);
    if (count + n > size) {
      Resize(size + std::max(GrowthStep(), count + n - size));
      CDE_CHECK;
    }
    CDE_ASSERT(data != NULL);
    result = data + count;
    count += n;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

template <class T>
void ARRAY<T>::Truncate(T* p) {
  CDE_ASSERT(data != NULL);
  CDE_ASSERT(count >= 0 && count <= size);
  CDE_ASSERT(p >= data && p <= data+count);
  for (T* q = p; q < data + count; ++q) *q = T();
  count = static_cast<int>(p - data);
}

template <class T>
void ARRAY<T>::CopyElements(T* dst, const T* src, int n) {
  if (dst == src) return;
  if (src < dst)
    for (int k = n - 1; k >= 0; --k) dst[k] = src[k];
  else
    for (int k = 0; k < n; ++k) dst[k] = src[k];
}
