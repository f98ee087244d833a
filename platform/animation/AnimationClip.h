#pragma once

#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class GameObject;

// A keyframed animation of a skeleton, built in code by content and shared (through a
// shared_ptr) by every animator that plays it. Bones are named by their path below the
// animated object ("Hips/Spine/Head"; "" is the object itself) and keyed in local position and
// local rotation, each on its own list of keys. Between keys positions are interpolated
// linearly and rotations by normalised lerp the short way; before the first key and after the
// last the nearest key holds. Named events call an operation of the animated object's
// behaviours when playback passes their time.
class AnimationClip {
public:
    struct PositionKey {
        float time;  // seconds from the clip's start
        Vector3 value;
    };
    struct RotationKey {
        float time;
        Quaternion value;
    };
    struct BoneCurve {
        std::string path;
        std::vector<PositionKey> positions;  // sorted by time
        std::vector<RotationKey> rotations;  // sorted by time
    };
    struct Event {
        float time;            // seconds from the clip's start
        std::string function;  // passed to GameObject::SendMessage
    };

    explicit AnimationClip(std::string name, bool looping = false);

    const std::string& name() const { return name_; }
    // A looping clip starts again at its end; a clip that does not loop holds its last pose.
    // For a seamless loop, key the end of every curve equal to its start.
    bool isLooping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    // Seconds: as set, or else the time of the last key or event.
    float length() const { return length_ > 0 ? length_ : lastKeyTime_; }
    void SetLength(float seconds) { length_ = seconds; }

    // Adding a key at the time of an existing one on the same curve replaces it.
    void AddPositionKey(const std::string& path, float time, const Vector3& localPosition);
    void AddRotationKey(const std::string& path, float time, const Quaternion& localRotation);
    void AddEulerKey(const std::string& path, float time, const Vector3& localEulerDegrees);
    void AddEvent(float time, const std::string& function);

    const std::vector<BoneCurve>& curves() const { return curves_; }
    const std::vector<Event>& events() const { return events_; }  // sorted by time

    // Time inside the clip for a playing time: wrapped into [0, length) when looping, clamped
    // to [0, length] otherwise.
    float LocalTime(double time) const;
    static Vector3 SamplePosition(const BoneCurve& curve, float localTime);
    static Quaternion SampleRotation(const BoneCurve& curve, float localTime);

    // Writes the clip's pose at `time` (taken as LocalTime does) onto the bones below `root`,
    // e.g. to read a standing pose. Paths are looked up on every call: this is for set-up, not
    // for every frame (animators resolve their bones once). Missing bones are skipped with a
    // warning.
    void SampleAnimation(GameObject* root, float time) const;

private:
    BoneCurve& CurveFor(const std::string& path);
    void NoteTime(float time);

    std::string name_;
    bool looping_;
    float length_ = 0;
    float lastKeyTime_ = 0;
    std::vector<BoneCurve> curves_;
    std::vector<Event> events_;
};
