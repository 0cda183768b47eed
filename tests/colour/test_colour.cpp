/*
 * Checks the colour arithmetic against numbers worked out beforehand: rounding and narrowing
 * first, then how a colour value is composed, classified and split, and last the functions that
 * derive new colours. The later tests rest on the earlier ones, since the derived colours depend
 * on the same rounding and on the same packing, with red in the lowest byte, green above it and
 * blue above that. Results outside the integer range are expected as a Failure, not as a wrapped
 * number.
 */
#include "colour/colour.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "colour/checked.h"
#include "colour/failure.h"

namespace colour {
namespace {

constexpr Colour kBase{13145700};  // RGB(100,150,200), the base of the worked shift tables

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    struct Case {
        double in;
        double out;
    };
    // Both signs are covered because rounding by adding one half and cutting off would go wrong on
    // ties: 2.5 must give 2 and -2.5 must give -2. The rows that are no ties go to the nearest
    // whole number.
    for (const Case c : {Case{134.5, 134},
                         {135.5, 136},
                         {0.5, 0},
                         {1.5, 2},
                         {2.5, 2},
                         {-0.5, 0},
                         {-1.5, -2},
                         {-2.5, -2},
                         {17.53, 18},
                         {2.49, 2},
                         {-2.51, -3},
                         {7, 7}}) {
        EXPECT_EQ(roundHalfEven(c.in), c.out) << "in=" << c.in;
    }
}

TEST(Narrowing, OutsideTheTypeIsAnOverflow) {
    // Integer holds 16 bits and Long 32, and both ends of a range are still accepted. The rounding
    // variants are judged after rounding: -2147483648.4 becomes the lowest Long and passes, and
    // the tie 2147483646.5 goes down to the even number.
    EXPECT_EQ(toInteger(std::int64_t{32767}), 32767);
    EXPECT_EQ(toInteger(std::int64_t{-32768}), -32768);
    EXPECT_EQ(toLong(std::int64_t{2147483647}), 2147483647);
    EXPECT_EQ(roundToLong(2147483646.5), 2147483646);
    EXPECT_EQ(roundToLong(-2147483648.4), std::numeric_limits<Long>::min());

    const std::function<void()> overflowing[] = {
        [] { toInteger(std::int64_t{32768}); },
        [] { toInteger(std::int64_t{-32769}); },
        [] { roundToInteger(32767.5); },  // rounds to the even 32768
        [] { toLong(std::int64_t{2147483648}); },
        [] { roundToLong(-2147483649.0); },
        [] { roundToLong(std::numeric_limits<double>::quiet_NaN()); },
        [] { roundToLong(std::numeric_limits<double>::infinity()); },
    };
    for (std::size_t i = 0; i < std::size(overflowing); ++i) {
        try {
            overflowing[i]();
            // Records the failure without leaving the loop, so one wrong case does not hide the
            // rest. An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "case " << i << " did not fail";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.kind(), FailureKind::Overflow) << "case " << i;
        }
    }
}

// The returned flag tells whether the action ran through. A Failure is turned into false, while
// any other exception must reach the caller, so that defects are not passed over as failed
// calculations.
TEST(Attempt, SkipsOnlyTheProgramsOwnFailures) {
    EXPECT_TRUE(attempt([] {}));
    EXPECT_FALSE(attempt([] { toInteger(std::int64_t{40000}); }));
    EXPECT_THROW(attempt([] { throw std::logic_error("defect"); }), std::logic_error);
}

TEST(ColourValue, KnowsPlainSystemAndValidColours) {
    struct Case {
        std::int32_t raw;
        bool plain, system, valid;
    };
    // Plain means 0 to 0xFFFFFF. The rows with the top bit set count as system colours, but they
    // are valid only up to index 0x1E, that is 30; index 31 and -1 are system colours and still
    // not valid.
    for (const Case c : {Case{0, true, false, true},
                         {0xFFFFFF, true, false, true},
                         {0x1000000, false, false, false},
                         {static_cast<std::int32_t>(0x80000005u), false, true, true},
                         {static_cast<std::int32_t>(0x8000000Fu), false, true, true},
                         {static_cast<std::int32_t>(0x8000001Eu), false, true, true},
                         {static_cast<std::int32_t>(0x8000001Fu), false, true, false},
                         {-1, false, true, false}}) {
        const Colour colour(c.raw);
        EXPECT_EQ(colour.isPlain(), c.plain) << std::hex << c.raw;
        EXPECT_EQ(colour.isSystem(), c.system) << std::hex << c.raw;
        EXPECT_EQ(colour.isValid(), c.valid) << std::hex << c.raw;
    }
    EXPECT_EQ(kButtonFace.value(), static_cast<std::int32_t>(0x8000000Fu));
    EXPECT_EQ(kButtonFace.systemIndex(), 15);
}

TEST(RgbComposition, ChannelsAboveTwoFiftyFiveCountAsTwoFiftyFive) {
    // Evaluated by the compiler, so a wrong value stops the build and fromRgb has to stay
    // constexpr. Red 256 gives 255 and not 256, which would have spilled into green; 255 + 128 *
    // 256 is 33023.
    static_assert(Colour::fromRgb(255, 128, 0).value() == 33023);
    static_assert(Colour::fromRgb(256, 0, 0).value() == 255);
    static_assert(Colour::fromRgb(300, 300, 300).value() == 0xFFFFFF);
    static_assert(Colour::fromRgb(10, 200, 15).value() == 1034250);
}

TEST(LongToRgb, SplitsBytesAndLimitsEachChannel) {
    struct Case {
        std::int32_t colour;
        Rgb channels;
    };
    // A system colour is not looked up here: 0x8000000F yields black although its low byte is 15,
    // so a caller has to resolve it with Get颜色的值 first.
    for (const Case c : {Case{33023, {255, 128, 0}},
                         {13145700, {100, 150, 200}},
                         {0x01FFFFFF, {255, 255, 255}},  // byte 3 ignored
                         {static_cast<std::int32_t>(0x8000000Fu), {0, 0, 0}},
                         {static_cast<std::int32_t>(0x80AB0000u), {0, 0, 0xAB}},
                         {std::numeric_limits<std::int32_t>::min(), {0, 0, 0}}}) {
        EXPECT_EQ(LongToRgb(Colour(c.colour)), c.channels) << c.colour;
    }
}

TEST(InvertColor, ComplementsEachChannel) {
    // 255 minus each channel gives 155, 105 and 55, and 155 + 105 * 256 + 55 * 65536 = 3631515.
    EXPECT_EQ(InvertColor(100, 150, 200).value(), 3631515);
    EXPECT_EQ(InvertColor(255, 255, 255).value(), 0);
    EXPECT_EQ(InvertColor(0, 0, 0).value(), 16777215);
    EXPECT_EQ(InvertColor(300, 0, 0).value(), 0xFFFF00 | 45);  // |255 - 300| = 45
    EXPECT_THROW(InvertColor(-32767, 0, 0), Failure);          // 255 + 32767 needs 17 bits
}

TEST(GetColourValue, ResolvesOnlySystemColours) {
    struct Table : SystemColours {
        // Knows index 15 alone and answers 0 for the rest, so the plain colour below would come
        // back as 0 if it were looked up by mistake.
        Colour colour(int index) const override { return Colour(index == 15 ? 15790320 : 0); }
    } table;
    EXPECT_EQ(Get颜色的值(kButtonFace, table).value(), 15790320);
    EXPECT_EQ(Get颜色的值(Colour(13145700), table).value(), 13145700);
    EXPECT_EQ(Get颜色的值(Colour::system(29), table).value(), 0);  // an index the platform lacks
}

struct ShiftCase {
    const char* name;
    Colour colour;
    Long amount;
    std::int32_t expected;
};

TEST(QzShift, MovesRedAndGreenByTheShiftAndBlueInProportion) {
    // Red and green take the shift as it is; blue changes by an amount that fits blue * shift /
    // 192, cut toward zero. For the base and -84 red is 16, green 66, and blue 200 - 87 = 113,
    // because -87.5 is cut to -87. Limiting to 0..255 comes last.
    for (const ShiftCase c : {
             ShiftCase{"worked +48", kBase, 48, 16434836},
             {"worked -24", kBase, -24, 11501132},
             {"worked -84 truncates -87.5", kBase, -84, 7422480},
             {"blue truncates toward zero", Colour::fromRgb(0, 0, 100), -24, 5767168},
             {"all channels limited to 255", Colour::fromRgb(250, 250, 250), 48, 16777215},
             {"negative channels become 0", Colour::fromRgb(10, 20, 30), -84, 1114112},
             {"shift 0 keeps white", kWhite, 0, 0xFFFFFF},
             {"shift 0 keeps the base", kBase, 0, 13145700},
         }) {
        EXPECT_EQ(qz改变颜色(c.colour, c.amount).value(), c.expected) << c.name;
    }
    EXPECT_THROW(qz改变颜色(kBase, 40000), Failure);  // red 100 + 40000 leaves 16 bits
}

TEST(LightenColor, ReflectsNegativeChannelsAndLimitsAt255) {
    // Here the offset is added equally to all three channels, a negative sum loses its sign, and
    // only then does the limit of 255 apply. With -148 the base becomes 48, 2 and 52; black with
    // -300 gives 300 per channel and so 255.
    for (const ShiftCase c : {
             ShiftCase{"+50", kBase, 50, 16435350},
             {"+80, blue 280 counts as 255", kBase, 80, 16770740},
             {"+180", kBase, 180, 16777215},
             {"-148 reflects red to 48", kBase, -148, 3408432},
             {"-348 reflects to 248", kBase, -348, 9750264},
             {"offset 0 keeps the base", kBase, 0, 13145700},
             {"black -300 reflects to white", kBlack, -300, 16777215},
         }) {
        EXPECT_EQ(LightenColor(c.colour, c.amount).value(), c.expected) << c.name;
    }
    EXPECT_THROW(LightenColor(kBase, 40000), Failure);  // a channel beyond 32767
    EXPECT_THROW(LightenColor(kBase, std::numeric_limits<Long>::max()), Failure);  // 32-bit sum
}

TEST(ColourToGray, RoundsEachStepHalfToEven) {
    struct Case {
        std::int32_t colour;
        std::int32_t grey;
    };
    // The grey fills all three bytes, so a result is grey * 65793: 85 gives 5592405. Red, green
    // and blue alone each give 85, so the channels weigh the same.
    for (const Case c : {Case{255, 5592405},
                         {65280, 5592405},
                         {16711680, 5592405},
                         {16777215, 16777215},  // grey 256 counts as 255
                         {13145700, 9868950},
                         {1148544, 6118749}}) {  // ties-away would give 94, not 93
        EXPECT_EQ(ColourTOGray(Colour(c.colour)).value(), c.grey) << c.colour;
    }
}

}  // namespace
}  // namespace colour
