#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Color.h"

class Texture;

// How a material is drawn. Lit is the soft-shaded look of everything in the world; Water adds
// slow waves and a light rim where it meets the shore; Unlit ignores the light.
enum class ShaderKind { Lit, Unlit, Water };

// Colour, optional main texture and the blend state of a surface. Shared by every renderer that
// holds it (sharedMaterial); a renderer's own instance is a copy (MeshRenderer::material).
//
// Blend state follows the integer properties "_SrcBlend" / "_DstBlend" (factors of the usual
// list: zero 0, one 1, dst colour 2, src colour 3, one minus dst colour 4, src alpha 5, one
// minus src colour 6, dst alpha 7, one minus dst alpha 8, src alpha saturate 9, one minus src
// alpha 10) and "_ZWrite"; the render queue decides when it is drawn: below 2500 with the opaque
// objects, 3000 and above after them, sorted back to front. -1 means the shader's own (2000).
//
// A material is an engine object, so colour tweens can belong to it (made with make_shared, as
// materials are; a tween on one that no shared pointer owns never runs).
class Material : public Object {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, Color color = Color::White());
    // A copy is a new material (its own id) with the same properties.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::string name;
    ShaderKind shader;
    std::shared_ptr<Texture> mainTexture;
    // Whether surfaces in this material throw shadows (they take them either way, as their
    // renderer says). Off from the start for water: its waves move in the lit shader only, so
    // its shadow would fall on itself.
    bool castShadows;

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    void SetColor(const std::string& property, const Color& c) { colors_[property] = c; }
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

    void SetInt(const std::string& property, int value) { ints_[property] = value; }
    int GetInt(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const;
    // Up to 8 (x, y, z, w) entries; the water shader reads "_Shore" as island circles
    // (centre x, centre z, radius, unused).
    void SetVectorArray(const std::string& property, std::vector<Color> values) {
        arrays_[property] = std::move(values);
    }
    const std::vector<Color>* GetVectorArray(const std::string& property) const;

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }

    // An empty value clears the tag.
    void SetOverrideTag(const std::string& tag, const std::string& value);
    std::string GetTag(const std::string& tag) const;

    int renderQueue() const { return renderQueue_ < 0 ? 2000 : renderQueue_; }
    int rawRenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // Derived blend state, as the renderer uses it.
    bool IsTransparent() const { return renderQueue() >= 2500; }
    bool BlendEnabled() const { return GetInt("_SrcBlend") != 1 || GetInt("_DstBlend") != 0; }
    bool ZWrite() const { return GetInt("_ZWrite") != 0; }

    // Distinct for every material object, so batches can key on it.
    uint64_t id() const { return id_; }

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::vector<Color>> arrays_;
    std::set<std::string> keywords_;
    std::map<std::string, std::string> tags_;
    int renderQueue_ = -1;
    uint64_t id_;
};
