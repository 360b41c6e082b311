// The script runner's built-in commands, line checks and tree printing.
#include "engine/Script.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "engine/Adverts.h"
#include "engine/Clipboard.h"
#include "engine/Focus.h"
#include "engine/Notifications.h"
#include "engine/Storage.h"
#include "engine/Ui.h"

namespace engine {

// Plays a text script against a Runtime, one command a line, to drive the game and check what it
// shows. The constructor fills the table commands_ with the built-ins, and AddCommand adds to the
// same table. Run looks each line up there and checks the whole script before anything is played,
// then calls the commands in order and turns their results into one outcome. Commands find nodes
// by path through Resolve or Runtime::FindPath. Those that feed input step the runtime themselves,
// because input given between frames reaches the game only in the next frame.
ScriptRunner::ScriptRunner(Runtime& runtime, std::ostream& out) : runtime_(runtime), out_(out) { AddBuiltins(); }

// A name that is already registered is replaced, so a built-in can be overridden. With a negative
// maxArgs the command takes exactly minArgs arguments, the last of which is the rest of the line.
void ScriptRunner::AddCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

// Cuts a line into words at spaces and tabs; a word that starts with a quote runs to the next
// quote, or to the end of the line when there is none. A negative maxArgs means that after
// -maxArgs words, the command's name included, the remainder is one last part. With -2,
// `expect-text Menu/Title New Game` gives `expect-text`, `Menu/Title` and `New Game`. Zero or a
// positive value sets no limit.
std::vector<std::string> ScriptRunner::Split(const std::string& line, int maxArgs) {
  std::vector<std::string> parts;
  std::size_t i = 0;
  // The carriage return counts as space, so a line ending in one does not carry it into its last
  // word.
  auto skipSpace = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipSpace();
  while (i < line.size()) {
    // The parts must not be empty, since the first word is the command's name and is always cut on
    // its own.
    bool last = maxArgs < 0 && !parts.empty() && static_cast<int>(parts.size()) == -maxArgs;
    if (last) {
      std::string rest = line.substr(i);
      while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
      // One outer pair of quotes is dropped, which lets a text keep spaces at its ends or be empty
      // (`""`). The size check keeps a lone quote, which is both front and back, as it is.
      if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
      parts.push_back(rest);
      break;
    }
    std::string word;
    if (line[i] == '"') {
      // There is no escape for a quote inside a quoted word. Without a closing quote, i ends up
      // one past the end of the line, which both loops take as finished.
      std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) close = line.size();
      word = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    parts.push_back(word);
    skipSpace();
  }
  return parts;
}

// Returns null after writing the reason, so a caller only has to return false. A hidden node is
// found too; commands that need a visible one ask ActiveInTree themselves.
Node* ScriptRunner::Resolve(const std::string& path, std::ostream& out) const {
  Node* node = runtime_.FindPath(path);
  if (!node) out << "no node at '" << path << "'\n";
  return node;
}

namespace {

// The node's own label goes before one deeper in its subtree, so a script can name a button and
// read its caption. Null when there is neither.
const Label* LabelOf(const Node& node) {
  if (auto* l = node.Get<Label>()) return l;
  return node.GetInTree<Label>();
}

// A hidden node ends the walk of its branch, so nothing below it is printed. A label that is
// switched off on a visible node is still shown, marked as hidden text.
void PrintNode(const Node& n, int depth, std::ostream& out) {
  if (!n.ActiveInTree()) return;
  out << std::string(depth * 2, ' ') << n.Name();
  if (auto* s = n.Get<Selectable>()) out << (s->IsInteractable() ? " [control]" : " [control, not interactable]");
  if (auto* l = n.Get<Label>()) out << (l->Enabled() ? " \"" : " (hidden text) \"") << l->text << '"';
  out << '\n';
  for (auto& c : n.Children()) PrintNode(*c, depth + 1, out);
}

}  // namespace

void ScriptRunner::PrintTree(const Runtime& runtime, std::ostream& out) {
  // There may be no scene root, in which case only the kept nodes are listed. The roots themselves
  // are not printed as nodes; their children start at depth 1, under the heading.
  if (Node* root = runtime.SceneRoot()) {
    out << "scene " << root->Name() << '\n';
    for (auto& c : root->Children()) PrintNode(*c, 1, out);
  }
  if (runtime.KeptRoot().ChildCount()) {
    out << "kept across scenes\n";
    for (auto& c : runtime.KeptRoot().Children()) PrintNode(*c, 1, out);
  }
}

// Each entry gives the least and the greatest number of arguments, the usage line and the function
// to run. The functions may index their arguments freely because Run has checked the count. Those
// that capture `this` tie the table to this runner, so it must stay where it is while they can be
// called.
void ScriptRunner::AddBuiltins() {
  AddCommand("tap", {1, 1, "tap PATH", [this](auto& a, std::ostream& out) {
                       Node* node = Resolve(a[0], out);
                       if (!node) return false;
                       // A finger, not a key: the focus ring hides as it does for the pointer.
                       runtime_.Focus().HideRing();
                       // Between frames this only decides whether the tap can be made and queues
                       // it; the step below delivers it. A scene load asked for by the tap is
                       // therefore done before the next line of the script. A refused tap costs a
                       // frame as well.
                       TapResult r = runtime_.TapNode(*node);
                       if (!r.delivered) out << "tap refused: " << r.reason << '\n';
                       runtime_.Step();
                       return r.delivered;
                     }});
  AddCommand("rtap", {1, 1, "rtap PATH", [this](auto& a, std::ostream& out) {
                        Node* node = Resolve(a[0], out);
                        if (!node) return false;
                        runtime_.Focus().HideRing();
                        TapResult r = runtime_.TapNode(*node, TapButton::Right);
                        if (!r.delivered) out << "rtap refused: " << r.reason << '\n';
                        runtime_.Step();
                        return r.delivered;
                      }});
  AddCommand("swipe", {2, 2, "swipe PATH left|right", [this](auto& a, std::ostream& out) {
                         if (a[1] != "left" && a[1] != "right") {
                           out << "swipe: the direction is left or right, not '" << a[1] << "'\n";
                           return false;
                         }
                         Node* node = Resolve(a[0], out);
                         if (!node) return false;
                         if (!node->ActiveInTree()) {
                           out << "swipe refused: '" << a[0] << "' is hidden\n";
                           return false;
                         }
                         const Vec2 from = node->WorldRect().Center();
                         // The drag target may be an ancestor of the named node, so naming an item
                         // inside a scrolling list works. What counts is what lies at the node's
                         // centre.
                         if (!runtime_.DragTargetAt(from)) {
                           out << "swipe refused: nothing under '" << a[0] << "' takes drags\n";
                           return false;
                         }
                         // A flick: a third of the node's width in a tenth of a second.
                         const float sign = a[1] == "left" ? -1.0f : 1.0f;
                         // The floor of three drag distances, 48 units, makes sure that a swipe
                         // over a small node still becomes a drag. A node 900 wide is swiped by
                         // 300 units, one 90 wide by 48 instead of 30.
                         const float distance = std::max(3 * Runtime::kDragDistance, node->WorldRect().Width() / 3);
                         constexpr int kSteps = 5;
                         // No frame is stepped between the moves; their times are made up, 0.02
                         // seconds apart, and the release velocity is measured from those. 300
                         // units in 0.1 seconds come to 3000 units a second.
                         const double start = runtime_.GameTime();
                         runtime_.PointerDown(from, start);
                         for (int i = 1; i <= kSteps; ++i)
                           runtime_.PointerMove(from + Vec2{sign * distance * i / kSteps, 0}, start + 0.02 * i);
                         runtime_.PointerUp(from + Vec2{sign * distance, 0}, start + 0.02 * kSteps);
                         runtime_.Step();
                         return true;
                       }});
  AddCommand("drag", {3, 3, "drag PATH DX DY (DX and DY from -2000 to 2000)", [this](auto& a, std::ostream& out) {
                        // Run has already refused a line whose numbers do not parse, so the
                        // fallback of 0 only satisfies the type. The same holds for the other
                        // value_or calls in these commands.
                        const double dx = ParseBounded(a[1], kMaxDrag).value_or(0);
                        const double dy = ParseBounded(a[2], kMaxDrag).value_or(0);
                        Node* node = Resolve(a[0], out);
                        if (!node) return false;
                        if (!node->ActiveInTree()) {
                          out << "drag refused: '" << a[0] << "' is hidden\n";
                          return false;
                        }
                        // A slow hand: at most 6 canvas units a frame, then a rest before letting go.
                        const Vec2 from = node->WorldRect().Center();
                        const Vec2 by{static_cast<float>(dx), static_cast<float>(dy)};
                        // `drag PATH 300 0` takes 50 moves of 6 units. The minimum of 1 keeps a
                        // drag of 0 0 from dividing by zero steps below.
                        const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / 6)));
                        runtime_.PointerDown(from, runtime_.GameTime());
                        for (int i = 1; i <= steps; ++i) {
                          // The step comes before the move, so each move carries a later game time
                          // than the one before it.
                          runtime_.Step();
                          runtime_.PointerMove(from + by * (static_cast<float>(i) / steps), runtime_.GameTime());
                        }
                        // The release velocity comes from the last tenth of a second of pointer
                        // samples. At the default 60 frames a second, eight frames at rest last
                        // 0.13 seconds and push the moving samples out, so the drag ends without a
                        // fling.
                        for (int i = 0; i < 8; ++i) {
                          runtime_.Step();
                          runtime_.PointerMove(from + by, runtime_.GameTime());
                        }
                        TapResult r = runtime_.PointerUp(from + by, runtime_.GameTime());
                        runtime_.Step();
                        if (r.delivered)
                          out << "drag: the press stayed within the drag distance and tapped '"
                              << r.control->node().PathFromRoot() << "'\n";
                        return true;
                      }});
  AddCommand("wheel", {2, 2, "wheel PATH STEPS (STEPS from -100 to 100, positive away from the player)",
                       [this](auto& a, std::ostream& out) {
                         const double steps = ParseBounded(a[1], kMaxWheel).value_or(0);
                         Node* node = Resolve(a[0], out);
                         if (!node) return false;
                         if (!node->ActiveInTree()) {
                           out << "wheel refused: '" << a[0] << "' is hidden\n";
                           return false;
                         }
                         // False means only that no drag target is under the point. A target that
                         // declines the steps, for instance, does not fail the line.
                         if (!runtime_.Wheel(node->WorldRect().Center(), static_cast<float>(steps))) {
                           out << "wheel refused: nothing under '" << a[0] << "' scrolls\n";
                           return false;
                         }
                         runtime_.Step();
                         return true;
                       }});
  AddCommand("key", {1, 1, "key NAME", [this](auto& a, std::ostream&) {
                       // The key is down in the very next frame, which the step below runs. The
                       // name is not checked, so the line holds whatever the game does with it.
                       runtime_.PressKey(a[0]);
                       runtime_.Step();
                       return true;
                     }});
  AddCommand("wait", {1, 1, "wait SECONDS (0 to 3600)", [this](auto& a, std::ostream&) {
                        const double seconds = ParseSeconds(a[0]).value_or(0);
                        // Rounded, not cut: the float frame time lies slightly above 1/60, so 0.5
                        // seconds divide to just under 30 frames and cutting would give 29. A wait
                        // of less than half a frame steps nothing.
                        const long frames = std::lround(seconds / runtime_.FrameTime());
                        // The end of the game or a stop request is looked for before every frame,
                        // so a long wait does not hold either up.
                        for (long i = 0; i < frames && !runtime_.Finished() && !Stopped(); ++i) runtime_.Step();
                        return true;
                      }});
  AddCommand("clock", {2, 2, "clock advance SECONDS (-315360000 to 315360000, ten years either way)",
                       [this](auto& a, std::ostream&) {
                         const double seconds = ParseBounded(a[1], kMaxClockAdvance).value_or(0);
                         // Moves the UTC clock only: no frame runs and the game time stays, so
                         // routines do not advance by it. Game code meets the new time in the next
                         // frame that a later line steps.
                         runtime_.Clock().Advance(std::chrono::duration<double>(seconds));
                         return true;
                       }});
  AddCommand("background", {0, 0, "background", [this](auto&, std::ostream&) {
                              // Leaves the game in the background for the lines that follow.
                              // `background`, `clock advance 3600`, `foreground` thus plays an
                              // hour away from the game.
                              runtime_.SendToBackground();
                              return true;
                            }});
  AddCommand("foreground", {0, 0, "foreground", [this](auto&, std::ostream&) {
                              runtime_.BringToForeground();
                              runtime_.Step();
                              return true;
                            }});
  AddCommand("expect-text", {2, -1, "expect-text PATH TEXT", [this](auto& a, std::ostream& out) {
                               Node* node = Resolve(a[0], out);
                               if (!node) return false;
                               const Label* label = LabelOf(*node);
                               if (!label) {
                                 out << "'" << a[0] << "' has no text label\n";
                                 return false;
                               }
                               // The whole text must match, including case and spaces. Whether the
                               // label is visible is not asked; that is what expect-visible is
                               // for.
                               if (label->text == a[1]) return true;
                               out << "expected '" << a[0] << "' to read \"" << a[1] << "\" but it reads \""
                                   << label->text << "\"\n";
                               return false;
                             }});
  AddCommand("expect-visible", {1, 1, "expect-visible PATH", [this](auto& a, std::ostream& out) {
                                  Node* node = Resolve(a[0], out);
                                  if (!node) return false;
                                  // Asks only whether the node and its ancestors are active, not
                                  // whether something covers it or it lies off the canvas.
                                  if (node->ActiveInTree()) return true;
                                  out << "expected '" << a[0] << "' to be visible but it is hidden\n";
                                  return false;
                                }});
  AddCommand("expect-hidden", {1, 1, "expect-hidden PATH", [this](auto& a, std::ostream& out) {
                                 // Uses FindPath directly because a node that does not exist
                                 // counts as hidden, for example a popup that has been destroyed.
                                 // A misspelt path therefore holds too.
                                 Node* node = runtime_.FindPath(a[0]);
                                 if (!node || !node->ActiveInTree()) return true;
                                 out << "expected '" << a[0] << "' to be hidden but it is visible\n";
                                 return false;
                               }});
  AddCommand("expect-focus", {1, 1, "expect-focus PATH|none", [this](auto& a, std::ostream& out) {
                                const Selectable* ringed = runtime_.Focus().Ringed();
                                const std::string shown = ringed ? ringed->node().PathFromRoot() : "none";
                                // Compares nodes, not path texts, so any path that leads to the
                                // ringed node will do. A path that finds nothing gives null and
                                // never matches.
                                if (a[0] == "none" ? !ringed : ringed && runtime_.FindPath(a[0]) == &ringed->node())
                                  return true;
                                out << "expected the focus ring on '" << a[0] << "' but it is on '" << shown << "'\n";
                                return false;
                              }});
  AddCommand("window", {2, 2, "window WIDTH HEIGHT (whole numbers from 100 to 16384)", [this](auto& a, std::ostream&) {
                          // The canvas changes at once; the step then gives the scenes a frame in
                          // the new shape. A window wider than tall still gets the tall canvas
                          // until the game has called AllowWideCanvas.
                          runtime_.FitWindow(ParseWindowSide(a[0]).value_or(0), ParseWindowSide(a[1]).value_or(0));
                          runtime_.Step();
                          return true;
                        }});
  AddCommand("expect-layout", {1, 1, "expect-layout wide|tall", [this](auto& a, std::ostream& out) {
                                 const std::string shown = runtime_.Shape() == CanvasShape::Wide ? "wide" : "tall";
                                 if (a[0] == shown) return true;
                                 out << "expected the " << a[0] << " layout but the " << shown << " one is shown\n";
                                 return false;
                               }});
  AddCommand("tree", {0, 0, "tree", [this](auto&, std::ostream& out) {
                        PrintTree(runtime_, out);
                        return true;
                      }});
  AddCommand("ads", {1, 1, "ads fill|none|fail", [](auto& a, std::ostream& out) {
                       // This word is checked when the line is played, so a wrong one fails that
                       // line instead of keeping the whole script from starting.
                       auto fill = ParseAdFill(a[0]);
                       if (!fill) {
                         out << "ads: fill, none or fail, not '" << a[0] << "'\n";
                         return false;
                       }
                       // The cast gives null both when there is no service and when the service is
                       // not a simulation; only a simulation can be told how to fill.
                       auto* simulation = dynamic_cast<AdvertSimulation*>(Adverts::Service());
                       if (!simulation) {
                         out << "ads: the game runs without an advert service (--ads off)\n";
                         return false;
                       }
                       simulation->SetFill(*fill);
                       return true;
                     }});
  AddCommand("notifications", {0, 0, "notifications", [](auto&, std::ostream& out) {
                                 // Ten digits keep long delays readable: 30 days print as 2592000,
                                 // where the stream's default of six digits would give 2.592e+06.
                                 for (const NotificationParams& n : Notifications::Service().Pending())
                                   out << n.identifier << ' ' << std::setprecision(10) << n.delaySeconds << " \""
                                       << n.title << "\" \"" << n.message << "\"\n";
                                 return true;
                               }});
  AddCommand("paste", {1, -1, "paste TEXT", [](auto& a, std::ostream&) {
                         // Only fills the clipboard; nothing is entered into the game and no frame
                         // runs. A later line has to make the game read it.
                         Clipboard::Service().SetText(a[0]);
                         return true;
                       }});
  AddCommand("quit", {0, 0, "quit", [this](auto&, std::ostream&) {
                        runtime_.Quit();
                        // Quit only leaves a request, which the end of this frame carries out. Run
                        // then finds the runtime finished and leaves the remaining lines unplayed.
                        runtime_.Step();
                        return true;
                      }});
}

// The whole text must be one number within -bound to bound, both ends included. from_chars does
// not depend on the locale and takes neither leading spaces nor a plus sign, but it accepts
// exponents, so `1e3` is 1000.
std::optional<double> ScriptRunner::ParseBounded(const std::string& text, double bound) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // from_chars also reads `inf` and `nan`. A comparison with nan is false, so the bound alone
  // would let it through.
  if (!std::isfinite(value) || std::abs(value) > bound) return std::nullopt;
  return value;
}

// Parsed as an integer: `720.5` stops at the point and is refused, and a number too large for an
// int comes back as an error.
std::optional<int> ScriptRunner::ParseWindowSide(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < kMinWindowSide || value > kMaxWindowSide) return std::nullopt;
  return value;
}

std::optional<double> ScriptRunner::ParseSeconds(const std::string& text) {
  double seconds = 0;
  // The fixed format takes no exponent: `1e3` stops at the `e`, which leaves text over and refuses
  // it.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxWait) return std::nullopt;
  return seconds;
}

// Messages name the source as `script`, as in `script:3:` for the third line.
ScriptRunner::Outcome ScriptRunner::RunText(const std::string& text) {
  std::istringstream in(text);
  return Run(in, "script");
}

ScriptRunner::Outcome ScriptRunner::Run(std::istream& script, const std::string& sourceName) {
  struct Line {
    int number;
    std::string text;
    // Points into commands_, so the command must stay registered until the run is over.
    const Command* command;
    std::vector<std::string> args;
  };
  std::vector<Line> lines;
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration.
  const std::string whole((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
  int number = 0;
  bool bad = false;
  for (std::string& text : Files::SplitLines(whole)) {
    // Blank and comment lines are counted too, so that messages give the line as an editor shows
    // it.
    ++number;
    // Split plainly first, just to learn the command, since only its entry tells how the rest of
    // the line is to be cut.
    std::vector<std::string> words = Split(text, 0);
    // A `#` starts a comment only at the beginning of the line's first word; later in a line it is
    // part of an argument.
    if (words.empty() || words[0].rfind("#", 0) == 0) continue;
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) {
      out_ << sourceName << ":" << number << ": unknown command '" << words[0] << "'\n";
      // Checking goes on after a bad line, so that one run reports every mistake in the script.
      bad = true;
      continue;
    }
    const Command& cmd = it->second;
    std::vector<std::string> parts = Split(text, cmd.maxArgs < 0 ? -cmd.minArgs : 0);
    std::vector<std::string> args(parts.begin() + 1, parts.end());
    int n = static_cast<int>(args.size());
    // A rest-of-line command needs exactly minArgs, because its last argument takes up everything
    // left. `expect-text PATH` without a text gives one argument instead of two and is refused.
    bool countOk = n >= cmd.minArgs && (cmd.maxArgs < 0 ? n == cmd.minArgs : n <= cmd.maxArgs);
    // The count is tested first in this and the following checks, since they index args.
    if (countOk && words[0] == "wait") countOk = ParseSeconds(args[0]).has_value();
    // Numbers that move time or the pointer are bounded like a wait, so that no line runs for ever or carries
    // the clock past what it holds.
    if (countOk && words[0] == "clock") countOk = args[0] == "advance" && ParseBounded(args[1], kMaxClockAdvance);
    // The optionals are tested for having a value, not for what it is, so 0 is a valid distance.
    if (countOk && words[0] == "drag") countOk = ParseBounded(args[1], kMaxDrag) && ParseBounded(args[2], kMaxDrag);
    if (countOk && words[0] == "wheel") countOk = ParseBounded(args[1], kMaxWheel).has_value();
    if (countOk && words[0] == "window") countOk = ParseWindowSide(args[0]) && ParseWindowSide(args[1]);
    if (countOk && words[0] == "expect-layout") countOk = args[0] == "wide" || args[0] == "tall";
    if (!countOk) {
      out_ << sourceName << ":" << number << ": usage: " << cmd.usage << '\n';
      bad = true;
      continue;
    }
    lines.push_back({number, text, &cmd, std::move(args)});
  }
  if (bad) return kScriptError;

  // One failed line settles the outcome: later lines are still played, but their success does not
  // reset it. A script cut short by the end of the game keeps the outcome it had by then.
  Outcome outcome = kHeld;
  for (const Line& line : lines) {
    if (runtime_.Finished() || Stopped()) break;
    // A command's output is held back until its result is known, because only a failure is
    // prefixed with the source and line. No line break is added, so a command has to end its own
    // message with one.
    std::ostringstream why;
    if (!line.command->run(line.args, why)) {
      out_ << sourceName << ":" << line.number << ": " << why.str();
      outcome = kFailed;
    } else {
      out_ << why.str();
    }
  }
  return outcome;
}

}  // namespace engine
