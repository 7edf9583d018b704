// The host activity on the desktop: there are no adverts, analytics, store or mail here, so
// each request is only written to the log, as "host METHOD "ARGUMENT"".
#pragma once

#include "engine/host.h"
#include "engine/log.h"

class DesktopHost : public engine::HostBridge {
 public:
  explicit DesktopHost(engine::Log& log) : log_(log) {}
  bool callStaticMethod(const std::string&, const std::string& method, const std::string&,
                        const std::optional<std::string>& argument) override {
    log_.write("host " + method + (argument ? " \"" + *argument + "\"" : std::string()));
    return true;
  }

 private:
  engine::Log& log_;
};
