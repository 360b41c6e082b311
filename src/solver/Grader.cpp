// The grader's techniques and its solving loop.
#include "solver/Grader.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace solver {
namespace {

constexpr std::array<TechniqueInfo, kTechniqueCount> kTechniques = {{
    {"hidden single (block)", Difficulty::Easy, 10},
    {"hidden single (row or column)", Difficulty::Easy, 15},
    {"naked single", Difficulty::Easy, 20},
    {"pointing", Difficulty::Medium, 50},
    {"claiming", Difficulty::Medium, 60},
    {"naked pair", Difficulty::Medium, 70},
    {"hidden pair", Difficulty::Medium, 90},
    {"naked triple", Difficulty::Medium, 100},
    {"hidden triple", Difficulty::Medium, 120},
    {"x-wing", Difficulty::Hard, 150},
    {"xy-wing", Difficulty::Hard, 170},
    {"xyz-wing", Difficulty::Hard, 190},
    {"swordfish", Difficulty::Hard, 200},
    {"naked quad", Difficulty::Hard, 220},
    {"hidden quad", Difficulty::Hard, 250},
    {"simple colouring", Difficulty::Expert, 300},
    {"x-chain", Difficulty::Expert, 350},
    {"forcing chain", Difficulty::Expert, 500},
}};

int Count(Mask m) { return std::popcount(static_cast<unsigned>(m)); }
int LowestDigit(Mask m) { return std::countr_zero(static_cast<unsigned>(m)) + 1; }
int UnitCell(int unit, int position) { return kGeometry.units[unit][position]; }

// Calls f(indexes) for every k-subset of 0…n-1 in lexicographic order until f returns true.
template <typename F>
bool ForEachSubset(int n, int k, F&& f) {
  if (k > n) return false;
  int idx[4];
  for (int i = 0; i < k; ++i) idx[i] = i;
  for (;;) {
    if (f(idx)) return true;
    int i = k - 1;
    while (i >= 0 && idx[i] == n - k + i) --i;
    if (i < 0) return false;
    ++idx[i];
    for (int j = i + 1; j < k; ++j) idx[j] = idx[j - 1] + 1;
  }
}

// Gathers one instance of a technique while it is searched for, and applies it once it is complete. Without a
// step to tell, only what changes the board is kept; the houses and proving cells are left out.
class Finder {
 public:
  Finder(CandidateBoard& board, Technique technique, Step* out, const StepRules* rules)
      : b_(board), out_(out), rules_(rules), technique_(technique) {}

  bool detail() const { return out_ != nullptr; }

  void Remove(int cell, Mask digits) {
    const Mask m = static_cast<Mask>(b_.candidates(cell) & digits);
    if (m == 0 || Untouchable(cell)) return;
    removed_[removedCount_++] = {static_cast<std::uint8_t>(cell), m};
  }
  void Place(int cell, int digit) { cell_ = cell, digit_ = digit; }
  void Prove(int cell) {
    if (detail()) proving_.push_back(cell);
  }
  void House(int unit) {
    if (detail()) houses_.push_back(unit);
  }
  void About(Mask digits) { digits_ |= digits; }

  // Applies the instance gathered so far and returns true, or forgets it and returns false when it changes
  // nothing or the rules pass it over.
  bool Offer() {
    const bool changes = cell_ >= 0 || removedCount_ > 0;
    const bool taken = changes && Acceptable();
    if (taken) {
      if (cell_ >= 0) b_.Place(cell_, digit_);
      for (int i = 0; i < removedCount_; ++i) b_.Eliminate(removed_[i].first, removed_[i].second);
    }
    Forget();
    return taken;
  }

 private:
  bool Untouchable(int cell) const { return rules_ && rules_->untouchable[cell]; }

  bool Acceptable() {
    if (!detail()) return true;
    Step& s = *out_;
    s.technique = technique_;
    s.cell = cell_;
    s.digit = digit_;
    s.digits = digits_;
    s.houses = houses_;
    std::sort(proving_.begin(), proving_.end());
    proving_.erase(std::unique(proving_.begin(), proving_.end()), proving_.end());
    s.proving = proving_;
    std::array<Mask, kCells> byCell{};
    for (int i = 0; i < removedCount_; ++i) byCell[removed_[i].first] |= removed_[i].second;
    s.removed.clear();
    for (int cell = 0; cell < kCells; ++cell)
      if (byCell[cell]) s.removed.push_back({cell, byCell[cell]});
    if (!rules_) return true;
    if (cell_ >= 0 && Untouchable(cell_)) return false;
    for (int cell : s.proving)
      if (Untouchable(cell)) return false;
    return !rules_->accept || rules_->accept(s);
  }

  void Forget() {
    cell_ = -1, digit_ = 0, digits_ = 0, removedCount_ = 0;
    proving_.clear();
    houses_.clear();
  }

  CandidateBoard& b_;
  Step* out_;
  const StepRules* rules_;
  Technique technique_;
  int cell_ = -1;
  int digit_ = 0;
  Mask digits_ = 0;
  // A cell may be named twice (a fish's cross lines meet); the step merges them.
  std::array<std::pair<std::uint8_t, Mask>, 2 * kCells> removed_;
  int removedCount_ = 0;
  std::vector<int> proving_;
  std::vector<int> houses_;
};

// The first placed digit among the cell's peers that is `digit`, or -1.
int PlacedPeer(const CandidateBoard& b, int cell, int digit) {
  for (std::uint8_t peer : kGeometry.peers[cell])
    if (b.value(peer) == digit) return peer;
  return -1;
}

bool HiddenSingle(CandidateBoard& b, Finder& f, int firstUnit, int lastUnit) {
  for (int u = firstUnit; u <= lastUnit; ++u)
    for (int d = 1; d <= 9; ++d) {
      const Mask pos = b.Positions(u, d);
      if (Count(pos) != 1) continue;
      const int cell = UnitCell(u, LowestDigit(pos) - 1);
      f.Place(cell, d);
      f.About(Bit(d));
      f.House(u);
      if (f.detail()) {
        // One placed d for each other empty cell of the house, reusing one that already rules out several.
        std::vector<int> provers;
        for (std::uint8_t other : kGeometry.units[u]) {
          if (other == cell || b.value(other) != 0) continue;
          const bool covered = std::any_of(provers.begin(), provers.end(), [&](int p) { return Sees(p, other); });
          if (covered) continue;
          const int prover = PlacedPeer(b, other, d);
          if (prover >= 0) provers.push_back(prover), f.Prove(prover);
        }
      }
      if (f.Offer()) return true;
    }
  return false;
}

bool NakedSingle(CandidateBoard& b, Finder& f) {
  for (int cell = 0; cell < kCells; ++cell)
    if (b.value(cell) == 0 && Count(b.candidates(cell)) == 1) {
      const int d = LowestDigit(b.candidates(cell));
      f.Place(cell, d);
      f.About(Bit(d));
      if (f.detail())
        for (int other = 1; other <= 9; ++other) {
          const int prover = other == d ? -1 : PlacedPeer(b, cell, other);
          if (prover >= 0) f.Prove(prover);
        }
      if (f.Offer()) return true;
    }
  return false;
}

// A digit confined to one line within a block leaves the rest of that line.
bool Pointing(CandidateBoard& b, Finder& f) {
  for (int block = 0; block < 9; ++block)
    for (int d = 1; d <= 9; ++d) {
      const Mask pos = b.Positions(18 + block, d);
      if (Count(pos) < 2) continue;
      int rows = 0, cols = 0;
      for (int p = 0; p < 9; ++p)
        if (pos & (1u << p)) rows |= 1 << (p / 3), cols |= 1 << (p % 3);
      const int anyCell = UnitCell(18 + block, LowestDigit(pos) - 1);
      int line = -1;
      if (Count(static_cast<Mask>(rows)) == 1)
        line = RowOf(anyCell);
      else if (Count(static_cast<Mask>(cols)) == 1)
        line = 9 + ColOf(anyCell);
      if (line < 0) continue;
      for (std::uint8_t cell : kGeometry.units[line])
        if (BlockOf(cell) != block) f.Remove(cell, Bit(d));
      f.About(Bit(d));
      f.House(18 + block);
      f.House(line);
      for (int p = 0; p < 9; ++p)
        if (pos & (1u << p)) f.Prove(UnitCell(18 + block, p));
      if (f.Offer()) return true;
    }
  return false;
}

// A digit confined to one block within a line leaves the rest of that block.
bool Claiming(CandidateBoard& b, Finder& f) {
  for (int line = 0; line < 18; ++line)
    for (int d = 1; d <= 9; ++d) {
      const Mask pos = b.Positions(line, d);
      if (Count(pos) < 2) continue;
      int blocks = 0;
      for (int p = 0; p < 9; ++p)
        if (pos & (1u << p)) blocks |= 1 << BlockOf(UnitCell(line, p));
      if (Count(static_cast<Mask>(blocks)) != 1) continue;
      const int block = std::countr_zero(static_cast<unsigned>(blocks));
      for (std::uint8_t cell : kGeometry.units[18 + block])
        if (kGeometry.unitsOf[cell][line < 9 ? 0 : 1] != line) f.Remove(cell, Bit(d));
      f.About(Bit(d));
      f.House(line);
      f.House(18 + block);
      for (int p = 0; p < 9; ++p)
        if (pos & (1u << p)) f.Prove(UnitCell(line, p));
      if (f.Offer()) return true;
    }
  return false;
}

// k cells of a unit that together hold only k digits take those digits from the unit's other cells.
bool NakedSubset(CandidateBoard& b, Finder& f, int k) {
  for (int u = 0; u < 27; ++u) {
    int cells[9], n = 0, empty = 0;
    for (std::uint8_t cell : kGeometry.units[u]) {
      if (b.value(cell) != 0) continue;
      ++empty;
      const int c = Count(b.candidates(cell));
      if (c >= 2 && c <= k) cells[n++] = cell;
    }
    if (empty <= k) continue;
    const bool found = ForEachSubset(n, k, [&](const int* idx) {
      Mask digits = 0;
      for (int i = 0; i < k; ++i) digits |= b.candidates(cells[idx[i]]);
      if (Count(digits) != k) return false;
      for (std::uint8_t cell : kGeometry.units[u]) {
        bool inSubset = false;
        for (int i = 0; i < k; ++i) inSubset |= cells[idx[i]] == cell;
        if (!inSubset && b.value(cell) == 0) f.Remove(cell, digits);
      }
      f.About(digits);
      f.House(u);
      for (int i = 0; i < k; ++i) f.Prove(cells[idx[i]]);
      return f.Offer();
    });
    if (found) return true;
  }
  return false;
}

// k digits that can only go in the same k cells of a unit clear every other candidate from those cells.
bool HiddenSubset(CandidateBoard& b, Finder& f, int k) {
  for (int u = 0; u < 27; ++u) {
    int digits[9], n = 0;
    Mask positions[10]{};
    for (int d = 1; d <= 9; ++d) {
      positions[d] = b.Positions(u, d);
      const int c = Count(positions[d]);
      if (c >= 2 && c <= k) digits[n++] = d;
    }
    const bool found = ForEachSubset(n, k, [&](const int* idx) {
      Mask where = 0, keep = 0;
      for (int i = 0; i < k; ++i) where |= positions[digits[idx[i]]], keep |= Bit(digits[idx[i]]);
      if (Count(where) != k) return false;
      for (int p = 0; p < 9; ++p)
        if (where & (1u << p)) {
          const int cell = UnitCell(u, p);
          f.Remove(cell, static_cast<Mask>(b.candidates(cell) & ~keep));
          f.Prove(cell);
        }
      f.About(keep);
      f.House(u);
      return f.Offer();
    });
    if (found) return true;
  }
  return false;
}

// X-wing (k = 2) and swordfish (k = 3): k lines whose places for a digit fall in k cross lines.
bool Fish(CandidateBoard& b, Finder& f, int k) {
  for (int d = 1; d <= 9; ++d)
    for (int byColumns = 0; byColumns < 2; ++byColumns) {
      int lines[9], n = 0;
      Mask pos[9]{};
      for (int i = 0; i < 9; ++i) {
        pos[i] = b.Positions(byColumns * 9 + i, d);
        const int c = Count(pos[i]);
        if (c >= 2 && c <= k) lines[n++] = i;
      }
      const bool found = ForEachSubset(n, k, [&](const int* idx) {
        Mask cover = 0, base = 0;
        for (int i = 0; i < k; ++i) cover |= pos[lines[idx[i]]], base |= static_cast<Mask>(1u << lines[idx[i]]);
        if (Count(cover) != k) return false;
        for (int j = 0; j < 9; ++j) {
          if (!(cover & (1u << j))) continue;
          for (int i = 0; i < 9; ++i) {
            const int cell = byColumns ? j * 9 + i : i * 9 + j;
            if (!(base & (1u << i)))
              f.Remove(cell, Bit(d));
            else if (pos[i] & (1u << j))
              f.Prove(cell);
          }
        }
        f.About(Bit(d));
        for (int i = 0; i < k; ++i) f.House(byColumns * 9 + lines[idx[i]]);
        return f.Offer();
      });
      if (found) return true;
    }
  return false;
}

// Pivot {x,y} seeing pincers {x,z} and {y,z}: one pincer is z, so z leaves every cell seeing both.
bool XYWing(CandidateBoard& b, Finder& f) {
  for (int pivot = 0; pivot < kCells; ++pivot) {
    const Mask p = b.candidates(pivot);
    if (b.value(pivot) != 0 || Count(p) != 2) continue;
    for (std::uint8_t a : kGeometry.peers[pivot]) {
      const Mask ma = b.candidates(a);
      if (b.value(a) != 0 || Count(ma) != 2 || Count(static_cast<Mask>(ma & p)) != 1) continue;
      const Mask z = static_cast<Mask>(ma & ~p);
      const Mask want = static_cast<Mask>((p & ~ma) | z);
      for (std::uint8_t c : kGeometry.peers[pivot]) {
        if (c == a || b.value(c) != 0 || b.candidates(c) != want) continue;
        for (std::uint8_t e : kGeometry.peers[a])
          if (Sees(e, c)) f.Remove(e, z);
        f.About(z);
        f.Prove(pivot), f.Prove(a), f.Prove(c);
        if (f.Offer()) return true;
      }
    }
  }
  return false;
}

// Pivot {x,y,z} seeing pincers {x,z} and {y,z}: z leaves every cell seeing all three.
bool XYZWing(CandidateBoard& b, Finder& f) {
  for (int pivot = 0; pivot < kCells; ++pivot) {
    const Mask p = b.candidates(pivot);
    if (b.value(pivot) != 0 || Count(p) != 3) continue;
    for (std::uint8_t a : kGeometry.peers[pivot]) {
      const Mask ma = b.candidates(a);
      if (b.value(a) != 0 || Count(ma) != 2 || (ma & ~p) != 0) continue;
      for (std::uint8_t c : kGeometry.peers[pivot]) {
        const Mask mc = b.candidates(c);
        if (c <= a || b.value(c) != 0 || Count(mc) != 2 || (mc & ~p) != 0 || mc == ma) continue;
        const Mask z = static_cast<Mask>(ma & mc);
        for (std::uint8_t e : kGeometry.peers[pivot])
          if (Sees(e, a) && Sees(e, c)) f.Remove(e, z);
        f.About(z);
        f.Prove(pivot), f.Prove(a), f.Prove(c);
        if (f.Offer()) return true;
      }
    }
  }
  return false;
}

// The cells of a digit linked by conjugate pairs (the only two places in a unit) take turns being the digit.
bool SimpleColouring(CandidateBoard& b, Finder& f) {
  for (int d = 1; d <= 9; ++d) {
    std::vector<std::uint8_t> links[kCells];
    for (int u = 0; u < 27; ++u) {
      const Mask pos = b.Positions(u, d);
      if (Count(pos) != 2) continue;
      const int first = UnitCell(u, LowestDigit(pos) - 1);
      const int second = UnitCell(u, 15 - std::countl_zero(static_cast<std::uint16_t>(pos)));
      links[first].push_back(static_cast<std::uint8_t>(second));
      links[second].push_back(static_cast<std::uint8_t>(first));
    }
    std::array<int, kCells> chain, colour{};
    chain.fill(-1);
    for (int start = 0; start < kCells; ++start) {
      if (links[start].empty() || chain[start] >= 0) continue;
      std::vector<int> members[2];
      std::vector<int> queue{start};
      chain[start] = start;
      for (std::size_t i = 0; i < queue.size(); ++i) {
        const int cell = queue[i];
        members[colour[cell]].push_back(cell);
        for (std::uint8_t next : links[cell])
          if (chain[next] < 0) chain[next] = start, colour[next] = 1 - colour[cell], queue.push_back(next);
      }
      auto proveChain = [&] {
        for (int cell : queue) f.Prove(cell);
        f.About(Bit(d));
      };
      // Two cells of one colour in a unit: that colour cannot be the digit.
      bool contradiction = false;
      for (int side = 0; side < 2 && !contradiction; ++side)
        for (std::size_t i = 0; i < members[side].size() && !contradiction; ++i)
          for (std::size_t j = i + 1; j < members[side].size() && !contradiction; ++j)
            if (Sees(members[side][i], members[side][j])) {
              contradiction = true;
              for (int cell : members[side]) f.Remove(cell, Bit(d));
              proveChain();
              if (f.Offer()) return true;
            }
      // A cell outside the chain that sees both colours cannot be the digit.
      for (int cell = 0; cell < kCells; ++cell) {
        if (!b.Has(cell, d) || chain[cell] == start) continue;
        bool sees[2] = {false, false};
        for (int side = 0; side < 2; ++side)
          for (int m : members[side]) sees[side] |= Sees(cell, m);
        if (sees[0] && sees[1]) f.Remove(cell, Bit(d));
      }
      proveChain();
      if (f.Offer()) return true;
    }
  }
  return false;
}

// Alternating strong and weak links of one digit: if the start cell is not the digit, every cell reached
// through a strong link is. A cell that sees the start and is ruled out either way loses the digit.
bool XChain(CandidateBoard& b, Finder& f) {
  for (int d = 1; d <= 9; ++d)
    for (int start = 0; start < kCells; ++start) {
      if (!b.Has(start, d)) continue;
      std::array<bool, kCells> off{}, on{};
      // The cell each one was reached from as on and as off, to tell the chain behind an elimination.
      std::array<std::uint8_t, kCells> fromOn{}, fromOff{};
      std::vector<std::pair<int, bool>> queue{{start, false}};
      off[start] = true;
      for (std::size_t i = 0; i < queue.size(); ++i) {
        const auto [cell, isOn] = queue[i];
        if (!isOn) {
          for (std::uint8_t u : kGeometry.unitsOf[cell]) {
            const Mask pos = b.Positions(u, d);
            if (Count(pos) != 2) continue;
            for (int p = 0; p < 9; ++p) {
              const int other = UnitCell(u, p);
              if ((pos & (1u << p)) && other != cell && !on[other]) {
                on[other] = true, fromOn[other] = static_cast<std::uint8_t>(cell);
                queue.push_back({other, true});
              }
            }
          }
        } else {
          for (std::uint8_t peer : kGeometry.peers[cell])
            if (b.Has(peer, d) && !off[peer]) {
              off[peer] = true, fromOff[peer] = static_cast<std::uint8_t>(cell);
              queue.push_back({peer, false});
            }
        }
      }
      for (std::uint8_t peer : kGeometry.peers[start])
        if (off[peer] && b.Has(peer, d)) {
          f.Remove(peer, Bit(d));
          // Back from the peer (off) to the start (off), through on and off cells in turn.
          if (f.detail())
            for (int cell = fromOff[peer], isOn = 1; cell != start || isOn; isOn = !isOn)
              f.Prove(cell), cell = isOn ? fromOn[cell] : fromOff[cell];
        }
      f.Prove(start);
      f.About(Bit(d));
      if (f.Offer()) return true;
    }
  return false;
}

// Singles until nothing more follows; false when the board breaks.
bool Propagate(CandidateBoard& b) {
  for (;;) {
    if (b.Broken()) return false;
    Finder naked(b, Technique::NakedSingle, nullptr, nullptr);
    if (NakedSingle(b, naked)) continue;
    Finder hidden(b, Technique::HiddenSingleBlock, nullptr, nullptr);
    if (!HiddenSingle(b, hidden, 0, 26)) return true;
  }
}

// Tries every alternative of one choice (a cell's candidates, or a digit's places in a unit) with singles. An
// alternative that breaks the board is ruled out; what every surviving alternative agrees on holds.
bool TryAlternatives(CandidateBoard& b, Finder& f, const std::vector<std::pair<int, int>>& choices, int unit) {
  auto tell = [&] {
    for (const auto& [cell, digit] : choices) f.Prove(cell), f.About(Bit(digit));
    if (unit >= 0) f.House(unit);
  };
  std::vector<CandidateBoard> outcomes;
  outcomes.reserve(choices.size());
  for (const auto& [cell, digit] : choices) {
    CandidateBoard branch = b;
    branch.Place(cell, digit);
    if (!Propagate(branch)) {
      f.Remove(cell, Bit(digit));
      tell();
      if (f.Offer()) return true;
      // Passed over: the alternative is still ruled out, it only adds nothing to what the others agree on.
      continue;
    }
    outcomes.push_back(branch);
  }
  for (int cell = 0; cell < kCells; ++cell) {
    if (b.value(cell) != 0) continue;
    Mask possible = 0;
    for (const CandidateBoard& o : outcomes) possible |= o.value(cell) ? Bit(o.value(cell)) : o.candidates(cell);
    f.Remove(cell, static_cast<Mask>(b.candidates(cell) & ~possible));
  }
  tell();
  return f.Offer();
}

bool ForcingChain(CandidateBoard& b, Finder& f) {
  for (int width = 2; width <= 3; ++width) {
    for (int cell = 0; cell < kCells; ++cell) {
      if (b.value(cell) != 0 || Count(b.candidates(cell)) != width) continue;
      std::vector<std::pair<int, int>> choices;
      for (int d = 1; d <= 9; ++d)
        if (b.Has(cell, d)) choices.push_back({cell, d});
      if (TryAlternatives(b, f, choices, -1)) return true;
    }
    for (int u = 0; u < 27; ++u)
      for (int d = 1; d <= 9; ++d) {
        const Mask pos = b.Positions(u, d);
        if (Count(pos) != width) continue;
        std::vector<std::pair<int, int>> choices;
        for (int p = 0; p < 9; ++p)
          if (pos & (1u << p)) choices.push_back({UnitCell(u, p), d});
        if (TryAlternatives(b, f, choices, u)) return true;
      }
  }
  return false;
}

bool Run(Technique technique, CandidateBoard& board, Finder& f) {
  switch (technique) {
    case Technique::HiddenSingleBlock: return HiddenSingle(board, f, 18, 26);
    case Technique::HiddenSingleLine: return HiddenSingle(board, f, 0, 17);
    case Technique::NakedSingle: return NakedSingle(board, f);
    case Technique::Pointing: return Pointing(board, f);
    case Technique::Claiming: return Claiming(board, f);
    case Technique::NakedPair: return NakedSubset(board, f, 2);
    case Technique::HiddenPair: return HiddenSubset(board, f, 2);
    case Technique::NakedTriple: return NakedSubset(board, f, 3);
    case Technique::HiddenTriple: return HiddenSubset(board, f, 3);
    case Technique::XWing: return Fish(board, f, 2);
    case Technique::XYWing: return XYWing(board, f);
    case Technique::XYZWing: return XYZWing(board, f);
    case Technique::Swordfish: return Fish(board, f, 3);
    case Technique::NakedQuad: return NakedSubset(board, f, 4);
    case Technique::HiddenQuad: return HiddenSubset(board, f, 4);
    case Technique::SimpleColouring: return SimpleColouring(board, f);
    case Technique::XChain: return XChain(board, f);
    case Technique::ForcingChain: return ForcingChain(board, f);
  }
  return false;
}

}  // namespace

const TechniqueInfo& Describe(Technique technique) { return kTechniques[static_cast<int>(technique)]; }

CandidateBoard::CandidateBoard() { candidates_.fill(kAllDigits); }

CandidateBoard::CandidateBoard(const Grid& puzzle) : CandidateBoard() {
  for (int cell = 0; cell < kCells; ++cell) {
    const int d = puzzle[cell];
    if (d == 0) continue;
    if (d > 9 || !Has(cell, d)) {
      ok_ = false;
      continue;
    }
    Place(cell, d);
  }
}

Mask CandidateBoard::Positions(int unit, int digit) const {
  Mask pos = 0;
  for (int p = 0; p < 9; ++p)
    if (candidates_[UnitCell(unit, p)] & Bit(digit)) pos |= static_cast<Mask>(1u << p);
  return pos;
}

void CandidateBoard::Place(int cell, int digit) {
  value_[cell] = static_cast<std::uint8_t>(digit);
  candidates_[cell] = 0;
  for (std::uint8_t peer : kGeometry.peers[cell]) candidates_[peer] &= static_cast<Mask>(~Bit(digit));
}

bool CandidateBoard::Eliminate(int cell, Mask digits) {
  if ((candidates_[cell] & digits) == 0) return false;
  candidates_[cell] &= static_cast<Mask>(~digits);
  return true;
}

bool CandidateBoard::Solved() const {
  for (std::uint8_t v : value_)
    if (v == 0) return false;
  return true;
}

bool CandidateBoard::Broken() const {
  for (int cell = 0; cell < kCells; ++cell)
    if (value_[cell] == 0 && candidates_[cell] == 0) return true;
  for (const auto& unit : kGeometry.units) {
    Mask covered = 0;
    for (std::uint8_t cell : unit) covered |= value_[cell] ? Bit(value_[cell]) : candidates_[cell];
    if (covered != kAllDigits) return true;
  }
  return false;
}

bool Apply(Technique technique, CandidateBoard& board) {
  Finder f(board, technique, nullptr, nullptr);
  return Run(technique, board, f);
}

bool Apply(Technique technique, CandidateBoard& board, Step& step, const StepRules* rules) {
  Finder f(board, technique, &step, rules);
  return Run(technique, board, f);
}

GradeResult Grade(const Grid& puzzle, Difficulty ceiling) {
  GradeResult result;
  CandidateBoard board(puzzle);
  bool stuck = !board.ok();
  while (!stuck && !board.Solved()) {
    stuck = true;
    for (int t = 0; t < kTechniqueCount; ++t) {
      const TechniqueInfo& info = kTechniques[t];
      if (info.difficulty > ceiling) break;
      if (!Apply(static_cast<Technique>(t), board)) continue;
      ++result.uses[t];
      result.score += info.cost;
      if (info.difficulty > result.difficulty) result.difficulty = info.difficulty;
      stuck = false;
      break;
    }
  }
  result.grid = board.ToGrid();
  result.solved = !stuck && board.ok() && board.Solved();
  if (!result.solved) {
    result.difficulty =
        ceiling == Difficulty::Expert ? Difficulty::Expert : static_cast<Difficulty>(static_cast<int>(ceiling) + 1);
    if (ceiling == Difficulty::Expert) result.score += kUnfinishedCost;
  }
  return result;
}

}  // namespace solver
