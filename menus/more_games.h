// `MoreGames`, the maker's apps page in an embedded web view under a header bar with a back
// and a reload button. The host's banner advert is hidden while the page shows; every way out
// (the back button, Back, Backspace) asks for it again and returns to the main menu.
#pragma once

#include "engine/web_view.h"
#include "shell/screen.h"

class MoreGames : public Screen {
 public:
  static engine::ScenePtr createScene(engine::Director& director) {
    return sceneWith<MoreGames>(director);
  }
  explicit MoreGames(engine::Director& director) : Screen(director) {}

  void backbuttonclick();
  void reloadclick();

 protected:
  void build() override;

 private:
  void addHeader();
  void addWebView();
  void leave();

  engine::WebViewPtr webView;
};
