// Checks of the generated pictures: every picture the game names is a PNG of a sane size (exact where the
// game's layout depends on it), every monster and robot part picture of the content tables exists, the
// generator stops with one message naming the file on bad tables, and two runs give the same bytes.
#include <cairo.h>
#include <gtest/gtest.h>
#include "engine/json.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string AssetPath(const std::string& relative) {
  return std::string(VOLTARIS_ASSET_DIR) + "/" + relative;
}

// Decodes a PNG; returns false with a reason when it is missing or broken.
bool DecodePng(const std::string& file, int* w, int* h, std::string* why) {
  if (!fs::exists(file)) {
    *why = "missing";
    return false;
  }
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    *w = cairo_image_surface_get_width(s);
    *h = cairo_image_surface_get_height(s);
    ok = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    if (!ok) *why = "no alpha channel";
  } else {
    *why = cairo_status_to_string(cairo_surface_status(s));
  }
  cairo_surface_destroy(s);
  return ok;
}

void ExpectPicture(const std::string& rel, int want_w = 0, int want_h = 0) {
  SCOPED_TRACE(rel);
  int w = 0, h = 0;
  std::string why;
  ASSERT_TRUE(DecodePng(AssetPath(rel), &w, &h, &why)) << why;
  EXPECT_GE(w, 8);
  EXPECT_GE(h, 8);
  EXPECT_LE(w, 1280);
  EXPECT_LE(h, 1280);
  if (want_w) {
    EXPECT_EQ(w, want_w);
  }
  if (want_h) {
    EXPECT_EQ(h, want_h);
  }
}

TEST(Art, CarPicturesAndShadowsFillOneBoardCell) {
  for (int file = 0; file < 18; ++file) {
    std::string base = "Image/Car/object_car" + std::to_string(file);
    if (file != 13) ExpectPicture(base + ".png", 180, 105);
    ExpectPicture(base + "_s.png", 180, 105);
  }
  for (int frame = 0; frame < 4; ++frame)
    ExpectPicture("Image/Car/object_car13_" + std::to_string(frame) + ".png", 180, 105);
}

TEST(Art, SceneryAndScreenPicturesHaveTheSizesTheViewsNeed) {
  struct Sized {
    std::string path;
    int w, h;  // 0: any sane size
  };
  std::vector<Sized> cases = {
      {"Image/UI/Background/ipad_letterboxcover.png", 960, 1280},
      {"Image/UI/Background/3gs_letterboxcover.png", 854, 1280},
      {"Image/Effect/CursorEffect/cursor_white.png", 180, 105},
      {"Image/Effect/CursorEffect/cursor_green.png", 180, 105},
      {"Image/Effect/CursorEffect/cursor_blue.png", 180, 105},
      {"Image/Effect/ParticleEffect/particle_circle.png", 0, 0},
      {"Image/Effect/ParticleEffect/particle_line.png", 0, 0},
      {"Image/Effect/ParticleEffect/particle_circleoutline.png", 0, 0},
      {"Image/Joint_anim/sky.png", 0, 0},
      {"Image/Joint_anim/sky_desert.png", 0, 0},
      {"Image/Joint_anim/sky_space.png", 0, 0},
      {"Image/UI/Image/button_tutorialclose.png", 0, 0},
      {"Image/UI/Image/button_tutorialclose_ko.png", 0, 0},
      {"Image/UI/Image/finish_progess_under_empty.png", 0, 0},
      {"Image/UI/ProgressBar/finish_progess_full_under.png", 0, 0},
      {"Image/UI/Button/bt_shop_norm.png", 0, 0},
      {"Image/UI/Background/bg_act4_lock.png", 0, 0},
  };
  // Sky tiles cover the 720 x 555 city view side by side; road tiles the 720-wide board, five 105-point
  // lanes.
  for (int i = 0; i < 6; ++i)
    cases.push_back({"Image/Sky/background_sky" + std::to_string(i) + ".png", 720, 555});
  for (const char* act : {"city", "desert", "space"}) {
    cases.push_back({std::string("Image/Road/object_road_") + act + ".png", 720, 525});
    cases.push_back({std::string("Image/Road/object_road_") + act + "_sub.png", 720, 0});
  }
  for (const char* l : {"b", "d", "s"}) {
    for (int i = 0; i < 5; ++i)
      cases.push_back({std::string("Image/Building/object_") + l + "_" + std::to_string(i) + ".png", 0, 0});
    cases.push_back({std::string("Image/Building/object_") + l + "_middle_0.png", 720, 0});
    cases.push_back({std::string("Image/Building/object_") + l + "_last_0.png", 720, 0});
  }
  for (int i = 0; i < 3; ++i)
    cases.push_back({"Image/Effect/Fragment/fragment_city" + std::to_string(i) + ".png", 0, 0});
  for (int act = 1; act <= 4; ++act)
    cases.push_back({"Image/UI/Background/bg_act" + std::to_string(act) + ".png", 0, 0});
  for (const char* bar : {"red", "yellow", "green", "slow"})
    cases.push_back({std::string("Image/UI/ProgressBar/progressbar_hinttime_") + bar + ".png", 0, 0});
  for (const Sized& c : cases) ExpectPicture(c.path, c.w, c.h);
}

TEST(Art, EveryButtonHasItsStatesInBothLanguages) {
  // Korean pictures the code swaps in, and the English ones the layouts carry; all three states each.
  const char* buttons[] = {"start",   "option",  "exit",    "ok",      "resume",
                           "ps_head", "ps_body", "ps_arm1", "ps_arm2", "ps_legs"};
  for (const char* b : buttons)
    for (const char* state : {"norm", "press", "dis"})
      for (const char* lang : {"", "_ko"}) {
        std::string rel = std::string("Image/UI/Button/bt_") + b + "_" + state + lang + ".png";
        ExpectPicture(rel);
      }
  // States of one button share a size so swapping them does not move the layout.
  int w0 = 0, h0 = 0, w1 = 0, h1 = 0;
  std::string why;
  ASSERT_TRUE(DecodePng(AssetPath("Image/UI/Button/bt_start_norm_ko.png"), &w0, &h0, &why));
  ASSERT_TRUE(DecodePng(AssetPath("Image/UI/Button/bt_start_press.png"), &w1, &h1, &why));
  EXPECT_EQ(w0, w1);
  EXPECT_EQ(h0, h1);
}

rapidjson::Document ReadJson(const std::string& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  rapidjson::Document doc;
  doc.Parse(ss.str().c_str());
  return doc;
}

TEST(Art, EveryMonsterOfTheTableHasItsThreePictures) {
  rapidjson::Document doc = ReadJson(std::string(VOLTARIS_CONTENT_DIR) + "/tables/stagemonstertable.json");
  ASSERT_TRUE(doc.IsObject());
  const auto& list = doc["MonsterEdit"]["monster"];
  ASSERT_GT(list.Size(), 0u);
  for (const auto& m : list.GetArray()) {
    for (const char* key : {"path", "thmubpath", "clearthmubpath"}) ExpectPicture(m[key].GetString());
  }
}

TEST(Art, EveryRobotPartFolderHoldsTheBonesOfItsSlot) {
  rapidjson::Document doc = ReadJson(std::string(VOLTARIS_CONTENT_DIR) + "/tables/robotparts.json");
  ASSERT_TRUE(doc.IsObject());
  struct Slot {
    const char* array;
    std::vector<const char*> files;
  };
  const Slot slots[] = {
      {"head", {"head.png"}},
      {"body", {"Body.png"}},
      {"frontarm", {"B_Shoulder.png", "B_altong.png", "B_arm.png"}},
      {"backarm", {"F_Shoulder.png", "F_altong.png", "F_arm.png"}},
      {"leg", {"B_Thigh.png", "B_feet.png", "F_thigh.png", "F_feet.png"}},
  };
  // One skeleton for every set: a bone picture has the same size in every folder.
  std::string first_folder;
  for (const Slot& s : slots)
    for (const auto& p : doc["parts"][s.array].GetArray())
      for (const char* f : s.files) {
        std::string folder = p["path"].GetString();
        ExpectPicture(folder + "/" + f);
        if (first_folder.empty()) first_folder = folder;
        int w = 0, h = 0, w0 = 0, h0 = 0;
        std::string why;
        if (DecodePng(AssetPath(folder + "/" + f), &w, &h, &why) &&
            DecodePng(AssetPath(first_folder + "/" + f), &w0, &h0, &why)) {
          EXPECT_EQ(w, w0) << folder << "/" << f;
          EXPECT_EQ(h, h0) << folder << "/" << f;
        }
      }
}

// Runs the generator into a fresh folder; returns its exit status and what it printed on stderr.
struct ArtRun {
  int status;
  std::string err;
  std::string out_dir;
};

ArtRun RunArtgen(const std::string& name, const std::string& monsters, const std::string& parts) {
  // The process id keeps two test runs on one machine (two build folders) apart.
  fs::path dir = fs::temp_directory_path() / ("voltaris_art_test_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string err_file = (dir / "stderr.txt").string();
  std::string cmd = std::string("'") + VOLTARIS_ARTGEN + "' --out '" + (dir / "assets").string() +
                    "' --font '" + VOLTARIS_ART_FONT + "'";
  if (!monsters.empty()) cmd += " --monsters '" + monsters + "'";
  if (!parts.empty()) cmd += " --parts '" + parts + "'";
  cmd += " >/dev/null 2>'" + err_file + "'";
  int raw = std::system(cmd.c_str());
  std::ifstream in(err_file);
  std::stringstream ss;
  ss << in.rdbuf();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ss.str(), (dir / "assets").string()};
}

std::string Fixture(const std::string& name) {
  return std::string(VOLTARIS_ART_FIXTURE_DIR) + "/" + name;
}

TEST(Art, BadTablesStopTheGeneratorWithOneMessageNamingTheFile) {
  fs::path dir = fs::temp_directory_path() / "voltaris_art_test_inputs";
  fs::create_directories(dir);
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream((dir / name).string()) << text;
    return (dir / name).string();
  };
  struct Case {
    std::string name, monsters, parts, expect;
  };
  const Case cases[] = {
      {"part without folder", "", Fixture("art_robotparts_nofolder.json"), "NOFOLDER"},
      {"parts not JSON", "", write("art_broken.json", "{\"parts\": {\"head\": [ }"), "not valid JSON"},
      {"part folder outside the assets", "",
       write("art_escape.json", R"({"parts": {"head": [{"name": "X", "path": "../../outside"}]}})"),
       "unsafe"},
      {"monster without thumbnail",
       write("art_monster_nothumb.json",
             R"({"MonsterEdit": {"monster": [{"index": 3, "path": "Image/Monster/m.png"}]}})"),
       "", "thmubpath"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArtRun r = RunArtgen("bad", c.monsters, c.parts);
    EXPECT_EQ(r.status, 1);
    std::string file = fs::path(c.monsters.empty() ? c.parts : c.monsters).filename().string();
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(r.out_dir + "/Image")) << "nothing is drawn before the tables are read";
  }
}

TEST(Art, TwoRunsGiveTheSameBytes) {
  ArtRun r = RunArtgen("again", Fixture("art_stagemonstertable.json"), Fixture("art_robotparts.json"));
  ASSERT_EQ(r.status, 0) << r.err;
  int compared = 0;
  for (const auto& e : fs::recursive_directory_iterator(r.out_dir)) {
    if (!e.is_regular_file()) continue;
    std::string rel = fs::relative(e.path(), r.out_dir).string();
    if (!fs::exists(AssetPath(rel))) continue;  // fixture-only monsters and parts
    std::ifstream a(e.path(), std::ios::binary), b(AssetPath(rel), std::ios::binary);
    std::string da((std::istreambuf_iterator<char>(a)), {}), db((std::istreambuf_iterator<char>(b)), {});
    EXPECT_TRUE(da == db) << rel << " differs between two runs";
    ++compared;
  }
  EXPECT_GT(compared, 200);
  fs::remove_all(fs::path(r.out_dir).parent_path());
}

}  // namespace
