#pragma once

#include <string>

// A time setting of the key-value store in seconds. The game writes them as floats; a settings
// file edited by hand may hold a whole number ("TimeShowAOA": 20), which counts the same.
float ReadSeconds(const std::string& key, float defaultValue);
