// The demo scene the program shows until the game's own scenes exist.
//
// It is built from the layout document "Demo/DemoScene.csb" of the asset build
// and shows the game's own art and sound: the title picture and logo, a
// monster, a row of cars, light rays and sparkles turned, faded, tinted and
// moved by the layout's looping timeline, a loading bar the code fills, a
// button that counts presses with the button sound, text in English and
// Korean, and the title music. Nothing in it depends on the wall clock: frame
// n always looks the same.
#pragma once

#include <iosfwd>
#include <string>

namespace engine {
class Scene;
}

namespace voltaris {

/// The asset path of the demo's layout.
inline constexpr const char* kDemoLayout = "Demo/DemoScene.csb";
/// Played when a press of the demo's button is released on it.
inline constexpr const char* kDemoButtonSound = "Sound/sfx_button_hit.ogg";
/// Played looped from the moment the demo is shown until it leaves.
inline constexpr const char* kDemoMusic = "Sound/music_title.ogg";
/// Game frames the loading bar takes to fill; it then holds full for
/// `kDemoHoldFrames` and starts again from empty.
inline constexpr int kDemoFillFrames = 240;
inline constexpr int kDemoHoldFrames = 60;

/// Loads the demo's layout and checks that it holds the nodes the demo drives.
/// A fault that stops the demo (the layout missing or broken, a node missing)
/// is written to `err` as one line naming the file, and gives false. Missing
/// pictures are written as one warning line and give true: the demo runs
/// without them.
bool checkDemoScene(std::ostream& err);

/// A new (autoreleased) demo scene filling the 720 x 1280 game area, with its
/// timeline playing looped. Null when the layout cannot be used; `error` then
/// says why, naming the file.
engine::Scene* createDemoScene(std::string* error = nullptr);

/// The press counter's text for `presses` in the current language.
std::string demoPressText(int presses);

}  // namespace voltaris
