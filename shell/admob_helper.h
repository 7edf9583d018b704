// `AdmobHelper`: the requests the app makes of the host activity: adverts, analytics screen
// names and events, the rating page, the maker's store page, mail, and keeping the screen on
// while the app plays by itself. Each is one call of a static host method; a missing host or
// method does nothing and the caller goes on.
#pragma once

#include <string>

namespace engine {
class Director;
}

class AdmobHelper {
 public:
  AdmobHelper() = delete;

  static void setScreenName(engine::Director& director, const std::string& name);
  static void LogFirebaseEvent(engine::Director& director, const std::string& event);
  static void ShowAdInterstitial(engine::Director& director);
  static void showBannerAd(engine::Director& director);
  static void hideBannerAd(engine::Director& director);
  static void showRateReview(engine::Director& director);
  static void openPublisherPage(engine::Director& director);
  static void ShowMail(engine::Director& director);
  // Asks the host to keep the screen on (a lesson reads by itself, untouched) or to let it
  // sleep again as usual.
  static void keepScreenOn(engine::Director& director, bool on);
};
