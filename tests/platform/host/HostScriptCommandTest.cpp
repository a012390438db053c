/*
 * Feeds script text whose lines begin with host through the script runner and checks what a scene
 * object hears as a result. The fixture joins a runner, a host system over a scripted channel and
 * a Recorder whose object is the reply target, so each line's callback and text end up in the
 * Recorder's heard list.
 */
#include "platform/host/HostScriptCommand.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/host/Host.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "platform/input/ScriptRunner.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

using host_test::Heard;
using host_test::Recorder;

class HostScriptCommandTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    HostScriptCommand::Register();
    runner = engine->AddSystem<ScriptRunner>();
    engine->AddSystem<HostSystem>(std::make_unique<ScriptedHost>());
    receiver = Recorder::Make("Receiver");
    Host::SetReplyTarget("Receiver");
  }
  void TearDown() override {
    // The command table is static and not tied to one engine, so the entry is taken out by hand.
    ScriptRunner::UnregisterCommand("host");
    EngineTest::TearDown();
  }
  ScriptRunner* runner = nullptr;
  Recorder* receiver = nullptr;
};

TEST_F(HostScriptCommandTest, ScriptLinesBecomeHostAnswers) {
  ASSERT_TRUE(runner->LoadText(R"(host callMsg ok
host callAcceptOperate "Lucky bag rain"
host callChannel {"showExit":true, "mail":"a b"}
host callFail
at 0.5 host callYSVal  two  words
)"));
  Run(1);
  // Quotes around a whole text are dropped, while the JSON's own quotes and the two spaces inside
  // "two  words" survive. A line with only a callback name is heard with an empty text.
  EXPECT_EQ(receiver->heard, (std::vector<Heard>{{"callMsg", "ok"},
                                                 {"callAcceptOperate", "Lucky bag rain"},
                                                 {"callChannel", R"({"showExit":true, "mail":"a b"})"},
                                                 {"callFail", ""},
                                                 {"callYSVal", "two  words"}}));
}

TEST_F(HostScriptCommandTest, ALineWithoutACallbackStopsTheScriptFromLoading) {
  EXPECT_FALSE(runner->LoadText("wait 1\nhost\n"));
  EXPECT_NE(runner->error().find("callback name"), std::string::npos) << runner->error();
}

}  // namespace
}  // namespace platform
