// A frame in which the host says nothing costs no allocation, whichever host
// is plugged in.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/Host.h"
#include "platform/host/HostSystem.h"
#include "platform/host/ScriptedHost.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

class HostQuietFrameTest : public testing_support::EngineTest {};

TEST_F(HostQuietFrameTest, QuietFramesAllocateNothing) {
  for (bool desktop : {false, true}) {
    SCOPED_TRACE(desktop ? "desktop host" : "scripted host");
    std::unique_ptr<HostChannel> channel;
    if (desktop)
      channel = std::make_unique<DesktopHost>();
    else
      channel = std::make_unique<ScriptedHost>();
    auto* system = engine->GetSystem<HostSystem>();
    if (system)
      system->SetChannel(std::move(channel));
    else
      system = engine->AddSystem<HostSystem>(std::move(channel));
    host_test::Recorder::Make("Receiver");
    // Warm up with a round of answers, so the queues have their capacity.
    for (int i = 0; i < 3; ++i) Host::Post("Receiver", "callMsg", "a text longer than a short string buffer");
    Frame();
    Frame();
    const long before = testing_support::AllocationCount();
    Run(1);
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
  }
}

}  // namespace
}  // namespace platform
