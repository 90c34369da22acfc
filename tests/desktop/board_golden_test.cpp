// Golden screenshots of the puzzle board on its road from the software
// renderer: a full board with a three-car drag in progress (picked cars and
// the head marked), and the clue cursors shown after a timeout.
#include "engine/sprite.h"
#include "game/board_fixture.h"
#include "golden.h"

namespace {

class GoldenBoard : public BoardTest {
 protected:
  void SetUp() override {
    Build(5);
    game->Set_StageNum(0);
    game->Set_HintLength(3);
    auto* backdrop = engine::ColorLayer::create({23, 20, 42, 255}, {720, 1280});
    scene->addChild(backdrop, -2);
    auto* road = engine::Sprite::create("Image/Road/object_road_city.png");
    road->setAnchorPoint({0, 0});
    road->setPosition(kBoardOrigin);
    scene->addChild(road, -1);
    UntilHint();
  }
  engine::Image Render() { return golden::RenderRunningScene(720, 1280); }
};

TEST_F(GoldenBoard, DragOfThreeCarsWithTheHeadMarked) {
  const auto path = board->Get_HintPath();
  ASSERT_EQ(path.size(), 3u);
  Down(CellOf(path[0]));
  Frames(1);
  Move(CellOf(path[1]));
  Frames(1);
  Move(CellOf(path[2]));
  Frames(20);  // the cursors have shrunk to their size
  golden::ExpectMatches(Render(), "board_drag");
}

TEST_F(GoldenBoard, ClueCursorsAfterATimeout) {
  game->Set_GameState(GAMESTATE_GAME_DAMAGE);
  Frames(20);
  golden::ExpectMatches(Render(), "board_clue");
}

}  // namespace
