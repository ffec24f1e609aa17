// Two decks, each an OpenAL source with its queue of buffers and the stream
// feeding it; the active one fades in while the other fades out. Only the
// service step touches OpenAL and the decks; the setters only record what is
// wanted under the lock, so the game's thread never waits on decoding.
#include "audio/MusicPlayer.h"

#include "audio/OggDecoder.h"
#include "files/FileBytes.h"

#include <AL/al.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace kestrava {

struct MusicPlayer::Deck {
    ALuint source = 0;
    std::array<ALuint, kBuffers> buffers{};
    std::string bytes; // the track's file, which the stream reads from
    OggStream stream;
    int track = -1;
    float fade = 0.0f;
    bool playing = false; // sound queued and meant to be heard
};

MusicPlayer::MusicPlayer() = default;

MusicPlayer::~MusicPlayer() {
    stop();
}

void MusicPlayer::setTracks(std::vector<std::string> paths) {
    paths_ = std::move(paths);
}

void MusicPlayer::start(bool ownThread) {
    if (started_) {
        return;
    }
    started_ = true;
    for (std::unique_ptr<Deck>& deck : decks_) {
        deck = std::make_unique<Deck>();
        alGenSources(1, &deck->source);
        alGenBuffers(kBuffers, deck->buffers.data());
        // Music is not placed in the world: always centred, whatever the listener does.
        alSourcei(deck->source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(deck->source, AL_GAIN, 0.0f);
    }
    if (ownThread) {
        thread_ = std::thread([this] { run(); });
    }
}

void MusicPlayer::stop() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            wanted_.quit = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    for (std::unique_ptr<Deck>& deck : decks_) {
        if (deck) {
            release(*deck);
            alDeleteSources(1, &deck->source);
            alDeleteBuffers(kBuffers, deck->buffers.data());
            deck.reset();
        }
    }
    started_ = false;
}

void MusicPlayer::select(int track) {
    std::lock_guard lock(mutex_);
    wanted_.track = track;
}

void MusicPlayer::setVolume(float gain) {
    std::lock_guard lock(mutex_);
    wanted_.volume = std::clamp(gain, 0.0f, 1.0f);
}

void MusicPlayer::setDimmed(bool dimmed) {
    std::lock_guard lock(mutex_);
    wanted_.dimmed = dimmed;
}

void MusicPlayer::setSuspended(bool suspended) {
    {
        std::lock_guard lock(mutex_);
        wanted_.suspended = suspended;
    }
    wake_.notify_all();
}

unsigned MusicPlayer::underruns() const {
    std::lock_guard lock(mutex_);
    return underruns_;
}

int MusicPlayer::currentTrack() const {
    std::lock_guard lock(mutex_);
    return current_;
}

void MusicPlayer::run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::unique_lock lock(mutex_);
    while (!wanted_.quit) {
        // Hidden, nothing needs refilling: sleep until shown (or asked to quit).
        if (wanted_.suspended && suspended_) {
            wake_.wait(lock, [this] { return wanted_.quit || !wanted_.suspended; });
            last = Clock::now();
            continue;
        }
        wake_.wait_for(lock, std::chrono::duration<double>(kServiceSeconds));
        // A stop wakes the wait: the exit is not held up by one more step
        // (a track's file read and decoded, maybe) that no one would hear.
        if (wanted_.quit) {
            break;
        }
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        lock.unlock();
        service(seconds);
        lock.lock();
    }
}

void MusicPlayer::service(double seconds) {
    Wanted wanted;
    {
        std::lock_guard lock(mutex_);
        wanted = wanted_;
    }
    if (!started_) {
        return;
    }
    if (wanted.track != decks_[static_cast<std::size_t>(active_)]->track) {
        changeTrack(wanted.track);
    }
    if (wanted.suspended != suspended_) {
        suspended_ = wanted.suspended;
        for (std::unique_ptr<Deck>& deck : decks_) {
            if (deck->playing) {
                if (suspended_) {
                    alSourcePause(deck->source);
                } else {
                    alSourcePlay(deck->source);
                }
            }
        }
    }
    if (suspended_) {
        return;
    }
    const float dimTarget = wanted.dimmed ? kDimmedGain : 1.0f;
    const auto dimStep = static_cast<float>(seconds / kDimSeconds * (1.0 - kDimmedGain));
    dim_ = dim_ < dimTarget ? std::min(dimTarget, dim_ + dimStep)
                            : std::max(dimTarget, dim_ - dimStep);
    const auto fadeStep = static_cast<float>(seconds / kFadeSeconds);
    for (std::size_t d = 0; d < decks_.size(); ++d) {
        Deck& deck = *decks_[d];
        if (!deck.playing) {
            continue;
        }
        const bool active = static_cast<int>(d) == active_;
        deck.fade =
            active ? std::min(1.0f, deck.fade + fadeStep) : std::max(0.0f, deck.fade - fadeStep);
        if (!active && deck.fade <= 0.0f) {
            release(deck);
            continue;
        }
        // Equal power across the crossfade: neither track dips the loudness.
        const float shaped = std::sin(deck.fade * 1.5707963f);
        alSourcef(deck.source, AL_GAIN, shaped * wanted.volume * dim_);
        refill(deck);
    }
}

void MusicPlayer::changeTrack(int track) {
    active_ = 1 - active_;
    Deck& incoming = *decks_[static_cast<std::size_t>(active_)];
    // A deck still fading out from an earlier change gives way at once.
    release(incoming);
    load(incoming, track);
    std::lock_guard lock(mutex_);
    current_ = track;
}

void MusicPlayer::load(Deck& deck, int track) {
    deck.track = track;
    deck.fade = 0.0f;
    if (track < 0 || static_cast<std::size_t>(track) >= paths_.size()) {
        return;
    }
    const std::string& path = paths_[static_cast<std::size_t>(track)];
    std::string reason;
    if (!readFileBytes(path, deck.bytes)) {
        reason = "it cannot be read";
    } else {
        const std::span<const unsigned char> bytes(
            reinterpret_cast<const unsigned char*>(deck.bytes.data()), deck.bytes.size());
        reason = checkOggTrack(bytes);
        if (reason.empty() && !deck.stream.open(bytes)) {
            reason = "not an Ogg Vorbis stream";
        }
    }
    if (!reason.empty()) {
        deck.bytes.clear();
        if (warned_.insert(path).second) {
            std::fprintf(stderr, "kestrava: %s: %s; that sky plays without music\n", path.c_str(),
                         reason.c_str());
        }
        return;
    }
    for (ALuint buffer : deck.buffers) {
        fill(deck, buffer);
        alSourceQueueBuffers(deck.source, 1, &buffer);
    }
    alSourcef(deck.source, AL_GAIN, 0.0f);
    deck.playing = true;
    if (!suspended_) {
        alSourcePlay(deck.source);
    }
}

void MusicPlayer::fill(Deck& deck, ALuint buffer) {
    const std::size_t frameBytes = static_cast<std::size_t>(deck.stream.channels()) * 2;
    scratch_.resize(kBufferFrames * frameBytes);
    const std::size_t got = deck.stream.readLooping(scratch_);
    alBufferData(buffer, deck.stream.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 scratch_.data(), static_cast<ALsizei>(got), deck.stream.rate());
}

void MusicPlayer::refill(Deck& deck) {
    ALint processed = 0;
    alGetSourcei(deck.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(deck.source, 1, &buffer);
        fill(deck, buffer);
        alSourceQueueBuffers(deck.source, 1, &buffer);
    }
    ALint state = AL_PLAYING;
    alGetSourcei(deck.source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
        // Every buffer ran out before this step came: start again, and count it.
        alSourcePlay(deck.source);
        std::lock_guard lock(mutex_);
        ++underruns_;
    }
}

void MusicPlayer::release(Deck& deck) {
    if (deck.source != 0) {
        alSourceStop(deck.source);
        alSourcei(deck.source, AL_BUFFER, 0); // unqueues every buffer
    }
    deck.stream.close();
    deck.bytes.clear();
    deck.playing = false;
    deck.fade = 0.0f;
    deck.track = -1;
}

} // namespace kestrava
