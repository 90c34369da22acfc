// Reading of the monster table; see Table_Monster.h.
#include "table/Table_Monster.h"

#include <cstdlib>

#include "table/Table_File.h"

// Fills a map of monster records from the "MonsterEdit" section and answers lookups by index, as a
// random draw or as a full list. Build copies what it needs out of the JSON, so the parsed file
// can go away after construction. The map owns the records; callers get plain pointers that end
// with the table or when Add_MonsterInfo replaces that index.
Table_Monster::Table_Monster(const std::string& path) {
  Build(Table_File::Load(path).Get_Root());
}

Table_Monster::Table_Monster(const Table_Json& root) {
  Build(root);
}

void Table_Monster::Build(const Table_Json& root) {
  const Table_Json section = root.Get_Section("MonsterEdit");
  const std::size_t count = section.Get_ArraySize("monster");
  for (std::size_t i = 0; i < count; ++i) {
    const Table_Json m = section.Get_Object("monster", i);
    // Read in file order so that a fault names the first broken member.
    const int index = m.Get_Int("index");
    const std::string name = m.Get_String("name");
    const int type = m.Get_Int("type");
    const std::string path = m.Get_String("path");
    const std::string thumb = m.Get_String("thmubpath");
    const std::string clearThumb = m.Get_String("clearthmubpath");
    // Hit points are read as an integer, so a fractional value in the file throws instead of being
    // rounded.
    const float hp = static_cast<float>(m.Get_Int("hp"));
    Add_MonsterInfo(index, name, type, path, thumb, clearThumb, hp, m.Get_Int("exp"), m.Get_Int("x"),
                    m.Get_Int("y"));
  }
}

void Table_Monster::Add_MonsterInfo(int index, const std::string& name, int type,
                                    const std::string& imagePath, const std::string& thumbPath,
                                    const std::string& clearThumbPath, float maxHp, int exp, int x, int y) {
  monsters_[index] = std::make_unique<Table_MonsterInfo>(index, name, type, imagePath, thumbPath,
                                                         clearThumbPath, maxHp, exp, x, y);
}

const Table_MonsterInfo* Table_Monster::Get_MonsterInfo(int index) const {
  const auto it = monsters_.find(index);
  return it == monsters_.end() ? nullptr : it->second.get();
}

const Table_MonsterInfo* Table_Monster::Get_RandomMonster() const {
  if (monsters_.empty()) return nullptr;
  // Indices in the file need not be contiguous, so the draw picks a position
  // among the existing records rather than computing a key.
  std::vector<const Table_MonsterInfo*> pool;
  for (const auto& [index, info] : monsters_) {
    if (index != kFinalMonsterIndex) pool.push_back(info.get());
  }
  // The map is not empty here, so an empty pool means that its sole record is the final form.
  if (pool.empty()) return monsters_.begin()->second.get();
  // lrand48 never returns a negative number, so the cast keeps its value. With indices 1, 2 and 39
  // the pool holds two records, and a draw of 7 picks position 1, monster 2.
  return pool[static_cast<std::size_t>(lrand48()) % pool.size()];
}

std::vector<const Table_MonsterInfo*> Table_Monster::Get_MonsterList() const {
  std::vector<const Table_MonsterInfo*> list;
  for (const auto& [index, info] : monsters_) list.push_back(info.get());
  return list;
}
