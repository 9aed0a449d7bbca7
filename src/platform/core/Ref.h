#pragma once

#include <memory>

namespace kickvale {

// A weak handle to a scene object or component: reads as null once its target is destroyed, so
// a delayed task, tween or binding that outlives its target becomes a no-op.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : ptr_(target), alive_(target ? target->AliveToken() : std::weak_ptr<void>()) {}

    T* Get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> alive_;
};

}  // namespace kickvale
