// icongen: writes the application icon the game draws in code as the desktop's hicolor theme files, a scalable
// SVG and a PNG of each size asked for, each named by the application id.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "SvgCanvas.h"
#include "engine/Picture.h"
#include "engine/sdl/Frontend.h"
#include "engine/sdl/Raster.h"
#include "scenes/Pictures.h"

namespace {

// Checks the arguments before touching the disk, then registers the pictures, fetches the icon's
// layers and writes the SVG, followed by one PNG for each size given. With no sizes only the SVG
// is written. Bad arguments exit with 2, a missing icon or a failed write with 1, and files
// written before a failure stay in place.
constexpr int kSvgSize = 256;

bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Closing flushes the buffered text, so a write that fails only at that point still shows in the
  // stream state returned below.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) {
    const std::string_view text = argv[i];
    int size = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    // Parsing stops at the first character that is not part of the number, so "48px" yields 48
    // without an error; comparing the end pointer is what rejects it.
    if (ec != std::errc{} || end != text.data() + text.size() || size < 1 || size > 4096) {
      std::cerr << "icongen: a size is a whole number of pixels from 1 to 4096, not '" << text << "'\n";
      return 2;
    }
    sizes.push_back(size);
  }
  if (argc < 2) {
    std::cerr
        << "usage: icongen OUTDIR [SIZE...]  (writes OUTDIR/hicolor/scalable/apps and OUTDIR/hicolor/SIZExSIZE/apps)\n";
    return 2;
  }
  pictures::RegisterPictures();
  const auto& layers = engine::PictureBook::AppIcon();
  if (layers.empty()) {
    std::cerr << "icongen: the game sets no application icon\n";
    return 1;
  }
  const std::filesystem::path theme = std::filesystem::path(argv[1]) / "hicolor";
  const std::string name = std::string(pictures::kAppId);
  std::error_code ec;

  const auto scalable = theme / "scalable" / "apps";
  // The error_code overload does not throw on a file system error; a folder that could not be made
  // shows up as the failed write that follows.
  std::filesystem::create_directories(scalable, ec);
  if (!WriteText(scalable / (name + ".svg"), icongen::LayeredSvg(layers, kSvgSize))) {
    std::cerr << "icongen: can't write " << (scalable / (name + ".svg")).string() << '\n';
    return 1;
  }
  for (int size : sizes) {
    const auto dir = theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::filesystem::create_directories(dir, ec);
    engine::sdl::Bitmap image{size, size, engine::sdl::AppIconPixels(size)};
    std::string error;
    if (!engine::sdl::WritePng(image, (dir / (name + ".png")).string(), error)) {
      std::cerr << "icongen: " << error << '\n';
      return 1;
    }
  }
  return 0;
}
