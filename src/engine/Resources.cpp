// Lookup of the resources embedded at build time.
#include "engine/Resources.h"

#include <algorithm>

#include "engine/Runtime.h"

namespace engine {
namespace {

// Answers name lookups by scanning the embedded file table of the current Runtime, so one must be
// running. Results hold spans into the table's bytes rather than copies. List and Load name their
// results alike, by base name without extension.
std::string_view StripExtension(std::string_view name) {
  std::size_t dot = name.rfind('.');
  std::size_t slash = name.rfind('/');
  // A dot before the last slash belongs to a folder, so "v1.2/data" stays whole.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return name;
  return name.substr(0, dot);
}

// Natural order, so that "2" comes before "10".
bool NameLess(const Resource& a, const Resource& b) {
  if (a.name.size() != b.name.size() && std::all_of(a.name.begin(), a.name.end(), ::isdigit) &&
      std::all_of(b.name.begin(), b.name.end(), ::isdigit))
    return a.name.size() < b.name.size();
  // Names that are not all digits compare as text, so "a10" comes before "a2".
  return a.name < b.name;
}

}  // namespace

std::vector<Resource> Resources::List(std::string_view folder) {
  std::string prefix(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<Resource> found;
  for (const EmbeddedFile& f : Runtime::Current().EmbeddedResources()) {
    std::string_view name(f.name);
    if (name.substr(0, prefix.size()) != prefix) continue;
    std::string_view rest = name.substr(prefix.size());
    // A remaining slash means a subfolder, which List does not enter.
    if (rest.empty() || rest.find('/') != std::string_view::npos) continue;
    found.push_back({std::string(StripExtension(rest)), {f.data, f.size}});
  }
  std::sort(found.begin(), found.end(), NameLess);
  return found;
}

std::optional<Resource> Resources::Load(std::string_view name) {
  for (const EmbeddedFile& f : Runtime::Current().EmbeddedResources()) {
    std::string_view file(f.name);
    // If two files differ only in extension, the first in the table wins.
    if (file == name || StripExtension(file) == name) {
      std::size_t slash = file.rfind('/');
      std::string_view base = slash == std::string_view::npos ? file : file.substr(slash + 1);
      return Resource{std::string(StripExtension(base)), {f.data, f.size}};
    }
  }
  return std::nullopt;
}

}  // namespace engine
