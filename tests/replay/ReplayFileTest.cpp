// The .kreplay bytes: every kind of event reads back as written; a file cut
// anywhere, with any byte changed, of another version, or sealed with a
// right CRC around hostile counts is refused with a reason, never read past
// its end.
#include "replay/ReplayFile.h"
#include "mesh/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kestrava {
namespace {

Replay everyKind() {
    Replay r;
    r.seed = 4000000000u;
    r.windowWidth = 1024;
    r.windowHeight = 768;
    r.fullscreen = true;
    r.hintShown = true;
    r.volumeTenths = 7;
    r.bestScore = 1230;
    r.options = {{"skybox", 2.0f}, {"enemy_spawn_rate", 0.123f}};
    using K = ReplayInput;
    r.events = {
        {.tick = 0, .kind = K::ViewSize, .a = 1024, .b = 768},
        {.tick = 0, .kind = K::KeyDown, .a = 'z'},
        {.tick = 3, .kind = K::KeyUp, .a = 'z'},
        {.tick = 3, .kind = K::MouseDown, .a = -5, .b = 700, .c = 3},
        {.tick = 4, .kind = K::MouseMove, .a = 2147483647, .b = -2147483647 - 1},
        {.tick = 4, .kind = K::MouseUp, .c = 1},
        {.tick = 5, .kind = K::ZoomIn},
        {.tick = 5, .kind = K::ZoomOut},
        {.tick = 6, .kind = K::FocusLost},
        {.tick = 6, .kind = K::ToggleControls},
        {.tick = 7, .kind = K::TurnViewBy, .a = -12, .b = 9},
        {.tick = 7, .kind = K::SelectPanelRow, .a = -1},
        {.tick = 7, .kind = K::StepPanelKnob, .a = 1},
        {.tick = 8, .kind = K::SetOption, .a = 1, .value = 0.75f},
        {.tick = 9, .kind = K::Fullscreen},
        {.tick = 9, .kind = K::Screenshot},
        {.tick = 30, .kind = K::Checksum, .checksum = 0x0123456789ABCDEFull},
        {.tick = 31, .kind = K::KeyDown, .a = 27},
    };
    r.endTick = 59;
    r.endScore = 20;
    r.endChecksum = 0xFEDCBA9876543210ull;
    return r;
}

// `body` closed with the CRC a good file ends with.
std::string sealed(std::string body) {
    le::appendU32(body, replayCrc(body));
    return body;
}

std::string unsealed(const std::string& bytes) {
    return bytes.substr(0, bytes.size() - 4);
}

TEST(ReplayFile, EveryKindOfEventReadsBackAsWritten) {
    for (const Replay& r : {Replay{}, everyKind()}) {
        Replay back;
        std::string error;
        ASSERT_TRUE(decodeReplay(encodeReplay(r), back, error)) << error;
        EXPECT_EQ(back, r);
    }
}

// Each kind's number and fields as the files already kept store them: a
// recording made before any change must still mean the same.
TEST(ReplayFile, EveryKindIsStoredAsKeptFilesStoreIt) {
    std::string hex;
    for (const char byte : encodeReplay(everyKind())) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(byte));
        hex += two;
    }
    EXPECT_EQ(hex,
              "4b52504c0180d0acf30e800880060507ce090206736b79626f780000004010656e656d795f737061"
              "776e5f726174656de7fb3d12000e800880060001f4010302f401000309f80a030105feffffff0f"
              "ffffffff0f0004010106000701080009010a1712000b01000c02010d010000403f010f00101511"
              "efcdab89674523010101363b141032547698badcfef8f9d0d1");
}

TEST(ReplayFile, ACutOrChangedFileIsRefusedWherever) {
    const std::string good = encodeReplay(everyKind());
    Replay back;
    std::string error;
    for (std::size_t length = 0; length < good.size(); ++length) {
        error.clear();
        EXPECT_FALSE(decodeReplay(good.substr(0, length), back, error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::string changed = good;
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        EXPECT_FALSE(decodeReplay(changed, back, error)) << at;
    }
    EXPECT_FALSE(decodeReplay(good + "x", back, error));
}

TEST(ReplayFile, EachRefusalSaysWhy) {
    using namespace std::string_literals;
    const std::string good = unsealed(encodeReplay(Replay{}));
    // An empty replay's bytes up to its option count, then the events each
    // case gives, then an end at tick 0 with score 0.
    const std::string header = good.substr(0, good.size() - 11);
    const std::string end = std::string(10, '\0');
    struct Case {
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"", "not a Kestrava replay"},
        {"PNG\x89 and more"s, "not a Kestrava replay"},
        {"KRPL\x02" + good.substr(5), "version 2"},
        {encodeReplay(Replay{}).substr(0, 7), "cut short"},
        // Counts far beyond what the bytes could hold.
        {sealed(header.substr(0, header.size() - 1) + "\xff\xff\xff\xff\x0f"s + end),
         "option list does not fit"},
        {sealed(header + "\xff\xff\xff\xff\x0f"s + end), "event list does not fit"},
        // An option named by a place the list does not have.
        {sealed(header + "\x01\x00\x0d\x00\x00\x00\x00\x00"s + end), "event 1 is damaged"},
        // An unknown kind of event.
        {sealed(header + "\x01\x00\x63"s + end), "event 1 is damaged"},
        // Ticks past a day of play.
        {sealed(header + "\x01\xff\xff\xff\xff\x0f\x06"s + end), "event 1 is damaged"},
        // Sixty ticks with no checksum on the way.
        {sealed(header + "\x01\x3c\x06"s + end), "checksum is missing at tick 30"},
        {sealed(header + "\x01\x1d\x11"s + std::string(8, '\0') + end), "not every 30 ticks"},
        // An end before the last event, and one that runs past a checksum.
        {sealed(header + "\x01\x05\x06"s + end), "end does not follow"},
        {sealed(header + "\x00\x1e\x00"s + std::string(8, '\0')), "end does not follow"},
    };
    for (const Case& c : cases) {
        Replay back;
        std::string error;
        EXPECT_FALSE(decodeReplay(c.bytes, back, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.reason << ": " << error;
    }
}

} // namespace
} // namespace kestrava
