// Timed layout effects; see Effect_ActionObject.h.
#include "object/Effect_ActionObject.h"

#include <algorithm>

#include "base/Game_Layout.h"
#include "engine/sprite.h"

Effect_ActionObject* Effect_ActionObject::create(const std::string& path, int startFrame, bool loop) {
  return engine::autoreleased<Effect_ActionObject>(path, startFrame, loop);
}

// The path, start frame and loop flag are kept because each after-image loads and plays the same
// layout again.
Effect_ActionObject::Effect_ActionObject(const std::string& path, int startFrame, bool loop)
    : m_strPath(path), m_nStartFrame(startFrame), m_bLoop(loop) {
  m_pRootNode = Load_Root(path, &m_pTimeline);
  addChild(m_pRootNode);
  m_pTimeline->play(startFrame, loop);
  // Counts updates from the end frame, whatever startFrame is. Starting at 10 of 40 still gives
  // 40, so the timeline check in Get_Dead can see the end first.
  m_nFrameCountdown = m_pTimeline->endFrame();
  schedule([this](float seconds) { Update_Effect(seconds); }, "Update_Effect");
}

engine::Node* Effect_ActionObject::Load_Root(const std::string& path, engine::Timeline** timeline) {
  const Game_Layout layout = Load_LayoutOrStandIn(path);
  layout.node->runAction(layout.timeline);
  *timeline = layout.timeline;
  return layout.node;
}

void Effect_ActionObject::Update_Effect(float) {
  // Tested before the decrement: with an end frame of 30, the 31st update marks the effect dead.
  if (!m_bLoop && m_nFrameCountdown <= 0) m_bDead = true;
  --m_nFrameCountdown;
  if (m_bAfterEffect && m_nAfterEffectCount > 0) Add_AfterImage();
}

void Effect_ActionObject::Add_AfterImage() {
  // Lowered first because the new value is also the copy's z-order. A count of 3 gives copies at
  // 2, 1 and 0, each under the one before and all under the main tree at 3. Each starts its own
  // timeline an update later than the last, which makes the trail.
  --m_nAfterEffectCount;
  engine::Timeline* timeline = nullptr;
  engine::Node* copy = Load_Root(m_strPath, &timeline);
  copy->setCascadeOpacityEnabled(true);
  copy->setCascadeColorEnabled(true);
  // Clamped before the cast, which would otherwise wrap: 300 would become 44 instead of 255.
  copy->setOpacity(static_cast<uint8_t>(std::clamp(static_cast<int>(m_fAfterEffectOpacity), 0, 255)));
  copy->setColor(m_AfterEffectColor);
  if (m_bAfterEffectAdditive) Set_BlendFunc(copy, engine::BlendMode::Additive);
  addChild(copy, m_nAfterEffectCount);
  timeline->play(m_nStartFrame, m_bLoop);
}

bool Effect_ActionObject::Get_Dead() {
  // Asking also sets the flag, so the end is noticed even between two scheduled updates.
  if (!m_bLoop && m_pTimeline->currentFrame() >= m_pTimeline->endFrame()) m_bDead = true;
  return m_bDead;
}

void Effect_ActionObject::Set_AfterEffect(engine::Color3 color, int count, float opacity, bool additive) {
  m_AfterEffectColor = color;
  m_nAfterEffectCount = count;
  m_fAfterEffectOpacity = opacity;
  m_bAfterEffectAdditive = additive;
  m_bAfterEffect = true;
  m_pRootNode->setLocalZOrder(count);
}

void Effect_ActionObject::Set_TimeSpeed(float speed) {
  m_pTimeline->setTimeSpeed(speed);
}

void Effect_ActionObject::Set_Color(engine::Node* node, engine::Color3 color) {
  node->setColor(color);
  for (const auto& child : node->children()) Set_Color(child.get(), color);
}

void Effect_ActionObject::Set_BlendFunc(engine::Node* node, engine::BlendMode blend) {
  // Nodes that are not sprites are passed over, but their children are still visited.
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setBlendMode(blend);
  for (const auto& child : node->children()) Set_BlendFunc(child.get(), blend);
}
