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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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

// The part slots of the robot parts table and the bone pictures each fills.
const struct {
  const char* array;
  std::vector<const char*> files;
} kSlots[] = {
    {"head", {"head.png"}},
    {"body", {"Body.png"}},
    {"frontarm", {"B_Shoulder.png", "B_altong.png", "B_arm.png"}},
    {"backarm", {"F_Shoulder.png", "F_altong.png", "F_arm.png"}},
    {"leg", {"B_Thigh.png", "B_feet.png", "F_thigh.png", "F_feet.png"}},
};

TEST(Art, EveryRobotPartFolderHoldsTheBonesOfItsSlot) {
  rapidjson::Document doc = ReadJson(std::string(VOLTARIS_CONTENT_DIR) + "/tables/robotparts.json");
  ASSERT_TRUE(doc.IsObject());
  // One skeleton for every set: a bone picture has the same size in every folder.
  std::string first_folder;
  for (const auto& s : kSlots)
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

// The solid (more than half opaque) pixels of a picture, row by row.
struct Mask {
  int w = 0, h = 0;
  std::vector<bool> solid;
  bool at(int x, int y) const { return solid[static_cast<size_t>(y) * w + x]; }
};

Mask LoadMask(const std::string& rel) {
  Mask m;
  cairo_surface_t* s = cairo_image_surface_create_from_png(AssetPath(rel).c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    m.w = cairo_image_surface_get_width(s);
    m.h = cairo_image_surface_get_height(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    m.solid.resize(static_cast<size_t>(m.w) * m.h);
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x) {
        uint32_t px;
        std::memcpy(&px, d + y * stride + x * 4, 4);
        m.solid[static_cast<size_t>(y) * m.w + x] = (px >> 24) > 128;
      }
  }
  cairo_surface_destroy(s);
  return m;
}

TEST(Art, MonstersStandOnTheBottomEdgeWithNothingCutOff) {
  rapidjson::Document doc = ReadJson(std::string(VOLTARIS_CONTENT_DIR) + "/tables/stagemonstertable.json");
  ASSERT_TRUE(doc.IsObject());
  for (const auto& m : doc["MonsterEdit"]["monster"].GetArray()) {
    int size = m["index"].GetInt() == 39 ? 600 : 500;  // the final form towers over the rest
    ExpectPicture(m["thmubpath"].GetString(), 180, 180);
    ExpectPicture(m["clearthmubpath"].GetString(), 180, 180);
    Mask mask = LoadMask(m["path"].GetString());
    SCOPED_TRACE(m["path"].GetString());
    ASSERT_EQ(mask.w, size);
    ASSERT_EQ(mask.h, size);
    int x0 = size, y0 = size, x1 = -1, y1 = -1;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (mask.at(x, y)) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
    // A solid pixel on the picture's edge is a tail, wing or horn cut off by it.
    EXPECT_GT(x0, 0);
    EXPECT_GT(y0, 0);
    EXPECT_LT(x1, size - 1);
    EXPECT_LT(y1, size - 1);
    EXPECT_GE(y1, size - 16) << "the feet stand on the bottom edge";
    // Shrunk to fit, a monster still fills its picture: the smallest stand about 0.7 of it tall or wide.
    EXPECT_GT(std::max(x1 - x0, y1 - y0), size * 0.6) << "drawn too small";
  }
}

// Share of the solid pixels of either picture that only one of them has (0: the same outline).
double OutlineDifference(const std::vector<Mask>& a, const std::vector<Mask>& b) {
  long only_one = 0, either = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].w != b[i].w || a[i].h != b[i].h) return 1;
    for (size_t k = 0; k < a[i].solid.size(); ++k) {
      only_one += a[i].solid[k] != b[i].solid[k];
      either += a[i].solid[k] || b[i].solid[k];
    }
  }
  return either ? static_cast<double>(only_one) / either : 0;
}

// The solid part of a mask (its bounding box) resampled to n x n, so outlines compare whatever their size.
Mask FitToBox(const Mask& m, int n = 100) {
  int x0 = m.w, y0 = m.h, x1 = 0, y1 = 0;
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.at(x, y)) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
      }
  Mask out;
  out.w = out.h = n;
  out.solid.resize(static_cast<size_t>(n) * n);
  if (x1 <= x0 || y1 <= y0) return out;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      out.solid[static_cast<size_t>(j) * n + i] = m.at(x0 + static_cast<int>((i + 0.5) * (x1 - x0) / n),
                                                       y0 + static_cast<int>((j + 0.5) * (y1 - y0) / n));
  return out;
}

TEST(Art, MonstersOfOneActHaveOutlinesOfTheirOwn) {
  rapidjson::Document doc = ReadJson(std::string(VOLTARIS_CONTENT_DIR) + "/tables/stagemonstertable.json");
  ASSERT_TRUE(doc.IsObject());
  std::map<int, std::string> path_of;
  for (const auto& m : doc["MonsterEdit"]["monster"].GetArray())
    path_of[m["index"].GetInt()] = m["path"].GetString();
  for (const auto& act : doc["StageEdit"]["act"].GetArray()) {
    std::set<int> in_act;
    for (const auto& stage : act["stage"].GetArray())
      for (const auto& i : stage["monster"].GetArray()) in_act.insert(i.GetInt());
    std::vector<int> list(in_act.begin(), in_act.end());
    std::map<int, Mask> masks;
    for (int i : list) masks[i] = FitToBox(LoadMask(path_of[i]));
    // Recoloured copies of one body, brought to one size, differ by only a few per cent (horns, spikes).
    for (size_t a = 0; a < list.size(); ++a)
      for (size_t b = a + 1; b < list.size(); ++b)
        EXPECT_GT(OutlineDifference({masks[list[a]]}, {masks[list[b]]}), 0.08)
            << act["name"].GetString() << ": monsters " << list[a] << " and " << list[b] << " look alike";
  }
}

TEST(Art, EquippingAnotherPartOfASlotChangesTheOutline) {
  rapidjson::Document doc = ReadJson(std::string(VOLTARIS_CONTENT_DIR) + "/tables/robotparts.json");
  ASSERT_TRUE(doc.IsObject());
  for (const auto& slot : kSlots) {
    std::vector<std::string> folders;
    for (const auto& p : doc["parts"][slot.array].GetArray())
      if (std::find(folders.begin(), folders.end(), p["path"].GetString()) == folders.end())
        folders.push_back(p["path"].GetString());
    std::vector<std::vector<Mask>> masks;
    for (const std::string& f : folders) {
      masks.emplace_back();
      for (const char* file : slot.files) masks.back().push_back(LoadMask(f + "/" + file));
    }
    // Another tier of the same family differs least: a crest, a fin, a guard.
    for (size_t a = 0; a < folders.size(); ++a)
      for (size_t b = a + 1; b < folders.size(); ++b)
        EXPECT_GT(OutlineDifference(masks[a], masks[b]), 0.015)
            << slot.array << ": " << folders[a] << " and " << folders[b] << " have the same outline";
  }
}

TEST(Art, EveryBoneIsSolidAtItsPivot) {
  // The joint each bone turns about (anchor, (0, 0) bottom left), as the robot layout places them.
  const std::map<std::string, std::pair<double, double>> pivots = {
      {"head.png", {0.50, 0.10}},     {"Body.png", {0.50, 0.50}},    {"B_Shoulder.png", {0.50, 0.50}},
      {"B_altong.png", {0.50, 0.88}}, {"B_arm.png", {0.50, 0.90}},   {"F_Shoulder.png", {0.50, 0.50}},
      {"F_altong.png", {0.50, 0.88}}, {"F_arm.png", {0.50, 0.90}},   {"B_Thigh.png", {0.50, 0.90}},
      {"B_feet.png", {0.55, 0.92}},   {"F_thigh.png", {0.50, 0.90}}, {"F_feet.png", {0.55, 0.92}},
  };
  rapidjson::Document doc = ReadJson(std::string(VOLTARIS_CONTENT_DIR) + "/tables/robotparts.json");
  ASSERT_TRUE(doc.IsObject());
  for (const auto& slot : kSlots)
    for (const auto& p : doc["parts"][slot.array].GetArray())
      for (const char* file : slot.files) {
        Mask m = LoadMask(std::string(p["path"].GetString()) + "/" + file);
        ASSERT_GT(m.w, 0) << p["path"].GetString() << "/" << file;
        auto [ax, ay] = pivots.at(file);
        int x = static_cast<int>(ax * m.w), y = static_cast<int>((1 - ay) * m.h);
        EXPECT_TRUE(m.at(x, y)) << p["path"].GetString() << "/" << file << ": no joint at the pivot";
      }
}

// Runs the generator into a fresh folder; returns its exit status and what it printed on stderr.
struct ArtRun {
  int status;
  std::string err;
  std::string out_dir;
};

ArtRun RunArtgen(const std::string& name, const std::string& monsters, const std::string& parts,
                 const std::string& only = "") {
  // The process id keeps two test runs on one machine (two build folders) apart.
  fs::path dir = fs::temp_directory_path() / ("voltaris_art_test_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string err_file = (dir / "stderr.txt").string();
  std::string cmd = std::string("'") + VOLTARIS_ARTGEN + "' --out '" + (dir / "assets").string() +
                    "' --font '" + VOLTARIS_ART_FONT + "'";
  if (!monsters.empty()) cmd += " --monsters '" + monsters + "'";
  if (!parts.empty()) cmd += " --parts '" + parts + "'";
  if (!only.empty()) cmd += " --only '" + only + "' --from '" + VOLTARIS_ASSET_DIR + "'";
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

// The generator draws its pictures in groups; each group is run on its own and compared with the
// built assets (drawn by one whole run), so the groups run in parallel and none holds the suite. The
// pictures of other groups that a group paints into its own come from the built assets. A group that drew
// differently alone than in the whole run would show here too.
const std::vector<std::string> kArtGroups = {
    "cars",    "city",        "effects",      "board_effects", "ui",       "dialogs",
    "hud",     "signs",       "assistbot",    "combine",       "results",  "tutorial",
    "rewards", "front_menus", "select_menus", "movies",        "monsters", "parts",
};

ArtRun RunArtgenGroup(const std::string& group) {
  return RunArtgen("again_" + group, Fixture("art_stagemonstertable.json"), Fixture("art_robotparts.json"),
                   group);
}

class ArtGroup : public testing::TestWithParam<std::string> {};

TEST_P(ArtGroup, TwoRunsGiveTheSameBytes) {
  ArtRun r = RunArtgenGroup(GetParam());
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
  EXPECT_GT(compared, 0) << "the group drew no picture of the game";
  fs::remove_all(fs::path(r.out_dir).parent_path());
}

INSTANTIATE_TEST_SUITE_P(Art, ArtGroup, testing::ValuesIn(kArtGroups),
                         [](const testing::TestParamInfo<std::string>& group) { return group.param; });

// The groups compared above are all the generator draws: an unknown group's message lists them.
TEST(Art, EveryPictureGroupIsCompared) {
  ArtRun r = RunArtgenGroup("none");
  EXPECT_EQ(r.status, 2);
  std::string listed;
  for (const std::string& group : kArtGroups) listed += (listed.empty() ? "" : " ") + group;
  EXPECT_NE(r.err.find("(groups: " + listed + ")"), std::string::npos) << r.err;
  fs::remove_all(fs::path(r.out_dir).parent_path());
}

}  // namespace
