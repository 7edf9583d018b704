/*
 * Turns timeline XML into a tree of nodes with key-frame tracks, then poses those nodes as time
 * advances. parse hands the document to TimelineBuilder, which creates the nodes, hangs them under
 * their parents and records a track for a node that has keys. play and update then turn elapsed
 * time into poses through applyTime. Tracks hold plain pointers that keep no node alive, so an
 * animated node must stay in the tree while its timeline is in use.
 */
#include "engine/timeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "engine/easing.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace engine {

namespace {

// An unknown name gives a null pointer, which readKey turns into an error; a key without an ease
// arrives as the empty string and gets linear.
double (*easeNamed(const std::string& name))(double) {
  if (name.empty() || name == "linear") return easing::linear;
  if (name == "in") return easing::quadIn;
  if (name == "out") return easing::quadOut;
  if (name == "in-out") return easing::quadInOut;
  if (name == "back-out") return easing::backOut;
  if (name == "bounce-out") return easing::bounceOut;
  return nullptr;
}

int lineOf(const std::string& text, std::ptrdiff_t offset) {
  const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

}  // namespace

struct TimelineBuilder {
  Assets& assets;
  const std::string& xml;
  const std::string& name;
  TimelineNode& timeline;

  [[noreturn]] void fail(const pugi::xml_node& at, const std::string& what) const {
    throw TimelineError(name + ":" + std::to_string(lineOf(xml, at.offset_debug())) + ": " + what);
  }

  float number(const pugi::xml_node& n, const char* attr, float fallback) const {
    const auto a = n.attribute(attr);
    if (!a) return fallback;
    char* end = nullptr;
    const float v = std::strtof(a.value(), &end);
    // "12px" leaves "px" unread and an empty value consumes nothing; both are errors rather than a
    // silent 12 or 0.
    if (end == a.value() || *end != '\0') fail(n, std::string("bad number in ") + attr);
    return v;
  }

  // Recurses through addNode, one call per nesting level. Keys are passed over because addNode
  // reads them for the node that holds them.
  void build(const pugi::xml_node& element, Node& parent) {
    for (const auto& child : element.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::strcmp(child.name(), "node") == 0)
        addNode(child, parent);
      else if (std::strcmp(child.name(), "key") != 0)
        fail(child, std::string("unknown element <") + child.name() + ">");
    }
  }

  void addNode(const pugi::xml_node& element, Node& parent) {
    const std::string picture = element.attribute("picture").value();
    NodePtr node = picture.empty() ? Node::create() : Sprite::create(assets, picture);
    node->setName(element.attribute("name").value());
    node->setAnchorPoint({number(element, "anchor-x", picture.empty() ? 0.0f : 0.5f),
                          number(element, "anchor-y", picture.empty() ? 0.0f : 0.5f)});
    TimelineNode::Key base;
    base.x = number(element, "x", 0);
    base.y = number(element, "y", 0);
    base.scaleX = base.scaleY = number(element, "scale", 1);
    base.rotation = number(element, "rotation", 0);
    base.opacity = number(element, "opacity", 255);
    TimelineNode::Track track{node.get(), {}};
    for (const auto& k : element.children("key")) track.keys.push_back(readKey(k, track, base));
    // The node stands in its first key's pose even before play is called.
    applyKey(*node, track.keys.empty() ? base : track.keys.front());
    // Only tracks with at least one key are stored; parse and applyTime call front() and back() on
    // them unchecked.
    if (!track.keys.empty()) timeline.tracks_.push_back(track);
    parent.addChild(node, static_cast<int>(number(element, "z", 0)));
    build(element, *node);
  }

  TimelineNode::Key readKey(const pugi::xml_node& k, const TimelineNode::Track& track,
                            const TimelineNode::Key& base) const {
    // The first key inherits from the node's own attributes, later ones from the key before, so
    // each must be appended before the next is read.
    TimelineNode::Key key = track.keys.empty() ? base : track.keys.back();
    if (!k.attribute("t")) fail(k, "key without t");
    key.t = number(k, "t", 0);
    if (!track.keys.empty() && key.t < track.keys.back().t) fail(k, "keys out of order");
    key.x = number(k, "x", key.x);
    key.y = number(k, "y", key.y);
    if (k.attribute("scale")) key.scaleX = key.scaleY = number(k, "scale", 1);
    // Read after scale so that the single axis wins: scale="2" scale-x="3" gives 3 across and 2
    // up.
    key.scaleX = number(k, "scale-x", key.scaleX);
    key.scaleY = number(k, "scale-y", key.scaleY);
    key.rotation = number(k, "rotation", key.rotation);
    key.opacity = number(k, "opacity", key.opacity);
    // Unlike the other attributes, the ease is not inherited from the previous key.
    key.ease = easeNamed(k.attribute("ease").value());
    if (!key.ease) fail(k, std::string("unknown ease ") + k.attribute("ease").value());
    return key;
  }

  static void applyKey(Node& node, const TimelineNode::Key& k) {
    node.setPosition(k.x, k.y);
    node.setScaleX(k.scaleX);
    node.setScaleY(k.scaleY);
    node.setRotation(k.rotation);
    // Clamped before the cast because a key may hold any number; adding 0.5 rounds, so 127.6
    // becomes 128, while 255.5 still truncates to 255.
    node.setOpacity(static_cast<std::uint8_t>(std::clamp(k.opacity, 0.0f, 255.0f) + 0.5f));
  }
};

std::shared_ptr<TimelineNode> TimelineNode::load(Assets& assets, const std::string& name) {
  const auto text = assets.readText(name);
  if (!text) {
    assets.log().printf("no animation: %s", text.reason().c_str());
    return std::make_shared<TimelineNode>();
  }
  try {
    return parse(assets, text.value(), name);
  } catch (const TimelineError& e) {
    assets.log().printf("bad animation: %s", e.what());
    return std::make_shared<TimelineNode>();
  }
}

std::shared_ptr<TimelineNode> TimelineNode::parse(Assets& assets, const std::string& xml,
                                                  const std::string& name) {
  pugi::xml_document doc;
  // Plain elements and attributes only: no DOCTYPE, no entity expansion beyond XML's own.
  const auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
  if (!result)
    throw TimelineError(name + ":" + std::to_string(lineOf(xml, result.offset)) + ": " +
                        result.description());
  const auto root = doc.child("timeline");
  if (!root) throw TimelineError(name + ": not a timeline");
  auto timeline = std::make_shared<TimelineNode>();
  TimelineBuilder builder{assets, xml, name, *timeline};
  timeline->duration_ = builder.number(root, "duration", 0);
  builder.build(root, *timeline);
  // Keys are in time order, so the last is the latest; a declared duration of 2 with a key at 3
  // becomes 3.
  for (const auto& track : timeline->tracks_)
    timeline->duration_ = std::max(timeline->duration_, track.keys.back().t);
  return timeline;
}

void TimelineNode::play(bool loop) {
  loop_ = loop;
  playing_ = true;
  time_ = 0;
  // Shows the first frame at once instead of waiting for the first update.
  applyTime(0);
  scheduleUpdate();
}

void TimelineNode::update(double dt) {
  if (!playing_) return;
  time_ += dt;
  if (time_ >= duration_) {
    // The remainder carries over, so with a duration of 4 a time of 4.2 wraps to 0.2. A zero
    // duration cannot be a divisor, so it stops even when looping.
    if (loop_ && duration_ > 0) {
      time_ = std::fmod(time_, duration_);
    } else {
      time_ = duration_;
      playing_ = false;
    }
  }
  applyTime(time_);
}

void TimelineNode::applyTime(double t) {
  for (const auto& track : tracks_) {
    const auto& keys = track.keys;
    // The comparison is strict, so of two keys at the same time the later one wins, and b.t - a.t
    // below cannot be zero.
    auto next = std::find_if(keys.begin(), keys.end(), [t](const Key& k) { return k.t > t; });
    if (next == keys.begin()) {
      TimelineBuilder::applyKey(*track.node, keys.front());
      continue;
    }
    if (next == keys.end()) {
      TimelineBuilder::applyKey(*track.node, keys.back());
      continue;
    }
    const Key& a = *(next - 1);
    const Key& b = *next;
    // With keys at 1 and 3, time 1.5 is 0.25 of the way; linear then takes x from 0 to 40 to 10.
    const float p = static_cast<float>(b.ease((t - a.t) / (b.t - a.t)));
    auto mix = [p](float from, float to) { return from + (to - from) * p; };
    TimelineBuilder::applyKey(
        *track.node,
        {t, mix(a.x, b.x), mix(a.y, b.y), mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY),
         mix(a.rotation, b.rotation), mix(a.opacity, b.opacity), nullptr});
  }
}

}  // namespace engine
