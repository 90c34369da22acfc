// The JNI host bridge in a real Java VM: the game's eight calls through
// Game_Host reach the static methods of a Java host class with their
// arguments, the sign-in query answers both ways, and a class or method that
// is missing or wrong (wrong signature, not static, throwing) is skipped or
// survived without a crash or a Java exception left pending.
#include <gtest/gtest.h>

#include <jni.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/Game_Host.h"
#include "engine/host.h"
#include "engine/jni/host.h"

namespace {

constexpr const char* kRecordingHost = "voltaris/test/RecordingHost";
constexpr const char* kFaultyHost = "voltaris/test/FaultyHost";

class JniHostTest : public ::testing::Test {
 protected:
  // One VM for the whole process: a VM cannot be made again once destroyed.
  static void SetUpTestSuite() {
    if (vm) return;
    std::string classPath = std::string("-Djava.class.path=") + VOLTARIS_JNI_CLASS_DIR;
    JavaVMOption options[2] = {};
    options[0].optionString = classPath.data();
    std::string noSignals = "-Xrs";  // leaves the process's signals to the test
    options[1].optionString = noSignals.data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* started = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&started), &args) != JNI_OK) vm = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(vm, nullptr) << "the Java VM did not start";
    // Each test starts as a process whose native library the VM has not
    // loaded yet: the VM an earlier test's JNI_OnLoad kept is forgotten.
    engine::jni::setJavaVM(nullptr);
    ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
    TakeCalls(kRecordingHost);
    TakeCalls(kFaultyHost);
  }
  void TearDown() override { engine::setHost(nullptr); }

  // What the Java class heard since the last time (its own takeCalls()).
  std::string TakeCalls(const char* hostClass) {
    jclass found = env->FindClass(hostClass);
    if (!found) {
      env->ExceptionClear();
      ADD_FAILURE() << "no test class " << hostClass;
      return {};
    }
    jmethodID take = env->GetStaticMethodID(found, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(found, take));
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string heard(chars);
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(found);
    return heard;
  }
  engine::jni::JniHost Host(const char* hostClass, JavaVM* in = vm) {
    return engine::jni::JniHost(in, hostClass,
                                [this](const std::string& message) { said.push_back(message); });
  }

  static JavaVM* vm;
  JNIEnv* env = nullptr;
  std::vector<std::string> said;
};

JavaVM* JniHostTest::vm = nullptr;

TEST_F(JniHostTest, TheLoadedLibrarysHostHearsTheEightCallsAndTheSignInAnswersBothWays) {
  EXPECT_FALSE(engine::jni::installHost(kRecordingHost));  // no VM kept before the library is loaded
  ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
  EXPECT_EQ(engine::jni::javaVM(), vm);
  ASSERT_TRUE(engine::jni::installHost(kRecordingHost));

  EXPECT_FALSE(Game_Host::Get_SignInSucceeded());
  Game_Host::Set_SignIn();
  EXPECT_TRUE(Game_Host::Get_SignInSucceeded());
  Game_Host::Set_SendAchievementsUnloclk(3);
  Game_Host::Set_SendLeaderBoardScore(2147483647);
  Game_Host::Set_SendLeaderBoardScore(-1);
  Game_Host::Set_ViewLeaderBoard();
  Game_Host::Set_ViewAchievements();
  Game_Host::Set_ShowFaceBookPage();
  Game_Host::Set_ShowRateDemandDialog();
  EXPECT_EQ(TakeCalls(kRecordingHost),
            "Get_SignInSucceeded;Set_SignIn;Get_SignInSucceeded;Set_SendAchievementsUnloclk(3);"
            "Set_SendLeaderBoardScore(2147483647);Set_SendLeaderBoardScore(-1);Set_ViewLeaderBoard;"
            "Set_ViewAchievements;Set_ShowFaceBookPage;Set_ShowRateDemandDialog;");
  EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniHostTest, AThreadTheVmDoesNotKnowIsAttachedForItsCalls) {
  JNI_OnLoad(vm, nullptr);
  ASSERT_TRUE(engine::jni::installHost(kRecordingHost));
  bool answer = false;
  std::thread game([&answer] {
    Game_Host::Set_SignIn();
    answer = Game_Host::Get_SignInSucceeded();
    // The bridge leaves a thread it attached attached; this one ends here.
    engine::jni::javaVM()->DetachCurrentThread();
  });
  game.join();
  EXPECT_TRUE(answer);
  EXPECT_EQ(TakeCalls(kRecordingHost), "Set_SignIn;Get_SignInSucceeded;");
}

TEST_F(JniHostTest, WrongMethodsAreSkippedOrSurvivedAndSaidOnce) {
  struct Case {
    const char* name;
    std::function<bool(engine::Host&)> call;  // gives the query's answer (false for the others)
    const char* heard;                        // what the Java class wrote down
    const char* said;                         // a part of the one message
  };
  auto plain = [](const char* method, const char* signature) {
    return [=](engine::Host& h) {
      h.callVoid(method, signature);
      return false;
    };
  };
  const std::vector<Case> cases = {
      {"a long where an int belongs",
       [](engine::Host& h) {
         h.callVoidInt("Set_SendLeaderBoardScore", "(I)V", 5);
         return false;
       },
       "", "no such static method"},
      {"an argument the game does not pass", plain("Set_SignIn", "()V"), "", "no such static method"},
      {"an int answer where a boolean belongs",
       [](engine::Host& h) { return h.callBool("Get_SignInSucceeded", "()Z"); }, "", "no such static method"},
      {"an instance method", plain("Set_ViewAchievements", "()V"), "", "no such static method"},
      {"a missing method", plain("Set_ShowFaceBookPage", "()V"), "", "no such static method"},
      {"a method that throws", plain("Set_ViewLeaderBoard", "()V"), "Set_ViewLeaderBoard;", "threw"},
      {"a query that throws", [](engine::Host& h) { return h.callBool("Get_Throws", "()Z"); }, "Get_Throws;",
       "threw"},
      // Calling it would pass an argument it does not take (or none it needs).
      {"a call that does not fit its signature", plain("Set_SendLeaderBoardScore", "(I)V"), "",
       "needs the signature"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::jni::JniHost host = Host(kFaultyHost);
    said.clear();
    for (int round = 0; round < 2; ++round) EXPECT_FALSE(c.call(host));
    EXPECT_EQ(TakeCalls(kFaultyHost), std::string(c.heard) + c.heard);  // heard in both rounds
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
    EXPECT_FALSE(env->ExceptionCheck());
  }
}

TEST_F(JniHostTest, WithoutTheHostClassOrAVmEveryCallIsSkipped) {
  struct Case {
    const char* name;
    const char* hostClass;
    JavaVM* in;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"a VM without the host class", "voltaris/test/NoSuchHost", vm, "class is not found"},
      {"a class name that is not one", "voltaris..test;", vm, "class is not found"},
      {"no VM", kRecordingHost, nullptr, "no Java VM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::jni::JniHost host = Host(c.hostClass, c.in);
    engine::setHost(&host);
    said.clear();
    for (int round = 0; round < 2; ++round) {
      Game_Host::Set_SignIn();
      EXPECT_FALSE(Game_Host::Get_SignInSucceeded());
      Game_Host::Set_SendAchievementsUnloclk(1);
      Game_Host::Set_SendLeaderBoardScore(10);
      Game_Host::Set_ViewLeaderBoard();
      Game_Host::Set_ViewAchievements();
      Game_Host::Set_ShowFaceBookPage();
      Game_Host::Set_ShowRateDemandDialog();
    }
    EXPECT_EQ(said.size(), 8u);  // once per method, not per call
    for (const std::string& message : said) EXPECT_NE(message.find(c.said), std::string::npos) << message;
    EXPECT_EQ(TakeCalls(kRecordingHost), "");
    EXPECT_FALSE(env->ExceptionCheck());
    engine::setHost(nullptr);
  }
}

}  // namespace
