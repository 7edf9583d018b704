// An embedded web page. The desktop cannot embed one, so the backend draws a framed panel with
// what the screen says stands for the page (what it is for, a button to open it) and its
// address, and a touch opens the address through the platform's link opener.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/host.h"
#include "engine/renderer.h"
#include "engine/widget.h"

namespace engine {

class WebView : public Widget {
 public:
  static std::shared_ptr<WebView> create(LinkOpener& links);
  explicit WebView(LinkOpener& links) : links_(links) { setAnchorPoint({0.5f, 0.5f}); }

  void loadURL(const std::string& address);
  void setStandIn(WebPageStandIn page) { standIn_ = std::move(page); }
  const WebPageStandIn& standIn() const { return standIn_; }
  void reload() { ++reloads_; }
  void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
  bool scalesPageToFit() const { return scalesPageToFit_; }
  const std::string& url() const { return url_; }
  int reloadCount() const { return reloads_; }

  void onTouchEnded(Vec2 world) override;
  void draw(Renderer& renderer, const Transform& world, const DrawState& state) override;

 private:
  LinkOpener& links_;
  std::string url_;
  WebPageStandIn standIn_;
  int reloads_ = 0;
  bool scalesPageToFit_ = false;
};

using WebViewPtr = std::shared_ptr<WebView>;

}  // namespace engine
