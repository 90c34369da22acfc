// The table registry; see Table_Game.h.
#include "table/Table_Game.h"

#include "table/Table_Text.h"

// Holds the one registry in a function-local static pointer that Get fills and Clear empties, both
// through Instance, which hands out a reference so that either can change it. The tables belong to
// the registry, so pointers taken from its getters dangle once Clear has run.
std::unique_ptr<Table_Game>& Table_Game::Instance() {
  static std::unique_ptr<Table_Game> instance;
  return instance;
}

Table_Game* Table_Game::Get() {
  auto& instance = Instance();
  // The constructor is private, hence new rather than make_unique. The pointer is set only after
  // every table is built, so an exception from a table file leaves it null.
  if (!instance) instance.reset(new Table_Game());
  return instance.get();
}

void Table_Game::Clear() {
  Instance().reset();
}

Table_Game::Table_Game()
    : road_(std::make_unique<Table_Road>()),
      car_(std::make_unique<Table_Car>()),
      robot_(std::make_unique<Table_Robot>()),
      tileMap_(std::make_unique<Table_TileMap>()),
      city_(std::make_unique<Table_City>()),
      stage_(std::make_unique<Table_Stage>()),
      effect_(std::make_unique<Table_Effect>()),
      monster_(std::make_unique<Table_Monster>()),
      random_(std::make_unique<Table_Random>()),
      csbData_(std::make_unique<Table_CsbData>()),
      sound_(std::make_unique<Table_Sound>()),
      level_(std::make_unique<Table_Level>()) {}

Table_Game::~Table_Game() {
  // Destroyed in creation order, not the reverse order of the members.
  road_.reset();
  car_.reset();
  robot_.reset();
  tileMap_.reset();
  city_.reset();
  stage_.reset();
  effect_.reset();
  monster_.reset();
  random_.reset();
  csbData_.reset();
  sound_.reset();
  level_.reset();
}

std::string Table_Game::Get_EncDecryptText(const std::string& text) {
  return Table_Text::Get_DecryptData(text.data(), text.size());
}

std::vector<std::string> Table_Game::StringSplit(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> fields;
  if (delimiter.empty()) {
    if (!text.empty()) fields.push_back(text);
    return fields;
  }
  const char mark = delimiter[0];
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == mark) {
      // For "a::b" this stores "a" at i = 1 and an empty field at i = 2; the "b" after the loop
      // makes three fields.
      fields.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (start < text.size()) fields.push_back(text.substr(start));
  return fields;
}
