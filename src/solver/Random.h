// The random source of the solver's grid filling and of the level generator: std::mt19937 with uniform helpers
// of our own, so a seed gives the same levels with every standard library.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <utility>

namespace solver {

// Spreads a seed and a stream number into a well-mixed 64-bit seed (SplitMix64), so neighbouring candidate
// numbers get unrelated random streams.
constexpr std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t stream) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (stream + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

class Rng {
 public:
  explicit Rng(std::uint64_t seed) {
    // seed_seq's mixing is fixed by the standard, and it keeps all 64 bits of the seed.
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    engine_.seed(seq);
  }

  // Uniform in [0, bound); bound > 0. Rejection keeps it exactly uniform (the distributions of the standard
  // library may draw differently between versions).
  std::uint32_t Below(std::uint32_t bound) {
    const std::uint32_t limit = static_cast<std::uint32_t>(0x100000000ull - 0x100000000ull % bound);
    for (;;) {
      const std::uint32_t x = static_cast<std::uint32_t>(engine_());
      if (limit == 0 || x < limit) return x % bound;
    }
  }

  // Uniform in [lo, hi].
  int Between(int lo, int hi) { return lo + static_cast<int>(Below(static_cast<std::uint32_t>(hi - lo + 1))); }

  // Fisher–Yates; std::shuffle's order is not fixed by the standard either.
  template <typename T>
  void Shuffle(std::span<T> items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(static_cast<std::uint32_t>(i))]);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace solver
