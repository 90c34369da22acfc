// A timed effect: plays the timeline of one layout file (once or looped) on a
// fresh copy of its tree, and can leave a trail of delayed, tinted copies of
// itself (after-images). Owners place it, add it, and remove it once
// Get_Dead() says its timeline has ended; a looping effect never ends by itself.
//
// A layout that is missing or broken gives an effect that shows nothing and
// (unless looping) is dead at once; the fault is reported once.
#pragma once

#include <string>

#include "engine/canvas.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/timeline.h"

class Effect_ActionObject : public engine::Node {
 public:
  /// A new effect (autoreleased) playing `path` from `startFrame` to the end.
  static Effect_ActionObject* create(const std::string& path, int startFrame, bool loop);
  Effect_ActionObject(const std::string& path, int startFrame, bool loop);

  /// The per-frame step, scheduled while the effect is in the running scene:
  /// the frame countdown, then one more after-image if any remain.
  void Update_Effect(float seconds);
  /// True once a non-looping effect's timeline has reached its end frame (or
  /// its countdown ran out), or after Set_Dead(true).
  bool Get_Dead();
  void Set_Dead(bool dead) { m_bDead = dead; }
  /// Asks for `count` after-images, one per frame from the next one on, each a
  /// copy of the layout tinted `color` at `opacity` (0 to 255), additive when
  /// asked; the main animation is raised to z-order `count` above them all.
  void Set_AfterEffect(engine::Color3 color, int count, float opacity, bool additive);
  /// Timeline frames per game frame (1 is 60 per second).
  void Set_TimeSpeed(float speed);
  /// The loaded tree (never null; empty when the layout could not be read).
  engine::Node* Get_RootNode() const { return m_pRootNode; }
  engine::Timeline* Get_Timeline() const { return m_pTimeline; }
  int Get_AfterEffectsLeft() const { return m_nAfterEffectCount; }

  /// Colours a node and every node below it.
  static void Set_Color(engine::Node* node, engine::Color3 color);
  /// Gives every sprite of a subtree the blend mode.
  static void Set_BlendFunc(engine::Node* node, engine::BlendMode blend);

 private:
  /// Loads the tree and a timeline over it; an empty node and timeline when broken.
  static engine::Node* Load_Root(const std::string& path, engine::Timeline** timeline);
  void Add_AfterImage();

  std::string m_strPath;
  engine::Node* m_pRootNode = nullptr;      // child of this node
  engine::Timeline* m_pTimeline = nullptr;  // runs on the root node, which keeps it
  int m_nStartFrame = 0;
  bool m_bLoop = false;
  bool m_bDead = false;
  int m_nFrameCountdown = 0;
  int m_nAfterEffectCount = 0;
  float m_fAfterEffectOpacity = 255;
  engine::Color3 m_AfterEffectColor{255, 255, 255};
  bool m_bAfterEffectAdditive = false;
  bool m_bAfterEffect = false;
};
