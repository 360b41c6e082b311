// libFuzzer target over the profile document's reader: any text reads as a record (readable elements kept, the
// others at their defaults) or as none with a reason, and the document written of a record reads back as it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "profile/Preference.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::vector<std::string> unreadable;
  const auto record = Preference::FromXml(text, &error, &unreadable);
  if (!record) {
    Require(!error.empty());
    return 0;
  }
  const std::string written = Preference::ToXml(*record);
  std::vector<std::string> again;
  const auto reread = Preference::FromXml(written, nullptr, &again);
  Require(reread.has_value() && again.empty());
  Require(Preference::ToXml(*reread) == written);
  return 0;
}
