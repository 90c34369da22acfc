// The autoplayer; see autoplay.h.
#include "autoplay.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "object/Object_TileMap.h"
#include "property/Property_Game.h"
#include "scene/Dialog_NormalConfirm.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Dialog_Tutorial.h"
#include "scene/Scene_Game.h"

namespace voltaris {
namespace {

engine::Vec2 CentreOf(const engine::Node* node) {
  const engine::Size size = node->contentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Whether `node` is `root` or below it with it and every node between
// visible, as a finger can touch it only then.
bool ShownBelow(const engine::Node* node, const engine::Node* root) {
  for (; node; node = node->parent()) {
    if (!node->isVisible()) return false;
    if (node == root) return true;
  }
  return false;
}

// The chain from the root down to `node`, the root first.
std::vector<const engine::Node*> ChainOf(const engine::Node* node) {
  std::vector<const engine::Node*> chain;
  for (; node; node = node->parent()) chain.push_back(node);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// Whether `a` comes before `b` in a depth-first walk of their common tree
// (a parent before its children, children in their order).
bool WalksBefore(const engine::Node* a, const engine::Node* b) {
  const std::vector<const engine::Node*> chainA = ChainOf(a), chainB = ChainOf(b);
  std::size_t level = 0;
  while (level < chainA.size() && level < chainB.size() && chainA[level] == chainB[level]) ++level;
  if (level == chainA.size()) return true;   // a is b or above it
  if (level == chainB.size()) return false;  // b is above a
  for (const auto& child : chainA[level - 1]->children()) {
    if (child.get() == chainA[level]) return true;
    if (child.get() == chainB[level]) return false;
  }
  return false;
}

// The visible, enabled widget below `root` (hidden subtrees skipped, as a
// finger cannot touch them) whose name comes first in `names`, of those the
// first a depth-first walk meets. The bot asks on nearly every frame and the
// battle's tree is large, so it looks through the live widgets, far fewer
// than the nodes, and climbs from the few whose name fits.
template <std::size_t N>
const engine::Node* FindShownWidget(const engine::Node* root, const char* const (&names)[N]) {
  std::size_t lengths[N];
  for (std::size_t i = 0; i < N; ++i) lengths[i] = std::char_traits<char>::length(names[i]);
  std::size_t best = N;
  const engine::Widget* found = nullptr;
  for (const engine::Widget* widget : engine::Widget::liveWidgets()) {
    const std::string& name = widget->name();
    std::size_t i = 0;
    while (i < N && (name.size() != lengths[i] || name.compare(names[i]) != 0)) ++i;
    if (i > best || i == N || !widget->isEnabled() || !widget->isTouchEnabled()) continue;
    if (!ShownBelow(widget, root)) continue;
    if (i < best || WalksBefore(widget, found)) {
      best = i;
      found = widget;
    }
  }
  return found;
}

}  // namespace

const engine::Node* Autoplayer::findForwardButton() {
  const engine::Scene* scene = engine::Director::instance().runningScene();
  if (!scene) return nullptr;
  return FindShownWidget(scene, kForwardButtons);
}

std::optional<InputEvent> Autoplayer::next(uint64_t frame) {
  if (steps_.empty()) {
    if (wait_ > 0) {
      --wait_;
      return std::nullopt;
    }
    plan();
    if (steps_.empty()) return std::nullopt;
  }
  const Step step = steps_.front();
  steps_.pop_front();
  return InputEvent{frame, step.kind, step.location, 0};
}

void Autoplayer::planTap(engine::Vec2 point) {
  steps_.push_back({InputKind::TouchBegan, point});
  steps_.push_back({InputKind::TouchEnded, point});
}

void Autoplayer::plan() {
  // Nothing beneath a cover takes a touch, and the next screen is on its way.
  if (Dialog_SceneChange::Get()) {
    looked_ = false;
    return;
  }
  if (const engine::Node* button = findForwardButton()) {
    if (!looked_) {
      // A look at the screen before the finger goes down.
      looked_ = true;
      wait_ = between(30, 60);
      return;
    }
    looked_ = false;
    planTap(CentreOf(button));
    wait_ = between(20, 40);
    return;
  }
  looked_ = false;
  planBattle();
}

void Autoplayer::planBattle() {
  Scene_Game* battle = Scene_Game::Get();
  if (!battle || !battle->isRunning()) return;
  // A page of the tutorial holds the battle still until its close button shows.
  if (Dialog_Tutorial::Get()) return;
  if (Dialog_NormalConfirm* question = battle->Get_Question()) {
    // A player heading forward takes the offered tutorial the first time.
    if (engine::Button* yes = question->Get_ButtonYes(); yes && !answered_) {
      answered_ = true;
      planTap(CentreOf(yes));
      wait_ = between(20, 40);
    }
    return;
  }
  const Property_Game* game = Property_Game::Get();
  const Object_TileMap* board = battle->Get_TileMap();
  if (!board) return;
  switch (game->Get_GameState()) {
    case GAMESTATE_GAME_PLAY:
      if (game->Get_GameTouchState() == GAMETOUCHSTATE_TOUCHING || !board->Get_BoardAtRest()) break;
      if (!thought_) {
        // A look at the new hint before the finger moves.
        thought_ = true;
        wait_ = between(15, 45);
        break;
      }
      thought_ = false;
      planDrag();
      break;
    case GAMESTATE_FINISH_READY:
      if (!board->Get_FinishReady()) break;
      for (int y = 0; y < board->Get_MapHeight() && steps_.empty(); ++y) {
        for (int x = 0; x < board->Get_MapWidth() && steps_.empty(); ++x) {
          const Object_Car* car = board->Get_CarData(x, y);
          if (car && car->Get_CarState() == CARSTATE_IDLE) planTap(CentreOf(board->Get_TileData(x, y)));
        }
      }
      break;
    default:
      break;
  }
}

void Autoplayer::planDrag() {
  Scene_Game* battle = Scene_Game::Get();
  const Object_TileMap* board = battle->Get_TileMap();
  // Now and then the item car is too tempting to leave.
  for (int y = 0; y < board->Get_MapHeight(); ++y) {
    for (int x = 0; x < board->Get_MapWidth(); ++x) {
      if (board->Get_TileData(x, y)->Get_CarIndex() == INDEX_CAR_ITEM && chance(3)) {
        planTap(CentreOf(board->Get_TileData(x, y)));
        wait_ = between(30, 60);
        return;
      }
    }
  }
  std::vector<const Object_TileData*> path(board->Get_HintPath().begin(), board->Get_HintPath().end());
  if (path.empty()) return;
  if (chance(4)) std::reverse(path.begin(), path.end());
  // Drag through each cell, a few moves per cell.
  engine::Vec2 at = CentreOf(path.front());
  steps_.push_back({InputKind::TouchBegan, at});
  for (std::size_t i = 1; i < path.size(); ++i) {
    const engine::Vec2 to = CentreOf(path[i]);
    const int moves = between(2, 4);
    for (int m = 1; m <= moves; ++m) {
      const float t = static_cast<float>(m) / static_cast<float>(moves);
      steps_.push_back({InputKind::TouchMoved, {at.x + (to.x - at.x) * t, at.y + (to.y - at.y) * t}});
    }
    at = to;
  }
  steps_.push_back({InputKind::TouchEnded, at});
}

}  // namespace voltaris
