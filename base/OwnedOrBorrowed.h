// A pointer to an object that its holder either owns or borrows from the
// caller.
#pragma once

#include <memory>
#include <utility>

template <typename T>
class OwnedOrBorrowed {
 public:
  // None until one is owned or borrowed.
  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  bool Owned() const { return owned_ != nullptr; }
  // Takes `object` over; frees an owned one.
  void Own(std::unique_ptr<T> object) {
    owned_ = std::move(object);
    object_ = owned_.get();
  }
  // Uses the caller's `object` (or none); frees an owned one.
  void Borrow(T* object) {
    owned_.reset();
    object_ = object;
  }

 private:
  std::unique_ptr<T> owned_;
  T* object_ = nullptr;
};
