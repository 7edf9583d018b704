// Broken and hostile inputs given to the real program, one table: each gives its one clear
// line and its exit status, and leaves alone what is not the program's own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/log.h"
#include "engine/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// Status stays -1 when the pipe cannot be opened or the command did not end by an ordinary exit,
// so it can match none of the expected statuses, which are 0 or 1.
struct Outcome {
  int status = -1;
  std::string output;  // stdout and stderr together
};

Outcome runProgram(const std::string& args) {
  // The arguments go through the shell unquoted, so the paths a case builds must hold no spaces or
  // shell characters.
  const std::string command = std::string(HIJAIYAH_BINARY) + " " + args + " 2>&1";
  Outcome r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  // Reads until the pipe is at its end before closing it, so the program is never stuck on a full
  // pipe. Appending by count keeps zero bytes.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.output.append(buffer, n);
  // pclose waits for the program and gives a wait status, which the macros turn into the exit
  // code.
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// The store needs a log to write to. This one drops the lines, so what a case does to a store
// itself never mixes with the program's output.
struct IgnoredLog : engine::Log {
  void write(const std::string&) override {}
};

// Builds the first 29 bytes of a PNG: signature, header chunk length and name, the two sides, and
// five format bytes. There is no checksum and no pixel data, so the size is a mere claim.
std::string pngHead(std::uint32_t width, std::uint32_t height) {
  // The length 16 is given because the literal holds zero bytes, at the first of which a plain C
  // string would end.
  std::string head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG numbers have their highest byte first: 100000 is 0x000186A0 and goes out as 00 01 86 A0.
  for (const auto side : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) head.push_back(static_cast<char>(side >> shift));
  // Eight bits a channel, colour with alpha, then zeros for compression, filter and interlace.
  return head + std::string("\x08\x06\0\0\0", 5);
}

// A folder of its own for each case; `dir` names it in the arguments and the expected text.
struct Case {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* label;
  std::function<std::string(const fs::path& dir)> prepare;  // puts the input there; the args
  int status;
  std::function<std::string(const fs::path& dir)> line;  // expected in the output
  // What must hold afterwards; empty when it does, otherwise what is wrong.
  std::function<std::string(const fs::path& dir)> after = [](const fs::path&) { return ""; };
  // Null skips the check.
  const char* absent = nullptr;  // must not be in the output
};

// GoogleTest finds this by its argument's namespace and prints the label; without it a failure
// would show the case as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.label;
}

// To the main menu, past its fade-in.
const char* const kToTheMenu = "wait 9\nquit\n";

// Writes the script into the case's folder and returns the arguments that run it. `extra` is
// appended as it is, so it must begin with a space.
std::string headless(const fs::path& dir, const std::string& store, const std::string& extra = "",
                     const std::string& script = kToTheMenu) {
  // The unnamed stream closes at the end of this statement, so the script is complete on disk
  // before the program starts.
  std::ofstream(dir / "run.script") << script;
  return "--headless --script " + (dir / "run.script").string() + " --store " + store + extra;
}

// A broken catalogue given to the check ends with 1, while a broken store or picture costs the run
// nothing but a log line and ends with 0.
const Case kCases[] = {
    {"catalogue_is_a_folder",
     [](const fs::path& d) {
       fs::create_directories(d / "data.plist");
       return "--check-catalogue " + (d / "data.plist").string();
     },
     1,
     [](const fs::path& d) {
       return (d / "data.plist").string() + ": is a folder, not an ordinary file\n";
     }},
    {"catalogue_is_an_endless_device",
     [](const fs::path&) { return std::string("--check-catalogue /dev/zero"); }, 1,
     [](const fs::path&) { return std::string("/dev/zero: is a device, not an ordinary file\n"); }},
    {"catalogue_is_missing",
     [](const fs::path& d) { return "--check-catalogue " + (d / "none.plist").string(); }, 1,
     [](const fs::path& d) {
       return (d / "none.plist").string() + ": cannot be opened (No such file or directory)\n";
     }},
    {"catalogue_over_64_mb",
     [](const fs::path& d) {
       std::ofstream(d / "data.plist").close();
       // 64 << 20 is 67108864, so this is 67108865 bytes, the smallest size over the limit. The
       // file had to be made first, as resize_file does not create one.
       fs::resize_file(d / "data.plist", (std::uintmax_t{64} << 20) + 1);
       return "--check-catalogue " + (d / "data.plist").string();
     },
     1, [](const fs::path& d) { return (d / "data.plist").string() + ": is larger than 64 MB\n"; }},
    {"catalogue_not_a_property_list",
     [](const fs::path& d) {
       std::ofstream(d / "data.plist") << "\x89PNG and then some bytes";
       return "--check-catalogue " + (d / "data.plist").string();
     },
     1, [](const fs::path& d) { return (d / "data.plist").string() + ":"; }},
    {"store_is_the_null_device", [](const fs::path& d) { return headless(d, "/dev/null"); }, 0,
     [](const fs::path&) {
       return std::string(
           "log \"store /dev/null is a device, not a store file; values last until the program "
           "ends\"\n");
     },
     [](const fs::path&) {
       return fs::is_character_file("/dev/null") ? "" : "/dev/null is no longer a device";
     }},
    {"store_is_a_folder",
     [](const fs::path& d) {
       fs::create_directories(d / "store.sqlite");
       std::ofstream(d / "store.sqlite" / "notes.txt") << "mine";
       return headless(d, (d / "store.sqlite").string());
     },
     0,
     [](const fs::path& d) {
       return "log \"store " + (d / "store.sqlite").string() +
              " is a folder, not a store file; values last until the program ends\"\n";
     },
     [](const fs::path& d) {
       // Both halves matter: the contents are still there, and no renamed copy stands beside the
       // folder.
       return fs::exists(d / "store.sqlite" / "notes.txt") &&
                      !fs::exists(d / "store.sqlite.corrupt")
                  ? ""
                  : "the folder was moved";
     }},
    {"store_is_a_broken_file",
     [](const fs::path& d) {
       std::ofstream(d / "store.sqlite") << "awal=true, not a database";
       return headless(d, (d / "store.sqlite").string());
     },
     0,
     [](const fs::path& d) {
       // Stops at the bracket, so the reason that follows is free to change its wording.
       return "log \"store " + (d / "store.sqlite").string() + " is broken (";
     },
     [](const fs::path& d) {
       return fs::exists(d / "store.sqlite.corrupt") ? "" : "the broken store was not kept aside";
     }},
    {"stored_costumes_out_of_range",
     [](const fs::path& d) {
       IgnoredLog log;
       // The store is a local, so it is closed when this function returns, before the program
       // opens the same file.
       engine::SqliteStore store((d / "store.sqlite").string(), log);
       store.setBool("awal", true);
       // One value below zero, one far too large, a zero and a small ordinary one.
       store.setInt("peci1", -5);
       store.setInt("baju1", 1000000000);
       store.setInt("jilbab2", 0);
       store.setInt("baju2", 7);
       return headless(d, (d / "store.sqlite").string());
     },
     0, [](const fs::path&) { return std::string("scene MainMenu\n"); },
     [](const fs::path& d) {
       // Opens the file again after the run: the program must cope with -5 when it draws, but not
       // write a corrected number over it.
       IgnoredLog log;
       engine::SqliteStore store((d / "store.sqlite").string(), log);
       return store.getInt("peci1") == -5 && store.getInt("baju2") == 7
                  ? ""
                  : "the stored costume numbers were changed";
     },
     "missing picture: menu/character"},
    {"picture_claims_100000_on_a_side",
     [](const fs::path& d) {
       // Neither copy_file nor ofstream makes missing folders, so the tree comes first.
       fs::create_directories(d / "assets" / "menu");
       fs::copy_file(fs::path(HIJAIYAH_SOURCE_DIR) / "assets" / "data.plist",
                     d / "assets" / "data.plist");  // a tree is where its catalogue is
       // A file of 29 bytes that claims ten thousand million pixels, about 40 GB at four bytes
       // each. It has to be refused by its header, before memory is taken for it.
       std::ofstream(d / "assets" / "menu" / "bg.png", std::ios::binary) << pngHead(100000, 100000);
       // The shot draws the menu, which decodes every picture with a size.
       return headless(d, (d / "store.sqlite").string(), " --assets " + (d / "assets").string(),
                       "wait 9\nshot " + (d / "menu.png").string() + "\nquit\n");
     },
     0,
     [](const fs::path&) {
       return std::string(
           "log \"picture too large: menu/bg.png (100000x100000, at most 4096 on a side)\"\n");
     }},
};

// GoogleTest builds a new fixture for each case, so no case sees the files of another.
class BrokenInput : public ::testing::TestWithParam<Case> {
 protected:
  BrokenInput() {
    // mkdtemp writes the real name over the six X characters, so it needs a buffer it may change.
    std::string pattern = ::testing::TempDir() + "hijaiyah-broken-XXXXXX";
    dir_ = mkdtemp(pattern.data());
  }
  ~BrokenInput() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(BrokenInput, GivesItsOneLineAndStatus) {
  const auto& c = GetParam();
  // The input must be in place before the program runs, and `after` may look only once it has
  // ended.
  const auto r = runProgram(c.prepare(dir_));
  EXPECT_EQ(r.status, c.status) << r.output;
  const auto line = c.line(dir_);
  // Searches instead of comparing, as event lines with their times stand around the wanted one.
  EXPECT_NE(r.output.find(line), std::string::npos) << "wanted: " << line << "\ngot:\n" << r.output;
  if (c.absent) {
    EXPECT_EQ(r.output.find(c.absent), std::string::npos) << r.output;
  }
  EXPECT_EQ(c.after(dir_), "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
