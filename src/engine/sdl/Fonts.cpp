// fontconfig look-ups for the sans-serif faces and fallbacks, and the cache of opened SDL_ttf fonts.
#include "engine/sdl/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <tuple>

#include "engine/Log.h"

namespace engine::sdl {
namespace {

// Lets one deleter type serve both fontconfig handles below: overload resolution picks the
// matching destroy call, so every early return in the look-ups still frees what was created.
struct FcDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
  void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
using PatternPtr = std::unique_ptr<FcPattern, FcDeleter>;
using CharSetPtr = std::unique_ptr<FcCharSet, FcDeleter>;

// The face of the best match for `pattern` (and, when given, the characters it must cover).
FontFace MatchFace(const char* pattern, const FcCharSet* chars = nullptr) {
  // FcInit does nothing once a configuration is loaded, so each look-up can call it and none
  // depends on an earlier one having run.
  if (!FcInit()) return {};
  PatternPtr want(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)));
  if (!want) return {};
  // Scalable faces only: SDL_ttf draws bitmap faces at one size.
  FcPatternAddBool(want.get(), FC_SCALABLE, FcTrue);
  // Adding the characters only steers the match towards faces that cover them. The subset test
  // further down is what enforces it.
  if (chars) FcPatternAddCharSet(want.get(), FC_CHARSET, chars);
  // Both substitutions have to run before FcFontMatch, the configuration's rules first and then
  // the defaults for whatever is still unset. Without them aliases such as "sans-serif" would not
  // lead to real families.
  FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
  FcDefaultSubstitute(want.get());
  FcResult result = FcResultNoMatch;
  PatternPtr found(FcFontMatch(nullptr, want.get(), &result));
  if (!found || result != FcResultMatch) return {};
  // `file` and, below, `has` point into `found` and are not freed here. The path is copied into
  // the returned FontFace before `found` goes.
  FcChar8* file = nullptr;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
  // FcFontMatch returns the nearest face even when it lacks the family or some of the characters.
  // A face missing even one character is refused here, while the family name is not checked, so a
  // request for one family can return another that covers the text.
  if (chars) {
    FcCharSet* has = nullptr;
    if (FcPatternGetCharSet(found.get(), FC_CHARSET, 0, &has) != FcResultMatch || !has ||
        !FcCharSetIsSubset(chars, has))
      return {};
  }
  // Stays 0, the first face of the file, when the pattern carries no index.
  int index = 0;
  FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
  return {reinterpret_cast<const char*>(file), index};
}

// Reads the weight from the font file itself, not from what was asked of fontconfig, since a
// request for bold can be answered with a regular face. A file that can't be queried counts as
// regular, so Face will thicken it for bold text.
int WeightOf(const FontFace& face) {
  int weight = FC_WEIGHT_REGULAR;
  if (!FcInit()) return weight;
  PatternPtr pattern(
      FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face.file.c_str()), face.index, nullptr, nullptr));
  if (pattern) FcPatternGetInteger(pattern.get(), FC_WEIGHT, 0, &weight);
  return weight;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the number of continuation bytes: 110 means one, 1110
    // two, 11110 three. A stray continuation byte gives -1 and is dropped, as is a sequence that
    // would run past the end of the text.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) {
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3 A9,
    // C3 & 1F is 3, and 3 << 6 | 29 makes U+00E9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 2) valid = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // After a bad sequence only the lead byte is skipped, so a good character that starts among
    // the bytes after it is still decoded.
    i += valid ? extra + 1 : 1;
    if (valid) out.push_back(cp);
  }
  return out;
}

bool Fonts::Init(std::string& error) {
  // DejaVu Sans covers Latin with Vietnamese's stacked marks, and Cyrillic; fontconfig picks the nearest face
  // on machines without it.
  regular_ = MatchFace("DejaVu Sans,sans-serif");
  if (regular_.empty()) {
    error = "no font found through fontconfig for 'sans-serif' (install fonts-dejavu-core)";
    return false;
  }
  bold_ = MatchFace("DejaVu Sans,sans-serif:weight=bold");
  // A missing bold face is no error: the regular one stands in, and Face has it thickened because
  // of its weight.
  if (bold_.empty()) bold_ = regular_;
  return true;
}

// Returns a borrowed pointer: `open_` owns the font. The bold style is set on the TTF_Font itself,
// so the thickened and the plain variant of one face need separate entries.
TTF_Font* Fonts::Open(const FontFace& face, int pixelSize, bool syntheticBold) {
  auto key = std::make_tuple(face, pixelSize, syntheticBold);
  auto it = open_.find(key);
  if (it != open_.end()) return it->second.get();
  FontPtr font(TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index));
  if (!font) {
    Log::Error("Can't open font " + face.file + ": " + TTF_GetError());
    // The failure is cached as a null font, so the file is neither tried nor logged again at this
    // size and style.
    open_[key] = nullptr;
    return nullptr;
  }
  if (syntheticBold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
  return (open_[key] = std::move(font)).get();
}

// Finds one face that has all of `missing`, or an empty FontFace. The key is the characters in the
// order given, plus the weight. Empty results are stored too, so a failed search and its warning
// happen once per key.
const FontFace& Fonts::FallbackFor(std::u32string_view missing, bool bold) {
  auto key = std::make_pair(std::u32string(missing), bold);
  auto it = fallbacks_.find(key);
  if (it != fallbacks_.end()) return it->second;
  CharSetPtr chars(FcCharSetCreate());
  for (char32_t c : missing) FcCharSetAddChar(chars.get(), c);
  // Han characters come from Noto Sans CJK, in its Simplified Chinese forms, which has a regular and a bold face;
  // else from Droid Sans Fallback (regular only) when it has them all, else from whatever face does.
  FontFace face = MatchFace(bold ? "Noto Sans CJK SC:weight=bold" : "Noto Sans CJK SC", chars.get());
  if (face.empty()) face = MatchFace("Droid Sans Fallback", chars.get());
  if (face.empty()) face = MatchFace(bold ? "sans-serif:weight=bold" : "sans-serif", chars.get());
  // The wish for bold may have steered the match to a face without the characters, so the last try
  // drops the weight. Face can still thicken what this finds.
  if (face.empty() && bold) face = MatchFace("sans-serif", chars.get());
  if (face.empty()) Log::Warning("No installed font has every character of a text; some show as boxes");
  return fallbacks_[key] = face;
}

TTF_Font* Fonts::Face(const FontFace& face, bool bold, int pixelSize) {
  // The weight is kept per face because WeightOf has to open and read the font file.
  auto weight = weights_.find(face);
  if (weight == weights_.end()) weight = weights_.emplace(face, WeightOf(face)).first;
  // Without a real bold face SDL_ttf thickens the regular one.
  return Open(face, pixelSize, bold && weight->second < FC_WEIGHT_DEMIBOLD);
}

namespace {

// Spans the CJK radicals, kana and Han ideographs, the compatibility ideographs and the full-width
// forms. Hangul syllables (from U+AC00) lie outside, so Korean text wraps at spaces like Latin.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that close what comes before them, and marks that open what follows.
constexpr std::u32string_view kClosing = U"。，、！？：；．」』）〉》】〕〗〙〛］｝｠・ー…";
constexpr std::u32string_view kOpening = U"「『（〈《【〔〖〘〚［｛｟";

// Between text[i - 1] and text[i].
bool CjkBreakBefore(std::u32string_view text, std::size_t i) {
  // One CJK neighbour is enough, so a line may also break between a Han character and a Latin
  // letter. The line after this keeps closing marks from starting a line and opening marks from
  // ending one.
  if (i == 0 || i >= text.size() || !(IsCjk(text[i]) || IsCjk(text[i - 1]))) return false;
  return kClosing.find(text[i]) == std::u32string_view::npos && kOpening.find(text[i - 1]) == std::u32string_view::npos;
}

}  // namespace

SurfacePtr Fonts::Render(std::string_view text, bool bold, int pixelSize, SDL_Color color, int maxWidth, Align align,
                         int maxHeight, Drawn* drawn) {
  // Translations run longer than the texts a layout was made for: smaller type, never a cut word.
  const int smallest = std::max(1, pixelSize * 3 / 5);
  // Each round takes off about a tenth, rounded down, and stops at the floor: from 20 pixels it
  // tries 20, 18, 16, 14 and 12.
  for (int size = pixelSize;; size = std::max(smallest, std::min(size - 1, size * 9 / 10))) {
    const bool last = size <= smallest;
    const bool wordFits = maxWidth <= 0 || LongestWord(text, bold, size) <= maxWidth;
    // Measuring words is cheaper than drawing, so a size at which a word would be cut is passed
    // over before any surface is made, unless it is the smallest.
    if (!last && !wordFits) continue;
    SurfacePtr surface = RenderSized(text, bold, size, color, maxWidth, align);
    // A null surface ends the search as well: it means drawing failed, not that the text was too
    // big. The smallest size is accepted whatever its height, and `linesFit` then records whether
    // it really fitted.
    bool done = last || !surface || maxHeight <= 0 || surface->h <= maxHeight;
    bool linesFit = done && (!surface || maxHeight <= 0 || surface->h <= maxHeight);
    if (!done) {
      // A surface no taller than the main face's line skip holds a single line, and that is
      // accepted above the smallest size even when it is taller than `maxHeight`. Only wrapped
      // text shrinks for its height.
      TTF_Font* main = Face(bold ? bold_ : regular_, bold, size);
      // One line: its box is the label's look.
      done = linesFit = !main || surface->h <= TTF_FontLineSkip(main);
    }
    if (!done) continue;
    if (drawn) *drawn = {size, wordFits && linesFit};
    return surface;
  }
}

// Measures with the main face alone, and passes over any word with a CJK character in it, as that
// can be broken inside. Returns 0 when the face can't be opened, which lets Render go on to
// RenderSized and get its null surface.
int Fonts::LongestWord(std::string_view text, bool bold, int pixelSize) {
  TTF_Font* main = Face(bold ? bold_ : regular_, bold, pixelSize);
  if (!main) return 0;
  int longest = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find_first_of(" \n", at);
    if (end == std::string_view::npos) end = text.size();
    const std::u32string word = DecodeUtf8(text.substr(at, end - at));
    // Han text breaks between any two characters.
    if (!word.empty() && std::none_of(word.begin(), word.end(), IsCjk)) {
      int w = 0, h = 0;
      TTF_SizeUTF8(main, std::string(text.substr(at, end - at)).c_str(), &w, &h);
      longest = std::max(longest, w);
    }
    at = end + 1;
  }
  return longest;
}

SurfacePtr Fonts::RenderSized(std::string_view text, bool bold, int pixelSize, SDL_Color color, int maxWidth,
                              Align align) {
  TTF_Font* main = Face(bold ? bold_ : regular_, bold, pixelSize);
  if (!main) return nullptr;
  const std::u32string cps = DecodeUtf8(text);
  // One face per code point, index for index with `cps`. RenderRuns relies on the two having the
  // same length.
  std::vector<TTF_Font*> faces(cps.size(), main);
  std::u32string missing;
  for (char32_t c : cps)
    if (c > ' ' && !TTF_GlyphIsProvided32(main, c) && missing.find(c) == std::u32string::npos) missing.push_back(c);

  // The main face has every character, so SDL_ttf can do the wrapping and alignment itself. A wrap
  // width of 0 makes it break at newlines only.
  if (missing.empty()) {
    const std::string utf8(text);
    int width = 0, height = 0;
    TTF_SizeUTF8(main, utf8.c_str(), &width, &height);
    SurfacePtr surface;
    if (utf8.find('\n') != std::string::npos || (maxWidth > 0 && width > maxWidth)) {
      TTF_SetFontWrappedAlign(main, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                    : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
      surface.reset(
          TTF_RenderUTF8_Blended_Wrapped(main, utf8.c_str(), color, static_cast<Uint32>(std::max(maxWidth, 0))));
    } else {
      surface.reset(TTF_RenderUTF8_Blended(main, utf8.c_str(), color));
    }
    if (!surface) Log::Error("Can't draw the text '" + utf8 + "': " + TTF_GetError());
    return surface;
  }

  // Mixed scripts: one fallback for all missing characters when there is one, else one per character.
  std::map<char32_t, TTF_Font*> chosen;
  // A reference into the `fallbacks_` map, which stays valid while the loop below adds entries,
  // because std::map does not move its elements.
  const FontFace& together = FallbackFor(missing, bold);
  for (char32_t c : missing) {
    const FontFace& file = together.empty() ? FallbackFor(std::u32string(1, c), bold) : together;
    TTF_Font* face = file.empty() ? nullptr : Face(file, bold, pixelSize);
    chosen[c] = face ? face : main;  // no face at all: the main face's box glyph
  }
  for (std::size_t i = 0; i < cps.size(); ++i)
    if (auto it = chosen.find(cps[i]); it != chosen.end()) faces[i] = it->second;
  return RenderRuns(cps, faces, color, maxWidth, align);
}

// Lays out text that needs several faces, which SDL_ttf can't do in one call: it breaks the lines,
// measures them, then blits each run onto one surface, moving `x` along by the run's width.
SurfacePtr Fonts::RenderRuns(const std::u32string& cps, const std::vector<TTF_Font*>& faces, SDL_Color color,
                             int maxWidth, Align align) {
  // Calls `run` for each stretch of [a, b) drawn with one face.
  auto forRuns = [&](std::size_t a, std::size_t b, auto run) {
    for (std::size_t i = a; i < b;) {
      std::size_t j = i;
      while (j < b && faces[j] == faces[i]) ++j;
      run(faces[i], EncodeUtf8(std::u32string_view(cps).substr(i, j - i)));
      i = j;
    }
  };
  // Sums the runs' widths with the same TTF_SizeUTF8 measure that advances `x` while drawing, so
  // centred and right-aligned lines end where they were measured to end.
  auto widthOf = [&](std::size_t a, std::size_t b) {
    int total = 0;
    forRuns(a, b, [&](TTF_Font* face, const std::string& utf8) {
      int w = 0, h = 0;
      TTF_SizeUTF8(face, utf8.c_str(), &w, &h);
      total += w;
    });
    return total;
  };

  const std::vector<LineSpan> lines = BreakLines(cps, maxWidth, widthOf);

  // Taken over the faces of the whole text, not line by line, so that all lines are evenly spaced.
  int ascent = 0, lineSkip = 0;
  for (TTF_Font* face : faces)
    ascent = std::max(ascent, TTF_FontAscent(face)), lineSkip = std::max(lineSkip, TTF_FontLineSkip(face));
  if (faces.empty()) return nullptr;
  std::vector<int> widths;
  // Starts at 1 so that a text of empty lines still gets a surface with a valid width.
  int width = 1;
  for (auto [a, b] : lines) width = std::max(width, widths.emplace_back(widthOf(a, b)));

  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, lineSkip * static_cast<int>(lines.size()), 32,
                                                SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  // Clear in the text's own colour, so blending the runs in leaves no dark fringes.
  SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, color.r, color.g, color.b, 0));
  for (std::size_t l = 0; l < lines.size(); ++l) {
    int x = align == Align::Left ? 0 : align == Align::Right ? width - widths[l] : (width - widths[l]) / 2;
    const int y = static_cast<int>(l) * lineSkip;
    forRuns(lines[l].first, lines[l].second, [&](TTF_Font* face, const std::string& utf8) {
      int w = 0, h = 0;
      TTF_SizeUTF8(face, utf8.c_str(), &w, &h);
      // A run of spaces has nothing to draw, but still moves `x` on below.
      if (utf8.find_first_not_of(' ') != std::string::npos) {
        SurfacePtr run(TTF_RenderUTF8_Blended(face, utf8.c_str(), color));
        if (run) {
          // Puts all faces on one baseline: with a largest ascent of 30, a run whose face has an
          // ascent of 26 starts 4 pixels lower.
          SDL_Rect at{x, y + ascent - TTF_FontAscent(face), run->w, run->h};
          SDL_SetSurfaceBlendMode(run.get(), SDL_BLENDMODE_BLEND);
          SDL_BlitSurface(run.get(), nullptr, out.get(), &at);
        }
      }
      x += w;
    });
  }
  return out;
}

// Returns half-open index ranges into `cps`, without the newlines. With one unit per character and
// a `maxWidth` of 3, "ab cd" overflows at "c" and goes back to the space, giving [0, 2) and [3,
// 5). An empty text gives one empty line, and so does the end of a text that closes with a
// newline.
std::vector<LineSpan> BreakLines(std::u32string_view cps, int maxWidth,
                                 const std::function<int(std::size_t, std::size_t)>& widthOf) {
  const std::size_t n = cps.size();
  std::vector<LineSpan> lines;
  for (std::size_t pos = 0;;) {
    const std::size_t start = pos;
    // `breakEnd` is where the line would stop and `breakNext` where the next would start. They
    // differ by one at a space, which is dropped, and are equal between CJK characters.
    std::size_t breakEnd = std::u32string::npos, breakNext = std::u32string::npos, j = pos;
    bool wrapped = false;
    for (; j < n && cps[j] != '\n'; ++j) {
      // Comes before the width test, so a break just in front of the character that overflows can
      // still be used.
      if (j > start && CjkBreakBefore(cps, j)) breakEnd = breakNext = j;
      // `j > start` keeps at least one character on each wrapped line. Without it, a character
      // wider than `maxWidth` would make the loop repeat forever at the same position.
      if (maxWidth > 0 && j > start && widthOf(start, j + 1) > maxWidth) {
        bool haveBreak = breakNext != std::u32string::npos;
        lines.emplace_back(start, haveBreak ? breakEnd : j);
        pos = haveBreak ? breakNext : j;  // a word longer than the line is cut
        wrapped = true;
        break;
      }
      if (cps[j] == ' ') breakEnd = j, breakNext = j + 1;
    }
    if (wrapped) {
      while (pos < n && cps[pos] == ' ') ++pos;
      continue;
    }
    // Reached at a newline or at the end of the text, with the rest of the line fitting.
    lines.emplace_back(start, j);
    if (j >= n) break;
    pos = j + 1;
  }
  return lines;
}

// The reverse of DecodeUtf8, used to hand runs of code points to SDL_ttf. The value's size decides
// the number of bytes: U+20AC falls in the three-byte branch and becomes E2 82 AC.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | c >> 6));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | c >> 12));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | c >> 18));
      out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace engine::sdl
