/*
 * Slides a panel in and out, with `arriving_` set by `open` and cleared by the slide's last step.
 * Meanwhile `close` leaves its dismissal in `closeOnArrival_`, which `arrived` carries out;
 * otherwise it slides away at once. A new `open` drops a waiting dismissal as well as a running
 * one.
 */
#include "menus/sliding_popup.h"

#include <utility>

#include "engine/actions.h"

using namespace engine;

SlidingPopup::SlidingPopup(LayerColorPtr shade, NodePtr panel, Vec2 shown, Vec2 away)
    : shade_(std::move(shade)), panel_(std::move(panel)), shown_(shown), away_(away) {}

void SlidingPopup::open(double wait, double seconds) {
  closeOnArrival_ = nullptr;
  shade_->stopAllActions();  // the hiding of a close still under way
  shade_->setVisible(true);
  setButtonsLive(true);
  panel_->stopAllActions();  // the slide of that close
  arriving_ = true;
  panel_->runAction(
      sequence({delay(wait), easeBackOut(moveTo(seconds, shown_)), call([this] { arrived(); })}));
}

void SlidingPopup::close(double seconds, double hideAfter, std::function<void()> closed) {
  setButtonsLive(false);
  if (arriving_) {
    // A second close before arrival replaces the first, whose `closed` then never runs.
    closeOnArrival_ = [this, seconds, hideAfter, closed = std::move(closed)] {
      slideAway(seconds, hideAfter, closed);
    };
    return;
  }
  slideAway(seconds, hideAfter, std::move(closed));
}

void SlidingPopup::arrived() {
  arriving_ = false;
  // Emptied before it runs, so no dismissal is left for a later arrival.
  if (auto dismissal = std::exchange(closeOnArrival_, nullptr)) dismissal();
}

void SlidingPopup::slideAway(double seconds, double hideAfter, std::function<void()> closed) {
  panel_->stopAllActions();
  panel_->runAction(easeBackIn(moveTo(seconds, away_)));
  shade_->stopAllActions();  // an earlier close's hiding: this one decides when
  // Holds a plain `this`: the popup must stay alive and unmoved until then. `closed` is called
  // unchecked, so it must not be empty.
  shade_->runAction(sequence({delay(hideAfter), call([this, closed = std::move(closed)] {
                                shade_->setVisible(false);
                                closed();
                              })}));
}

void SlidingPopup::setButtonsLive(bool live) {
  for (const auto& button : buttons_) button->setEnabled(live);
}
