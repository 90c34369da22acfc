// Golden screenshots of the front door: the logo and the title with the city
// running behind it, in English and Korean, and the title on a 4:3 tablet
// (the widened design area with its side covers). Each starts the game as
// the app does, from the launch.
#include "app/Game_Application.h"
#include "engine/device.h"
#include "golden_fixtures.h"
#include "scene/Scene_Logo.h"
#include "scene/Scene_Title.h"

namespace {

class FrontGolden : public MenuGolden {
 protected:
  // Launches on a device of `frame` pixels in `language`.
  static void Launch(engine::Size frame, engine::Language language) {
    engine::Director::instance().reset();
    engine::Device::setLanguage(language);
    Property_User::Clear();
    engine::Director::instance().setFrameSize(frame);
    ASSERT_TRUE(Game_Application::Set_Launch());
  }
  // Steps until the title is up and its opening cover has gone, then a second more.
  static void UntilTitleSettled() {
    for (int i = 0; i < 200 && (!Scene_Title::Get() || Dialog_SceneChange::Get()); ++i) Steps(1);
    ASSERT_NE(Scene_Title::Get(), nullptr);
    ASSERT_EQ(Dialog_SceneChange::Get(), nullptr);
    Steps(60);
  }
};

using golden::kLanguages;
using golden::Language;

TEST_F(FrontGolden, LogoThenTitleInEachLanguage) {
  for (const Language& l : kLanguages) {
    SCOPED_TRACE(l.suffix);
    Launch({1080, 1920}, l.language);
    Steps(5);
    ASSERT_NE(Scene_Logo::Get(), nullptr);
    golden::ExpectMatches(Render(), std::string("front_logo_") + l.suffix);
    UntilTitleSettled();
    golden::ExpectMatches(Render(), std::string("front_title_") + l.suffix);
  }
}

TEST_F(FrontGolden, TitleOnATabletWithItsSideCovers) {
  Launch({768, 1024}, engine::Language::English);
  UntilTitleSettled();
  const engine::Image image = Render();
  EXPECT_EQ(image.width, 960);
  golden::ExpectMatches(image, "front_title_tablet");
}

}  // namespace
