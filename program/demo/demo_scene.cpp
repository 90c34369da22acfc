// The demo scene; see demo_scene.h.
#include "demo/demo_scene.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "app/Game_Trace.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/events.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/timeline.h"
#include "engine/widgets.h"

namespace voltaris {
namespace {
// A punch as the item car lands on the monster (the layout's "hit" event),
// kept under the music.
constexpr const char* kHitSound = "Sound/sfx_robot_punch1.ogg";
constexpr float kHitGain = 0.6f;
constexpr float kMusicVolume = 0.8f;
// The button shrinks a little while held down on it.
constexpr float kHeldScale = 0.96f;

// The nodes of the layout the code drives.
struct DemoParts {
  engine::LoadingBar* bar = nullptr;
  engine::Text* loading = nullptr;
  engine::Button* button = nullptr;
  engine::Text* count = nullptr;
};

// Finds the driven nodes below `root`; an empty string when all are there,
// else the fault naming the layout and the node.
std::string findParts(const engine::Node* root, DemoParts& parts) {
  using engine::LayoutLoader;
  parts.bar = LayoutLoader::findAs<engine::LoadingBar>(root, "loadingbar_load");
  parts.loading = LayoutLoader::findAs<engine::Text>(root, "text_loading");
  parts.button = LayoutLoader::findAs<engine::Button>(root, "button_start");
  parts.count = LayoutLoader::findAs<engine::Text>(root, "text_count");
  const std::string file = kDemoLayout;
  if (!parts.bar) return file + ": no loading bar named \"loadingbar_load\"";
  if (!parts.loading) return file + ": no text named \"text_loading\"";
  if (!parts.button) return file + ": no button named \"button_start\"";
  if (!parts.count) return file + ": no text named \"text_count\"";
  return {};
}

// The Korean picture of a labelled button ("bt_start_norm_ko.png" beside
// "bt_start_norm.png"), or the picture itself when there is none.
std::string koreanPicture(const std::string& path) {
  const auto dot = path.rfind(".png");
  if (dot == std::string::npos) return path;
  std::string korean = path;
  korean.insert(dot, "_ko");
  return engine::Files::exists(korean) ? korean : path;
}

std::string loadingText(int percent) {
  return percent >= 100 ? "READY" : "LOADING " + std::to_string(percent) + "%";
}

// The scene itself: the title music plays while it is on screen.
class DemoScene : public engine::Scene {
 public:
  static DemoScene* create() { return engine::autoreleased<DemoScene>(); }
  void onEnter() override {
    engine::Scene::onEnter();
    Game_Trace::Trace_Scene("DemoScene");
    if (music_ < 0) music_ = engine::Director::instance().audio().playTrack(kDemoMusic, true, kMusicVolume);
  }
  void onExit() override {
    if (music_ >= 0) engine::Director::instance().audio().stopTrack(music_);
    music_ = -1;
    engine::Scene::onExit();
  }

 private:
  int music_ = -1;
};

void driveLoadingBar(const DemoParts& parts) {
  engine::LoadingBar* bar = parts.bar;
  engine::Text* label = parts.loading;
  bar->setPercent(0);
  label->setString(loadingText(0));
  bar->schedule(
      [bar, label, frame = 0](float) mutable {
        // The first frame the demo is on screen shows an empty bar.
        const int filled = std::min(frame, kDemoFillFrames);
        bar->setPercent(100.0f * float(filled) / float(kDemoFillFrames));
        label->setString(loadingText(filled * 100 / kDemoFillFrames));
        frame = (frame + 1) % (kDemoFillFrames + kDemoHoldFrames);
      },
      "fill");
}

void driveButton(const DemoParts& parts) {
  engine::Button* button = parts.button;
  engine::Text* count = parts.count;
  if (engine::Device::language() == engine::Language::Korean) {
    const std::string normal = button->normalImage(), pressed = button->pressedImage(),
                      disabled = button->disabledImage();
    button->loadTextures(koreanPicture(normal), koreanPicture(pressed), koreanPicture(disabled));
  }
  count->setString(demoPressText(0));
  // The widget calls a copy of its handler, so the count lives outside it.
  button->addTouchEventListener(
      [count, presses = std::make_shared<int>(0)](engine::Widget* sender, engine::TouchEvent event) {
        switch (event) {
          case engine::TouchEvent::Began:
          case engine::TouchEvent::Moved:
            sender->setScale(sender->isHighlighted() ? kHeldScale : 1.0f);
            break;
          case engine::TouchEvent::Ended:
            // Released on the button: that is a press.
            sender->setScale(1);
            engine::Director::instance().audio().playEffect(kDemoButtonSound, false, 1, 0, 1);
            count->setString(demoPressText(++*presses));
            break;
          case engine::TouchEvent::Cancelled:
            sender->setScale(1);
            break;
        }
      });
}
}  // namespace

std::string demoPressText(int presses) {
  if (engine::Device::language() == engine::Language::Korean) {
    return presses == 0 ? "시작 버튼을 눌러 보세요" : std::to_string(presses) + "번 눌렀어요";
  }
  if (presses == 0) return "Press START";
  return "Pressed " + std::to_string(presses) + (presses == 1 ? " time" : " times");
}

bool checkDemoScene(std::ostream& err) {
  const engine::LayoutResult layout = engine::LayoutLoader::load(kDemoLayout);
  if (!layout) {
    err << "voltaris: " << layout.error;
    if (!engine::Files::exists(kDemoLayout)) err << " (build the 'assets' target)";
    err << "\n";
    return false;
  }
  DemoParts parts;
  if (const std::string why = findParts(layout.node.get(), parts); !why.empty()) {
    err << "voltaris: " << why << "\n";
    return false;
  }
  if (!layout.warnings.empty()) {
    err << "voltaris: " << layout.warnings.front();
    if (layout.warnings.size() > 1)
      err << " (and " << layout.warnings.size() - 1 << " more missing pictures)";
    err << "\n";
  }
  return true;
}

engine::Scene* createDemoScene(std::string* error) {
  std::string why;
  const engine::LayoutResult layout = engine::LayoutLoader::load(kDemoLayout);
  engine::Timeline* timeline = layout ? engine::LayoutLoader::loadTimeline(kDemoLayout, &why) : nullptr;
  DemoParts parts;
  if (!layout) {
    why = layout.error;
  } else if (timeline) {
    why = findParts(layout.node.get(), parts);
  }
  if (!timeline || !why.empty()) {
    if (error) *error = why;
    return nullptr;
  }

  DemoScene* scene = DemoScene::create();
  engine::Node* root = layout.node.get();
  scene->addChild(root);
  root->runAction(timeline);
  timeline->play(0, true);
  timeline->setFrameEventCallback([](const engine::FrameEvent& event) {
    if (event.name == "hit")
      engine::Director::instance().audio().playEffect(kHitSound, false, 1, 0, kHitGain);
  });
  driveLoadingBar(parts);
  driveButton(parts);

  // The back key leaves, as on a phone.
  auto* keys = engine::KeyListener::create();
  keys->onReleased = [](int key) {
    if (key == engine::kKeyBack) engine::Director::instance().end();
  };
  engine::Director::instance().events().addKeyListener(keys, scene);
  return scene;
}

}  // namespace voltaris
