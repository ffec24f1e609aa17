// The .kreplay bytes. The decoder walks a cursor that refuses every read past
// the end, checks the trailing CRC before it believes any count, and bounds
// each count by the bytes left, so no file can make it allocate or loop
// beyond its own size. Checksums must come every 30 ticks, which bounds the
// ticks a file can ask for by its size as well.
#include "replay/ReplayFile.h"

#include "game/Tick.h"
#include "mesh/LittleEndian.h"

#include <array>
#include <cmath>
#include <utility>

namespace kestrava {

namespace {

constexpr char kMagic[4] = {'K', 'R', 'P', 'L'};
// An option key in a file is 1 to 64 bytes long; readHeader refuses an empty or longer one before
// it copies any of it.
constexpr std::size_t kLongestKey = 64;
// A day of play: longer claims are hostile, not games.
constexpr std::uint32_t kLongestGame = 24u * 3600u * 1000u / kTickMs;
// No window or drawable is wider or taller.
constexpr std::uint32_t kLargestSide = 65535;

// Writes seven bits at a time, lowest first, with the high bit set on each byte but the last: 300
// becomes AC 02. Zero still gets its one byte, because the last push stands outside the loop.
void appendU(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Zigzag keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3. The shift is done on
// the unsigned copy, so no int32 value can overflow it.
void appendS(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    appendU(out, (u << 1) ^ (v < 0 ? 0xFFFFFFFFu : 0u));
}

// The low half goes first, so the two words together are the eight little-endian bytes that
// Cursor::u64 loads in one go.
void appendU64(std::string& out, std::uint64_t v) {
    le::appendU32(out, static_cast<std::uint32_t>(v));
    le::appendU32(out, static_cast<std::uint32_t>(v >> 32));
}

// Built on the first call and kept for the life of the program; the language makes that first
// construction happen once even with several threads.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                // One step of the bitwise division, lowest bit first: the bit shifted out decides
                // whether the reflected polynomial is mixed in. Eight steps give the effect of one
                // whole byte.
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Reads forward through bytes it does not own, so they must outlive it. Each read checks what is
// left before it touches anything, so at_ never passes the end and left() cannot wrap. A read that
// fails leaves its output as it was, but a varint may already have moved the cursor, so callers
// stop at the first false.
class Cursor {
  public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    std::size_t left() const { return bytes_.size() - at_; }
    bool ok() const { return ok_; }

    // Takes at most five bytes, at shifts 0 to 28. Five groups of seven bits make 35, so the sum
    // is kept in 64 bits and tested against 32: FF FF FF FF 0F is the largest value accepted, and
    // FF FF FF FF 10 is refused. A fifth byte that still asks for another ends the loop and fails.
    bool u(std::uint32_t& out) {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (at_ >= bytes_.size()) {
                return fail();
            }
            const auto b = static_cast<unsigned char>(bytes_[at_++]);
            v |= std::uint64_t{b & 0x7Fu} << shift;
            if ((b & 0x80) == 0) {
                if (v > 0xFFFFFFFFu) {
                    return fail();
                }
                out = static_cast<std::uint32_t>(v);
                return true;
            }
        }
        return fail();
    }
    bool s(std::int32_t& out) {
        std::uint32_t v = 0;
        if (!u(v)) {
            return false;
        }
        // Undoes appendS: the lowest bit becomes a mask of all zeros or all ones. For 3, that is 1
        // ^ 0xFFFFFFFF, which is -2.
        out = static_cast<std::int32_t>((v >> 1) ^ (0u - (v & 1)));
        return true;
    }
    bool byte(std::uint8_t& out) {
        if (left() < 1) {
            return fail();
        }
        out = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    // Accepts every bit pattern, NaN and infinity included, so the callers test std::isfinite
    // themselves.
    bool f32(float& out) {
        if (left() < 4) {
            return fail();
        }
        out = le::loadF32(bytes_.data() + at_);
        at_ += 4;
        return true;
    }
    bool u64(std::uint64_t& out) {
        if (left() < 8) {
            return fail();
        }
        out = le::loadU64(bytes_.data() + at_);
        at_ += 8;
        return true;
    }
    bool text(std::size_t length, std::string& out) {
        // Comparing with left() rather than adding to at_ cannot overflow, and it comes before the
        // copy, so a false length allocates nothing.
        if (left() < length) {
            return fail();
        }
        out.assign(bytes_.substr(at_, length));
        at_ += length;
        return true;
    }

  private:
    bool fail() {
        ok_ = false;
        return false;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// Must stay the mirror of readField, case by case. Keys and coordinates may be negative and go out
// as zigzag; the plain varint fields must not be, since a -1 would be written as 4294967295 and
// refused on reading.
void appendField(std::string& out, const ReplayEvent& e, ReplayField field) {
    switch (field) {
    case ReplayField::Key:
    case ReplayField::X:
    case ReplayField::Y:
        appendS(out, *eventSlot(e, field));
        break;
    case ReplayField::Button:
    case ReplayField::Option:
    case ReplayField::Width:
    case ReplayField::Height:
        appendU(out, static_cast<std::uint32_t>(*eventSlot(e, field)));
        break;
    case ReplayField::Value:
        le::appendF32(out, e.value);
        break;
    case ReplayField::Checksum:
        appendU64(out, e.checksum);
        break;
    // Takes no byte here and none in readField, so a None among a kind's fields leaves the file
    // unchanged.
    case ReplayField::None:
        break;
    }
}

void appendEvent(std::string& out, const ReplayEvent& e) {
    const ReplayKind& kind = replayKind(e.kind);
    // The kind's number precedes the fields because the decoder needs it to know which fields
    // follow. The tick is already written by encodeReplay.
    out.push_back(static_cast<char>(kind.kind));
    for (const ReplayField field : kind.fields) {
        appendField(out, e, field);
    }
}

// An unsigned field no larger than `largest`.
bool readUpTo(Cursor& in, std::int32_t& out, std::uint32_t largest) {
    std::uint32_t v = 0;
    if (!in.u(v) || v > largest) {
        return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
}

// One field of an event; false when it does not fit.
bool readField(Cursor& in, ReplayEvent& e, ReplayField field, std::size_t optionCount) {
    switch (field) {
    case ReplayField::Key:
    case ReplayField::X:
    case ReplayField::Y:
        return in.s(*eventSlot(e, field));
    case ReplayField::Button:
        return readUpTo(in, *eventSlot(e, field), 3);
    case ReplayField::Option:
        // The test for an empty list must come first: optionCount - 1 would wrap and let any index
        // through. ReplayPlayer::apply indexes the option list with this number and relies on the
        // bound.
        return optionCount > 0 &&
               readUpTo(in, *eventSlot(e, field), static_cast<std::uint32_t>(optionCount - 1));
    case ReplayField::Width:
    case ReplayField::Height:
        return readUpTo(in, *eventSlot(e, field), kLargestSide);
    case ReplayField::Value:
        return in.f32(e.value) && std::isfinite(e.value);
    case ReplayField::Checksum:
        return in.u64(e.checksum);
    case ReplayField::None:
        return true;
    }
    return false;
}

bool readHeader(Cursor& in, Replay& r, std::string& error) {
    std::uint8_t flags = 0;
    // The chain reads in exactly the order encodeReplay writes and stops at the first field that
    // fails, so its order is part of the format.
    if (!in.u(r.seed) || !in.u(r.windowWidth) || !in.u(r.windowHeight) || !in.byte(flags) ||
        !in.u(r.volumeTenths) || !in.u(r.bestScore)) {
        error = "its header is cut short";
        return false;
    }
    // Only three flag bits have a meaning, so anything above 7 is refused rather than ignored.
    if (r.windowWidth == 0 || r.windowHeight == 0 || r.windowWidth > kLargestSide ||
        r.windowHeight > kLargestSide || flags > 7 || r.volumeTenths > 10) {
        error = "its header holds impossible values";
        return false;
    }
    r.fullscreen = (flags & 1) != 0;
    r.muted = (flags & 2) != 0;
    r.hintShown = (flags & 4) != 0;
    std::uint32_t count = 0;
    // An option takes at least a length, a byte of key and four of value.
    if (!in.u(count) || count > in.left() / 6) {
        error = "its option list does not fit the file";
        return false;
    }
    r.options.resize(count);
    for (ReplayOption& option : r.options) {
        std::uint32_t length = 0;
        if (!in.u(length) || length == 0 || length > kLongestKey || !in.text(length, option.key) ||
            !in.f32(option.value) || !std::isfinite(option.value)) {
            error = "an option in it is damaged";
            return false;
        }
    }
    return true;
}

// Turns the stored tick differences back into absolute ticks and holds the events to the checksum
// rhythm. Since differences are unsigned, the events come out in tick order by construction.
bool readEvents(Cursor& in, Replay& r, std::string& error) {
    std::uint32_t count = 0;
    // An event takes at least a tick and a kind.
    if (!in.u(count) || count > in.left() / 2) {
        error = "its event list does not fit the file";
        return false;
    }
    r.events.resize(count);
    std::uint32_t tick = 0;
    std::uint32_t nextChecksum = Replay::kChecksumEvery;
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        ReplayEvent& e = r.events[i];
        std::uint32_t delta = 0;
        std::uint8_t number = 0;
        const auto damaged = [&] {
            error = "event " + std::to_string(i + 1) + " is damaged";
            return false;
        };
        // Subtracting on the limit's side avoids an overflow in tick + delta. The subtraction
        // itself cannot wrap, because this same test keeps tick at or below kLongestGame.
        if (!in.u(delta) || delta > kLongestGame - tick || !in.byte(number)) {
            return damaged();
        }
        const ReplayKind* kind = replayKindNumbered(number);
        if (kind == nullptr) {
            return damaged();
        }
        tick += delta;
        e.tick = tick;
        e.kind = kind->kind;
        for (const ReplayField field : kind->fields) {
            if (!readField(in, e, field, r.options.size())) {
                return damaged();
            }
        }
        // nextChecksum is the one tick where a checksum may stand, and no other event may reach it
        // first. An input at 29 is fine before checksum 30; an input at 30 must come after it,
        // when nextChecksum is already 60.
        if (e.kind == ReplayInput::Checksum) {
            if (tick != nextChecksum) {
                error = "its checksums are not every " + std::to_string(Replay::kChecksumEvery) +
                        " ticks";
                return false;
            }
            nextChecksum += Replay::kChecksumEvery;
        } else if (tick >= nextChecksum) {
            error = "a checksum is missing at tick " + std::to_string(nextChecksum);
            return false;
        }
    }
    if (!in.u(r.endTick) || !in.u(r.endScore) || !in.u64(r.endChecksum)) {
        error = "its end is cut short";
        return false;
    }
    // The end may share the last event's tick but must fall short of the next checksum. After
    // checksum 60 and an input at 65, it can be 65 to 89; an end at 90 needs checksum 90 in the
    // list.
    if (r.endTick < tick || r.endTick >= nextChecksum) {
        error = "its end does not follow its events";
        return false;
    }
    return true;
}

} // namespace

// The register starts as all ones and is inverted at the end, so empty input gives 0 and the nine
// characters 123456789 give 0xCBF43926.
std::uint32_t replayCrc(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c = crcTable()[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::string encodeReplay(const Replay& r) {
    std::string out(kMagic, sizeof kMagic);
    out.push_back(static_cast<char>(Replay::kVersion));
    appendU(out, r.seed);
    appendU(out, r.windowWidth);
    appendU(out, r.windowHeight);
    out.push_back(
        static_cast<char>((r.fullscreen ? 1 : 0) | (r.muted ? 2 : 0) | (r.hintShown ? 4 : 0)));
    appendU(out, r.volumeTenths);
    appendU(out, r.bestScore);
    appendU(out, r.options.size());
    for (const ReplayOption& option : r.options) {
        appendU(out, option.key.size());
        out += option.key;
        le::appendF32(out, option.value);
    }
    appendU(out, r.events.size());
    std::uint32_t tick = 0;
    for (const ReplayEvent& e : r.events) {
        // Needs the events in tick order, as the difference is unsigned: ticks 12, 12, 30 are
        // written as 12, 0, 18.
        appendU(out, e.tick - tick);
        tick = e.tick;
        appendEvent(out, e);
    }
    appendU(out, r.endTick);
    appendU(out, r.endScore);
    appendU64(out, r.endChecksum);
    // The argument is computed before the append begins, so the CRC covers everything written so
    // far and not itself.
    le::appendU32(out, replayCrc(out));
    return out;
}

bool decodeReplay(std::string_view bytes, Replay& out, std::string& error) {
    if (bytes.size() < sizeof kMagic + 1 ||
        std::string_view(bytes.data(), sizeof kMagic) != std::string_view(kMagic, sizeof kMagic)) {
        error = "it is not a Kestrava replay";
        return false;
    }
    const auto version = static_cast<std::uint8_t>(bytes[sizeof kMagic]);
    // Tested before the CRC, so a file of another version is reported as such and not as damaged.
    if (version != Replay::kVersion) {
        error = "it is replay version " + std::to_string(version) + "; this game plays version " +
                std::to_string(Replay::kVersion);
        return false;
    }
    // Leaves at least the magic and version in body once the CRC is cut off; with fewer bytes, the
    // substr that starts the cursor would throw.
    if (bytes.size() < sizeof kMagic + 1 + 4) {
        error = "it is cut short";
        return false;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    if (replayCrc(body) != le::loadU32(bytes.data() + body.size())) {
        error = "it is damaged or cut short (its CRC does not match)";
        return false;
    }
    Cursor in(body.substr(sizeof kMagic + 1));
    // Filled apart from the caller's replay and moved over only at the end, so a refused file
    // leaves `out` untouched.
    Replay r;
    if (!readHeader(in, r, error) || !readEvents(in, r, error)) {
        return false;
    }
    if (in.left() != 0) {
        error = "it has bytes after its end";
        return false;
    }
    out = std::move(r);
    return true;
}

} // namespace kestrava
