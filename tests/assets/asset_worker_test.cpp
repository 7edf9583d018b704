// The asset worker's effects chains against the sox program itself: the same source and the
// same effects give the same file, byte for byte, and a bad request is answered with its
// reason while the worker goes on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command) {
  return testing_support::runShell(command).output;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string joined(const std::vector<std::string>& words, const std::string& separator) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : separator) + word;
  return text;
}

struct AssetWorker : ::testing::Test {
  AssetWorker() {
    char pattern[] = "/tmp/hijaiyah-worker-XXXXXX";
    dir = mkdtemp(pattern);
    // A tone with silence around it, in floating point, as the synthesiser's sounds are.
    run("sox -R -r 22050 -c 1 -n -e floating-point -b 32 '" + source() +
        "' synth 0.4 sine 440 vol 0.3 pad 0.1 0.2");
  }
  ~AssetWorker() override { fs::remove_all(dir); }

  std::string source() const { return (dir / "source.wav").string(); }

  // The worker's answers to `requests` (header line and payload each).
  std::string ask(const std::string& requests) const {
    std::ofstream(dir / "requests", std::ios::binary) << requests;
    return run("'" HIJAIYAH_BUILD_DIR "/hijaiyah_asset_worker' < '" + (dir / "requests").string() +
               "'");
  }

  fs::path dir;
};

std::string effectsRequest(const std::string& source, const std::string& target, int bits,
                           bool floating, const std::vector<std::string>& effects) {
  const std::string words = joined(effects, "\n");
  return "sox\t" + source + "\t" + target + "\t" + std::to_string(bits) + "\t" +
         (floating ? "1" : "0") + "\t" + std::to_string(words.size()) + "\n" + words;
}

TEST_F(AssetWorker, AChainMakesWhatTheProgramMakes) {
  struct Case {
    std::string name;
    int bits;
    bool floating;
    std::vector<std::string> effects;
  };
  const Case cases[] = {
      {"gain", 32, true, {"gain", "-n", "-8"}},
      // Trimmed and padded, then made 16-bit: the program dithers, and so must the chain.
      {"trim",
       16,
       false,
       {"highpass", "60", "silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01", "0.3%",
        "reverse", "pad", "0.03", "0.05"}},
      // A reverb makes the sound stereo: both mix it back to mono.
      {"reverb", 32, true, {"reverb", "30", "50", "60"}},
      {"limited", 16, false, {"gain", "-l", "12.5"}},
  };
  // One worker for all of them, as in the build: each chain starts from the noise's first seed.
  std::string requests;
  for (const Case& c : cases)
    requests += effectsRequest(source(), (dir / (c.name + "-chain.wav")).string(), c.bits,
                               c.floating, c.effects);
  const std::string answers = ask(requests);
  EXPECT_EQ(answers.find("error"), std::string::npos) << answers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path program = dir / (c.name + "-program.wav");
    run("sox -R '" + source() + "' -b " + std::to_string(c.bits) + " -e " +
        (c.floating ? "floating-point" : "signed-integer") + " '" + program.string() + "' " +
        joined(c.effects, " "));
    const std::string made = bytesOf(dir / (c.name + "-chain.wav"));
    ASSERT_GT(made.size(), 44u);
    EXPECT_TRUE(made == bytesOf(program)) << "the chain's file differs from the program's";
  }
}

TEST_F(AssetWorker, ABadRequestIsAnsweredAndTheWorkerGoesOn) {
  const std::string target = (dir / "after.wav").string();
  const std::string answers =
      ask(effectsRequest(source(), (dir / "x.wav").string(), 32, true, {"wobble", "3"}) +
          "paint\t0\n" + effectsRequest(source(), target, 32, true, {"gain", "-1"}));
  EXPECT_NE(answers.find("error sox: wobble is not an effect\n"), std::string::npos) << answers;
  EXPECT_NE(answers.find("error no request paint with 0 fields\n"), std::string::npos) << answers;
  EXPECT_NE(answers.find("ok 0\n"), std::string::npos) << answers;
  EXPECT_GT(fs::file_size(target), 44u);
}

}  // namespace
