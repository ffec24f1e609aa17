// Generation order and file output of the asset set. Each file is written
// whole to a temporary name and renamed, so an interrupted run never leaves
// a truncated asset under its real name.
#include "tools/assetgen/AssetSet.h"

#include "tools/assetgen/MeshCatalog.h"
#include "tools/assetgen/Music.h"
#include "tools/assetgen/ObjWriter.h"
#include "tools/assetgen/Skies.h"
#include "tools/assetgen/Sound.h"
#include "tools/assetgen/Textures.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace kestrava::assetgen {
namespace {

namespace fs = std::filesystem;

// Uses the error-code form of rename, so a failure comes back as text instead of an exception.
bool moveIntoPlace(const fs::path& temp, const fs::path& path, std::string& error) {
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool writeBytes(const fs::path& path, const void* data, size_t size, std::string& error) {
    fs::path temp = path;
    // Appended, not put in place of the extension: fire.png becomes fire.png.tmp. It stays in the
    // target's own folder, so the rename does not have to cross file systems.
    temp += ".tmp";
    {
        // The stream lives in its own scope so that it is flushed and closed before the rename
        // below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    return moveIntoPlace(temp, path, error);
}

bool writeImage(const Image& image, const fs::path& path, std::string& error) {
    fs::path temp = path;
    temp += ".tmp";
    // writePng reports through its returned text, where empty means success. This also clears
    // whatever the caller had in `error`.
    error = writePng(image, temp.string());
    if (!error.empty()) {
        return false;
    }
    return moveIntoPlace(temp, path, error);
}

} // namespace

bool generateAssets(AssetSet& assets, std::string& error) {
    // Encoding six minutes of music is the longest single job: it runs on
    // threads of its own beside everything else, each track's bytes the
    // same whichever thread makes them.
    const struct {
        const char* fileName;
        Mood mood;
    } tracks[] = {{"stormy_music.ogg", Mood::Stormy},
                  {"hills_music.ogg", Mood::Hills},
                  {"mars_music.ogg", Mood::Mars}};
    // Both vectors get their full size before a thread starts. The threads hold references into
    // them, and growing either one would move the elements away. Each thread writes only its own
    // slot, so no lock is needed.
    assets.music.resize(std::size(tracks));
    std::vector<std::string> musicErrors(std::size(tracks));
    std::vector<std::thread> musicThreads;
    for (std::size_t t = 0; t < std::size(tracks); ++t) {
        assets.music[t].fileName = tracks[t].fileName;
        // t is copied because the loop goes on changing it. The rest is captured by reference, so
        // the threads must be joined before this function's locals go.
        musicThreads.emplace_back([&, t] {
            StereoTrack track = synthesiseMusic(tracks[t].mood);
            const std::vector<std::string> loop = {"LOOPSTART=" + std::to_string(track.loopStart),
                                                   "LOOPLENGTH=" +
                                                       std::to_string(track.loopFrames)};
            // The return value is not used: a failed track is recognised after the join by its
            // text in musicErrors.
            encodeOggVorbis({std::move(track.left), std::move(track.right)}, kMusicRate, 0.1f, loop,
                            assets.music[t].ogg, musicErrors[t]);
        });
    }
    assets.meshes = buildAllMeshes();
    const struct {
        const char* name;
        SkyFunction sky;
    } skies[] = {{"stormy", skyStormy}, {"hills", skyHills}, {"mars", skyMars}};
    // The salts follow the order of the table: stormy gets 100, hills 110 and mars 120. Reordering
    // the skies or putting one in between changes what the later ones are rendered with.
    uint32_t salt = 100;
    for (const auto& s : skies) {
        assets.cubeMaps.push_back({s.name, renderCubeMap(s.sky, kCubeFaceSize, salt)});
        salt += 10;
    }
    assets.fire = makeFireTexture();
    assets.hud = makeHudTexture();
    // If the shot fails, the explosion is not encoded and the shot's error stands. The result is
    // kept rather than returned at once, because the music threads are still running.
    const bool effects = encodeOggVorbis(synthesiseLaserShot(), kShotRate, assets.shotOgg, error) &&
                         encodeOggVorbis(synthesiseExplosion(), kShotRate, assets.blastOgg, error);
    // Joining comes before any return, since destroying a thread that is still joinable ends the
    // program. The music errors may be read only after it.
    for (std::thread& t : musicThreads) {
        t.join();
    }
    // An error from the effects takes precedence; otherwise the first failed track in table order
    // is reported, whichever thread finished first.
    for (const std::string& e : musicErrors) {
        if (!e.empty() && error.empty()) {
            error = e;
        }
    }
    return effects && error.empty();
}

bool prepareOutputDirectory(const std::string& dir, std::string& error) {
    std::error_code ec;
    const fs::path root(dir);
    // Creates the root as well, as the parent of Textures. Folders that already exist are no
    // error.
    fs::create_directories(root / "Textures", ec);
    if (ec) {
        error = "cannot create " + (root / "Textures").string() + ": " + ec.message();
        return false;
    }
    // Clears files ending in .obj.bin, so that none made from earlier meshes stays beside newly
    // written ones. Only the root itself is searched, not its subfolders.
    for (const fs::directory_entry& entry : fs::directory_iterator(root, ec)) {
        std::string name = entry.path().filename().string();
        // The length test keeps the subtraction from wrapping below zero. For ship.obj.bin, 12
        // characters long, the comparison starts at 4.
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ".obj.bin") == 0) {
            std::error_code removeError;
            fs::remove(entry.path(), removeError);
            if (removeError) {
                error = "cannot remove stale cache " + entry.path().string() + ": " +
                        removeError.message();
                return false;
            }
        }
    }
    // A folder that cannot be opened gives an empty loop, so the failure shows only here.
    if (ec) {
        error = "cannot list " + root.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Call prepareOutputDirectory first: opening an output file does not create the folder it belongs
// in.
bool writeAssets(const AssetSet& assets, const std::string& dir, std::string& error) {
    const fs::path root(dir);
    // PNG compression dominates the writing, so files are written by a few
    // threads; each file's bytes do not depend on which thread writes it.
    std::vector<std::function<bool(std::string&)>> jobs;
    for (const MeshModel& mesh : assets.meshes) {
        // The jobs refer to the meshes, images and sounds without copying them, so `assets` must
        // stay unchanged until the pool has been joined.
        jobs.emplace_back([&mesh, root](std::string& err) {
            std::string text = writeObjText(mesh);
            return writeBytes(root / mesh.fileName, text.data(), text.size(), err);
        });
    }
    for (const NamedCubeMap& cube : assets.cubeMaps) {
        for (size_t f = 0; f < kCubeFaces; ++f) {
            // f is captured by value, as the job runs after the loop has moved on.
            jobs.emplace_back([&cube, f, root](std::string& err) {
                std::string file = cube.name + kCubeFaceSuffixes[f] + ".png";
                return writeImage(cube.faces[f], root / file, err);
            });
        }
    }
    jobs.emplace_back([&](std::string& err) {
        return writeImage(assets.fire, root / "Textures" / "fire.png", err);
    });
    jobs.emplace_back([&](std::string& err) {
        return writeImage(assets.hud, root / "Textures" / "hud.png", err);
    });
    jobs.emplace_back([&](std::string& err) {
        return writeBytes(root / "ELSHOT.ogg", assets.shotOgg.data(), assets.shotOgg.size(), err);
    });
    jobs.emplace_back([&](std::string& err) {
        return writeBytes(root / "BLAST.ogg", assets.blastOgg.data(), assets.blastOgg.size(), err);
    });
    for (const NamedTrack& track : assets.music) {
        jobs.emplace_back([&track, root](std::string& err) {
            return writeBytes(root / track.fileName, track.ogg.data(), track.ogg.size(), err);
        });
    }
    // One slot per job, sized before the threads start, so each job writes its error without a
    // lock.
    std::vector<std::string> errors(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one thread, and a thread stops once it
        // draws one past the end. A failed job does not stop the others, so the remaining files
        // are still written.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            jobs[i](errors[i]);
        }
    };
    std::vector<std::thread> pool;
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1. 16
    // cores give 4 threads, 2 give 2, and 0 gives 1.
    unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    // Counts from 1 because the calling thread works too: 4 threads means 3 in the pool.
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    // The error slots are complete only once the pool is joined, and the threads use locals of
    // this function until then.
    for (std::thread& t : pool) {
        t.join();
    }
    for (const std::string& e : errors) {
        if (!e.empty()) {
            error = e; // the first failure in job order, whatever thread met it
            return false;
        }
    }
    return true;
}

} // namespace kestrava::assetgen
