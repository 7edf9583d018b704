// A log that holds its lines until it knows where they go: the store is opened (and may
// report a broken file) before the event log that should carry the report exists.
#pragma once

#include <string>
#include <vector>

#include "engine/log.h"

class ForwardingLog : public engine::Log {
 public:
  void write(const std::string& line) override {
    if (target_)
      target_->write(line);
    else
      held_.push_back(line);
  }
  void forwardTo(engine::Log& target) {
    target_ = &target;
    for (const auto& line : held_) target.write(line);
    held_.clear();
  }

 private:
  engine::Log* target_ = nullptr;
  std::vector<std::string> held_;
};
