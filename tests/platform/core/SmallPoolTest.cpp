// Objects, components and their life flags come from the small-block pool:
// an object made after another of its kind was destroyed takes no new memory.
#include "platform/core/SmallPool.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::SmallPool;

class Spark : public platform::Component {
 public:
  float life = 1;
};
class Glow : public platform::Component {
 public:
  double brightness[4] = {};
};

class SmallPoolTest : public testing_support::EngineTest {};

TEST_F(SmallPoolTest, ADestroyedObjectsMemoryServesTheNextOfItsKind) {
  auto make = [] {
    platform::GameObject* go = platform::GameObject::Create("spark");
    go->AddComponent<Spark>();
    go->AddComponent<Glow>();
    return go;
  };
  for (int i = 0; i < 3; ++i) platform::Destroy(make());
  Frame();
  const size_t fromHeap = SmallPool::blocksFromHeap();
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < 3; ++i) platform::Destroy(make());
    Frame();
  }
  EXPECT_EQ(SmallPool::blocksFromHeap(), fromHeap);
}

TEST_F(SmallPoolTest, BlocksComeBackByTheirSize) {
  void* small = SmallPool::Allocate(24);
  void* large = SmallPool::Allocate(SmallPool::kLargest + 1);  // beyond the pool: the heap's
  SmallPool::Free(small, 24);
  SmallPool::Free(large, SmallPool::kLargest + 1);
  void* again = SmallPool::Allocate(17);  // the same 32-byte class
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(again, small);
#endif
  SmallPool::Free(again, 17);
}

}  // namespace
