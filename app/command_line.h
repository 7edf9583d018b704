// The program's command line:
//
//   hijaiyah [--size WxH] [--store PATH] [--assets DIR] [--seed N] [--start SCREEN]
//            [--child N] [--shot-on-exit FILE.png]
//   hijaiyah --headless --script FILE|- [--size WxH] [--store PATH] [--assets DIR] [--seed N]
//            [--start SCREEN] [--child N]
//   hijaiyah --check-catalogue FILE
//   hijaiyah --progress [--store PATH] [--volume N] [--child N] [--assets DIR]
//   hijaiyah --children [--store PATH]
//   hijaiyah --export-progress FILE [--store PATH]
//   hijaiyah --import-progress FILE [--store PATH]
//   hijaiyah --version | --help
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "shell/start_screen.h"

struct CommandLine {
  enum class Mode {
    Window,
    Headless,
    CheckCatalogue,
    Progress,
    Children,
    ExportProgress,
    ImportProgress,
    Version,
    Help
  };
  Mode mode = Mode::Window;
  engine::Size size{1280, 768};
  std::string storePath;  // empty: the default store
  std::string assetDir;   // empty: the built asset tree
  std::optional<std::uint32_t> seed;
  std::string script;                  // a file, or "-": standard input, one line at a time
  const StartScreen* start = nullptr;  // null: the splash
  std::string catalogue;
  std::string shotOnExit;
  std::string progressFile;  // what --export-progress writes or --import-progress reads
  int volume = 1;            // whose readings --progress prints, 1-based
  int child = 1;             // who plays, or whose answers --progress reads
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError with one clear line for an unknown flag or a bad value.
CommandLine parseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsage;
