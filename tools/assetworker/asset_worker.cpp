// The asset build's drawing, effects and encoding, with the libraries' own headers: librsvg and
// cairo render the pictures, libsox runs the effects chains of the sounds, LAME encodes them.
// One worker runs beside each of the generator's processes, so that the libraries' start-up is
// paid once per core and not once per file. One request after another on the standard input:
//
//   VERB \t FIELD ... \t BYTES \n   followed by BYTES bytes of payload
//
// and one answer on the standard output: "ok BYTES\n" and that many bytes, or "error REASON\n".
//
//   svg PNG                       payload: an SVG document; renders it to PNG at its own size
//                                 and 96 dpi on a transparent surface, as rsvg-convert does
//   sox SOURCE TARGET BITS FLOAT  payload: the effects, a word a line, as sox's command line
//                                 has them; runs them from the mono WAV SOURCE to a mono WAV
//                                 TARGET of BITS (FLOAT 1: floating point) at its rate, as the
//                                 sox program does with -R; answers what the effects reported
//   mp3 TARGET RATE KBPS MODE     payload: 16-bit mono samples; encodes them as
//                                 "lame --noreplaygain -m m -b KBPS" does (MODE cbr) or with
//                                 "--abr KBPS" for MODE abr, LAME tag included
#include <cairo.h>
#include <lame/lame.h>
#include <librsvg/rsvg.h>
#include <sox.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Failure {
  std::string reason;
};

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

long number(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0') throw Failure{"not a number: " + text};
  return value;
}

// --- pictures ---------------------------------------------------------------------------------

std::string glibReason(GError* error, const std::string& what) {
  std::string reason = what + ": " + (error ? error->message : "no reason given");
  if (error) g_error_free(error);
  return reason;
}

void renderSvg(const std::string& png, const std::string& svg) {
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) throw Failure{glibReason(error, "the SVG cannot be read")};
  std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> owned(handle, &g_object_unref);
  rsvg_handle_set_dpi(handle, 96.0);
  double width = 0, height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height))
    throw Failure{"the SVG has no size in pixels"};
  const int w = static_cast<int>(std::ceil(width)), h = static_cast<int>(std::ceil(height));
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), &cairo_surface_destroy);
  cairo_t* context = cairo_create(surface.get());
  const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
  const gboolean drawn = rsvg_handle_render_document(handle, context, &viewport, &error);
  cairo_destroy(context);
  if (!drawn) throw Failure{glibReason(error, "the SVG cannot be drawn")};
  if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS)
    throw Failure{"cannot write " + png};
}

// --- effects ----------------------------------------------------------------------------------

sox_int32_t firstSeed = 0;  // the noise's seed as libsox starts: every chain starts from it

bool isNumber(std::string word) {
  while (!word.empty() && word.back() == '%') word.pop_back();
  char* end = nullptr;
  std::strtod(word.c_str(), &end);
  return !word.empty() && *end == '\0';
}

struct Effect {
  std::string name;
  std::vector<std::string> arguments;
};

// The effects of a command line, each with its arguments: an effect's name is a word that names
// an effect, and the arguments are the words up to the next one.
std::vector<Effect> effectsOf(const std::vector<std::string>& words) {
  std::vector<Effect> effects;
  for (const std::string& word : words) {
    if (sox_find_effect(word.c_str()) && !isNumber(word))
      effects.push_back({word, {}});
    else if (!effects.empty())
      effects.back().arguments.push_back(word);
    else
      throw Failure{"sox: " + word + " is not an effect"};
  }
  return effects;
}

class Chain {
 public:
  Chain(sox_format_t* reader, sox_format_t* writer)
      : chain_(sox_create_effects_chain(&reader->encoding, &writer->encoding)),
        between_(reader->signal),
        out_(&writer->signal) {}
  ~Chain() { sox_delete_effects_chain(chain_); }
  Chain(const Chain&) = delete;
  Chain& operator=(const Chain&) = delete;

  void add(const std::string& name, std::vector<char*> argv) {
    const sox_effect_handler_t* handler = sox_find_effect(name.c_str());
    if (!handler) throw Failure{"sox: no effect " + name};
    sox_effect_t* effect = sox_create_effect(handler);
    const int count = static_cast<int>(argv.size());
    argv.push_back(nullptr);  // as a command line's words end
    if (sox_effect_options(effect, count, argv.data()) != SOX_SUCCESS) {
      std::free(effect);
      throw Failure{"sox: " + name + " does not take its arguments"};
    }
    const int added = sox_add_effect(chain_, effect, &between_, out_);
    std::free(effect);  // the chain keeps a copy
    if (added != SOX_SUCCESS) throw Failure{"sox: " + name + " cannot run here"};
  }
  void add(Effect& effect) {
    std::vector<char*> argv;
    for (std::string& argument : effect.arguments) argv.push_back(argument.data());
    add(effect.name, argv);
  }
  const sox_signalinfo_t& between() const { return between_; }
  bool flow() { return sox_flow_effects(chain_, nullptr, nullptr) == SOX_SUCCESS; }

 private:
  sox_effects_chain_t* chain_;
  sox_signalinfo_t between_;
  const sox_signalinfo_t* out_;
};

using Format = std::unique_ptr<sox_format_t, decltype(&sox_close)>;

void flowEffects(const std::string& source, const std::string& target, unsigned bits, bool floating,
                 std::vector<Effect> effects) {
  Format reader(sox_open_read(source.c_str(), nullptr, nullptr, nullptr), &sox_close);
  if (!reader) throw Failure{"sox: cannot read " + source};
  const sox_signalinfo_t signal{reader->signal.rate, 1, bits, 0, nullptr};
  const sox_encodinginfo_t encoding{floating ? SOX_ENCODING_FLOAT : SOX_ENCODING_SIGN2,
                                    bits,
                                    0.0,
                                    sox_option_default,
                                    sox_option_default,
                                    sox_option_default,
                                    sox_false};
  Format writer(sox_open_write(target.c_str(), &signal, &encoding, "wav", nullptr, nullptr),
                &sox_close);
  if (!writer) throw Failure{"sox: cannot write " + target};
  Chain chain(reader.get(), writer.get());
  chain.add("input", {reinterpret_cast<char*>(reader.get())});
  for (Effect& effect : effects) chain.add(effect);
  // What the program adds after the last effect to fit the file: an effect that made the sound
  // stereo (a reverb) is mixed back to mono, and fewer bits are dithered.
  if (chain.between().channels != writer->signal.channels) chain.add("channels", {});
  if (chain.between().rate != writer->signal.rate) chain.add("rate", {});
  if (chain.between().precision > writer->encoding.bits_per_sample) chain.add("dither", {});
  chain.add("output", {reinterpret_cast<char*>(writer.get())});
  if (!chain.flow()) throw Failure{"sox: the effects on " + source + " failed"};
}

// What the effects write to the standard error while they run (the stats effect prints its
// table there).
class ReportCapture {
 public:
  ReportCapture() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
    if (!file_ || saved_ < 0) throw Failure{"cannot keep the effects' report"};
    std::fflush(stderr);
    dup2(fileno(file_), STDERR_FILENO);
  }
  ~ReportCapture() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::fclose(file_);
  }
  ReportCapture(const ReportCapture&) = delete;
  ReportCapture& operator=(const ReportCapture&) = delete;

  std::string text() {
    std::fflush(stderr);
    std::string report;
    std::rewind(file_);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
      report.append(buffer, n);
    return report;
  }

 private:
  std::FILE* file_;
  int saved_;
};

std::string runEffects(const std::vector<std::string>& f, const std::string& words) {
  if (f.size() != 4) throw Failure{"sox wants SOURCE TARGET BITS FLOAT"};
  std::vector<Effect> effects = effectsOf(split(words, '\n'));
  sox_get_globals()->ranqd1 = firstSeed;  // as a fresh start of the program with -R has it
  ReportCapture report;
  flowEffects(f[0], f[1], static_cast<unsigned>(number(f[2])), number(f[3]) != 0,
              std::move(effects));
  return report.text();
}

// --- encoding ---------------------------------------------------------------------------------

void encodeMp3(const std::vector<std::string>& f, const std::string& samples) {
  if (f.size() != 4 || (f[3] != "cbr" && f[3] != "abr"))
    throw Failure{"mp3 wants TARGET RATE KBPS cbr|abr"};
  const int rate = static_cast<int>(number(f[1])), kbps = static_cast<int>(number(f[2]));
  const int count = static_cast<int>(samples.size() / sizeof(short));
  std::unique_ptr<lame_global_flags, decltype(&lame_close)> encoder(lame_init(), &lame_close);
  if (!encoder) throw Failure{"lame: no encoder"};
  lame_global_flags* gf = encoder.get();
  lame_set_num_channels(gf, 1);
  lame_set_in_samplerate(gf, rate);
  lame_set_mode(gf, MONO);
  if (f[3] == "abr") {
    // As the lame program sets --abr: the frames' rates vary around the mean.
    lame_set_VBR(gf, vbr_abr);
    lame_set_VBR_mean_bitrate_kbps(gf, kbps);
  } else {
    lame_set_brate(gf, kbps);
  }
  lame_set_findReplayGain(gf, 0);
  lame_set_num_samples(gf, static_cast<unsigned long>(count));
  if (lame_init_params(gf) < 0)
    throw Failure{"lame: cannot encode " + f[1] + " Hz at " + f[2] + " kbps"};
  // LAME's own bound on what a buffer of samples may encode to.
  const int room = static_cast<int>(1.25 * count) + 7200;
  std::vector<unsigned char> stream(static_cast<std::size_t>(room) + 7200);
  const int size = lame_encode_buffer(gf, reinterpret_cast<const short*>(samples.data()), nullptr,
                                      count, stream.data(), room);
  if (size < 0) throw Failure{"lame: encoding " + f[0] + " failed"};
  const int tail = lame_encode_flush(gf, stream.data() + size, 7200);
  if (tail < 0) throw Failure{"lame: encoding " + f[0] + " failed"};
  stream.resize(static_cast<std::size_t>(size) + static_cast<std::size_t>(tail));
  unsigned char tag[2880];  // a frame at the lowest rate is at most this
  const std::size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
  if (tagSize > 0 && tagSize <= sizeof tag && tagSize <= stream.size())
    std::copy(tag, tag + tagSize, stream.begin());
  std::FILE* out = std::fopen(f[0].c_str(), "wb");
  if (!out) throw Failure{"cannot write " + f[0]};
  const bool written = std::fwrite(stream.data(), 1, stream.size(), out) == stream.size();
  if (std::fclose(out) != 0 || !written) throw Failure{"cannot write " + f[0]};
}

// --- requests ---------------------------------------------------------------------------------

std::string answer(const std::string& verb, const std::vector<std::string>& fields,
                   const std::string& payload) {
  if (verb == "svg" && fields.size() == 1) {
    renderSvg(fields[0], payload);
    return {};
  }
  if (verb == "sox") return runEffects(fields, payload);
  if (verb == "mp3") {
    encodeMp3(fields, payload);
    return {};
  }
  throw Failure{"no request " + verb + " with " + std::to_string(fields.size()) + " fields"};
}

}  // namespace

int main() {
  if (sox_init() != SOX_SUCCESS) {
    std::cerr << "asset worker: libsox does not start\n";
    return 1;
  }
  sox_get_globals()->repeatable = sox_true;
  firstSeed = sox_get_globals()->ranqd1;
  for (std::string line; std::getline(std::cin, line);) {
    std::vector<std::string> fields = split(line, '\t');
    std::string payload;
    try {
      if (fields.size() < 2) throw Failure{"a request is VERB, its fields and a length"};
      const long bytes = number(fields.back());
      if (bytes < 0) throw Failure{"a payload of " + fields.back() + " bytes"};
      payload.resize(static_cast<std::size_t>(bytes));
      if (!std::cin.read(payload.data(), static_cast<std::streamsize>(payload.size()))) break;
      const std::string verb = fields.front();
      fields.erase(fields.begin());
      fields.pop_back();
      const std::string result = answer(verb, fields, payload);
      std::cout << "ok " << result.size() << "\n" << result << std::flush;
    } catch (const Failure& failure) {
      std::string reason = failure.reason;
      for (char& c : reason)
        if (c == '\n') c = ' ';
      std::cout << "error " << reason << std::endl;
    }
  }
  sox_quit();
  return 0;
}
