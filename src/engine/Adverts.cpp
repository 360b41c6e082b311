// Which advert service the running game has, kept per runtime.
#include "engine/Adverts.h"

#include "engine/Runtime.h"

namespace engine {
namespace {

// Remembers one advert service together with the id of the runtime it was installed for. A lookup
// under another runtime's id gets null, so a stale pointer is not handed on. The pointer is not
// owned here.
struct Installed {
  std::uint64_t runtime = 0;
  AdvertService* service = nullptr;
};
Installed gInstalled;

}  // namespace

std::optional<AdFill> ParseAdFill(const std::string& text) {
  if (text == "fill") return AdFill::Fill;
  if (text == "none") return AdFill::NoFill;
  if (text == "fail") return AdFill::Fail;
  return std::nullopt;
}

AdvertService* Adverts::Service() {
  if (!Runtime::HasCurrent() || gInstalled.runtime != Runtime::Current().Id()) return nullptr;
  return gInstalled.service;
}

void Adverts::Use(AdvertService* service) {
  if (!Runtime::HasCurrent()) return;
  gInstalled = {Runtime::Current().Id(), service};
}

}  // namespace engine
