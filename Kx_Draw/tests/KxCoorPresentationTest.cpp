// The object-type presentation: KxObjectTypePro (defaults taken from the object type on first use, the changed
// flags, the size setters, the label rectangle, the line style, equality, copies and the "LAYER=" record) and the
// presentation table of a project (lookup by code, usage counts, rebuilding after the application's object types
// changed, codes in use).
//
// data/coorbase/layer_records.txt holds "LAYER=" records as the project file keeps them: the hidden red entry
// with name length 12 and 2 decimals, an entry of colour -1 with all sizes 0, and one with white and 5 decimals.

#include "coorbase/KxObjectTypePro.h"

#include "KxCoorDisplayTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "utilities/KxArrays.h"
#include "utilities/KxInvalidArgument.h"
#include "utilities/KxStringList.h"

#include <gtest/gtest.h>

#include <QFile>
#include <memory>

namespace
{
// Colours hold red in the lowest byte and blue in the third, so 0xFF0000 is blue while 0xFF, which
// the cases below use as the changed colour, is red.
constexpr std::uint32_t kLayerBlue = 0xFF0000;

/// An object type on its own layer (blue), with symbol size in centimetres and an optional pen colour.
struct KxPresentedType
{
    // Must stay declared before the type: the type points at this layer, and members are destroyed
    // in reverse order, so the layer outlives it. The pointer goes to this very object, so a
    // copied KxPresentedType would have its type still pointing at the layer of the source.
    KxLayer layer{QStringLiteral("MAUERN"), KxLayer::kPlain};
    KxObjectType type;

    // The size is in centimetres while the presentation entry answers in millimetres: the default
    // 0.25 comes back as 2.5. The pen is set to follow the layer, so the type shows kLayerBlue
    // until SetPenColor gives it a colour of its own.
    explicit KxPresentedType(const QString& code, double symbolSizeCm = 0.25)
    {
        layer.SetColor(kLayerBlue);
        type.SetCode(code, 1, 1);
        type.SetSymbol(QStringLiteral("5"), symbolSizeCm, 30.0);
        type.SetPen(KxLayer::GetPenOfLayer());
        type.SetLayer(&layer);
    }
    // The colour counts only together with kPenColorGiven; the flags and the colour value share
    // one integer.
    void SetPenColor(std::uint32_t rgb) { type.SetPen(KxLayer::kPenInfo | KxLayer::kPenColorGiven | rgb); }
};

// Uses EXPECT rather than ASSERT because a gtest ASSERT returns without a value and so compiles
// only in functions returning void. When the file cannot be opened, the failure is recorded and
// the caller goes on with an empty list.
QStringList ReadLayerFixture()
{
    QFile file(kxtest::DataPath(QStringLiteral("coorbase/layer_records.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so a carriage return would stay at the end of
    // its line and become part of the record. Skipping empty parts drops the piece after a final
    // line feed, which would otherwise count as a fourth line.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 3);
    return lines;
}
} // namespace

TEST(KxObjectTypeProTest, FirstUseTakesSymbolSizeInMillimetresAndTheColourOfPenOrLayer)
{
    struct Case
    {
        bool penColor;
        std::uint32_t expected;
    };
    // With the pen following the layer the entry takes the layer's blue; with a pen colour given
    // it takes that green instead. Both are defaults, so neither case may report a changed colour.
    for (const Case& c : {Case{false, kLayerBlue}, Case{true, 0x00FF00u}}) {
        KxPresentedType presented(QStringLiteral("MAUER"), 0.25);
        if (c.penColor) presented.SetPenColor(0x00FF00);
        KxObjectTypePro entry(&presented.type, KxCoreServices::Get());
        EXPECT_DOUBLE_EQ(entry.GetSymbolSize(), 2.5);
        EXPECT_EQ(entry.GetColor(), c.expected) << "pen colour " << c.penColor;
        EXPECT_EQ(entry.IsColorChanged(), 0);
        EXPECT_EQ(entry.IsSymbolSizeChanged(), 0);
        double size = 0, rotation = 0;
        EXPECT_EQ(entry.GetSymbol(&size, &rotation), QStringLiteral("5"));
        EXPECT_DOUBLE_EQ(size, 2.5);
        EXPECT_DOUBLE_EQ(rotation, 30.0);
    }
}

// The constructor must not read size or colour: both are changed after the entry is made and
// before its first getter call, and the new values are expected, 0.4 cm as 4.0 mm. Calling a
// getter before these changes would test something else.
TEST(KxObjectTypeProTest, DefaultsFollowAnObjectTypeChangedBeforeFirstUse)
{
    KxPresentedType presented(QStringLiteral("MAUER"), 0.25);
    KxObjectTypePro entry(&presented.type, KxCoreServices::Get());
    presented.type.SetSymbol(QStringLiteral("5"), 0.4, 0);
    presented.layer.SetColor(0x123456);
    EXPECT_DOUBLE_EQ(entry.GetSymbolSize(), 4.0);
    EXPECT_EQ(entry.GetColor(), 0x123456u);
}

// The flags come from comparing the present value with the type's own and do not record that a
// setter was called. Setting 2.6 raises the size flag, and setting 2.5 again clears it, as going
// back to blue does for the colour.
TEST(KxObjectTypeProTest, ChangedFlagsCompareWithTheObjectTypesOwnValues)
{
    KxPresentedType presented(QStringLiteral("MAUER"), 0.25);
    KxObjectTypePro entry(&presented.type, KxCoreServices::Get());
    entry.SetSymbolSize(2.5 + 5e-5);
    EXPECT_EQ(entry.IsSymbolSizeChanged(), 0) << "within 1e-4 of the type's size";
    entry.SetSymbolSize(2.6);
    EXPECT_EQ(entry.IsSymbolSizeChanged(), 1);
    entry.SetSymbolSize(2.5);
    EXPECT_EQ(entry.IsSymbolSizeChanged(), 0);
    entry.SetColor(0xFF);
    EXPECT_EQ(entry.IsColorChanged(), 1);
    entry.SetColor(kLayerBlue);
    EXPECT_EQ(entry.IsColorChanged(), 0);
}

TEST(KxObjectTypeProTest, NegativeSizeArgumentsKeepTheStoredValues)
{
    KxPresentedType presented(QStringLiteral("MAUER"));
    KxObjectTypePro entry(&presented.type, KxCoreServices::Get());
    // Each argument is judged by itself: the negative height leaves the default 1.8 in place,
    // while the length passed in the same call is still taken and limited from 20 to 16.
    entry.SetNameSize(-1, 20);
    int length = 0;
    EXPECT_DOUBLE_EQ(entry.GetNameSize(&length), 1.8);
    EXPECT_EQ(length, 16) << "a length above 16 becomes 16";
    entry.SetHeightSize(2.5, -1);
    int decimals = 0;
    EXPECT_DOUBLE_EQ(entry.GetHeightSize(&decimals), 2.5);
    EXPECT_EQ(decimals, 3);
    // The mirror case: the negative height keeps the 2.5 set before, and 25 decimals are stored as
    // given, because only the name length has an upper limit.
    entry.SetHeightSize(-0.5, 25);
    EXPECT_DOUBLE_EQ(entry.GetHeightSize(&decimals), 2.5);
    EXPECT_EQ(decimals, 25) << "decimals are not clamped";
}

// The symbol size is 0.2 cm, thus 2 mm, and the margin at the left is 0.6 of it, 1.2. The name is
// the wider text with 16 * 1.8 = 28.8 against 8 * 1.6 = 12.8 for the elevation. The right edge is
// this width plus the margin, 30.0, and CalcLabelRect returns the width without the margin.
TEST(KxObjectTypeProTest, LabelRectangleCoversSymbolNameAndElevation)
{
    KxPresentedType presented(QStringLiteral("MAUER"), 0.2);
    KxObjectTypePro entry(&presented.type, KxCoreServices::Get());
    entry.SetNameSize(1.8, 16);
    entry.SetHeightSize(1.6, 3);
    KxRect rect;
    entry.GetLabelRect(rect);
    EXPECT_NEAR(rect.left, -1.2, 1e-12);
    EXPECT_NEAR(rect.right, 30.0, 1e-12);
    EXPECT_NEAR(rect.bottom, -2.2, 1e-12);
    EXPECT_NEAR(rect.top, 2.2, 1e-12);
    EXPECT_NEAR(entry.CalcLabelRect(), 28.8, 1e-12);
    // A large symbol and a short name: the symbol decides the height, the elevation text the width.
    entry.SetSymbolSize(10.0);
    // Now the name needs only 2 * 1.0 = 2.0, so the elevation's 12.8 is the wider text. With the
    // 10 mm symbol the margin grows to 6.0, which gives 18.8 at the right and also sets the top
    // edge.
    entry.SetNameSize(1.0, 2);
    entry.GetLabelRect(rect);
    EXPECT_NEAR(rect.left, -6.0, 1e-12);
    EXPECT_NEAR(rect.right, 8 * 1.6 + 6.0, 1e-12);
    EXPECT_NEAR(rect.top, 6.0, 1e-12);
}

TEST(KxObjectTypeProTest, LineStyleReplacesLineTypesThatAreNotBuiltInUnlessExact)
{
    KxLineTypes* table = KxCoreServices::Get().GetLineTypes();
    ASSERT_NE(table, nullptr);
    KxLineType* builtIn2 = table->GetLineType(2, 0);
    KxLineType* builtIn3 = table->GetLineType(3, 0);
    ASSERT_NE(builtIn2, nullptr);
    ASSERT_NE(builtIn3, nullptr);
    KxLineType fromFile(QStringLiteral("STRICH"), 1.0);
    // A line type made from a name and a length gets the number -100, which marks it here as not
    // built in. The replacement below depends on that, so the number is checked first.
    ASSERT_EQ(fromFile.GetNumber(), -100);

    KxPresentedType presented(QStringLiteral("MAUER"));
    KxObjectTypePro entry(&presented.type, KxCoreServices::Get());
    presented.type.SetLineType(fromFile.GetName(), &fromFile);
    // The argument says whether the exact line type is wanted. With 0 a type that is not built in
    // is replaced by built-in type 2; with 1 the type's own pointer comes back unchanged.
    EXPECT_EQ(entry.GetLineStyle(0), builtIn2);
    EXPECT_EQ(entry.GetLineStyle(1), &fromFile);
    presented.type.SetLineType(builtIn3->GetName(), builtIn3);
    EXPECT_EQ(entry.GetLineStyle(0), builtIn3) << "built-in types stay";
    presented.type.SetLineType(QString(), nullptr);
    presented.layer.SetStyle(builtIn3);
    EXPECT_EQ(entry.GetLineStyle(1), builtIn3) << "without its own line type the layer's";
}

// The last argument of IsEqual is sizesOnly. It leaves out the line style only: a different colour
// still makes two entries unequal with it, as the row for the colour shows.
TEST(KxObjectTypeProTest, EqualEntriesShareColourAndTextHeightsAndLineStyleUnlessSizesOnly)
{
    KxLineType dashed(QStringLiteral("STRICH"), 1.0);
    KxLineType dotted(QStringLiteral("PUNKT"), 1.0);
    struct Case
    {
        const char* what;
        std::uint32_t color;
        double nameHeight;
        double heightHeight;
        KxLineType* lineType;
        int equal;
        int equalSizesOnly;
    };
    // The first entry keeps the defaults 1.8 and 1.6, against which each row is measured. Heights
    // count as equal within 1e-6, so 0.9e-6 more passes and 2e-6 more does not. Dashed and dotted
    // are both not built in, so the inexact style is the same built-in one for both and the last
    // row stays equal.
    const Case cases[] = {
        {"all alike", kLayerBlue, 1.8, 1.6, nullptr, 1, 1},
        {"name height within 1e-6", kLayerBlue, 1.8 + 0.9e-6, 1.6, nullptr, 1, 1},
        {"name height off by 2e-6", kLayerBlue, 1.8 + 2e-6, 1.6, nullptr, 0, 0},
        {"elevation height differs", kLayerBlue, 1.8, 1.7, nullptr, 0, 0},
        {"colour differs", 0xFF, 1.8, 1.6, nullptr, 0, 0},
        {"exact line types differ", kLayerBlue, 1.8, 1.6, &dotted, 1, 1},
    };
    KxLineTypes* table = KxCoreServices::Get().GetLineTypes();
    KxLineType* builtIn3 = table->GetLineType(3, 0);
    ASSERT_NE(builtIn3, nullptr);
    for (const Case& c : cases) {
        // The second type has another code and a symbol of 0.7 cm instead of 0.25, and below it
        // gets its own name length and number of decimals. Since rows still expect equality, none
        // of these may enter the comparison.
        KxPresentedType first(QStringLiteral("A")), second(QStringLiteral("B"), 0.7);
        first.type.SetLineType(dashed.GetName(), &dashed);
        second.type.SetLineType(QString(), c.lineType ? c.lineType : &dashed);
        KxObjectTypePro a(&first.type, KxCoreServices::Get()), b(&second.type, KxCoreServices::Get());
        b.SetColor(c.color);
        b.SetNameSize(c.nameHeight, 3);
        b.SetHeightSize(c.heightHeight, 0);
        EXPECT_EQ(a.IsEqual(b, 0), c.equal) << c.what;
        EXPECT_EQ(a.IsEqual(b, 1), c.equalSizesOnly) << c.what;
    }
    // Line styles that differ when drawn inexactly make the entries differ only without sizesOnly.
    KxPresentedType first(QStringLiteral("A")), second(QStringLiteral("B"));
    second.type.SetLineType(builtIn3->GetName(), builtIn3);
    KxObjectTypePro a(&first.type, KxCoreServices::Get()), b(&second.type, KxCoreServices::Get());
    EXPECT_EQ(a.IsEqual(b, 0), 0);
    EXPECT_EQ(a.IsEqual(b, 1), 1);
}

// Symbol size and colour are copied only where the old entry differs from its own object type.
// Visibility, draw index and the text settings have no such default in the type and go along in
// either mode.
TEST(KxObjectTypeProTest, CopyWithChangedOnlyTakesOnlyTheChangedColourAndSymbolSize)
{
    KxPresentedType oldType(QStringLiteral("MAUER"), 0.2);
    KxPresentedType newType(QStringLiteral("MAUER"), 0.3);
    KxObjectTypePro old(&oldType.type, KxCoreServices::Get());
    old.SetColor(0xFF);
    old.SetVisibility(0);
    old.SetNameSize(2.0, 8);
    old.SetHeightSize(1.0, 1);
    old.SetDrawIndex(4);

    KxObjectTypePro renewed(&newType.type, KxCoreServices::Get());
    // The old size 2.0 equals the old type's 0.2 cm, so it is unchanged and stays behind; the new
    // type's 0.3 cm gives 3.0. The red differs from the old layer's blue and is taken over.
    renewed.CopyFrom(old, 1);
    EXPECT_EQ(renewed.GetColor(), 0xFFu) << "the changed colour goes along";
    EXPECT_DOUBLE_EQ(renewed.GetSymbolSize(), 3.0) << "the unchanged symbol size is the new type's";
    EXPECT_EQ(renewed.GetVisibility(), 0);
    EXPECT_EQ(renewed.GetDrawIndex(), 4);
    int length = 0, decimals = 0;
    EXPECT_DOUBLE_EQ(renewed.GetNameSize(&length), 2.0);
    EXPECT_EQ(length, 8);
    EXPECT_DOUBLE_EQ(renewed.GetHeightSize(&decimals), 1.0);
    EXPECT_EQ(decimals, 1);

    KxObjectTypePro whole(&newType.type, KxCoreServices::Get());
    // A whole copy takes the 2.0 as it is, although it was only the old type's default. Measured
    // against the new type it then counts as changed.
    whole.CopyFrom(old, 0);
    EXPECT_DOUBLE_EQ(whole.GetSymbolSize(), 2.0);
    EXPECT_EQ(whole.IsSymbolSizeChanged(), 1) << "2.0 is not the new type's 3.0";

    // The clone points at the same object type and does not own a copy, so that type has to
    // outlive the clone as well as the entry it was made from.
    std::unique_ptr<KxObjectTypePro> clone = old.Clone(0);
    EXPECT_EQ(clone->GetObjectType(), &oldType.type);
    EXPECT_EQ(clone->GetLayerRecord(), old.GetLayerRecord());
}

TEST(KxObjectTypeProTest, ResetSizesTakesTextDefaultsAndTheObjectTypesValuesAnew)
{
    KxPresentedType presented(QStringLiteral("MAUER"), 0.2);
    KxObjectTypePro entry(&presented.type, KxCoreServices::Get());
    entry.SetColor(0xFF);
    entry.SetSymbolSize(7);
    entry.SetNameSize(3, 4);
    entry.SetHeightSize(3, 1);
    // The symbol is changed after the entry already holds a size of its own, so the 5.0 expected
    // below can come only from reading the type again during or after the reset. The colour goes
    // back to the layer's blue as well, though the name of the method speaks of sizes.
    presented.type.SetSymbol(QStringLiteral("5"), 0.5, 0);
    entry.ResetSizes();
    EXPECT_DOUBLE_EQ(entry.GetSymbolSize(), 5.0);
    EXPECT_EQ(entry.GetColor(), kLayerBlue);
    EXPECT_EQ(entry.IsColorChanged(), 0);
    int length = 0, decimals = 0;
    EXPECT_DOUBLE_EQ(entry.GetNameSize(&length), 1.8);
    EXPECT_EQ(length, 16);
    EXPECT_DOUBLE_EQ(entry.GetHeightSize(&decimals), 1.6);
    EXPECT_EQ(decimals, 1) << "decimals are no size";
}

// Reading a record and writing it again must give the same characters, or saving a project would
// alter lines nobody changed. The fixture includes the colour -1 and sizes of 0, which therefore
// have to be kept as values and not taken as absent.
TEST(KxObjectTypeProTest, LayerRecordsRoundTripByteExact)
{
    for (const QString& line : ReadLayerFixture()) {
        // Cuts off the six characters of "LAYER=", since ReadLayerRecord expects the bare fields
        // while GetLayerRecord writes the prefix again. The first field then gives the type its
        // code, so that the written line can begin with the same one.
        const QString record = line.mid(6);
        KxPresentedType presented(record.section(u'|', 0, 0));
        KxObjectTypePro entry(&presented.type, KxCoreServices::Get());
        entry.ReadLayerRecord(record);
        EXPECT_EQ(entry.GetLayerRecord(), line);
    }
}

TEST(KxObjectTypeProTest, LayerRecordGivesAHiddenRedEntryWithItsSizes)
{
    KxPresentedType presented(QStringLiteral("MAUER"));
    KxObjectTypePro entry(&presented.type, KxCoreServices::Get());
    // value(0) gives an empty string when the fixture could not be read, where indexing would go
    // beyond the list; the expectations then fail in the ordinary way.
    entry.ReadLayerRecord(ReadLayerFixture().value(0).mid(6));
    EXPECT_EQ(entry.GetColor(), 0xFFu);
    EXPECT_EQ(entry.IsColorChanged(), 1);
    EXPECT_EQ(entry.GetVisibility(), 0);
    EXPECT_DOUBLE_EQ(entry.GetSymbolSize(), 2.5);
    EXPECT_EQ(entry.IsSymbolSizeChanged(), 0) << "2.5 is the type's 0.25 cm";
    int length = 0, decimals = 0;
    EXPECT_DOUBLE_EQ(entry.GetNameSize(&length), 1.8);
    EXPECT_EQ(length, 12);
    EXPECT_DOUBLE_EQ(entry.GetHeightSize(&decimals), 1.6);
    EXPECT_EQ(decimals, 2);
}

// The fields are code, colour, visibility, symbol size, name height, name length, elevation height
// and decimals. Fields left out or empty keep the stored value, except for the colour: a record
// with the code alone sets it to 0.
TEST(KxObjectTypeProTest, ShortAndIrregularRecordsKeepWhatTheyDoNotName)
{
    struct Case
    {
        const char* record;
        const char* expected;
    };
    // The entry starts as "LAYER=MAUER|255|0|4.000|2.000|10|1.000|1".
    const Case cases[] = {
        {"MAUER", "LAYER=MAUER|0|0|4.000|2.000|10|1.000|1"},
        {"MAUER|65280", "LAYER=MAUER|65280|0|4.000|2.000|10|1.000|1"},
        {"MAUER|65280||||||", "LAYER=MAUER|65280|0|4.000|2.000|10|1.000|1"},
        {"MAUER|65280|1|3", "LAYER=MAUER|65280|1|3.000|2.000|10|1.000|1"},
        {"MAUER|65280|1|3|1.5", "LAYER=MAUER|65280|1|3.000|1.500|10|1.000|1"},
        {"MAUER|65280|1|3|1.5|6|0.8", "LAYER=MAUER|65280|1|3.000|1.500|6|0.800|1"},
        {"MAUER|65280|1|3|-1|40|-2|-3", "LAYER=MAUER|65280|1|3.000|2.000|16|1.000|1"},
        {"MAUER|1x2|7|3|1.5|6|0.8|2|extra", "LAYER=MAUER|12|1|3.000|1.500|6|0.800|2"},
    };
    for (const Case& c : cases) {
        KxPresentedType presented(QStringLiteral("MAUER"));
        KxObjectTypePro entry(&presented.type, KxCoreServices::Get());
        // The first record brings the entry to known values that differ from the defaults, so a
        // field that falls back to its default is told apart from one that is kept.
        entry.ReadLayerRecord(QStringLiteral("MAUER|255|0|4|2|10|1|1"));
        entry.ReadLayerRecord(QString::fromUtf8(c.record));
        EXPECT_EQ(entry.GetLayerRecord(), QString::fromUtf8(c.expected)) << c.record;
    }
}

TEST(KxObjectTypeProTest, UsageCountsAndTheirSum)
{
    KxPresentedType presented(QStringLiteral("MAUER"));
    KxObjectTypePro entry(&presented.type, KxCoreServices::Get());
    entry.SetUsage(5, 2);
    int64_t points = 0, lines = 0;
    EXPECT_EQ(entry.GetUsage(&points, &lines), 7);
    EXPECT_EQ(points, 5);
    EXPECT_EQ(lines, 2);
    // Null is accepted for either count; the return value is the sum, 5 + 2 = 7, in any case.
    EXPECT_EQ(entry.GetUsage(nullptr, nullptr), 7);
}

// ---- The presentation table of a project ---------------------------------------------------------------------

namespace
{
using kxcoordisplaytest::AppType;
using kxcoordisplaytest::KxTestProject;
} // namespace

TEST(KxCoorPresentationTest, BadEntryIndicesThrowFromEveryAccessor)
{
    KxTestProject project;
    project.AddPoints({{"1", 10, 20, 1e100, "PRES_BAD"}});
    // Taken after the points are added, because their code can lengthen the table. Valid entries
    // run from 0 to count - 1, so count itself is the first index beyond the end, and reading and
    // setting accessors alike must throw for it.
    const std::int64_t count = project.GetObjTypeCount();
    ASSERT_GT(count, 0);
    for (std::int64_t bad : {std::int64_t{-1}, count}) {
        EXPECT_THROW(project.GetObjType(bad), kx::InvalidArgument) << bad;
        EXPECT_THROW(project.GetObjTypeColor(bad), kx::InvalidArgument) << bad;
        EXPECT_THROW(project.SetObjTypeSymbolSize(bad, 2), kx::InvalidArgument) << bad;
        EXPECT_THROW(project.SetObjTypeNameSize(bad, 2, 3), kx::InvalidArgument) << bad;
        EXPECT_THROW(project.GetObjTypeCode(bad), kx::InvalidArgument) << bad;
    }
    EXPECT_NO_THROW(project.GetObjType(count - 1));
}

TEST(KxCoorPresentationTest, LookupByCodeFindsOneEntryPerCodeAndRebindsItsObjectType)
{
    KxTestProject project;
    // Fills the table with the application's types before the lookup. The new code is then
    // appended behind them, and the check for entry + 1 relies on its being the last entry.
    project.GetPointArray();
    const std::int64_t entry = project.GetObjTypeIndex(QStringLiteral("PRES_LOOK"));
    ASSERT_GE(entry, 0);
    EXPECT_EQ(project.GetObjTypeCode(entry), QStringLiteral("PRES_LOOK"));
    EXPECT_EQ(project.GetObjTypeIndex(QStringLiteral("pres_look")), entry) << "codes compare as keys, case ignored";
    EXPECT_EQ(project.GetObjTypeCount(), entry + 1) << "a second lookup appends nothing";

    // Declared after the project and so destroyed before it. While the entry is bound to this
    // object the project holds a pointer that would outlive it, hence the second binding further
    // down.
    KxObjectType sameCode;
    sameCode.SetCode(QStringLiteral("PRES_LOOK"), 1, 1);
    EXPECT_EQ(project.GetObjTypeIndex(&sameCode, 0), entry);
    EXPECT_EQ(project.GetObjType(entry)->GetObjectType(), &sameCode)
        << "the entry follows the object it was asked with";
    // Bound back to the application's type before the local object goes.
    EXPECT_EQ(project.GetObjTypeIndex(AppType(QStringLiteral("PRES_LOOK")), 0), entry);

    KxObjectType unknown;
    unknown.SetCode(QStringLiteral("PRES_UNKNOWN"), 1, 1);
    // With 0 as second argument an unknown code is reported as -1 and not added. A null type gives
    // -1 even with 1.
    EXPECT_EQ(project.GetObjTypeIndex(&unknown, 0), -1);
    EXPECT_EQ(project.GetObjTypeIndex(nullptr, 1), -1);
}

TEST(KxCoorPresentationTest, UsageCountsPointsAndLinesPerEntry)
{
    KxTestProject project;
    project.AddPoints(
        {{"1", 0, 0, 1e100, "PRES_USE_A"}, {"2", 10, 0, 1e100, "PRES_USE_A"}, {"3", 10, 10, 1e100, "PRES_USE_B"}});
    project.AddLine("L1", "PRES_USE_B", {project.PointIndex("1"), project.PointIndex("3")});
    const std::int64_t a = project.GetObjTypeIndex(QStringLiteral("PRES_USE_A"));
    const std::int64_t b = project.GetObjTypeIndex(QStringLiteral("PRES_USE_B"));

    KxUIntArray points, lines;
    // Both arrays get one element per entry and are read with the entry index. The line L1 counts
    // once for its own code, not for its points, so entry b has one point and one line.
    const std::int64_t count = project.GetObjTypeCount(&points, 1, &lines);
    ASSERT_EQ(points.GetSize(), count);
    ASSERT_EQ(lines.GetSize(), count);
    EXPECT_EQ(points.GetAt(a), 2u);
    EXPECT_EQ(points.GetAt(b), 1u);
    EXPECT_EQ(lines.GetAt(a), 0u);
    EXPECT_EQ(lines.GetAt(b), 1u);

    KxUIntArray together;
    // The same call without the third array: for entry b, one point and one line add up to 2.
    project.GetObjTypeCount(&together, 1, nullptr);
    EXPECT_EQ(together.GetAt(b), 2u) << "without a lines array the lines count with the points";
}

TEST(KxCoorPresentationTest, NameLengthIsClampedAndEntrySettingsGoThroughTheTable)
{
    KxTestProject project;
    project.GetPointArray();
    const std::int64_t entry = project.GetObjTypeIndex(QStringLiteral("PRES_SIZES"));
    project.SetObjTypeNameSize(entry, 2.5, 20);
    int length = 0;
    EXPECT_DOUBLE_EQ(project.GetObjTypeNameSize(entry, &length), 2.5);
    EXPECT_EQ(length, 16);
    // The visibility is kept as 0 or 1, so 5 reads back as 1. The name length is limited to 16 on
    // this way through the project too.
    project.SetObjTypeVisibility(entry, 5);
    EXPECT_EQ(project.GetObjTypeVisibility(entry), 1);
    project.SetObjTypeColor(entry, 0x00FF00);
    EXPECT_EQ(project.GetObjTypeColor(entry), 0x00FF00u);
}

TEST(KxCoorPresentationTest, RebuildDropsEntriesOfRemovedTypesAndRebindsTheirPointsToANewTypeOfTheCode)
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    KxTestProject project;
    project.AddPoints({{"1", 0, 0, 1e100, "PRES_GONE"}, {"2", 5, 0, 1e100, "PRES_KEPT"}});
    const std::int64_t kept = project.GetObjTypeIndex(QStringLiteral("PRES_KEPT"));
    project.SetObjTypeColor(kept, 0x0000FF);
    project.SetObjTypeColor(project.GetObjTypeIndex(QStringLiteral("PRES_GONE")), 0x00FF00);
    // The pointer has to be fetched while the type is still in the table, since the project's
    // entry and point refer to this object until the rebuild. Keeping it alive past the rebuild
    // also makes the later comparison of addresses meaningful: after a deletion the new type could
    // be given the same address.
    KxObjectType* gone = AppType(QStringLiteral("PRES_GONE"));
    // The type leaves the application's table; the object itself stays alive, as the editor's old table does.
    std::unique_ptr<KxObjectType> goneObject(gone);
    ASSERT_EQ(types->DeleteDataSet(QStringLiteral("PRES_GONE"), -1, 0), 1);
    // Has to come between the removal and the rebuild, so that the rebuild looks codes up in the
    // table as it is now, without the removed type.
    types->InvalidateLookup();

    project.UpdateObjTypePointers();

    const std::int64_t first = project.PointIndex("1");
    const std::int64_t second = project.PointIndex("2");
    tag_OBJINFO info;
    project.GetPointArray()->GetInfo(first, &info);
    ASSERT_NE(info.pObjType, nullptr);
    EXPECT_NE(info.pObjType, gone) << "bound to a type made anew";
    EXPECT_EQ(info.pObjType->GetCode(), QStringLiteral("PRES_GONE"));
    // This overload takes a point index and returns the entry of that point's type. Entries can
    // move in a rebuild, so the index is asked for again and the earlier one is not used.
    const std::int64_t renewed = project.GetObjTypeIndex(first);
    EXPECT_EQ(project.GetObjType(renewed)->GetObjectType(), info.pObjType);
    // The green belonged to the dropped entry and is not carried over by code. The red of
    // PRES_KEPT survives because it differs from its type's own colour.
    EXPECT_EQ(project.GetObjTypeColor(renewed), 0u) << "the dropped entry's colour went with it";
    EXPECT_EQ(project.GetObjTypeCode(project.GetObjTypeIndex(second)), QStringLiteral("PRES_KEPT"));
    EXPECT_EQ(project.GetObjTypeColor(project.GetObjTypeIndex(second)), 0x0000FFu) << "a changed colour stays";
    EXPECT_EQ(project.IsViewLocked(), 0);
    EXPECT_EQ(project.GetPointCount(), 2);
}

TEST(KxCoorPresentationTest, UsedCodesListPointCodesAndWithLinesTheLineCodesWithABlankForTheDefaultType)
{
    KxTestProject project;
    project.AddPoints({{"1", 0, 0, 1e100, "PRES_CODE_P"}, {"2", 5, 0, 1e100, "PRES_CODE_P"}});
    project.AddLine("L1", "PRES_CODE_L", {project.PointIndex("1"), project.PointIndex("2")});
    project.AddLine("L2", "", {project.PointIndex("2"), project.PointIndex("1")});
    KxStringList codes;
    // The last argument adds the codes of the lines. Without it two points with the same code give
    // one entry; with it the list holds the point code, PRES_CODE_L and a single blank for L2,
    // whose code is empty, thus 3.
    EXPECT_EQ(project.GetUsedObjCodes(&codes, 0, 0), 1);
    EXPECT_EQ(codes.GetString(0), QStringLiteral("PRES_CODE_P"));
    EXPECT_EQ(project.GetUsedObjCodes(&codes, 0, 1), 3) << "the point code is not added twice";
    EXPECT_GE(codes.IndexOfString(QStringLiteral("PRES_CODE_L")), 0);
    EXPECT_GE(codes.IndexOfString(QStringLiteral(" ")), 0);
}

TEST(KxCoorPresentationTest, FirstFillKeepsEntriesInPlaceAndAddsEveryApplicationTypeOnce)
{
    // Makes the type known to the application before the project exists, so the first fill has to
    // bring it in without the project ever having asked for it.
    AppType(QStringLiteral("PRES_FILL_OTHER"));
    KxTestProject project;
    // On a new project the table is still empty, so this lookup creates entry 0. GetPointArray
    // then does the first fill, which must add the other types behind it: an entry index handed
    // out earlier has to stay valid.
    EXPECT_EQ(project.GetObjTypeIndex(QStringLiteral("PRES_FILL_FIRST")), 0);
    project.GetPointArray();
    EXPECT_EQ(project.GetObjTypeCode(0), QStringLiteral("PRES_FILL_FIRST")) << "the entry present keeps its place";
    const std::int64_t count = project.GetObjTypeCount();
    // Equality with the application's count shows that the code looked up first was not added a
    // second time by the fill; the loop checks the same for one of the other types.
    EXPECT_EQ(count, KxCoreServices::Get().GetObjectTypes()->GetCount(1));
    int others = 0;
    for (std::int64_t i = 0; i < count; ++i)
        others += project.GetObjTypeCode(i) == QStringLiteral("PRES_FILL_OTHER") ? 1 : 0;
    EXPECT_EQ(others, 1);
}
