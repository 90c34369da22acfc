// The base of every scene layer and the creation pattern every scene shares.
//
// A scene class derives from `Scene_Instance<Itself>`, which is a
// `Scene_Parent`, and defines `bool init()` to build its content. `Get()` then tells whether
// such a scene is alive; `createScene()` makes the engine scene around it.
#pragma once

#include "base/Game_Trace.h"
#include "base/Layer_Orvo.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scene.h"

class Scene_Parent : public Layer_Orvo {
 public:
  /// The default scene layer: clear, the visible size.
  virtual bool init() { return initWithColor({0, 0, 0, 0}); }
};

template <class Layer>
class Scene_Instance : public Scene_Parent {
 public:
  /// The scene layer alive now, or null.
  static Layer* Get() { return instance; }

  /// Makes the layer and builds its content; null (and nothing left) when
  /// building fails.
  static Layer* create() {
    engine::Ref<Layer> layer = engine::make<Layer>();
    if (!layer->init()) return nullptr;  // the handle deletes it
    return layer.handToPool();
  }

  /// A new engine scene holding a new layer of this class, which becomes
  /// `instance`. The scene has a physics world when `gravity` is given.
  static engine::Scene* createScene() { return makeScene(nullptr); }

  static inline Layer* instance = nullptr;

  /// The scene starts running (first shown, or shown again when the scene
  /// above it is popped); a layer overriding this calls it first.
  void onEnter() override {
    Scene_Parent::onEnter();
    Game_Trace::Trace_SceneOf<Layer>();
  }

 protected:
  static engine::Scene* makeScene(const engine::Vec2* gravity) {
    engine::Scene* scene = gravity ? engine::Scene::createWithPhysics(*gravity) : engine::Scene::create();
    Layer* layer = create();
    if (!layer) return scene;
    instance = layer;
    layer->m_pSelf = layer;
    scene->addChild(layer);
    return scene;
  }

  ~Scene_Instance() override {
    if (instance == m_pSelf) instance = nullptr;
  }

 private:
  Layer* m_pSelf = nullptr;  // compared, never used, once the layer is being destroyed
};
