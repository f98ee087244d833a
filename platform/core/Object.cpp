#include "platform/core/Object.h"

#include <typeinfo>
#include <vector>

namespace {
uint64_t g_nextInstanceId = 1;
thread_local CloneSession* g_cloneSession = nullptr;
}  // namespace

Object::Object() : instanceId_(g_nextInstanceId++) {}

// A copy is a new object: it gets its own id and none of the original's destruction state.
Object::Object(const Object&) : std::enable_shared_from_this<Object>(), instanceId_(g_nextInstanceId++) {}

CloneSession::CloneSession() : previous_(g_cloneSession) { g_cloneSession = this; }

CloneSession::~CloneSession() { g_cloneSession = previous_; }

CloneSession* CloneSession::Current() { return g_cloneSession; }

Object* CloneSession::Lookup(Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
}

void CloneSession::Remap() {
    // SetObject registers nothing, and the set is copied first, so iteration is safe.
    std::vector<RefBase*> refs(refs_.begin(), refs_.end());
    for (RefBase* r : refs) {
        Object* original = r->raw_;
        Object* copy = Lookup(original);
        if (!copy) continue;
        if (typeid(*copy) != typeid(*original)) {
            // A component class without its own clone was copied as its base; an offset taken
            // on the original would not fit the copy.
            r->SetObject(nullptr, nullptr);
            continue;
        }
        auto offset = static_cast<char*>(r->typed_) - reinterpret_cast<char*>(original);
        r->SetObject(copy, reinterpret_cast<char*>(copy) + offset);
    }
    refs_.clear();
}

RefBase::~RefBase() {
    if (g_cloneSession) g_cloneSession->refs_.erase(this);
}

void RefBase::SetObject(Object* o, void* typed) {
    raw_ = o;
    typed_ = o ? typed : nullptr;
    if (o)
        ptr_ = o->weak_from_this();
    else
        ptr_.reset();
}

void RefBase::Register() {
    if (g_cloneSession && raw_) g_cloneSession->refs_.insert(this);
}
