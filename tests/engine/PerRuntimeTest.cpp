// Per-runtime values: each runtime starts from the initial value and takes its own with it.
#include <gtest/gtest.h>

#include <string>

#include "Harness.h"
#include "engine/PerRuntime.h"

namespace {

engine::PerRuntime<std::string> gWord{"initial"};

TEST(PerRuntimeTest, EachRuntimeStartsFromTheInitialValueAndTheOutsideValueIsApart) {
  gWord = "outside";
  {
    testing_support::GameHarness h{testing_support::HarnessOptions::Bare()};
    EXPECT_EQ(gWord.Value(), "initial");
    gWord = "first run";
    h.Restart();
    EXPECT_EQ(gWord.Value(), "initial") << "a restart kept the last runtime's value";
    gWord->append(" again");
    EXPECT_EQ(gWord + "!", "initial again!");
  }
  EXPECT_EQ(gWord.Value(), "outside");
}

}  // namespace
