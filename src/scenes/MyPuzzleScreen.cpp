// The player's own puzzles: a blank board with its keys, paste, clear and check, the check's message and the list
// of the saved puzzles.
#include "scenes/MyPuzzleScreen.h"

#include <string>

#include "engine/Focus.h"
#include "engine/Ui.h"
#include "levels/LevelData.h"
#include "scenes/LanguageScreen.h"
#include "scenes/Theme.h"
#include "shell/MenuController.h"
#include "shell/MyPuzzleMenu.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using theme::Text;

// --- layout, from the top of the 1080 x 1920 canvas (y up, 0 in the middle)
constexpr float kTopBarY = 860;
// Centre of the board panel, which is 630 high with its border, so it reaches from 780 down to
// 150. That clears the top bar, ending at 790, and the keys, starting at 143.
constexpr float kBoardY = 465;
constexpr float kCell = 62;
constexpr float kCellGap = 4;
constexpr float kBlockGap = 12;
// Nine cells leave eight gaps: six inside blocks and two between them, so 558 + 24 + 24 = 606.
constexpr float kBoardSide = 9 * kCell + 6 * kCellGap + 2 * kBlockGap;
constexpr float kCellDigitSize = 48;
constexpr float kKeysY = 95;
constexpr Vec2 kKey{90, 96};
constexpr float kKeyGap = 10;
constexpr float kButtonsY = -30;
constexpr Vec2 kButton{320, 110};
constexpr float kButtonGap = 20;
constexpr float kMessageY = -170;
// The box spans -90 to -250, 5 units clear of the buttons above and the list below; a taller one
// would overlap both.
constexpr Vec2 kMessageSize{1000, 160};
// The saved puzzles: four rows of six as the level list lays them out, and a fifth with the page turns.
constexpr int kListColumns = 6;
constexpr int kListRows = 4;
constexpr Vec2 kListButton{156, 96};
constexpr Vec2 kListSpacing{12, 10};
constexpr float kListTop = -255;
constexpr float kListWidth = kListColumns * kListButton.x + (kListColumns - 1) * kListSpacing.x;
// The extra row holds the page buttons: 5 * 96 + 4 * 10 = 520.
constexpr float kListHeight = (kListRows + 1) * kListButton.y + kListRows * kListSpacing.y;
constexpr float kGradeY = -28;
constexpr float kGradeSize = 26;

// --- colours
constexpr Color kCellFill = theme::kSurface;
constexpr Color kCellSelected = theme::kPrimary;

// --- texts
constexpr const char* kTitle = "My puzzles";
constexpr const char* kPaste = "Paste";
constexpr const char* kClear = "Clear";
constexpr const char* kCheck = "Check";

// Centre of column or row i, measured from the board's middle. The integer division i / 3 counts
// the block borders passed, each widening a gap from 4 to 12. So 0 gives -272, 3 gives -66, 4
// gives 0 and 8 gives 272.
float CellOffset(int i) {
  return i * (kCell + kCellGap) + (i / 3) * (kBlockGap - kCellGap) - kBoardSide / 2 + kCell / 2;
}

void BuildBoard(Node& screen, MyPuzzleMenu& menu) {
  // The board's lines are its background showing between the cells.
  Node& board = theme::Panel(screen, "Input", {0, kBoardY}, {kBoardSide + 2 * kBlockGap, kBoardSide + 2 * kBlockGap},
                             theme::kGridLine, 12);
  board.Add<engine::ArrowKeyArea>();
  for (int cell = 0; cell < 81; ++cell) {
    // Rows count downwards while y points up, hence the minus: cell 0 sits at (-272, 272), cell 80
    // at (272, -272).
    const Vec2 at{CellOffset(cell % 9), -CellOffset(cell / 9)};
    Node& square = theme::Panel(board, "Cell" + std::to_string(cell), at, {kCell, kCell}, kCellFill, 0);
    auto& button = square.Add<engine::Button>();
    button.takesKeyFocus = false;
    // The index is captured by value because the handler runs after the loop variable is gone.
    button.onClick.Add(&menu, [cell](MyPuzzleMenu& m) { m.SelectCell(cell); });
    // Fills and digits are appended once per cell in the same order, so index row * 9 + column
    // finds both parts of a cell.
    menu.cellFills.push_back(square.Get<engine::Image>());
    menu.cellDigits.push_back(
        &Text(square, "Number", " ", {0, 0}, {kCell, kCell}, kCellDigitSize, theme::kGivenDigit, true));
  }
}

void BuildKeys(Node& screen, MyPuzzleMenu& menu) {
  Node& keys = screen.AddChild("Keys");
  keys.Place({0, kKeysY}, {10 * kKey.x + 9 * kKeyGap, kKey.y});
  for (int k = 1; k <= 10; ++k) {
    // Keys are 100 apart and centred as a row of ten: key 1 at -450, the eraser at 450.
    const float x = (k - 1) * (kKey.x + kKeyGap) - (9 * (kKey.x + kKeyGap)) / 2;
    const bool erase = k == 10;
    engine::Button& key =
        erase ? theme::IconButton(keys, "Erase", "eraser", {x, 0}, kKey, theme::kPrimaryDark, theme::kSurfaceAlt)
              : theme::SecondaryButton(keys, "Key" + std::to_string(k), std::to_string(k), {x, 0}, kKey,
                                       theme::kButtonTextSize);
    // The eraser goes through the same Type call as the digits, with 0 meaning an empty cell.
    const int digit = erase ? 0 : k;
    key.onClick.Add(&menu, [digit](MyPuzzleMenu& m) { m.Type(digit); });
  }
}

}  // namespace

void BuildMyPuzzleScreen(Node& root, MenuController& menu, const std::function<Node&(Node&, int)>& levelButton) {
  Node& screen = theme::Screen(root, "MyPuzzle");
  menu.myPuzzleScreen = &screen;
  // This component has to exist before the board, keys and list are built, since they store their
  // nodes in it and bind their clicks to it.
  auto& puzzles = screen.Add<MyPuzzleMenu>();
  // The idle colours match those BuildBoard gives the cells, so a cell that loses its selection
  // returns to its first look.
  puzzles.cellIdle = kCellFill;
  puzzles.cellSelected = kCellSelected;
  puzzles.digitIdle = theme::kGivenDigit;
  puzzles.digitSelected = theme::kOnPrimary;

  Node& top = screen.AddChild("Top");
  top.Place({0, kTopBarY}, {1080, 140});
  theme::IconButton(top, "Back", "back", {-450, 0}, {120, 120}, theme::kPrimaryDark)
      .onClick.Add(&menu, &MenuController::BackFromMyPuzzles);
  Localized(Text(top, "Title", kTitle, {0, 0}, {640, 110}, theme::kHeadingSize, theme::kText, true),
            "Text_mypuzzle_title");

  BuildBoard(screen, puzzles);
  BuildKeys(screen, puzzles);

  const float step = kButton.x + kButtonGap;
  engine::Button& paste = theme::SecondaryButton(screen, "Paste", kPaste, {-step, kButtonsY}, kButton);
  Localized(paste, "Text_mypuzzle_paste");
  paste.onClick.Add(&puzzles, &MyPuzzleMenu::Paste);
  engine::Button& clear = theme::SecondaryButton(screen, "Clear", kClear, {0, kButtonsY}, kButton);
  Localized(clear, "Text_mypuzzle_clear");
  clear.onClick.Add(&puzzles, &MyPuzzleMenu::Clear);
  engine::Button& check = theme::PrimaryButton(screen, "Check", kCheck, {step, kButtonsY}, kButton);
  Localized(check, "Text_mypuzzle_check");
  check.onClick.Add(&puzzles, &MyPuzzleMenu::Check);

  puzzles.message = &Text(screen, "Message", "", {0, kMessageY}, kMessageSize, theme::kSmallSize, theme::kText);

  Node& list = screen.AddChild("List");
  // Place takes the centre, so half the height is subtracted to put the top edge at -255: -255 -
  // 260 = -515.
  list.Place({0, kListTop - kListHeight / 2}, {kListWidth, kListHeight});
  const float left = -kListWidth / 2 + kListButton.x / 2;
  const float first = kListHeight / 2 - kListButton.y / 2;
  for (int i = 0; i < kListColumns * kListRows; ++i) {
    Node& button = levelButton(list, i + 1);
    // The shared builder makes a level button; the new name gives it the tap path listed in the
    // header, Puzzle1 to Puzzle24.
    button.SetName("Puzzle" + std::to_string(i + 1));
    button.Place({left + (i % kListColumns) * (kListButton.x + kListSpacing.x),
                  first - (i / kListColumns) * (kListButton.y + kListSpacing.y)},
                 kListButton);
    // Button data and grade labels share the slot index i, so both lists must grow together.
    puzzles.listButtons.push_back(button.Get<LevelData>());
    puzzles.listGrades.push_back(
        &Text(button, "Grade", "", {0, kGradeY}, {kListButton.x, 34}, kGradeSize, theme::kOnPrimary));
    // Slots start hidden, so one without a saved puzzle shows no empty button.
    button.SetActive(false);
  }
  // One row step below the fourth row: 212 - 4 * 106 = -212, which ends flush with the list's
  // bottom edge.
  const float pageY = first - kListRows * (kListButton.y + kListSpacing.y);
  engine::Button& previous = theme::SecondaryButton(list, "Previous", "\u2039", {left, pageY}, kListButton);
  previous.onClick.Add(&puzzles, [](MyPuzzleMenu& m) { m.TurnPage(-1); });
  // The last column mirrors the first, so -left puts this button at 420, under column six.
  engine::Button& next = theme::SecondaryButton(list, "Next", "\u203a", {-left, pageY}, kListButton);
  next.onClick.Add(&puzzles, [](MyPuzzleMenu& m) { m.TurnPage(1); });
  puzzles.previousPage = &previous.node();
  puzzles.nextPage = &next.node();
  screen.SetActive(false);
}

}  // namespace scenes
