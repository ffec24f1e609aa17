// The one pass listener of the process; see FramePasses.h.
#include "render/FramePasses.h"

namespace kestrava {

namespace {
FramePassListener passListener = nullptr;
} // namespace

void setFramePassListener(FramePassListener listener) {
    passListener = listener;
}

void endFramePass(FramePass pass) {
    if (passListener) {
        passListener(pass);
    }
}

} // namespace kestrava
