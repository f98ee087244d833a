#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

// Base of the per-scene singletons. Instance returns the remembered instance; when none is
// remembered or it has been destroyed, it searches the loaded scenes for an active component of
// type T and remembers that (null when there is none). Creating an instance remembers it; a
// later instance replaces the reference and nothing is destroyed. A class with its own Awake
// that does not call MonoSingleton<T>::Awake is found by the search on first use.
template <class T>
class MonoSingleton : public Behaviour {
public:
    static T* Instance() {
        if (T* t = instance_.get(); t && !t->IsDestroying()) return t;
        instance_ = FindObjectOfType<T>();
        return instance_.get();
    }
    static bool HasInstance() { return instance_.get() != nullptr; }

protected:
    void Awake() override { instance_ = static_cast<T*>(this); }

private:
    static inline Ref<T> instance_;
};
