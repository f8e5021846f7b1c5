/*
 * Exercises a registry that maps an interface type to one shared object, from registration through
 * lookup to removal. The registry is static and its entries would outlive a test, so the fixture
 * empties it before and after each one. One class implements both small interfaces, which
 * separates what was registered from what an object could offer.
 */
#include "services/ServiceLocator.h"

#include <gtest/gtest.h>

namespace {

struct IAdService {
  virtual ~IAdService() = default;
  virtual int Ads() const = 0;
};
struct IMaxService {
  virtual ~IMaxService() = default;
  virtual int Max() const = 0;
};
// Two interfaces at different offsets of one object: resolving each must give a usable view.
struct AdManager : IAdService, IMaxService {
  explicit AdManager(int id) : id(id) {}
  int Ads() const override { return id; }
  // Differs from Ads() for the ids used here, so a call through the wrong interface view would
  // show a wrong number.
  int Max() const override { return id * 10; }
  int id;
};

class ServiceLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override { Game::ServiceLocator::Reset(); }
  void TearDown() override { Game::ServiceLocator::Reset(); }
};

TEST_F(ServiceLocatorTest, UnregisteredInterfaceResolvesToNothing) {
  EXPECT_EQ(Game::ServiceLocator::Resolve<IAdService>(), nullptr);
  Game::ServiceLocator::Register<IAdService>(std::make_shared<AdManager>(1));
  // The registered object also implements IMaxService, yet only the interface named at
  // registration finds it.
  EXPECT_EQ(Game::ServiceLocator::Resolve<IMaxService>(), nullptr);
}

TEST_F(ServiceLocatorTest, SecondRegistrationReplacesTheFirst) {
  auto first = std::make_shared<AdManager>(1);
  auto second = std::make_shared<AdManager>(2);
  Game::ServiceLocator::Register<IAdService>(first);
  Game::ServiceLocator::Register<IAdService>(second);
  ASSERT_NE(Game::ServiceLocator::Resolve<IAdService>(), nullptr);
  EXPECT_EQ(Game::ServiceLocator::Resolve<IAdService>()->Ads(), 2);
  // The count of 1 is the local pointer alone; the pointers returned by Resolve above were
  // temporaries and are gone.
  EXPECT_EQ(first.use_count(), 1) << "the replaced service is no longer held";
}

TEST_F(ServiceLocatorTest, OneObjectUnderSeveralInterfaces) {
  auto manager = std::make_shared<AdManager>(3);
  Game::ServiceLocator::Register<IAdService>(manager);
  Game::ServiceLocator::Register<IMaxService>(manager);
  auto ads = Game::ServiceLocator::Resolve<IAdService>();
  auto max = Game::ServiceLocator::Resolve<IMaxService>();
  ASSERT_TRUE(ads && max);
  EXPECT_EQ(ads->Ads(), 3);
  EXPECT_EQ(max->Max(), 30);
  // Casting back to the full type must reach the same object, not a copy.
  EXPECT_EQ(dynamic_cast<AdManager*>(max.get()), manager.get());
}

TEST_F(ServiceLocatorTest, ResetAndNullRegistrationRemoveEntries) {
  Game::ServiceLocator::Register<IAdService>(std::make_shared<AdManager>(1));
  Game::ServiceLocator::Register<IMaxService>(std::make_shared<AdManager>(2));
  // A null pointer removes the entry for its own interface only; the IMaxService entry stays until
  // Reset.
  Game::ServiceLocator::Register<IAdService>(std::shared_ptr<IAdService>());
  EXPECT_EQ(Game::ServiceLocator::Resolve<IAdService>(), nullptr);
  EXPECT_NE(Game::ServiceLocator::Resolve<IMaxService>(), nullptr);
  Game::ServiceLocator::Reset();
  EXPECT_EQ(Game::ServiceLocator::Resolve<IMaxService>(), nullptr);
}

}  // namespace
