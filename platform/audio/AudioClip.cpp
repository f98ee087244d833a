/*
 * Wraps PCM samples in immutable clips that can share one buffer. Both factories go through Make,
 * which checks the layout, trims the samples and moves them into a Data; the constructor then
 * works out format and frame count from whichever vector that Data holds.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <variant>

#include "platform/core/Log.h"

struct AudioClip::Data {
    std::variant<std::vector<float>, std::vector<int16_t>> samples;
};

namespace {
// Starts at 1, so no clip gets id 0; being atomic, it hands out distinct ids even to clips created
// on different threads.
std::atomic<uint64_t> g_nextId{1};

bool Valid(const std::string& name, int channels, int frequency) {
    if ((channels == 1 || channels == 2) && frequency > 0) return true;
    Log::Error("Audio clip '" + name + "': " + std::to_string(channels) + " channels at " + std::to_string(frequency) +
               " Hz is not playable (1 or 2 channels at a positive rate)");
    return false;
}

template <class T>
std::shared_ptr<const AudioClip> Make(std::string name, std::vector<T> interleaved, int channels, int frequency) {
    if (!Valid(name, channels, frequency)) return nullptr;
    // Seven stereo samples become 7 - 7 % 2 = 6, or three whole frames. The check above must come
    // first, because zero channels would make this a division by zero.
    interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
    auto data = std::make_shared<AudioClip::Data>();
    data->samples = std::move(interleaved);
    return std::make_shared<const AudioClip>(std::move(name), std::move(data), channels, frequency);
}
}  // namespace

AudioClip::AudioClip(std::string name, std::shared_ptr<const Data> data, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(data)),
      channels_(channels),
      frequency_(frequency),
      id_(g_nextId.fetch_add(1)) {
    // Reads the member data_, as the parameter of similar name has been moved from. The pointer
    // must not be null and channels_ must not be 0.
    if (const auto* f = std::get_if<std::vector<float>>(&data_->samples)) {
        format_ = Format::Float32;
        frames_ = static_cast<int>(f->size() / channels_);
    } else {
        format_ = Format::Int16;
        frames_ = static_cast<int>(std::get<std::vector<int16_t>>(data_->samples).size() / channels_);
    }
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> interleaved, int channels,
                                                      int frequency) {
    return Make(std::move(name), std::move(interleaved), channels, frequency);
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, std::vector<int16_t> interleaved, int channels,
                                                      int frequency) {
    return Make(std::move(name), std::move(interleaved), channels, frequency);
}

// The copy draws its own id, so whatever is keyed on id() treats it as a separate clip despite the
// shared samples.
std::shared_ptr<const AudioClip> AudioClip::Renamed(std::string name) const {
    return std::make_shared<const AudioClip>(std::move(name), data_, channels_, frequency_);
}

// The span does not own the samples; it is valid only while some clip still holds this Data.
std::span<const float> AudioClip::floatData() const {
    if (const auto* f = std::get_if<std::vector<float>>(&data_->samples)) return *f;
    return {};
}

std::span<const int16_t> AudioClip::int16Data() const {
    if (const auto* s = std::get_if<std::vector<int16_t>>(&data_->samples)) return *s;
    return {};
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0.f;
    // Frame 3, channel 1 of a stereo clip is at 3 * 2 + 1 = 7. Widening before the multiplication
    // keeps long clips from overflowing int.
    const size_t i = static_cast<size_t>(frame) * channels_ + channel;
    if (format_ == Format::Float32) return floatData()[i];
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    return int16Data()[i] / 32768.f;
}
