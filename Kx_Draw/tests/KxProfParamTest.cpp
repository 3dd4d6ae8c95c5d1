// The profile layout parameters: the standard tables with their row types and units, setting rows, the station and
// elevation texts of the text rows; the keys of the three sets, the band defaults, text sizes and pens, compatibility,
// the catalogue lists against the table extracted from the design (profparam/catalogue.tsv, made by
// profparam/make_catalogue.py) and deep copies.

#include "api/KxProfParam.h"
#include "KxTestEnv.h"
#include "api/KxProfileSet.h"
#include "drawing/KxDrawBase.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{
/// The standard layout without bands, each set prepared twice so that its key is recorded.
KxProfParam StandardLayout()
{
    KxProfParam layout;
    // With a single pass the next Prepare call would set the defaults again and discard whatever a
    // test has stored in between. After the second pass a call with the same arguments keeps the
    // values.
    for (int pass = 0; pass < 2; ++pass) {
        layout.PrepareParams(0, 0, 0);
        layout.PrepareHorizonParams(0, 0, 0);
        layout.PrepareAxisParams(0, 0, 0);
    }
    return layout;
}
} // namespace

TEST(KxProfParam, AFreshSetHasNoValues)
{
    const KxProfParam layout;
    // 42 is no default of either row. It shows that a failed GetValue leaves the caller's variable
    // as it was, so the return value has to be checked.
    double value = 42.0;
    EXPECT_EQ(layout.GetValue(2, 18, value), 0);
    EXPECT_EQ(layout.GetValue(0, 28, value), 0);
    EXPECT_EQ(value, 42.0);
}

TEST(KxProfParam, StandardRowsAnswerInTheirUnits)
{
    const KxProfParam layout = StandardLayout();
    struct Case
    {
        int kind;
        int row;
        int type;
        double value;
    };
    // Rows count from 0, so row 34 of set 0 is R35; its 3.0 is the value for a layout without
    // bands. Sizes come out as a tenth of the stored number: 0.18 stands for a text of 1.8.
    const Case cases[] = {
        {2, 1, KxProfParam::kLength, 3.0},    {2, 7, KxProfParam::kSize, 0.5},     {2, 15, KxProfParam::kAngle, 90.0},
        {2, 16, KxProfParam::kInteger, 4.0},  {2, 18, KxProfParam::kSize, 0.18},   {2, 21, KxProfParam::kSwitch, 0.0},
        {2, 43, KxProfParam::kLineType, 2.0}, {2, 46, KxProfParam::kSymbol, 28.0}, {2, 50, KxProfParam::kSwitch, 1.0},
        {2, 53, KxProfParam::kSize, 0.7},     {2, 56, KxProfParam::kLength, 3.1},  {2, 63, KxProfParam::kSize, 0.0},
        {2, 85, KxProfParam::kLength, 16.0},  {2, 97, KxProfParam::kSwitch, 0.0},  {0, 28, KxProfParam::kLength, 7.5},
        {0, 34, KxProfParam::kLength, 3.0},   {0, 38, KxProfParam::kSize, 0.5},    {0, 40, KxProfParam::kInteger, 2.0},
    };
    for (const Case& c : cases) {
        double value = -1.0;
        EXPECT_EQ(layout.GetValue(c.kind, c.row, value), 1) << c.kind << "/" << c.row;
        EXPECT_NEAR(value, c.value, 1e-12) << c.kind << "/" << c.row;
        EXPECT_EQ(layout.GetType(c.kind, c.row), c.type) << c.kind << "/" << c.row;
    }
    // The same row can be read through different overloads. Pens are read as 32 bit values here
    // and symbols as int, while the table above reads doubles.
    std::uint32_t pen = 0;
    EXPECT_EQ(layout.GetValue(2, 12, pen), 1);
    EXPECT_EQ(pen, 0x35000000u);
    int symbol = 0;
    EXPECT_EQ(layout.GetValue(2, 52, symbol), 1);
    EXPECT_EQ(symbol, 4);
}

TEST(KxProfParam, FreeRowsBandsAndFilesHaveNothing)
{
    KxProfParam layout = StandardLayout();
    double value = 7.0;
    for (const int row : {29, 41, 49, 59, 69, 81, 98, 99, -1})
        EXPECT_EQ(layout.GetValue(2, row, value), 0) << row;
    EXPECT_EQ(layout.GetValue(0, 57, value), 0);
    // kMaxBands is one past the last valid band index. An index out of range is refused like a
    // free row and leaves `value` at 7.
    EXPECT_EQ(layout.GetValue(1, 8, value, KxProfParam::kMaxBands), 0);
    EXPECT_EQ(value, 7.0);
    EXPECT_EQ(layout.SetValue(2, 29, 1.0), 0);
    EXPECT_EQ(layout.GetType(2, 29), KxProfParam::kFree);
    KxProfParam unprepared;
    EXPECT_EQ(unprepared.GetValue(1, 8, value, 0), 0);
    EXPECT_EQ(unprepared.SetValue(2, 18, 1.0), 0);
    EXPECT_EQ(value, 7.0);
}

TEST(KxProfParam, SetRowsSurviveASecondPreparation)
{
    KxProfParam layout = StandardLayout();
    // SetValue takes the size as it is written in the layout, GetValue answers a tenth of it: 2.5
    // goes in and 0.25 comes out. The -1 stored for the pen reads back as 0xFFFFFFFF.
    EXPECT_EQ(layout.SetValue(2, 18, 2.5), 1);
    EXPECT_EQ(layout.SetValue(2, 44, -1.0), 1);
    EXPECT_EQ(layout.PrepareAxisParams(0, 0, 0), 1);
    double size = 0.0;
    layout.GetValue(2, 18, size);
    EXPECT_NEAR(size, 0.25, 1e-12);
    std::uint32_t pen = 0;
    layout.GetValue(2, 44, pen);
    EXPECT_EQ(pen, 0xFFFFFFFFu);
}

TEST(KxProfParam, StationTextsFollowTheDigitLayout)
{
    struct Case
    {
        int code;
        int decimals;
        int absolute;
        double station;
        double base;
        double zeroShift;
        const char* text;
    };
    // Code 4 keeps four places before the point, and a minus sign uses one of them: 12345.678
    // gives 2345.678, but -12345.678 gives -345.678. Codes 10 and 15 split at the thousands, code
    // 24 at the hundreds, and a negative station puts its sign where the plus stands. Base and
    // zero shift are subtracted first: 150.4 - 100 is 50.4, shown as 50 without decimals.
    const Case cases[] = {
        {4, 3, 0, 104.167, 0.0, 0.0, "104.167"},      {4, 3, 0, 12345.678, 0.0, 0.0, "2345.678"},
        {4, 3, 0, -12345.678, 0.0, 0.0, "-345.678"},  {4, 3, 1, -104.167, 0.0, 0.0, "104.167"},
        {4, 3, 0, 104.167, 0.0, 4.0, "100.167"},      {15, 3, 0, 104.167, 0.0, 0.0, "0+104.167"},
        {15, 3, 0, 12345.678, 0.0, 0.0, "2+345.678"}, {15, 1, 0, -12.5, 0.0, 0.0, "0-012.5"},
        {10, 3, 0, 1234.5, 0.0, 0.0, "1+234.500"},    {24, 2, 0, 104.167, 0.0, 0.0, "1+04.17"},
        {0, 0, 0, 150.4, 100.0, 0.0, "50"},
    };
    for (const Case& c : cases) {
        KxProfParam layout = StandardLayout();
        layout.SetValue(2, 19, c.code);
        layout.SetValue(2, 20, c.decimals);
        layout.SetValue(2, 21, c.absolute);
        QString text;
        const int length = KxProfileSet::FormatStation(c.station, &layout, 2, 0, text, c.base, c.zeroShift);
        EXPECT_EQ(text.toStdString(), c.text) << c.code << " " << c.station;
        EXPECT_EQ(length, text.size());
    }
}

TEST(KxProfParam, TextsNeedAHeightAndALayout)
{
    KxProfParam layout = StandardLayout();
    QString text = QStringLiteral("old");
    // The return value is the length of the text, 8 for "-102.400". A result of 0 therefore means
    // that there is nothing to draw.
    EXPECT_EQ(KxProfileSet::FormatElevation(-102.4, &layout, 2, 0, text), 8);
    EXPECT_EQ(text, QStringLiteral("-102.400"));
    // Row 27 drops the sign and row 26 sets the decimals of the elevation text, as rows 21 and 20
    // do for the station text.
    layout.SetValue(2, 27, 1);
    layout.SetValue(2, 26, 2);
    KxProfileSet::FormatElevation(-102.4, &layout, 2, 0, text);
    EXPECT_EQ(text, QStringLiteral("102.40"));
    // Rows 18 and 25 are the heights of the station and the elevation text. At 0.05 both count as
    // no text, and the old content of `text` must be cleared, not left standing.
    layout.SetValue(2, 18, 0.05);
    layout.SetValue(2, 25, 0.05);
    EXPECT_EQ(KxProfileSet::FormatStation(10.0, &layout, 2, 0, text, 0.0, 0.0), 0);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(KxProfileSet::FormatElevation(10.0, &layout, 2, 0, text), 0);
    EXPECT_EQ(KxProfileSet::FormatStation(10.0, nullptr, 2, 0, text, 0.0, 0.0), 0);
}

// ---- The three sets, their keys and the catalogue -------------------------------------------------------------------

namespace
{
double Number(const KxProfParam& layout, int set, int item, int band = 0)
{
    // The return value is not looked at; a refused read shows up as -99, which none of the
    // expected values equals.
    double value = -99.0;
    layout.GetValue(set, item, value, band);
    return value;
}

/// The layout prepared for `bands` once per set (the keys are not recorded yet).
void PrepareOnce(KxProfParam& layout, int bands)
{
    layout.PrepareParams(bands, 0, 0);
    layout.PrepareHorizonParams(bands, 0, 0);
    layout.PrepareAxisParams(bands, 0, 0);
}

// One line of the table, its nine fields in file order. `number` is the R number counted from 1,
// so the item index in the set is `number - 1`.
struct CatalogueRow
{
    int list;
    int set;
    int number;
    QString group;
    QString description;
    int type;
    QString value;
    QString min;
    QString max;
};

// A file that cannot be opened gives an empty list, and a line without exactly nine fields is
// dropped. Neither is reported here; the caller's check of the row count brings both to light.
std::vector<CatalogueRow> CatalogueFixture()
{
    QFile file(kxtest::DataPath(QStringLiteral("profparam/catalogue.tsv")));
    std::vector<CatalogueRow> rows;
    if (!file.open(QIODevice::ReadOnly)) return rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        if (f.size() != 9) continue;
        rows.push_back({f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3], f[4], f[5].toInt(), f[6], f[7], f[8]});
    }
    return rows;
}
} // namespace

TEST(KxProfParam, TheFirstPreparationRecordsNoKeySoTheSecondInitialisesAgainAndTheThirdKeeps)
{
    KxProfParam layout;
    EXPECT_EQ(layout.PrepareParams(2, 0, 0), 1);
    // 9.0 differs from the default 7.5 and serves as a marker: reading 7.5 after a Prepare call
    // means the set was initialised again, reading 9.0 means it was kept.
    EXPECT_EQ(layout.SetValue(0, 28, 9.0), 1);
    EXPECT_EQ(layout.PrepareParams(2, 0, 0), 1);
    EXPECT_DOUBLE_EQ(Number(layout, 0, 28), 7.5) << "initialised twice";
    EXPECT_EQ(layout.SetValue(0, 28, 9.0), 1);
    EXPECT_EQ(layout.PrepareParams(2, 0, 0), 1);
    EXPECT_DOUBLE_EQ(Number(layout, 0, 28), 9.0) << "the key holds: kept";
    EXPECT_EQ(layout.PrepareParams(2, 1, 1), 1);
    EXPECT_DOUBLE_EQ(Number(layout, 0, 28), 9.0) << "another from-file flag with keep";
    EXPECT_EQ(layout.PrepareParams(3, 0, 0), 1);
    EXPECT_DOUBLE_EQ(Number(layout, 0, 28), 7.5) << "another band count";
    layout.SetValue(0, 28, 9.0);
    // The remaining elements are zero. The second argument 1 asks for the reset, so the following
    // call initialises the set although its arguments match the previous one.
    double block[23] = {1000.0, 100.0};
    layout.SetLayout(block, 1);
    layout.PrepareParams(3, 0, 0);
    EXPECT_DOUBLE_EQ(Number(layout, 0, 28), 7.5) << "SetLayout with reset forgets the keys";
}

TEST(KxProfParam, BandCountsOfTheSetsAndStoringTheSameValue)
{
    KxProfParam layout;
    EXPECT_EQ(layout.GetBands(1), 0);
    EXPECT_EQ(layout.GetBands(0), 0);
    EXPECT_EQ(layout.GetBands(7), 0);
    EXPECT_EQ(layout.PrepareHorizonParams(4, 0, 0), 1);
    EXPECT_EQ(layout.GetBands(1), 4);
    EXPECT_EQ(layout.GetBands(0), 0) << "set 0 was never prepared";
    // SetValue answers 1 when something was changed. A 0 may mean that the value was already
    // stored, as on the next line, or that the place does not exist, as for set 3, so it is not an
    // error code by itself.
    EXPECT_EQ(layout.SetValue(1, 4, 1.8, 0), 1);
    EXPECT_EQ(layout.SetValue(1, 4, 1.8, 0), 0) << "the stored value";
    EXPECT_EQ(layout.SetValue(1, 4, 1.8, 1), 1) << "another band";
    EXPECT_EQ(layout.SetValue(3, 4, 1.8, 0), 0) << "no set 3";
    EXPECT_EQ(layout.IsModified(0), 0) << "never prepared";
    layout.PrepareParams(4, 0, 0);
    EXPECT_EQ(layout.IsModified(0), 1) << "R35 and R43 are derived: a fresh standard layout counts as modified";
    layout.PrepareAxisParams(4, 0, 0);
    EXPECT_EQ(layout.IsModified(2), 0);
    EXPECT_EQ(layout.GetType(3, 4), KxProfParam::kFree);
}

TEST(KxProfParam, BandDefaultsFollowTheBandCount)
{
    KxProfParam layout;
    PrepareOnce(layout, 3);
    // The row falls by 2 from band to band: 2 x (bands - band) + 1 gives 7, 5 and 3 for three
    // bands. Items 5 and 22 follow it at a fixed offset, the other four are the same in all bands.
    const double r2[] = {7.0, 5.0, 3.0};
    for (int band = 0; band < 3; ++band) {
        EXPECT_DOUBLE_EQ(Number(layout, 1, 1, band), r2[band]) << band;
        EXPECT_DOUBLE_EQ(Number(layout, 1, 5, band), r2[band] + 0.3) << band;
        EXPECT_DOUBLE_EQ(Number(layout, 1, 22, band), r2[band] + 0.7) << band;
        EXPECT_DOUBLE_EQ(Number(layout, 1, 3, band), 1.0) << band;
        EXPECT_DOUBLE_EQ(Number(layout, 1, 14, band), 1.3) << band;
        EXPECT_DOUBLE_EQ(Number(layout, 1, 38, band), 1.0) << band;
        EXPECT_DOUBLE_EQ(Number(layout, 1, 40, band), 2.1) << band;
    }
    EXPECT_DOUBLE_EQ(Number(layout, 0, 34), 9.0) << "R35 = 2 x bands + 3";
    KxProfParam withAxis;
    withAxis.PrepareParams(3, 0, 0);
    // The flag takes effect with the next preparation, so PrepareParams is called again. For three
    // bands 2 x 3 + 3 = 9 grows to 13; without bands the value is 5 and not 3 + 4.
    withAxis.SetAddAx(1);
    withAxis.PrepareParams(3, 0, 0);
    EXPECT_DOUBLE_EQ(Number(withAxis, 0, 34), 13.0) << "4 more with the alignment below";
    KxProfParam noBands;
    noBands.PrepareParams(0, 0, 0);
    noBands.SetAddAx(1);
    noBands.PrepareParams(0, 0, 0);
    EXPECT_DOUBLE_EQ(Number(noBands, 0, 34), 5.0) << "5 without bands";
}

TEST(KxProfParam, TextSizesPensAndTheirTextForms)
{
    KxProfParam layout;
    PrepareOnce(layout, 1);
    // The comparison is made on texts: the default reads "2.5" and the new value is stored as
    // "2.50", so the first call counts as a change and the second does not.
    EXPECT_EQ(layout.SetValue(0, 23, 2.5), 1) << "the default text is 2.5";
    EXPECT_EQ(layout.SetValue(0, 23, 2.5), 0);
    QString text;
    EXPECT_EQ(layout.GetValue(0, 23, &text), 1);
    EXPECT_EQ(text, QStringLiteral("2.50"));
    EXPECT_DOUBLE_EQ(Number(layout, 0, 23), 0.25);
    EXPECT_EQ(layout.SetValue(0, 35, -1.0), 1);
    EXPECT_EQ(layout.FormatListItem(0, 35), QStringLiteral("Nicht zeichnen"));
    // The prefix names the set and the number counts from 1: item 35 of set 0 is RA36, and item 6
    // of band 1 is RH2-7 further down.
    EXPECT_EQ(layout.FormatItem(0, 35), QStringLiteral("RA36|FFFFFFFF"));
    std::uint32_t pen = 0;
    EXPECT_EQ(layout.GetValue(0, 35, pen), 1);
    EXPECT_EQ(pen, 0xFFFFFFFFu);
    EXPECT_EQ(layout.FormatItem(1, 6, 1), QStringLiteral("RH2-7|34000000"));
    EXPECT_EQ(layout.FormatItem(1, 6, KxProfParam::kMaxBands), QString());
    EXPECT_EQ(layout.FormatItem(0, 1), QString()) << "type 0";
    EXPECT_EQ(layout.FormatListItem(1, 33, 0), QStringLiteral("keins")) << "band point symbol: none";
}

namespace
{
/// A layout file of one band whose pens of set 0 R36, band item 3 and set 2 R13 are not drawn; empty when it could
/// not be written.
QString WritePensNotDrawn(const QTemporaryDir& folder)
{
    // The folder belongs to the caller and must outlive the use of the path, because QTemporaryDir
    // removes its directory when it is destroyed. Numbers in the file count from 1: RA36 is item
    // 35, RH1-3 is item 2 of band 0 and RX13 is item 12.
    const QString path = folder.filePath(QStringLiteral("pen.PRM"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write("R0|V1.0\r\nRA36|FFFFFFFF\r\nRH1-3|FFFFFFFF\r\nRX13|FFFFFFFF\r\n");
    return path;
}
} // namespace

TEST(KxProfParam, APenNotDrawnReadsBackFromTheLayoutFile)
{
    QTemporaryDir folder;
    const QString path = WritePensNotDrawn(folder);
    ASSERT_FALSE(path.isEmpty());
    KxProfParam layout;
    layout.SetFileName(path, 1);
    EXPECT_EQ(layout.SetProfPar(1), 1);
    // One pen from each of the three sets. The same stored FFFFFFFF has to read as -1.0 through
    // the double overload and with all bits set through the pen overload, since callers use either
    // to tell that nothing is drawn.
    for (const auto& [set, item] : {std::pair{0, 35}, std::pair{1, 2}, std::pair{2, 12}}) {
        double value = 0.0;
        EXPECT_EQ(layout.GetValue(set, item, value, 0), 1);
        EXPECT_EQ(value, -1.0) << set << "/" << item;
        std::uint32_t pen = 0;
        layout.GetValue(set, item, pen, 0);
        EXPECT_EQ(pen, 0xFFFFFFFFu);
    }
    EXPECT_EQ(layout.GetBands(), 1);
}

TEST(KxProfParam, SetProfParReadsEverySetFromTheFileAndKeysTheBandSet)
{
    QTemporaryDir folder;
    const QString path = WritePensNotDrawn(folder);
    ASSERT_FALSE(path.isEmpty());
    struct Case
    {
        const char* name;
        int bandsBefore; // -1: the sets are made by SetProfPar
    };
    // The file must win whatever state the sets were in: not yet made, made with a band count that
    // does not fit, or made with one that does.
    for (const Case& c : {Case{"fresh", -1}, Case{"prepared for other bands", 3}, Case{"prepared alike", 1}}) {
        KxProfParam layout;
        layout.SetFileName(path, 1);
        if (c.bandsBefore >= 0) PrepareOnce(layout, c.bandsBefore);
        ASSERT_EQ(layout.SetProfPar(1), 1) << c.name;
        for (const auto& [set, item] : {std::pair{0, 35}, std::pair{1, 2}, std::pair{2, 12}})
            EXPECT_EQ(Number(layout, set, item), -1.0) << c.name << ": " << set << "/" << item;
        EXPECT_EQ(layout.GetBands(KxProfParam::kBands), 1) << c.name;
        // 1.8 is a marker that the file does not contain. It survives a preparation for one band,
        // as the key matches, and disappears with the one for two bands, while the pen from the
        // file is back at -1.
        EXPECT_EQ(layout.SetValue(1, 4, 1.8, 0), 1) << c.name;
        EXPECT_EQ(layout.PrepareHorizonParams(1, 1, 0), 1);
        EXPECT_DOUBLE_EQ(Number(layout, 1, 4), 1.8) << c.name << ": the band set holds the key of the file";
        EXPECT_EQ(layout.PrepareHorizonParams(2, 1, 0), 1);
        EXPECT_EQ(Number(layout, 1, 2), -1.0) << c.name << ": read again for two bands";
        EXPECT_NE(Number(layout, 1, 4), 1.8) << c.name << ": the value set in between is gone";
    }
}

TEST(KxProfParam, CompatibilityOfLayouts)
{
    QTemporaryDir folder;
    const QString a = folder.filePath(QStringLiteral("a.PRM"));
    const QString b = folder.filePath(QStringLiteral("b.PRM"));
    // The first two elements are the scales, the rest is zero. `near` is off by 0.00005 and `far`
    // by 0.0002, on either side of the tolerance of 0.0001. Element 9 marks a layout from a file
    // and element 14 the alignment flag.
    double standard[23] = {1000.0, 100.0};
    double near[23] = {1000.00005, 100.0};
    double far[23] = {1000.0002, 100.0};
    double fromFile[23] = {1000.0, 100.0};
    fromFile[9] = 1.0;
    double fromFileAxis[23] = {1000.0, 100.0};
    fromFileAxis[9] = 1.0;
    fromFileAxis[14] = 1.0;
    KxProfParam standardLayout;
    standardLayout.SetType(2);
    standardLayout.SetFileName(a, 0);
    standardLayout.SetLayout(standard, 0);
    KxProfParam fileLayout;
    fileLayout.SetType(2);
    fileLayout.SetFileName(a, 1);
    fileLayout.SetLayout(fromFile, 0);
    struct Case
    {
        const KxProfParam* layout;
        unsigned type;
        QString file;
        const double* block;
        int compatible;
        const char* what;
    };
    // The file name counts only when the layout comes from a file. A null block stands for 1000 /
    // 100 / 100 and so differs from `standard`, whose third element is 0.
    const Case cases[] = {
        {&standardLayout, 2, b, standard, 1, "standard layouts, other file names"},
        {&standardLayout, 2, a, near, 1, "scales within 1e-4"},
        {&standardLayout, 2, a, far, 0, "scales beyond 1e-4"},
        {&standardLayout, 3, a, standard, 0, "another plan type"},
        {&standardLayout, 2, a, fromFile, 0, "from file against standard"},
        {&standardLayout, 2, b, nullptr, 0, "a missing block is 1000 / 100 / 100"},
        {&fileLayout, 2, a, fromFile, 1, "both from the same file"},
        {&fileLayout, 2, b, fromFile, 0, "another file"},
        {&fileLayout, 2, a, fromFileAxis, 0, "from file with another alignment flag"},
        {&fileLayout, 2, a, standard, 0, "standard against from file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.layout->IsCompatible(c.type, c.file, c.block), c.compatible) << c.what;
    // Two missing blocks get the same defaults, so they are compatible with each other.
    KxProfParam noBlock;
    noBlock.SetType(1);
    noBlock.SetLayout(nullptr, 0);
    EXPECT_EQ(noBlock.IsCompatible(1, QString(), nullptr), 1);
}

TEST(KxProfParam, EveryListedItemAppearsOnceWithTheCatalogueEntryOfItsTable)
{
    const std::vector<CatalogueRow> fixture = CatalogueFixture();
    ASSERT_EQ(fixture.size(), 159u);
    std::set<std::pair<int, int>> seen;
    // Runs on through all the lists, so the table must hold its rows in list order. The size check
    // after the loops then finds rows of the table that no list contains.
    std::size_t index = 0;
    for (int list = 0; list < KxProfParam::kListCount; ++list) {
        const int set = KxProfParam::GetListSet(list);
        for (const KxProfParam::ListRow& row : KxProfParam::GetList(list)) {
            // Stops the test before `fixture` is read past its end, should the lists hold more
            // rows than the table.
            ASSERT_LT(index, fixture.size());
            const CatalogueRow& expected = fixture[index++];
            SCOPED_TRACE(QStringLiteral("list %1 R%2").arg(list).arg(row.number).toStdString());
            EXPECT_EQ(list, expected.list);
            EXPECT_EQ(set, expected.set);
            EXPECT_EQ(row.number, expected.number);
            EXPECT_EQ(row.group, expected.group);
            EXPECT_EQ(row.description, expected.description);
            EXPECT_TRUE(seen.insert({set, row.number}).second) << "listed twice";
            const KxProfParam::ItemInfo info = KxProfParam::GetItemInfo(set, row.number - 1);
            EXPECT_EQ(info.type, expected.type);
            if (expected.type == KxProfParam::kColour) {
                EXPECT_EQ(info.value.toUpper(), expected.value);
            } else if (expected.type == KxProfParam::kLineType || expected.type == KxProfParam::kSymbol) {
                EXPECT_EQ(info.value, expected.value);
            } else {
                EXPECT_DOUBLE_EQ(info.value.toDouble(), expected.value.toDouble());
            }
            EXPECT_EQ(info.min.isEmpty(), expected.min.isEmpty());
            EXPECT_DOUBLE_EQ(info.min.toDouble(), expected.min.toDouble());
            EXPECT_DOUBLE_EQ(info.max.toDouble(), expected.max.toDouble());
        }
    }
    EXPECT_EQ(index, fixture.size());
    EXPECT_TRUE(KxProfParam::GetList(KxProfParam::kListCount).empty());
    EXPECT_EQ(KxProfParam::GetItemInfo(2, 29).type, KxProfParam::kFree) << "R30 of the alignment set";
    EXPECT_EQ(KxProfParam::GetItemInfo(2, 97).type, KxProfParam::kSwitch) << "R98, the width band";
}

TEST(KxProfParam, ACopyHasEqualRecordsAndAdditionsAndIsIndependent)
{
    KxSilentFeedback feedback;
    KxProfParam layout;
    layout.SetType(2);
    PrepareOnce(layout, 2);
    // One value in each set is moved off its default, the band value in the second band, so a copy
    // that merely prepared the defaults again would be noticed.
    layout.SetValue(0, 28, 9.5);
    layout.SetValue(1, 4, 2.25, 1);
    layout.SetValue(2, 71, 12.0);
    ASSERT_TRUE(layout.GetDrawData(2, 2, 0, 1000.0, 100.0, QStringLiteral("A1"), QString(), feedback));
    ASSERT_TRUE(layout.GetDrawData(2, 3, 0, 100.0, 100.0, QStringLiteral("A1"), QString(), feedback));
    // Copy hands out a new object that the caller owns, so it goes straight into a unique_ptr.
    std::unique_ptr<KxProfParam> copy(layout.Copy());
    ASSERT_TRUE(copy);
    // Only the original is asked again after copying, and finally with the scales and name of its
    // first call. The additions of both are then compared by content, including type 3, which was
    // not requested again.
    layout.GetDrawData(2, 2, 0, 200.0, 20.0, QStringLiteral("Z"), QStringLiteral("LEGENDE"), feedback);
    layout.GetDrawData(2, 2, 0, 1000.0, 100.0, QStringLiteral("A1"), QStringLiteral("LEGENDE"), feedback);
    // Gathers every record of the three sets as text, for two bands, so that layouts can be
    // compared whole. Values are read through FormatItem, which changes nothing.
    const auto records = [](const KxProfParam& p) {
        QStringList lines;
        for (int item = 0; item < KxProfParam::kProfileItems; ++item)
            lines << p.FormatItem(0, item);
        for (int band = 0; band < 2; ++band)
            for (int item = 0; item < KxProfParam::kBandItems; ++item)
                lines << p.FormatItem(1, item, band);
        for (int item = 0; item < KxProfParam::kAxisItems; ++item)
            lines << p.FormatItem(2, item);
        return lines;
    };
    EXPECT_EQ(records(*copy), records(layout));
    EXPECT_EQ(copy->GetBands(1), 2);
    EXPECT_EQ(copy->GetPlanType(), 2u);
    // Layers, symbols and line types by name: the copy's additions live in its own layer table.
    const int byName[4] = {1, 1, 1, 0};
    for (unsigned type : {2u, 3u}) {
        ASSERT_TRUE(copy->GetAdditions(type));
        EXPECT_EQ(KxDrawBase::IsEqual(copy->GetAdditions(type)->GetElements(), layout.GetAdditions(type)->GetElements(),
                                      byName, 1e-9),
                  1)
            << type;
    }
    // Type 1 was never requested, so the copy has no additions for it either.
    EXPECT_FALSE(copy->GetAdditions(1));
    const QStringList before = records(layout);
    // The copy is changed in all the ways that could reach shared data: a value of set 0, a band
    // value, the band count and the additions. The original's records and its two bands must stay
    // as they were.
    copy->SetValue(0, 28, 3.0);
    copy->SetValue(1, 4, 0.5, 1);
    copy->PrepareHorizonParams(5, 0, 0);
    copy->GetDrawData(2, 2, 0, 500.0, 50.0, QStringLiteral("B"), QStringLiteral("LAYER0"), feedback);
    EXPECT_EQ(records(layout), before);
    EXPECT_EQ(layout.GetBands(1), 2);
    EXPECT_NE(copy->GetAdditions(2), layout.GetAdditions(2));
    // Assignment has to copy the records just as Copy does, here into a layout that was never
    // prepared.
    KxProfParam assigned;
    assigned = layout;
    EXPECT_EQ(records(assigned), before);
}
