// The logo scene; see Scene_Logo.h.
#include "scene/Scene_Logo.h"

#include "base/Game_AssetReport.h"
#include "base/Game_Layout.h"
#include "engine/layout.h"
#include "engine/texture.h"
#include "object/Object_CityDirection.h"
#include "object/Object_Road.h"
#include "object/Object_RobotCombine.h"
#include "property/Property_User.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Game_Result.h"
#include "sound/Effect_Sound.h"
#include "table/Table_Effect.h"
#include "table/Table_Game.h"

bool Scene_Logo::init() {
  if (!Scene_Parent::init()) return false;
  // Before anything is shown: the logo is the profile's first reader.
  if (!Property_User::Get()->Get_LoadedInfomation()) {
    Property_User::Clear();
    Property_User::Get()->Load_Data();
  }
  m_pLayoutRoot = Load_Layout(kLayoutPath).node;
  if (m_pLayoutRoot) addChild(m_pLayoutRoot);
  m_nFrameCount = kLogoFrames;
  // Made for its pictures and layouts and never shown: the release pool takes
  // it at the end of the frame, and what it loaded stays in the caches.
  Object_RobotCombine::create();
  schedule([this](float seconds) { Update_Logo(seconds); }, "Update_Logo");
  return true;
}

void Scene_Logo::Update_Logo(float) {
  if (m_nFrameCount <= 0) return;
  if (--m_nFrameCount > 0) return;
  unschedule("Update_Logo");
  Set_Preload();
  // An act's last stage won in a game left before the battle closed: its end
  // (achievement and movie) plays now, before anything else.
  addChild(Dialog_SceneChange::createLayer(this, SCENECHANGE_CLOSE, Set_TakePendingActEnd(SCENE_KIND_TITLE)));
}

void Scene_Logo::Set_Preload() {
  // A city director of no size and a desert road, never shown either, load
  // the scenery's pictures.
  Object_CityDirection::create({0, 0});
  Object_Road::create(INDEXCITY_DESERT);
  Effect_Sound::Create();  // once; it preloads every effect
  Load_Layout("UserNode/MonsterAnimation.csb");

  const Table_Effect* effects = Table_Game::Get()->Get_EffectTable();
  struct Preload {
    Index_EffectAction action;
    bool timeline;  // the timeline too, not only the node
  };
  for (const Preload& preload :
       {Preload{EFFECTACTION_BUILDINGEXPL, true}, Preload{EFFECTACTION_CARJUMP, false},
        Preload{EFFECTACTION_RADAR, false}, Preload{EFFECTACTION_COMBINESIGN, true},
        Preload{EFFECTACTION_GEARGET, false}, Preload{EFFECTACTION_GEARGET_NOT, false},
        Preload{EFFECTACTION_GEARGET_GOLD, false}}) {
    const std::string path = effects->Get_EffectActionPath(preload.action);
    std::string error;
    if (preload.timeline) {
      Load_Layout(path);
    } else if (engine::LayoutLoader::loadNode(path, &error) == nullptr || !error.empty()) {
      Report_AssetProblem(error);  // broken, or a picture it lacks
    }
  }
  for (Index_Effect image : {EFFECT_CURSOR_GREEN, EFFECT_CURSOR_WHITE, EFFECT_PARTICLE_CIRCLE,
                             EFFECT_PARTICLE_CIRCLEOUTLINE, EFFECT_PARTICLE_LINE}) {
    engine::TextureCache::shared().get(effects->Get_EffectImagePath(image));
  }
}
