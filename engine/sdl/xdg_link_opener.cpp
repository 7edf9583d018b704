/*
 * Starts one opener process per link and reaps it on a thread kept in waiters_, until
 * waitForOpeners() joins those threads or the destructor detaches them.
 */
#include "engine/sdl/xdg_link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine::sdl {

XdgLinkOpener::XdgLinkOpener(Log& log, std::string program)
    : log_(log), program_(std::move(program)) {}

XdgLinkOpener::~XdgLinkOpener() {
  for (auto& waiter : waiters_) waiter.detach();
}

void XdgLinkOpener::openLink(const std::string& address) {
  // posix_spawnp takes an argument vector of mutable char pointers, so both strings are copied
  // first.
  std::string program = program_, argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    log_.printf("open link: cannot start %s (%s)", program_.c_str(), std::strerror(error));
    return;
  }
  // The thread captures `child` by value and touches no member, so once detached it may outlive
  // this object.
  waiters_.emplace_back([child] {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  });
}

void XdgLinkOpener::waitForOpeners() {
  for (auto& waiter : waiters_)
    if (waiter.joinable()) waiter.join();
  waiters_.clear();
}

}  // namespace engine::sdl
