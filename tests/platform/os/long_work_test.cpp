// Long work: the interface's hooks run once at the start of the outermost work and once at its
// end, however it is left.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/os/KeepAlive.h"

namespace {

// HookLog installs hooks that append 'b' at the start of long work and 'e' at its end. Its
// destructor clears the hooks so they cannot write into a destroyed log.
struct HookLog {
  HookLog() {
    SetLongWorkHooks([this] { events += 'b'; }, [this] { events += 'e'; });
  }
  ~HookLog() { SetLongWorkHooks({}, {}); }
  std::string events;
};

}  // namespace

TEST(LongWork, TheHooksRunOnceForNestedWorkAndAlsoWhenAnExceptionLeavesIt) {
  HookLog log;
  {
    // Only the outermost LongWork runs the begin hook. The nested ones just add to the count.
    const LongWork outer;
    EXPECT_TRUE(IsLongWorkRunning());
    {
      const LongWork inner;
      const LongWork innermost;
    }
    EXPECT_EQ(log.events, "b") << "inner work neither locks nor gives back again";
    EXPECT_TRUE(IsLongWorkRunning());
  }
  EXPECT_EQ(log.events, "be");
  EXPECT_FALSE(IsLongWorkRunning());

  try {
    const LongWork failing;
    // Unwinding the stack destroys the LongWork, so the end hook still runs.
    throw std::runtime_error("broken picture");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(log.events, "bebe");
  EXPECT_FALSE(IsLongWorkRunning());
}

TEST(LongWork, AFailingHookLeavesTheCountRight) {
  int ends = 0;
  // The begin hook throws, yet the work is still counted as running, and the end hook runs exactly
  // once.
  SetLongWorkHooks([] { throw std::runtime_error("lock failed"); }, [&] { ++ends; });
  {
    const LongWork work;
    EXPECT_TRUE(IsLongWorkRunning());
  }
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(IsLongWorkRunning());
  SetLongWorkHooks({}, {});
  { const LongWork without; }
  EXPECT_EQ(ends, 1) << "hooks taken away run no more";
}
