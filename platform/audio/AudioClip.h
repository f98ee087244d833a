#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A named, immutable piece of PCM audio: mono or stereo, 16-bit integer or 32-bit float
// samples (interleaved frames), at a sample rate. Clips are shared (std::shared_ptr<const
// AudioClip>) by every source that plays them; their sample data is shared too, so Renamed()
// copies are free. The audio system uploads each clip to the output once, on first play.
class AudioClip {
public:
    enum class Format { Int16, Float32 };

    // Both return null (with an error in the log) for channels other than 1 or 2 or a sample
    // rate that is not positive. A trailing partial frame is dropped.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> interleaved, int channels,
                                                      int frequency);
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, std::vector<int16_t> interleaved, int channels,
                                                      int frequency);
    // The same samples under another name.
    std::shared_ptr<const AudioClip> Renamed(std::string name) const;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames (samples per channel).
    int samples() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }
    double lengthAsDouble() const { return static_cast<double>(frames_) / frequency_; }
    Format format() const { return format_; }
    // Interleaved data of the clip's format; the other span is empty.
    std::span<const float> floatData() const;
    std::span<const int16_t> int16Data() const;
    // One sample as a float in [-1, 1] (16-bit samples are divided by 32768).
    float Sample(int frame, int channel) const;
    // Unique for the life of the process; the audio system keys its uploads on it.
    uint64_t id() const { return id_; }

    struct Data;
    AudioClip(std::string name, std::shared_ptr<const Data> data, int channels, int frequency);

private:
    std::string name_;
    std::shared_ptr<const Data> data_;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    Format format_ = Format::Float32;
    uint64_t id_ = 0;
};
