// hijaiyah: the app in a window, or headless on a virtual clock driven by a script.
#include <iostream>
#include <memory>
#include <random>

#include "app/asset_location.h"
#include "app/command_line.h"
#include "app/desktop_host.h"
#include "app/forwarding_log.h"
#include "engine/file_reader.h"
#include "engine/headless/headless_runner.h"
#include "engine/random.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/sdl_session.h"
#include "engine/sdl/shot.h"
#include "engine/sdl/window_runner.h"
#include "engine/sdl/xdg_link_opener.h"
#include "engine/sqlite_store.h"
#include "learning/check_catalogue.h"
#include "play/draw_rules.h"
#include "shell/app_delegate.h"
#include "shell/app_settings.h"

namespace {

std::string assetRoot(const CommandLine& c) {
  return c.assetDir.empty() ? defaultAssetRoot(runningExecutable(), HIJAIYAH_ASSET_DIR)
                            : c.assetDir;
}

std::string storePath(const CommandLine& c) {
  return c.storePath.empty() ? engine::defaultStorePath() : c.storePath;
}

bool readsStandardInput(const CommandLine& c) {
  return c.script == "-";
}

// The app that opens on the --start screen, or on the splash.
std::unique_ptr<AppDelegate> makeApp(const CommandLine& c) {
  return c.start ? std::make_unique<AppDelegate>(c.start->open) : std::make_unique<AppDelegate>();
}

int cannotOpen(const CommandLine& c) {
  std::cerr << "hijaiyah: --start " << c.start->name
            << ": that screen cannot open (what it shows is missing or broken)\n";
  return 2;
}

int runHeadless(const CommandLine& c) {
  std::vector<engine::headless::Command> script;
  if (!readsStandardInput(c)) {
    const auto file = engine::readOrdinaryFile(c.script);
    if (!file.bytes) {
      std::cerr << "hijaiyah: cannot read the script " << c.script << ": " << file.problem << "\n";
      return 2;
    }
    try {
      script = engine::headless::parseScript(*file.bytes);
    } catch (const engine::headless::ScriptError& e) {
      std::cerr << "hijaiyah: " << c.script << ": " << e.what() << "\n";
      return 2;
    }
  }
  // A run is repeatable unless it asks for another seed.
  engine::Random random(c.seed.value_or(std::mt19937::default_seed));
  ForwardingLog storeLog;
  engine::SqliteStore store(storePath(c), storeLog);
  engine::headless::HeadlessRunner runner(std::cout, c.size, store, {assetRoot(c)}, random);
  storeLog.forwardTo(runner.events());
  settings::load(runner.settings());
  runner.setShotWriter(engine::sdl::writeShot);
  auto app = makeApp(c);
  if (!runner.launch(*app)) return cannotOpen(c);
  const int status =
      readsStandardInput(c) ? runner.runLines(std::cin) : runner.run(script, std::cerr);
  app.reset();
  return status;
}

int runWindow(const CommandLine& c) {
  engine::StderrLog log;
  engine::Random random(c.seed.value_or(std::random_device{}()));
  engine::SqliteStore store(storePath(c), log);
  engine::Assets assets({assetRoot(c)}, log);
  // The display opens before the sound device starts its thread: the X input method reads its
  // tables a character at a time, several times slower once the process has a second thread.
  const engine::sdl::SdlSession display = engine::sdl::displaySession();
  engine::sdl::MixerAudio audio(assets, log);
  engine::sdl::XdgLinkOpener links(log);
  DesktopHost host(log);
  engine::Settings appSettings;
  settings::load(appSettings);
  engine::Services services{audio, host, links, store, assets, random, log, appSettings};
  engine::sdl::WindowRunner window(services,
                                   {c.size, "Hijaiyah", c.shotOnExit, "icon/hijaiyah-128.png"});
  auto app = makeApp(c);
  const int status = window.run(*app);
  app.reset();
  if (status == engine::sdl::WindowRunner::kNotLaunched) return cannotOpen(c);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine c;
  try {
    c = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "hijaiyah: " << e.what() << " (hijaiyah --help lists the options)\n";
    return 2;
  }
  switch (c.mode) {
    case CommandLine::Mode::Version:
      std::cout << "hijaiyah " << HIJAIYAH_VERSION << "\n";
      return 0;
    case CommandLine::Mode::Help:
      std::cout << kUsage;
      return 0;
    case CommandLine::Mode::CheckCatalogue:
      return catalogue::checkCatalogueCommand(c.catalogue, std::cout, kGameDrawRules);
    case CommandLine::Mode::Headless:
      return runHeadless(c);
    case CommandLine::Mode::Window:
      break;
  }
  return runWindow(c);
}
