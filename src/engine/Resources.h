// Resources embedded into the binary at build time from assets/.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One embedded file; `name` is its path below assets/, for example "LevelFiles/EASY/1.txt".
struct EmbeddedFile {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};

struct Resource {
  std::string name;  // the file name without its folder and extension ("1" for "LevelFiles/EASY/1.txt")
  std::span<const unsigned char> bytes;
  std::string_view Text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

class Resources {
 public:
  // Every resource directly in `folder` ("LevelFiles/EASY/" or without the final "/"), in name order.
  static std::vector<Resource> List(std::string_view folder);
  // A resource by its path without extension ("LevelFiles/EASY/7"), or by its full file path.
  static std::optional<Resource> Load(std::string_view name);
};

}  // namespace engine
