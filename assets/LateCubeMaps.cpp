// The worker decodes the sky shown first a thread a face, as start-up waits
// for it, and the others in order, one face after another on its own
// thread, so a frame in flight keeps the other core. An upload can fall in
// the middle of a frame, so it leaves the cube-map target's binding and
// enable state as it found them.
#include "assets/LateCubeMaps.h"

#include "assets/HeapPages.h"
#include "assets/Texture.h"

#include <GL/glew.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <system_error>

namespace kestrava {

LateCubeMaps::~LateCubeMaps() {
    clear();
}

void LateCubeMaps::add(Texture* texture, const std::array<std::string, 6>& paths) {
    std::lock_guard lock(mutex_);
    Entry& entry = entries_.emplace_back();
    entry.texture = texture;
    entry.paths = paths;
}

LateCubeMaps::Entry* LateCubeMaps::find(const Texture* texture) {
    for (Entry& entry : entries_) {
        if (entry.texture == texture) {
            return &entry;
        }
    }
    return nullptr;
}

bool LateCubeMaps::pending(const Texture* texture) const {
    std::lock_guard lock(mutex_);
    for (const Entry& entry : entries_) {
        if (entry.texture == texture) {
            return entry.state != State::Uploaded;
        }
    }
    return false;
}

void LateCubeMaps::finish(Texture* texture) {
    std::unique_lock lock(mutex_);
    Entry* entry = find(texture);
    if (entry == nullptr || entry->state == State::Uploaded) {
        return;
    }
    // Once the first frame is out the worker may run at the lowest priority,
    // and on a busy machine waiting for it held the game still for many
    // seconds: a map it has begun is then decoded here too, and whichever
    // decode ends first is kept.
    if (entry->state == State::Queued ||
        (entry->state == State::Decoding && phase_ == Phase::Background)) {
        // Someone waits for it: all six faces side by side, here, where the
        // storage is allocated next, so there are no pages to hand over.
        decode(*entry, lock, DecodeThreads::OneEach, false);
    }
    changed_.wait(lock, [entry] { return entry->state == State::Decoded; });
    lock.unlock();
    upload(*entry, true);
}

void LateCubeMaps::start(const Texture* first) {
    if (worker_.joinable()) {
        return;
    }
    try {
        worker_ = std::jthread([this, first](const std::stop_token& stop) { work(stop, first); });
    } catch (const std::system_error& error) {
        // Out of threads (EAGAIN): every map stays queued and is decoded on
        // the GL thread when it is asked for.
        std::fprintf(stderr, "kestrava: skies load when shown (no thread for them: %s)\n",
                     error.what());
    }
}

void LateCubeMaps::framePresented() {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        first = phase_ == Phase::BeforeFirstFrame;
    }
    if (first) {
        start(nullptr);
        std::lock_guard lock(mutex_);
        phase_ = Phase::FirstFramePresented;
        changed_.notify_all();
        return;
    }
    Entry* ready = nullptr;
    {
        std::lock_guard lock(mutex_);
        for (Entry& entry : entries_) {
            if (entry.state == State::Decoded) {
                ready = &entry;
                break;
            }
        }
    }
    if (ready != nullptr) {
        upload(*ready, false);
    }
}

void LateCubeMaps::clear() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    std::lock_guard lock(mutex_);
    entries_.clear();
    phase_ = Phase::BeforeFirstFrame;
}

void LateCubeMaps::requestStop() {
    worker_.request_stop();
}

// Only the GL thread uploads, and the worker leaves a decoded entry alone,
// so the faces are read here without the lock.
void LateCubeMaps::upload(Entry& entry, bool whole) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &bound);
    const GLboolean enabled = glIsEnabled(GL_TEXTURE_CUBE_MAP);
    bool done = false;
    do {
        done = entry.texture->uploadCubeMapPart(entry.faces, entry.uploadPart);
    } while (!done && whole);
    glBindTexture(GL_TEXTURE_CUBE_MAP, static_cast<GLuint>(bound));
    if (!enabled) {
        glDisable(GL_TEXTURE_CUBE_MAP);
    }
    if (!done) {
        return;
    }
    std::lock_guard lock(mutex_);
    entry.faces = CubeFaces{};
    entry.state = State::Uploaded;
}

void LateCubeMaps::decode(Entry& entry, std::unique_lock<std::mutex>& lock, DecodeThreads threads,
                          bool handPagesOver, const std::stop_token& stop) {
    entry.state = State::Decoding;
    lock.unlock();
    CubeFaces faces;
    try {
        // At the lowest priority on a busy machine, a whole map took the
        // worker many seconds, and the game's exit waited for it: a stop
        // ends it.
        faces = decodeCubeFaces(entry.paths, Texture::kReflectionFaceSize, threads, stop);
    } catch (const std::exception&) {
        // Whatever the decode could not get (memory, most likely), the map
        // still ends decoded, empty, so no one waits for it for ever and
        // the game goes on with a plain sky.
        faces = CubeFaces{};
    }
    if (handPagesOver && !stop.stop_requested()) {
        heap::faultInHeap(heap::cubeMapHeapBytes(static_cast<std::size_t>(faces.size)), stop);
    }
    lock.lock();
    // Stopped, or the other decode of a map asked for in the meantime ended
    // first.
    if (stop.stop_requested() || entry.state != State::Decoding) {
        return;
    }
    entry.faces = std::move(faces);
    entry.state = State::Decoded;
    changed_.notify_all();
}

void LateCubeMaps::work(const std::stop_token& stop, const Texture* first) {
    // A name of its own in top -H and /proc/PID/task, where a maintainer
    // (and the soak, before its baseline) can see whether skies are still
    // being read; the thread ends when none is left.
    pthread_setname_np(pthread_self(), kWorkerName);
    // Runs on whichever thread asks for the stop, and this thread cannot end
    // while it does, so the id it hands over is still this thread's.
    const std::stop_callback onStop(stop, [this, threadId = static_cast<long>(gettid())] {
        if (stopSetup_ != nullptr) {
            stopSetup_(threadId);
        }
    });
    std::unique_lock lock(mutex_);
    Entry* shownFirst = find(first);
    if (shownFirst != nullptr && shownFirst->state == State::Queued) {
        decode(*shownFirst, lock, DecodeThreads::OneEach, true, stop);
    }
    // The first frame needs both cores; the other skies can wait for it.
    if (!changed_.wait(lock, stop, [this] { return phase_ != Phase::BeforeFirstFrame; })) {
        return;
    }
    phase_ = Phase::Background;
    // Decoding beside a frame in flight took a core from llvmpipe's threads
    // and stretched each frame of the first second to 22 to 35 ms.
    if (backgroundSetup_ != nullptr) {
        backgroundSetup_();
    }
    for (Entry& entry : entries_) {
        if (stop.stop_requested()) {
            return;
        }
        if (entry.state == State::Queued) {
            decode(entry, lock, DecodeThreads::Caller, true, stop);
        }
    }
}

} // namespace kestrava
