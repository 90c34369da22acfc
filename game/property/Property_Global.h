// The fixed tuning of the battle (hint time per hint length and difficulty,
// time grades, damage shake, combo limit), the screen adaptation values, the
// demonstration switch, and the act and stage the player picked for the next
// battle. Tuning never changes after construction; only the selection does.
#pragma once

#include <array>
#include <memory>

#include "engine/math.h"

class Property_Global {
 public:
  /// The instance, made on the first call; it lives until Clear() (which only
  /// the game's process reset calls).
  static Property_Global* Get();
  /// Destroys the instance; the next Get() makes a fresh one (selection back to act 1, stage 1).
  static void Clear();

  /// Design size of the game area, points (720 x 1280).
  engine::Size Get_ScreenSize() const { return m_ScreenSize; }
  /// Fit policy of the design area: 2 shows the whole area, scaled uniformly, with bars.
  int Get_ResolutionPolicy() const { return m_nResolutionPolicy; }
  /// Act chosen for the next battle (1-based; 4 is survival). 1 until something sets it.
  int Get_SelectedAct() const { return m_nSelectedAct; }
  /// Stage chosen for the next battle (1-based). 1 until something sets it.
  int Get_SelectedStage() const { return m_nSelectedStage; }
  /// Stored as given, without any check.
  void Set_SelectedAct(int act) { m_nSelectedAct = act; }
  void Set_SelectedStage(int stage) { m_nSelectedStage = stage; }

  /// Hint time in frames for a hint of `cars` cars (1 to 5) in act 1; 0 outside 1..5.
  int Get_OneCarHintTime_Easy(int cars) const { return Lookup(m_OneCarHintTimeEasy, cars - 1); }
  /// The same for act 2.
  int Get_OneCarHintTime_Normal(int cars) const { return Lookup(m_OneCarHintTimeNormal, cars - 1); }
  /// The same for act 3 and survival mode.
  int Get_OneCarHintTime_Hard(int cars) const { return Lookup(m_OneCarHintTimeHard, cars - 1); }
  /// Lowest hint-time percentage (inclusive) of grade 0, 1 or 2; 0 for another grade.
  int Get_GradeStartTime(int grade) const { return Lookup(m_GradeStart, grade); }
  /// Highest hint-time percentage (inclusive) of grade 0, 1 or 2; 0 for another grade.
  int Get_GradeEndTime(int grade) const { return Lookup(m_GradeEnd, grade); }

  /// Frames the HUD shakes when the robot takes damage.
  int Get_DamageDelay() const { return m_nDamageDelay; }
  /// Combo points at which the combo bonus starts.
  int Get_ComboLimit() const { return m_nComboLimit; }
  /// When true the board solves every hint by itself (demonstration).
  bool Get_Autoplay() const { return m_bAutoplay; }
  /// Turns the demonstration on or off (for tests and tools; play never does).
  void Set_Autoplay(bool on) { m_bAutoplay = on; }

  Property_Global(const Property_Global&) = delete;
  Property_Global& operator=(const Property_Global&) = delete;

 private:
  Property_Global() = default;

  template <std::size_t N>
  static int Lookup(const std::array<int, N>& list, int position) {
    return position >= 0 && position < static_cast<int>(N) ? list[static_cast<std::size_t>(position)] : 0;
  }

  // Held like every other registry of the game (see Table_Game).
  static std::unique_ptr<Property_Global>& Instance();

  engine::Size m_ScreenSize{720, 1280};
  int m_nResolutionPolicy = 2;
  int m_nSelectedAct = 1;
  int m_nSelectedStage = 1;
  std::array<int, 5> m_OneCarHintTimeEasy{300, 300, 480, 600, 780};
  std::array<int, 5> m_OneCarHintTimeNormal{240, 240, 360, 480, 600};
  std::array<int, 5> m_OneCarHintTimeHard{180, 180, 240, 420, 480};
  std::array<int, 3> m_GradeStart{0, 25, 75};
  std::array<int, 3> m_GradeEnd{24, 74, 100};
  int m_nDamageDelay = 60;
  int m_nComboLimit = 10;
  bool m_bAutoplay = false;
};
