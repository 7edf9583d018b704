#include "menus/more_games.h"

#include <string>

#include "engine/button.h"
#include "engine/sprite.h"
#include "shell/admob_helper.h"
#include "shell/app_settings.h"
#include "shell/navigation.h"

using namespace engine;

namespace {

constexpr const char* kTouchSound = "sound/touch.mp3";
// The web page starts below the header bar.
constexpr float kHeaderHeight = 120;
constexpr const char* kStandInFont = "fonts/PoetsenOne-Regular.otf";
constexpr const char* kStandInHeading = "Game Lain dari Warnelo";
// Where the page cannot be shown inside the app, what it is for and a way to open it.
const engine::WebPageStandIn kAppsPageStandIn{
    kStandInHeading, "Permainan belajar lainnya untuk anak ada di halaman ini.", "Buka di Browser",
    kStandInFont};
// Where no apps page is configured: nothing to open, and no address is made up.
const engine::WebPageStandIn kNoAppsPageStandIn{
    kStandInHeading, "Permainan belajar lainnya segera hadir!", "", kStandInFont};

// A header button drawn at `scale` of its picture whatever the header's own stretch.
void keepSize(Button& button, float scale, const Node& header) {
  button.setScaleX(scale / header.scaleX());
  button.setScaleY(scale / header.scaleY());
}

}  // namespace

void MoreGames::build() {
  AdmobHelper::hideBannerAd(director());
  addHeader();
  addWebView();
  handleBack({.keys = {kKeyBack, kKeyBackspace}, .marksKeyHandled = true}, [this] { leave(); });
}

void MoreGames::addHeader() {
  auto header = Sprite::create(assets(), "menu/header_moregames.png");
  // The bar spans the visible width; the design is 1280 wide.
  header->setScaleX(visibleSize.width / kDesignSize.width);
  header->setAnchorPoint({0.5f, 1.0f});
  header->setPosition(visibleSize.width / 2, visibleSize.height);
  addChild(header);
  const Size bar = header->contentSize();
  // The title is not stretched with the bar.
  auto title = Sprite::create(assets(), "menu/t_moregames.png");
  title->setPosition(visibleSize.width / 2, visibleSize.height - bar.height / 2);
  addChild(title);

  auto back = Button::create(assets(), "stage/b_back.png");
  keepSize(*back, 0.8f, *header);
  back->setPosition(back->contentSize().width / 2 + 10, bar.height / 2);
  back->setClickListener([this](Node&) { backbuttonclick(); });
  header->addChild(back);

  auto reload = Button::create(assets(), "popup/b_replay.png");
  keepSize(*reload, 0.6f, *header);
  reload->setPosition(bar.width - reload->contentSize().width / 2 - 10, bar.height / 2);
  reload->setClickListener([this](Node&) { reloadclick(); });
  header->addChild(reload);
}

void MoreGames::addWebView() {
  webView = WebView::create(director().services().links);
  webView->setAnchorPoint({0.5f, 1.0f});
  webView->setPosition(visibleSize.width / 2, visibleSize.height - kHeaderHeight);
  webView->setContentSize({visibleSize.width, visibleSize.height - kHeaderHeight});
  webView->setScalesPageToFit(true);
  const std::string address = director().settings().get(settings::kAppsPageAddress);
  webView->setStandIn(address.empty() ? kNoAppsPageStandIn : kAppsPageStandIn);
  webView->loadURL(address);
  addChild(webView);
}

void MoreGames::backbuttonclick() {
  playEffect(kTouchSound, 0.0f);
  leave();
}

void MoreGames::reloadclick() {
  playEffect(kTouchSound, 0.0f);
  webView->reload();
}

void MoreGames::leave() {
  if (!beginLeaving()) return;
  AdmobHelper::showBannerAd(director());
  director().replaceScene(mainMenuScene(director()));
}

engine::ScenePtr moreGamesScene(engine::Director& director) {
  return MoreGames::createScene(director);
}
