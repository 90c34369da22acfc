// The board's size in cells and the size of one cell in points. Built in.
#pragma once

class Table_TileMap {
 public:
  /// Columns of the board.
  int Get_MapWidth() const { return 4; }
  /// Rows of the board.
  int Get_MapHeight() const { return 5; }
  /// Cell size in points.
  int Get_TileWidth() const { return 180; }
  int Get_TileHeight() const { return 105; }
};
