// A timeline animation: a small tree of pictures whose position, scale, rotation and opacity
// follow key frames. The file is XML:
//
//   <timeline duration="4.0">
//     <node name="title" picture="sarvik/title.png" x="0" y="0" anchor-x="0.5" anchor-y="0.5">
//       <key t="0.0" scale="0" opacity="0"/>
//       <key t="0.6" scale="1" opacity="255" ease="back-out"/>
//       <node ...>  children nest, placed in their parent's coordinates
//     </node>
//   </timeline>
//
// A key attribute left out keeps its previous value; `ease` (linear, in, out, in-out,
// back-out, bounce-out) shapes the stretch that ends at the key.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/node.h"

namespace engine {

class TimelineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TimelineNode : public Node {
 public:
  // Loads the animation; a missing or malformed file logs one line and gives an empty node.
  static std::shared_ptr<TimelineNode> load(Assets& assets, const std::string& name);
  // Parses the file's text; throws TimelineError naming `name` and the line.
  static std::shared_ptr<TimelineNode> parse(Assets& assets, const std::string& xml,
                                             const std::string& name);

  // Plays from the first frame; without loop it stops on the last.
  void play(bool loop);
  bool isPlaying() const { return playing_; }
  double duration() const { return duration_; }
  double currentTime() const { return time_; }
  // Puts every animated node where it is at time t.
  void applyTime(double t);
  void update(double dt) override;

  struct Key {
    double t = 0;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, opacity = 255;
    double (*ease)(double) = nullptr;
  };
  struct Track {
    Node* node = nullptr;
    std::vector<Key> keys;
  };

 private:
  friend struct TimelineBuilder;
  std::vector<Track> tracks_;
  double duration_ = 0;
  double time_ = 0;
  bool playing_ = false;
  bool loop_ = false;
};

using TimelineNodePtr = std::shared_ptr<TimelineNode>;

}  // namespace engine
