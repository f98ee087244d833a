/*
 * Holds a process-wide table of keyed JSON providers and builds one trace line from it on demand.
 * Registering fills the table, and taking a snapshot calls the providers in table order and drops
 * entries whose owner has gone.
 */
#include "platform/trace/Trace.h"

#include <cmath>
#include <vector>

#include "platform/core/Time.h"

namespace {
struct Entry {
    std::string key;
    std::weak_ptr<Object> owner;
    // Tells an entry made without an owner, which stays, from one whose weak pointer has expired,
    // which is dropped; the empty pointer looks the same in both.
    bool hasOwner;
    Trace::Provider provider;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> e;
    return e;
}
}  // namespace

void Trace::Register(const std::string& key, Object* owner, Provider provider) {
    Unregister(key);
    Entry e{key, owner ? owner->weak_from_this() : std::weak_ptr<Object>{}, owner != nullptr, std::move(provider)};
    Entries().push_back(std::move(e));
}

void Trace::Unregister(const std::string& key) {
    auto& v = Entries();
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].key == key) {
            v.erase(v.begin() + static_cast<long>(i));
            return;
        }
}

nlohmann::ordered_json Trace::Snapshot() {
    nlohmann::ordered_json line;
    line["t"] = std::round(Time::timeAsDouble() * 1000.0) / 1000.0;
    auto& v = Entries();
    for (size_t i = 0; i < v.size();) {
        auto o = v[i].owner.lock();
        if (v[i].hasOwner && (!o || o->IsReleased())) {
            v.erase(v.begin() + static_cast<long>(i));
            continue;
        }
        line[v[i].key] = v[i].provider();
        ++i;
    }
    return line;
}
