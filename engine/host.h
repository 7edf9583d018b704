// The bridge to the host activity: one synchronous call of a static host method.
#pragma once

#include <optional>
#include <string>

namespace engine {

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  // Calls `method` of the host class at `classPath` with the given JNI-style signature and an
  // optional string argument. Returns false when the class or the method is not there; the
  // call then did nothing.
  virtual bool callStaticMethod(const std::string& classPath, const std::string& method,
                                const std::string& signature,
                                const std::optional<std::string>& argument) = 0;
};

// Opens an address with the platform (a browser, or the app that owns the link's scheme).
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void openLink(const std::string& address) = 0;
};

}  // namespace engine
