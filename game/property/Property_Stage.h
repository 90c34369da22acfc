// One cleared stage in the player's profile: act, stage, star count and the
// clear flag. Saved as "act/stage/stars"; a record read back is clear when its
// star count is not 0.
#pragma once

#include <string>

class Property_Stage {
 public:
  /// A record from its values (act and stage 1-based).
  Property_Stage(int act, int stage, int stars, bool clear);
  /// A record from its save text "act/stage/stars"; a text that is not three
  /// numbers gives act 0, stage 0, no stars (the profile loader checks the text first).
  explicit Property_Stage(const std::string& saveText);

  int Get_ActNum() const { return m_nActNum; }
  int Get_StageNum() const { return m_nStageNum; }
  int Get_StarCount() const { return m_nStarCount; }
  bool Get_Clear() const { return m_bClear; }
  /// Marks the stage cleared with `stars` stars.
  void Set_Clear(int stars);
  /// "act/stage/stars"; the clear flag is not written.
  std::string Get_SaveInfoText() const;

 private:
  int m_nActNum = 0;
  int m_nStageNum = 0;
  int m_nStarCount = 0;
  bool m_bClear = false;
};
