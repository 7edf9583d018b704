// How long an MP3 (MPEG audio layer III, the format of every shipped sound) plays, counted
// from its frame headers: no decoding, the same figure on every backend, so that a screen can
// time what it does around a voice (the music under it) as well on the virtual clock as in a
// window.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The playing time in seconds of an MP3 file's bytes: an ID3v2 tag in front is skipped, the
// frames are counted up to the end or the first thing that is not a frame (an ID3v1 tag), an
// encoder's Xing or Info frame, which holds no sound, is not counted, and the silence its LAME
// tag says the encoder added is taken off. All frames are taken to share the sample rate of
// the last. nullopt when the bytes hold no layer III frame.
std::optional<double> mp3Seconds(std::string_view bytes);

}  // namespace engine
