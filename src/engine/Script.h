// The script runner: drives a runtime one command a line (taps, keys, waits, expectations) for tests and tools.
#pragma once

#include <atomic>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Runtime.h"

namespace engine {

class ScriptRunner {
 public:
  enum Outcome { kHeld = 0, kFailed = 1, kScriptError = 2 };

  struct Command {
    int minArgs = 0;
    int maxArgs = 0;  // -1: the rest of the line is the last argument
    std::string usage;
    // Returns true when the line held; writes why it did not to the output stream.
    std::function<bool(const std::vector<std::string>& args, std::ostream& out)> run;
  };

  ScriptRunner(Runtime& runtime, std::ostream& out);

  // Adds (or replaces) a command; game code adds its own, for example "play".
  void AddCommand(std::string name, Command command);

  // Checks every line first (a bad line is a script error and nothing runs), then runs them in order. Lines end
  // in "\n", "\r\n" or a lone "\r".
  Outcome Run(std::istream& script, const std::string& sourceName);
  Outcome RunText(const std::string& text);

  // Prints the active node tree with visibility, interactability and label texts.
  static void PrintTree(const Runtime& runtime, std::ostream& out);
  // Splits a line into a command and its arguments; a quoted argument keeps its spaces.
  static std::vector<std::string> Split(const std::string& line, int maxArgs);
  // The seconds of a "wait": a plain decimal number from 0 to kMaxWait; nothing for anything else. The line check
  // and the command read it alike.
  static std::optional<double> ParseSeconds(const std::string& text);
  static constexpr double kMaxWait = 3600;
  // A plain decimal number from -bound to bound (a sign and an exponent allowed); nothing for anything else.
  static std::optional<double> ParseBounded(const std::string& text, double bound);
  // How far one "clock advance" moves the clock either way (ten years of 365 days), and one "drag" a pointer
  // along each axis, in canvas units.
  static constexpr double kMaxClockAdvance = 3650.0 * 86400;
  static constexpr double kMaxDrag = 2000;
  static constexpr double kMaxWheel = 100;
  // A side of a window ("window", --window): a whole number from kMinWindowSide to kMaxWindowSide.
  static std::optional<int> ParseWindowSide(const std::string& text);
  static constexpr int kMinWindowSide = 100;
  static constexpr int kMaxWindowSide = 16384;
  // While set and true, the run ends before its next line or frame, as when the window is closed.
  void SetStop(const std::atomic<bool>* stop) { stop_ = stop; }

 private:
  void AddBuiltins();
  Node* Resolve(const std::string& path, std::ostream& out) const;

  Runtime& runtime_;
  std::ostream& out_;
  std::map<std::string, Command> commands_;
  const std::atomic<bool>* stop_ = nullptr;
  bool Stopped() const { return stop_ && stop_->load(); }
};

}  // namespace engine
