// The demo scene the program shows until the game's own scenes exist.
//
// It exercises what the renderer must get right: rotating, fading, tinted and
// additive sprites, a pixel-art sprite drawn with nearest filtering, a
// cascaded colour, a clipped strip, a loading bar filling, a button that
// reacts to the mouse, and text in English and Korean. Its textures are drawn
// in code, so it needs no art from the asset build, only the fonts. Nothing in
// it depends on the wall clock: frame n always looks the same.
#pragma once

namespace engine {
class Scene;
}

namespace voltaris {

/// A new (autoreleased) demo scene filling the 720 x 1280 game area.
engine::Scene* createDemoScene();

}  // namespace voltaris
