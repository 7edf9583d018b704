// Speaks the asset build's voices with espeak-ng's library, one request a line:
//
//   VOICE \t SPEED \t PITCH \t WORD_GAP \t WAV \t TRANSCRIPT \t TEXT
//
// writes TEXT spoken in VOICE (e.g. "ar+f3", SPEED words a minute, PITCH 0 to 100, WORD_GAP in
// 10 ms) to WAV as 16-bit mono at the synthesiser's rate, and espeak's phoneme transcript (what
// "espeak-ng -x" prints) to TRANSCRIPT, then answers "ok" or "error REASON" on a line.
//
// espeak's sound generator keeps state from one text to the next, so a voice would come out
// different after another one. Every text is spoken in a child forked from a synthesiser that
// has read its voices and said nothing yet, as at every start of the espeak-ng program: the
// same samples, for a few milliseconds where the program's start costs fourteen.
#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Request {
  std::string voice;
  int speed = 0, pitch = 0, wordGap = 0;
  std::string wav, transcript, text;
};

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> result;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) result.push_back(field);
  return result;
}

bool parse(const std::string& line, Request& request) {
  const auto f = fields(line);
  if (f.size() != 7) return false;
  try {
    request = {f[0], std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3]), f[4], f[5], f[6]};
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::vector<short> samples;

int collect(short* data, int count, espeak_EVENT*) {
  if (data != nullptr && count > 0) samples.insert(samples.end(), data, data + count);
  return 0;
}

void putLittleEndian(std::FILE* out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xff), out);
}

bool writeWav(const std::string& path, int rate) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(short));
  std::fputs("RIFF", out);
  putLittleEndian(out, 36 + dataBytes, 4);
  std::fputs("WAVEfmt ", out);
  putLittleEndian(out, 16, 4);  // the size of a PCM format block
  putLittleEndian(out, 1, 2);   // PCM
  putLittleEndian(out, 1, 2);   // mono
  putLittleEndian(out, static_cast<std::uint32_t>(rate), 4);
  putLittleEndian(out, static_cast<std::uint32_t>(rate) * 2, 4);  // bytes a second
  putLittleEndian(out, 2, 2);                                     // bytes a frame
  putLittleEndian(out, 16, 2);                                    // bits a sample
  std::fputs("data", out);
  putLittleEndian(out, dataBytes, 4);
  static_assert(std::endian::native == std::endian::little, "a WAV's samples are little-endian");
  std::fwrite(samples.data(), sizeof(short), samples.size(), out);
  return std::fclose(out) == 0;
}

// The child's work: returns the reason it failed, or nothing.
std::string speak(const Request& request, int rate) {
  if (espeak_SetVoiceByName(request.voice.c_str()) != EE_OK) return "no voice " + request.voice;
  espeak_SetParameter(espeakRATE, request.speed, 0);
  espeak_SetParameter(espeakPITCH, request.pitch, 0);
  espeak_SetParameter(espeakWORDGAP, request.wordGap, 0);
  std::FILE* transcript = std::fopen(request.transcript.c_str(), "w");
  if (transcript == nullptr) return "cannot write " + request.transcript;
  espeak_SetPhonemeTrace(espeakPHONEMES_SHOW, transcript);
  // The program's own flags: text in [[ ]] is phonemes, and a sentence ends with its pause.
  const espeak_ERROR spoken =
      espeak_Synth(request.text.c_str(), request.text.size() + 1, 0, POS_CHARACTER, 0,
                   espeakCHARS_AUTO | espeakPHONEMES | espeakENDPAUSE, nullptr, nullptr);
  espeak_Synchronize();
  espeak_SetPhonemeTrace(0, nullptr);
  std::fclose(transcript);
  if (spoken != EE_OK || samples.empty()) return "nothing spoken for " + request.text;
  if (!writeWav(request.wav, rate)) return "cannot write " + request.wav;
  return {};
}

constexpr int kAnswered = 3;  // a child that wrote its own error line exits with this

void answer(const Request& request, int rate) {
  std::cout.flush();
  const pid_t child = fork();
  if (child == 0) {
    const std::string failure = speak(request, rate);
    if (failure.empty()) _exit(0);
    std::cout << "error " << failure << std::endl;
    _exit(kAnswered);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) {
    std::cout << "error cannot start a synthesiser" << std::endl;
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    std::cout << "ok" << std::endl;
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != kAnswered) {
    std::cout << "error the synthesiser stopped (status " << status << ")" << std::endl;
  }
}

}  // namespace

int main() {
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  if (rate <= 0) {
    std::cerr << "speaker: espeak-ng's voice data cannot be read\n";
    return 1;
  }
  espeak_SetSynthCallback(collect);
  std::set<std::string> read;
  for (std::string line; std::getline(std::cin, line);) {
    Request request;
    if (!parse(line, request)) {
      std::cout << "error a request is seven fields split by tabs" << std::endl;
      continue;
    }
    // Reading a voice's data (its dictionary, its phonemes) here changes nothing of what it
    // says, and spares every child the reading.
    if (read.insert(request.voice).second) espeak_SetVoiceByName(request.voice.c_str());
    answer(request, rate);
  }
  return 0;
}
