// The game scene: the board as the centrepiece, the mistakes and the clock above it, tools and number pad below.
#include "scenes/GameScene.h"

#include <memory>
#include <string>

#include "board/BoardKeys.h"
#include "board/BoardTitle.h"
#include "board/DigitMarks.h"
#include "board/EraserButton.h"
#include "board/ExplainPanel.h"
#include "board/GridSquare.h"
#include "board/LineIndicator.h"
#include "board/NoteButton.h"
#include "board/NumberButton.h"
#include "board/RevealFlash.h"
#include "board/SudokuGrid.h"
#include "board/UndoButton.h"
#include "common/Palette.h"
#include "engine/Focus.h"
#include "engine/Localization.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "engine/WideLayout.h"
#include "flow/Clock.h"
#include "flow/Lives.h"
#include "profile/Preference.h"
#include "scenes/GameScreens.h"
#include "scenes/LanguageScreen.h"
#include "scenes/Pictures.h"
#include "scenes/Systems.h"
#include "scenes/Theme.h"
#include "shell/MenuButtons.h"
#include "shell/SoundManager.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using theme::Text;

// --- board geometry: 9 cells a side, a thin line inside a block and a thick one between blocks.
constexpr float kCellSize = 106;
constexpr float kCellLineWidth = 4;  // square_offset: between every pair of neighbours
constexpr float kBlockExtra = 8;     // square_gap: added after every third cell
constexpr float kBoardSpan = 9 * kCellSize + 8 * kCellLineWidth + 2 * kBlockExtra;
constexpr float kBoardFrame = kCellLineWidth + kBlockExtra;  // the outer frame is as thick as a block line
constexpr float kBoardY = 190;
// Centre of the top left cell, measured from the board's centre with y growing upwards: -501 + 53
// = -448 across and 501 - 53 = 448 up. CellCentre and the grid both start from it, which keeps
// plates and cells together.
constexpr Vec2 kStartPosition{-kBoardSpan / 2 + kCellSize / 2, kBoardSpan / 2 - kCellSize / 2};
// Three slots take 3 * 34 = 102 of the cell's 106, so there is hardly room for a larger step
// before the outer notes leave the cell.
constexpr float kNoteStep = 34;
constexpr double kRevealFlashSeconds = 0.8;

// --- rows of the screen, from the top
constexpr float kTopBarY = 885;
constexpr float kInfoY = 772;
constexpr float kToolsY = -405;
constexpr float kToolCaptionDrop = 88;
// Eight tools: the eraser, notes and undo, then the five power-ups.
constexpr float kToolStep = 130;
constexpr float kToolSize = 112;
constexpr float kNumbersY = -660;
constexpr Vec2 kNumberSize{108, 196};
// Leaves 6 between plates that are 108 wide; the whole pad spans 8 * 114 + 108 = 1020.
constexpr float kNumberStep = 114;

// --- the wide layout: the board as tall as the canvas allows on the left, the rows in a column on its right,
// the two together in the middle of a canvas at least theme::kWideCanvasMinWidth wide.
constexpr float kWideBoardScale = 1.7f;
constexpr float kWideBoardX = -575;
constexpr float kWideColumnX = 907;  // the column is as wide as the tall canvas
constexpr float kWideTopBarY = 810;
constexpr float kWideInfoY = 700;
constexpr float kWideToolsY = 470;
// The number pad three by three, each key wider than in the row.
constexpr Vec2 kWideNumberSize{310, 230};
constexpr Vec2 kWideNumberStep{330, 250};
constexpr float kWideNumbersY = -190;  // the middle row
constexpr Vec2 kTallCanvas{1080, 1920};
// The advert strip closes the column, its foot level with the board's.
constexpr float kWideBannerBottom = 88;
constexpr float kWideNoticeY = 270;

// --- the explanation: its panel over the top bar and the info row, the struck candidates on the board
constexpr float kExplainY = 838;
constexpr Vec2 kExplainSize{1060, 236};
constexpr int kStrikes = 48;
// The free explanation and the notes' fill, as pills in the middle of the info row.
constexpr Vec2 kPillSize{150, 76};
constexpr float kWhyX = -128;
constexpr float kFillNotesX = 34;
// In the wide column, between the tools and the number pad.
constexpr float kWidePillX = 150;
constexpr float kWidePillY = 285;
constexpr Vec2 kWidePillSize{260, 96};
// Over the column's top bar and info row.
constexpr float kWideExplainY = 765;

// --- colours of the scene
constexpr Color kCellPressed = Color::Rgba8(222, 230, 246);
// Opaque, so the selected cell looks the same over the highlight and the magic eye's tint.
constexpr Color kSelectionFill = engine::kWhite;
constexpr Color kNumberDigit = theme::kPrimary;
constexpr Color kNumberUsedUp = Color::Rgba8(126, 136, 160, 110);
constexpr Color kMagicEyeColor = Color::Rgba8(255, 214, 120);
constexpr Color kBadge = theme::kAccent;
// The price badge is a light pill with a coin, unlike the round count badge, so a price never reads as units.
constexpr Color kPriceBadge = theme::kSurface;
constexpr Color kPriceText = theme::kText;
constexpr Color kRevealFlash{theme::kAccent.r, theme::kAccent.g, theme::kAccent.b, 0.8f};
constexpr Color kPadOutline = Color::Rgba8(214, 221, 236);

// --- texts of the scene
constexpr const char* kClockStart = "00:00:00";
constexpr const char* kNotesOn = "notes_on";
constexpr const char* kNotesOff = "notes_off";

// A cell's colour block: only the normal colour changes in play; hover and selection add nothing of their
// own (the selection frame shows the selected cell), a press darkens a little.
engine::ColorBlock CellColors() {
  engine::ColorBlock c;
  c.normalColor = engine::kWhite;
  c.highlightedColor = engine::kWhite;
  c.pressedColor = kCellPressed;
  c.selectedColor = engine::kWhite;
  // Same as the normal colour, so a cell that is disabled does not fade the way the pad's buttons
  // do.
  c.disabledColor = engine::kWhite;
  c.fadeDuration = 0.06f;
  return c;
}

// Shared by the tools, the power-ups and the number pad. Visit in DarkLook.cpp re-colours the
// block of a GridSquare only, so these tints stay the same in both looks while the images under
// them change.
engine::ColorBlock PadColors() {
  engine::ColorBlock c;
  c.normalColor = engine::kWhite;
  c.highlightedColor = Color::Rgba8(240, 243, 250);
  c.pressedColor = Color::Rgba8(214, 222, 240);
  c.selectedColor = engine::kWhite;
  c.disabledColor = Color::Rgba8(255, 255, 255, 120);
  c.fadeDuration = 0.08f;
  return c;
}

// Adds a child that is only drawn. The image is returned so that the caller can give it a picture
// or an outline afterwards.
engine::Image& Decoration(Node& parent, const std::string& name, Vec2 at, Vec2 size, Color color,
                          engine::Shape shape = engine::Shape::Rect, float radius = 0) {
  Node& n = parent.AddChild(name);
  n.Place(at, size);
  auto& image = n.Add<engine::Image>();
  image.color = color;
  image.shape = shape;
  image.cornerRadius = radius;
  // Without this the child would take the taps meant for the control it decorates.
  image.catchesTaps = false;
  return image;
}

// The template every cell is copied from: a white square, the selection frame, the glow of a power-up's fill,
// the digit, nine note slots in a 3 x 3 arrangement, and the pop of the win animation.
std::shared_ptr<const Node> CellTemplate() {
  auto cell = std::make_shared<Node>("Cell");
  cell->Place({0, 0}, {kCellSize, kCellSize});
  cell->Add<engine::Image>().color = engine::kWhite;
  auto& square = cell->Add<GridSquare>();
  square.colors = CellColors();

  engine::Image& frame = Decoration(*cell, "Frame", {0, 0}, {kCellSize, kCellSize}, kSelectionFill);
  frame.outlineColor = theme::kSelectionLine;
  frame.outlineWidth = 8;
  frame.node().SetActive(false);
  square.selection_frame = &frame.node();

  engine::Image& glow = Decoration(*cell, "Flash", {0, 0}, {kCellSize, kCellSize}, kRevealFlash);
  auto& flash = glow.node().Add<RevealFlash>();
  flash.image = &glow;
  flash.color = kRevealFlash;
  flash.seconds = kRevealFlashSeconds;
  glow.node().SetActive(false);
  square.reveal_flash = &flash;

  square.number_text =
      &Text(*cell, "Number", " ", {0, 0}, {kCellSize, kCellSize}, theme::kDigitSize, theme::kGivenDigit);
  Node& notes = cell->AddChild("Notes");
  notes.Fill();
  for (int slot = 0; slot < 9; ++slot) {
    const Vec2 at{(slot % 3 - 1) * kNoteStep, (1 - slot / 3) * kNoteStep};
    square.number_notes[slot] = &Text(notes, "Note" + std::to_string(slot + 1), " ", at, {kNoteStep, kNoteStep},
                                      theme::kNoteSize, theme::kNoteDigit);
  }

  auto& pop = cell->Add<engine::Animator>();
  pop.keys = {{0, 1}, {0.12f, 1.22f}, {0.3f, 0.94f}, {0.45f, 1}};
  pop.SetEnabled(false);
  square.gridAnim = &pop;
  return cell;
}

// Integer division adds the block gap once for each full group of three before the cell. Column 4
// gives -448 + 4 * 110 + 8 = 0, the middle, and column 8 gives -448 + 880 + 16 = 448, the mirror
// of column 0. Rows are subtracted because y grows upwards.
engine::Vec2 CellCentre(int row, int column) {
  const float step = kCellSize + kCellLineWidth;
  return {kStartPosition.x + column * step + (column / 3) * kBlockExtra,
          kStartPosition.y - (row * step + (row / 3) * kBlockExtra)};
}

SudokuGrid& BuildBoard(Node& root) {
  Node& board = root.AddChild("Board");
  board.Place({0, kBoardY}, {kBoardSpan + 2 * kBoardFrame, kBoardSpan + 2 * kBoardFrame});
  auto& frame = board.Add<engine::Image>();
  frame.color = theme::kGridLine;
  frame.shape = engine::Shape::RoundedRect;
  frame.cornerRadius = 18;
  frame.catchesTaps = false;
  // Behind each block a lighter plate: the thin gaps inside a block show it, the thick ones the frame.
  constexpr float kBlockSpan = 3 * kCellSize + 2 * kCellLineWidth;
  for (int b = 0; b < 9; ++b)
    Decoration(board, "Block" + std::to_string(b), CellCentre(3 * (b / 3) + 1, 3 * (b % 3) + 1),
               {kBlockSpan, kBlockSpan}, theme::kCellLine);

  // The arrows select cells while the board can be tapped (BoardKeys); Tab passes over the cells.
  board.Add<engine::ArrowKeyArea>();
  auto& grid = board.Add<SudokuGrid>();
  grid.grid_square = CellTemplate();
  grid.square_offset = kCellLineWidth;
  grid.square_gap = kBlockExtra;
  grid.square_scale = 1;
  grid.start_position = kStartPosition;
  grid.line_highlight_color = SudokuGrid::kHighlightColor;
  grid.number_highlight_color = kMagicEyeColor;
  grid.cell_mistake_color = theme::kMistakeFlash;

  auto& marks = board.Add<DigitMarks>();
  marks.grid = &grid;
  marks.given_color = theme::kGivenDigit;
  marks.player_color = theme::kEnteredDigit;
  marks.clash_color = theme::kDanger;
  grid.onBoardLoaded.Add(&marks, &DigitMarks::BoardLoaded);

  // The thick lines and the frame once more over the cells, so that a cell popping in the win animation grows
  // under them and the blocks stay apart. The cells come as the board's last children at each load: the lines
  // go after them.
  Node& lines = board.AddChild("BlockLines");
  lines.Fill();
  constexpr float kFrameSide = kBoardSpan + 2 * kBoardFrame;
  engine::Image& frameLine =
      Decoration(lines, "Frame", {0, 0}, {kFrameSide, kFrameSide}, engine::kClear, engine::Shape::RoundedRect, 18);
  frameLine.outlineColor = theme::kGridLine;
  frameLine.outlineWidth = kBoardFrame;
  for (int k : {1, 2}) {
    const float x = (CellCentre(0, 3 * k - 1).x + CellCentre(0, 3 * k).x) / 2;
    const float y = (CellCentre(3 * k - 1, 0).y + CellCentre(3 * k, 0).y) / 2;
    Decoration(lines, "Column" + std::to_string(k), {x, 0}, {kBoardFrame, kBoardSpan}, theme::kGridLine);
    Decoration(lines, "Row" + std::to_string(k), {0, y}, {kBoardSpan, kBoardFrame}, theme::kGridLine);
  }
  grid.onBoardLoaded.Add(&lines, [](Node& over) { over.SetAsLastSibling(); });

  // The candidates an explanation removes, struck through over the cells (and over the lines, like the notes).
  Node& struck = board.AddChild("ExplainMarks");
  struck.Fill();
  auto& explain = board.Add<ExplainPanel>();
  explain.grid = &grid;
  explain.noteStep = kNoteStep;
  for (int k = 0; k < kStrikes; ++k) {
    Node& strike = struck.AddChild("Strike" + std::to_string(k));
    strike.Place({0, 0}, {kNoteStep, kNoteStep});
    engine::Label& digit = Text(strike, "Digit", " ", {0, 0}, {kNoteStep, kNoteStep}, theme::kNoteSize, theme::kText);
    Decoration(strike, "Line", {0, 0}, {kNoteStep - 4, 5}, theme::kDanger);
    strike.SetActive(false);
    explain.strikes.push_back({&strike, &digit});
  }
  grid.explainPanel = &explain;
  grid.onBoardLoaded.Add(&struck, [](Node& over) { over.SetAsLastSibling(); });
  grid.onBoardLoaded.Add(&explain, &ExplainPanel::Hide);
  return grid;
}

// The explanation's panel over the top bar and the info row: a tap on it only closes it, as any tap does.
void BuildExplainPanel(Node& root, ExplainPanel& explain) {
  Node& panel = theme::Panel(root, "Explain", {0, kExplainY}, kExplainSize, theme::kSurface, 28);
  auto& card = *panel.Get<engine::Image>();
  card.outlineColor = ExplainPanel::kProofColor;
  card.outlineWidth = 6;
  auto& close = panel.Add<engine::Button>();
  close.takesKeyFocus = false;
  close.colors.pressedColor = engine::kWhite;
  close.onClick.Add(&explain, &ExplainPanel::Hide);
  explain.technique =
      &Text(panel, "Technique", " ", {0, 76}, {1000, 56}, theme::kBodySize - 6, theme::kPrimaryDark, true);
  explain.text = &Text(panel, "Text", " ", {0, -30}, {1000, 150}, theme::kSmallSize - 4, theme::kText);
  explain.panel = &panel;
  panel.SetActive(false);
}

engine::Button& TopIcon(Node& parent, const std::string& name, const std::string& picture, float x) {
  return theme::IconButton(parent, name, picture, {x, 0}, {104, 104}, theme::kPrimaryDark);
}

// The members are references into the scene tree, so the struct only carries them from one builder
// to the next and must not be kept beyond the nodes.
struct TopBarNodes {
  engine::Button& back;
  engine::Button& settings;
  engine::Button& coins;
};

TopBarNodes BuildTopBar(Node& root, MenuButtons& menuButtons, SudokuGrid& grid) {
  Node& top = root.AddChild("Top");
  top.Place({0, kTopBarY}, {1080, 130});
  engine::Button& back = TopIcon(top, "Back", "back", -470);
  engine::Button& settings = TopIcon(top, "Settings", "settings", 470);

  auto& title = top.Add<BoardTitle>();
  title.difficultyText = &Text(top, "Difficulty", "", {0, 18}, {520, 70}, theme::kHeadingSize - 8, theme::kText, true);
  title.levelText = &Text(top, "Level", "", {0, -38}, {520, 44}, theme::kSmallSize, theme::kMutedText);
  grid.onBoardLoaded.Add(&title, &BoardTitle::Refresh);

  Node& coins = theme::Panel(top, "Coins", {300, 0}, {196, 76}, theme::kSurface, 38);
  coins.Get<engine::Image>()->catchesTaps = false;
  Decoration(coins, "Icon", {-60, 0}, {50, 50}, theme::kAccent).picture = pictures::kCoin;
  engine::Label& coinText = Text(coins, "Amount", std::to_string(Preference::Instance().DataGame.Coin), {24, 0},
                                 {120, 60}, theme::kSmallSize + 2, theme::kText, true);
  menuButtons.coinText = &coinText;
  grid.coinText = &coinText;
  return {back, settings, coins.Add<engine::Button>()};
}

// Returns the pause button.
engine::Button& BuildInfoRow(Node& root, Node& gameOverPopup) {
  Node& info = root.AddChild("Info");
  info.Place({0, kInfoY}, {1080, 90});

  auto& lives = info.Add<Lives>();
  lives.livesText = &Text(info, "Mistakes", "", {-300, 0}, {420, 70}, theme::kBodySize - 4, theme::kMutedText, false,
                          engine::TextAlign::Left);
  engine::LocalizedText::Show(*lives.livesText, "Text_mistakes_count", {"0"});
  lives.game_over_popup = &gameOverPopup;

  auto& clock = info.Add<Clock>();
  Node& block = info.AddChild("Clock");
  block.Place({250, 0}, {250, 70});
  engine::Image& icon = Decoration(block, "Icon", {-100, 0}, {48, 48}, theme::kMutedText);
  icon.picture = "clock";
  auto& tick = icon.node().Add<engine::Animator>();
  // Two seconds a swell: seen at each of the clock's seconds, the icon is big one second and small the next.
  tick.keys = {{0, 1}, {1, 1.08f}, {2, 1}};
  tick.loop = true;
  clock.clock = &tick;
  clock.timerClock = &block;
  clock.textClock = &Text(block, "Time", kClockStart, {36, 0}, {190, 60}, theme::kBodySize - 4, theme::kMutedText,
                          false, engine::TextAlign::Left);

  return theme::IconButton(info, "Pause", "pause", {470, 0}, {92, 92}, theme::kPrimaryDark);
}

struct ToolNodes {
  Node& node;
  engine::Image& icon;
};

// A round tool under the board with its caption; the caller adds the control.
ToolNodes ToolNode(Node& parent, const std::string& name, const std::string& caption, const std::string& key,
                   const std::string& picture, float x) {
  // The parent is expected to fill the root, as "Tools" and "Powers" both do. Offsets then count
  // from the same centre, and tools of either parent line up in one row.
  Node& n = parent.AddChild(name);
  n.Place({x, kToolsY}, {kToolSize, kToolSize});
  auto& base = n.Add<engine::Image>();
  base.shape = engine::Shape::Circle;
  base.color = theme::kSurfaceAlt;
  engine::Image& icon = Decoration(n, "Icon", {0, 0}, {kToolSize * 0.58f, kToolSize * 0.58f}, theme::kPrimary);
  icon.picture = picture;
  // Wider than the tool: longer captions (German, Russian) may reach under the neighbours' gaps.
  Localized(Text(n, "Caption", caption, {0, -kToolCaptionDrop}, {kToolStep - 8, 44}, theme::kSmallSize - 4,
                 theme::kMutedText),
            key);
  return {n, icon};
}

// Notes mode on shows at a glance: the tool fills in the strong colour with its picture light over it, where the
// button itself only swaps the picture.
class NotesLook : public engine::Copyable<NotesLook> {
 public:
  engine::Ref<engine::Image> base;
  engine::Ref<engine::Image> icon;

 protected:
  void OnLayout() override {
    if (!base || !icon) return;
    const bool on = icon->picture == kNotesOn;
    if (on == shownOn_ && painted_ == palette::IsDark()) return;
    shownOn_ = on;
    painted_ = palette::IsDark();
    palette::Paint(*base, on ? theme::kToolOn : theme::kSurfaceAlt);
    palette::Paint(*icon, on ? theme::kOnToolOn : theme::kPrimary);
  }

 private:
  bool shownOn_ = false;
  bool painted_ = false;
};

void BuildTools(Node& root, BoardKeys& keys) {
  Node& tools = root.AddChild("Tools");
  tools.Fill();
  Node& eraser = ToolNode(tools, "Eraser", "Erase", "Text_tool_erase", "eraser", -3.5f * kToolStep).node;
  eraser.Add<EraserButton>().colors = PadColors();
  keys.eraserButton = &eraser;

  ToolNodes notesTool = ToolNode(tools, "Notes", "Notes", "Text_tool_notes", kNotesOff, -2.5f * kToolStep);
  auto& notes = notesTool.node.Add<NoteButton>();
  notes.colors = PadColors();
  notes.on_image = kNotesOn;
  notes.off_image = kNotesOff;
  notes.icon = &notesTool.icon;
  auto& look = notesTool.node.Add<NotesLook>();
  look.base = notesTool.node.Get<engine::Image>();
  look.icon = &notesTool.icon;
  keys.noteButton = &notesTool.node;
}

struct PowerNodes {
  Node& node;
  engine::Button& button;
  engine::Image& icon;
};

// Gives the tool a plain button without an action; WirePowers in GameScreens.cpp adds the click
// handlers.
PowerNodes PowerNode(Node& parent, const std::string& name, const std::string& caption, const std::string& key,
                     const std::string& picture, float x) {
  ToolNodes tool = ToolNode(parent, name, caption, key, picture, x);
  auto& button = tool.node.Add<engine::Button>();
  button.colors = PadColors();
  return {tool.node, button, tool.icon};
}

// A counted power-up also carries its two badges: the units left and, once used up, the price.
CountedPowerNodes CountedPowerNode(Node& parent, const std::string& name, const std::string& caption,
                                   const std::string& key, const std::string& picture, float x) {
  PowerNodes power = PowerNode(parent, name, caption, key, picture, x);
  Node& count = theme::Panel(power.node, "Count", {40, 40}, {46, 46}, kBadge, 23);
  count.Get<engine::Image>()->catchesTaps = false;
  engine::Label& countText = Text(count, "Text", "", {0, 0}, {46, 46}, 28, theme::kOnAccent, true);
  count.SetActive(false);
  Node& price = theme::Panel(power.node, "Price", {30, 46}, {106, 44}, kPriceBadge, 22);
  auto& pill = *price.Get<engine::Image>();
  pill.catchesTaps = false;
  pill.outlineColor = kBadge;
  pill.outlineWidth = 3;
  Decoration(price, "Coin", {-31, 0}, {30, 30}, theme::kAccent).picture = pictures::kCoin;
  engine::Label& priceText = Text(price, "Text", "", {14, 0}, {62, 40}, 26, kPriceText, true);
  price.SetActive(false);
  return {power.node, power.button, count, countText, price, priceText};
}

struct PowersRow {
  CountedPowerNodes hint;
  CountedPowerNodes wand;
  CountedPowerNodes feather;
  engine::Button& eye;
  engine::Button& checkMistakes;
};

PowersRow BuildPowers(Node& root, SudokuGrid& grid, BoardKeys& keys) {
  Node& powers = root.AddChild("Powers");
  powers.Fill();
  // Undo stands with the power-ups' row, first, next to the notes it takes back too.
  Node& undo = ToolNode(powers, "Undo", "Undo", "Text_tool_undo", "undo", -1.5f * kToolStep).node;
  undo.Add<UndoButton>().colors = PadColors();
  keys.undoButton = &undo;
  CountedPowerNodes hint =
      CountedPowerNode(powers, "Hint", "Hint", "Text_tool_hint", pictures::kHint, -0.5f * kToolStep);
  CountedPowerNodes wand =
      CountedPowerNode(powers, "MagicWand", "Wand", "Text_tool_wand", pictures::kWand, 0.5f * kToolStep);
  CountedPowerNodes feather =
      CountedPowerNode(powers, "MagicFeather", "Feather", "Text_power_feather", pictures::kFeather, 1.5f * kToolStep);
  // The eye stays on once used and its button is disabled: tint its icon, so the used eye shows faded.
  PowerNodes eye = PowerNode(powers, "MagicEye", "Eye", "Text_tool_eye", pictures::kEye, 2.5f * kToolStep);
  grid.magicEyeBtn = &eye.button;
  eye.button.targetGraphic = &eye.icon;
  PowerNodes check = PowerNode(powers, "CheckMistakes", "Check", "Text_tool_check", "check", 3.5f * kToolStep);

  // The free ones sit in the middle of the info row: the row of tools has no room left.
  engine::Button& why =
      theme::SecondaryButton(powers, "Why", "Why?", {kWhyX, kInfoY}, kPillSize, theme::kSmallSize - 8);
  Localized(why, "Text_power_why");
  why.onClick.Add(&grid, &SudokuGrid::Why);
  keys.whyButton = &why.node();
  engine::Button& fill = theme::SecondaryButton(powers, "FillNotes", "Fill notes", {kFillNotesX, kInfoY}, kPillSize,
                                                theme::kSmallSize - 8);
  Localized(fill, "Text_power_fillnotes");
  fill.onClick.Add(&grid, &SudokuGrid::FillNotes);
  keys.fillNotesButton = &fill.node();
  return {hint, wand, feather, eye.button, check.button};
}

void BuildNumberPad(Node& root, SudokuGrid& grid, BoardKeys& keys) {
  Node& pad = root.AddChild("Numbers");
  pad.Fill();
  for (int digit = 1; digit <= 9; ++digit) {
    Node& n = pad.AddChild("Number" + std::to_string(digit));
    // Digit 5 is in the middle: digit 1 lands at -4 * 114 = -456 and digit 9 at 456.
    n.Place({(digit - 5) * kNumberStep, kNumbersY}, kNumberSize);
    auto& plate = n.Add<engine::Image>();
    plate.color = theme::kSurface;
    plate.shape = engine::Shape::RoundedRect;
    plate.cornerRadius = 26;
    plate.outlineColor = kPadOutline;
    plate.outlineWidth = 2;
    auto& button = n.Add<NumberButton>();
    button.colors = PadColors();
    button.value = digit;
    button.number_enable_color = kNumberDigit;
    button.number_disable_color = kNumberUsedUp;
    button.btn_num = &Text(n, "Digit", std::to_string(digit), {0, 22}, {kNumberSize.x, 110}, 88, kNumberDigit, true);
    button.remain_num = &Text(n, "Count", "9", {0, -64}, {kNumberSize.x, 44}, theme::kSmallSize - 2, theme::kMutedText);
    // Both arrays start at 0 while the digits start at 1, so digit 7 is kept at index 6 in the
    // grid and in the keys.
    grid.Remain_NumberText[digit - 1] = &button;
    keys.numberButtons[digit - 1] = &n;
  }
}

// Builds the look of the popup only. The level and time labels stay empty and the buttons idle
// until WireGameOverPopup connects them through the returned nodes.
GameOverNodes BuildGameOverPopup(Node& root) {
  theme::PopupNodes popup = theme::Popup(root, "GameOverPopup", {860, 820});
  Node& card = popup.card;
  Localized(Text(card, "Title", "Game Over", {0, 290}, {760, 100}, theme::kHeadingSize, theme::kText, true),
            "Text_gameover_title");
  Localized(
      Text(card, "Message", "You have made 3 mistakes", {0, 200}, {760, 60}, theme::kBodySize - 4, theme::kMutedText),
      "Text_gameover_message");
  engine::Label& level = Text(card, "Level", "", {0, 100}, {760, 60}, theme::kBodySize, theme::kText, true);
  engine::Label& time = Text(card, "Time", "", {0, 30}, {760, 60}, theme::kBodySize - 4, theme::kMutedText);
  engine::Button& secondChance = theme::PrimaryButton(card, "Continue", "Second Chance", {0, -130});
  engine::Button& exit = theme::SecondaryButton(card, "Exit", "Main Menu", {0, -300});
  Localized(secondChance, "Text_button_secondchance");
  Localized(exit, "Text_button_mainmenu");
  popup.root.SetActive(false);
  return {popup.root, level, time, secondChance, exit};
}

// While the win animation plays, a click on the board or the rows below it, Enter or Space skips to the win
// popup: a clear cover over them takes the click (and keeps the ring off the controls under it, so Enter presses
// none of them). The top bar and the info row stay over the cover: back, settings and pause work as ever.
class WinSkip : public engine::Copyable<WinSkip> {
 public:
  engine::Ref<SudokuGrid> grid;
  engine::Ref<Node> cover;

  void Skip() {
    if (grid) grid->SkipWinAnimation();
    Follow();
  }

 protected:
  void OnFrame(float) override {
    // A key the focus ring pressed on a control (pause, say) was that control's.
    const bool key = engine::Input::KeyDown("return") || engine::Input::KeyDown("space");
    if (key && grid && grid->WinAnimating() && !engine::Runtime::Current().Focus().PressedThisFrame()) Skip();
    Follow();
  }

 private:
  void Follow() {
    const bool animating = grid && grid->WinAnimating();
    if (cover && cover->ActiveSelf() != animating) cover->SetActive(animating);
  }
};

void BuildWinSkip(Node& root, Node& controllers, SudokuGrid& grid) {
  Node& cover = root.AddChild("WinSkip");
  cover.Fill();
  cover.Add<engine::Image>().color = engine::kClear;
  auto& button = cover.Add<engine::Button>();
  button.takesKeyFocus = false;
  button.colors.pressedColor = engine::kWhite;
  auto& skip = controllers.Add<WinSkip>();
  skip.grid = &grid;
  skip.cover = &cover;
  button.onClick.Add(&skip, &WinSkip::Skip);
  cover.SetActive(false);
}

// The advert strip and the can't-save strip are kept across scenes, under the middle of every other screen: while
// the game screen is up they stand at the foot of the column in the wide layout, the notice over the strip's foot
// as it is in the tall one.
class KeptInColumn : public engine::Copyable<KeptInColumn> {
 protected:
  void OnEnabled() override { Place(true); }
  void OnDisabled() override { Place(false); }

 private:
  static void Place(bool inColumn) {
    engine::Runtime& runtime = engine::Runtime::Current();
    const float x = inColumn ? kWideColumnX : 0;
    const std::pair<const char*, Vec2> kept[] = {
        {"Banner", {x, inColumn ? kWideBannerBottom : 0}},
        {"SaveNotice/Notice", {x, (inColumn ? kWideBannerBottom : 0) + kSaveNoticeHeight / 2}}};
    for (const auto& [path, at] : kept) {
      Node* node = runtime.KeptRoot().FindPath(path);
      if (!node) continue;
      engine::WideLayout& wide = engine::PlaceWide(*node);
      wide.wide.position = at;
      wide.Follow(runtime.Shape());
    }
  }
};

// The same nodes in the wide layout. A row that fills the screen (the tools, the power-ups) moves as a whole:
// its children keep their places from the row's middle.
void PlaceWideLayout(Node& root) {
  engine::MoveWide(*root.Find("Board"), {kWideBoardX, 0}, kWideBoardScale);
  engine::MoveWide(*root.Find("Top"), {kWideColumnX, kWideTopBarY});
  engine::MoveWide(*root.Find("Info"), {kWideColumnX, kWideInfoY});
  for (const char* row : {"Tools", "Powers"})
    engine::PlaceWide(*root.Find(row), {kWideColumnX, kWideToolsY - kToolsY}, kTallCanvas);
  Node& pad = *root.Find("Numbers");
  for (int digit = 1; digit <= 9; ++digit) {
    const int column = (digit - 1) % 3, row = (digit - 1) / 3;
    engine::PlaceWide(*pad.Find("Number" + std::to_string(digit)),
                      {kWideColumnX + (column - 1) * kWideNumberStep.x, kWideNumbersY - (row - 1) * kWideNumberStep.y},
                      kWideNumberSize);
  }
  for (const char* notice : {"NoZindles", "BoughtNotice"})
    engine::MoveWide(*root.Find(notice), {kWideColumnX, kWideNoticeY});
  // The column has room the tall screen lacks: the two pills leave the info row for the gap between the tools
  // and the number pad, wide enough for their texts on one line (a notice shows over them for its moment). They
  // belong to the power-ups' row, which moves as a whole.
  for (const auto& [pill, x] : {std::pair{"Why", -kWidePillX}, std::pair{"FillNotes", kWidePillX}})
    engine::PlaceWide(*root.FindPath(std::string("Powers/") + pill), {x, kWidePillY - (kWideToolsY - kToolsY)},
                      kWidePillSize);
  engine::MoveWide(*root.Find("Explain"), {kWideColumnX, kWideExplainY});
  root.Find("Controllers")->Add<KeptInColumn>();
}

}  // namespace

void BuildGameScene(Node& root) {
  AddSystems(root, false);
  shell::AddSoundManager(root, true);
  theme::Screen(root, "Background");

  Node& controllers = root.AddChild("Controllers");
  auto& menuButtons = controllers.Add<MenuButtons>();
  controllers.Add<LineIndicator>();

  // Built first so the mistakes counter can point at it, and moved last so it is drawn over everything.
  GameOverNodes gameOver = BuildGameOverPopup(root);
  SudokuGrid& grid = BuildBoard(root);
  TopBarNodes top = BuildTopBar(root, menuButtons, grid);
  engine::Button& pause = BuildInfoRow(root, gameOver.root);

  Node& keysNode = root.AddChild("Keys");
  auto& keys = keysNode.Add<BoardKeys>();
  BuildTools(root, keys);
  PowersRow powers = BuildPowers(root, grid, keys);
  BuildNumberPad(root, grid, keys);
  BuildWinSkip(root, controllers, grid);
  root.Find("Top")->SetAsLastSibling();
  root.Find("Info")->SetAsLastSibling();
  // Over the info row the pills stand in, and over both bars the explanation.
  BuildExplainPanel(root, *grid.explainPanel);
  gameOver.root.SetAsLastSibling();
  BuildGameScreens(root, {grid, top.back, top.settings, top.coins, pause, powers.hint, powers.wand, powers.feather,
                          powers.eye, powers.checkMistakes, gameOver});
  keys.pauseButton = &pause.node();
  keys.resumeButton = root.FindPath("PauseScreen/Card/Resume");
  keys.hintButton = &powers.hint.node;
  keys.wandButton = &powers.wand.node;
  keys.featherButton = &powers.feather.node;
  keys.eyeButton = &powers.eye.node();
  keys.checkButton = &powers.checkMistakes.node();
  PlaceWideLayout(root);
  AddSaveNotice(root);
}

}  // namespace scenes
