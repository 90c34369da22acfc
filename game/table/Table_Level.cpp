// Reading of the level table; see Table_Level.h.
#include "table/Table_Level.h"

#include "table/Table_File.h"

// Loads the level records in file order and looks them up by position, not by their "level"
// member. The temporary Table_File lives until the full statement ends, which keeps the root view
// valid throughout Build.
Table_Level::Table_Level(const std::string& path) {
  Build(Table_File::Load(path).Get_Root());
}

Table_Level::Table_Level(const Table_Json& root) {
  Build(root);
}

void Table_Level::Build(const Table_Json& root) {
  const std::size_t count = root.Get_ArraySize("array_level");
  for (std::size_t i = 0; i < count; ++i) {
    const Table_Json e = root.Get_Object("array_level", i);
    levels_.push_back(std::make_unique<Table_LevelInfo>(e.Get_Int("level"), e.Get_Int("reqexp"),
                                                        e.Get_Int("attack"), e.Get_Int("skilllevel"),
                                                        e.Get_Int("finishpoint")));
  }
}

const Table_LevelInfo* Table_Level::Get_Levelinfo(int level) const {
  if (levels_.empty()) return nullptr;
  const int count = static_cast<int>(levels_.size());
  // With 30 entries, level 31 becomes 30 and reads index 29, while level 0 becomes 1 and reads
  // index 0.
  if (level > count) level = count;
  if (level < 1) level = 1;
  return levels_[static_cast<std::size_t>(level - 1)].get();
}

int Table_Level::Get_MaxLevel() const {
  return levels_.empty() ? 0 : levels_.back()->Get_Level();
}
