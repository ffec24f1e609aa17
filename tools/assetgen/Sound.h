// The laser shot and the explosion: synthesised samples; and the Ogg Vorbis
// encoding of any sound, these and the music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrava::assetgen {

constexpr int kShotRate = 22050;

// Mono samples in [-1, 1]: a falling pitch sweep with a burst of noise under
// a fast envelope, starting and ending at silence.
std::vector<float> synthesiseLaserShot();

// Mono samples in [-1, 1] at kShotRate: a low boom (a falling thump under
// low-passed noise) with a crackling tail, about a second long, starting and
// ending at silence.
std::vector<float> synthesiseExplosion();

// Encodes mono samples as Ogg Vorbis with a fixed stream serial, so the bytes
// are the same on every run. Returns false with `error` set on failure.
bool encodeOggVorbis(const std::vector<float>& samples, int rate, std::vector<uint8_t>& out,
                     std::string& error);
// The same for one or more channels of equal length, at a VBR quality from
// -0.1 to 1, with comment tags ("LOOPSTART=4096").
bool encodeOggVorbis(const std::vector<std::vector<float>>& channels, int rate, float quality,
                     const std::vector<std::string>& tags, std::vector<uint8_t>& out,
                     std::string& error);

} // namespace kestrava::assetgen
