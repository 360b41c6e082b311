// A game killed after its k-th write, for every k: the write gate refuses every write after the allowed ones,
// as a dead process writes nothing more, and the next start on the same folder must find a whole state.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "Harness.h"
#include "engine/Storage.h"

namespace testing_support {

// Lets the first `allowed` writes through and refuses every later one, as a process killed after write k would.
class KillAfter {
 public:
  explicit KillAfter(int allowed) {
    engine::Files::SetWriteGate([this, allowed](const std::string&) { return writes_++ < allowed; });
  }
  ~KillAfter() { engine::Files::SetWriteGate({}); }
  KillAfter(const KillAfter&) = delete;
  KillAfter& operator=(const KillAfter&) = delete;
  int Writes() const { return writes_; }

 private:
  int writes_ = 0;
};

using HarnessStep = std::function<void(GameHarness&)>;

// Runs `act` on a fresh game once without a kill to count its writes (the quit after it included), then once
// for every k with a kill after write k, each followed by a start on the same folder and `check`.
inline void AtEveryWrite(const HarnessStep& prepare, const HarnessStep& act, const HarnessStep& check) {
  int total = 0;
  {
    GameHarness h;
    h.Step();
    prepare(h);
    KillAfter counting(INT_MAX);
    act(h);
    h.Shutdown();
    total = counting.Writes();
  }
  ASSERT_GT(total, 0);
  for (int k = 0; k <= total; ++k) {
    SCOPED_TRACE("killed after write " + std::to_string(k) + " of " + std::to_string(total));
    GameHarness h;
    h.Step();
    prepare(h);
    {
      KillAfter kill(k);
      act(h);
      h.Shutdown();
    }
    h.Restart();
    h.Step();
    check(h);
  }
}

}  // namespace testing_support
