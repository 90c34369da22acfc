// The asset check; see Asset_Check.h.
#include "app/Asset_Check.h"

#include <algorithm>
#include <map>

#include "engine/files.h"
#include "engine/layout.h"
#include "engine/media_probe.h"
#include "engine/texture.h"
#include "object/Object_Car.h"
#include "object/Object_CityDirection.h"
#include "object/Object_Monster.h"
#include "object/Object_Robot.h"
#include "object/Object_RobotCombine.h"
#include "scene/Dialog_GameClear.h"
#include "scene/Dialog_GameFail.h"
#include "scene/Dialog_GetParts.h"
#include "scene/Dialog_GetSkill.h"
#include "scene/Dialog_NormalConfirm.h"
#include "scene/Dialog_Option.h"
#include "scene/Dialog_RobotSetting.h"
#include "scene/Dialog_SceneChange.h"
#include "scene/Dialog_SurvivalEnd.h"
#include "scene/Dialog_Tutorial.h"
#include "scene/Scene_ActSelect.h"
#include "scene/Scene_Game.h"
#include "scene/Scene_Logo.h"
#include "scene/Scene_MoviePlayer.h"
#include "scene/Scene_Pause.h"
#include "scene/Scene_StageSelect.h"
#include "scene/Scene_Title.h"
#include "table/Table_Car.h"
#include "table/Table_Check.h"
#include "table/Table_City.h"
#include "table/Table_CsbData.h"
#include "table/Table_Effect.h"
#include "table/Table_Game.h"
#include "table/Table_Monster.h"
#include "table/Table_MonsterInfo.h"
#include "table/Table_Road.h"
#include "table/Table_Robot.h"
#include "table/Table_RobotPartsInfo.h"
#include "table/Table_Sound.h"
#include "table/Table_Text.h"
#include "ui/UI_Controller.h"
#include "ui/UI_Hint.h"

namespace {

// Gathers asset paths from the tables and from constants of the scene, dialog and object classes,
// then reads and decodes the files behind them. Check_Assets drives the run: layouts are parsed
// before pictures and fonts are decoded, because parsing adds the paths that nodes and timeline
// keys name to the same maps. Faults from layouts and decoders collect in one vector and are
// written after the summaries. The picture and sound lists read the Table_Game registry, so they
// are built only once the tables have passed.
void AddAll(std::vector<std::string>& to, const std::vector<std::string>& from) {
  for (const auto& path : from)
    if (!path.empty()) to.push_back(path);
}

// Every printable ASCII character: counters, names and English texts.
constexpr const char* kLatinSample =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// One asset to check: where a layout names it (empty when the code does) and,
// for a font, the text it must draw.
struct Wanted {
  std::string namedBy;
  std::string sample;
};
using WantedAssets = std::map<std::string, Wanted>;

// The first place that names a path is the one a fault message gives.
void Want(WantedAssets& assets, const std::string& path, const std::string& namedBy = {},
          std::string_view sample = {}) {
  // A node without a picture gives an empty path, which must not become a map entry, or the check
  // would try to read a file with no name.
  if (path.empty()) return;
  // try_emplace leaves an existing entry's namedBy alone, while the sample grows on each call: two
  // text nodes showing "AB" and "BC" in one font keep the first node's place and the sample
  // "ABBC". A path that WantAll put in first keeps its empty namedBy even when a layout names it
  // later.
  assets.try_emplace(path, Wanted{namedBy, {}}).first->second.sample += sample;
}

void WantAll(WantedAssets& assets, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) Want(assets, path);
}

// The pictures and fonts of one node and its children; `where` is the node's
// place in the document ("nodes[3].children[0]"). A text node's own text joins
// its font's sample: a layout must not show a character its font lacks.
void WantNodeAssets(const engine::NodeDesc& node, const std::string& where, WantedAssets& images,
                    WantedAssets& fonts) {
  Want(images, node.image, where);
  for (const std::string& image : node.images) Want(images, image, where);
  if (node.kind == engine::NodeKind::Text) Want(fonts, node.font, where, node.text);
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    // Each level extends the place, so the second child of nodes[3] is reported as
    // "nodes[3].children[1]".
    WantNodeAssets(node.children[i], where + ".children[" + std::to_string(i) + "]", images, fonts);
  }
}

// Reads and parses every layout: a broken one is a fault, a sound one adds
// the pictures and fonts it names. Returns how many were read.
std::size_t CheckLayouts(WantedAssets& images, WantedAssets& fonts, std::vector<std::string>& faults) {
  const std::vector<std::string> layouts = Get_LayoutAssetPaths();
  for (const std::string& layout : layouts) {
    std::string error;
    const auto text = engine::Files::read(layout, &error);
    // Both steps share one error string: when the read fails, parse is skipped and the read's
    // message is the one recorded below.
    const auto document = text ? engine::LayoutLoader::parse(*text, layout, &error) : nullptr;
    if (!document) {
      faults.push_back(error);
      continue;
    }
    for (std::size_t i = 0; i < document->nodes.size(); ++i) {
      WantNodeAssets(document->nodes[i], layout + " nodes[" + std::to_string(i) + "]", images, fonts);
    }
    const std::vector<engine::Track>& tracks = document->timeline->tracks;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
      // Only keys of an image track name a picture; those of other tracks are passed over.
      if (tracks[t].property != engine::TrackProperty::Image) continue;
      for (std::size_t k = 0; k < tracks[t].keys.size(); ++k) {
        Want(images, tracks[t].keys[k].image,
             layout + " timeline.tracks[" + std::to_string(t) + "].keys[" + std::to_string(k) + "]");
      }
    }
  }
  // Refused layouts count too, so the summary gives the length of the list, not the number that
  // passed.
  return layouts.size();
}

}  // namespace

// Repeated paths may stay in the list, since the map in Check_Assets merges them. The enum loops
// include their last value, so a kind added after INDEX_CAR_18, INDEXCITY_SPACE,
// EFFECT_CURSOR_BLUE or ROBOTPARTS_LEG is not checked until its bound is moved.
std::vector<std::string> Get_ImageAssetPaths() {
  Table_Game* tables = Table_Game::Get();
  std::vector<std::string> paths;
  const Table_Car* cars = tables->Get_CarTable();
  for (int kind = INDEX_CAR_1; kind <= INDEX_CAR_18; ++kind) {
    AddAll(paths, {cars->Get_CarImagePath(Index_Car(kind)), cars->Get_ShadowImagePath(Index_Car(kind))});
  }
  // Gives object_car13_1.png to object_car13_3.png, whose names are built here rather than taken
  // from the car table.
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
      // An index that yields no part is skipped instead of being dereferenced.
      if (const Table_RobotPartsInfo* part = robot->Get_RobotPartsInfo(RobotParts(slot), i)) {
        AddAll(paths, part->Get_ImagepathVector());
      }
    }
  }
  AddAll(paths,
         {"Image/UI/Background/ipad_letterboxcover.png", "Image/UI/Background/3gs_letterboxcover.png"});
  AddAll(paths, Scene_Pause::Get_KoreanImagePaths());
  AddAll(paths, Scene_Title::Get_KoreanImagePaths());
  AddAll(paths, Dialog_GetParts::Get_KoreanImagePaths());  // the new-skill dialog shows the same OK
  AddAll(paths, Dialog_RobotSetting::Get_KoreanImagePaths());
  AddAll(paths, Object_RobotCombine::Get_SkyImagePaths());
  return paths;
}

std::vector<std::string> Get_SoundAssetPaths() {
  const Table_Sound* sound = Table_Game::Get()->Get_SoundTable();
  std::vector<std::string> paths;
  AddAll(paths, sound->Get_SfxSoundPathList());
  AddAll(paths, sound->Get_MusicSoundPathList());
  return paths;
}

// Check_Assets enters these before any layout is read, so both fonts are probed even when no
// layout uses them.
std::vector<std::string> Get_FontAssetPaths() {
  return {Table_Text::kKoreanFont, "Font/joystix monospace.ttf"};
}

// Joins the constants of the classes with the paths the built-in tables give. It works on its own
// Table_Effect and not on the registry, which lets Check_Assets call it even after the tables were
// refused.
std::vector<std::string> Get_LayoutAssetPaths() {
  std::vector<std::string> paths = {
      Scene_Logo::kLayoutPath,
      Scene_Title::kLayoutPath,
      Scene_ActSelect::kLayoutPath,
      Scene_ActSelect::kPageLayoutPath,
      Scene_StageSelect::kLayoutPath,
      Scene_StageSelect::kRowLayoutPath,
      Scene_StageSelect::kStageLayoutPath,
      Scene_StageSelect::kHintLayoutPath,
      Scene_Pause::kLayoutPath,
      Dialog_SceneChange::kLayoutPath,
      Dialog_RobotSetting::kLayoutPath,
      Dialog_NormalConfirm::kLayoutPath,
      Dialog_Option::kLayoutPath,
      Dialog_GameClear::kLayoutPath,
      Dialog_GameFail::kLayoutPath,
      Dialog_SurvivalEnd::kLayoutPath,
      Dialog_GetParts::kLayoutPath,
      Dialog_GetSkill::kLayoutPath,
      Dialog_Tutorial::kLayoutPath,
      UI_Hint::kMonsterIconPath,
      UI_Controller::kBatteryRecoverPath,
      UI_Controller::kCombineIncreasePath,
      UI_Controller::kAttackIncreasePath,
      UI_Controller::kFinisherPath,
      Object_Monster::kLayoutPath,
      Object_Monster::kDamagePath,
      Object_Robot::kLayoutPath,
  };
  AddAll(paths, Scene_Game::Get_LayoutPaths());
  AddAll(paths, Object_Car::Get_LayoutPaths());
  AddAll(paths, Object_CityDirection::Get_LayoutPaths());
  AddAll(paths, Object_RobotCombine::Get_LayoutPaths());
  for (const Index_Movie movie : {MOVIE_OPENING, MOVIE_ACT2, MOVIE_ACT3, MOVIE_ENDING}) {
    AddAll(paths, {Scene_MoviePlayer::Get_MovieInfo(movie).layoutPath});
  }
  // Named by the built-in tables, which need no files to be made.
  const Table_Effect effects;
  // AddAll drops the empty path of an action that has no layout.
  for (int action = EFFECTACTION_CARJUMP; action <= EFFECTACTION_COMBINESIGN; ++action) {
    AddAll(paths, {effects.Get_EffectActionPath(Index_EffectAction(action))});
  }
  for (int item = CSBDATA_ACT; item <= CSBDATA_ABILITYINFO; ++item) {
    AddAll(paths, {Table_CsbData::Get_LayoutPath(ITEM_CSBDATA(item))});
  }
  // std::unique removes only neighbouring repeats, so the sort has to come first. Without both, a
  // layout named twice would be parsed, counted and reported twice.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

// Korean texts are added only when the path equals kKoreanFont exactly; another font is tried with
// the Latin sample and the English texts, plus whatever the layouts show in it.
std::string Get_FontSampleText(const std::string& fontPath) {
  std::string sample = kLatinSample;
  const bool korean = fontPath == Table_Text::kKoreanFont;
  for (int text = C_R_TEXT_CITY; text <= C_R_TEXT_EXP; ++text) {
    sample += Table_Text::Get_EnglishText(C_R_TEXT(text));
    if (korean) sample += Table_Text::Get_KoreanText(C_R_TEXT(text));
  }
  return sample;
}

// A fault does not end the run: each stage goes on, so one call reports as much as it can find.
bool Check_Assets(std::ostream& out, std::ostream& err) {
  // Judge the files under the asset root as they are now, not tables read earlier.
  Table_Game::Clear();
  std::vector<std::string> faults;
  WantedAssets images, sounds, fonts;
  // Without readable tables the pictures and sounds they name are unknown; layouts and fonts are still
  // checked.
  const bool tablesOk = Check_Tables(out, err);  // a table fault is told on `err`
  if (tablesOk) {
    WantAll(images, Get_ImageAssetPaths());
    WantAll(sounds, Get_SoundAssetPaths());
  }
  WantAll(fonts, Get_FontAssetPaths());
  out << "layouts: " << CheckLayouts(images, fonts, faults) << " checked\n";
  // Has to follow CheckLayouts, which may have added fonts that the code's own list lacks; run
  // earlier, those would be tried with their layout texts alone.
  for (auto& [path, wanted] : fonts) wanted.sample = Get_FontSampleText(path) + wanted.sample;

  using Decoder = bool (*)(std::string_view bytes, const Wanted& wanted, std::string* error);
  // The map is held by reference, so a row is valid only while the local maps of Check_Assets
  // live.
  struct Kind {
    const char* name;
    const WantedAssets& assets;
    Decoder decodes;
  };
  // The lambdas capture nothing, which is what lets them convert to the plain function pointer
  // Decoder; the font's sample therefore arrives through the Wanted argument.
  const Kind kinds[] = {
      {"images", images,
       [](std::string_view bytes, const Wanted&, std::string* error) {
         // The decoded picture is dropped at once; only whether decoding succeeded matters here.
         return engine::Image::decodePng(bytes, error).has_value();
       }},
      {"sounds", sounds,
       [](std::string_view bytes, const Wanted&, std::string* error) {
         return engine::probeOggVorbis(bytes, error);
       }},
      {"fonts", fonts,
       [](std::string_view bytes, const Wanted& wanted, std::string* error) {
         return engine::probeFont(bytes, wanted.sample, error);
       }},
  };
  for (const Kind& kind : kinds) {
    // The map is ordered by path, so faults within a kind come out in the same order on each run.
    for (const auto& [path, wanted] : kind.assets) {
      std::string error;
      const auto bytes = engine::Files::read(path, &error);
      if (bytes && kind.decodes(*bytes, wanted, &error)) continue;
      // A decoder sees only bytes and cannot name the file, so the path goes in front; a failed
      // read's message is kept as it came. A decoder error "bad data" for a.png, first named by
      // node 3 of b.json, ends as "a.png: bad data (named by b.json nodes[3])".
      if (bytes) error = path + ": " + error;
      if (!wanted.namedBy.empty()) error += " (named by " + wanted.namedBy + ")";
      faults.push_back(error);
    }
    // Counts the paths tried, failed ones included. After a table fault the sounds line shows 0
    // and the images line covers only pictures that layouts name.
    out << kind.name << ": " << kind.assets.size() << " checked\n";
  }
  for (const std::string& fault : faults) err << fault << "\n";
  // Table faults went straight to `err` and are not in `faults`, so both conditions are needed.
  return tablesOk && faults.empty();
}
