// A recorded game as values, and the .kreplay file as bytes: encoding, and a
// decoder that takes any bytes and either gives the replay or one reason it
// cannot. Pure: the recorder, the player, the tests and the fuzzer share it.
// It does not apply anything to a game (ReplayPlayer does) nor touch files.
//
// The file, version 1. Integers are LEB128 varints (u) or zigzag varints (s)
// unless a width is given; fixed widths are little-endian.
//   magic      4 bytes "KRPL"
//   version    u8 = 1
//   seed       u            the world's random seed
//   window     u width, u height (screen coordinates), u8 flags: 1 fullscreen,
//              2 sound muted, 4 the first-start hint was on screen
//   volume     u            tenths, 0 to 10
//   best       u            the best score shown when the game began
//   options    u count, then per option: u length, the key's bytes (1 to
//              64), f32 starting value; SetOption names an option by its
//              place in this list
//   events     u count, then per event: u ticks since the previous event
//              (the first: since tick 0), u8 the kind's number, then the
//              kind's fields in order (ReplayEvent.h): s Key, X, Y; u Button,
//              Option, Width, Height; f32 Value; u64 Checksum
//   end        u tick, u score, u64 world checksum after the last tick
//   crc        u32 CRC-32 (IEEE) of every byte before it
// An event stamped T was applied when T ticks had run, before tick T + 1; a
// Checksum stamped T is the world right after tick T, before any input of T.
#pragma once

#include "replay/ReplayEvent.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava {

struct ReplayOption {
    std::string key;
    float value = 0.0f;

    bool operator==(const ReplayOption&) const = default;
};

struct Replay {
    static constexpr std::uint8_t kVersion = 1;
    static constexpr std::uint32_t kChecksumEvery = 30;

    std::uint32_t seed = 0;
    std::uint32_t windowWidth = 1280;
    std::uint32_t windowHeight = 720;
    bool fullscreen = false;
    bool muted = false;
    bool hintShown = false;
    std::uint32_t volumeTenths = 10;
    std::uint32_t bestScore = 0;
    std::vector<ReplayOption> options;
    // In tick order.
    std::vector<ReplayEvent> events;
    std::uint32_t endTick = 0;
    std::uint32_t endScore = 0;
    std::uint64_t endChecksum = 0;

    bool operator==(const Replay&) const = default;
};

std::string encodeReplay(const Replay& replay);

// True with `out` filled, or false with `error` saying in a few words why the
// bytes are not a replay this game can play ("it is cut short", ...).
bool decodeReplay(std::string_view bytes, Replay& out, std::string& error);

// The CRC-32 the file ends with, exposed so the fuzzer can seal its inputs.
std::uint32_t replayCrc(std::string_view bytes);

} // namespace kestrava
