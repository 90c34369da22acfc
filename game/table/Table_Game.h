// The registry of the read-only game tables: creates every table once, owns
// them and hands them out. Also the repeating-key XOR that scrambles table files
// and the saved profile, and the text splitter the profile loader uses.
//
// The first Get() builds all tables and reads the three table files; a broken
// file makes it throw Table_Error and leaves no registry behind, so a later
// Get() tries again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "table/Table_Car.h"
#include "table/Table_City.h"
#include "table/Table_CsbData.h"
#include "table/Table_Effect.h"
#include "table/Table_Level.h"
#include "table/Table_Monster.h"
#include "table/Table_Random.h"
#include "table/Table_Road.h"
#include "table/Table_Robot.h"
#include "table/Table_Sound.h"
#include "table/Table_Stage.h"
#include "table/Table_TileMap.h"

class Table_Game {
 public:
  /// The registry, built with all its tables on the first call.
  static Table_Game* Get();
  /// Destroys the tables (in creation order) and the registry; a later Get() builds them again.
  static void Clear();

  Table_Road* Get_RoadTable() const { return road_.get(); }
  Table_Car* Get_CarTable() const { return car_.get(); }
  Table_Robot* Get_RobotTable() const { return robot_.get(); }
  Table_TileMap* Get_TileMapTable() const { return tileMap_.get(); }
  Table_City* Get_CityTable() const { return city_.get(); }
  Table_Stage* Get_StageTable() const { return stage_.get(); }
  Table_Effect* Get_EffectTable() const { return effect_.get(); }
  Table_Monster* Get_MonsterTable() const { return monster_.get(); }
  Table_Random* Get_RandomTable() const { return random_.get(); }
  Table_CsbData* Get_CsbDataTable() const { return csbData_.get(); }
  Table_Sound* Get_SoundTable() const { return sound_.get(); }
  Table_Level* Get_LevelTable() const { return level_.get(); }

  /// Scrambles plain bytes or descrambles scrambled ones (the XOR is its own
  /// inverse); the result has the length of the input.
  static std::string Get_EncDecryptText(const std::string& text);
  /// Splits `text` at the first character of `delimiter`. Every piece that ends at
  /// a delimiter is a field, empty ones included; the piece after the last
  /// delimiter is a field only when not empty ("a:b:" gives a and b; "" gives none).
  /// An empty delimiter gives the whole text as one field (none for empty text).
  static std::vector<std::string> StringSplit(const std::string& text, const std::string& delimiter);

  ~Table_Game();
  Table_Game(const Table_Game&) = delete;
  Table_Game& operator=(const Table_Game&) = delete;

 private:
  Table_Game();

  static std::unique_ptr<Table_Game>& Instance();

  std::unique_ptr<Table_Road> road_;
  std::unique_ptr<Table_Car> car_;
  std::unique_ptr<Table_Robot> robot_;
  std::unique_ptr<Table_TileMap> tileMap_;
  std::unique_ptr<Table_City> city_;
  std::unique_ptr<Table_Stage> stage_;
  std::unique_ptr<Table_Effect> effect_;
  std::unique_ptr<Table_Monster> monster_;
  std::unique_ptr<Table_Random> random_;
  std::unique_ptr<Table_CsbData> csbData_;
  std::unique_ptr<Table_Sound> sound_;
  std::unique_ptr<Table_Level> level_;
};
