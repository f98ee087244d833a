# Libraries the engine layer wraps. They are linked privately into platform/ so their types
# never leak into game code (game, content and app include only our own headers).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# The font search asks the font configuration in-process instead of running fc-match.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# Remote settings and the cross-promotion picture are fetched over http(s) on worker threads.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
find_package(glm REQUIRED)
# Coarser copies of meshes for far bodies and the shadow map.
find_package(meshoptimizer REQUIRED)

add_library(ringfall_platform_deps INTERFACE)
target_link_libraries(ringfall_platform_deps INTERFACE
  PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::OPENAL PkgConfig::BULLET PkgConfig::STB PkgConfig::FONTCONFIG PkgConfig::CURL glm::glm
  meshoptimizer::meshoptimizer)
