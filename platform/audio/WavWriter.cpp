/*
 * Builds a complete WAV file in memory, a 44-byte header followed by 16-bit samples, and passes
 * the bytes to AtomicFile to be written.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/persist/AtomicFile.h"

namespace {
// RIFF fields are little-endian whatever the machine.
void Put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
// The low half goes first, so 0x12345678 comes out as the bytes 78 56 34 12.
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
}  // namespace

std::string EncodeWav(const AudioClip& clip) {
    const uint32_t channels = static_cast<uint32_t>(clip.channels());
    const uint32_t rate = static_cast<uint32_t>(clip.frequency());
    // samples() is taken as a count per channel: 1000 stereo samples give 1000 * 2 * 2 = 4000
    // bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples()) * channels * 2;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    Put32(out, 16);  // size of the format block
    Put16(out, 1);   // PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);  // bytes per second
    Put16(out, channels * 2);         // bytes per frame
    Put16(out, 16);                   // bits per sample
    out += "data";
    Put32(out, dataBytes);
    if (clip.format() == AudioClip::Format::Int16) {
        for (int16_t v : clip.int16Data()) Put16(out, static_cast<uint16_t>(v));
    } else {
        for (float v : clip.floatData()) {
            // NaN passes through clamp unchanged, so it is turned into silence first. Full scale
            // maps to ±32767.
            const float c = std::isnan(v) ? 0.f : std::clamp(v, -1.f, 1.f);
            Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lrint(c * 32767.f))));
        }
    }
    return out;
}

bool WriteWav(const AudioClip& clip, const std::filesystem::path& path, std::string* error) {
    return AtomicFile::Write(path, EncodeWav(clip), error);
}
