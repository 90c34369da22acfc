// Built-in display texts and table-file descrambling; see Table_Text.h.
#include "table/Table_Text.h"

#include <array>
#include <cstring>
#include <map>
#include <string_view>

#include "voltaris/config.h"

namespace {

// Holds the built-in texts and answers three kinds of request from them. Display texts are found
// by position in an array, while part names and slot labels go through maps that give the key back
// when it is missing. Separately, table file bytes are descrambled with a repeating key. Nothing
// here tests the device language; the caller picks the language by the function it calls.
struct TextPair {
  const char* english;
  const char* korean;
};

// A row's position is its C_R_TEXT value, so a row inserted in the middle would shift every text
// after it. Row 18 has an empty Korean text on purpose of the data: a valid value can also yield
// an empty string.
constexpr std::array<TextPair, 23> kTexts = {{
    {"CITY", "도시"},
    {"DESERT", "사막"},
    {"SPACE", "우주기지"},
    {"SURVIVAL\n  MODE", "서바이벌\n    모드"},
    {"Do you\nwant to know\nhow to play?", "튜토리얼을\n진행하시겠습니까?"},
    {"LEVEL UP!!!", "레벨 업!!!"},
    {"LEVEL MAX!", "레벨 최대치!"},
    {"FAILED", "패배"},
    {"ARE YOU SURE?", "종료하시겠습니까?"},
    {"YOU'VE GOT A\nNEW PARTS.", "새로운 파츠를\n얻었습니다."},
    {"YOU'VE GOT A\nNEW SKILL.", "새로운 기술을\n얻었습니다."},
    {"ROCKET\nPUNCH", "\n로켓펀치"},
    {"SUPER\nROCKET\nPUNCH", "\n슈퍼 로켓 펀치"},
    {"MISSILE\nLAUNCHER", "\n미사일 런쳐"},
    {"SUPER\nMISSILE\nLAUNCHER", "\n슈퍼 미사일 런쳐"},
    {"SWORD\nATTACK", "\n소드 어택"},
    {"SUPER\nSWORD\nATTACK", "\n슈퍼 소드 어택"},
    {"YOU DEFEATED", "몬스터 격파"},
    {"MONSTER", ""},
    {"SURVIVAL MODE", "서바이벌 모드"},
    {"BEST RECORD", "최고 점수"},
    {"BEST RECORD!!", "신기록 달성!!"},
    {"EXP", "경험치"},
}};

// Part names of the robot parts table. The last four are the starter set and
// the three weapon-arm sets of the shipped campaign.
const std::map<std::string, std::string, std::less<>>& PartsNames() {
  // Built on the first call and shared by later ones, so lookups don't rebuild the map.
  static const std::map<std::string, std::string, std::less<>> names = {
      {"DIVEDUD-1", "메가보이-1"},
      {"DIVEDUD-2", "메가보이-2"},
      {"DIVEDUD-3", "메가보이-3"},
      {"R UDAR-1", "T 울프-1"},
      {"R UDAR-2", "T 울프-2"},
      {"R UDAR-3", "T 울프-3"},
      {"RAREVOV O-1", "사무라이 S-1"},
      {"RAREVOV O-2", "사무라이 S-2"},
      {"RAREVOV O-3", "사무라이 S-3"},
      {"VOVAV I-1", "스페이스 X-1"},
      {"VOVAV I-2", "스페이스 X-2"},
      {"VOVAV I-3", "스페이스 X-3"},
      {"NOVARK-1", "노바크-1"},
      {"NOVARK-2", "노바크-2"},
      {"NOVARK-3", "노바크-3"},
      {"VODU-1", "킹-1"},
      {"VODU-2", "킹-2"},
      {"VODU-3", "킹-3"},
      {"ZORVIN", "조르빈"},
      {"BASIC", "베이직"},
      {"BLASTER", "블래스터"},
      {"DRILLER", "드릴러"},
      {"CRUSHER", "크러셔"},
  };
  return names;
}

const std::map<std::string, std::string, std::less<>>& SlotLabels() {
  static const std::map<std::string, std::string, std::less<>> labels = {
      {"HEAD", "머리"}, {"BODY", "몸체"}, {"ARM 1", "왼팔"}, {"ARM 2", "오른팔"}, {"LEGS", "다리"},
  };
  return labels;
}

std::string Lookup(const std::map<std::string, std::string, std::less<>>& table, const std::string& key) {
  const auto it = table.find(key);
  // Falling back to the key means a part without an entry still shows its own name.
  return it == table.end() ? key : it->second;
}

bool InRange(C_R_TEXT text) {
  // The sign is tested before the cast, since a negative value would turn into a huge index. With
  // 23 rows, 22 passes and 23 fails.
  return text >= 0 && static_cast<std::size_t>(text) < kTexts.size();
}

}  // namespace

std::string Table_Text::Get_EnglishText(C_R_TEXT text) {
  return InRange(text) ? kTexts[static_cast<std::size_t>(text)].english : "";
}

std::string Table_Text::Get_KoreanText(C_R_TEXT text) {
  return InRange(text) ? kTexts[static_cast<std::size_t>(text)].korean : "";
}

std::string Table_Text::Get_PartsNameText(const std::string& name) {
  return Lookup(PartsNames(), name);
}

std::string Table_Text::Get_PartsTypeText(const std::string& label) {
  return Lookup(SlotLabels(), label);
}

std::string Table_Text::Get_DecryptData(const char* data, std::size_t size) {
  constexpr std::string_view key = voltaris::config::kTableKey;
  static_assert(key.size() == 8, "the scrambling key has 8 letters");
  // The length comes from `size`, not from a terminator, because scrambled bytes may be zero
  // anywhere. With size 0 the loop doesn't run and the result is empty.
  std::string result(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    // The key restarts every 8 bytes, so byte 9 uses key letter 1. XOR undoes itself, so running
    // the result through again gives back the scrambled bytes.
    result[i] = static_cast<char>(data[i] ^ key[i % key.size()]);
  }
  return result;
}
