/*
 * Fetches a picture on a worker thread and turns it into RGBA pixels, or into an error text. Fetch
 * checks the scheme, then its job runs HttpFetch::Get and hands the bytes to Decode; either way
 * the result is posted to MainThreadQueue. Decode goes from cheap checks to costly ones: named
 * type, leading bytes, byte count, dimensions and finally the pixels.
 */
#include "platform/services/ImageDownload.h"

#include <stb/stb_image.h>

#include <cstring>

#include "platform/services/HttpFetch.h"
#include "platform/services/MainThreadQueue.h"

namespace {

bool IsPng(const std::string& b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }
bool IsJpeg(const std::string& b) { return b.size() >= 3 && std::memcmp(b.data(), "\xff\xd8\xff", 3) == 0; }

// "image/png; charset=..." names image/png.
std::string MediaType(const std::string& contentType) {
    // Without a semicolon, find gives npos and substr keeps the whole string.
    std::string t = contentType.substr(0, contentType.find(';'));
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

}  // namespace

ImageDownload::Result ImageDownload::Decode(const std::string& contentType, const std::string& bytes,
                                            const Limits& limits) {
    Result r;
    const std::string type = MediaType(contentType);
    const bool png = IsPng(bytes), jpeg = IsJpeg(bytes);
    // The comparison is case-sensitive. HttpFetch delivers the type in lower case; a direct caller
    // of Decode has to do the same.
    if (type != "image/png" && type != "image/jpeg") {
        r.error = "the server sent " + (type.empty() ? std::string("no type") : "\"" + type + "\"") +
                  ", not a PNG or JPEG picture";
        return r;
    }
    if ((type == "image/png" && !png) || (type == "image/jpeg" && !jpeg)) {
        r.error = "the bytes are not the " + type + " picture the server named";
        return r;
    }
    if (bytes.size() > limits.maxBytes) {
        r.error = "the picture is larger than " + std::to_string(limits.maxBytes) + " bytes";
        return r;
    }
    int w = 0, h = 0, comp = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // Reads the dimensions without decoding, so a small file that claims a huge picture is refused
    // before its pixels take up memory.
    if (!stbi_info_from_memory(data, int(bytes.size()), &w, &h, &comp)) {
        r.error = "the picture cannot be read";
        return r;
    }
    // The limit itself is allowed: with maxSide 2048, a side of 2048 passes and 2049 is refused.
    if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide) {
        r.error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + ", more than " +
                  std::to_string(limits.maxSide) + " x " + std::to_string(limits.maxSide);
        return r;
    }
    // The final 4 asks for RGBA whatever the file holds; comp still receives the file's own
    // channel count.
    stbi_uc* pixels = stbi_load_from_memory(data, int(bytes.size()), &w, &h, &comp, 4);
    if (!pixels) {
        r.error = "the picture cannot be decoded";
        return r;
    }
    r.image = PixelImage(w, h);
    // The length comes from the destination, so PixelImage must hold exactly w * h * 4 bytes to
    // match the decoded buffer.
    std::memcpy(r.image.rgba.data(), pixels, r.image.rgba.size());
    stbi_image_free(pixels);
    r.ok = true;
    return r;
}

void ImageDownload::Fetch(const std::string& url, const Limits& limits, std::function<void(Result)> onMainThread) {
    if (!HttpFetch::SchemeAllowed(url, limits.httpsOnly)) {
        Result r;
        r.error = std::string("only ") + (limits.httpsOnly ? "https" : "http and https") + " pictures are downloaded";
        // Posted even though the refusal is known at once, so the callback does not run inside
        // Fetch.
        MainThreadQueue::Post(
            [onMainThread = std::move(onMainThread), r = std::move(r)]() mutable { onMainThread(std::move(r)); });
        return;
    }
    // url and limits are captured by copy because the job can outlive the caller's references.
    HttpFetch::RunOnWorker([url, limits, onMainThread = std::move(onMainThread)]() mutable {
        HttpFetch::Request request;
        request.url = url;
        request.timeoutSeconds = limits.timeoutSeconds;
        request.maxBytes = limits.maxBytes;
        request.httpsOnly = limits.httpsOnly;
        HttpFetch::Result fetched = HttpFetch::Get(request);
        Result r;
        if (fetched.ok)
            r = Decode(fetched.contentType, fetched.body, limits);
        else
            r.error = fetched.error;
        MainThreadQueue::Post(
            [onMainThread = std::move(onMainThread), r = std::move(r)]() mutable { onMainThread(std::move(r)); });
    });
}
