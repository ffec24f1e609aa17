// libvorbisfile over a span: the callbacks read, seek and tell within the
// bytes, so the decoder never owns a file handle and a fuzzer can feed it.
// The track check walks the Ogg pages itself, because libvorbisfile plays a
// file cut at a page boundary as if it were whole.
#include "audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kestrava {

namespace {

constexpr int kBigEndian = 0;
constexpr int kWordBytes = 2;
constexpr int kSigned = 1;

using Reader = OggReader;

std::size_t readFrom(void* to, std::size_t size, std::size_t count, void* from) {
    auto* r = static_cast<Reader*>(from);
    if (size == 0) {
        return 0;
    }
    const std::size_t items = std::min(count, (r->bytes.size() - r->at) / size);
    if (items == 0) {
        return 0; // also for empty bytes, whose data pointer may be null
    }
    std::memcpy(to, r->bytes.data() + r->at, items * size);
    r->at += items * size;
    return items;
}

int seekIn(void* from, ogg_int64_t offset, int whence) {
    auto* r = static_cast<Reader*>(from);
    const auto size = static_cast<ogg_int64_t>(r->bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(r->at);
    } else if (whence == SEEK_END) {
        base = size;
    } else if (whence != SEEK_SET) {
        return -1;
    }
    if (offset < -base || offset > size - base) {
        return -1;
    }
    r->at = static_cast<std::size_t>(base + offset);
    return 0;
}

long tellIn(void* from) {
    return static_cast<long>(static_cast<Reader*>(from)->at);
}

const ov_callbacks kCallbacks = {readFrom, seekIn, nullptr, tellIn};

// A comment's value as frames, or -1 when it is absent or not a count.
long long frameComment(OggVorbis_File& file, const char* tag) {
    const char* text = vorbis_comment_query(ov_comment(&file, -1), tag, 0);
    if (text == nullptr || *text == '\0') {
        return -1;
    }
    long long value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9' || value > (1LL << 40)) {
            return -1;
        }
        value = value * 10 + (*c - '0');
    }
    return value;
}

LoopRange loopOf(OggVorbis_File& file) {
    const long long total = ov_pcm_total(&file, -1);
    const long long start = frameComment(file, "LOOPSTART");
    const long long frames = frameComment(file, "LOOPLENGTH");
    if (start >= 0 && frames > 0 && start + frames <= total) {
        return {start, frames};
    }
    return {0, total > 0 ? total : 0};
}

// Opens `file` over `reader`; false (and nothing to clear) when it is not Ogg
// Vorbis of one or two channels.
bool openOver(Reader& reader, OggVorbis_File& file, int& channels, int& rate) {
    if (ov_open_callbacks(&reader, &file, nullptr, 0, kCallbacks) != 0) {
        return false; // a failed open leaves nothing to clear
    }
    const vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
        ov_clear(&file);
        return false;
    }
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    return true;
}

} // namespace

DecodedSound decodeOgg(std::span<const unsigned char> bytes) {
    DecodedSound sound;
    Reader reader{bytes};
    OggVorbis_File file;
    if (!openOver(reader, file, sound.channels, sound.rate)) {
        return {};
    }
    char chunk[32768];
    for (;;) {
        int logicalStream = 0;
        const long got =
            ov_read(&file, chunk, sizeof chunk, kBigEndian, kWordBytes, kSigned, &logicalStream);
        if (got <= 0) {
            break; // end of stream, or a decoder error: keep what came so far
        }
        sound.pcm.insert(sound.pcm.end(), chunk, chunk + got);
    }
    ov_clear(&file);
    return sound;
}

std::string checkOggTrack(std::span<const unsigned char> bytes) {
    if (bytes.empty()) {
        return "the file is empty";
    }
    Reader reader{bytes};
    OggVorbis_File file;
    int channels = 0;
    int rate = 0;
    if (!openOver(reader, file, channels, rate)) {
        return "not an Ogg Vorbis stream of one or two channels";
    }
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    ov_clear(&file);
    if (frames <= 0) {
        return "the stream holds no sound";
    }
    // Walk the pages by their own lengths: the last must end at the file's
    // end and carry the end-of-stream flag.
    constexpr std::size_t kHeader = 27;
    std::size_t at = 0;
    bool ended = false;
    while (at < bytes.size()) {
        if (bytes.size() - at < kHeader || std::memcmp(bytes.data() + at, "OggS", 4) != 0) {
            return "the file is cut short";
        }
        const std::size_t segments = bytes[at + 26];
        if (bytes.size() - at - kHeader < segments) {
            return "the file is cut short";
        }
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            body += bytes[at + kHeader + i];
        }
        const std::size_t page = kHeader + segments + body;
        if (bytes.size() - at < page) {
            return "the file is cut short";
        }
        ended = (bytes[at + 5] & 0x04) != 0;
        at += page;
    }
    return ended ? std::string() : "the file is cut short";
}

OggStream::OggStream() = default;

OggStream::~OggStream() {
    close();
}

bool OggStream::open(std::span<const unsigned char> bytes) {
    close();
    source_ = {bytes, 0};
    file_ = std::make_unique<OggVorbis_File>();
    open_ = openOver(source_, *file_, channels_, rate_);
    if (!open_) {
        file_.reset();
        return false;
    }
    loop_ = loopOf(*file_);
    position_ = 0;
    pending_.clear();
    pendingAt_ = 0;
    return true;
}

void OggStream::close() {
    if (open_) {
        ov_clear(file_.get());
    }
    file_.reset();
    open_ = false;
}

bool OggStream::readFrames(long long frames, std::vector<unsigned char>& into) {
    const std::size_t frameBytes = static_cast<std::size_t>(channels_) * kWordBytes;
    const std::size_t first = into.size();
    into.resize(first + static_cast<std::size_t>(frames) * frameBytes);
    std::size_t done = first;
    while (done < into.size()) {
        int logicalStream = 0;
        const long got =
            ov_read(file_.get(), reinterpret_cast<char*>(into.data() + done),
                    static_cast<int>(std::min<std::size_t>(into.size() - done, 1 << 16)),
                    kBigEndian, kWordBytes, kSigned, &logicalStream);
        if (got == OV_HOLE) {
            continue; // a damaged page is skipped; the stream goes on after it
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    into.resize(done - (done - first) % frameBytes);
    position_ += static_cast<long long>((into.size() - first) / frameBytes);
    return into.size() > first;
}

void OggStream::crossSeam(long long fade) {
    std::vector<unsigned char> tail;
    std::vector<unsigned char> head;
    readFrames(fade, tail);
    if (ov_pcm_seek(file_.get(), loop_.start - fade) != 0) {
        // Cannot go back: the next read finds the end and stops there.
        pending_ = std::move(tail);
        return;
    }
    position_ = loop_.start - fade;
    readFrames(fade, head);
    const std::size_t samples = std::min(tail.size(), head.size()) / kWordBytes;
    const std::size_t perFrame = static_cast<std::size_t>(channels_);
    for (std::size_t i = 0; i < samples; ++i) {
        // The same music on both sides: a straight line between them.
        const double w =
            (static_cast<double>(i / perFrame) + 0.5) / static_cast<double>(samples / perFrame);
        const auto a = static_cast<std::int16_t>(tail[2 * i] | (tail[2 * i + 1] << 8));
        const auto b = static_cast<std::int16_t>(head[2 * i] | (head[2 * i + 1] << 8));
        const auto v = static_cast<std::int16_t>(std::lround((1.0 - w) * a + w * b));
        tail[2 * i] = static_cast<unsigned char>(v & 0xFF);
        tail[2 * i + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
    }
    pending_ = std::move(tail);
}

std::size_t OggStream::readLooping(std::span<unsigned char> out) {
    const std::size_t frameBytes = static_cast<std::size_t>(channels_) * kWordBytes;
    const long long loopEnd = loop_.start + loop_.frames;
    const long long fade = std::min({kSeamFrames, loop_.start, loop_.frames / 2});
    std::size_t done = 0;
    bool rewound = false;
    while (open_ && out.size() - done >= frameBytes) {
        if (pendingAt_ < pending_.size()) {
            const std::size_t n = std::min(pending_.size() - pendingAt_, out.size() - done);
            const std::size_t whole = n - n % frameBytes;
            std::memcpy(out.data() + done, pending_.data() + pendingAt_, whole);
            done += whole;
            pendingAt_ += whole;
            continue;
        }
        pending_.clear();
        pendingAt_ = 0;
        if (fade > 0 && position_ == loopEnd - fade) {
            crossSeam(fade);
            if (pending_.empty()) {
                break;
            }
            continue;
        }
        const long long until = (fade > 0 ? loopEnd - fade : loopEnd) - position_;
        std::size_t want = std::min<std::size_t>(out.size() - done, 1 << 16);
        want = std::min(want - want % frameBytes,
                        static_cast<std::size_t>(std::max(0LL, until)) * frameBytes);
        int logicalStream = 0;
        const long got =
            want == 0
                ? 0
                : ov_read(file_.get(), reinterpret_cast<char*>(out.data() + done),
                          static_cast<int>(want), kBigEndian, kWordBytes, kSigned, &logicalStream);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
            position_ += got / static_cast<long>(frameBytes);
            rewound = false;
        } else if (got == OV_HOLE) {
            continue; // a damaged page is skipped; the stream goes on after it
        } else {
            // The loop's end, the stream's end or an error: back to the
            // loop's start, exact to the sample, unless that gives nothing.
            if (rewound || ov_pcm_seek(file_.get(), loop_.start) != 0) {
                break;
            }
            position_ = loop_.start;
            rewound = true;
        }
    }
    return done;
}

} // namespace kestrava
