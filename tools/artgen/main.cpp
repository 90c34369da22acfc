// artgen: draws every picture the game loads into the asset folder, at build time, from code alone.
// Usage: artgen --out DIR --font TTF [--monsters JSON] [--parts JSON] [--contact DIR] [--stamp FILE]
//               [--only GROUP [--from DIR]]
// --only draws one group of pictures (cars, city, ..., monsters, parts), so checks can run the groups apart;
// the pictures of other groups that it paints into its own are read from the asset folder DIR.
// The same inputs always give the same bytes. Any fault prints one line naming the file and exits 1.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "art.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: artgen --out DIR --font TTF [--monsters JSON] [--parts JSON] [--contact DIR] "
               "[--stamp FILE] [--only GROUP [--from DIR]]\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir, font, monsters, parts, contact, stamp, only, from;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) {
      Usage();
      return 2;
    }
    std::string v = argv[++i];
    if (a == "--out")
      out_dir = v;
    else if (a == "--font")
      font = v;
    else if (a == "--monsters")
      monsters = v;
    else if (a == "--parts")
      parts = v;
    else if (a == "--contact")
      contact = v;
    else if (a == "--stamp")
      stamp = v;
    else if (a == "--only")
      only = v;
    else if (a == "--from")
      from = v;
    else {
      Usage();
      return 2;
    }
  }
  if (out_dir.empty() || font.empty()) {
    Usage();
    return 2;
  }
  auto t0 = std::chrono::steady_clock::now();
  try {
    // Read the tables first so a bad table fails before anything is drawn.
    std::vector<artgen::MonsterArt> monster_list;
    std::vector<artgen::PartArt> part_list;
    if (!monsters.empty()) monster_list = artgen::ReadMonsters(monsters);
    if (!parts.empty()) part_list = artgen::ReadParts(parts);
    if (!artgen::LoadFont(font)) return 1;

    // The groups in drawing order; each draws from code and its own table alone.
    const std::vector<std::pair<std::string, std::function<void(artgen::Output&)>>> groups = {
        {"cars", artgen::PaintCars},
        {"city", artgen::PaintCity},
        {"effects", artgen::PaintEffects},
        {"board_effects", artgen::PaintBoardEffects},
        {"ui", artgen::PaintUi},
        {"dialogs", artgen::PaintDialogs},
        {"hud", artgen::PaintHud},
        {"signs", artgen::PaintSigns},
        {"assistbot", artgen::PaintAssistBot},
        {"combine", artgen::PaintCombine},
        {"results", artgen::PaintResults},
        {"tutorial", artgen::PaintTutorial},
        {"rewards", artgen::PaintRewards},
        {"front_menus", artgen::PaintFrontMenus},
        {"select_menus", artgen::PaintSelectMenus},
        {"movies", artgen::PaintMovies},
        {"monsters", [&](artgen::Output& o) { artgen::PaintMonsters(o, monster_list); }},
        {"parts", [&](artgen::Output& o) { artgen::PaintRobotParts(o, part_list); }},
    };
    if (!only.empty()) {
      bool known = false;
      std::string names;
      for (const auto& group : groups) {
        known = known || group.first == only;
        names += (names.empty() ? "" : " ") + group.first;
      }
      if (!known) {
        std::fprintf(stderr, "artgen: --only: no picture group '%s' (groups: %s)\n", only.c_str(),
                     names.c_str());
        return 2;
      }
    }

    artgen::Output out(out_dir);
    if (!only.empty()) out.SetEarlierFolder(from);
    for (const auto& group : groups) {
      if (only.empty() || group.first == only) group.second(out);
    }
    if (!contact.empty()) out.WriteContactSheets(contact);
    if (!stamp.empty()) {
      std::ofstream s(stamp, std::ios::trunc);
      s << out.count() << " pictures\n";
      if (!s) throw artgen::ArtError(stamp, "cannot write the stamp file");
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("artgen: %zu pictures in %.2f s\n", out.count(), secs);
  } catch (const artgen::ArtError& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
