#include "platform/InstanceLock.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::InstanceLock;

// Other test runs on the same machine share the namespace: every name here carries the process id.
std::string Unique(const std::string& name) { return name + " " + std::to_string(::getpid()); }

TEST(InstanceLock, RefusesASecondHolderUntilTheFirstLetsGo) {
  const std::string name = Unique("テペリノ");
  auto first = std::make_unique<InstanceLock>(name);
  ASSERT_EQ(first->Result(), InstanceLock::Outcome::Held);

  InstanceLock second(name);
  EXPECT_EQ(second.Result(), InstanceLock::Outcome::AnotherCopy);
  InstanceLock other(Unique("another caption"));
  EXPECT_EQ(other.Result(), InstanceLock::Outcome::Held);

  first.reset();
  InstanceLock third(name);
  EXPECT_EQ(third.Result(), InstanceLock::Outcome::Held);
}

TEST(InstanceLock, CutsNamesTooLongForTheAddress) {
  const std::string name = Unique("") + std::string(300, 'x');
  InstanceLock first(name);
  ASSERT_EQ(first.Result(), InstanceLock::Outcome::Held);
  InstanceLock second(name);
  EXPECT_EQ(second.Result(), InstanceLock::Outcome::AnotherCopy);
}

}  // namespace
