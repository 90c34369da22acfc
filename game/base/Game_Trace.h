// The game's event trace: one JSON object per line (JSON Lines) for each thing
// worth following in a run: scenes and dialogs, battle states, each hint with
// the board it was drawn from, judged picks, the battery, the monster's hit
// points, sounds, calls to the host and saves. Every object starts with "f",
// the director's frame count when it happened, and "e", the event's name.
//
// The trace is off unless opened, and then costs one branch per event. Each
// line is flushed as it is written, so a crash keeps everything before it.
// Only numbers and fixed names go in, so the same seed and input give the same
// bytes. The events and their fields are listed in docs/program.md.
//
// It stands on the game's base floor and knows no game object: the board, the
// battle state, the sound player and the scenes hand it cells, kinds and numbers.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "table/Table_Types.h"

class Game_Trace {
 public:
  /// A board cell: column, row (row 0 at the bottom).
  using Cell = std::array<int, 2>;

  /// Starts a new trace in the file at `path` (emptied first). False, with
  /// `error` = "PATH: reason", when it cannot be opened for writing.
  static bool Open(const std::string& path, std::string* error);
  /// Starts a trace appended to `buffer`, which must outlive it (for tests).
  static void Open_Buffer(std::string* buffer);
  /// Ends the trace. False when a line could not be written since it was
  /// opened: that was told once on standard error and the trace stopped there.
  static bool Close();
  static bool Is_On() { return s_bOn; }

  /// A scene starts running; its class name.
  static void Trace_Scene(std::string_view name) {
    if (s_bOn) Write_Name("scene", name);
  }
  template <class Scene>
  static void Trace_SceneOf() {
    if (s_bOn) Write_Name("scene", ClassName(typeid(Scene)));
  }
  /// A dialog opens; its class name.
  static void Trace_Dialog(std::string_view name) {
    if (s_bOn) Write_Name("dialog", name);
  }
  template <class Dialog>
  static void Trace_DialogOf() {
    if (s_bOn) Write_Name("dialog", ClassName(typeid(Dialog)));
  }
  /// The battle state changed to `state` (a GameState number).
  static void Trace_State(int state) {
    if (s_bOn) Write_Int("state", "state", state);
  }
  /// A hint is set: its cells in hint order, their car kinds, and every
  /// cell's car kind, `board[row][column]`.
  static void Trace_Hint(const std::vector<Cell>& cells, const std::vector<Index_Car>& cars,
                         const std::vector<std::vector<Index_Car>>& board) {
    if (s_bOn) Write_Hint(cells, cars, board);
  }
  /// Picks judged, and the state the judgement chose.
  static void Trace_Judge(const std::vector<Index_Car>& picks, int state) {
    if (s_bOn) Write_Judge(picks, state);
  }
  static void Trace_Battery(int value) {
    if (s_bOn) Write_Int("battery", "value", value);
  }
  /// The current monster's hit points; `appear` when it has just arrived.
  static void Trace_Monster(int index, int hp, bool appear) {
    if (s_bOn) Write_Monster(index, hp, appear);
  }
  /// A sound effect or music track started, by its table index.
  static void Trace_Sfx(int id, bool loop) {
    if (s_bOn) Write_Sound("sfx", id, loop);
  }
  static void Trace_Music(int id, bool loop) {
    if (s_bOn) Write_Sound("music", id, loop);
  }
  /// A call to the host, with its argument when it takes one.
  static void Trace_Host(std::string_view call) {
    if (s_bOn) Write_Host(call, nullptr);
  }
  static void Trace_Host(std::string_view call, int arg) {
    if (s_bOn) Write_Host(call, &arg);
  }
  /// The profile was saved, or (`saved` false) could not be.
  static void Trace_Save(bool saved) {
    if (s_bOn) Write_Save(saved);
  }

  /// A class's name as written in the code ("Dialog_GameClear").
  static std::string ClassName(const std::type_info& type);

 private:
  static void Write_Name(const char* event, std::string_view name);
  static void Write_Int(const char* event, const char* field, int value);
  static void Write_Hint(const std::vector<Cell>& cells, const std::vector<Index_Car>& cars,
                         const std::vector<std::vector<Index_Car>>& board);
  static void Write_Judge(const std::vector<Index_Car>& picks, int state);
  static void Write_Monster(int index, int hp, bool appear);
  static void Write_Sound(const char* event, int id, bool loop);
  static void Write_Host(std::string_view call, const int* arg);
  static void Write_Save(bool saved);

  static inline bool s_bOn = false;
};
