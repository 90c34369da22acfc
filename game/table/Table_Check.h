// The content check of the game tables, run at every start and by the
// program's --check-assets.
//
// Beyond well-formed JSON the game relies on four acts with the survival
// stage, stages whose monsters, cars, hint lengths and gifts all exist, the
// final monster, a level curve, a starting part in every slot, the 106 parts
// of the full collection and attack records for levels 1 to 8; and every
// number it computes with (experience, hit points, attack, damage and attack
// percents, finish points, monster indexes, places) must lie in its range, so
// that nothing the game makes of them overflows or is taken for something else.
#pragma once

#include <ostream>
#include <string>

class Table_Game;

/// Loads the tables (from the current asset root) and prints a one-screen summary
/// on `out` and returns true; or prints the first fault on `err` and returns false.
/// Also checks the three layout templates, which the start leaves to run time.
bool Check_Tables(std::ostream& out, std::ostream& err);

/// The first content fault of loaded data tables, one line naming the table
/// file, the row and the field ("Table/leveltable: entry 3: reqexp -1 is out
/// of range (1 to 1000000)"), or the empty string when there is none.
std::string Find_TableFault(const Table_Game& tables);

/// The registry, built and checked, for the start of a game: throws Table_Error
/// with a broken file's message or the first content fault (leaving no
/// registry behind), before anything reads a table or a profile.
Table_Game* Get_CheckedTables();
