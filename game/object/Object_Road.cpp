// The scrolling road and its traffic; see Object_Road.h.
#include "object/Object_Road.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/Game_AssetReport.h"
#include "engine/texture.h"
#include "property/Property_Game.h"
#include "table/Table_Game.h"
#include "table/Table_Random.h"

namespace {

// The kerb strip overlaps the top of its tile by this much, points.
constexpr float kKerbOverlap = 6;
// The shadow sits this far below the car picture, points.
constexpr float kShadowOffsetY = -4;

// A sprite anchored at its bottom-left corner showing `path`. A missing picture
// is reported once and leaves an empty sprite of `fallback` size.
engine::Sprite* Make_Sprite(const std::string& path, engine::Size fallback) {
  engine::Sprite* sprite = engine::Sprite::create();
  sprite->setAnchorPoint({0, 0});
  if (!sprite->setTexture(path)) {
    Report_AssetProblem(engine::TextureCache::shared().lastError());
    sprite->setContentSize(fallback);
  }
  return sprite;
}

}  // namespace

Object_Road::EnvironmentCar* Object_Road::EnvironmentCar::create(Index_Car car) {
  return engine::autoreleased<EnvironmentCar>(car);
}

Object_Road::EnvironmentCar::EnvironmentCar(Index_Car car) {
  const Table_Car* cars = Table_Game::Get()->Get_CarTable();
  const engine::Size carSize{static_cast<float>(cars->Get_Width()), static_cast<float>(cars->Get_Height())};
  engine::Sprite* shadow = Make_Sprite(cars->Get_ShadowImagePath(car), carSize);
  shadow->setPositionY(kShadowOffsetY);
  addChild(shadow);
  engine::Sprite* picture = Make_Sprite(cars->Get_CarImagePath(car), carSize);
  addChild(picture);
  setContentSize(picture->contentSize());
  const int lengths = static_cast<int>(lrand48() % 3) + 1;
  setPositionX(-picture->contentSize().width * static_cast<float>(lengths));
}

void Object_Road::EnvironmentCar::Update_EnvCar() {
  setPositionX(position().x + m_fSpeedPower);
}

Object_Road* Object_Road::create(Index_City city) {
  return engine::autoreleased<Object_Road>(city);
}

Object_Road::Object_Road(Index_City city) : m_eIndexCity(city) {
  m_nObjectType = 0;
  Table_Game* tables = Table_Game::Get();
  const Table_Road* road = tables->Get_RoadTable();
  const Table_TileMap* map = tables->Get_TileMapTable();
  // Without its picture a tile still covers the board, so the kerb and the wrap stay right.
  const engine::Size boardSize{static_cast<float>(map->Get_TileWidth() * map->Get_MapWidth()),
                               static_cast<float>(map->Get_TileHeight() * map->Get_MapHeight())};
  for (engine::Sprite*& tile : m_RoadTiles) {
    tile = Make_Sprite(road->Get_ImagePath(city), boardSize);
    // Sharp edges: a smoothed tile shows a seam where the two tiles meet.
    if (engine::Texture* texture = tile->texture()) texture->setFilter(engine::Filter::Nearest);
    engine::Sprite* kerb = Make_Sprite(road->Get_SubImagePath(city), {boardSize.width, 0});
    if (engine::Texture* texture = kerb->texture()) texture->setFilter(engine::Filter::Nearest);
    kerb->setPositionY(tile->contentSize().height - kKerbOverlap);
    tile->addChild(kerb);
    addChild(tile);
  }
  m_RoadTiles[1]->setPositionX(m_RoadTiles[0]->position().x + m_RoadTiles[0]->contentSize().width);
}

void Object_Road::Update_Orvo() {
  if (Property_Game::Get()->Get_GameState() == GAMESTATE_READY) Update_Traffic();
  Update_Scroll();
}

void Object_Road::Update_Traffic() {
  if (m_EnvCars.size() < kMaxEnvCars && Property_Game::Get()->Get_ReadyDelay() <= kLastCarStartFrame) {
    Add_EnvironmentCar();
  }
  for (EnvironmentCar* car : m_EnvCars) car->Update_EnvCar();
  // Sweep after the walk: erasing inside it would skip the car behind the one removed.
  const auto gone = std::stable_partition(m_EnvCars.begin(), m_EnvCars.end(), [](EnvironmentCar* car) {
    return car->boundingBox().minX() <= kRoadEndX;
  });
  for (auto it = gone; it != m_EnvCars.end(); ++it) (*it)->removeFromParent();
  m_EnvCars.erase(gone, m_EnvCars.end());
}

void Object_Road::Add_EnvironmentCar() {
  const Table_TileMap* map = Table_Game::Get()->Get_TileMapTable();
  std::vector<int> freeLanes;
  for (int row = 0; row < map->Get_MapHeight(); ++row) {
    const bool taken = std::any_of(m_EnvCars.begin(), m_EnvCars.end(),
                                   [row](EnvironmentCar* car) { return car->Get_Lane() == row; });
    if (!taken) freeLanes.push_back(row);
  }
  // A board with fewer rows than cars simply has no lane left to start one in.
  if (freeLanes.empty()) return;
  const int lane = freeLanes[static_cast<std::size_t>(lrand48() % static_cast<long>(freeLanes.size()))];
  EnvironmentCar* car =
      EnvironmentCar::create(static_cast<Index_Car>(Table_Random::Get_RandomInt(INDEX_CAR_1, INDEX_CAR_13)));
  car->Set_Lane(lane);
  car->setPositionY(static_cast<float>(map->Get_TileHeight() * lane) + kLaneOffsetY);
  addChild(car);
  m_EnvCars.push_back(car);
}

void Object_Road::Update_Scroll() {
  const float velocity = Property_Game::Get()->Get_RoadVelocity();
  for (engine::Sprite* tile : m_RoadTiles) {
    tile->setPositionX(tile->position().x - velocity);
    // A tile wholly off the left edge goes on behind the other. The tiles are
    // equally wide and side by side, so that is a whole number of pairs (two
    // widths) further right, however far one frame moved them.
    const float width = tile->contentSize().width;
    const float x = tile->position().x;
    if (x > -width) continue;
    float ahead = std::fmod(x + width, 2 * width);  // in (-2 widths, 0]
    if (ahead <= 0) ahead += 2 * width;
    tile->setPositionX(ahead - width);
  }
}
