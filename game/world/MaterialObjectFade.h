#pragma once

class Material;

// The two switches of a lit material between its opaque look and an alpha-blended one drawn
// after the opaque world without writing depth, so what stands behind it shows through. The
// colour's alpha is left to the caller.
class MaterialObjectFade {
public:
    static void MakeFade(Material* material);
    static void MakeOpaque(Material* material);
};
