// A short list of plain values (pointers) kept inside its owner up to N of
// them, on the heap beyond. An object's list of behaviours is one or two
// long: a block of its own for so few costs an allocation when the object
// is made, and a cache line read and a free when it goes, for every object
// of a scene. With N = 2 pointers it is as large as a std::vector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace cs {

template <class T, size_t N>
class InlineList {
  static_assert(std::is_trivially_copyable_v<T> && N > 0);

 public:
  InlineList() = default;
  ~InlineList() { release(); }
  InlineList(const InlineList&) = delete;
  InlineList& operator=(const InlineList&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }

  void push_back(const T& value) {
    if (size_ == capacity_) grow();
    data()[size_++] = value;
  }
  // Back to empty, and inline again.
  void clear() {
    release();
    size_ = 0;
    capacity_ = N;
  }

 private:
  bool onHeap() const { return capacity_ > N; }
  T* data() { return onHeap() ? heap_ : inline_; }
  const T* data() const { return onHeap() ? heap_ : inline_; }
  void grow() {
    T* bigger = new T[capacity_ * 2];
    std::memcpy(bigger, data(), size_ * sizeof(T));
    release();
    heap_ = bigger;
    capacity_ *= 2;
  }
  void release() {
    if (onHeap()) delete[] heap_;
  }

  uint32_t size_ = 0, capacity_ = N;
  union {
    T inline_[N];
    T* heap_;
  };
};

}  // namespace cs
