// libFuzzer target over the library check's record: any text reads as a record or as none, without a crash, and a
// record that reads is written so that it reads back as the same record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "levels/LibraryRecord.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto record = levels::ParseChecks(text);
  if (!record) return 0;
  const std::string written = levels::ChecksText(*record);
  const auto reread = levels::ParseChecks(written);
  Require(reread.has_value());
  Require(reread->shipped == record->shipped && reread->files.size() == record->files.size());
  for (const auto& [name, c] : record->files) {
    const auto it = reread->files.find(name);
    Require(it != reread->files.end());
    Require(it->second.stamp == c.stamp && it->second.complete == c.complete && it->second.unlocked == c.unlocked &&
            it->second.errors == c.errors);
  }
  // The time is written to seven digits: from the first writing on it stays as written.
  Require(levels::ChecksText(*reread) == written);
  return 0;
}
