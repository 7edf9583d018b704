/*
 * Turns the program's arguments into one CommandLine, or throws UsageError at the first thing it
 * cannot accept. A single pass over the arguments fills in the fields and sets the mode, with
 * small helpers checking numbers, sizes and screen names. Rules that tie options together are
 * checked after the pass, so the order in which options are typed does not affect them. Headless
 * mode is settled last, from what the pass noted.
 */
#include "app/command_line.h"

#include <charconv>

// Kept in step by hand with the flags parseCommandLine accepts: a new option needs a branch there
// and a line here.
const char* const kUsage =
    "usage: hijaiyah [--size WxH] [--store PATH] [--assets DIR] [--seed N] [--start SCREEN]\n"
    "                [--child N] [--shot-on-exit FILE.png]\n"
    "       hijaiyah --headless --script FILE|- [--size WxH] [--store PATH] [--assets DIR]\n"
    "                [--seed N] [--start SCREEN] [--child N]\n"
    "       hijaiyah --check-catalogue FILE [--assets DIR]\n"
    "       hijaiyah --progress [--store PATH] [--volume N] [--child N] [--assets DIR]\n"
    "       hijaiyah --children [--store PATH]\n"
    "       hijaiyah --export-progress FILE [--store PATH]\n"
    "       hijaiyah --import-progress FILE [--store PATH]\n"
    "       hijaiyah --version | --help\n"
    "\n"
    "--script -       read the script from standard input and carry out each line as it\n"
    "                 arrives; the event log answers each with \"done LINE\" or \"error LINE\"\n"
    "--start SCREEN   open on that screen instead of the splash (for development)\n"
    "--progress       print what the child knows of each letter as CSV\n"
    "--volume N       with --progress: of each reading of volume N instead (1: the letters)\n"
    "--child N        play as child N, or with --progress print child N's (without: child 1)\n"
    "--children       print each child of the store as CSV: child,name,answers\n"
    "--export-progress FILE\n"
    "                 write the whole store (every setting, every child) to FILE, a new file\n"
    "--import-progress FILE\n"
    "                 put the store in FILE in place of the whole store, once it is found to\n"
    "                 be one of this app; the store before it is kept as STORE.previous\n";

namespace {

// Succeeds only when the number takes up the whole text: for "12x" from_chars stops at the x, so
// ptr is not end. Leading spaces, a plus sign and values too large for T fail too. out may already
// hold 12 after such a failure, so callers throw rather than use it.
template <class T>
bool parseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

engine::Size parseSize(const std::string& text) {
  const auto x = text.find('x');
  // For "1280x768" the x is at 4, giving "1280" and "768". A second x stays in the height and
  // makes it fail, and each side must lie between 1 and 16384.
  int w = 0, h = 0;
  if (x == std::string::npos || !parseWhole(text.substr(0, x), w) ||
      !parseWhole(text.substr(x + 1), h) || w <= 0 || h <= 0 || w > 16384 || h > 16384)
    throw UsageError("--size wants WIDTHxHEIGHT in pixels, e.g. 1280x768, not '" + text + "'");
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Never returns null: an unknown name throws, so a null start in CommandLine means only that
// --start was not given.
const StartScreen* parseStart(const std::string& name) {
  const StartScreen* screen = findStartScreen(name);
  if (!screen)
    throw UsageError("--start knows no screen '" + name + "'; the screens: " + startScreenNames());
  return screen;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  bool headless = false;
  bool volumeGiven = false;
  bool childGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Takes the next argument as the flag's value and moves i onto it, so the loop does not read
    // it as a flag. Whatever stands there is taken, even text that begins with dashes. flag still
    // refers to the earlier element, so messages name the right option.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(flag + " needs a value");
      return args[++i];
    };
    if (flag == "--size") {
      c.size = parseSize(value());
    } else if (flag == "--store") {
      c.storePath = value();
    } else if (flag == "--assets") {
      c.assetDir = value();
    } else if (flag == "--seed") {
      // Parsed into a local first so that c.seed stays empty unless the option is given; a seed of
      // 0 is thus distinct from no seed.
      std::uint32_t seed = 0;
      const std::string& v = value();
      if (!parseWhole(v, seed)) throw UsageError("--seed wants a whole number, not '" + v + "'");
      c.seed = seed;
    } else if (flag == "--headless") {
      // Only noted here; the mode stays Window until the checks after the loop.
      headless = true;
    } else if (flag == "--script") {
      c.script = value();
    } else if (flag == "--start") {
      c.start = parseStart(value());
    } else if (flag == "--shot-on-exit") {
      c.shotOnExit = value();
    } else if (flag == "--check-catalogue") {
      c.mode = CommandLine::Mode::CheckCatalogue;
      c.catalogue = value();
    } else if (flag == "--export-progress") {
      c.mode = CommandLine::Mode::ExportProgress;
      c.progressFile = value();
    } else if (flag == "--import-progress") {
      c.mode = CommandLine::Mode::ImportProgress;
      c.progressFile = value();
    } else if (flag == "--progress") {
      c.mode = CommandLine::Mode::Progress;
    } else if (flag == "--volume") {
      const std::string& v = value();
      if (!parseWhole(v, c.volume) || c.volume < 1)
        throw UsageError("--volume wants a volume number from 1, not '" + v + "'");
      volumeGiven = true;
    } else if (flag == "--children") {
      c.mode = CommandLine::Mode::Children;
    } else if (flag == "--child") {
      const std::string& v = value();
      if (!parseWhole(v, c.child) || c.child < 1)
        throw UsageError("--child wants a child's number from 1, not '" + v + "'");
      childGiven = true;
    } else if (flag == "--version") {
      c.mode = CommandLine::Mode::Version;
    } else if (flag == "--help" || flag == "-h") {
      c.mode = CommandLine::Mode::Help;
    } else {
      // Arguments without dashes end here as well, since no option takes its value from a bare
      // argument.
      throw UsageError("unknown option '" + flag + "'");
    }
  }
  // The default volume is 1, so only volumeGiven can tell an explicit --volume 1 from none.
  if (volumeGiven && c.mode != CommandLine::Mode::Progress)
    throw UsageError("--volume works with --progress only");
  // A headless run still has mode Window at this point, so this test lets --child through for it
  // too.
  const bool plays = c.mode == CommandLine::Mode::Window || c.mode == CommandLine::Mode::Progress;
  if (childGiven && !plays) throw UsageError("--child works with --progress or to play only");
  // The remaining checks concern playing only; the other modes return without them.
  if (c.mode != CommandLine::Mode::Window) return c;
  if (headless) {
    if (c.script.empty()) throw UsageError("--headless needs --script FILE or --script -");
    c.mode = CommandLine::Mode::Headless;
  } else if (!c.script.empty()) {
    throw UsageError("--script works with --headless only");
  }
  return c;
}
