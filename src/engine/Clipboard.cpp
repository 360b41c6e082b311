// Which clipboard the running game has, kept per runtime.
#include "engine/Clipboard.h"

#include "engine/InstalledService.h"

namespace engine {
namespace {

InstalledService<ClipboardService, RecordingClipboard> gInstalled;

}  // namespace

ClipboardService& Clipboard::Service() { return gInstalled.Get(); }

void Clipboard::Use(ClipboardService* service) { gInstalled.Use(service); }

}  // namespace engine
