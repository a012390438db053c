// The not-enough-coins popup: hidden at start, shown once however often asked,
// and answered by the newest one of a scene.
#include <gtest/gtest.h>

#include "battle/GameTest.h"
#include "panels/NotEnoughCoins.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

using game::NotEnoughCoins;
using platform::GameObject;

class NotEnoughCoinsTest : public game_test::GameTest {
 protected:
  // Panel is a child of the root that carries the component, so hiding it leaves the component's
  // own object active and Instance can still show it.
  NotEnoughCoins* Popup(const char* name) {
    return platform::CreateBuilt(name, [](GameObject& root) {
             root.AddComponent<NotEnoughCoins>()->Panel = GameObject::Create("Panel", root.transform());
           })->GetComponent<NotEnoughCoins>();
  }
};

TEST_F(NotEnoughCoinsTest, ShownTwiceItIsStillOnePopupThatOneCloseHides) {
  NotEnoughCoins* popup = Popup("Popup");
  Frame();
  EXPECT_FALSE(popup->Panel->activeSelf());
  NotEnoughCoins::Instance()->ShowUp();
  NotEnoughCoins::Instance()->ShowUp();
  EXPECT_TRUE(popup->Panel->activeSelf());
  // Counts the root's children: a second ShowUp that built another panel there would make this 2.
  EXPECT_EQ(popup->Panel->transform()->parent()->childCount(), 1);
  popup->Close();
  EXPECT_FALSE(popup->Panel->activeSelf());
}

// Both popups are alive and hidden after the frame, so Instance has a real choice; checking the
// first as well rules out that ShowUp opens both.
TEST_F(NotEnoughCoinsTest, TheNewestPopupAnswers) {
  NotEnoughCoins* first = Popup("First");
  NotEnoughCoins* second = Popup("Second");
  Frame();
  NotEnoughCoins::Instance()->ShowUp();
  EXPECT_TRUE(second->Panel->activeSelf());
  EXPECT_FALSE(first->Panel->activeSelf());
}

}  // namespace
