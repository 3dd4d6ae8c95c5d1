// The plot layout parameter sets: defaults and derived values of the four kinds, typed reads and writes, bounds,
// list texts, new and old parameter-file lines and the write/read round trip.

#include "sheet/KxHzParams.h"
#include "sheet/KxParams.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace
{
/// A set of `kind` with `bands` bands, read from `lines` written to a file when any are given.
class KxParamsFiles
{
public:
    // Builds a set in the order InitParameters needs: the axis flag and the file name come first,
    // because the derived defaults depend on the one and the file is read during the call. The
    // second argument of InitParameters asks for that reading and stays 0 when no lines are given.
    std::unique_ptr<KxParams> Make(unsigned kind, int bands, const QStringList& lines = {}, int addAxis = 0)
    {
        auto params = std::make_unique<KxParams>(kind);
        params->SetAddAx(addAxis);
        if (!lines.isEmpty()) params->SetFileName(Write(lines), 0);
        // An EXPECT and not an ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns one.
        EXPECT_EQ(params->InitParameters(bands, lines.isEmpty() ? 0 : 1), 1);
        return params;
    }
    // Writes the lines as Latin-1 with CR LF, the last line included. The QFile closes when the
    // function returns, so the content is complete on disk before the caller reads it.
    QString Write(const QStringList& lines)
    {
        // The counter gives each call a new name, so one object can serve several sets in a test
        // without overwriting an earlier file.
        const QString name = dir.filePath(QStringLiteral("set%1.FRM").arg(++files));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return name;
    }
    // The directory and its files are removed with this object, so it has to live until the last
    // set has been read from it.
    QTemporaryDir dir;
    int files = 0;
};

// The index counts from 0 while the R numbers count from 1, so index 12 is R13. The return value
// is not looked at: a free parameter simply gives an empty text.
QString ValueText(const KxParams& params, int index)
{
    QString text;
    params.GetValue(index, &text);
    return text;
}

double Number(const KxParams& params, int index)
{
    // Preset to -1 so that a refused read stands out; the check is not fatal and the test goes on.
    double value = -1.0;
    EXPECT_EQ(params.GetValue(index, &value), 1) << "R" << index + 1;
    return value;
}

/// Every value text of two sets of the same kind, side by side.
void ExpectSameTexts(const KxParams& actual, const KxParams& expected)
{
    ASSERT_EQ(actual.GetCount(), expected.GetCount());
    for (int index = 0; index < actual.GetCount(); ++index)
        EXPECT_EQ(ValueText(actual, index), ValueText(expected, index)) << "index " << index;
}
} // namespace

TEST(KxParamsTest, FreshPlanFrameBecomesModifiedByANotDrawnPenWrittenInHex)
{
    KxParams frame(KxParams::kPlanFrame);
    ASSERT_EQ(frame.InitParameters(0, 0), 1);
    EXPECT_EQ(frame.GetCount(), 66);
    EXPECT_EQ(frame.IsModified(), 0);
    EXPECT_EQ(ValueText(frame, 12), "-1");
    // As a 32-bit number -1 and FFFFFFFF are the same pen, but the stored text changes. That alone
    // makes the set count as modified.
    EXPECT_EQ(frame.SetValue(12, std::uint32_t{0xFFFFFFFF}), 1);
    EXPECT_EQ(ValueText(frame, 12), "FFFFFFFF");
    EXPECT_EQ(frame.IsModified(), 1);
    EXPECT_EQ(frame.SetValue(12, std::uint32_t{0xFFFFFFFF}), 0) << "the same text again changes nothing";
    // Index 2 is R3, which has no meaning in this kind: the write is refused and its text stays
    // empty.
    EXPECT_EQ(frame.SetValue(2, 5.0), 0) << "R3 is free";
    EXPECT_EQ(ValueText(frame, 2), "");
}

struct DerivedCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    unsigned kind;
    int bands;
    int addAxis;
    int band; ///< -1: a flat parameter
    int index;
    double expected;
};

class KxParamsDerivedTest : public ::testing::TestWithParam<DerivedCase>
{
};

// Hand calculation from the derivation rules: profile R35 = 2N + 3 (+4 with axis bands, 5 with axis bands and no
// band); band b foot h = (N - b - 1) * 2 + 3, item 6 = h + 0.3, item 23 = h + 0.7; axis bands on a 2-band stack:
// highest foot line m = 5.0, R2 = m + 4, R4 = m + 2, R6 = R2 + 0.3, R15 = R4 + 1, R23 = R2 + 0.7.
TEST_P(KxParamsDerivedTest, GivesTheDerivedDefault)
{
    const DerivedCase& c = GetParam();
    // Declared before params and therefore destroyed after it, so the link set below stays valid.
    // With two bands its highest foot line is (2 - 0 - 1) * 2 + 3 = 5.
    KxHzParams stack;
    ASSERT_EQ(stack.InitParameters(2, 0), 1);
    KxParams params(c.kind);
    // The flag and the link have to be set before InitParameters, which works out the derived
    // defaults from them.
    params.SetAddAx(c.addAxis);
    params.SetHzParams(&stack);
    ASSERT_EQ(params.InitParameters(c.bands, 0), 1);
    double value = -1.0;
    // Band rows go through the band and item access, the others through the flat index.
    if (c.band >= 0)
        ASSERT_EQ(params.GetItemValue(c.band, c.index, &value), 1);
    else
        value = Number(params, c.index);
    EXPECT_NEAR(value, c.expected, 1e-12);
}

// Some rows traced: three bands give R35 = 2 * 3 + 3 = 9, and 13 with axis bands. The first of
// three bands has its foot at (3 - 0 - 1) * 2 + 3 = 7. The rule runs on past the bands in use: the
// fifth gives (3 - 4 - 1) * 2 + 3 = -1. Axis R2 is 5 + 4 = 9 on the linked stack.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KxParamsDerivedTest,
    ::testing::Values(DerivedCase{"ProfileR35", 0, 3, 0, -1, 34, 9.0}, DerivedCase{"ProfileR35Axis", 0, 3, 1, -1, 34, 13.0},
                      DerivedCase{"ProfileR35AxisNoBand", 0, 0, 1, -1, 34, 5.0},
                      DerivedCase{"ProfileTwoBandsR35", 0, 2, 0, -1, 34, 7.0},
                      DerivedCase{"Band1Item2", 1, 3, 0, 0, 1, 7.0}, DerivedCase{"Band1Item6", 1, 3, 0, 0, 5, 7.3},
                      DerivedCase{"Band1Item23", 1, 3, 0, 0, 22, 7.7}, DerivedCase{"Band3Item2", 1, 3, 0, 2, 1, 3.0},
                      DerivedCase{"Band4Item2", 1, 3, 0, 3, 1, 1.0}, DerivedCase{"Band5Item2", 1, 3, 0, 4, 1, -1.0},
                      DerivedCase{"Band2Item4", 1, 3, 0, 1, 3, 1.0}, DerivedCase{"Band20Item39", 1, 3, 0, 19, 38, 1.0},
                      DerivedCase{"Band1Item15", 1, 3, 0, 0, 14, 1.3}, DerivedCase{"Band1Item41", 1, 3, 0, 0, 40, 2.1},
                      DerivedCase{"AxisR2", 2, 2, 1, -1, 1, 9.0}, DerivedCase{"AxisR4", 2, 2, 1, -1, 3, 7.0},
                      DerivedCase{"AxisR6", 2, 2, 1, -1, 5, 9.3}, DerivedCase{"AxisR15", 2, 2, 1, -1, 14, 8.0},
                      DerivedCase{"AxisR23", 2, 2, 1, -1, 22, 9.7},
                      DerivedCase{"AxisR2WithoutAxisFlag", 2, 2, 0, -1, 1, 3.0}),
    [](const ::testing::TestParamInfo<DerivedCase>& info) { return std::string(info.param.name); });

TEST(KxParamsTest, AxisSetWithoutLinkedBandsStartsFromMinusOne)
{
    KxParams axis(KxParams::kAxisPlot);
    axis.SetAddAx(1);
    ASSERT_EQ(axis.InitParameters(2, 0), 1);
    // Without a link the highest foot line counts as -1, so R2 = -1 + 4 = 3 and R4 = -1 + 2 = 1.
    EXPECT_DOUBLE_EQ(Number(axis, 1), 3.0);
    EXPECT_DOUBLE_EQ(Number(axis, 3), 1.0);
    int slopeBand = -1;
    EXPECT_EQ(axis.GetValue(50, &slopeBand), 1);
    EXPECT_EQ(slopeBand, 1);
}

TEST(KxParamsTest, ProfileSetIsModifiedByItsDerivedSpreadFlag)
{
    KxParams profile(KxParams::kProfilePlot);
    ASSERT_EQ(profile.InitParameters(3, 0), 1);
    int spread = 0;
    EXPECT_EQ(profile.GetValue(42, &spread), 1);
    EXPECT_EQ(spread, 1);
    EXPECT_EQ(profile.FormatListItem(42), "Ja");
    // Nobody has written to this set. The derived flag differs from the default in the table, and
    // that is enough to count as modified.
    EXPECT_EQ(profile.IsModified(), 1);
}

TEST(KxParamsTest, SizeIsStoredInMillimetresAndReadInCentimetres)
{
    KxParams frame(KxParams::kPlanFrame);
    ASSERT_EQ(frame.InitParameters(0, 0), 1);
    // Writing takes millimetres and reading gives centimetres: 3.5 is stored as "3.50" and read as
    // 0.35. A value that was read must be multiplied by 10 before it is written back.
    EXPECT_EQ(frame.SetValue(22, 3.5), 1);
    EXPECT_EQ(ValueText(frame, 22), "3.50");
    EXPECT_DOUBLE_EQ(Number(frame, 22), 0.35);
    // The text for the file drops the trailing zero that the stored text has.
    EXPECT_EQ(frame.FormatItem(22), "R23|3.5");
    EXPECT_EQ(frame.FormatListItem(22), "3.5");
}

TEST(KxParamsTest, ReadsAreRefusedForTheWrongTypeWithTheirPreset)
{
    KxParams profile(KxParams::kProfilePlot);
    ASSERT_EQ(profile.InitParameters(1, 0), 1);
    std::uint32_t pen = 0;
    // A refused read still writes its output: a pen becomes FFFFFFFF and a length 0. The same
    // values can come from a good read, so the return value is what tells the two apart.
    EXPECT_EQ(profile.GetValue(44, &pen), 0) << "R45 is a line type";
    EXPECT_EQ(pen, 0xFFFFFFFFu);
    double length = 7.0;
    EXPECT_EQ(profile.GetValue(25, &length), 0) << "R26 is a pen";
    EXPECT_EQ(length, 0.0);
    EXPECT_EQ(profile.GetValue(25, &pen), 1);
    EXPECT_EQ(pen, 0xFFFFFFFFu) << "-1 is the pen not drawn";
    EXPECT_EQ(profile.GetValue(35, &pen), 1);
    EXPECT_EQ(pen, 0x34000000u);

    KxParams empty(KxParams::kPlanFrame);
    // InitParameters creates the value table. Before that both reading and writing return 0.
    EXPECT_EQ(empty.GetValue(5, &length), 0) << "no value table before InitParameters";
    EXPECT_EQ(empty.SetValue(5, 2.0), 0);
    EXPECT_EQ(KxParams(4).InitParameters(0, 0), 0) << "no kind above 3";
}

TEST(KxParamsTest, ObjectValuesGiveTheFromLayerFlagWithoutALookUp)
{
    KxParams frame(KxParams::kPlanFrame);
    ASSERT_EQ(frame.InitParameters(0, 0), 1);
    KxSymbol* symbol = nullptr;
    // The flag decides and not the pointer, which is null in both writes. With 1 the stored text
    // is "0" and the value comes from the object type; with 0 the text is empty and means no
    // symbol.
    EXPECT_EQ(frame.SetValue(41, static_cast<KxSymbol*>(nullptr), 1), 1);
    int fromObjectType = 0;
    EXPECT_EQ(frame.GetValue(41, &symbol, &fromObjectType), 1);
    EXPECT_EQ(fromObjectType, 1);
    EXPECT_EQ(symbol, nullptr);
    EXPECT_EQ(frame.FormatItem(41), "R42|0");
    EXPECT_EQ(frame.FormatListItem(41), "Von Objektart");
    EXPECT_EQ(frame.SetValue(41, static_cast<KxSymbol*>(nullptr), 0), 1);
    // Set to the opposite of the expected value, so that the check fails if the read leaves the
    // variable alone.
    fromObjectType = 1;
    EXPECT_EQ(frame.GetValue(41, &symbol, &fromObjectType), 1);
    EXPECT_EQ(fromObjectType, 0);
    EXPECT_EQ(frame.FormatItem(41), "R42|");
    EXPECT_EQ(frame.FormatListItem(41), "keins");
    KxLineType* lineType = nullptr;
    EXPECT_EQ(frame.GetValue(41, &lineType, &fromObjectType), 0) << "a symbol is not a line type";
}

struct ListCase
{
    unsigned kind;
    int band; ///< -1: FormatListItem
    int index;
    const char* expected;
};

TEST(KxParamsTest, ListTextsFollowTheType)
{
    KxParams frame(KxParams::kPlanFrame);
    ASSERT_EQ(frame.InitParameters(0, 0), 1);
    frame.SetValue(21, 12.0);
    KxHzParams bands;
    ASSERT_EQ(bands.InitParameters(2, 0), 1);
    // Band and item count from 0, so this is the first item of the second band. Its hex digits
    // come out in lower case in the band list.
    bands.SetItemColor(1, 0, 0x35FFFFEC);
    KxParams profile(KxParams::kProfilePlot);
    ASSERT_EQ(profile.InitParameters(2, 0), 1);
    profile.SetValue(44, static_cast<KxLineType*>(nullptr), 1);
    // Indexed by the kind in the table below. Kind 2 has no set here, so a new row of that kind
    // needs one first, as its null entry would be dereferenced.
    const KxParams* sets[4] = {&profile, &bands, nullptr, &frame};
    const ListCase cases[] = {
        {3, -1, 12, "Nicht zeichnen"}, {3, -1, 51, "Nein"},  {3, -1, 20, "0.0"},      {3, -1, 21, "0.0"},
        {3, -1, 7, "18.5"},            {3, -1, 18, "35FFFFEC"}, {3, -1, 39, "2"},     {3, -1, 41, "43"},
        {3, -1, 32, "10.0"},           {1, 1, 0, "35ffffec"},   {1, 0, 33, "keins"},  {1, 0, 23, "90°00"},
        {1, 0, 1, "5.0"},              {0, -1, 44, "Von Layer"}, {0, -1, 53, "1"},    {0, -1, 22, "0°00"},
    };
    for (const ListCase& c : cases) {
        const KxParams& set = *sets[c.kind];
        // A negative band chooses the flat list text; otherwise the index is an item within the
        // band.
        const QString text = c.band < 0 ? set.FormatListItem(c.index) : set.FormatBandListItem(c.band, c.index);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << "kind " << c.kind << " band " << c.band << " index " << c.index;
    }
    EXPECT_EQ(bands.FormatListItem(KxParams::FlatIndex(1, 0)), "35FFFFEC") << "upper case outside the band list";
}

TEST(KxParamsTest, BoundsComeFromTheTableRow)
{
    // None of these sets is initialised: the bounds belong to the fixed table and not to the
    // values.
    KxParams frame(KxParams::kPlanFrame);
    KxHzParams bands;
    KxParams axis(KxParams::kAxisPlot);
    struct
    {
        const KxParams* set;
        int index;
        double min;
        double max;
    } const cases[] = {
        {&frame, 18, 0.0, 0.0},    {&frame, 32, 0.1, 100.0},  {&frame, 38, 0.0, 9999.9},
        {&frame, 20, -999.9, 0.0}, {&bands, 19, -29.0, 29.0}, {&bands, KxParams::FlatIndex(4, 20), -6.0, 6.0},
        {&axis, 51, 0.0, 20.0},    {&axis, 56, 0.0, 10.0},
    };
    for (const auto& c : cases) {
        // Far outside all the expected bounds, so an output that was not written is noticed.
        double min = 1e100;
        double max = 1e100;
        c.set->GetMinMax(c.index, &min, &max);
        EXPECT_NEAR(min, c.min, 1e-12) << "index " << c.index;
        EXPECT_NEAR(max, c.max, 1e-12) << "index " << c.index;
    }
    int low = 99;
    int high = 99;
    // The integer form has to give the same bounds as the one for doubles checked above.
    bands.GetMinMax(19, &low, &high);
    EXPECT_EQ(low, -29);
    EXPECT_EQ(high, 29);
    double untouched = 42.0;
    // An unknown kind has no table row, so the outputs keep what they held.
    KxParams(5).GetMinMax(0, &untouched, &untouched);
    EXPECT_EQ(untouched, 42.0);
}

TEST(KxParamsTest, PlanFrameFileTakesItsOwnLinesOnly)
{
    KxParamsFiles files;
    const auto read = files.Make(3, 0, {"! Rahmen", "R0|V1.0", "R8|19.0", "r21|-25.5", "R67|1", "R9|1|2", "Rahmen", "R40|3.0"});
    // Three of these lines count: R8, R21 with a small r, and R40. The others are a comment, the
    // version line, a number above the 66 parameters, a line with one separator too many and a
    // line with none.
    const auto fresh = files.Make(3, 0);
    EXPECT_EQ(ValueText(*read, 7), "19.0");
    EXPECT_EQ(ValueText(*read, 20), "-25.5");
    EXPECT_DOUBLE_EQ(Number(*read, 20), -25.5);
    int placement = 0;
    EXPECT_EQ(read->GetValue(39, &placement), 1);
    EXPECT_EQ(placement, 3) << "an integer written with decimals reads its integer part";
    for (int index = 0; index < 66; ++index) {
        // The three indexes that were read are left out; the rest must equal a set made without a
        // file, which shows that the skipped lines left no trace.
        if (index == 7 || index == 20 || index == 39) continue;
        EXPECT_EQ(ValueText(*read, index), ValueText(*fresh, index)) << index;
    }
}

TEST(KxParamsTest, LinesOutsideTheKindsRangeAreSkipped)
{
    struct
    {
        unsigned kind;
        // The lines fail in different ways: a number just past the end (RH21-1 has one band too
        // many, RH1-47 one item too many), the number 0, the prefix of another kind, or a band
        // line without its item.
        const char* line;
    } const cases[] = {{0, "RA62|5"}, {1, "RH21-1|5"}, {1, "RH1-47|5"}, {2, "RX100|1"}, {0, "R35|5"},
                       {2, "RA2|5"},  {1, "RH3|5"},    {3, "RX99|5"},   {0, "RA0|5"}};
    KxParamsFiles files;
    for (const auto& c : cases) {
        const auto read = files.Make(c.kind, 2, {QString::fromLatin1(c.line)});
        ExpectSameTexts(*read, *files.Make(c.kind, 2));
    }
}

TEST(KxParamsTest, OldFixedColumnLinesAreConvertedByType)
{
    struct
    {
        unsigned kind;
        // Old lines have fixed columns and no separator. For bands the first digit is the band and
        // the next two the item, so R315 is item 15 of band 3. A decimal comma is accepted. Sizes
        // were in centimetres, so 0.35 becomes 3.50. Pen 0 becomes the pen not drawn, and -1 for a
        // symbol becomes the empty text. Here 2.6 is rounded to 3, while a new line takes the
        // integer part.
        const char* line;
        int index;
        const char* expected;
    } const cases[] = {
        {0, "R035   4.5", 34, "4.500"},
        {2, "R-02   2,5", 1, "2.500"},
        {1, "R315   0.25", KxParams::FlatIndex(2, 14), "0.250"},
        {3, "R012      0", 11, "FFFFFFFF"},
        {3, "R042     -1", 41, ""},
        {3, "R042      0", 41, "0"},
        {3, "R023   0.35", 22, "3.50"},
        {3, "R040    2.6", 39, "3"},
        {3, "R008 19.25", 7, "19.250"},
    };
    KxParamsFiles files;
    for (const auto& c : cases) {
        const auto read = files.Make(c.kind, 3, {QString::fromLatin1(c.line)});
        EXPECT_EQ(ValueText(*read, c.index), QString::fromLatin1(c.expected)) << c.line;
    }
}

TEST(KxParamsTest, MissingFileKeepsTheDefaults)
{
    KxParamsFiles files;
    KxParams frame(KxParams::kPlanFrame);
    // The directory exists but the file does not. InitParameters is still asked to read it and
    // must report success with the defaults in place.
    frame.SetFileName(files.dir.filePath(QStringLiteral("RAHMEN.DAT")), 1);
    ASSERT_EQ(frame.InitParameters(0, 1), 1);
    EXPECT_EQ(frame.IsModified(), 0);
}

TEST(KxParamsTest, EverySetWrittenAndReadBackHoldsTheSameTexts)
{
    KxParamsFiles files;
    for (unsigned kind = 0; kind < 4; ++kind) {
        auto written = files.Make(kind, 3, {}, kind == 0 ? 1 : 0);
        // The changed index depends on the kind, because the band set is addressed by band and
        // item. Index 22 is the size of the plan frame, so its millimetre form takes part in the
        // round trip too.
        written->SetValue(kind == 1 ? KxParams::FlatIndex(2, 1) : 1, 12.125);
        written->SetValue(kind == 3 ? 22 : 23, 2.75);
        QStringList lines{"! written", "R0|V1.0"};
        const int count = written->GetCount();
        for (int index = 0; index < count; ++index) {
            // A band holds 46 items, so index / 46 is the band and index % 46 the item: index 93
            // is item 1 of band 2, both counted from 0.
            const QString line = kind == 1 ? written->FormatBandItem(index / 46, index % 46) : written->FormatItem(index);
            // A parameter without a line gives an empty text, which is left out of the file.
            if (!line.isEmpty()) lines << line;
        }
        // The same number of bands and the same axis flag as for the written set; otherwise the
        // derived defaults would already differ.
        const auto read = files.Make(kind, 3, lines, kind == 0 ? 1 : 0);
        for (int index = 0; index < count; ++index) {
            const QString before = kind == 1 ? written->FormatBandItem(index / 46, index % 46) : written->FormatItem(index);
            const QString after = kind == 1 ? read->FormatBandItem(index / 46, index % 46) : read->FormatItem(index);
            EXPECT_EQ(after, before) << "kind " << kind << " index " << index;
            EXPECT_EQ(read->FormatListItem(index), written->FormatListItem(index)) << "kind " << kind;
        }
    }
}

TEST(KxParamsTest, CopyHoldsTheSameTextsAndLeavesTheBandLinkToTheOwner)
{
    KxHzParams stack;
    ASSERT_EQ(stack.InitParameters(2, 0), 1);
    KxParams axis(KxParams::kAxisPlot);
    axis.SetAddAx(1);
    axis.SetHzParams(&stack);
    ASSERT_EQ(axis.InitParameters(2, 0), 1);
    axis.SetValue(71, 12.5);
    // Copy returns a plain pointer that the caller has to delete, so it is taken over at once.
    const std::unique_ptr<KxParams> copy(axis.Copy());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetKind(), KxParams::kAxisPlot);
    EXPECT_EQ(copy->GetBands(), 2);
    // Checked before the copy is initialised again: up to here it holds the values derived through
    // the link, although it has no link itself.
    ExpectSameTexts(*copy, axis);
    copy->InitParameters(2, 0);
    // With the link R2 would be 5 + 4 = 9.
    EXPECT_DOUBLE_EQ(Number(*copy, 1), 3.0) << "unlinked: no band foot line is known";
    const std::unique_ptr<KxParams> bandCopy(stack.Copy());
    // A band set copied through Copy is a plain KxParams of the band kind, so code that needs a
    // KxHzParams cannot cast the copy to one.
    EXPECT_EQ(dynamic_cast<KxHzParams*>(bandCopy.get()), nullptr);
    EXPECT_EQ(bandCopy->GetKind(), KxParams::kBands);
    ExpectSameTexts(*bandCopy, stack);
}

TEST(KxParamsTest, ConvertParamRefusesIndexesBeyondTheTable)
{
    KxParams frame(KxParams::kPlanFrame);
    ASSERT_EQ(frame.InitParameters(0, 0), 1);
    // Two slots for each of the two parameters: R2 has index 1, and its value is found in slot 2 *
    // 1 + 1 = 3.
    QString values[4];
    EXPECT_EQ(KxParams::ConvertParam(values, 2, QStringLiteral("R2|7.5")), 1);
    EXPECT_EQ(values[3], "7.5");
    // R3 has index 2, which equals the limit and is therefore refused before it could write past
    // the array.
    EXPECT_EQ(KxParams::ConvertParam(values, 2, QStringLiteral("R3|7.5")), 0);
    // The first band's second item has the flat index 1, so it lands in the same slot as R2.
    EXPECT_EQ(KxParams::ConvertParam(values, 2, QStringLiteral("RH1-2|8")), 1);
    EXPECT_EQ(values[3], "8");
    EXPECT_EQ(KxParams::ConvertParam(values, 2, QStringLiteral("RH1|8")), 0);
    EXPECT_EQ(KxParams::ConvertParam(values, 2, QStringLiteral("X2|8")), 0);
}

TEST(KxParamsTest, ValuesChangedInOneSetLeaveTheDefaultsOfEveryOtherSet)
{
    // Every value of a set changed, as a number and as a text: a set made before, one made after and the changed
    // set made anew all hold the defaults (the derived ones included, which count as modified).
    for (unsigned kind = 0; kind < 4; ++kind) {
        // This set exists before the changes and serves as the reference for the one made later
        // and the one made anew.
        KxParams before(kind), changed(kind);
        ASSERT_EQ(before.InitParameters(3, 0), 1);
        ASSERT_EQ(changed.InitParameters(3, 0), 1);
        for (int index = 0; index < changed.GetCount(); ++index) {
            // Number and text are both tried on each index. The return values are ignored, since a
            // parameter may refuse the form that does not suit its type.
            changed.SetValue(index, 12.125);
            changed.SetValue(index, QStringLiteral("FUZZ"));
        }
        EXPECT_EQ(changed.IsModified(), 1) << "kind " << kind;
        int differing = 0;
        for (int index = 0; index < changed.GetCount(); ++index)
            differing += ValueText(changed, index) != ValueText(before, index) ? 1 : 0;
        // Guards the test itself: if most writes had been refused, the comparisons below would
        // prove nothing.
        EXPECT_GT(differing, changed.GetCount() / 2) << "kind " << kind;
        KxParams after(kind);
        ASSERT_EQ(after.InitParameters(3, 0), 1);
        // Compared with the earlier set and not with 0, because the profile kind counts as
        // modified from the start.
        EXPECT_EQ(after.IsModified(), before.IsModified()) << "kind " << kind;
        ExpectSameTexts(after, before);
        // A second InitParameters on the same object has to drop all the changes and not keep the
        // old values.
        ASSERT_EQ(changed.InitParameters(3, 0), 1);
        EXPECT_EQ(changed.IsModified(), before.IsModified()) << "kind " << kind;
        ExpectSameTexts(changed, before);
    }
}
