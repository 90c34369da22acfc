// A host that gets things wrong: methods with the wrong signature, an
// instance method where a static one belongs, methods missing, and one that
// throws. Each call that does reach it is written down.
package voltaris.test;

public final class FaultyHost {
  private static final StringBuilder calls = new StringBuilder();

  public static String takeCalls() {
    String heard = calls.toString();
    calls.setLength(0);
    return heard;
  }

  // Takes a long, not an int.
  public static void Set_SendLeaderBoardScore(long score) {
    calls.append("Set_SendLeaderBoardScore(long);");
  }

  // Takes an argument the game does not pass.
  public static void Set_SignIn(int unused) {
    calls.append("Set_SignIn(int);");
  }

  // Answers an int, not a boolean.
  public static int Get_SignInSucceeded() {
    calls.append("Get_SignInSucceeded:int;");
    return 1;
  }

  // Not static.
  public void Set_ViewAchievements() {
    calls.append("Set_ViewAchievements;");
  }

  public static void Set_ViewLeaderBoard() {
    calls.append("Set_ViewLeaderBoard;");
    throw new IllegalStateException("the service is down");
  }

  // A boolean query that throws after it was heard.
  public static boolean Get_Throws() {
    calls.append("Get_Throws;");
    throw new IllegalStateException("no answer");
  }
}
