// Font faces found through fontconfig and opened with SDL_ttf, one per face and pixel size.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/sdl/Handles.h"

namespace engine::sdl {

class Fonts {
 public:
  // Finds the regular and bold sans-serif faces; false with an error when fontconfig has none.
  // Needs TTF_Init.
  bool Init(std::string& error);

  // A face of `pixelSize` that has every glyph of `text`: the sans-serif face, else a fallback fontconfig
  // proposes for the missing characters (scripts the main face lacks). Null only when nothing can be opened.
  TTF_Font* For(std::string_view text, bool bold, int pixelSize);

 private:
  TTF_Font* Open(const std::string& file, int pixelSize, bool syntheticBold);
  const std::string& FallbackFor(std::u32string_view missing, bool bold);

  std::string regular_;
  std::string bold_;
  bool boldIsSynthetic_ = false;
  std::map<std::tuple<std::string, int, bool>, FontPtr> open_;
  std::map<std::pair<std::u32string, bool>, std::string> fallbacks_;
};

// The code points of a UTF-8 text (invalid bytes are skipped).
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::sdl
