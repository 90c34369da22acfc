// The title screen: the selected act's city scrolls behind the title layout,
// whose buttons start the game (towards the act select), open the sound
// options, quit, and reach the online game service (sign in while signed
// out, achievements while signed in, asked of the host every frame) and the
// game's social page. The title music plays looped unless it already does,
// so coming back to the title never restarts it.
//
// The back key does nothing while a scene-change cover is on screen; with the
// option dialog open it closes the dialog only, else it quits.
#pragma once

#include <string>
#include <vector>

#include "base/Scene_Parent.h"
#include "engine/widgets.h"

class Object_CityBackGround;

class Scene_Title : public Scene_Instance<Scene_Title> {
 public:
  static constexpr const char* kLayoutPath = "Scene/TitleScene.csb";
  /// The city's lower edge on the title, points from the bottom.
  static constexpr float kCityY = 720;
  /// How fast the city scrolls behind the title, points per frame.
  static constexpr float kCitySpeed = 6.0f;

  /// Builds the title: the city, the layout with its buttons wired (Korean
  /// pictures on a Korean device), the per-frame updates, the opening cover,
  /// the music and the back key. A broken layout is reported; a tap anywhere
  /// then starts the game, so the player is never stuck.
  bool init() override;

  /// Every frame: keeps the city speed and moves the city.
  void Update_CityBackGround(float seconds);
  /// Every frame: asks the host whether the player is signed in, keeps the
  /// answer in the profile and shows the matching button.
  void Update_CheckLogin(float seconds);
  /// Shows the sign-in button while signed out, the achievements button while
  /// signed in.
  void Set_GooglePlayServiceConnect(bool signedIn);

  /// The six buttons, on a release over them: the button sound, then the
  /// button's action.
  void Event_ButtonTouch(engine::Widget* sender, engine::TouchEvent event);
  /// A released key: the back key (see the file comment).
  void Event_KeyReleased(int keyCode);

  engine::Button* Get_ButtonStart() const { return m_pButtonStart; }
  engine::Button* Get_ButtonOption() const { return m_pButtonOption; }
  engine::Button* Get_ButtonExit() const { return m_pButtonExit; }
  engine::Button* Get_ButtonGooglePlay() const { return m_pButtonGooglePlay; }
  engine::Button* Get_ButtonAchievement() const { return m_pButtonAchievement; }
  engine::Button* Get_ButtonFacebook() const { return m_pButtonFacebook; }
  Object_CityBackGround* Get_CityBackGround() const { return m_pCityBackGround; }

  /// The Korean button pictures the title swaps in, which no layout names
  /// (for the asset check).
  static std::vector<std::string> Get_KoreanImagePaths();

 private:
  /// Wires the layout's buttons; false when the layout cannot be used.
  bool Setting_Layout();
  void Set_StartGame();
  void Set_OpenOption();
  void Set_CloseOption();

  engine::Node* m_pLayoutRoot = nullptr;  // children of this layer
  Object_CityBackGround* m_pCityBackGround = nullptr;
  engine::Button* m_pButtonStart = nullptr;
  engine::Button* m_pButtonOption = nullptr;
  engine::Button* m_pButtonExit = nullptr;
  engine::Button* m_pButtonGooglePlay = nullptr;
  engine::Button* m_pButtonAchievement = nullptr;
  engine::Button* m_pButtonFacebook = nullptr;
  // The sound options when the option dialog opened, so closing it with the
  // back key saves a change as its own close button does.
  bool m_bOptionMusic = true;
  bool m_bOptionSfx = true;
};
