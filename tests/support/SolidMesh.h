#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

// A plain lit body of one colour at `pos`, as the render tests build their scenes.
inline MeshRenderer* Solid(const std::string& name, std::shared_ptr<Mesh> mesh, Color c, Vector3 pos) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::make_shared<Material>(ShaderKind::Lit, c));
    return r;
}
