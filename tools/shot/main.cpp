// kestrava-shot: runs the real game headless (under Xvfb) for a scripted
// number of ticks, applying the game's own input calls at given ticks and
// saving PNG frames; or a recorded game played the same way (ReplayFrames.h).
// Same window, start-up, tick and paint as the shell; no renderer of its own.
// Usage: kestrava-shot SCRIPT ("-" reads the script from standard input), or
// kestrava-shot --replay FILE --frames DIR [--size WxH] [--every N]
// [--video FILE.webm]. It finds its data as the game does, without --data.
#include "app/DataRoot.h"
#include "app/GameWindow.h"
#include "assets/AssetStore.h"
#include "game/Controls.h"
#include "game/GameState.h"
#include "game/OptionTable.h"
#include "game/Paint.h"
#include "game/Startup.h"
#include "home/Settings.h"
#include "math/Random.h"
#include "render/Screenshot.h"
#include "replay/WorldStep.h"
#include "tools/shot/ReplayFrames.h"
#include "tools/shot/ShotScript.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace kestrava::shot {

namespace {

int keyCode(const std::string& name) {
    return name.size() == 1 ? static_cast<unsigned char>(name[0]) : 0;
}

// An option by its key, set as given: also to values the panel cannot reach
// (a sky or a hull that does not exist, to see nothing drawn for it).
bool setOption(const std::string& key, const std::string& value) {
    const std::optional<std::size_t> row = optionRow(key);
    if (!row) {
        return false;
    }
    const OptionEntry& option = kOptionTable[*row];
    if (option.kind == OptionKind::Slider) {
        gameState().*option.slider = std::stof(value);
    } else {
        gameState().*option.choice = std::stoi(value);
    }
    return true;
}

// The panel's options by their keys, plus what the HUD shows and the
// panel's and the pause's flags.
bool setValue(const std::string& name, const std::string& value) {
    GameState& game = gameState();
    if (setOption(name, value)) {
        return true;
    }
    if (name == "score") {
        game.score = static_cast<unsigned>(std::stoul(value));
    } else if (name == "bestScore") {
        game.bestScore = static_cast<unsigned>(std::stoul(value));
    } else if (name == "panelVisible") {
        game.panelVisible = value != "0";
    } else if (name == "paused") {
        game.paused = value != "0";
    } else {
        return false;
    }
    return true;
}

// Every step but "shot", which needs the frame painted first.
bool apply(const ShotStep& step) {
    const auto& a = step.args;
    if (step.verb == "key" && a[0] == "F1") {
        // The shell's own key for the controls list, which has no ASCII code.
        toggleControls();
    } else if (step.verb == "key") {
        onKeyDown(keyCode(a[0]));
        onKeyUp(keyCode(a[0]));
    } else if (step.verb == "key-down") {
        onKeyDown(keyCode(a[0]));
    } else if (step.verb == "key-up") {
        onKeyUp(keyCode(a[0]));
    } else if (step.verb == "mouse-down") {
        onMouseDown(std::stoi(a[0]), std::stoi(a[1]), std::stoi(a[2]));
    } else if (step.verb == "mouse-move") {
        onMouseMove(std::stoi(a[0]), std::stoi(a[1]));
    } else if (step.verb == "mouse-up") {
        onMouseUp(std::stoi(a[0]));
    } else if (step.verb == "zoom-in") {
        zoomIn();
    } else if (step.verb == "zoom-out") {
        zoomOut();
    } else if (step.verb == "seed") {
        seedRandom(static_cast<unsigned>(std::stoul(a[0])));
    } else if (step.verb == "set") {
        return setValue(a[0], a[1]);
    }
    return true;
}

int run(const ShotScript& script, const std::string& dataDirectory) {
    GameWindow window;
    std::string error;
    // The size of a first start: no settings file is read here.
    const Settings firstStart;
    if (!window.create(firstStart.windowWidth, firstStart.windowHeight, false, error)) {
        std::fprintf(stderr, "kestrava-shot: %s\n", error.c_str());
        return 1;
    }
    startGame({.dataDirectory = dataDirectory});
    window.show();
    std::size_t next = 0;
    while (gameState().tickCount < static_cast<std::uint32_t>(script.ticks)) {
        const int tick = static_cast<int>(gameState().tickCount);
        SDL_PumpEvents();
        int width = 0;
        int height = 0;
        window.drawableSize(width, height);
        setViewSize(width, height);
        std::size_t first = next;
        for (; next < script.steps.size() && script.steps[next].tick == tick; ++next) {
            const ShotStep& step = script.steps[next];
            if (step.verb != "shot" && !apply(step)) {
                std::fprintf(stderr, "kestrava-shot: tick %d: cannot %s\n", tick,
                             step.verb.c_str());
                return 1;
            }
        }
        stepWorld(nullptr, nullptr);
        paintFrame(width, height);
        for (std::size_t i = first; i < next; ++i) {
            const ShotStep& step = script.steps[i];
            if (step.verb == "shot" && !saveFramePng(width, height, step.args[0])) {
                std::fprintf(stderr, "kestrava-shot: cannot write %s\n", step.args[0].c_str());
                return 1;
            }
        }
        window.present();
    }
    return 0;
}

} // namespace

} // namespace kestrava::shot

namespace {

constexpr const char* kUsage =
    "usage: kestrava-shot SCRIPT   (\"-\" reads standard input)\n"
    "       kestrava-shot --replay FILE --frames DIR [--size WxH] [--every N]\n"
    "                     [--video FILE.webm]\n";

std::string dataRootOrSay() {
    const kestrava::DataRootSearch search =
        kestrava::findDataRoot(kestrava::processDataRootSources(std::nullopt));
    if (search.found.empty()) {
        std::fprintf(stderr, "kestrava-shot: %s",
                     kestrava::dataRootNotFoundMessage(search).c_str());
    }
    return search.found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--replay") {
        kestrava::shot::ReplayFramesOptions options;
        std::string error;
        if (!kestrava::shot::parseReplayFramesArgs(std::vector<std::string>(argv + 1, argv + argc),
                                                   options, error)) {
            std::fprintf(stderr, "kestrava-shot: %s\n%s", error.c_str(), kUsage);
            return 2;
        }
        const std::string data = dataRootOrSay();
        return data.empty() ? 1 : kestrava::shot::renderReplayFrames(options, data);
    }
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    kestrava::shot::ShotScript script;
    std::string error;
    std::ifstream file;
    std::istream* in = &std::cin;
    if (std::string(argv[1]) != "-") {
        file.open(argv[1]);
        if (!file) {
            std::fprintf(stderr, "kestrava-shot: cannot open %s\n", argv[1]);
            return 2;
        }
        in = &file;
    }
    if (!kestrava::shot::parseShotScript(*in, script, error)) {
        std::fprintf(stderr, "kestrava-shot: %s\n", error.c_str());
        return 2;
    }
    const std::string data = dataRootOrSay();
    return data.empty() ? 1 : kestrava::shot::run(script, data);
}
