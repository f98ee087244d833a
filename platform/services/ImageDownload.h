#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/render/PixelImage.h"

// Downloads a picture and decodes it off the main thread. Only a PNG or JPEG counts, by both
// the type the server names and the bytes themselves (an HTML page served as a picture, or a
// picture served as text, is refused), within a byte limit and a size limit checked before the
// pixels are decoded. The result reaches the main thread through MainThreadQueue.
namespace ImageDownload {

struct Limits {
    std::size_t maxBytes = std::size_t{2} << 20;  // 2 MiB
    int maxSide = 2048;                           // pixels, each side
    double timeoutSeconds = 10.0;
    bool httpsOnly = true;
};

struct Result {
    bool ok = false;
    PixelImage image;   // rows top-down, RGBA
    std::string error;  // why it was refused
};

// Checks downloaded bytes and decodes them (any thread).
Result Decode(const std::string& contentType, const std::string& bytes, const Limits& limits);

void Fetch(const std::string& url, const Limits& limits, std::function<void(Result)> onMainThread);

}  // namespace ImageDownload
