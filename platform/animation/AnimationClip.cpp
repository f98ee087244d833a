/*
 * Stores keys and events in time order as they are added and reads poses back from them. The Add
 * methods insert into a sorted list and pass the time to NoteTime, which keeps the length used
 * when none was set. On reading, a playing time goes through LocalTime, and the samplers then find
 * the surrounding keys by binary search and interpolate; SampleAnimation runs that whole path and
 * writes the result to the bones.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {

template <class Key, class V>
void InsertKey(std::vector<Key>& keys, float time, const V& value) {
    auto it = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    // Only an exactly equal time replaces a key; times that differ by a rounding error become two
    // neighbouring keys.
    if (it != keys.end() && it->time == time)
        it->value = value;
    else
        keys.insert(it, Key{time, value});
}

// Index of the first key after `time` (keys are sorted, so a binary search).
template <class Key>
size_t UpperKey(const std::vector<Key>& keys, float time) {
    return static_cast<size_t>(
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; }) -
        keys.begin());
}

}  // namespace

AnimationClip::AnimationClip(std::string name, bool looping) : name_(std::move(name)), looping_(looping) {}

// The reference points into curves_, so it holds only until another new path makes the vector
// grow.
AnimationClip::BoneCurve& AnimationClip::CurveFor(const std::string& path) {
    for (auto& c : curves_)
        if (c.path == path) return c;
    curves_.push_back(BoneCurve{path, {}, {}});
    return curves_.back();
}

void AnimationClip::NoteTime(float time) { lastKeyTime_ = std::max(lastKeyTime_, time); }

void AnimationClip::AddPositionKey(const std::string& path, float time, const Vector3& localPosition) {
    InsertKey(CurveFor(path).positions, time, localPosition);
    NoteTime(time);
}

void AnimationClip::AddRotationKey(const std::string& path, float time, const Quaternion& localRotation) {
    InsertKey(CurveFor(path).rotations, time, localRotation.normalized());
    NoteTime(time);
}

void AnimationClip::AddEulerKey(const std::string& path, float time, const Vector3& localEulerDegrees) {
    AddRotationKey(path, time, Quaternion::Euler(localEulerDegrees));
}

void AnimationClip::AddEvent(float time, const std::string& function) {
    // upper_bound puts an event behind those already at the same time, so events of equal time
    // keep the order they were added in.
    auto it =
        std::upper_bound(events_.begin(), events_.end(), time, [](float t, const Event& e) { return t < e.time; });
    events_.insert(it, Event{time, function});
    NoteTime(time);
}

float AnimationClip::LocalTime(double time) const {
    const double len = length();
    if (len <= 0 || time <= 0) return 0.f;
    // With length 2, time 5 gives 1 when looping and 2 otherwise; time 2 itself wraps to 0.
    if (looping_) return static_cast<float>(std::fmod(time, len));
    return static_cast<float>(std::min(time, len));
}

Vector3 AnimationClip::SamplePosition(const BoneCurve& curve, float localTime) {
    const auto& keys = curve.positions;
    if (keys.empty()) return {};
    size_t i = UpperKey(keys, localTime);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    const auto& a = keys[i - 1];
    const auto& b = keys[i];
    // UpperKey ensures a.time <= localTime < b.time, so the divisor is positive; keys at 1 and 2
    // sampled at 1.5 give weight 0.5.
    return Vector3::LerpUnclamped(a.value, b.value, (localTime - a.time) / (b.time - a.time));
}

Quaternion AnimationClip::SampleRotation(const BoneCurve& curve, float localTime) {
    const auto& keys = curve.rotations;
    if (keys.empty()) return Quaternion::identity();
    size_t i = UpperKey(keys, localTime);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    const auto& a = keys[i - 1];
    const auto& b = keys[i];
    return Quaternion::Lerp(a.value, b.value, (localTime - a.time) / (b.time - a.time));
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!root) return;
    const float t = LocalTime(time);
    for (const auto& curve : curves_) {
        Transform* bone = curve.path.empty() ? root->transform() : root->transform()->Find(curve.path);
        if (!bone) {
            Log::Warning("Clip '" + name_ + "' has keys for '" + curve.path + "', which '" + root->name +
                         "' does not have");
            continue;
        }
        // Without keys of one kind that part of the bone stays as it was, instead of taking the
        // sampler's zero or identity.
        if (!curve.positions.empty()) bone->SetLocalPosition(SamplePosition(curve, t));
        if (!curve.rotations.empty()) bone->SetLocalRotation(SampleRotation(curve, t));
    }
}
