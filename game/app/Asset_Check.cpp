// The asset check; see Asset_Check.h.
#include "app/Asset_Check.h"

#include <set>

#include "engine/files.h"
#include "engine/media_probe.h"
#include "engine/texture.h"
#include "table/Table_Car.h"
#include "table/Table_Check.h"
#include "table/Table_City.h"
#include "table/Table_Effect.h"
#include "table/Table_Game.h"
#include "table/Table_Monster.h"
#include "table/Table_MonsterInfo.h"
#include "table/Table_Road.h"
#include "table/Table_Robot.h"
#include "table/Table_RobotPartsInfo.h"
#include "table/Table_Sound.h"

namespace {

void AddAll(std::vector<std::string>& to, const std::vector<std::string>& from) {
  for (const auto& path : from)
    if (!path.empty()) to.push_back(path);
}

}  // namespace

std::vector<std::string> Get_ImageAssetPaths() {
  Table_Game* tables = Table_Game::Get();
  std::vector<std::string> paths;
  const Table_Car* cars = tables->Get_CarTable();
  for (int kind = INDEX_CAR_1; kind <= INDEX_CAR_18; ++kind) {
    AddAll(paths, {cars->Get_CarImagePath(Index_Car(kind)), cars->Get_ShadowImagePath(Index_Car(kind))});
  }
  for (int frame = 1; frame < 4; ++frame)
    paths.push_back("Image/Car/object_car13_" + std::to_string(frame) + ".png");
  for (int city = INDEXCITY_CITY; city <= INDEXCITY_SPACE; ++city) {
    const auto c = Index_City(city);
    AddAll(paths, tables->Get_CityTable()->Get_BuildingImagePathList(c));
    AddAll(paths, tables->Get_CityTable()->Get_BackgroundBuildingImagePath(c));
    AddAll(paths, tables->Get_CityTable()->Get_SkyImagePath(c));
    AddAll(paths, {tables->Get_RoadTable()->Get_ImagePath(c), tables->Get_RoadTable()->Get_SubImagePath(c)});
  }
  for (int effect = EFFECT_PARTICLE_CIRCLE; effect <= EFFECT_CURSOR_BLUE; ++effect) {
    AddAll(paths, {tables->Get_EffectTable()->Get_EffectImagePath(Index_Effect(effect))});
  }
  for (const Table_MonsterInfo* monster : tables->Get_MonsterTable()->Get_MonsterList()) {
    AddAll(paths,
           {monster->Get_ImagePath(), monster->Get_ImageThumbPath(), monster->Get_ImageClearThumbPath()});
  }
  const Table_Robot* robot = tables->Get_RobotTable();
  for (int slot = ROBOTPARTS_HEAD; slot <= ROBOTPARTS_LEG; ++slot) {
    for (int i = 0; i < robot->Get_PartsCount(RobotParts(slot)); ++i) {
      if (const Table_RobotPartsInfo* part = robot->Get_RobotPartsInfo(RobotParts(slot), i)) {
        AddAll(paths, part->Get_ImagepathVector());
      }
    }
  }
  AddAll(paths,
         {"Image/UI/Background/ipad_letterboxcover.png", "Image/UI/Background/3gs_letterboxcover.png"});
  return paths;
}

std::vector<std::string> Get_SoundAssetPaths() {
  const Table_Sound* sound = Table_Game::Get()->Get_SoundTable();
  std::vector<std::string> paths;
  AddAll(paths, sound->Get_SfxSoundPathList());
  AddAll(paths, sound->Get_MusicSoundPathList());
  return paths;
}

std::vector<std::string> Get_FontAssetPaths() {
  return {"Font/NanumBarunGothic.ttf", "Font/joystix monospace.ttf"};
}

bool Check_Assets(std::ostream& out, std::ostream& err) {
  // Judge the files under the asset root as they are now, not tables read earlier.
  Table_Game::Clear();
  if (!Check_Tables(out, err)) return false;
  struct Kind {
    const char* name;
    std::vector<std::string> paths;
    bool (*decodes)(std::string_view bytes, std::string* error);
  };
  const Kind kinds[] = {
      {"images", Get_ImageAssetPaths(),
       [](std::string_view bytes, std::string* error) {
         return engine::Image::decodePng(bytes, error).has_value();
       }},
      {"sounds", Get_SoundAssetPaths(),
       [](std::string_view bytes, std::string* error) { return engine::probeOggVorbis(bytes, error); }},
      {"fonts", Get_FontAssetPaths(), &engine::probeFont},
  };
  for (const Kind& kind : kinds) {
    const std::set<std::string> unique(kind.paths.begin(), kind.paths.end());
    for (const std::string& path : unique) {
      std::string error;
      const auto bytes = engine::Files::read(path, &error);
      if (!bytes) {
        err << error << "\n";
        return false;
      }
      if (!kind.decodes(*bytes, &error)) {
        err << path << ": " << error << "\n";
        return false;
      }
    }
    out << kind.name << ": " << unique.size() << " checked\n";
  }
  return true;
}
