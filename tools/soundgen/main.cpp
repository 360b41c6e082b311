// soundgen: writes the game's sound effects and its background loop as 16-bit mono WAV files.
//
// Everything is synthesized from a fixed recipe and a fixed noise seed, so a run always writes the same bytes.
// Usage: soundgen <output folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2 * std::numbers::pi;

using Buffer = std::vector<double>;

// xorshift32: the same noise on every platform, unlike std::rand or the distributions.
class Noise {
 public:
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 4294967295.0 * 2.0 - 1.0;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A partial is a multiple of the base frequency with its own level and decay time (seconds to 1/e).
struct Partial {
  double ratio;
  double level;
  double decay;
};

struct Voice {
  std::vector<Partial> partials;
  double attack = 0.004;
  double length = 0.5;
  double vibrato = 0;  // depth in semitones, at 5.5 Hz
};

// Adds one note starting at `start` seconds. With `wrap`, samples past the end continue from the beginning,
// which is what makes a loop seamless: tails of the last notes ring into the first ones.
void AddNote(Buffer& out, double start, double freq, double level, const Voice& v, bool wrap = false) {
  int first = Samples(start);
  int count = Samples(v.length);
  int attack = std::max(1, Samples(v.attack));
  int release = std::min(count, Samples(0.01));
  for (int i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = i < attack ? static_cast<double>(i) / attack : 1.0;
    if (i >= count - release) env *= static_cast<double>(count - i) / release;
    double bend = v.vibrato > 0 ? std::pow(2.0, v.vibrato * std::sin(kTau * 5.5 * t) / 12.0) : 1.0;
    double s = 0;
    for (const Partial& p : v.partials)
      s += p.level * std::exp(-t / p.decay) * std::sin(kTau * freq * p.ratio * bend * t);
    long long index = static_cast<long long>(first) + i;
    if (wrap) index %= static_cast<long long>(out.size());
    if (index >= static_cast<long long>(out.size())) break;
    out[static_cast<std::size_t>(index)] += level * env * s;
  }
}

// A pitch glide from `from` to `to` Hz with a smooth bell-shaped envelope.
void AddGlide(Buffer& out, double start, double seconds, double from, double to, double level) {
  int first = Samples(start);
  int count = Samples(seconds);
  double phase = 0;
  for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
    double x = static_cast<double>(i) / count;
    double freq = from * std::pow(to / from, x);
    phase += kTau * freq / kRate;
    double env = std::sin(std::numbers::pi * x);
    out[static_cast<std::size_t>(first + i)] += level * env * env * std::sin(phase);
  }
}

// Noise through a one-pole low-pass whose cut-off moves from `fromHz` to `toHz`; `shape` gives the envelope.
void AddNoise(Buffer& out, double start, double seconds, double fromHz, double toHz, double level, Noise& noise,
              const std::function<double(double)>& shape) {
  int first = Samples(start);
  int count = Samples(seconds);
  double y = 0;
  for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
    double x = static_cast<double>(i) / count;
    double cutoff = fromHz + (toHz - fromHz) * x;
    double a = 1.0 - std::exp(-kTau * cutoff / kRate);
    y += a * (noise.Next() - y);
    out[static_cast<std::size_t>(first + i)] += level * shape(x) * y;
  }
}

void Normalize(Buffer& b, double peak) {
  double max = 0;
  for (double s : b) max = std::max(max, std::abs(s));
  if (max > 0)
    for (double& s : b) s *= peak / max;
}

// Short fades at both ends so that no clip starts or stops with a click.
void FadeEnds(Buffer& b) {
  int n = std::min(static_cast<int>(b.size()) / 2, Samples(0.002));
  for (int i = 0; i < n; ++i) {
    double g = static_cast<double>(i) / n;
    b[static_cast<std::size_t>(i)] *= g;
    b[b.size() - 1 - static_cast<std::size_t>(i)] *= g;
  }
}

void Put16(std::ofstream& f, std::uint16_t v) {
  char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  f.write(bytes, 2);
}

void Put32(std::ofstream& f, std::uint32_t v) {
  Put16(f, static_cast<std::uint16_t>(v & 0xffff));
  Put16(f, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const std::filesystem::path& file, const Buffer& b) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  auto data = static_cast<std::uint32_t>(b.size() * 2);
  f.write("RIFF", 4);
  Put32(f, 36 + data);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, kRate);
  Put32(f, kRate * 2);
  Put16(f, 2);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, data);
  for (double s : b) {
    long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
    Put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return static_cast<bool>(f);
}

// --- timbres

Voice Bell(double length) { return {{{1, 1, 0.35}, {2.76, 0.4, 0.12}, {5.4, 0.2, 0.05}}, 0.002, length}; }
Voice Marimba(double length) { return {{{1, 1, 0.05}, {3.9, 0.25, 0.015}}, 0.001, length}; }
Voice Brass(double length) {
  return {{{1, 1, 2}, {2, 0.5, 2}, {3, 0.33, 1.5}, {4, 0.25, 1}, {5, 0.15, 0.8}, {6, 0.1, 0.6}}, 0.02, length};
}
Voice SoftPiano(double length) { return {{{1, 1, 0.7}, {2, 0.25, 0.35}, {3, 0.08, 0.2}}, 0.006, length}; }

// --- effects

Buffer Click() {
  Buffer b(Samples(0.05));
  AddNote(b, 0, 1000, 1, {{{1, 1, 0.008}, {2, 0.5, 0.005}}, 0.001, 0.05});
  return b;
}

Buffer ClickNumber() {
  Buffer b(Samples(0.14));
  AddNote(b, 0, Note(76), 1, Marimba(0.14));  // E5
  return b;
}

Buffer Switch() {
  Buffer b(Samples(0.08));
  Voice tick{{{1, 1, 0.006}}, 0.001, 0.03};
  AddNote(b, 0, 1800, 1, tick);
  AddNote(b, 0.035, 2400, 0.8, tick);
  return b;
}

Buffer NoteToggle() {
  Buffer b(Samples(0.2));
  Voice pluck{{{1, 1, 0.06}, {2, 0.3, 0.03}}, 0.002, 0.12};
  AddNote(b, 0, Note(79), 0.8, pluck);   // G5
  AddNote(b, 0.06, Note(84), 1, pluck);  // C6
  return b;
}

Buffer Erase(Noise& noise) {
  Buffer b(Samples(0.24));
  AddNoise(b, 0, 0.24, 6000, 800, 1, noise, [](double x) { return std::sin(std::numbers::pi * std::sqrt(x)); });
  return b;
}

Buffer Hint() {
  Buffer b(Samples(0.7));
  AddNote(b, 0, Note(88), 1, Bell(0.5));        // E6
  AddNote(b, 0.12, Note(95), 0.9, Bell(0.55));  // B6
  return b;
}

Buffer MagicWand() {
  Buffer b(Samples(0.8));
  const int steps[] = {84, 86, 88, 91, 93, 96, 98, 100};  // C6 pentatonic, rising
  double t = 0;
  for (int n : steps) {
    AddNote(b, t, Note(n), 0.6, Bell(0.35));
    t += 0.045;
  }
  return b;
}

Buffer MagicFeather(Noise& noise) {
  Buffer b(Samples(0.6));
  AddGlide(b, 0, 0.6, 1400, 700, 1);
  AddNoise(b, 0, 0.6, 3000, 1500, 0.25, noise, [](double x) { return std::sin(std::numbers::pi * x); });
  return b;
}

Buffer Check() {
  Buffer b(Samples(0.5));
  AddNote(b, 0, Note(81), 1, Bell(0.3));  // A5
  AddNote(b, 0.11, Note(81), 1, Bell(0.38));
  return b;
}

Buffer GameWin() {
  Buffer b(Samples(1.5));
  const int run[] = {72, 76, 79};  // C5 E5 G5
  for (int i = 0; i < 3; ++i) AddNote(b, i * 0.12, Note(run[i]), 0.5, Brass(0.14));
  for (int n : {72, 76, 79, 84}) AddNote(b, 0.36, Note(n), 0.35, Brass(1.1));
  return b;
}

Buffer GameOver() {
  Buffer b(Samples(1.4));
  Voice sad{{{1, 1, 1.5}, {3, 0.3, 1}, {5, 0.12, 0.6}}, 0.02, 0.26};
  const int fall[] = {67, 66, 65};  // G4 F#4 F4
  for (int i = 0; i < 3; ++i) AddNote(b, i * 0.26, Note(fall[i]), 0.7, sad);
  sad.length = 0.6;
  sad.vibrato = 0.25;
  AddNote(b, 0.78, Note(64), 0.7, sad);  // E4, wavering
  return b;
}

// --- music: eight bars of broken chords at 80 beats a minute, 24 s, ending where it begins

Buffer Music() {
  constexpr double kEighth = 60.0 / 80.0 / 2;
  constexpr double kBar = kEighth * 8;
  // I vi IV V I vi ii V in C: the last bar leads back into the first.
  const std::vector<std::vector<int>> chords = {
      {48, 55, 60, 64}, {45, 52, 57, 60}, {41, 48, 53, 57}, {43, 50, 55, 59},
      {48, 55, 60, 64}, {45, 52, 57, 60}, {50, 57, 62, 65}, {43, 50, 55, 59},
  };
  // Indices into a chord's notes (0 is the bass) for the eight eighths of a bar; 4 is the octave of note 1.
  const int pattern[] = {1, 2, 3, 4, 3, 2, 3, 2};
  Buffer b(Samples(kBar * static_cast<double>(chords.size())));
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    const auto& chord = chords[bar];
    double start = kBar * static_cast<double>(bar);
    AddNote(b, start, Note(chord[0]), 0.45, {{{1, 1, 1.2}, {2, 0.2, 0.6}}, 0.01, kBar * 1.2}, true);
    for (int step = 0; step < 8; ++step) {
      int index = pattern[step];
      int midi = index == 4 ? chord[1] + 12 : chord[static_cast<std::size_t>(index)];
      double accent = step % 4 == 0 ? 0.42 : 0.32;
      AddNote(b, start + kEighth * step, Note(midi + 12), accent, SoftPiano(kEighth * 3.5), true);
    }
    // A quiet pad that swells through the bar and overlaps the next one.
    for (std::size_t k = 1; k < chord.size(); ++k)
      AddNote(b, start, Note(chord[k]), 0.06, {{{1, 1, 6}, {2, 0.15, 3}}, kBar * 0.5, kBar * 1.15}, true);
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen <output folder>\n");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  Noise noise;
  struct Clip {
    const char* file;
    Buffer samples;
    double peak;
  };
  std::vector<Clip> clips;
  clips.push_back({"click.wav", Click(), 0.6});
  clips.push_back({"click_number.wav", ClickNumber(), 0.7});
  clips.push_back({"switch.wav", Switch(), 0.55});
  clips.push_back({"note.wav", NoteToggle(), 0.6});
  clips.push_back({"erase.wav", Erase(noise), 0.5});
  clips.push_back({"hint.wav", Hint(), 0.6});
  clips.push_back({"magic_wand.wav", MagicWand(), 0.6});
  clips.push_back({"magic_feather.wav", MagicFeather(noise), 0.55});
  clips.push_back({"check.wav", Check(), 0.6});
  clips.push_back({"game_win.wav", GameWin(), 0.7});
  clips.push_back({"game_over.wav", GameOver(), 0.65});
  clips.push_back({"music.wav", Music(), 0.45});
  for (Clip& c : clips) {
    Normalize(c.samples, c.peak);
    if (std::string(c.file) != "music.wav") FadeEnds(c.samples);
    if (!WriteWav(folder / c.file, c.samples)) {
      std::fprintf(stderr, "soundgen: can't write %s\n", (folder / c.file).string().c_str());
      return 1;
    }
  }
  std::printf("soundgen: wrote %zu clips to %s\n", clips.size(), folder.string().c_str());
  return 0;
}
