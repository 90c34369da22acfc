// One named frame range of the robot's timeline.
#pragma once

#include "table/Table_Types.h"

class Table_RobotTimeline {
 public:
  Table_RobotTimeline(RobotAction action, int startFrame, int endFrame)
      : action_(action), start_(startFrame), end_(endFrame) {}

  RobotAction Get_RobotAction() const { return action_; }
  /// First frame of the range (timeline frames, 60 per second).
  int Get_StartNum() const { return start_; }
  /// Last frame of the range.
  int Get_EndNum() const { return end_; }

 private:
  RobotAction action_;
  int start_;
  int end_;
};
