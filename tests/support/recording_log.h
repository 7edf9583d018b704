// A log that keeps what is written to it, for tests that read it or want it quiet.
#pragma once

#include <string>
#include <vector>

#include "engine/log.h"

namespace testing_support {

class RecordingLog : public engine::Log {
 public:
  void write(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

}  // namespace testing_support
