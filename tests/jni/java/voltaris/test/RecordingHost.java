// A host with all eight methods, as the phone's activity offers them, that
// writes down every call it hears. Signed in once Set_SignIn was called.
package voltaris.test;

public final class RecordingHost {
  private static final StringBuilder calls = new StringBuilder();
  private static boolean signedIn = false;

  private static void heard(String call) {
    calls.append(call).append(';');
  }

  /** What was heard since the last time, and forgets it; signs out again. */
  public static String takeCalls() {
    String heard = calls.toString();
    calls.setLength(0);
    signedIn = false;
    return heard;
  }

  public static void Set_SendAchievementsUnloclk(int achievement) {
    heard("Set_SendAchievementsUnloclk(" + achievement + ")");
  }

  public static void Set_SendLeaderBoardScore(int score) {
    heard("Set_SendLeaderBoardScore(" + score + ")");
  }

  public static void Set_ViewLeaderBoard() {
    heard("Set_ViewLeaderBoard");
  }

  public static void Set_SignIn() {
    heard("Set_SignIn");
    signedIn = true;
  }

  public static boolean Get_SignInSucceeded() {
    heard("Get_SignInSucceeded");
    return signedIn;
  }

  public static void Set_ViewAchievements() {
    heard("Set_ViewAchievements");
  }

  public static void Set_ShowFaceBookPage() {
    heard("Set_ShowFaceBookPage");
  }

  public static void Set_ShowRateDemandDialog() {
    heard("Set_ShowRateDemandDialog");
  }
}
