// Decimal numbers as people write them in the app's files: an optional sign, digits with an
// optional point, and an optional exponent ("12", "-0.5", "1e3"). Nothing else is a number here:
// no hexadecimal, no "inf" or "nan", no spaces, so a file means the same on every platform.
#pragma once

#include <string_view>

namespace engine {

// True when the whole of `text` is such a number; `value` is then set.
bool parseDecimal(std::string_view text, double& value);

}  // namespace engine
