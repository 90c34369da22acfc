// The enumerations of the game data tables: car kinds, robot slots and actions,
// sceneries, effects, layout panels, display texts and sounds.
//
// Every Part of the game names its data by these values, so they live in one
// header that each table header includes. They are plain enumerations with an
// int base because the game stores and compares them as numbers (the profile
// saves slots as integers, the battle turns act numbers into sceneries).
#pragma once

/// Kind of a car piece; 0 is no car, 14 the item car (picked alone, never in a hint).
enum Index_Car : int {
  INDEX_CAR_NONE = 0,
  INDEX_CAR_1 = 1,
  INDEX_CAR_2 = 2,
  INDEX_CAR_3 = 3,
  INDEX_CAR_4 = 4,
  INDEX_CAR_5 = 5,
  INDEX_CAR_6 = 6,
  INDEX_CAR_7 = 7,
  INDEX_CAR_8 = 8,
  INDEX_CAR_9 = 9,
  INDEX_CAR_10 = 10,
  INDEX_CAR_11 = 11,
  INDEX_CAR_12 = 12,
  INDEX_CAR_13 = 13,
  INDEX_CAR_ITEM = 14,
  INDEX_CAR_15 = 15,
  INDEX_CAR_16 = 16,
  INDEX_CAR_17 = 17,
  INDEX_CAR_18 = 18,
};

/// Slot of a robot part. The two arm slots are filled from "frontarm" (B_ images)
/// and "backarm" (F_ images) of the parts file.
enum RobotParts : int {
  ROBOTPARTS_HEAD = 0,
  ROBOTPARTS_B_ARM = 1,
  ROBOTPARTS_F_ARM = 2,
  ROBOTPARTS_BODY = 3,
  ROBOTPARTS_LEG = 4,
};

/// Number of robot part slots.
inline constexpr int ROBOTPARTS_COUNT = 5;

/// Position of a part in its slot's list (0-based); has no named values.
using Index_RobotParts = int;

/// Named frame range of the robot's timeline.
enum RobotAction : int {
  ROBOTACTION_IDLE = 0,
  ROBOTACTION_APPEARS = 1,
  ROBOTACTION_DAMAGE = 2,
  ROBOTACTION_FINISHREADY = 3,
  ROBOTACTION_FINISHREADY_LOOP = 4,
  ROBOTACTION_FINISHFAIL = 5,
  ROBOTACTION_FAIL = 6,
  ROBOTACTION_CLEAR = 7,
  ROBOTACTION_ATTACK_1 = 8,
  ROBOTACTION_ATTACK_2 = 9,
  ROBOTACTION_ATTACK_3 = 10,
  ROBOTACTION_ATTACK_4 = 11,
  ROBOTACTION_ATTACK_5 = 12,
  ROBOTACTION_ATTACK_6 = 13,
  ROBOTACTION_ATTACK_7 = 14,
  ROBOTACTION_ATTACK_8 = 15,
  ROBOTACTION_FINISHATTACK_1 = 16,
  ROBOTACTION_FINISHATTACK_2 = 17,
};

/// Scenery of a stage: the selected act minus one.
enum Index_City : int {
  INDEXCITY_CITY = 0,
  INDEXCITY_DESERT = 1,
  INDEXCITY_SPACE = 2,
};

/// Effect images (particles and touch cursors).
enum Index_Effect : int {
  EFFECT_PARTICLE_CIRCLE = 0,
  EFFECT_PARTICLE_LINE = 1,
  EFFECT_PARTICLE_CIRCLEOUTLINE = 2,
  EFFECT_CURSOR_WHITE = 3,
  EFFECT_CURSOR_GREEN = 4,
  EFFECT_CURSOR_BLUE = 5,
};

/// Animated effects, each a layout file with its own timeline.
enum Index_EffectAction : int {
  EFFECTACTION_CARJUMP = 0,
  EFFECTACTION_BUILDINGEXPL = 1,
  EFFECTACTION_RADAR = 2,
  EFFECTACTION_GEARGET = 3,
  EFFECTACTION_GEARGET_GOLD = 4,
  EFFECTACTION_GEARGET_NOT = 5,
  EFFECTACTION_COMBINESIGN = 6,
};

/// Template panels held by the layout panel table.
enum ITEM_CSBDATA : int {
  CSBDATA_ACT = 0,
  CSBDATA_PARTSINFO = 1,
  CSBDATA_ABILITYINFO = 2,
};

/// Key of a display text written by code (Korean or English by device language).
enum C_R_TEXT : int {
  C_R_TEXT_CITY = 0,
  C_R_TEXT_DESERT = 1,
  C_R_TEXT_SPACE = 2,
  C_R_TEXT_SURVIVALMODE_PAGE = 3,
  C_R_TEXT_TUTORIAL_QUESTION = 4,
  C_R_TEXT_LEVELUP = 5,
  C_R_TEXT_LEVELMAX = 6,
  C_R_TEXT_FAILED = 7,
  C_R_TEXT_EXIT_QUESTION = 8,
  C_R_TEXT_GET_NEWPARTS = 9,
  C_R_TEXT_GET_NEWSKILL = 10,
  C_R_TEXT_ROCKETPUNCH = 11,
  C_R_TEXT_SUPER_ROCKETPUNCH = 12,
  C_R_TEXT_MISSILELAUNCHER = 13,
  C_R_TEXT_SUPER_MISSILELAUNCHER = 14,
  C_R_TEXT_SWORDATTACK = 15,
  C_R_TEXT_SUPER_SWORDATTACK = 16,
  C_R_TEXT_YOUDEFEATED = 17,
  C_R_TEXT_MONSTER = 18,
  C_R_TEXT_SURVIVALMODE = 19,
  C_R_TEXT_BESTRECORD = 20,
  C_R_TEXT_NEW_BESTRECORD = 21,
  C_R_TEXT_EXP = 22,
};

/// Sound effects; the asset of SFX_<STEM> is "Sound/sfx_<stem>.ogg".
enum INDEX_SFXSOUND : int {
  SFX_COMBINE0 = 0,
  SFX_COMBINE_COMPLETE = 1,
  SFX_COMBINE_JOINTSCENE = 2,
  SFX_EXPL_BUILDING0 = 3,
  SFX_EXPL_BUILDING1 = 4,
  SFX_CARSELECT0 = 5,
  SFX_CARSELECT1 = 6,
  SFX_CARSELECT2 = 7,
  SFX_CARSELECT3 = 8,
  SFX_CARSELECT4 = 9,
  SFX_CARSELECT_MISS = 10,
  SFX_CAR_FLY = 11,
  SFX_CAR_SPLIT0 = 12,
  SFX_CAR_SPLIT1 = 13,
  SFX_CAR_SPLIT2 = 14,
  SFX_CAR_SPLIT3 = 15,
  SFX_CAR_SPLIT4 = 16,
  SFX_BUTTON_HIT = 17,
  SFX_SIGN_READYSTART = 18,
  SFX_SIGN_COMBINE = 19,
  SFX_SIGN_ATTACKSTART = 20,
  SFX_SIGN_FINISH = 21,
  SFX_SIGN_TUTORIAL = 22,
  SFX_SIREN = 23,
  SFX_SIREN_SHORT = 24,
  SFX_GAMEFAIL = 25,
  SFX_DAMAGE = 26,
  SFX_FINISHCHARGE = 27,
  SFX_ITEM_ASSISTBEAM = 28,
  SFX_ITEM_ASSISTCALL = 29,
  SFX_ITEM_CHANGE = 30,
  SFX_ITEM_RECOVERY = 31,
  SFX_ITEM_SLOW = 32,
  SFX_ROBOT_LANDING = 33,
  SFX_ROBOT_PUNCH0 = 34,
  SFX_ROBOT_PUNCH1 = 35,
  SFX_ROBOT_ROCKETPUNCH = 36,
  SFX_ROBOT_FINISHBEAM = 37,
  SFX_ROBOT_EXPLOSION0 = 38,
  SFX_ROBOT_EXPLOSION1 = 39,
  SFX_ROBOT_EXPLOSION2 = 40,
  SFX_ROBOT_EXPLOSION3 = 41,
  SFX_ROBOT_SWORDHIT0 = 42,
  SFX_ROBOT_SWORDHIT1 = 43,
  SFX_ROBOT_SWORDSWING = 44,
  SFX_ROBOT_DASH = 45,
  SFX_ROBOT_COMBINESUB0 = 46,
  SFX_ROBOT_COMBINESUB1 = 47,
  SFX_ROBOT_ROCKETLAUNCH0 = 48,
  SFX_ROBOT_ROCKETLAUNCH1 = 49,
  SFX_ROBOT_SUPERROCKET = 50,
  SFX_BOSSAPPEAR = 51,
  SFX_JACOAPPEAR = 52,
};

/// Number of sound effects.
inline constexpr int SFX_COUNT = 53;

/// Music tracks; 0 means no music.
enum INDEX_MUSICSOUND : int {
  MUSIC_NONE = 0,
  MUSIC_TITLE = 1,
  MUSIC_MONSTER_APPEAR = 2,
  MUSIC_COMBINE = 3,
  MUSIC_ROBOTBATTLE = 4,
  MUSIC_BOSSBATTLE = 5,
  MUSIC_CLEAR = 6,
  MUSIC_ENDING = 7,
};
