// Tick timestamps: the stored text of UTC moments, both ways.
#include <gtest/gtest.h>

#include <chrono>

#include "Harness.h"
#include "profile/Ticks.h"

namespace {

using namespace std::chrono;
using Moment = TickTimestamp::Moment;

// The stored text is the tick count with bit 62 set as the UTC mark: 638396640000000000 +
// 4611686018427387904 = 5250082658427387904.
TEST(TickTimestamp, NewYear2024IsStoredWithTheUtcBit) {
  Moment newYear{sys_days{year{2024} / January / 1}};
  EXPECT_EQ(TickTimestamp::TicksOf(newYear), 638396640000000000);
  EXPECT_EQ(TickTimestamp::Format(newYear), "5250082658427387904");
  EXPECT_EQ(TickTimestamp::Parse(std::string_view("5250082658427387904")), newYear);
  // A time point in whole seconds has to give the same text as one in ticks.
  EXPECT_EQ(TickTimestamp::Format(sys_seconds{sys_days{year{2024} / January / 1}}), "5250082658427387904");
}

TEST(TickTimestamp, MomentsSurviveTheRoundTrip) {
  // 1234567 ticks are 0.1234567 s, so a round trip through microseconds would lose the last digit.
  // The year 9999 gives about 3.16e18 ticks, still below bit 62 (about 4.61e18), so count and mark
  // cannot overlap.
  const Moment moments[] = {
      TickTimestamp::Earliest(),
      Moment{sys_days{year{1970} / January / 1}},
      Moment{sys_days{year{2031} / February / 28}} + hours{23} + minutes{59} + TickTimestamp::Ticks{1234567},
      Moment{sys_days{year{9999} / December / 31}} + hours{23},
  };
  for (Moment m : moments) EXPECT_EQ(TickTimestamp::Parse(std::optional<std::string>(TickTimestamp::Format(m))), m);
}

TEST(TickTimestamp, AbsentOrUnreadableTextReadsAsTheEarliestMoment) {
  EXPECT_EQ(TickTimestamp::Earliest(), Moment{sys_days{year{1} / January / 1}});
  EXPECT_EQ(TickTimestamp::Parse(std::optional<std::string>{}), TickTimestamp::Earliest());
  EXPECT_EQ(TickTimestamp::Parse(std::string_view("0")), TickTimestamp::Earliest());
  // "12x" must not read as 12 ticks, and the twenty nines exceed any 64-bit integer.
  for (std::string_view bad : {"", "soon", "12x", "99999999999999999999"})
    EXPECT_EQ(TickTimestamp::Parse(bad), TickTimestamp::Earliest()) << bad;
}

TEST(TickTimestamp, NowIsTheGamesClock) {
  testing_support::HarnessOptions options = testing_support::HarnessOptions::Bare();
  options.now = sys_days{year{2026} / December / 23} + hours{10};
  testing_support::GameHarness h(options);
  EXPECT_EQ(TickTimestamp::Now(), *options.now);
  h.Wait(2.0);
  h.runtime().Clock().Advance(-hours{30});
  // Frame steps may leave a fraction of a millisecond, which floor drops. Setting the clock back
  // is taken as it is: 10:00:02 less 30 hours is 04:00:02 the day before.
  EXPECT_EQ(floor<milliseconds>(TickTimestamp::Now()), *options.now + seconds{2} - hours{30});
}

}  // namespace
