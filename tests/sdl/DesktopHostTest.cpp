// The desktop host's links: handed to the opener with the address as its one argument, and an opener that
// gives up (no browser, nothing for that kind of file) is reported once it has.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "engine/Storage.h"
#include "engine/sdl/Frontend.h"

namespace {

struct OpenerCase {
  const char* name;
  const char* script;  // empty: no opener there at all
  bool starts;
  bool reportedUnopened;
};

class DesktopOpener : public ::testing::TestWithParam<OpenerCase> {
 protected:
  // Looks as the settings screen does, frame by frame: until the opener has been reported, or for a fifth of a
  // second after it wrote `done` when it should never be.
  std::vector<std::string> Unopened(engine::Host& host) {
    std::vector<std::string> unopened;
    for (int i = 0; i < 500 && !std::filesystem::exists(done_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int i = 0; i < (GetParam().reportedUnopened ? 500 : 20) && unopened.empty(); ++i) {
      for (auto& u : host.TakeUnopenedUrls()) unopened.push_back(u);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return unopened;
  }

  testing_support::TempDir dir_;
  const std::string done_ = dir_.path() + "/done";
};

TEST_P(DesktopOpener, HandsOnTheAddressAndReportsAnOpenerThatGivesUp) {
  const std::string opener = dir_.path() + "/opener";
  if (*GetParam().script) {
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << dir_.path() << "/got'\n"
                          << GetParam().script << "\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  }
  auto host = engine::sdl::MakeDesktopHost(opener);
  const std::string url = "https://zindles.example/a page?x=1&y=$HOME";
  ASSERT_EQ(host->OpenUrl(url), GetParam().starts);
  if (!GetParam().starts) return;
  const std::vector<std::string> unopened = Unopened(*host);
  EXPECT_EQ(engine::Files::ReadAllText(dir_.path() + "/got").value_or(""), url) << "one argument, untouched";
  EXPECT_EQ(unopened, GetParam().reportedUnopened ? std::vector<std::string>{url} : std::vector<std::string>{});
  EXPECT_TRUE(host->TakeUnopenedUrls().empty()) << "each is reported once";
}

INSTANTIATE_TEST_SUITE_P(
    Openers, DesktopOpener,
    ::testing::Values(OpenerCase{"Opens", "touch \"$(dirname \"$0\")/done\"; exit 0", true, false},
                      OpenerCase{"NoBrowser", "touch \"$(dirname \"$0\")/done\"; exit 3", true, true},
                      OpenerCase{"Killed", "touch \"$(dirname \"$0\")/done\"; kill -9 $$", true, true},
                      OpenerCase{"Missing", "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
