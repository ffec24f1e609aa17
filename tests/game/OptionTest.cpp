// The options panel's logic without a window: the choice accumulator at the
// ends and its one step per call, the slider clamps and printed values, the
// strict hit radius around the knob's tip, and grabbing.
#include "game/Option.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kestrava {
namespace {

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

TEST_P(ChoiceDrag, StepsAndAccumulates) {
    const ChoiceCase& c = GetParam();
    int value = c.start;
    Option option = Option::choice("c", "c", &value, c.min, c.max);
    for (float dx : c.drags) {
        option.drag(dx);
    }
    EXPECT_EQ(value, c.value);
    EXPECT_FLOAT_EQ(option.dragAccumulator(), c.accumulator);
}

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
    for (const SliderCase& c : cases) {
        float value = c.start;
        Option option = Option::slider("s", "s", &value);
        option.drag(c.dx);
        EXPECT_FLOAT_EQ(value, c.value) << c.start << " + " << c.dx;
        EXPECT_EQ(option.valueText(), c.text) << c.start << " + " << c.dx;
    }
}

struct HitCase {
    const char* what;
    float slider;
    int row;
    float height;
    double x;
    double y;
    bool hit;
};

class KnobHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(KnobHit, MeasuresFromTheTipStrictly) {
    const HitCase& c = GetParam();
    float value = c.slider;
    const Option option = Option::slider("s", "s", &value);
    EXPECT_EQ(option.hitTest(c.row, c.height, c.x, c.y), c.hit);
}

// Row 0 of a 600-pixel frame has its tip at (210, 550) for a slider at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, KnobHit,
    ::testing::Values(HitCase{"10 above the tip, inside the triangle", 0, 0, 600, 210, 560, true},
                      HitCase{"12 above misses", 0, 0, 600, 210, 562, false},
                      HitCase{"squared distance exactly 125 misses", 0, 0, 600, 221, 552, false},
                      HitCase{"row 3 sits 60 lower", 0, 3, 600, 210, 490, true},
                      HitCase{"the tip moves with the value", 1, 0, 600, 510, 550, true},
                      HitCase{"tip y is truncated before measuring", 0, 0, 600.9f, 210, 539, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ChoiceKnob, SitsAtItsShareOfTheTrackAndPrintsUnsigned) {
    int value = 1;
    Option option = Option::choice("skybox", "Skybox background", &value, 0, 2);
    EXPECT_FLOAT_EQ(option.knobX(), 360.0f);
    EXPECT_EQ(option.valueText(), "1");
    EXPECT_TRUE(option.hitTest(2, 600.0f, 360.0, 510.0));
}

// What a settings file may set: a slider anything in [0, 1], a choice a whole
// number in its range; anything else leaves the variable as it was.
TEST(OptionValue, SetsOnlyValuesInTheRowsRange) {
    struct Case {
        bool slider;
        float v;
        bool taken;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case c :
         {Case{true, 0.0f, true}, Case{true, 1.0f, true}, Case{true, 0.37f, true},
          Case{true, 1.01f, false}, Case{true, -0.01f, false}, Case{true, nan, false},
          Case{false, 2.0f, true}, Case{false, 1.0f, true}, Case{false, 3.0f, false},
          Case{false, 0.5f, false}, Case{false, -1.0f, false}, Case{false, nan, false}}) {
        float f = 0.25f;
        int i = 0;
        Option option =
            c.slider ? Option::slider("s", "s", &f) : Option::choice("c", "c", &i, 0, 2);
        const float before = option.value();
        EXPECT_EQ(option.setValue(c.v), c.taken) << c.slider << " " << c.v;
        EXPECT_EQ(option.value(), c.taken ? c.v : before) << c.slider << " " << c.v;
    }
}

TEST(OptionGrab, GrabNamesTheOptionAndReleaseClearsIt) {
    float value = 0.5f;
    Option option = Option::slider("s", "s", &value);
    option.grab();
    EXPECT_EQ(Option::grabbedOption(), &option);
    Option::release();
    EXPECT_EQ(Option::grabbedOption(), nullptr);
}

} // namespace
} // namespace kestrava
