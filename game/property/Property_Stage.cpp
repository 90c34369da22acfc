// A cleared-stage record; see Property_Stage.h.
#include "property/Property_Stage.h"

#include <array>

#include "property/Property_SaveText.h"

Property_Stage::Property_Stage(int act, int stage, int stars, bool clear)
    : m_nActNum(act), m_nStageNum(stage), m_nStarCount(stars), m_bClear(clear) {}

Property_Stage::Property_Stage(const std::string& saveText) {
  std::array<int, 3> values{};
  // On a failed read the in-class defaults stay, so the record is act 0, stage 0 and not clear.
  if (!property_savetext::ReadRecord(saveText, values)) return;
  m_nActNum = values[0];
  m_nStageNum = values[1];
  m_nStarCount = values[2];
  // The text has no clear flag, so it is derived here: "1/2/3" reads back as clear, "1/2/0" as not
  // clear.
  m_bClear = m_nStarCount != 0;
}

void Property_Stage::Set_Clear(int stars) {
  m_bClear = true;
  m_nStarCount = stars;
}

std::string Property_Stage::Get_SaveInfoText() const {
  return property_savetext::WriteRecord(m_nActNum, m_nStageNum, m_nStarCount);
}
