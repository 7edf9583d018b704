// A shared library the program loads itself once it needs it, and the functions it takes from
// it: each looked up by name, the first one missing said in `problem`.
#pragma once

#include <dlfcn.h>

#include <string>

namespace engine::sdl {

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* soname)
      : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) problem_ = dlerror();
  }

  bool loaded() const { return handle_ != nullptr; }
  const std::string& problem() const { return problem_; }

  // Sets `function` to the library's `name`; false (and the problem said) when it has none.
  template <typename Function>
  bool resolve(const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle_, name));
    if (!function && problem_.empty()) problem_ = std::string(soname_) + " lacks " + name;
    return function != nullptr;
  }

 private:
  const char* soname_;
  void* handle_;  // kept open until the program ends
  std::string problem_;
};

// The functions of a loaded library, or why there are none.
template <typename Functions>
struct Loaded {
  Functions functions{};
  bool ok = false;
  std::string problem;
};

template <typename Functions, typename ResolveAll>
Loaded<Functions> loadLibrary(const char* soname, ResolveAll resolveAll) {
  SharedLibrary library(soname);
  Loaded<Functions> loaded;
  loaded.ok = library.loaded() && resolveAll(library, loaded.functions);
  loaded.problem = library.problem();
  return loaded;
}

}  // namespace engine::sdl
