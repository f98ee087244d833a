#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

class GameObject;
class Component;

// Base of everything that lives in a scene: game objects and their components. Owned through
// shared pointers by the scene (objects) and by their object (components); everyone else holds
// a Ref, which reads as null once the engine has released the object.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    uint64_t GetInstanceID() const { return instanceId_; }
    // True from the Destroy call on (the object still exists until the end of the frame).
    bool IsDestroying() const { return destroying_; }
    // True once the engine has let go of the object; Refs read as null from then on.
    bool IsReleased() const { return released_; }

private:
    friend class Engine;
    friend class GameObject;
    uint64_t instanceId_;
    bool destroying_ = false;
    bool released_ = false;
};

class RefBase;

// Active while Instantiate copies a hierarchy: every Ref copied during that time registers here,
// so that references into the copied hierarchy can be pointed at the copies afterwards.
class CloneSession {
public:
    CloneSession();
    ~CloneSession();
    CloneSession(const CloneSession&) = delete;
    CloneSession& operator=(const CloneSession&) = delete;

    static CloneSession* Current();
    void Map(Object* original, Object* copy) { map_[original] = copy; }
    Object* Lookup(Object* original) const;
    // Points every registered Ref whose target was copied at the copy.
    void Remap();

private:
    friend class RefBase;
    std::unordered_map<Object*, Object*> map_;
    std::unordered_set<RefBase*> refs_;
    CloneSession* previous_;
};

class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& o) : ptr_(o.ptr_), raw_(o.raw_), typed_(o.typed_) { Register(); }
    RefBase& operator=(const RefBase& o) {
        ptr_ = o.ptr_;
        raw_ = o.raw_;
        typed_ = o.typed_;
        Register();
        return *this;
    }
    ~RefBase();

    Object* GetObject() const {
        if (!raw_ || ptr_.expired() || raw_->IsReleased()) return nullptr;
        return raw_;
    }

protected:
    void SetObject(Object* o, void* typed);
    void Register();

    std::weak_ptr<Object> ptr_;
    Object* raw_ = nullptr;
    // The same object seen as the handle's type. Kept untyped so a Ref of a type that is only
    // declared can be stored, copied and destroyed; Instantiate moves it to the copy by the same
    // offset, which holds because a copy has the original's exact type.
    void* typed_ = nullptr;
    friend class CloneSession;
};

// Weak handle to a scene object or component. Copies made by Instantiate that point into the
// copied hierarchy are redirected to the copies. Compare with nullptr to test "still exists".
// T may be an incomplete type wherever the handle is only stored or copied.
template <class T>
class Ref final : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { SetObject(AsObject(p), p); }
    Ref(const Ref& o) = default;
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
    Ref& operator=(const Ref& o) = default;
    Ref& operator=(T* p) {
        SetObject(AsObject(p), p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        SetObject(nullptr, nullptr);
        return *this;
    }

    T* get() const { return GetObject() ? static_cast<T*>(typed_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator!=(std::nullptr_t) const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    bool operator!=(const T* p) const { return get() != p; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator!=(const Ref& o) const { return get() != o.get(); }

private:
    static Object* AsObject(T* p) {
        if constexpr (std::is_convertible_v<T*, Object*>) {
            return p;
        } else {
            return dynamic_cast<Object*>(p);
        }
    }
};
