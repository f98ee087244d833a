#pragma once

#include <filesystem>

#include "platform/render/PixelImage.h"

// Reads what the player sees into a picture: the current state of the game drawn at the
// screen's size (works headless too). Empty picture / false without a renderer.
namespace ScreenCapture {
PixelImage CaptureScreenshotAsImage();
bool CaptureScreenshot(const std::filesystem::path& pngFile);
}  // namespace ScreenCapture
