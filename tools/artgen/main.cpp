// artgen: draws every picture the game loads into the asset folder, at build time, from code alone.
// Usage: artgen --out DIR --font TTF [--monsters JSON] [--parts JSON] [--contact DIR] [--stamp FILE]
// The same inputs always give the same bytes. Any fault prints one line naming the file and exits 1.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "art.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: artgen --out DIR --font TTF [--monsters JSON] [--parts JSON] [--contact DIR] "
               "[--stamp FILE]\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir, font, monsters, parts, contact, stamp;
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

    artgen::Output out(out_dir);
    artgen::PaintCars(out);
    artgen::PaintCity(out);
    artgen::PaintEffects(out);
    artgen::PaintBoardEffects(out);
    artgen::PaintUi(out);
    artgen::PaintDialogs(out);
    artgen::PaintHud(out);
    artgen::PaintSigns(out);
    artgen::PaintAssistBot(out);
    artgen::PaintCombine(out);
    artgen::PaintResults(out);
    artgen::PaintTutorial(out);
    artgen::PaintRewards(out);
    artgen::PaintFrontMenus(out);
    artgen::PaintSelectMenus(out);
    artgen::PaintMovies(out);
    artgen::PaintMonsters(out, monster_list);
    artgen::PaintRobotParts(out, part_list);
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
