// The clipboard the player copies to and pastes from, and which one the running game has. Without an installed
// one a recording clipboard stands in (headless runs, scripts and tests): it holds what was put on it.
#pragma once

#include <optional>
#include <string>

namespace engine {

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;
  // Puts `text` on the clipboard in the place of what was there.
  virtual void SetText(const std::string& text) = 0;
  // What the clipboard holds as text (UTF-8); nothing when it holds no text or can't be read.
  virtual std::optional<std::string> Text() = 0;
};

class RecordingClipboard final : public ClipboardService {
 public:
  std::optional<std::string> text;
  void SetText(const std::string& value) override { text = value; }
  std::optional<std::string> Text() override { return text; }
};

class Clipboard {
 public:
  // The clipboard installed for the current runtime, else a recording one made for it.
  static ClipboardService& Service();
  // Installs `service` for the current runtime (null goes back to recording); removed before it goes away.
  static void Use(ClipboardService* service);
};

}  // namespace engine
