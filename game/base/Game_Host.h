// The eight calls the game makes to its host (the online game service, the
// rating prompt, the social page). Each is traced, then passed to the engine's
// host bridge; only the sign-in query answers.
#pragma once

namespace Game_Host {

/// Achievement numbers: 0 the opening movie starts; 1, 2, 3 stage 11 of act 1,
/// 2, 3 is cleared; 4 every robot part is owned.
void Set_SendAchievementsUnloclk(int achievement);
void Set_SendLeaderBoardScore(int score);
void Set_ViewLeaderBoard();
void Set_SignIn();
bool Get_SignInSucceeded();
void Set_ViewAchievements();
void Set_ShowFaceBookPage();
void Set_ShowRateDemandDialog();

}  // namespace Game_Host
