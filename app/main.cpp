// hijaiyah: the app in a window, or headless on a virtual clock driven by a script.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "app/asset_location.h"
#include "app/command_line.h"
#include "app/desktop_host.h"
#include "app/forwarding_log.h"
#include "app/progress_command.h"
#include "app/store_location.h"
#include "app/transfer_command.h"
#include "engine/file_reader.h"
#include "engine/headless/headless_runner.h"
#include "engine/memory_children.h"
#include "engine/random.h"
#include "engine/sdl/message_box.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/sdl_session.h"
#include "engine/sdl/shot.h"
#include "engine/sdl/window_runner.h"
#include "engine/sdl/xdg_link_opener.h"
#include "engine/sqlite_history.h"
#include "engine/sqlite_store.h"
#include "engine/store_file.h"
#include "engine/store_transfer.h"
#include "learning/catalogue.h"
#include "learning/check_catalogue.h"
#include "play/game_registry.h"
#include "shell/app_delegate.h"
#include "shell/app_settings.h"

namespace {

// The settings and the child's history, kept in one store file; nothing when `--store` names
// a file in a folder that does not exist (said on stderr).
struct Keeping {
  std::shared_ptr<engine::StoreFile> file;
  std::unique_ptr<engine::SqliteStore> store;
  std::unique_ptr<engine::History> history;
};

std::optional<Keeping> openStore(const CommandLine& c, engine::Log& log) {
  const auto path = prepareStorePath(c.storePath);
  if (!path) {
    std::cerr << "hijaiyah: " << path.reason() << "\n";
    return std::nullopt;
  }
  if (!path.value()) {
    log.write(
        "store: HOME is not set, so there is no place to keep values; they last until the "
        "program ends");
  }
  // One decision for the settings and the history alike: both in the file, or both in memory.
  auto file = path.value() ? std::make_shared<engine::StoreFile>(*path.value(), log)
                           : std::make_shared<engine::StoreFile>(log);
  return Keeping{file, std::make_unique<engine::SqliteStore>(file),
                 std::make_unique<engine::SqliteHistory>(file)};
}

// Ends the store's session when it goes out of scope, before whatever its log writes into.
struct EndOfSession {
  engine::StoreFile& file;
  ~EndOfSession() { file.end(); }
};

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

// The script file, opened and checked to its end (every line a command) so that a bad line
// anywhere stops the run before it starts; nothing, after saying why on stderr.
std::optional<engine::FileStream> checkedScript(const CommandLine& c) {
  auto file = engine::openOrdinaryFile(c.script);
  if (!file.problem.empty()) {
    std::cerr << "hijaiyah: cannot read the script " << c.script << ": " << file.problem << "\n";
    return std::nullopt;
  }
  if (const auto checked = engine::headless::checkScript(file.stream); !checked) {
    std::cerr << "hijaiyah: " << c.script << ": " << engine::headless::printable(checked.reason())
              << "\n";
    return std::nullopt;
  }
  // The second pass, the run, reads it again from the start.
  file.stream.clear();
  file.stream.seekg(0);
  return file;
}

int runHeadless(const CommandLine& c, const std::string& assetRoot) {
  std::optional<engine::FileStream> script;
  if (!readsStandardInput(c)) {
    script = checkedScript(c);
    if (!script) return 2;
  }
  // A run is repeatable unless it asks for another seed.
  engine::Random random(c.seed.value_or(std::mt19937::default_seed));
  ForwardingLog storeLog;
  const auto kept = openStore(c, storeLog);
  if (!kept) return 2;
  // The log is read as it is written, by a person or a program: none of it is kept.
  engine::headless::HeadlessRunner runner(std::cout, c.size, *kept->store, {assetRoot}, random,
                                          kept->history.get(),
                                          engine::headless::EventLog::Keeping::Nothing);
  storeLog.forwardTo(runner.events());
  // The store's last line goes into the event log, which ends with the runner.
  const EndOfSession endOfSession{*kept->file};
  settings::load(runner.settings());
  runner.setShotWriter(engine::sdl::writeShot);
  // A script moves progress through copies beside the store, which a test names.
  engine::StoreTransfer transfer(*kept->file, storeLog, kept->file->folder());
  runner.setProgressTransfer(transfer);
  auto app = makeApp(c);
  if (!runner.launch(*app)) return cannotOpen(c);
  int status = 0;
  if (readsStandardInput(c)) {
    runner.runLines(std::cin);
  } else if (const auto ran = runner.run(script->stream); !ran) {
    std::cerr << engine::headless::printable(ran.reason()) << "\n";
    status = 2;
  }
  app.reset();
  return status;
}

int runWindow(const CommandLine& c, const std::string& assetRoot) {
  engine::StderrLog log;
  engine::Random random(c.seed.value_or(std::random_device{}()));
  const auto kept = openStore(c, log);
  if (!kept) return 2;
  engine::Assets assets({assetRoot}, log);
  // The display opens before the sound device starts its thread: the X input method reads its
  // tables a character at a time, several times slower once the process has a second thread.
  const engine::sdl::SdlSession display = engine::sdl::displaySession();
  // The sound device opens once the first frame is on show, the mixer loaded only then.
  engine::sdl::MixerAudio audio(assets, log, engine::sdl::MixerAudio::Opening::Later);
  engine::sdl::XdgLinkOpener links(log);
  DesktopHost host(log);
  engine::Settings appSettings;
  settings::load(appSettings);
  // A parent finds a saved copy, and puts one to load, in the home folder.
  const char* home = std::getenv("HOME");
  engine::StoreTransfer transfer(*kept->file, log, home && home[0] == '/' ? home : "");
  engine::MemoryChildren children;
  engine::Services services{audio, host,        links,          *kept->store, assets,   random,
                            log,   appSettings, *kept->history, children,     &transfer};
  engine::sdl::WindowRunner window(
      services, {c.size, "Hijaiyah", c.shotOnExit, "icon/hijaiyah-128.png", [&] { audio.open(); }});
  auto app = makeApp(c);
  const int status = window.run(*app);
  app.reset();
  kept->file->end();
  if (status == engine::sdl::WindowRunner::kNotLaunched) return cannotOpen(c);
  return status;
}

// Without its pictures and sounds the app would show an empty window: the program says where it
// looked, in a box too when it would have opened a window, and ends.
int noAssetTree(const CommandLine& c, const AssetSearch& search) {
  std::string reason = noAssetTreeReason(search);
  std::cerr << "hijaiyah: " << reason << "\n";
  if (c.mode == CommandLine::Mode::Window) {
    reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    engine::sdl::showErrorBoxApart("Hijaiyah cannot start", reason);
  }
  return 1;
}

// The catalogue's rules, and its files in the tree the program would play it from (--assets or
// its own); without a tree only the rules, said in one line on stderr.
int checkCatalogue(const CommandLine& c) {
  const AssetSearch search = findAssetRoot(runningExecutable(), c.assetDir);
  if (!search.found) {
    std::cerr << "hijaiyah: files not checked: " << noAssetTreeReason(search) << "\n";
    return catalogue::checkCatalogueCommand(c.catalogue, std::cout, gameDrawRules());
  }
  engine::StderrLog log;
  const engine::Assets tree({*search.found}, log);
  return catalogue::checkCatalogueCommand(c.catalogue, std::cout, gameDrawRules(), &tree);
}

// --progress: volume 1's letters need no catalogue; a later volume's readings come from it.
int progressOfVolume(const CommandLine& c) {
  std::optional<mastery::Readings> readings = mastery::letterReadings();
  if (c.volume != engine::kFirstVolume) {
    const AssetSearch assets = findAssetRoot(runningExecutable(), c.assetDir);
    if (!assets.found) return noAssetTree(c, assets);
    readings =
        readingsForProgress((std::filesystem::path(*assets.found) / catalogue::kFileName).string(),
                            c.volume, std::cerr);
    if (!readings) return 1;
  }
  return progressCommand(c.storePath.empty() ? defaultStorePath().value_or("") : c.storePath,
                         std::cout, std::cerr, *readings);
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
      return checkCatalogue(c);
    case CommandLine::Mode::Progress:
      return progressOfVolume(c);
    case CommandLine::Mode::ExportProgress:
    case CommandLine::Mode::ImportProgress: {
      const auto store = prepareStorePath(c.storePath);
      if (!store) {
        std::cerr << "hijaiyah: " << store.reason() << "\n";
        return 1;
      }
      const std::string path = store.value().value_or("");
      return c.mode == CommandLine::Mode::ExportProgress
                 ? exportProgressCommand(path, c.progressFile, std::cout, std::cerr)
                 : importProgressCommand(path, c.progressFile, std::cout, std::cerr);
    }
    case CommandLine::Mode::Headless:
    case CommandLine::Mode::Window:
      break;
  }
  const AssetSearch assets = findAssetRoot(runningExecutable(), c.assetDir);
  if (!assets.found) return noAssetTree(c, assets);
  return c.mode == CommandLine::Mode::Headless ? runHeadless(c, *assets.found)
                                               : runWindow(c, *assets.found);
}
