// The built-in car kinds; see Table_Car.h.
#include "table/Table_Car.h"

Table_Car::Table_Car() {
  // File numbers run one below the kind number; the item car (14) has four
  // animation frames, of which the record names the first.
  for (int kind = INDEX_CAR_1; kind <= INDEX_CAR_18; ++kind) {
    const std::string number = std::to_string(kind - 1);
    const std::string image = kind == INDEX_CAR_ITEM ? "object_car13_0.png" : "object_car" + number + ".png";
    cars_.push_back(std::make_unique<Table_CarInfo>(static_cast<Index_Car>(kind), 1, image,
                                                    "object_car" + number + "_s.png"));
  }
  carCount_ = static_cast<int>(cars_.size());
}

Table_Car::~Table_Car() {
  cars_.clear();
  carCount_ = width_ = height_ = flyLimitX_ = flyLimitY_ = 0;
}

const Table_CarInfo* Table_Car::Get_Info(Index_Car car) const {
  if (car < INDEX_CAR_1 || car > static_cast<int>(cars_.size())) return nullptr;
  return cars_[static_cast<std::size_t>(car - 1)].get();
}

std::string Table_Car::Get_CarImagePath(Index_Car car) const {
  const Table_CarInfo* info = Get_Info(car);
  return info ? info->Get_ImagePath() : std::string();
}

std::string Table_Car::Get_ShadowImagePath(Index_Car car) const {
  const Table_CarInfo* info = Get_Info(car);
  return info ? info->Get_ShadowPath() : std::string();
}

int Table_Car::Get_CarEnergey(Index_Car car) const {
  const Table_CarInfo* info = Get_Info(car);
  return info ? info->Get_CarEnergy() : 0;
}
