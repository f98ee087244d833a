# Libraries the engine layer wraps. They are linked privately into platform/ so their types
# never leak into game code.
add_library(ringfall_platform_deps INTERFACE)
