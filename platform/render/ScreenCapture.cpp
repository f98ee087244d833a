/*
 * Fetches the current picture through the engine's renderer, either as an image in memory or
 * written to a PNG file.
 */
#include "platform/render/ScreenCapture.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace ScreenCapture {

PixelImage CaptureScreenshotAsImage() {
    Renderer* r = Engine::Exists() ? Engine::Get().FindSystem<Renderer>() : nullptr;
    if (!r || !r->ready()) {
        Log::Warning("Screenshot asked for, but nothing draws (no renderer)");
        return {};
    }
    return r->CaptureFrame();
}

bool CaptureScreenshot(const std::filesystem::path& pngFile) {
    PixelImage img = CaptureScreenshotAsImage();
    // Zero width counts as failure; when no renderer was ready, the warning has already been
    // logged.
    if (img.width == 0) return false;
    if (!img.WritePng(pngFile)) {
        Log::Error("Cannot write the screenshot " + pngFile.string());
        return false;
    }
    return true;
}

}  // namespace ScreenCapture
