// Handles to gone objects: get() and the bool test read none; dereferencing
// stops the program with a line naming the type, in every build, through a
// handler a program may replace.
#include "platform/core/Object.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/TestEngine.h"

namespace handle_test {

// The tests read value only through a handle, so any number would do; 7 shows that a live handle
// reaches the real object.
class Target : public platform::Component {
 public:
  int value = 7;
};

// A type of its own, so the catch in the replacement test takes only what Throw raised and no
// other runtime_error.
struct HandleFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Leaves the failed dereference by exception instead of ending the process, which lets the test go
// on and read the message.
[[noreturn]] void Throw(const std::string& message) { throw HandleFailed(message); }
std::string heard;
void Note(const std::string& message) { heard = message; }

class HandleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // In this style the death test's child process starts the test program anew and runs the test
    // from its beginning, so SetUp and DestroyTarget happen again there before the dying
    // statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    object = platform::GameObject::Create("target");
    target = object->AddComponent<Target>();
  }
  void TearDown() override {
    // The handler is shared by the whole process, so null puts the default back even when a test
    // fails before its own cleanup.
    platform::SetHandleFailureHandler(nullptr);
    EngineTest::TearDown();
  }
  // Runs a frame after Destroy so that the destruction has been carried out before a test looks at
  // the handles. It goes through object.get(), so it needs the object still alive and can be
  // called once per test.
  void DestroyTarget() {
    platform::Destroy(object.get());
    Frame();
  }
  platform::Handle<platform::GameObject> object;
  platform::Handle<Target> target;
};

TEST_F(HandleTest, AGoneObjectReadsAsNoneAndStillComparesEqualToNone) {
  ASSERT_EQ(target->value, 7);
  DestroyTarget();
  EXPECT_FALSE(target);
  EXPECT_EQ(target.get(), nullptr);
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_TRUE(target == platform::Handle<Target>());
}

TEST_F(HandleTest, DereferencingAGoneObjectStopsAndNamesTheType) {
  DestroyTarget();
  EXPECT_DEATH((void)target->value, "Handle<handle_test::Target> used after its object was destroyed");
  EXPECT_DEATH((void)(*target).value, "Handle<handle_test::Target> used after its object was destroyed");
  EXPECT_DEATH((void)object->name, "Handle<platform::GameObject> used after its object was destroyed");
  // A handle that never held an object is told apart from one whose object has gone: both stop the
  // program, but with different messages.
  platform::Handle<Target> never;
  EXPECT_DEATH((void)never->value, "Handle<handle_test::Target> used while it points at nothing");
}

TEST_F(HandleTest, TheHandlerCanBeReplacedAndPutBack) {
  DestroyTarget();
  platform::SetHandleFailureHandler(&Throw);
  try {
    (void)target->value;
    ADD_FAILURE() << "the handler was not called";
  } catch (const HandleFailed& e) {
    EXPECT_STREQ(e.what(), "Handle<handle_test::Target> used after its object was destroyed");
  }
  EXPECT_EQ(platform::SetHandleFailureHandler(nullptr), &Throw) << "the previous handler comes back";
  EXPECT_DEATH((void)target->value, "used after its object was destroyed") << "null put the default back";
}

TEST_F(HandleTest, AHandlerThatReturnsStillStopsTheProgram) {
  DestroyTarget();
  // The handler is swapped inside the statement, so the change happens in the child process and
  // not in the parent. Note returns normally; if the dereference then returned too, the statement
  // would run to its end and the death test would fail.
  EXPECT_DEATH(
      {
        platform::SetHandleFailureHandler(&Note);
        (void)target->value;
        std::fprintf(stderr, "carried on after \"%s\"\n", heard.c_str());
      },
      "");
}

}  // namespace handle_test
