// The tutorial's tabs and pages, shared by the first-run tutorial and the one opened from the settings.
#include "scenes/TutorialScreen.h"

#include <array>
#include <string>
#include <string_view>

#include "board/SudokuGrid.h"
#include "common/Palette.h"
#include "engine/Focus.h"
#include "engine/Localization.h"
#include "engine/PageView.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "scenes/LanguageScreen.h"
#include "scenes/Theme.h"
#include "shell/TabGropTutorial.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// --- layout (canvas units, from the screen's centre)
constexpr float kTabsY = 735;
constexpr int kTabCount = 5;
constexpr Vec2 kTabSize{195, 104};
constexpr float kTabStep = 200;
// Five tabs share the width: captions a size below the pages' small text, so every language's fit at one size.
constexpr float kTabTextSize = theme::kSmallSize - 4;
constexpr Vec2 kPagesAt{0, -30};
constexpr Vec2 kPagesSize{1080, 1300};
constexpr Vec2 kViewAt{0, 40};
constexpr Vec2 kViewSize{1080, 1180};
constexpr Vec2 kViewCard{940, 1140};
constexpr Vec2 kTabCard{940, 1240};
constexpr float kDotsY = -600;
constexpr float kDot = 26;
constexpr float kDotStep = 52;
// A dot takes clicks over more than itself: the whole step to its neighbours, and as high.
constexpr Vec2 kDotHit{kDotStep, kDotStep};
constexpr float kMiniCell = 40;
// The lines between the small cells stay at least a pixel wide in the smallest window; square cells, since
// rounded corners this small leave stray dots where four cells meet.
constexpr float kMiniGap = 4;
constexpr float kRowIcon = 110;

constexpr Color kMistakesText = theme::kDanger;
// The selected cell's row, column and block, as the board tints them.
constexpr Color kLineTint = SudokuGrid::kHighlightColor;
// The player's digits in the pictures: small, so darker than the board's on the highlight.
constexpr Color kPictureEntry = Color::Rgba8(12, 32, 112);
constexpr Color kTabIdleText = theme::kText;

// A solved board; the pictures show parts of it as givens and entries.
constexpr std::string_view kSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
// Which cells are givens (1) in the pictures. They leave the board one solution, also with no entry made.
constexpr std::string_view kGivens =
    "110010000100111000011000010100010001100101001100010001010000110000111001000010011";

// The notes are drawn where they can be read: in an enlarged copy of their cell beside the board, joined to it.
constexpr float kZoomSide = 220;
constexpr float kZoomNoteSize = 48;
constexpr float kZoomLine = 6;

// Does the same as theme::Text, but the colour has no default and must be given.
engine::Label& Text(Node& parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size, float fontSize,
                    Color color, bool bold = false, engine::TextAlign align = engine::TextAlign::Center) {
  engine::Label& label = theme::TextLabel(parent, name, text, fontSize, color, align, bold);
  label.node().Place(at, size);
  return label;
}

// Unlike theme::Picture this takes a width and a height and returns the node instead of the image.
Node& Picture(Node& parent, const std::string& name, const std::string& picture, Vec2 at, Vec2 size, Color color) {
  Node& n = parent.AddChild(name);
  n.Place(at, size);
  auto& image = n.Add<engine::Image>();
  image.picture = picture;
  image.color = color;
  image.catchesTaps = false;
  return n;
}

Node& Card(Node& parent, const std::string& name, Vec2 at, Vec2 size) {
  Node& card = theme::Panel(parent, name, at, size);
  return card;
}

// How a small board is drawn: which cell is selected, which hold entries, a wrong digit, a cell of notes.
struct BoardLook {
  int selected = -1;
  bool highlightLines = false;
  int wrong = -1;  // this empty cell holds a digit other than its solution, tinted as the check shows a mistake
  int wrongDigit = 0;
  int notes = -1;  // this empty cell holds pencil notes, shown enlarged beside the board at `zoomAt`
  std::string_view noteDigits;
  Vec2 zoomAt;          // from the board's centre
  bool entries = true;  // the non-given cells up to row `filledRows` hold the player's entries
  // With the default 3 the rows 0 to 2 are completely filled, and further down only the givens
  // show.
  int filledRows = 3;
};

// The centre of a cell relative to the centre of the board, y up. Cell 40 (row 4, column 4) lands
// on (0, 0); cell 0 lands on (-4 * 44 - 5, 4 * 44 + 5) = (-181, 181).
Vec2 CellAt(int index) {
  const int r = index / 9, c = index % 9;
  const float step = kMiniCell + kMiniGap;
  // The second term moves the left block column 5 units out to the left and the right one 5 to the
  // right, which opens the wider gap between blocks. The rows below do the same vertically.
  const float x = (c - 4) * step + (c / 3 - 1) * 5.0f;
  const float y = (4 - r) * step - (r / 3 - 1) * 5.0f;
  return {x, y};
}

bool SameLines(int a, int b) {
  // Index / 27 gives the band of three rows and (index % 9) / 3 the block column; both must agree
  // for the same block. Cells 40 and 30 share neither row nor column, but both give 1 and 1, so
  // they count. A cell also matches itself.
  return a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && (a % 9) / 3 == (b % 9) / 3);
}

Node& Bar(Node& parent, const std::string& name, Vec2 at, Vec2 size, Color color) {
  Node& bar = theme::Panel(parent, name, at, size, color, 0);
  bar.Get<engine::Image>()->catchesTaps = false;
  return bar;
}

// The notes cell enlarged at `zoomAt` (from the board's centre), its notes in a 3 x 3 arrangement as the board
// places them, joined to the cell by a bar along its row. Under the cell, which the board draws last so that
// none of the other cells covers the bar.
void NotesZoom(Node& cell, int index, const BoardLook& look, Color fill, Color noteColor) {
  const Vec2 at = look.zoomAt - CellAt(index);
  const float from = kMiniCell / 2, to = at.x - kZoomSide / 2;
  Bar(cell, "Line", {(from + to) / 2, at.y}, {to - from, kZoomLine}, fill);
  Node& zoom = theme::Panel(cell, "Zoom", at, {kZoomSide, kZoomSide}, fill, 12);
  zoom.Get<engine::Image>()->catchesTaps = false;
  const float step = kZoomSide / 3;
  for (char d : look.noteDigits) {
    const int k = d - '1';
    Text(zoom, std::string("Note") + d, std::string(1, d), {(k % 3 - 1) * step, (1 - k / 3) * step}, {step, step},
         kZoomNoteSize, noteColor);
  }
}

// A board of 81 small cells drawn the way the game draws its own. A cell's digit is named for what it is:
// "Given", "Entry" (the player's, right) or "Wrong".
Node& MiniBoard(Node& parent, Vec2 at, const BoardLook& look) {
  const float side = 9 * (kMiniCell + kMiniGap) + 10 + 6;
  Node& board = theme::Panel(parent, "Board", at, {side, side}, theme::kGridLine, 10);
  board.Get<engine::Image>()->catchesTaps = false;
  Node* notesCell = nullptr;
  for (int i = 0; i < 81; ++i) {
    Color fill = theme::kSurface;
    if (look.highlightLines && look.selected >= 0 && SameLines(i, look.selected)) fill = kLineTint;
    if (i == look.wrong) fill = theme::kMistakeFlash;
    if (i == look.selected) fill = theme::kPrimary;
    Node& cell = theme::Panel(board, "Cell" + std::to_string(i), CellAt(i), {kMiniCell, kMiniCell}, fill, 0);
    cell.Get<engine::Image>()->catchesTaps = false;
    const bool given = kGivens[i] == '1';
    const bool entered = !given && look.entries && i / 9 < look.filledRows;
    std::string digit, role;
    Color color = theme::kGivenDigit;
    if (given) digit = std::string(1, kSolution[i]), role = "Given";
    if (entered) {
      digit = std::string(1, kSolution[i]), role = "Entry";
      color = kPictureEntry;
    }
    if (i == look.wrong) {
      digit = std::to_string(look.wrongDigit), role = "Wrong";
      color = kPictureEntry;
    }
    if (i == look.selected && !digit.empty()) color = theme::kOnPrimary;
    if (i == look.notes) {
      NotesZoom(cell, i, look, fill, i == look.selected ? theme::kOnPrimary : theme::kNoteDigit);
      notesCell = &cell;
      continue;
    }
    if (!digit.empty()) Text(cell, role, digit, {0, 0}, {kMiniCell, kMiniCell}, 30, color, given);
  }
  if (notesCell) notesCell->SetAsLastSibling();
  return board;
}

// A round badge with a picture of the game's picture table in it.
Node& IconBadge(Node& parent, const std::string& name, const std::string& picture, Vec2 at, float size, Color fill,
                Color iconColor = theme::kOnPrimary) {
  // A radius of half the side turns the square panel into a circle.
  Node& badge = theme::Panel(parent, name, at, {size, size}, fill, size / 2);
  badge.Get<engine::Image>()->catchesTaps = false;
  Picture(badge, "Icon", picture, {0, 0}, {size * 0.62f, size * 0.62f}, iconColor);
  return badge;
}

// One localised text: the name of its node, the English wording the label is built with, and the
// key handed to Localized for that label. The pointers aren't copied, so use string literals.
struct Line {
  const char* name;
  const char* text;
  const char* key;
};

// A page's title and its lines of text, one under the other from `top` down, each `height` high.
void Texts(Node& card, const Line& title, float titleY, std::span<const Line> lines, float top, float height) {
  Localized(Text(card, title.name, title.text, {0, titleY}, {860, 80}, 56, theme::kPrimaryDark, true), title.key);
  // `top` is the upper edge of the first line while labels are placed by their centre, hence the
  // half height. From -70 with a height of 150 the centres are -145, -295 and -445.
  float y = top - height / 2;
  for (const Line& line : lines) {
    // The box is 16 units lower than its slot, which keeps wrapped lines of neighbouring texts
    // apart.
    Localized(Text(card, line.name, line.text, {0, y}, {860, height - 16}, theme::kBodySize - 8, theme::kText),
              line.key);
    y -= height;
  }
}

// --- the first tab's pages
constexpr float kBoardY = 290;
// The board at 290 reaches down to 84 and the title, 80 high, covers -50 to 30. The lines start 20
// below that, at -70.
constexpr float kTitleY = -10;
constexpr float kLinesTop = -70;

void RulesPage(Node& page) {
  Node& card = Card(page, "Card", {0, 0}, kViewCard);
  BoardLook look;
  // Leaves just the givens on the board, as it looks before the first move.
  look.entries = false;
  MiniBoard(card, {0, kBoardY}, look);
  static constexpr Line kLines[] = {
      {"Rule1", "Fill the board with the digits 1 to 9.", "Text_tutorial_rule_1"},
      {"Rule2", "Every row, column and 3 x 3 block holds each digit exactly once.", "Text_tutorial_rule_2"},
      {"Rule3", "Some digits are given at the start: they cannot be changed.", "Text_tutorial_rule_given"},
  };
  // Three lines of 150 end at -520, inside the card's lower edge at -570. A fourth would not fit
  // at this height.
  Texts(card, {"Title", "The Rules", "Text_tutorial_rules_title"}, kTitleY, kLines, kLinesTop, 150);
}

void EnterPage(Node& page) {
  Node& card = Card(page, "Card", {0, 0}, kViewCard);
  BoardLook look;
  // Cell 40 is the middle of the board. It is no given and lies below the filled rows, so it
  // appears as an empty selected cell with its row, column and block tinted around it.
  look.selected = 40;
  look.highlightLines = true;
  MiniBoard(card, {0, kBoardY}, look);
  static constexpr Line kLines[] = {
      {"Select", "Tap a cell to select it: its row, column and block light up.", "Text_tutorial_enter_select"},
      {"Digit", "Then tap a number below the board to write it in the cell.", "Text_tutorial_enter_digit"},
      {"Keys", "Keyboard: arrows move the selection, 1 to 9 write a digit, Backspace erases.",
       "Text_tutorial_enter_keys"},
  };
  Texts(card, {"Title", "Enter a Digit", "Text_tutorial_enter_title"}, kTitleY, kLines, kLinesTop, 150);
}

// The selected cell's notes are the digits its row, column and block leave it.
void NotesPage(Node& page) {
  Node& card = Card(page, "Card", {0, 0}, kViewCard);
  constexpr Vec2 kBoardAt{-110, kBoardY};
  // Level with the notes cell, the top row but one, right of the board.
  constexpr Vec2 kZoomAt{440, 3 * (kMiniCell + kMiniGap) + 5};
  BoardLook look;
  look.entries = false;
  look.selected = 17;
  look.notes = 17;
  look.noteDigits = "2478";
  look.zoomAt = kZoomAt;
  MiniBoard(card, kBoardAt, look);
  constexpr float kIconsY = kBoardY + kZoomAt.y - kZoomSide / 2 - 90;
  IconBadge(card, "NotesIcon", "notes_on", {kBoardAt.x + kZoomAt.x - 65, kIconsY}, kRowIcon, theme::kPrimary);
  IconBadge(card, "EraserIcon", "eraser", {kBoardAt.x + kZoomAt.x + 65, kIconsY}, kRowIcon, theme::kSurfaceAlt,
            theme::kPrimary);
  static constexpr Line kLines[] = {
      {"Notes", "Turn Notes on to pencil in the digits a cell might hold; N on the keyboard does the same.",
       "Text_tutorial_notes_body"},
      {"Eraser", "The eraser clears your digit or notes from the selected cell. Given digits stay.",
       "Text_tutorial_eraser_body"},
  };
  Texts(card, {"Title", "Notes and Eraser", "Text_tutorial_notes_title"}, kTitleY, kLines, kLinesTop, 200);
}

// A mistake is a digit other than the cell's solution, though it clashes with nothing on the board.
void MistakesPage(Node& page) {
  Node& card = Card(page, "Card", {0, 0}, kViewCard);
  BoardLook look;
  look.wrong = 32;
  look.wrongDigit = 4;
  MiniBoard(card, {0, kBoardY + 30}, look);
  Node& info = card.AddChild("Info");
  info.Place({0, kBoardY - 215}, {860, 60});
  engine::LocalizedText::Show(
      Text(info, "Mistakes", "", {-250, 0}, {340, 60}, theme::kSmallSize, kMistakesText, true), "Text_mistakes_count",
      {"1"});
  Picture(info, "ClockIcon", "clock", {90, 0}, {48, 48}, theme::kMutedText);
  Text(info, "Clock", "00:04:12", {210, 0}, {180, 60}, theme::kSmallSize, theme::kText, true);
  IconBadge(info, "PauseIcon", "pause", {370, 0}, 64, theme::kSurfaceAlt, theme::kPrimary);
  static constexpr Line kLines[] = {
      {"Mistakes", "A digit other than the cell's solution is a mistake, even where it clashes with nothing.",
       "Text_tutorial_mistakes_body"},
      {"Rule3", "Three mistakes end the game.", "Text_tutorial_rule_3"},
      {"Clock", "The clock counts your time; pause stops it. Leave at any time: your game is saved.",
       "Text_tutorial_clock_body"},
  };
  Texts(card, {"Title", "Mistakes and Time", "Text_tutorial_mistakes_title"}, kTitleY - 60, kLines, kLinesTop - 60,
        140);
}

// Left and Right page the view while its arrows are its own (nothing drawn over it); the focus ring stays on
// its button for Enter.
class ArrowPaging : public engine::Copyable<ArrowPaging> {
 public:
  engine::Ref<engine::PageView> view;
  engine::Ref<engine::ArrowKeyArea> area;

 protected:
  void OnFrame(float) override {
    if (!view || !area || !engine::Runtime::Current().Focus().HasArrows(*area)) return;
    if (engine::Input::KeyDown("left")) view->PreviousPage();
    if (engine::Input::KeyDown("right")) view->NextPage();
  }
};

Node& GamePlayPage(Node& pages, TutorialParts& parts) {
  Node& page = pages.AddChild("GamePlay");
  page.Place({0, 0}, kPagesSize);
  Node& viewNode = page.AddChild("View");
  viewNode.Place(kViewAt, kViewSize);
  // Clear, but it takes the pointer everywhere over the pages, so a drag anywhere moves them.
  viewNode.Add<engine::Image>().color = engine::kClear;
  auto& view = viewNode.Add<engine::PageView>();
  view.selectedColor = theme::kPrimary;
  view.unselectedColor = theme::kCellLine;
  auto& arrows = viewNode.Add<engine::ArrowKeyArea>();
  arrows.sideways = true;
  auto& paging = viewNode.Add<ArrowPaging>();
  paging.view = &view;
  paging.area = &arrows;
  void (*const kPages[])(Node&) = {RulesPage, EnterPage, NotesPage, MistakesPage};
  Node& dots = page.AddChild("Dots");
  dots.Place({0, kDotsY}, {kDotStep * 4, kDot});
  for (int i = 0; i < 4; ++i) {
    Node& p = viewNode.AddChild("Page" + std::to_string(i));
    p.Place({i * kViewSize.x, 0}, kViewSize);
    kPages[i](p);
    Node& dot = theme::Panel(dots, "Dot" + std::to_string(i), {(i - 1.5f) * kDotStep, 0}, {kDot, kDot},
                             view.unselectedColor, kDot / 2);
    // A click on a dot shows its page.
    auto& button = dot.Add<engine::Button>();
    button.onClick.Add(&view, [i](engine::PageView& v) { v.GoToPage(i); });
    Node& hit = dot.AddChild("Hit");
    hit.Place({0, 0}, kDotHit);
    hit.Add<engine::Image>().color = engine::kClear;
    view.indicators.push_back(dot.Get<engine::Image>());
  }
  parts.view = &view;
  return page;
}

// --- the other tabs: a card of rows, each a picture with a name and what it does
struct Row {
  // One row of a card. `caption` may be null: the row then shows its text alone and `captionKey`
  // isn't read. `picture` is an id from the picture table, `fill` the colour of the badge behind
  // it.
  const char* name;
  const char* picture;
  const char* caption;
  const char* captionKey;
  const char* text;
  const char* key;
  Color fill;
};

// Builds the card shared by the power-ups, coins and levels tabs. Nothing here checks the height,
// so the caller chooses `rowHeight` to suit the number of rows. `footer` may be null and is only
// read during the call.
Node& RowsPage(Node& pages, const std::string& name, const Line& title, std::span<const Row> rows, float rowHeight,
               const Line* footer) {
  Node& page = pages.AddChild(name);
  page.Place({0, 0}, kPagesSize);
  Node& card = Card(page, "Card", {0, 0}, kTabCard);
  const float top = kTabCard.y / 2;
  Localized(Text(card, "Title", title.text, {0, top - 75}, {860, 80}, 56, theme::kPrimaryDark, true), title.key);
  // The rows start 160 below the card's upper edge, under the title, at y = 460. With a row height
  // of 182 the first centre is 460 - 91 = 369.
  float y = top - 160 - rowHeight / 2;
  for (const Row& row : rows) {
    Node& r = card.AddChild(row.name);
    r.Place({0, y}, {880, rowHeight});
    IconBadge(r, "Icon", row.picture, {-370, 0}, kRowIcon, row.fill);
    // The text covers x = -280 to 410, which leaves 35 units to the badge ending at -315 and stays
    // within the row's half width of 440.
    const float textX = 65;
    const float textWidth = 690;
    if (row.caption) {
      // The caption hangs from the top of the row and the text fills the rest. For a row of 182
      // the caption covers 33 to 89 and the text -84 to 28, so they don't touch.
      Localized(Text(r, "Name", row.caption, {textX, rowHeight / 2 - 30}, {textWidth, 56}, theme::kBodySize - 4,
                     theme::kText, true, engine::TextAlign::Left),
                row.captionKey);
      Localized(Text(r, "Text", row.text, {textX, -28}, {textWidth, rowHeight - 70}, theme::kSmallSize,
                     theme::kMutedText, false, engine::TextAlign::Left),
                row.key);
    } else {
      // Without a caption the text is centred on the badge, a little larger and in the body
      // colour, as it is all the row has to say.
      Localized(Text(r, "Text", row.text, {textX, 0}, {textWidth, rowHeight - 10}, theme::kSmallSize + 2, theme::kText,
                     false, engine::TextAlign::Left),
                row.key);
    }
    y -= rowHeight;
  }
  if (footer)
    Localized(Text(card, footer->name, footer->text, {0, -top + 90}, {860, 130}, theme::kSmallSize, theme::kPrimaryDark,
                   true),
              footer->key);
  return page;
}

constexpr Color kCoin = theme::kAccent;

Node& PowerUpsPage(Node& pages) {
  static constexpr Row kRows[] = {
      {"Hint", "hint", "Hint", "Text_power_hint", "Fills the selected cell with its digit.", "Text_tutorial_power_hint",
       theme::kPrimary},
      {"MagicWand", "wand", "Wand", "Text_power_wand", "Fills one unsolved cell, chosen at random.",
       "Text_tutorial_power_wand", theme::kPrimary},
      {"MagicFeather", "feather", "Feather", "Text_power_feather",
       "Fills one unsolved cell in each of the nine blocks.", "Text_tutorial_power_feather", theme::kPrimary},
      {"MagicEye", "eye", "Eye", "Text_power_eye", "Free: from now on colours every cell with the selected digit.",
       "Text_tutorial_power_eye", theme::kSuccess},
      {"CheckMistakes", "check", "Check", "Text_power_check", "Free: every wrong cell flashes for a second.",
       "Text_tutorial_power_check", theme::kSuccess},
  };
  static constexpr Line kFooter{"Buy", "Used them all? Tap one again to buy another with coins.",
                                "Text_tutorial_power_buy"};
  // Five rows of 182 end at 460 - 910 = -450, and the footer begins at -465. Taller rows would run
  // into it.
  return RowsPage(pages, "PowerUps", {"Title", "Power-ups", "Text_tutorial_powers_title"}, kRows, 182, &kFooter);
}

Node& CoinsPage(Node& pages) {
  static constexpr Row kRows[] = {
      {"Earn", "coin", nullptr, nullptr, "Every solved level pays 50 coins; watch a short video to double them.",
       "Text_tutorial_coins_earn", kCoin},
      {"Gift", "gift", nullptr, nullptr, "A daily gift waits on the home screen every 24 hours: coins or power-ups.",
       "Text_tutorial_coins_gift", kCoin},
      {"Store", "play", nullptr, nullptr, "Tap your coins at the top to open the store: a video there gives 50 more.",
       "Text_tutorial_coins_store", kCoin},
      {"Spend", "hint", nullptr, nullptr, "Spend coins on hints, wands and feathers when you run out of them.",
       "Text_tutorial_coins_spend", theme::kPrimary},
  };
  // Four rows of 250 end at -540, inside the card's edge at -620, as there is no footer to leave
  // room for.
  return RowsPage(pages, "Coins", {"Title", "Coins and Gifts", "Text_tutorial_coins_title"}, kRows, 250, nullptr);
}

Node& LevelsPage(Node& pages) {
  static constexpr Row kRows[] = {
      {"Levels", "lock", nullptr, nullptr, "Four difficulties of 75 levels each. Solving a level unlocks the next one.",
       "Text_tutorial_levels_unlock", theme::kPrimary},
      {"Continue", "play", nullptr, nullptr,
       "Leave a game whenever you like: Continue on the home screen takes you back to it.",
       "Text_tutorial_levels_continue", theme::kSuccess},
      {"Statistics", "trophy", nullptr, nullptr,
       "Statistics show the games you started and won, and your best and average times.", "Text_tutorial_levels_stats",
       kCoin},
  };
  // With only three rows each can be 300 high, ending at -440.
  return RowsPage(pages, "Levels", {"Title", "Levels and Progress", "Text_tutorial_levels_title"}, kRows, 300, nullptr);
}

// The desktop's keys and the mouse: caps with the keys' own names (as the player's keyboard prints them) and the
// mouse's beside what they do.
Node& KeysPage(Node& pages) {
  // A cap's text as the English keyboard prints it, and the key of its name on the player's keyboard or, for the
  // mouse, in the player's language (none where every keyboard prints the same).
  struct Cap {
    const char* text;
    const char* key = nullptr;
  };
  struct KeyRow {
    const char* name;
    Cap caps[2];
    const char* text;
    const char* key;
  };
  static constexpr KeyRow kRows[] = {
      {"Tab",
       {{"Tab"}, {"Shift+Tab", "Text_tutorial_cap_shifttab"}},
       "Move the ring from button to button.",
       "Text_tutorial_keys_tab"},
      {"Enter",
       {{"Enter", "Text_tutorial_cap_enter"}, {"Space", "Text_tutorial_cap_space"}},
       "Press the button in the ring.",
       "Text_tutorial_keys_enter"},
      {"Arrows",
       {{"\u2190 \u2191 \u2192 \u2193"}, {}},
       "Move the selection on the board, the ring everywhere else.",
       "Text_tutorial_keys_arrows"},
      {"Digits",
       {{"1 \u2013 9"}, {"N"}},
       "Write a digit; Backspace erases, N turns notes on and off.",
       "Text_tutorial_keys_digits"},
      {"Notes",
       {{"Shift+1 \u2013 9", "Text_tutorial_cap_shiftdigits"}, {"Right click", "Text_tutorial_cap_rightclick"}},
       "Write a note, even with notes off (right-click a number).",
       "Text_tutorial_keys_notes"},
      {"Pause", {{"P"}, {}}, "Pause the game, and press again to go on.", "Text_tutorial_keys_pause"},
      {"Powers",
       {{"H W F E C"}, {}},
       "Hint, Wand, Feather, Eye and Check, as their buttons.",
       "Text_tutorial_keys_powers"},
      {"Explain",
       {{"Y"}, {"A"}},
       "Why? shows the next logical step; A fills every cell's notes.",
       "Text_tutorial_keys_explain"},
      {"Undo",
       {{"Ctrl+Z", "Text_tutorial_cap_ctrlz"}, {"Ctrl+Y", "Text_tutorial_cap_ctrly"}},
       "Undo the last step; Ctrl+Y redoes it.",
       "Text_tutorial_keys_undo"},
      {"Back", {{"Esc", "Text_tutorial_cap_esc"}, {}}, "Go back, as the back button does.", "Text_tutorial_keys_back"},
      {"FullScreen", {{"F11"}, {}}, "Full screen and back; Alt+Enter does the same.", "Text_tutorial_keys_fullscreen"},
      {"Wheel",
       {{"Wheel", "Text_tutorial_cap_wheel"}, {}},
       "Scroll a long screen, or turn the pages of the Game tab.",
       "Text_tutorial_keys_wheel"},
      {"Pages", {{"\u2190 \u2192"}, {}}, "Turn the pages of the Game tab.", "Text_tutorial_keys_pages"},
      {"WinSkip",
       {{"Enter", "Text_tutorial_cap_enter"}, {"Space", "Text_tutorial_cap_space"}},
       "Skip the animation of a won board; a click does too.",
       "Text_tutorial_keys_skip"},
  };
  // Fourteen rows: a card taller than the other tabs' (it still clears the tabs and the buttons below), rows
  // of two lines of text and two caps.
  constexpr Vec2 kKeysCard{kTabCard.x, 1330};
  constexpr float kRowHeight = 84;
  constexpr Vec2 kCap{250, 36};
  constexpr float kCapStep = 21;
  constexpr float kCapText = 28;
  constexpr float kRowText = 30;
  constexpr float kCapsX = -300;
  Node& page = pages.AddChild("Keys");
  page.Place({0, 0}, kPagesSize);
  Node& card = Card(page, "Card", {0, 0}, kKeysCard);
  const float top = kKeysCard.y / 2;
  Localized(Text(card, "Title", "Keyboard and Mouse", {0, top - 65}, {860, 80}, 56, theme::kPrimaryDark, true),
            "Text_tutorial_keys_title");
  float y = top - 135 - kRowHeight / 2;
  for (const KeyRow& row : kRows) {
    Node& r = card.AddChild(row.name);
    r.Place({0, y}, {880, kRowHeight});
    const bool two = row.caps[1].text != nullptr;
    for (int i = 0; i < (two ? 2 : 1); ++i) {
      const float capY = two ? (i == 0 ? kCapStep : -kCapStep) : 0.0f;
      Node& cap = theme::Panel(r, "Cap" + std::to_string(i), {kCapsX, capY}, kCap, theme::kSurfaceAlt, 12);
      cap.Get<engine::Image>()->catchesTaps = false;
      engine::Label& name = Text(cap, "Key", row.caps[i].text, {0, 0}, kCap, kCapText, theme::kPrimaryDark, true);
      if (row.caps[i].key) Localized(name, row.caps[i].key);
    }
    Localized(Text(r, "Text", row.text, {145, 0}, {590, kRowHeight - 4}, kRowText, theme::kText, false,
                   engine::TextAlign::Left),
              row.key);
    y -= kRowHeight;
  }
  return page;
}

// One tab: a clear button over the sliding highlight, with its caption white while selected.
TabButtonTutorial& Tab(Node& tabs, const std::string& name, const char* caption, const char* key, int position,
                       TabGropTutorial& group) {
  Node& tab = tabs.AddChild(name);
  tab.Place({(position - (kTabCount + 1) / 2.0f) * kTabStep, 0}, kTabSize);
  auto& image = tab.Add<engine::Image>();
  image.color = engine::kClear;
  tab.Add<engine::Button>();
  engine::Label& text =
      Text(tab, "Text", caption, {0, 0}, {kTabSize.x - 6, kTabSize.y - 20}, kTabTextSize, kTabIdleText, true);
  Localized(text, key);
  auto& button = tab.Add<TabButtonTutorial>();
  button.tabGroup = &group;
  // The tab binds its button again when it starts; until then the button already selects it.
  engine::Ref<TabButtonTutorial> self = &button;
  engine::Ref<TabGropTutorial> owner = &group;
  tab.Get<engine::Button>()->onClick.AddListener([self, owner] {
    if (self && owner) owner->OnTabSelected(*self);
  });
  engine::Ref<engine::Label> label = &text;
  button.onTabSelected.AddListener([label] {
    if (label) palette::Paint(*label, theme::kOnPrimary);
  });
  button.onTabDeSelected.AddListener([label] {
    if (label) palette::Paint(*label, kTabIdleText);
  });
  return button;
}

}  // namespace

TutorialParts BuildTutorialTabs(Node& screen) {
  TutorialParts parts;
  Node& tabs = theme::Panel(screen, "Tabs", {0, kTabsY}, {kTabStep * kTabCount + 10, kTabSize.y + 10},
                            theme::kSurfaceAlt, (kTabSize.y + 10) / 2);
  auto& group = tabs.Add<TabGropTutorial>();
  // Child 0, so the tab at child position k owns page k - 1.
  Node& highlight = theme::Panel(tabs, "Highlight", {-(kTabCount - 1) / 2.0f * kTabStep, 0}, kTabSize, theme::kPrimary,
                                 kTabSize.y / 2);
  highlight.Get<engine::Image>()->catchesTaps = false;
  group.tabToggleImg = &highlight;

  Node& pages = screen.AddChild("Pages");
  pages.Place(kPagesAt, kPagesSize);
  group.objectToSwap = {&GamePlayPage(pages, parts), &PowerUpsPage(pages), &CoinsPage(pages), &LevelsPage(pages),
                        &KeysPage(pages)};
  for (Node* page : group.objectToSwap) page->SetActive(false);
  group.objectToSwap[0]->SetActive(true);
  // On a wide canvas the page view's neighbours stay out of sight, as beyond the tall canvas's edges.
  theme::Wings(screen, kPagesSize.x / 2);

  parts.tabs = {&Tab(tabs, "GamePlay", "Game", "Text_tutorial_tab_gameplay", 1, group),
                &Tab(tabs, "PowerUps", "Power-ups", "Text_tutorial_tab_powers", 2, group),
                &Tab(tabs, "Coins", "Coins", "Text_tutorial_tab_coins", 3, group),
                &Tab(tabs, "Levels", "Levels", "Text_tutorial_tab_levels", 4, group),
                &Tab(tabs, "Keys", "Keys", "Text_tutorial_tab_keys", 5, group)};
  return parts;
}

}  // namespace scenes
