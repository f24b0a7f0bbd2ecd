// The UI kit is below the platform services that use it.
#include "platform/ads/house_ads.h"
