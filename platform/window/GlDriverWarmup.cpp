#include "platform/window/GlDriverWarmup.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>

namespace {
// The libraries stay loaded for the rest of the process (the window pins the driver anyway),
// opened with the flags their own loaders use, so the process ends up as without the warm-up.
void LoadDriverLibraries() {
    dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    void* mesa = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!mesa) return;
    // The rasteriser beside it, where the distribution keeps the drivers. With one file behind
    // every driver name this is also the hardware driver.
    link_map* map = nullptr;
    if (dlinfo(mesa, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name || !*map->l_name) return;
    const std::filesystem::path driver = std::filesystem::path(map->l_name).parent_path() / "dri" / "swrast_dri.so";
    std::error_code ec;
    if (std::filesystem::is_regular_file(driver, ec)) dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL);
}
}  // namespace

GlDriverWarmup::GlDriverWarmup() : helper_(LoadDriverLibraries) {}

GlDriverWarmup::~GlDriverWarmup() { Wait(); }

void GlDriverWarmup::Wait() {
    if (helper_.joinable()) helper_.join();
}
