// panellayout: prints the options panel's layout (render/PanelLayout.h) and
// its number of rows (game/OptionTable.h) as shell assignments, for scripts
// that point at knobs and read the panel off screenshots: they eval its
// output rather than copy the numbers. Whole pixels, y downward from the
// window's top as xdotool and the screenshots count.
#include "render/PanelLayout.h"
#include "game/OptionTable.h"

#include <cstdio>

int main() {
    using namespace kestrava::panel;
    std::printf("panel_track_left=%d\n", static_cast<int>(kTrackLeft));
    std::printf("panel_track_width=%d\n", static_cast<int>(kTrackWidth));
    std::printf("panel_top=%d\n", static_cast<int>(kTop));
    std::printf("panel_row_spacing=%d\n", static_cast<int>(kRowSpacing));
    std::printf("panel_caption_end=%d\n", static_cast<int>(kCaptionEnd));
    std::printf("panel_rows=%zu\n", kestrava::kOptionTable.size());
    return 0;
}
