/*
 * Turns lifecycle callbacks into lines such as "a.Awake" in a list the test owns, so the order
 * across several probes can be checked in one place. Count looks up a whole line, label included.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

// Records the callbacks it receives, tagged with its label, into a shared log.
class Probe : public Behaviour {
    RINGFALL_COMPONENT(Probe)
public:
    Probe() = default;
    Probe(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        // Counted even while recordFixed is off, which keeps fixed steps out of logs that compare
        // exact frame order.
        ++fixedUpdates;
        if (recordFixed) Note("FixedUpdate");
    }
    void Update() override {
        // Logged before the hook, so entries that onUpdate causes come after it.
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    bool ReceiveMessage(const std::string& m) override {
        Note("Message:" + m);
        return true;
    }

    std::function<void()> onUpdate;
    int value = 0;
    int fixedUpdates = 0;
    bool recordFixed = false;
    Ref<GameObject> link;
    Ref<Probe> peer;

private:
    void Note(const std::string& what) {
        // A default-built probe has no log and records nothing.
        if (log_) log_->push_back(label_ + "." + what);
    }
    std::vector<std::string>* log_ = nullptr;
    std::string label_;
};

inline int Count(const std::vector<std::string>& log, const std::string& entry) {
    int n = 0;
    for (auto& e : log)
        if (e == entry) ++n;
    return n;
}
