// The asset check of the game tables, run by the program's --check-assets.
//
// Loads every table through the registry and checks what the game relies on
// beyond well-formed JSON: four acts with the survival stage, stages whose
// monsters, cars, hint lengths and gifts all exist, the final monster, a level
// curve, a starting part in every slot, the 106 parts of the full collection
// attack records for levels 1 to 8 and the three layout templates.
#pragma once

#include <ostream>
#include <string>

class Table_Game;

/// Loads the tables (from the current asset root) and prints a one-screen summary
/// on `out` and returns true; or prints the first fault on `err` and returns false.
bool Check_Tables(std::ostream& out, std::ostream& err);

/// The first content fault of loaded tables, or the empty string when there is none.
std::string Find_TableFault(const Table_Game& tables);
