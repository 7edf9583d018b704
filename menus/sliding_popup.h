// A popup of the main menu: a shade over the whole screen holding a panel that slides in from
// above the screen and back out. Its buttons act only while the popup is wanted: from the
// moment it is dismissed they take no touch, all the while it slides away, so that a touch on
// a popup already closing ends nothing and opens nothing. A dismissal that comes while the
// panel is still sliding in is carried out once it has arrived: a Back pressed then is not
// lost, and the two slides never pull at the panel together.
#pragma once

#include <functional>
#include <vector>

#include "engine/button.h"
#include "engine/layer.h"

class SlidingPopup {
 public:
  SlidingPopup() = default;
  // `shown` and `away` are the panel's places in the shade: on the screen and above it.
  SlidingPopup(engine::LayerColorPtr shade, engine::NodePtr panel, engine::Vec2 shown,
               engine::Vec2 away);

  // The buttons that act for the popup; they take touches only while it is wanted.
  void addButton(engine::ButtonPtr button) { buttons_.push_back(std::move(button)); }

  // Shows the shade now and, after `wait`, slides the panel in over `seconds`. A close under
  // way is given up: the panel comes back from where it is and the shade stays.
  void open(double wait, double seconds);
  // Dismisses the popup: its buttons stop acting now. The panel slides away over `seconds`,
  // at once or, while it is still coming in, once it has arrived; `hideAfter` seconds after
  // the slide begins the shade hides and `closed` runs.
  void close(double seconds, double hideAfter, std::function<void()> closed);

 private:
  void arrived();
  void slideAway(double seconds, double hideAfter, std::function<void()> closed);
  void setButtonsLive(bool live);

  engine::LayerColorPtr shade_;
  engine::NodePtr panel_;
  engine::Vec2 shown_, away_;
  std::vector<engine::ButtonPtr> buttons_;
  bool arriving_ = false;
  // The dismissal that came while the panel was arriving.
  std::function<void()> closeOnArrival_;
};
