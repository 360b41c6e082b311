// Font faces found through fontconfig and opened with SDL_ttf, one per face and pixel size.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/sdl/Handles.h"
#include "engine/sdl/LineBreaks.h"

namespace engine::sdl {

// A face: its file and, in a collection (.ttc), its index there.
struct FontFace {
  std::string file;
  int index = 0;
  bool empty() const { return file.empty(); }
  auto operator<=>(const FontFace&) const = default;
};

class Fonts {
 public:
  // Finds the regular and bold sans-serif faces; false with an error when fontconfig has none.
  // Needs TTF_Init. Characters the sans-serif face lacks (Chinese, say) come from faces fontconfig proposes.
  bool Init(std::string& error);

  enum class Align { Left, Center, Right };
  // Draws `text` (white-on-clear in `color`), line breaks kept and, with `maxWidth` > 0, wrapped at spaces
  // (and between CJK characters) to that width. Each character is drawn with a face that has it, so
  // mixed scripts work. A text too long for its box comes out smaller (down to 3/5 of `pixelSize`): until its
  // longest word fits `maxWidth` and, once it wraps, its lines fit `maxHeight` (when > 0). Null with a log
  // line when nothing can be drawn.
  // What Render made of a text: the pixel size it drew it at, and whether it fitted (false when, at the smallest
  // size, a word wider than `maxWidth` was cut or the lines still ran past `maxHeight`).
  struct Drawn {
    int pixelSize = 0;
    bool fits = true;
  };
  SurfacePtr Render(std::string_view text, bool bold, int pixelSize, SDL_Color color, int maxWidth, Align align,
                    int maxHeight = 0, Drawn* drawn = nullptr);

 private:
  TTF_Font* Open(const FontFace& face, int pixelSize, bool syntheticBold);
  const FontFace& FallbackFor(std::u32string_view missing, bool bold);
  TTF_Font* Face(const FontFace& face, bool bold, int pixelSize);
  SurfacePtr RenderSized(std::string_view text, bool bold, int pixelSize, SDL_Color color, int maxWidth, Align align);
  int LongestWord(std::string_view text, bool bold, int pixelSize);
  SurfacePtr RenderRuns(const std::u32string& text, const std::vector<TTF_Font*>& faces, SDL_Color color, int maxWidth,
                        Align align);

  FontFace regular_;
  FontFace bold_;
  std::map<std::tuple<FontFace, int, bool>, FontPtr> open_;
  std::map<std::pair<std::u32string, bool>, FontFace> fallbacks_;
  std::map<FontFace, int> weights_;
};

// The code points of a UTF-8 text (invalid bytes are skipped), and back.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine::sdl
