/*
 * Keeps a page's address, draws a panel for it and hands the address to the link opener on touch.
 */
#include "engine/web_view.h"

#include "engine/renderer.h"

namespace engine {

std::shared_ptr<WebView> WebView::create(LinkOpener& links) {
  return std::make_shared<WebView>(links);
}

void WebView::loadURL(const std::string& address) {
  url_ = address;
}

void WebView::onTouchEnded(Vec2 world) {
  // A touch released outside the rectangle opens nothing.
  if (hitTest(world) && !url_.empty()) links_.openLink(url_);
}

void WebView::draw(Renderer& renderer, const Transform& world, const DrawState& state) {
  renderer.drawWebPage(url_, standIn_, {{0, 0}, contentSize()}, world, state.opacity);
}

}  // namespace engine
