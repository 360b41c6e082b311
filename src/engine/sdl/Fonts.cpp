// fontconfig look-ups for the sans-serif faces and fallbacks, and the cache of opened SDL_ttf fonts.
#include "engine/sdl/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <tuple>

#include "engine/Log.h"

namespace engine::sdl {
namespace {

struct FcDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
  void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
using PatternPtr = std::unique_ptr<FcPattern, FcDeleter>;
using CharSetPtr = std::unique_ptr<FcCharSet, FcDeleter>;

// The file of the best match for `pattern` (and, when given, the characters it must cover).
std::string MatchFile(const char* pattern, const FcCharSet* chars = nullptr) {
  if (!FcInit()) return {};
  PatternPtr want(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)));
  if (!want) return {};
  // Scalable faces only: SDL_ttf draws bitmap faces at one size.
  FcPatternAddBool(want.get(), FC_SCALABLE, FcTrue);
  if (chars) FcPatternAddCharSet(want.get(), FC_CHARSET, chars);
  FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
  FcDefaultSubstitute(want.get());
  FcResult result = FcResultNoMatch;
  PatternPtr found(FcFontMatch(nullptr, want.get(), &result));
  if (!found || result != FcResultMatch) return {};
  FcChar8* file = nullptr;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
  if (chars) {
    FcCharSet* has = nullptr;
    if (FcPatternGetCharSet(found.get(), FC_CHARSET, 0, &has) != FcResultMatch || !has ||
        !FcCharSetIsSubset(chars, has))
      return {};
  }
  return reinterpret_cast<const char*>(file);
}

int WeightOf(const std::string& file) {
  int weight = FC_WEIGHT_REGULAR;
  if (!FcInit()) return weight;
  PatternPtr pattern(FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, nullptr));
  if (pattern) FcPatternGetInteger(pattern.get(), FC_WEIGHT, 0, &weight);
  return weight;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) {
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 2) valid = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    i += valid ? extra + 1 : 1;
    if (valid) out.push_back(cp);
  }
  return out;
}

bool Fonts::Init(std::string& error) {
  regular_ = MatchFile("sans-serif");
  if (regular_.empty()) {
    error = "no font found through fontconfig for 'sans-serif' (install fonts-dejavu-core)";
    return false;
  }
  bold_ = MatchFile("sans-serif:weight=bold");
  // Without a real bold face SDL_ttf thickens the regular one.
  boldIsSynthetic_ = bold_.empty() || bold_ == regular_ || WeightOf(bold_) < FC_WEIGHT_DEMIBOLD;
  if (boldIsSynthetic_) bold_ = regular_;
  return true;
}

TTF_Font* Fonts::Open(const std::string& file, int pixelSize, bool syntheticBold) {
  auto key = std::make_tuple(file, pixelSize, syntheticBold);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second.get();
  FontPtr font(TTF_OpenFont(file.c_str(), pixelSize));
  if (!font) {
    Log::Error("Can't open font " + file + ": " + TTF_GetError());
    open_[key] = nullptr;
    return nullptr;
  }
  if (syntheticBold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  return (open_[key] = std::move(font)).get();
}

const std::string& Fonts::FallbackFor(std::u32string_view missing, bool bold) {
  auto key = std::make_pair(std::u32string(missing), bold);
  auto it = fallbacks_.find(key);
  if (it != fallbacks_.end()) return it->second;
  CharSetPtr chars(FcCharSetCreate());
  for (char32_t c : missing) FcCharSetAddChar(chars.get(), c);
  std::string file = MatchFile(bold ? "sans-serif:weight=bold" : "sans-serif", chars.get());
  if (file.empty() && bold) file = MatchFile("sans-serif", chars.get());
  if (file.empty()) Log::Warning("No installed font has every character of a text; some show as boxes");
  return fallbacks_[key] = file;
}

TTF_Font* Fonts::For(std::string_view text, bool bold, int pixelSize) {
  const std::string& main = bold ? bold_ : regular_;
  bool synthetic = bold && boldIsSynthetic_;
  TTF_Font* font = Open(main, pixelSize, synthetic);
  if (!font) return nullptr;
  std::u32string missing;
  for (char32_t c : DecodeUtf8(text))
    if (c > ' ' && !TTF_GlyphIsProvided32(font, c) && missing.find(c) == std::u32string::npos) missing.push_back(c);
  if (missing.empty()) return font;
  const std::string& other = FallbackFor(missing, bold);
  if (other.empty() || other == main) return font;
  TTF_Font* fallback = Open(other, pixelSize, bold && WeightOf(other) < FC_WEIGHT_DEMIBOLD);
  return fallback ? fallback : font;
}

}  // namespace engine::sdl
