#pragma once

// "rendertest": a small island scene with every kind of thing the renderer and the UI draw
// (lit and flat meshes, water, shadows, particles, labels, lines, a HUD with Chinese text and
// the stick), for looking at the look and for screenshot checks.
namespace RenderTestScene {
void Build();
// "uigallery": every generated UI picture, panel and button style on one screen.
void BuildGallery();
}  // namespace RenderTestScene
