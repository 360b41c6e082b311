// The advertising manager.
#include "services/AdManager.h"

void AdManager::ShowBannerAd() {}
void AdManager::HideBannerAd() {}
void AdManager::ShowInterstitialAd() {}
void AdManager::ShowInterstitialAdWithLowPriority() {}
