/*
 * Reads a time setting that may be stored as a float or as a whole number.
 */
#include "game/ads/SettingSeconds.h"

#include <cmath>

#include "platform/persist/KeyValueStore.h"

float ReadSeconds(const std::string& key, float defaultValue) {
    if (!KeyValueStore::HasKey(key)) return defaultValue;
    // NAN marks a value not readable as a float, so a stored 0 still counts.
    const float asFloat = KeyValueStore::GetFloat(key, NAN);
    if (!std::isnan(asFloat)) return asFloat;
    return static_cast<float>(KeyValueStore::GetInt(key, static_cast<int>(defaultValue)));
}
