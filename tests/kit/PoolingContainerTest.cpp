/*
 * Exercises an object pool that makes its members from a registered template and keeps them under
 * a container. A member is in use while its object is active, so handing out, returning and
 * counting members all come down to that one flag. The fixture registers a Coin template and sets
 * up the pool with it; the tests then follow Coins through Prepare, Get and CollectAll.
 */
#include "kit/PoolingContainer.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/resources/Templates.h"
#include "tests/support/TestWorld.h"

namespace {

struct Coin : Engine::Component {
  // Counts activations, which shows whether a member was switched on more often than the pool
  // needed.
  int enabledCount = 0;
  void OnEnable() override { ++enabledCount; }
};

class PoolingContainerTest : public ::testing::Test {
 protected:
  PoolingContainerTest() {
    // The scale and position differ from the defaults on purpose: members must keep the template's
    // scale of 2 but have its position of 5 reset to 0.
    prefab = Engine::Templates::Register("Tests/Pool/Coin", [](Engine::GameObject& root) {
      root.AddComponent<Coin>();
      root.transform().SetLocalScale({2, 2, 2});
      root.transform().SetLocalPosition({5, 5, 5});
    });
    container = &world->CreateGameObject("Container");
    pool.Setup(prefab, &container->transform());
  }
  // Templates are registered by name outside the fixture, so the name has to be released before
  // the next test registers it again.
  ~PoolingContainerTest() override { Engine::Templates::Unregister("Tests/Pool/Coin"); }

  ::Test::TestWorld world;
  Engine::TemplateRef prefab;
  Engine::GameObject* container = nullptr;
  Tavrel::HyperCasual::PoolingContainer<Coin> pool;
};

TEST_F(PoolingContainerTest, GeneratedMembersAreInactiveNamedAndPlaced) {
  pool.Prepare(3);
  ASSERT_EQ(pool.list().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    Coin& coin = *pool.list()[i];
    EXPECT_EQ(coin.gameObject().Name(), "Coin_" + std::to_string(i));
    EXPECT_FALSE(pool.IsUsed(coin));
    EXPECT_EQ(coin.transform().Parent(), &container->transform());
    EXPECT_EQ(coin.transform().LocalPosition(), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(coin.transform().LocalScale(), Engine::Vector3(2, 2, 2));
  }
  pool.Prepare(2);  // already enough
  EXPECT_EQ(pool.list().size(), 3u);
  EXPECT_TRUE(pool.GetActives().empty());
}

TEST_F(PoolingContainerTest, GetReusesFreeMembersAndGrowsByOne) {
  pool.Prepare(2);
  Coin* a = pool.Get();
  Coin* b = pool.Get();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(pool.IsUsed(*a) && pool.IsUsed(*b));
  // The active members come in the order of the pool's list, not by address or any other order.
  EXPECT_EQ(pool.GetActives(), (std::vector<Coin*>{a, b}));

  Coin* c = pool.Get();  // none free: one new member
  EXPECT_EQ(pool.list().size(), 3u);
  EXPECT_EQ(c->gameObject().Name(), "Coin_2");

  // A member its user deactivates is free again, without a call to the pool.
  b->gameObject().SetActive(false);
  // `a` and `c` are still active, so `b` is the only free member and must come back before the
  // pool grows.
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.list().size(), 3u);
}

TEST_F(PoolingContainerTest, CollectAllFreesEveryMemberUnderTheContainer) {
  Coin* first = pool.Get();
  pool.Get();
  auto& elsewhere = world->CreateGameObject("Elsewhere");
  // A user may move a member elsewhere; CollectAll must find it through the pool's list and bring
  // it back under the container.
  first->transform().SetParent(&elsewhere.transform());
  pool.CollectAll();
  EXPECT_TRUE(pool.GetActives().empty());
  EXPECT_EQ(first->transform().Parent(), &container->transform());
  // Both members are free now, and Get takes the earliest in the list.
  EXPECT_EQ(pool.Get(), first);
  EXPECT_EQ(first->enabledCount, 3);  // at creation, by the first Get and by this one
}

TEST_F(PoolingContainerTest, AMissingTemplateGivesNothing) {
  Tavrel::HyperCasual::PoolingContainer<Coin> empty;
  empty.Setup(Engine::TemplateRef("Tests/Pool/None"), &container->transform());
  // With no template to copy, Get returns null and adds no empty entry to the list.
  EXPECT_EQ(empty.Get(), nullptr);
  EXPECT_TRUE(empty.list().empty());
}

}  // namespace
