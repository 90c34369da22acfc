// Names and signatures of the host's methods, in one place.
#include "base/Game_Host.h"

#include "base/Game_Trace.h"
#include "engine/host.h"

namespace Game_Host {
namespace {

void Call(const char* method) {
  Game_Trace::Trace_Host(method);
  engine::host().callVoid(method, "()V");
}

void Call(const char* method, int arg) {
  Game_Trace::Trace_Host(method, arg);
  engine::host().callVoidInt(method, "(I)V", arg);
}

}  // namespace

void Set_SendAchievementsUnloclk(int achievement) {
  Call("Set_SendAchievementsUnloclk", achievement);
}
void Set_SendLeaderBoardScore(int score) {
  Call("Set_SendLeaderBoardScore", score);
}
void Set_ViewLeaderBoard() {
  Call("Set_ViewLeaderBoard");
}
void Set_SignIn() {
  Call("Set_SignIn");
}
void Set_ViewAchievements() {
  Call("Set_ViewAchievements");
}
void Set_ShowFaceBookPage() {
  Call("Set_ShowFaceBookPage");
}
void Set_ShowRateDemandDialog() {
  Call("Set_ShowRateDemandDialog");
}

// Asked every frame by two screens, so it is not traced.
bool Get_SignInSucceeded() {
  return engine::host().callBool("Get_SignInSucceeded", "()Z");
}

}  // namespace Game_Host
