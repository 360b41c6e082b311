// Which clipboard the running game has, kept per runtime.
#include "engine/Clipboard.h"

#include <cstdint>
#include <memory>

#include "engine/Runtime.h"

namespace engine {
namespace {

struct Installed {
  std::uint64_t runtime = 0;
  ClipboardService* service = nullptr;
  std::unique_ptr<RecordingClipboard> recording;
};
Installed gInstalled;

std::uint64_t CurrentId() { return Runtime::HasCurrent() ? Runtime::Current().Id() : 0; }

// A new runtime starts with nothing installed and an empty recording clipboard.
Installed& ForCurrent() {
  if (gInstalled.runtime != CurrentId() || !gInstalled.recording) {
    gInstalled.runtime = CurrentId();
    gInstalled.service = nullptr;
    gInstalled.recording = std::make_unique<RecordingClipboard>();
  }
  return gInstalled;
}

}  // namespace

ClipboardService& Clipboard::Service() {
  Installed& installed = ForCurrent();
  if (installed.service) return *installed.service;
  return *installed.recording;
}

void Clipboard::Use(ClipboardService* service) { ForCurrent().service = service; }

}  // namespace engine
