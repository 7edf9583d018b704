// The platform log: one line per call, printf-style.
#pragma once

#include <string>

namespace engine {

class Log {
 public:
  virtual ~Log() = default;
  virtual void write(const std::string& line) = 0;

  // Formats like printf and writes the result as one line.
  void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// Writes each line to stderr.
class StderrLog : public Log {
 public:
  void write(const std::string& line) override;
};

}  // namespace engine
