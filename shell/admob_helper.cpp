/*
 * Sends the app's requests to the host platform as calls of static Java methods. Each public
 * method passes a Request to callHost, which finds the method's name and signature in kHostMethods
 * and takes the host class path from the settings at every call. No result comes back to the
 * caller.
 */
#include "shell/admob_helper.h"

#include <optional>

#include "engine/director.h"
#include "shell/app_settings.h"

namespace {

// The host's side of each request: its static method and that method's signature.
struct HostMethod {
  const char* name;
  const char* signature;
};

// The values index kHostMethods, so both lists must keep the same order: Event is 1 and picks row
// 1, LogFirebaseEvent. A request inserted in one list alone would shift the later ones onto wrong
// methods.
enum class Request {
  ScreenName,
  Event,
  Interstitial,
  ShowBanner,
  HideBanner,
  RateReview,
  PublisherPage,
  Mail,
  ScreenOn
};

constexpr HostMethod kHostMethods[] = {
    {"trackLayar", "(Ljava/lang/String;)V"},
    {"LogFirebaseEvent", "(Ljava/lang/String;)V"},
    {"showAdInterstitial", "()V"},
    {"showBannerAd", "()V"},
    {"hideBannerAd", "()V"},
    {"ShowRateReview", "()V"},
    {"openPublisherPage", "()V"},
    {"showMail", "()V"},
    {"keepScreenOn", "(Z)V"},
};

// `argument` stays empty for the methods whose signature is ()V.
void callHost(engine::Director& director, Request request,
              const std::optional<std::string>& argument = std::nullopt) {
  const HostMethod& m = kHostMethods[static_cast<int>(request)];
  // A missing class or method has done nothing; the app goes on either way.
  director.services().host.callStaticMethod(director.settings().get(settings::kHostClassPath),
                                            m.name, m.signature, argument);
}

}  // namespace

void AdmobHelper::setScreenName(engine::Director& director, const std::string& name) {
  callHost(director, Request::ScreenName, name);
  director.log().printf("Set Screen Name = %s", name.c_str());
}

void AdmobHelper::LogFirebaseEvent(engine::Director& director, const std::string& event) {
  callHost(director, Request::Event, event);
}

void AdmobHelper::ShowAdInterstitial(engine::Director& director) {
  callHost(director, Request::Interstitial);
}

void AdmobHelper::showBannerAd(engine::Director& director) {
  callHost(director, Request::ShowBanner);
}

void AdmobHelper::hideBannerAd(engine::Director& director) {
  callHost(director, Request::HideBanner);
}

void AdmobHelper::showRateReview(engine::Director& director) {
  callHost(director, Request::RateReview);
}

void AdmobHelper::openPublisherPage(engine::Director& director) {
  callHost(director, Request::PublisherPage);
}

void AdmobHelper::ShowMail(engine::Director& director) {
  callHost(director, Request::Mail);
}

void AdmobHelper::keepScreenOn(engine::Director& director, bool on) {
  // The argument travels as text even though the signature takes a boolean (Z).
  callHost(director, Request::ScreenOn, on ? "1" : "0");
}
