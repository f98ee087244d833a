#pragma once

#include <filesystem>
#include <string>

class AudioClip;

// 16-bit PCM RIFF/WAVE files of clips, to listen to or inspect generated sounds with any tool.
// Float clips are clamped to [-1, 1] and rounded to 16 bits.
std::string EncodeWav(const AudioClip& clip);
// Writes through AtomicFile. Returns false with the reason in *error when it fails.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& path, std::string* error = nullptr);
