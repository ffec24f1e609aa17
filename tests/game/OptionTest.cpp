// The options panel's logic without a window: the choice accumulator at the
// ends and its one step per call, the slider clamps and printed values, the
// strict hit radius around the knob's tip, grabbing, and rows editing
// exactly their table field.
#include "game/Option.h"
#include "game/OptionRows.h"
#include "render/PanelLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kestrava {
namespace {

// One run of drags on a choice. Every entry in drags is a separate drag() call in pixels, since a
// call moves the value by one step at most; accumulator is what is left after the last call.
struct ChoiceCase {
    const char* what;
    int min;
    int max;
    int start;
    std::vector<float> drags;
    int value;
    float accumulator;
};

class ChoiceDrag : public ::testing::TestWithParam<ChoiceCase> {};

// Steps are a share of the layout's 300-pixel track.
TEST_P(ChoiceDrag, StepsAndAccumulates) {
    // One step is the track divided by max - min: 300 pixels for the range 0 to 1, 150 for 0 to 2.
    // Another track width would make the numbers in the table wrong.
    static_assert(panel::kTrackWidth == 300.0f, "the drags below are in 300-pixel tracks");
    const ChoiceCase& c = GetParam();
    const OptionEntry entry = choiceOption("c", "c", &GameState::playerModel, c.min, c.max);
    GameState game;
    game.playerModel = c.start;
    Option option(entry, game);
    for (float dx : c.drags) {
        option.drag(dx);
    }
    EXPECT_EQ(game.playerModel, c.value);
    EXPECT_FLOAT_EQ(option.dragAccumulator(), c.accumulator);
}

// A step needs the accumulator strictly past the step length and then sets it to 0, dropping the
// rest: 1000 on a 150-pixel step moves by one and leaves 0. Where no step is possible the pixels
// pile up, so after 500 beyond the maximum a drag of -800 only reaches -300, exactly one step, and
// -801 is needed to move down. In the row of three 151s the first two step to 2 and the third
// stays as 151.
INSTANTIATE_TEST_SUITE_P(
    Table, ChoiceDrag,
    ::testing::Values(
        ChoiceCase{"at max the accumulator keeps growing", 0, 1, 1, {500}, 1, 500},
        ChoiceCase{"back from max: 800 left is not yet enough", 0, 1, 1, {500, -800}, 1, -300},
        ChoiceCase{"back from max: past 800 left steps down", 0, 1, 1, {500, -801}, 0, 0},
        ChoiceCase{"at min nothing changes", 0, 2, 0, {-500}, 0, -500},
        ChoiceCase{"exactly one step is not past it", 0, 2, 0, {150}, 0, 150},
        ChoiceCase{"slow drag steps after 150", 0, 2, 0, {75, 76}, 1, 0},
        ChoiceCase{"slow drag steps every 150", 0, 2, 0, {151, 151, 151}, 2, 151},
        ChoiceCase{"a jump steps once", 0, 2, 0, {1000}, 1, 0},
        ChoiceCase{"an empty range never steps", 3, 3, 3, {1000, -5000}, 3, -4000}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A drag of dx adds dx / 300 to the value, so 30 pixels take 0.5 to 0.6. 400 pixels would give
// about 1.83 and must stop at exactly 1.
struct SliderCase {
    float start;
    float dx;
    float value;
    const char* text;
};

TEST(SliderDrag, ClampsToExactEndsAndPrintsTwoDecimals) {
    const SliderCase cases[] = {
        {0.5f, 0.0f, 0.5f, "0.50"},    {0.5f, 30.0f, 0.6f, "0.60"},  {0.5f, 400.0f, 1.0f, "1.00"},
        {0.5f, -400.0f, 0.0f, "0.00"}, {0.2f, -60.0f, 0.0f, "0.00"},
    };
    const OptionEntry entry = sliderOption("s", "s", &GameState::spawnRate);
    for (const SliderCase& c : cases) {
        GameState game;
        game.spawnRate = c.start;
        Option option(entry, game);
        option.drag(c.dx);
        EXPECT_FLOAT_EQ(game.spawnRate, c.value) << c.start << " + " << c.dx;
        // The text is checked as well as the number because a tiny negative remainder, as from 0.2
        // less 60 pixels, could pass for 0 yet print with a minus sign.
        EXPECT_EQ(option.valueText(), c.text) << c.start << " + " << c.dx;
    }
}

struct HitCase {
    const char* what;
    float slider;
    // The row handed to hitTest. The point itself is still measured from row 0, so a hit on row 3
    // needs a dy of three row spacings downward, which is negative.
    int row;
    // The point, from row 0's knob tip for a slider at 0, y upward.
    float dx;
    float dy;
    bool hit;
};

class KnobHit : public ::testing::TestWithParam<HitCase> {};

// The slider's value is set before the test because the tip moves along the track with it: at 1 it
// sits a whole track width right of where it is at 0.
TEST_P(KnobHit, MeasuresFromTheTipStrictly) {
    const HitCase& c = GetParam();
    const OptionEntry entry = sliderOption("s", "s", &GameState::spawnRate);
    GameState game;
    game.spawnRate = c.slider;
    const Option option(entry, game);
    const float height = 600.0f;
    EXPECT_EQ(
        option.hitTest(c.row, height, panel::kTrackLeft + c.dx, panel::rowY(0, height) + c.dy),
        c.hit);
}

// 11 * 11 + 2 * 2 lies exactly on the radius.
static_assert(panel::kHitRadiusSquared == 125.0);
// The limit is on the squared distance: 12 straight above gives 144, over 125, and misses. The
// rows for sliders at 1 check both the new place of the tip and that the old one no longer
// answers.
INSTANTIATE_TEST_SUITE_P(
    Table, KnobHit,
    ::testing::Values(
        HitCase{"the knob's top, inside the triangle", 0, 0, 0, panel::kKnobHeight, true},
        HitCase{"12 above misses", 0, 0, 0, 12, false},
        HitCase{"squared distance exactly the radius's misses", 0, 0, 11, 2, false},
        HitCase{"row 3 sits three rows lower", 0, 3, 0, -3 * panel::kRowSpacing, true},
        HitCase{"row 3 is not at row 0", 0, 3, 0, 0, false},
        HitCase{"the tip moves with the value", 1, 0, panel::kTrackWidth, 0, true},
        HitCase{"a slider at 1 is not at 0", 1, 0, 0, 0, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(KnobHit, TipYIsTruncatedBeforeMeasuring) {
    const OptionEntry entry = sliderOption("s", "s", &GameState::spawnRate);
    GameState game;
    game.spawnRate = 0.0f;
    const Option option(entry, game);
    // The tip at 550.9 is measured from 550: 11 below it hits, 11.9 would not.
    const float height = 600.9f;
    // The cast repeats the truncation. Squared, 11 is 121 and inside the radius, while 11.9 is
    // about 141.6 and outside, so the hit below fails if the fraction is kept.
    const double tipY = static_cast<int>(panel::rowY(0, height));
    EXPECT_TRUE(option.hitTest(0, height, panel::kTrackLeft, tipY - 11.0));
}

// Value 1 in the range 0 to 2 is half the track. The hit is tried on row 2 at the knob's own x, so
// drawing position and hit position must agree for a choice too.
TEST(ChoiceKnob, SitsAtItsShareOfTheTrackAndPrintsUnsigned) {
    const OptionEntry entry = choiceOption("c", "c", &GameState::sky, 0, 2);
    GameState game;
    game.sky = 1;
    const Option option(entry, game);
    EXPECT_FLOAT_EQ(option.knobX(), panel::kTrackLeft + panel::kTrackWidth / 2.0f);
    EXPECT_EQ(option.valueText(), "1");
    EXPECT_TRUE(option.hitTest(2, 600.0f, option.knobX(), panel::rowY(2, 600.0f)));
}

// What a settings file may set: a slider anything in [0, 1], a choice a whole
// number in its range; anything else leaves the field as it was.
TEST(OptionValue, SetsOnlyValuesInTheRowsRange) {
    struct Case {
        bool slider;
        float v;
        bool taken;
    };
    // Comparisons with NaN are false, so a range check written as "below min or above max" would
    // let it through; both kinds of option are tried with it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const OptionEntry slider = sliderOption("s", "s", &GameState::spawnRate);
    const OptionEntry choice = choiceOption("c", "c", &GameState::showFires, 0, 2);
    for (const Case c :
         {Case{true, 0.0f, true}, Case{true, 1.0f, true}, Case{true, 0.37f, true},
          Case{true, 1.01f, false}, Case{true, -0.01f, false}, Case{true, nan, false},
          Case{false, 2.0f, true}, Case{false, 1.0f, true}, Case{false, 3.0f, false},
          Case{false, 0.5f, false}, Case{false, -1.0f, false}, Case{false, nan, false}}) {
        GameState game;
        // The start differs from the slider values that are accepted, so a setValue that returned
        // true without writing would be noticed.
        game.spawnRate = 0.25f;
        Option option(c.slider ? slider : choice, game);
        const float before = option.value();
        EXPECT_EQ(option.setValue(c.v), c.taken) << c.slider << " " << c.v;
        // A refused value must leave the old one in place, not a clamped one: 1.01 leaves 0.25,
        // not 1.
        EXPECT_EQ(option.value(), c.taken ? c.v : before) << c.slider << " " << c.v;
    }
}

// Each of the game's rows edits its own field and no other.
TEST(OptionRows, EachRowEditsItsFieldOfTheGame) {
    gameState() = GameState{};
    const std::span<Option> rows = optionRows();
    ASSERT_EQ(rows.size(), kOptionTable.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].key());
        // The address is compared, so the lookup must give the row in the span itself and not a
        // copy.
        EXPECT_EQ(findOptionRow(rows[i].key()), &rows[i]);
        // A copy of the whole game before the edit, against which the other rows are compared.
        GameState before = gameState();
        // The same 1 goes to every row, so it has to lie in the range of each choice in the table;
        // the test stops here if a new one does not allow it.
        ASSERT_TRUE(rows[i].setValue(1.0f));
        const OptionEntry& entry = kOptionTable[i];
        if (entry.kind == OptionKind::Slider) {
            EXPECT_EQ(gameState().*entry.slider, 1.0f);
        } else {
            EXPECT_EQ(gameState().*entry.choice, 1);
        }
        for (std::size_t j = 0; j < rows.size(); ++j) {
            if (j != i) {
                // The old value is read through a temporary Option on the copy, using the same
                // table entry, so a row that writes to another row's field shows up under that
                // row's key.
                EXPECT_EQ(rows[j].value(), Option(kOptionTable[j], before).value())
                    << rows[j].key();
            }
        }
        // Back to the defaults, so that one row's edit does not hide in the next row's comparison.
        gameState() = GameState{};
    }
    EXPECT_EQ(findOptionRow("no_such_option"), nullptr);
}

// The grab is shared by all options, not kept per row, so it has to be cleared when the rows are
// reset. After that reset the test looks only at the shared pointer and no longer uses its
// reference to the row.
TEST(OptionGrab, GrabNamesTheOptionAndANewPanelLetsGo) {
    Option& option = optionRows()[0];
    option.grab();
    EXPECT_EQ(Option::grabbedOption(), &option);
    Option::release();
    EXPECT_EQ(Option::grabbedOption(), nullptr);
    option.grab();
    resetOptionRows();
    EXPECT_EQ(Option::grabbedOption(), nullptr);
}

} // namespace
} // namespace kestrava
