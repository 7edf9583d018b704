#include "engine/log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

void Log::printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string line;
  if (length > 0) {
    // vsnprintf writes the terminating NUL too: format into length + 1, then drop it.
    line.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(line.data(), line.size(), format, args);
    line.resize(static_cast<std::size_t>(length));
  }
  va_end(args);
  write(line);
}

void StderrLog::write(const std::string& line) {
  // One write per line, so lines from several sources do not interleave mid-line.
  const std::string out = line + '\n';
  std::fwrite(out.data(), 1, out.size(), stderr);
}

}  // namespace engine
