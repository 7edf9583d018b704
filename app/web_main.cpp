// hijaiyah in a browser page: the same app as the desktop's window, on the page's canvas, with
// every event-log line written to the browser's console as line mode prints it. The page's
// script decides where the child's store lives before the program starts (in the browser's
// storage, or in memory when another tab holds it or the browser keeps nothing for the page),
// passes the query string's start screen and seed as the command line, and calls the functions
// below: a line-mode command, the browser's Back button, a resize, the progress CSV, the page's
// picture covering the game, and what the browser promised of the page's storage.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "app/command_line.h"
#include "engine/headless/event_log.h"
#include "engine/headless/live_commands.h"
#include "engine/headless/recording_history.h"
#include "engine/headless/recording_services.h"
#include "engine/random.h"
#include "engine/sdl/mixer_audio.h"
#include "engine/sdl/web_link_opener.h"
#include "engine/sdl/web_progress_transfer.h"
#include "engine/sdl/web_runner.h"
#include "engine/sqlite_children.h"
#include "engine/sqlite_history.h"
#include "engine/sqlite_store.h"
#include "engine/store_file.h"
#include "learning/mastery.h"
#include "shell/app_delegate.h"
#include "shell/app_settings.h"
#include "shell/navigation.h"
#include "shell/stored_keys.h"

namespace {

using namespace engine;

// Where the page's script mounted the browser's storage.
constexpr const char* kStorePath = "/store/store.sqlite";
constexpr const char* kAssetRoot = "/assets";

// What the page's script found of the browser's storage.
enum class Storage { Kept = 0, AnotherTab = 1, Refused = 2 };

Storage storageOfThePage() {
  // clang-format off
  return static_cast<Storage>(EM_ASM_INT({ return Module.hijaiyahStorage || 0; }));
  // clang-format on
}

// The settings, the children and their history, in one store file or together in memory.
struct Keeping {
  std::shared_ptr<StoreFile> file;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<History> history;
  std::unique_ptr<SqliteChildren> children;
};

std::shared_ptr<StoreFile> openStoreFile(Log& log) {
  switch (storageOfThePage()) {
    case Storage::Kept:
      return std::make_shared<StoreFile>(kStorePath, log);
    case Storage::AnotherTab:
      log.write(
          "store: another tab of the game holds the child's progress; what this tab does lasts "
          "until it is closed");
      break;
    case Storage::Refused:
      log.write(
          "store: this browser keeps nothing for the page (a private window?); what is done "
          "here lasts until the tab is closed");
      break;
  }
  return std::make_shared<StoreFile>(log);
}

// What the browser has promised of the page's storage: 1 kept, 0 not promised (it may clear
// it), -1 not known. Only a store in the browser's storage can be cleared by it.
void noteStoragePromise(Settings& settings, int promised) {
  if (storageOfThePage() != Storage::Kept || promised < 0) return;
  settings.set(settings::kStoreMayBeCleared, promised ? "0" : "1");
}

Keeping openStore(Log& log) {
  auto file = openStoreFile(log);
  return {file, std::make_unique<SqliteStore>(file), std::make_unique<SqliteHistory>(file),
          std::make_unique<SqliteChildren>(file, keys::childsOwn())};
}

// Whether web/loading.js has written the named part of the asset tree it fetches behind the
// splash ("*": all of it). A page that has the whole tree at once says only that it has.
bool partOfTheTreeArrived(const std::string& part) {
  // clang-format off
  return EM_ASM_INT({
    if (Module.hijaiyahArrived) return 1;
    return Module.hijaiyahPartArrived && Module.hijaiyahPartArrived(UTF8ToString($0)) ? 1 : 0;
  }, part.c_str()) != 0;
  // clang-format on
}

// Everything the page's app is made of, alive for as long as the page is.
class WebApp {
 public:
  explicit WebApp(const CommandLine& c)
      : events_(std::cout, sdl::pageSeconds, headless::EventLog::Keeping::Nothing),
        assets_({kAssetRoot}, events_),
        mixer_(assets_, events_, sdl::MixerAudio::Opening::Later),
        audio_(events_, assets_, &mixer_),
        host_(events_),
        opener_(events_),
        links_(events_, &opener_),
        kept_(openStore(events_)),
        store_(*kept_.store, events_),
        history_(*kept_.history, events_),
        random_(c.seed.value_or(std::random_device{}())),
        transfer_(*kept_.file, events_, [this] { showReport(); }),
        services_{audio_,
                  host_,
                  links_,
                  store_,
                  assets_,
                  random_,
                  events_,
                  settings_,
                  history_,
                  &transfer_,
                  kept_.children.get()},
        runner_(services_, options(c)),
        app_(c.start ? std::make_unique<AppDelegate>(c.start->open)
                     : std::make_unique<AppDelegate>()),
        commands_(runner_.director(), *app_, events_) {
    runner_.director().setObserver(&events_);
    settings::load(settings_);
    assets_.setArrival(partOfTheTreeArrived);
    // clang-format off
    promised(EM_ASM_INT({
      const p = Module.hijaiyahStoragePersisted;
      return p === true ? 1 : p === false ? 0 : -1;
    }));
    // clang-format on
  }

  bool start() { return runner_.start(*app_); }
  void command(const std::string& line) { commands_.give(line); }
  void back() { runner_.back(); }
  void type(const char* line) { runner_.director().textTyped(line, true); }
  void resize(int width, int height) { runner_.resize(width, height); }
  void cover(bool covered) { runner_.setCovered(covered); }
  void promised(int kept) { noteStoragePromise(settings_, kept); }

  void loadProgress(const std::string& path) { transfer_.loadChosen(path); }

  std::string progress() {
    auto read = mastery::progressFromHistory(*kept_.history, runner_.director().child());
    if (read) return mastery::progressCsv(read.value());
    events_.write("progress: cannot read the history: " + read.reason());
    return mastery::progressCsv(mastery::ProgressCounter().progress());
  }

 private:
  sdl::WebOptions options(const CommandLine& c) {
    sdl::WebOptions o;
    o.frameSize = c.size;
    o.software = EM_ASM_INT({ return Module.hijaiyahSoftware ? 1 : 0; }) != 0;
    o.afterFirstFrame = [this] {
      mixer_.open();
      EM_ASM({
        if (Module.hijaiyahFirstFrame) Module.hijaiyahFirstFrame();
      });
    };
    o.beforeFrame = [this](double now) { commands_.runDue(now); };
    o.ended = [] {
      EM_ASM({
        if (Module.hijaiyahEnded) Module.hijaiyahEnded();
      });
    };
    return o;
  }

  // The report drawn again from the store a chosen file has just replaced, saying how it went.
  void showReport() {
    Director& director = runner_.director();
    director.replaceScene(progressReportScene(director));
  }

  headless::EventLog events_;
  Assets assets_;
  sdl::MixerAudio mixer_;
  headless::RecordingAudio audio_;
  headless::RecordingHost host_;
  sdl::WebLinkOpener opener_;
  headless::RecordingLinks links_;
  Keeping kept_;
  headless::RecordingStore store_;
  headless::RecordingHistory history_;
  Random random_;
  sdl::WebProgressTransfer transfer_;
  Settings settings_;
  Services services_;
  sdl::WebRunner runner_;
  std::unique_ptr<AppDelegate> app_;
  headless::LiveCommands commands_;
};

// The page's one app: it lives until the page is closed, so it is never destroyed.
WebApp* theApp = nullptr;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void hijaiyah_command(const char* line) {
  if (theApp) theApp->command(line);
}

EMSCRIPTEN_KEEPALIVE void hijaiyah_back() {
  if (theApp) theApp->back();
}

// The whole line in the page's own text field, after a change a parent made to it.
EMSCRIPTEN_KEEPALIVE void hijaiyah_text(const char* line) {
  if (theApp) theApp->type(line);
}

EMSCRIPTEN_KEEPALIVE void hijaiyah_resize(int width, int height) {
  if (theApp) theApp->resize(width, height);
}

// A file the parent chose to load in place of the store, written by the page at `path`.
EMSCRIPTEN_KEEPALIVE void hijaiyah_load_progress(const char* path) {
  if (theApp) theApp->loadProgress(path);
}

// The page shows a picture of its own over the game (1) or takes it away (0).
EMSCRIPTEN_KEEPALIVE void hijaiyah_background(int covered) {
  if (theApp) theApp->cover(covered != 0);
}

// The browser answered the page's request to keep its storage: 1 kept, 0 declined.
EMSCRIPTEN_KEEPALIVE void hijaiyah_storage_promised(int kept) {
  if (theApp) theApp->promised(kept != 0 ? 1 : 0);
}

// The progress CSV, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* hijaiyah_progress() {
  static std::string csv;
  csv = theApp ? theApp->progress() : std::string();
  return csv.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  CommandLine c;
  try {
    c = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    // The page's address asked for something that is not there: the game opens as usual.
    std::cerr << "hijaiyah: " << e.what() << "; opening as usual\n";
    c = parseCommandLine({});
  }
  theApp = new WebApp(c);
  if (!theApp->start()) std::cerr << "hijaiyah: the game cannot start in this page\n";
  return 0;
}
