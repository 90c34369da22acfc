// The scene-change cover; see Dialog_SceneChange.h.
#include "scene/Dialog_SceneChange.h"

#include <array>
#include <memory>

#include "base/Game_AssetReport.h"
#include "engine/director.h"
#include "engine/layout.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/widgets.h"
#include "property/Property_User.h"
#include "sound/Sound_Play.h"

namespace {

constexpr int kSceneKindCount = SCENE_KIND_PAUSE + 1;

std::array<Dialog_SceneChange::SceneFactory, kSceneKindCount>& Factories() {
  static std::array<Dialog_SceneChange::SceneFactory, kSceneKindCount> factories;
  return factories;
}

std::function<void()>& PopSceneHandler() {
  static std::function<void()> handler;
  return handler;
}

bool IsSceneKind(int kind) {
  return kind >= 0 && kind < kSceneKindCount;
}

// The shutters' stand-in when their layout cannot be used: nothing to see,
// but as long as the real one, so the change of scene still happens on time.
engine::Timeline* BlankCoverTimeline() {
  auto data = std::make_shared<engine::TimelineData>();
  data->duration = 2 * Dialog_SceneChange::kClosedFrame;
  return engine::Timeline::create(std::move(data));
}

}  // namespace

Dialog_SceneChange* Dialog_SceneChange::createLayer(Layer_Orvo* parent, SCENECHANGE_EFFECT effect) {
  return makeLayer(parent, effect);
}

Dialog_SceneChange* Dialog_SceneChange::createLayer(Layer_Orvo* parent, SCENECHANGE_EFFECT effect,
                                                    SCENE_KIND kind) {
  return makeLayer(parent, effect, kind);
}

void Dialog_SceneChange::Set_SceneFactory(SCENE_KIND kind, SceneFactory factory) {
  if (IsSceneKind(kind)) Factories()[kind] = std::move(factory);
}

void Dialog_SceneChange::Set_PopSceneHandler(std::function<void()> handler) {
  PopSceneHandler() = std::move(handler);
}

void Dialog_SceneChange::Clear_SceneFactories() {
  for (SceneFactory& factory : Factories()) factory = nullptr;
  PopSceneHandler() = nullptr;
}

std::string Dialog_SceneChange::Set_LetterboxCover(engine::Scene* scene) {
  if (!scene) return {};
  const float width = scene->contentSize().width;
  std::string cover;
  float offset = 0;  // points: half of what the screen is wider than 720
  if (width == 960) {
    cover = "Image/UI/Background/ipad_letterboxcover.png";
    offset = 120;
  } else if (width == 854) {
    cover = "Image/UI/Background/3gs_letterboxcover.png";
    offset = 67;
  } else {
    return {};
  }
  scene->setPositionX(offset);
  engine::Sprite* sprite = engine::Sprite::create();
  if (!sprite->setTexture(cover)) Report_AssetProblem(engine::TextureCache::shared().lastError());
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(-offset, 0);
  scene->addChild(sprite);
  return cover;
}

void Dialog_SceneChange::SettingDialog(SCENECHANGE_EFFECT effect, SCENE_KIND kind) {
  m_SceneKind = kind;
  SettingDialog(effect);
}

void Dialog_SceneChange::SettingDialog(SCENECHANGE_EFFECT effect) {
  m_nFrameCount = 0;
  m_Effect = effect;
  const engine::Size size = engine::Director::instance().visibleSize();
  setContentSize(size);

  // Nothing beneath may be touched while the cover is up, open or shut.
  engine::Panel* swallower = engine::Panel::create(size);
  swallower->setTouchEnabled(true);
  swallower->setSwallowTouches(true);
  addChild(swallower);
  // That includes a finger already down when the cover comes: what it began
  // beneath is cancelled now, and its moves and its release reach nobody.
  engine::Director::instance().events().touchCancelled();

  Load_Cover();
  if (m_Effect == SCENECHANGE_CLOSE) m_pTimeline->gotoFrameAndPause(0);
  if (m_Effect == SCENECHANGE_OPEN) m_pTimeline->gotoFrameAndPause(kClosedFrame);

  schedule([this](float seconds) { Update_SceneChange(seconds); }, "Update_SceneChange");
}

void Dialog_SceneChange::Load_Cover() {
  std::string error;
  engine::Node* root = engine::LayoutLoader::loadNode(kLayoutPath, &error);
  engine::Timeline* timeline = root ? engine::LayoutLoader::loadTimeline(kLayoutPath, &error) : nullptr;
  if (root && timeline && !error.empty()) Report_AssetProblem(error);  // a picture it lacks
  if (timeline && timeline->lastFrame() <= kClosedFrame) {
    Report_AssetProblem(std::string(kLayoutPath) + ": the timeline ends at frame " +
                        std::to_string(timeline->lastFrame()) + "; a scene cover needs frames past " +
                        std::to_string(kClosedFrame));
    timeline = nullptr;
  } else if (!root || !timeline) {
    Report_AssetProblem(error.empty() ? std::string(kLayoutPath) + ": cannot be loaded" : error);
  }
  if (!root) root = engine::Node::create();
  if (!timeline) timeline = BlankCoverTimeline();
  addChild(root);
  root->runAction(timeline);
  m_pTimeline = engine::Ref<engine::Timeline>(timeline);
}

void Dialog_SceneChange::Update_SceneChange(float) {
  if (m_bChangedScene) {
    // The scene this cover closed over is on screen again (it was pushed
    // over and has come back); it has its own opening cover by now.
    removeFromParent();
    return;
  }
  ++m_nFrameCount;
  if (m_Effect == SCENECHANGE_CLOSE && m_nFrameCount == kCloseSoundUpdate) Play_SFX(SFX_COMBINE0);
  if (m_nFrameCount == 1) {
    if (m_Effect == SCENECHANGE_CLOSE) m_pTimeline->play(0, kClosedFrame, false);
    if (m_Effect == SCENECHANGE_OPEN) m_pTimeline->play(kClosedFrame, false);
  }
  if (m_Effect == SCENECHANGE_CLOSE && m_pTimeline->currentFrame() > kClosedFrame - 1) {
    m_bChangedScene = Set_NextScene();
    if (!m_bChangedScene) {
      removeFromParent();
    } else if (instance == this) {
      // Still drawn shut for this frame, but no longer the cover of the scene
      // on screen: a new scene that opens no cover of its own must not be
      // left ignoring its back key.
      instance = nullptr;
    }
    return;
  }
  if (m_Effect == SCENECHANGE_OPEN && m_pTimeline->currentFrame() >= m_pTimeline->lastFrame()) {
    removeFromParent();
  }
}

engine::Scene* Dialog_SceneChange::Create_Scene(SCENE_KIND factoryKind) {
  const SceneFactory& factory = Factories()[factoryKind];
  engine::Scene* scene = factory ? factory() : nullptr;
  if (!scene) {
    Report_AssetProblem("Dialog_SceneChange: no scene could be made for scene kind " +
                        std::to_string(static_cast<int>(factoryKind)) +
                        (factory ? "" : " (none registered)") + "; staying on the current scene");
    return nullptr;
  }
  Set_LetterboxCover(scene);
  return scene;
}

bool Dialog_SceneChange::Set_NextScene() {
  engine::Director& director = engine::Director::instance();
  switch (m_SceneKind) {
    case SCENE_KIND_TITLE: {
      // Made before the pops, so a title that cannot be made leaves the
      // stack as it was.
      engine::Scene* title = Create_Scene(SCENE_KIND_TITLE);
      if (!title) return false;
      director.popToRootScene();
      director.replaceScene(title);
      return true;
    }
    case SCENE_KIND_ACTSELECT:
    case SCENE_KIND_STAGESELECT:
    case SCENE_KIND_MOVIE_OPENING:
    case SCENE_KIND_MOVIE_ACT2:
    case SCENE_KIND_MOVIE_ACT3:
    case SCENE_KIND_MOVIE_ENDING:
    case SCENE_KIND_GAME: {
      engine::Scene* scene = Create_Scene(m_SceneKind);
      if (!scene) return false;
      director.replaceScene(scene);
      return true;
    }
    case SCENE_KIND_TUTORIALGAME: {
      // The battle reads the flag while it builds itself.
      Property_User* user = Property_User::Get();
      const bool wasTutorial = user->Get_IsTutorialStage();
      user->Set_TutorialStage(true);
      engine::Scene* battle = Create_Scene(SCENE_KIND_GAME);
      if (!battle) {
        user->Set_TutorialStage(wasTutorial);
        return false;
      }
      director.replaceScene(battle);
      return true;
    }
    case SCENE_KIND_POPSCENE:
      // Popping the last scene would end the game.
      if (director.sceneCount() < 2) {
        Report_AssetProblem("Dialog_SceneChange: no scene to return to beneath the running one");
        return false;
      }
      director.popScene();
      if (PopSceneHandler()) PopSceneHandler()();
      return true;
    case SCENE_KIND_PAUSE: {
      engine::Scene* pause = Create_Scene(SCENE_KIND_PAUSE);
      if (!pause) return false;
      director.pushScene(pause);
      return true;
    }
  }
  return false;  // a kind outside the table only removes the cover
}
