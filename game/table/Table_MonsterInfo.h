// One monster: its pictures, hit points, position in the battle view and kind.
#pragma once

#include <string>
#include <utility>

class Table_MonsterInfo {
 public:
  Table_MonsterInfo(int index, std::string name, int type, std::string imagePath, std::string thumbPath,
                    std::string clearThumbPath, float maxHp, int exp, int x, int y)
      : index_(index),
        name_(std::move(name)),
        type_(type),
        imagePath_(std::move(imagePath)),
        thumbPath_(std::move(thumbPath)),
        clearThumbPath_(std::move(clearThumbPath)),
        maxHp_(maxHp),
        exp_(exp),
        x_(x),
        y_(y) {}

  /// The monster's key; 39 is the final form of the last boss.
  int Get_MonsterIndex() const { return index_; }
  /// The monster's name (kept for content tools; the game shows none).
  const std::string& Get_Name() const { return name_; }
  /// 0 small or 1 big: which marker the hint display shows for it.
  int Get_MonsterType() const { return type_; }
  /// Texture of the monster's animation node.
  std::string Get_ImagePath() const { return imagePath_; }
  /// Stage list picture of a stage not cleared yet.
  std::string Get_ImageThumbPath() const { return thumbPath_; }
  /// Stage list picture of a cleared stage.
  std::string Get_ImageClearThumbPath() const { return clearThumbPath_; }
  /// Maximum hit points.
  float Get_MaxHpPoint() const { return maxHp_; }
  /// Experience from the file; the game grants stage experience instead.
  int Get_Exp() const { return exp_; }
  /// Position in the battle view, points.
  int Get_MonsterXpos() const { return x_; }
  int Get_MonsterYpos() const { return y_; }

 private:
  int index_;
  std::string name_;
  int type_;
  std::string imagePath_;
  std::string thumbPath_;
  std::string clearThumbPath_;
  float maxHp_;
  int exp_;
  int x_;
  int y_;
};
