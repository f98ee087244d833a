/*
 * Keeps a material's properties in separate maps by value type, looked up by name, with a fixed
 * fallback when a name was not set. The constructor seeds the entries that the header's derived
 * blend state reads, and both constructors draw their id from one shared counter that starts at 1.
 */
#include "platform/render/Material.h"

#include <atomic>

namespace {
std::atomic<uint64_t> g_nextMaterialId{1};
}  // namespace

Material::Material(ShaderKind s, Color c) : shader(s), castShadows(s != ShaderKind::Water), id_(g_nextMaterialId++) {
    colors_["_Color"] = c;
    // These seeds matter because an absent integer reads as 0: without them BlendEnabled() would
    // be true (0 != 1) and ZWrite() false.
    ints_["_SrcBlend"] = 1;
    ints_["_DstBlend"] = 0;
    ints_["_ZWrite"] = 1;
}

// A field added to the class must be added to this list too. The texture is shared with the
// source, not duplicated.
Material::Material(const Material& o)
    : Object(o),
      name(o.name),
      shader(o.shader),
      mainTexture(o.mainTexture),
      castShadows(o.castShadows),
      colors_(o.colors_),
      ints_(o.ints_),
      floats_(o.floats_),
      arrays_(o.arrays_),
      keywords_(o.keywords_),
      tags_(o.tags_),
      renderQueue_(o.renderQueue_),
      id_(g_nextMaterialId++) {}

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color(0, 0, 0, 0) : it->second;
}

bool Material::HasProperty(const std::string& p) const {
    return colors_.count(p) || ints_.count(p) || floats_.count(p) || arrays_.count(p);
}

int Material::GetInt(const std::string& property) const {
    auto it = ints_.find(property);
    return it == ints_.end() ? 0 : it->second;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}

const std::vector<Color>* Material::GetVectorArray(const std::string& property) const {
    auto it = arrays_.find(property);
    return it == arrays_.end() ? nullptr : &it->second;
}

void Material::SetOverrideTag(const std::string& tag, const std::string& value) {
    if (value.empty())
        tags_.erase(tag);
    else
        tags_[tag] = value;
}

std::string Material::GetTag(const std::string& tag) const {
    auto it = tags_.find(tag);
    return it == tags_.end() ? std::string() : it->second;
}
