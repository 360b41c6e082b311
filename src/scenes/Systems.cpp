// The systems node shared by both scenes.
#include "scenes/Systems.h"

#include "board/SudokuGrid.h"
#include "engine/Runtime.h"
#include "engine/WideLayout.h"
#include "flow/GameSettings.h"
#include "levels/Config.h"
#include "levels/FileController.h"
#include "scenes/LanguageScreen.h"
#include "scenes/Theme.h"
#include "services/AdManager.h"
#include "shell/SaveNotice.h"

namespace scenes {
namespace {

// Right after the library's check: a win that the last run noted but did not pay is settled against its level
// file, as the check left it.
class NotedWin final : public engine::Copyable<NotedWin> {
 protected:
  void OnCreated() override { FileController::WhenReady(&SudokuGrid::PayNotedWin); }
};

}  // namespace

engine::Node& AddSystems(engine::Node& root, bool withLibrary) {
  engine::Node& systems = root.AddChild("Systems");
  systems.Add<Config>();
  if (withLibrary) {
    systems.Add<FileController>();
    systems.Add<NotedWin>();
  }
  // Its own node: the surviving instance takes its node out of the scene, and only the settings must go along.
  systems.AddChild("GameSettings").Add<GameSettings>();
  AddLanguageSystems(systems);
  return systems;
}

void AddSaveNotice(engine::Node& root) {
  constexpr float kTallCanvasWidth = 1080;
  constexpr float kFontSize = 38;
  constexpr float kMargin = 10;
  engine::Runtime& runtime = engine::Runtime::Current();
  if (runtime.KeptRoot().FindPath("SaveNotice")) return;
  engine::Node& holder = root.AddChild("SaveNotice");
  holder.Fill();
  auto& watch = holder.Add<SaveNotice>();
  engine::Node& strip =
      theme::Panel(holder, "Notice", {0, kSaveNoticeHeight / 2}, {0, kSaveNoticeHeight}, theme::kDanger, 0);
  strip.layout.anchorMin = {0, 0};
  strip.layout.anchorMax = {1, 0};
  strip.Get<engine::Image>()->catchesTaps = false;
  engine::PlaceWide(strip, {0, kSaveNoticeHeight / 2}, {kTallCanvasWidth, kSaveNoticeHeight}, {0.5f, 0});
  engine::Label& text = theme::TextLabel(strip, "Text", "Progress can't be saved", kFontSize, theme::kOnPrimary,
                                         engine::TextAlign::Center, true);
  text.node().Fill(kMargin);
  watch.notice = &strip;
  watch.text = &text;
  strip.SetActive(false);
  // Kept across scene loads, after the advert layer: drawn over a banner, which would hide it otherwise.
  runtime.KeepAcrossLoads(holder);
}

void AddAdManager(engine::Node& root) {
  // On a node of its own: a duplicate single instance takes its whole node with it.
  auto& ads = root.AddChild("AdManager").Add<AdManager>();
  ads._IsPersistent = true;
  // The desktop's house adverts answer any identifiers; these name the game's own units.
  ads.appIdAndroid = "zindles-house~app";
  ads.appIdiOS = "zindles-house~app-ios";
  ads.android_BannerAdId = "zindles-house/banner";
  ads.android_RewardVideoAdId = "zindles-house/rewarded";
  ads.android_IntertitialAdId = "zindles-house/interstitial";
  ads.iOS_BannerAdId = "zindles-house/banner-ios";
  ads.iOS_RewardVideoAdId = "zindles-house/rewarded-ios";
  ads.iOS_IntertitialAdId = "zindles-house/interstitial-ios";
  ads.appIdtest = "zindles-test~app";
  ads.bannerIdtest = "zindles-test/banner";
  ads.rewardVideoIdtest = "zindles-test/rewarded";
  ads.interstialIdtest = "zindles-test/interstitial";
  ads.testDeviceId1 = "5A1D2E0C9B8F4A3D7E6C1B0A9F8E7D6C";
  ads.testDeviceId2 = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
}

}  // namespace scenes
