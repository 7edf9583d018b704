// The site's asset tree is the desktop's with its voices lighter: the same files, every one that
// is not speech the desktop's byte for byte, and every voice of the speech list encoded again,
// smaller, and playing exactly as long as the desktop's (its encoder tag tells the decoder where
// the voice starts and ends, so a lesson's timing is the same on the web). Decoded the way the
// app decodes them, by SDL_mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "engine/sdl/mixer_audio.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDesktop = HIJAIYAH_ASSET_DIR;
const fs::path kWeb = HIJAIYAH_WEB_ASSET_DIR;

// Every file of a tree by its asset name, leaving out the asset build's own records (dot files).
std::set<std::string> treeFiles(const fs::path& tree) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(tree)) {
    const std::string name = entry.path().lexically_relative(tree).generic_string();
    if (!entry.is_directory() && name.find("/.") == std::string::npos && name[0] != '.')
      names.insert(name);
  }
  return names;
}

std::set<std::string> speech() {
  std::ifstream list(kDesktop / engine::sdl::kSpeechList);
  std::set<std::string> names;
  for (std::string line; std::getline(list, line);)
    if (!line.empty()) names.insert(line);
  return names;
}

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Samples the mixer plays, or -1 when it cannot decode the file.
long playedSamples(const fs::path& file) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) return -1;
  const long samples = static_cast<long>(chunk->alen / sizeof(float));
  Mix_FreeChunk(chunk);
  return samples;
}

TEST(WebTree, HoldsTheDesktopsFilesAndOnlyItsVoicesDiffer) {
  const auto desktop = treeFiles(kDesktop);
  ASSERT_GT(desktop.size(), 300u);
  const auto web = treeFiles(kWeb);
  std::ostringstream unlike;
  for (const auto& name : desktop)
    if (!web.count(name)) unlike << name << " is missing\n";
  for (const auto& name : web)
    if (!desktop.count(name)) unlike << name << " is not the desktop's\n";
  EXPECT_EQ(unlike.str(), "");
  const auto voices = speech();
  ASSERT_GT(voices.size(), 300u);
  std::ostringstream wrong;
  for (const auto& name : desktop) {
    const bool same = contents(kDesktop / name) == contents(kWeb / name);
    if (voices.count(name) && same) wrong << name << ": the desktop's voice, not encoded again\n";
    if (!voices.count(name) && !same) wrong << name << ": not the desktop's file\n";
  }
  EXPECT_EQ(wrong.str(), "");
}

TEST(WebTree, EveryVoiceIsSmallerAndPlaysExactlyAsLongAsTheDesktops) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_F32SYS, 1, 1024), 0) << Mix_GetError();
  std::ostringstream wrong;
  std::uintmax_t desktopBytes = 0, webBytes = 0;
  for (const auto& name : speech()) {
    const auto desktopSize = fs::file_size(kDesktop / name), webSize = fs::file_size(kWeb / name);
    desktopBytes += desktopSize;
    webBytes += webSize;
    if (webSize >= desktopSize) wrong << name << ": " << webSize << " bytes, not smaller\n";
    const long desktop = playedSamples(kDesktop / name), web = playedSamples(kWeb / name);
    if (web < 0 || web != desktop)
      wrong << name << ": " << web << " samples played, the desktop's " << desktop << "\n";
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  RecordProperty("voice_bytes_desktop", std::to_string(desktopBytes));
  RecordProperty("voice_bytes_web", std::to_string(webBytes));
  EXPECT_EQ(wrong.str(), "");
}

}  // namespace
