// Cube maps that load after the first frame. At start-up only the sky in
// view is needed; the others are registered at once (their records exist,
// with GL name 0) and decoded to pixels on a worker thread (the sky shown
// first while the rest of start-up runs, the others once the first frame is
// presented), then uploaded a part a frame. A map asked for before its turn
// is finished on the spot: decoded on the asking thread, unless the worker
// is at it before the first frame, at full priority (then it is awaited).
// GL calls stay on the thread that calls finish and framePresented; the
// worker only reads files. Missing or bad faces are filled as for any cube
// map (CubeFaces.h). Where no worker thread can be made, every map is
// decoded on the asking thread when it is asked for.
#pragma once

#include "assets/CubeFaces.h"

#include <array>
#include <condition_variable>
#include <list>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace kestrava {

class Texture;

class LateCubeMaps {
  public:
    // The worker thread's name (at most 15 characters, the kernel's limit).
    static constexpr const char* kWorkerName = "kestrava-skies";

    LateCubeMaps() = default;
    ~LateCubeMaps();
    LateCubeMaps(const LateCubeMaps&) = delete;
    LateCubeMaps& operator=(const LateCubeMaps&) = delete;

    // Queues `texture` (named already, not yet uploaded) to be filled from
    // the six face files.
    void add(Texture* texture, const std::array<std::string, 6>& paths);
    // True when `texture` is queued and not uploaded yet.
    bool pending(const Texture* texture) const;
    // Uploads `texture` now, decoding it first if need be (GL thread).
    void finish(Texture* texture);
    // Starts the worker on `first` (the sky shown first; null for none) while
    // the rest of start-up goes on; it waits for the first frame to be
    // presented before it takes the others.
    void start(const Texture* first);
    // Run by the worker, on its own thread, before it decodes the maps the
    // first frame does not need: the shell lowers the thread's priority
    // there, so that work takes only the time the frames leave over. Set it
    // before start; null (the default) leaves the thread as it is.
    void setBackgroundSetup(void (*setup)()) { backgroundSetup_ = setup; }
    // Run when the worker is asked to stop, on the asking thread, with the
    // worker's kernel thread id and while the worker surely still runs: the
    // shell raises the worker's priority back there. At the lowest priority
    // on a busy machine, what the worker must finish before it can stop
    // (the rest of a decode step, the pages it faults in) took it seconds,
    // and the exit waited. Set it on the thread that will ask; null (the
    // default) does nothing.
    void setStopSetup(void (*setup)(long threadId)) { stopSetup_ = setup; }
    // The schedule, told by the shell after each frame is presented (GL
    // thread): after the first frame the worker goes on to the other maps;
    // after each later one, one part (Texture::uploadCubeMapPart) of a map
    // the worker has decoded is uploaded.
    void framePresented();
    // Waits for the worker and forgets every map not uploaded yet.
    void clear();
    // Asks the worker to stop and returns at once; clear still waits for it.
    // The exit asks as soon as the window is gone, so that the worker, at
    // the lowest priority, winds down while the player's files are written.
    void requestStop();

  private:
    enum class State { Queued, Decoding, Decoded, Uploaded };
    // Where the schedule stands; only ever moves down this list until clear.
    enum class Phase {
        // The worker, if any, decodes the sky shown first at full priority;
        // whoever needs that map meanwhile waits for it.
        BeforeFirstFrame,
        // The first frame is out: the worker may take the other maps.
        FirstFramePresented,
        // The worker runs its background set-up and decodes at whatever
        // priority that left it: a map asked for is then decoded on the
        // asking thread too, and the first decode to end is kept.
        Background,
    };
    struct Entry {
        Texture* texture = nullptr;
        std::array<std::string, 6> paths;
        State state = State::Queued;
        CubeFaces faces;
        int uploadPart = 0;
    };

    Entry* find(const Texture* texture);
    // The next part of a decoded map, or every part left when `whole`.
    void upload(Entry& entry, bool whole);
    // Queued to Decoded, without the lock while it reads the files; what a
    // decode that ends second or is stopped read is dropped. On the worker
    // it also hands the GL thread the pages for the storage.
    void decode(Entry& entry, std::unique_lock<std::mutex>& lock, DecodeThreads threads,
                bool handPagesOver, const std::stop_token& stop = {});
    void work(const std::stop_token& stop, const Texture* first);

    // A list, so entries stay put while the worker decodes into one.
    std::list<Entry> entries_;
    mutable std::mutex mutex_;
    // Signals a map decoded, and a change of phase.
    std::condition_variable_any changed_;
    std::jthread worker_;
    void (*backgroundSetup_)() = nullptr;
    void (*stopSetup_)(long threadId) = nullptr;
    Phase phase_ = Phase::BeforeFirstFrame;
};

} // namespace kestrava
