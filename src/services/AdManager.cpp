// The advertising manager.
#include "services/AdManager.h"

void AdManager::ShowBannerAd() {}
