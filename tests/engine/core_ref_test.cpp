// Reference counting: the two ways to make an object, the release pool, and
// the debug abort when the creator's one reference is handed over twice.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/action.h"
#include "engine/node.h"
#include "engine/process.h"
#include "engine/ref.h"

using namespace engine;

namespace {

// Counts its destructions, so a test sees exactly when the last reference goes.
class Counted : public RefCounted {
 public:
  explicit Counted(int* destroyed) : destroyed_(destroyed) {}
  ~Counted() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

// The mistake the debug check is for: a constructor that autoreleases itself,
// so a creation helper that autoreleases (or adopts) hands the reference twice.
class SelfReleasing : public RefCounted {
 public:
  SelfReleasing() { autorelease(); }
};

class RefTest : public ::testing::Test {
 protected:
  void SetUp() override { resetProcessState(); }
  void TearDown() override { resetProcessState(); }
  int destroyed = 0;
};

}  // namespace

TEST_F(RefTest, AutoreleasedObjectsLiveToTheDrainOrBelongToWhatHoldsThem) {
  Counted* loose = autoreleased<Counted>(&destroyed);
  Ref<Counted> held(autoreleased<Counted>(&destroyed));
  EXPECT_EQ(loose->pooledReferenceCount(), 1);
  EXPECT_EQ(ReleasePool::pending(), 2u);
  ReleasePool::drain();
  EXPECT_EQ(destroyed, 1);  // the loose one
  EXPECT_EQ(held->referenceCount(), 1);
  EXPECT_EQ(held->pooledReferenceCount(), 0);
  held.reset();
  EXPECT_EQ(destroyed, 2);
}

TEST_F(RefTest, AHandleHandsItsReferenceToThePoolOnceTheObjectIsWhole) {
  Ref<Counted> building = make<Counted>(&destroyed);
  Counted* built = building.handToPool();
  EXPECT_FALSE(building);
  EXPECT_EQ(built->referenceCount(), 1);
  EXPECT_EQ(built->pooledReferenceCount(), 1);
  EXPECT_EQ(destroyed, 0);
  ReleasePool::drain();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Ref<Counted>().handToPool(), nullptr);
}

TEST_F(RefTest, AnObjectRetainedWhilePendingMayBeAutoreleasedAgain) {
  Counted* object = autoreleased<Counted>(&destroyed);
  object->retain();
  object->autorelease();
  EXPECT_EQ(object->pooledReferenceCount(), 2);
  ReleasePool::drain();
  EXPECT_EQ(destroyed, 1);
}

// A node made this frame still has its creation reference pending when a
// callback keeps it alive to the end of the frame: that is not a double hand-over.
TEST_F(RefTest, ACallBackOnANodeMadeThisFrameKeepsItWithoutTrippingTheCheck) {
  Scene* scene = Scene::create();
  Director::instance().runWithScene(scene);
  Node* node = Node::create();
  scene->addChild(node);
  bool called = false;
  node->runAction(CallBack::create([&] { called = true; }));
  ASSERT_GT(node->pooledReferenceCount(), 0);
  Director::instance().step();
  EXPECT_TRUE(called);
  EXPECT_EQ(node->referenceCount(), 1);  // the scene's
  EXPECT_EQ(ReleasePool::pending(), 0u);
}

TEST_F(RefTest, HandingTheCreatorsReferenceOverTwiceAbortsWithTheMisuseChecks) {
#ifndef VOLTARIS_CHECKS
  // Only Release leaves the checks out; any other build without them would skip this test unseen.
  ASSERT_STREQ(VOLTARIS_BUILD_TYPE, "Release")
      << "the misuse checks are off in a " VOLTARIS_BUILD_TYPE " build";
  GTEST_SKIP() << "the misuse checks are left out of Release builds only";
#else
  EXPECT_DEATH(autoreleased<SelfReleasing>(),
               "autorelease\\(\\) called on an object already in the release pool");
  EXPECT_DEATH(make<SelfReleasing>(),
               "Ref::adopt\\(\\) took an object whose reference is already in the release pool");
  EXPECT_DEATH(
      {
        Counted* object = autoreleased<Counted>(&destroyed);
        object->autorelease();
      },
      "already in the release pool");
#endif
}
