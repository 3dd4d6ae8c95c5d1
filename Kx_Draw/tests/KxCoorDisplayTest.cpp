// Display settings of a project: the "VIEW=" string (byte-exact round trip, clamping, short strings), showing and
// hiding the item kinds with their couplings, the item colours and SetColor, the extent, what there is to draw and
// the output pass by draw groups (groups shared by equal entries, active and selected modes, clipping).
//
// data/coorbase/view_records.txt holds two "VIEW=" lines: the string of a new project (colours at their defaults),
// and one with every size, flag and colour changed within the ranges that the reading keeps.

#include "KxCoorDisplayTestSupport.h"
#include "KxTestEnv.h"
#include "coorbase/KxCoorDisplayTexts.h"
#include "coorbase/KxObjectTypePro.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxInvalidArgument.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

namespace
{
using kxcoordisplaytest::KxTestProject;

QStringList ReadViewFixture()
{
    QFile file(kxtest::DataPath(QStringLiteral("coorbase/view_records.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 2);
    return lines;
}

/// Kinds 0 to 21 of the view as "shown" flags, for comparing couplings at a glance.
QString ShownKinds(const KxCoorBase& project)
{
    // The character at position n belongs to kind n, so two of these strings can be compared
    // column by column.
    QString shown;
    for (unsigned kind = 0; kind < 22; ++kind)
        shown += project.GetShowOfItem(kind) ? u'1' : u'0';
    return shown;
}
} // namespace

TEST(KxCoorDisplayTest, ANewProjectWritesTheDefaultViewString)
{
    KxTestProject project;
    // Building the string is what loads the colours, so the state must be read after this line.
    EXPECT_EQ(QStringLiteral("VIEW=") + project.GetViewParameters(), ReadViewFixture().value(0));
    EXPECT_EQ(project.GetColorState(), 1) << "writing the colours loads them first";
}

TEST(KxCoorDisplayTest, ViewStringsRoundTripByteExact)
{
    for (const QString& line : ReadViewFixture()) {
        KxTestProject project;
        // mid(5) cuts off "VIEW="; the project reads and writes the part behind it.
        project.SetViewParameters(line.mid(5));
        EXPECT_EQ(QStringLiteral("VIEW=") + project.GetViewParameters(), line);
        // The three states seen in these tests: 0 before any colour is used, 1 with the defaults
        // loaded, 2 once a view string has set them.
        EXPECT_EQ(project.GetColorState(), 2) << "the colours now come from the project";
    }
}

TEST(KxCoorDisplayTest, ViewStringSetsSizesFlagsAndColoursOfTheirKinds)
{
    KxTestProject project;
    project.SetViewParameters(ReadViewFixture().value(1).mid(5));
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(0), 2.5);
    // A negative size is a hidden kind that remembers its magnitude, which is why the next check
    // finds kind 3 not shown.
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(3), -1.5);
    EXPECT_EQ(project.GetShowOfItem(3), 0);
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(9), 200.0) << "contours keep sizes up to 257";
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(13), 12.0) << "the profile size is not clamped";
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(21), 2.0);
    EXPECT_EQ(project.GetShowOfItem(7), 0);
    EXPECT_EQ(project.GetShowOfItem(6), 1);
    EXPECT_EQ(project.GetShowOfItem(19), 0) << "the geoid is never shown from the file";
    EXPECT_EQ(project.GetTransparent(), 1);
    EXPECT_EQ(project.GetExact(), 1);
    EXPECT_EQ(project.GetPreview(), 0);
    // 255, 65280 and 16711680 are 0x0000FF, 0x00FF00 and 0xFF0000. Each fills another byte, so
    // mixed-up kinds or bytes would show.
    EXPECT_EQ(project.GetColor(12), 255u);
    EXPECT_EQ(project.GetColor(13), 65280u);
    EXPECT_EQ(project.GetColor(14), 16711680u);
    EXPECT_EQ(project.GetColor(15), 4210752u);
    EXPECT_EQ(project.GetColor(18), 8421504u);
    EXPECT_EQ(project.GetColor(20), 12632256u);
}

// A value outside the range is not moved to the nearest limit but replaced by a fixed size: 300
// for the contours gives 1, not 257. For kinds 2 and 3 the replacement is -1, which also hides
// them.
TEST(KxCoorDisplayTest, ViewStringSizesAreClampedToTheRangeOfTheirKind)
{
    struct Case
    {
        // Position in the string split at '|', counted from 0. It is not the kind: part 36 holds
        // the size of kind 2, part 7 that of kind 9.
        int part;
        const char* value;
        unsigned kind;
        // The upper limits belong to the range: 257 is kept and 257.5 becomes 1. Negative sizes
        // are kept where the kind allows them, such as -12 for kind 5. The profile size accepts 0,
        // but text that is no number gives 1.
        double expected;
    };
    const Case cases[] = {
        {36, "0", 2, -1.0},     {2, "0.0004", 3, -1.0}, {38, "11", 4, 1.0},     {44, "-12", 5, -12.0},
        {0, "0", 0, 1.0},       {1, "10.5", 1, 1.0},    {7, "300", 9, 1.0},     {7, "200", 9, 200.0},
        {10, "257.5", 10, 1.0}, {31, "257", 19, 257.0}, {5, "10.0001", 8, 1.0}, {42, "-20", 15, -20.0},
        {14, "-", 13, 1.0},     {14, "", 13, 1.0},      {14, "0", 13, 0.0},     {34, "0", 21, 1.0},
    };
    const QString base = ReadViewFixture().value(0).mid(5);
    for (const Case& c : cases) {
        // Starts from the default string for every case, so that one part differs and the result
        // can be traced to it.
        QStringList parts = base.split(u'|');
        parts[c.part] = QString::fromUtf8(c.value);
        KxTestProject project;
        project.SetViewParameters(parts.join(u'|'));
        EXPECT_DOUBLE_EQ(project.GetSizeOfItem(c.kind), c.expected) << "part " << c.part << " = " << c.value;
    }
}

TEST(KxCoorDisplayTest, ShortViewStringsClearMissingFlagsAndColoursAndAnEmptyOneChangesNothing)
{
    KxTestProject project;
    // Taken before the empty string is set, as the state that must come back unchanged.
    const QString before = project.GetViewParameters();
    project.SetViewParameters(QString());
    EXPECT_EQ(project.GetViewParameters(), before);

    // Two parts set the sizes of kinds 0 and 1. Missing sizes fall back to their replacement
    // values, -1 for kind 3 and 1 for kind 8, while missing flags become 0.
    project.SetViewParameters(QStringLiteral("2|3"));
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(0), 2.0);
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(1), 3.0);
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(3), -1.0);
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(8), 1.0);
    EXPECT_EQ(project.GetShowOfItem(7), 0);
    EXPECT_EQ(project.GetShowOfItem(12), 0);
    // 0 and not the default 0x808000: once a string has been read, a colour missing from it counts
    // as 0.
    EXPECT_EQ(project.GetColor(13), 0u);
    EXPECT_EQ(project.GetColor(20), 0u);
}

TEST(KxCoorDisplayTest, ShowingAndHidingKeepsSizesAndCouplesRelatedKinds)
{
    KxTestProject project;
    // Hiding and showing the names restores their size; a negative size hides them with that magnitude.
    project.SetSizeOfItem(1, 1.7);
    project.SetShowOfItem(1, 0);
    // Visibility is the sign of the size: 1.7 hidden is -1.7, and showing turns it back.
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(1), -1.7);
    project.SetShowOfItem(1, 1);
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(1), 1.7);
    project.SetSizeOfItem(1, -2);
    EXPECT_EQ(project.GetShowOfItem(1), 0);
    project.SetShowOfItem(1, 1);
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(1), 2.0);
    // 0 has no sign to turn, so showing cannot bring this kind back.
    project.SetSizeOfItem(2, 0);
    project.SetShowOfItem(2, 1);
    EXPECT_EQ(project.GetShowOfItem(2), 0) << "a size of exactly 0 stays hidden";

    struct Case
    {
        const char* what;
        unsigned kind;
        // Passed on as it is. Any value but 0 and 1 is a case of its own: 7 for kind 3 switches
        // RGB off but does not show the kind.
        int show;
        const char* before; ///< kinds 0 to 21 shown before
        const char* after;
    };
    // Read by column. In the first case columns 0 to 5 go from 1 to 0 and column 6 becomes 1.
    // Switching the geoid on, column 19, clears columns 9, 10 and 11 but leaves column 8.
    const Case cases[] = {
        {"RGB on hides the point kinds", 6, 1, "1111110100011101010001", "0000001100011101010001"},
        {"symbols on switch RGB off", 0, 1, "0000001100011101010001", "1000000100011101010001"},
        {"other value: RGB off only", 3, 7, "0000001100011101010001", "0000000100011101010001"},
        {"geoid on hides the terrain-model surfaces", 19, 1, "1100000111110000000001", "1100000110000000000101"},
        {"height steps hide slope shading and geoid", 10, 1, "1100000110010000000101", "1100000110100000000001"},
        {"slope shading hides height steps and geoid", 11, 1, "1100000110100000000101", "1100000110010000000001"},
        {"contours hide the geoid", 9, 1, "1100000100000000000101", "1100000101000000000001"},
        {"hiding the geoid changes nothing else", 19, 0, "1100000111110000000101", "1100000111110000000001"},
        {"the preview stays shown", 21, 0, "1100000100000000000001", "1100000100000000000001"},
        {"unknown kinds are ignored", 22, 1, "1100000100000000000001", "1100000100000000000001"},
    };
    for (const Case& c : cases) {
        KxTestProject fresh;
        fresh.SetShown(c.before);
        // The couplings could already act while the state is being set up. Unless the starting
        // state is reached exactly, the comparison after the call says nothing.
        ASSERT_EQ(ShownKinds(fresh), QString::fromUtf8(c.before)) << c.what;
        fresh.SetShowOfItem(c.kind, c.show);
        EXPECT_EQ(ShownKinds(fresh), QString::fromUtf8(c.after)) << c.what;
    }
}

TEST(KxCoorDisplayTest, HidingTheActiveKindClearsTheActivation)
{
    KxTestProject project;
    // The project has no lines; the activation is just an index and a kind, and that is enough for
    // this test.
    project.SetActive(3, KxCoorBase::kActiveLine);
    project.SetShowOfItem(12, 0);
    EXPECT_EQ(project.GetActiveItem(nullptr), 3) << "hiding alignments leaves an active line";
    // Kind 7 is the lines, the kind of the active item, so now the activation goes and the index
    // becomes -1.
    project.SetShowOfItem(7, 0);
    EXPECT_EQ(project.GetActiveItem(nullptr), -1);
}

TEST(KxCoorDisplayTest, SizesOfKindsWithoutSizeAreZeroAndNotStored)
{
    KxTestProject project;
    for (unsigned kind : {6u, 7u, 20u, 22u}) {
        // Kinds 6, 7 and 20 are shown or hidden without a size and 22 does not exist. Setting a
        // size for them is ignored without an error.
        project.SetSizeOfItem(kind, 5);
        EXPECT_EQ(project.GetSizeOfItem(kind), 0.0) << kind;
    }
    project.SetSizeOfItem(21, 3);
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(21), 3.0);
    project.SetSizeOfItem(19, 4);
    EXPECT_DOUBLE_EQ(project.GetSizeOfItem(19), 4.0);
}

TEST(KxCoorDisplayTest, ItemColoursStartAtTheirDefaults)
{
    KxTestProject project;
    // Must be checked before the first GetColor, because that call loads the defaults and moves
    // the state to 1.
    EXPECT_EQ(project.GetColorState(), 0);
    const std::pair<unsigned, std::uint32_t> defaults[] = {
        {12, 0x000000}, {13, 0x808000}, {14, 0x808000}, {15, 0x000000}, {18, 0x000000}, {19, 0x00FFFF}, {20, 0xC0C0C0}};
    for (const auto& [kind, color] : defaults)
        EXPECT_EQ(project.GetColor(kind), color) << kind;
    EXPECT_EQ(project.GetColorState(), 1);
}

TEST(KxCoorDisplayTest, SetColorChangesOnlyTheKindsItNames)
{
    // Kinds 12, 13 and 20 keep their colours although the view string stores them: SetColor does not change them.
    struct Case
    {
        unsigned kind;
        std::uint32_t color;
        // 1 when the given colour differs from the current one, 0 when it is equal. It does not
        // say that the colour was taken: kind 12 with 0x0000FF returns 1 and stays 0x000000.
        int result;
        std::uint32_t after;
    };
    const Case cases[] = {
        {18, 0x000000, 0, 0x000000}, {18, 0x112233, 1, 0x112233}, {14, 0x808000, 0, 0x808000},
        {14, 0x0000FF, 1, 0x0000FF}, {15, 0x00FF00, 1, 0x00FF00}, {19, 0x00FFFF, 0, 0x00FFFF},
        {19, 0xFF0000, 1, 0xFF0000}, {12, 0x0000FF, 1, 0x000000}, {13, 0x0000FF, 1, 0x808000},
        {20, 0x0000FF, 1, 0xC0C0C0},
    };
    for (const Case& c : cases) {
        KxTestProject project;
        EXPECT_EQ(project.SetColor(c.kind, c.color), c.result) << c.kind;
        EXPECT_EQ(project.GetColor(c.kind), c.after) << c.kind;
    }
}

TEST(KxCoorDisplayTest, ThePreviewColourIsTheApplications)
{
    // The layer table keeps the preview colour per kind of the active frame: a project view is active here.
    class KxProjectViewServices : public KxCoreServices
    {
    public:
        int GetActiveFrameType() override { return 1; }
    } services;
    // The services are a local object, so the previous ones must be installed again before the
    // function ends; otherwise later tests would use a destroyed object. The inner block ends the
    // project's life before that.
    KxCoreServices* previous = KxCoreServices::Install(&services);
    {
        KxTestProject project;
        KxLayers* layers = services.GetLayers();
        ASSERT_NE(layers, nullptr);
        const std::uint32_t old = layers->GetPrevColor();
        EXPECT_EQ(project.GetColor(21), old);
        EXPECT_EQ(project.SetColor(21, old), 0);
        // Flipping the lowest byte gives a colour that differs from the old one whatever that was,
        // so the result 1 does not depend on the table's setting.
        EXPECT_EQ(project.SetColor(21, old ^ 0x0000FF), 1);
        EXPECT_EQ(layers->GetPrevColor(), old ^ 0x0000FF);
        EXPECT_EQ(project.GetColor(21), old ^ 0x0000FF);
    }
    KxCoreServices::Install(previous);
}

TEST(KxCoorDisplayTest, EmptyExtentIsTheUnitSquareAndInflatingAddsAtLeastTwo)
{
    KxTestProject project;
    KxRect box;
    // The result 0 says there is no extent, yet the box is filled, so a caller can use it without
    // a check of its own.
    EXPECT_EQ(project.GetMinMaxBox(&box, 0, 1, 0), 0);
    EXPECT_TRUE(box.IsEqual(KxRect(-1, -1, 1, 1)));
    EXPECT_EQ(project.GetMinMaxBox(&box, 1, 1, 0), 0);
    // The unit square has a diagonal of 2.83, and 5 % of it plus 1 is 1.14. The lower limit of 2
    // applies, so -1 becomes -3.
    EXPECT_TRUE(box.IsEqual(KxRect(-3, -3, 3, 3)));

    project.AddPoints({{"1", 100, 200, 1e100, "DISP_EXT"}, {"2", 400, 600, 1e100, "DISP_EXT"}});
    // The extent is 0.001 wider on each side than the points, 99.999 for the left edge, hence the
    // tolerance just above that. The top is the larger y.
    EXPECT_EQ(project.GetMinMaxBox(&box, 0, 1, 1), 1);
    EXPECT_NEAR(box.left, 100, 0.0011);
    EXPECT_NEAR(box.top, 600, 0.0011);
    EXPECT_EQ(project.GetMinMaxBox(&box, 0, 1, 0x20), 0) << "only the back scenes, of which there are none";
    EXPECT_EQ(project.GetMinMaxBox(&box, 1, 1, 1), 1);
    // Both sides include the 0.001 on either end. The diagonal is about 500.003, 5 % of it about
    // 25.000, so the margin is 26.000 and the left edge lies near 73.999.
    const double margin = 0.05 * std::hypot(300.002, 400.002) + 1.0;
    EXPECT_NEAR(box.left, 100 - 0.001 - margin, 1e-6);
    EXPECT_NEAR(box.right, 400 + 0.001 + margin, 1e-6);
}

TEST(KxCoorDisplayTest, OnlyPointsAlignmentsOr3DObjectsGiveSomethingToDraw)
{
    KxTestProject project;
    EXPECT_EQ(project.HasToDraw(), 0);
    EXPECT_EQ(project.CanViewItem(0), 0);
    project.AddBackScene(std::make_unique<KxDrawSheet>(0.0, 0.0, nullptr, kSheetSitePlan, QStringLiteral("Scene")));
    // Viewing a kind and having something to draw are separate questions: the scene makes kind 20
    // available without making the project drawable.
    EXPECT_EQ(project.CanViewItem(20), 1);
    EXPECT_EQ(project.HasToDraw(), 0) << "a back scene alone is not drawn";
    project.AddPoints({{"1", 0, 0, 1e100, "DISP_DRAW"}});
    EXPECT_EQ(project.HasToDraw(), 1);
    EXPECT_EQ(project.CanViewItem(0), 1);
    EXPECT_EQ(project.CanViewItem(7), 0);
    // The lock covers both the question and the output pass: PrepareOutput refuses although the
    // point is still there.
    project.LockView(1);
    EXPECT_EQ(project.HasToDraw(), 0);
    EXPECT_EQ(project.PrepareOutput(nullptr, nullptr, 0, 0, 1.0, 0, 0), 0);
}

TEST(KxCoorDisplayTest, MaximumTextSizesOfTheTable)
{
    KxTestProject empty;
    double names = 0, heights = 0;
    empty.GetMaxTextSizes(&names, &heights);
    // -1 marks a table without any text size; 0 would look like a size.
    EXPECT_EQ(names, -1.0);
    EXPECT_EQ(heights, -1.0);

    KxTestProject project;
    project.AddPoints({{"1", 0, 0, 1e100, "DISP_TEXT_A"}, {"2", 1, 0, 1e100, "DISP_TEXT_B"}});
    // The two maxima come from different entries, so they must be gathered separately over the
    // table. The -1 leaves the other setting of the entry alone.
    project.SetObjTypeNameSize(project.GetObjTypeIndex(QStringLiteral("DISP_TEXT_A")), 3.5, -1);
    project.SetObjTypeHeightSize(project.GetObjTypeIndex(QStringLiteral("DISP_TEXT_B")), 2.75, -1);
    project.GetMaxTextSizes(&names, &heights);
    EXPECT_DOUBLE_EQ(names, 3.5);
    EXPECT_DOUBLE_EQ(heights, 2.75);
}

// ---- Output pass -----------------------------------------------------------------------------------------------

namespace
{
/// A project of four codes: A and B draw alike, C has another colour, D is hidden. Points 1 (A), 2 (B), 3 (C),
/// 4 (D) and 5 (A, far away); a polyline of code C from 1 to 3.
class KxCoorOutputTest : public ::testing::Test
{
protected:
    KxTestProject project;
    std::int64_t a = -1, b = -1, c = -1, d = -1;

    void SetUp() override
    {
        // 1e100 stands for a missing height; point 1 is the one with a real height, 1.5. The
        // entries of the codes exist after this call, so their indexes are fetched below it.
        project.AddPoints({{"1", 0, 0, 1.5, "DISP_OUT_A"},
                           {"2", 10, 0, 1e100, "DISP_OUT_B"},
                           {"3", 10, 10, 1e100, "DISP_OUT_C"},
                           {"4", 0, 10, 1e100, "DISP_OUT_D"},
                           {"5", 5000, 5000, 1e100, "DISP_OUT_A"}});
        a = project.GetObjTypeIndex(QStringLiteral("DISP_OUT_A"));
        b = project.GetObjTypeIndex(QStringLiteral("DISP_OUT_B"));
        c = project.GetObjTypeIndex(QStringLiteral("DISP_OUT_C"));
        d = project.GetObjTypeIndex(QStringLiteral("DISP_OUT_D"));
        // Every other entry of the shared object-type table gets its own colour, so that only A and B match.
        for (std::int64_t i = 0; i < project.GetObjTypeCount(); ++i)
            project.SetObjTypeColor(i, 0x100000u + static_cast<std::uint32_t>(i));
        // A, B and D share this colour. The colours given in the loop start at 0x100000 and so
        // cannot meet 0x0000FF or 0x00FF00.
        project.SetObjTypeColor(a, 0x0000FF);
        project.SetObjTypeColor(b, 0x0000FF);
        project.SetObjTypeColor(c, 0x00FF00);
        project.SetObjTypeColor(d, 0x0000FF);
        project.SetObjTypeVisibility(d, 0);
        project.AddLine("L1", "DISP_OUT_C", {project.PointIndex("1"), project.PointIndex("3")});
    }

    /// The names of the points of the current group, in output order.
    QStringList GroupPoints()
    {
        QStringList names;
        // Room for 16 characters and the closing zero at which fromUtf16 stops.
        char16_t name[17] = {};
        while (
            project.GetNextPoint(name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
            names << QString::fromUtf16(name).trimmed();
        // Walking the group uses it up, so a second call for the same group gives an empty list.
        return names;
    }

    /// Every group of the pass as "colour:points", points sorted.
    QStringList Pass()
    {
        // Uses up the whole pass, so PrepareOutput is needed before each call. Points are sorted
        // within a group, but the groups keep the order of the pass, which the expected lists
        // depend on.
        QStringList groups;
        std::uint32_t color = 0;
        double nameHeight = 0, heightHeight = 0;
        while (project.GetNextObjType(&nameHeight, &heightHeight, &color)) {
            QStringList points = GroupPoints();
            points.sort();
            // Groups without points are left out: other entries of the shared table and groups
            // emptied by clipping would otherwise appear.
            if (!points.isEmpty()) groups << QString::number(color, 16) + u':' + points.join(u',');
        }
        return groups;
    }
};
} // namespace

TEST_F(KxCoorOutputTest, EqualEntriesShareADrawGroupAndHiddenOnesGetNoneWhenVisibleOnly)
{
    // The third argument limits the pass to visible entries, the fifth is the scale in metres per
    // mm, the sixth turns clipping on, and the last picks all (0), active (1) or selected (-1)
    // items.
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, 0), 1);
    EXPECT_EQ(project.GetObjType(a)->GetDrawIndex(), project.GetObjType(b)->GetDrawIndex());
    EXPECT_NE(project.GetObjType(a)->GetDrawIndex(), project.GetObjType(c)->GetDrawIndex());
    EXPECT_EQ(project.GetObjType(d)->GetDrawIndex(), -1);
    EXPECT_EQ(Pass(), (QStringList{QStringLiteral("ff:1,2,5"), QStringLiteral("ff00:3")}));

    // With hidden entries included, D has the colour of A and B and joins their group, so point 4
    // appears there.
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 0, 0, 1.0, 0, 0), 1);
    EXPECT_EQ(project.GetObjType(d)->GetDrawIndex(), project.GetObjType(a)->GetDrawIndex());
    EXPECT_EQ(Pass(), (QStringList{QStringLiteral("ff:1,2,4,5"), QStringLiteral("ff00:3")}));
}

TEST_F(KxCoorOutputTest, AGroupWithoutLineTypeDrawsSolidInsteadOfEndingThePass)
{
    // The object types here have neither a line type nor a layer; a null answer would end the pass at once.
    ASSERT_EQ(project.GetObjTypeLineStyle(a, 0), nullptr);
    KxLineType* solid = KxCoreServices::Get().GetLineTypes()->GetLineType(1, 0);
    ASSERT_NE(solid, nullptr);
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, 0), 1);
    int groups = 0;
    // The line type is also the loop condition of every pass, so an entry without one must still
    // yield a line type.
    while (KxLineType* lineType = project.GetNextObjType(nullptr, nullptr, nullptr)) {
        EXPECT_EQ(lineType, solid);
        ++groups;
    }
    // At least two, for A with B and for C. The shared table may hold further entries, so the
    // exact number is not fixed.
    EXPECT_GE(groups, 2);
}

TEST_F(KxCoorOutputTest, PointsAreClippedByTheirScaledLabelRectangle)
{
    // Point 5 lies 5 km away; its label (about 30 mm wide) reaches it only at a large scale.
    const KxRect clip(-1, -1, 20, 20);
    ASSERT_EQ(project.PrepareOutput(&clip, nullptr, 1, 0, 1.0, 1, 0), 1);
    EXPECT_EQ(Pass(), (QStringList{QStringLiteral("ff:1,2"), QStringLiteral("ff00:3")}));
    const KxRect far(4995, 4995, 5000, 5000);
    // A point is output when it meets either rectangle: 1, 2 and 3 come from the first and 5 from
    // the second.
    ASSERT_EQ(project.PrepareOutput(&clip, &far, 1, 0, 1.0, 1, 0), 1);
    EXPECT_EQ(Pass(), (QStringList{QStringLiteral("ff:1,2,5"), QStringLiteral("ff00:3")})) << "the second rectangle";
    // Below point 5: the label (about 4.4 mm high) reaches it only at 10 m per mm.
    const KxRect below(4990, 4970, 5100, 4990);
    ASSERT_EQ(project.PrepareOutput(&below, nullptr, 1, 0, 1.0, 1, 0), 1);
    EXPECT_TRUE(Pass().isEmpty());
    // The rectangle ends at y = 4990, 10 m below point 5. At 1 m per mm the label covers about 4.4
    // m and misses it; at 10 m per mm it covers about 44 m and reaches it.
    ASSERT_EQ(project.PrepareOutput(&below, nullptr, 1, 0, 10.0, 1, 0), 1);
    EXPECT_EQ(Pass(), (QStringList{QStringLiteral("ff:5")}));
}

TEST_F(KxCoorOutputTest, PointOutputCarriesThePointAndItsEntrysSettings)
{
    project.SetObjTypeNameSize(a, -1, 12);
    project.SetObjTypeHeightSize(a, -1, 2);
    project.SetObjTypeHeightSize(b, -1, 2);
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, 0), 1);
    char16_t name[17] = {};
    double x = 0, y = 0, z = 0, size = 0, rotation = -1;
    std::uint32_t validity = 0;
    int length = 0, decimals = 0;
    tag_OBJINFO info;
    KxObjectTypePro* entry = nullptr;
    // The inner loop leaves entry null at the end of a group and set after the break, so the outer
    // condition goes on to the next group until point 1 is found.
    while (!entry && project.GetNextObjType(nullptr, nullptr, nullptr)) {
        while (
            (entry = project.GetNextPoint(name, &x, &y, &z, &validity, &info, &size, &rotation, &length, &decimals))) {
            if (QString::fromUtf16(name).trimmed() == QStringLiteral("1")) break;
        }
    }
    ASSERT_NE(entry, nullptr);
    // The group is shared with B, so the entry must come from the point itself and not from the
    // group.
    EXPECT_EQ(entry, project.GetObjType(a));
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(z, 1.5);
    EXPECT_EQ(validity & KxPointArray::kHeight, KxPointArray::kHeight);
    EXPECT_EQ(info.pObjType->GetCode(), QStringLiteral("DISP_OUT_A"));
    EXPECT_DOUBLE_EQ(size, project.GetObjTypeSymbolSize(a));
    // The 12 and the 2 set above come back as name length and decimals of this point's own entry.
    EXPECT_EQ(length, 12);
    EXPECT_EQ(decimals, 2);
}

TEST_F(KxCoorOutputTest, PositionsAndNamesAreTheStoresInStoreOrder)
{
    // The pass hands out what its collecting walk copied from the store: it must be the store's, for passes over
    // all points and through the rectangle query, with and without names.
    const auto pass = [this](bool names) {
        QStringList points;
        char16_t name[17] = {};
        double x = 0, y = 0;
        std::uint32_t validity = 0;
        // Lines are not fetched here: a group can be left for the next one with its lines unread.
        while (project.GetNextObjType(nullptr, nullptr, nullptr))
            while (project.GetNextPoint(names ? name : nullptr, &x, &y, nullptr, &validity, nullptr, nullptr, nullptr,
                                        nullptr, nullptr))
                points << (names ? QString::fromUtf16(name).trimmed() + u' ' : QString()) +
                              QStringLiteral("%1 %2 %3").arg(x).arg(y).arg(validity, 0, 16);
        return points;
    };
    const std::uint32_t plain = project.GetPointArray()->GetValidity(project.PointIndex("2"));
    const std::uint32_t withHeight = project.GetPointArray()->GetValidity(project.PointIndex("1"));
    // If both flags were equal, a mix-up between points with and without height would go unnoticed
    // below.
    ASSERT_NE(plain, withHeight);
    const QString p = QString::number(plain, 16), h = QString::number(withHeight, 16);
    const KxRect clip(-1, -1, 20, 20);
    const struct
    {
        const KxRect* clip;
        QStringList names;
        // The shared group of A and B comes first, so point 5 stands before point 3. Within a
        // group the points follow the store.
        QStringList positions;
    } cases[] = {
        {nullptr, {"1", "2", "5", "3"}, {"0 0 " + h, "10 0 " + p, "5000 5000 " + p, "10 10 " + p}},
        {&clip, {"1", "2", "3"}, {"0 0 " + h, "10 0 " + p, "10 10 " + p}},
    };
    for (const auto& c : cases) {
        QStringList named;
        for (qsizetype i = 0; i < c.names.size(); ++i)
            named << c.names[i] + u' ' + c.positions[i];
        ASSERT_EQ(project.PrepareOutput(c.clip, nullptr, 1, 0, 1.0, c.clip ? 1 : 0, 0), 1);
        EXPECT_EQ(pass(false), c.positions) << (c.clip ? "clipped" : "whole");
        // Prepared again because the pass before has used up the output.
        ASSERT_EQ(project.PrepareOutput(c.clip, nullptr, 1, 0, 1.0, c.clip ? 1 : 0, 0), 1);
        EXPECT_EQ(pass(true), named) << (c.clip ? "clipped, with names" : "whole, with names");
    }
}

TEST_F(KxCoorOutputTest, TakingTheGroupsPointsAtOnceHandsOutWhatTheWalkWouldAndEndsIt)
{
    // In the group of A and B (points 1, 2 and 5): one point by the walk, the rest at once, then the end.
    const auto openGroupOfA = [this] {
        // Group 0 takes one call and group n takes n + 1, hence the "<=". A failed assertion
        // leaves this lambda only, not the test.
        for (int group = 0; group <= project.GetObjType(a)->GetDrawIndex(); ++group)
            ASSERT_NE(project.GetNextObjType(nullptr, nullptr, nullptr), nullptr);
    };
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, 0), 1);
    openGroupOfA();
    double x = 0, y = 0;
    ASSERT_EQ(project.GetNextPoint(nullptr, &x, &y, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              project.GetObjType(a));
    EXPECT_EQ(QPointF(x, y), QPointF(0, 0));
    QStringList rest;
    // Point 1 is already handed out, so 2 and 5 remain. Their slots are b and a: points of one
    // group still carry their own entry.
    for (const KxCoorBase::KxOutputPoint& point : project.TakeGroupPoints())
        rest << QStringLiteral("%1:%2 %3 %4").arg(point.point).arg(point.x).arg(point.y).arg(point.slot);
    EXPECT_EQ(rest, (QStringList{QStringLiteral("%1:10 0 %2").arg(project.PointIndex("2")).arg(b),
                                 QStringLiteral("%1:5000 5000 %2").arg(project.PointIndex("5")).arg(a)}));
    EXPECT_TRUE(project.TakeGroupPoints().empty());
    EXPECT_EQ(GroupPoints(), QStringList());

    // A point without a valid entry ends the collection: the points before it are taken, the walk then throws.
    project.SetPresentationSlot(project.PointIndex("5"), static_cast<std::uint64_t>(project.GetObjTypeCount()));
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, 0), 1);
    openGroupOfA();
    // Points 1 and 2 lie before the one with the entry outside the table. The walk continues
    // behind them and meets it, so the exception comes there.
    EXPECT_EQ(project.TakeGroupPoints().size(), 2u);
    EXPECT_THROW(GroupPoints(), kx::InvalidArgument);
}

TEST_F(KxCoorOutputTest, LinesComeWithTheirGroupAndTheExactLineType)
{
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, 0), 1);
    int lines = 0;
    while (project.GetNextObjType(nullptr, nullptr, nullptr)) {
        double size = 0;
        KxLineType* lineType = nullptr;
        // Lines are fetched without walking the points of the group first; the two walks do not
        // depend on each other.
        while (KxCoorLine* line = project.GetNextLine(&size, &lineType)) {
            ++lines;
            EXPECT_EQ(line->GetObjType(), c);
            EXPECT_EQ(project.GetObjType(c)->GetDrawIndex(), project.GetObjType(line->GetObjType())->GetDrawIndex());
            EXPECT_DOUBLE_EQ(size, project.GetObjTypeSymbolSize(c));
            // The line gets the style asked for with 1, the exact one, which may differ from the
            // line type GetNextObjType returned for the group.
            EXPECT_EQ(lineType, project.GetObjTypeLineStyle(c, 1));
        }
    }
    EXPECT_EQ(lines, 1);
    const KxRect away(100, 100, 200, 200);
    ASSERT_EQ(project.PrepareOutput(&away, nullptr, 1, 0, 1.0, 1, 0), 1);
    while (project.GetNextObjType(nullptr, nullptr, nullptr))
        EXPECT_EQ(project.GetNextLine(nullptr, nullptr), nullptr) << "the line lies outside the clip";
}

TEST_F(KxCoorOutputTest, ActiveAndSelectedModesOutputOnlyTheirPointsInTheirColours)
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, 1), 0) << "nothing is active";
    // The draw groups of a full pass stay for the passes of the other modes.
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, 0), 1);
    // The full pass before has built the groups, so the 0 here comes from the empty selection.
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, -1), 0) << "nothing is selected";

    project.SetActive(project.PointIndex("2"), KxCoorBase::kActivePoint);
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, 1), 1);
    // The active colour is derived from the entry's own colour, here that of B, whereas the
    // selection colour below is the same for all entries.
    const QString active = QString::number(layers->GetActiveColor(0x0000FF), 16);
    EXPECT_EQ(Pass(), (QStringList{active + QStringLiteral(":2")}));

    project.SelectPoint(project.PointIndex("3"));
    project.SelectPoint(project.PointIndex("5"));
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, -1), 1);
    const QString selected = QString::number(layers->GetSelColor(), 16);
    // Selected points stay in the groups of their entries. That gives two groups of one colour,
    // with 5 before 3 although 3 was selected first.
    EXPECT_EQ(Pass(), (QStringList{selected + QStringLiteral(":5"), selected + QStringLiteral(":3")}));
}

TEST_F(KxCoorOutputTest, AnEntryIndexOutsideTheTableThrows)
{
    // The number of entries is one past the last valid index, the smallest value outside the
    // table. Preparing the pass accepts it; the exception comes when the walk reaches the point.
    project.SetPresentationSlot(project.PointIndex("2"), static_cast<std::uint64_t>(project.GetObjTypeCount()));
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, 0), 1);
    ASSERT_NE(project.GetNextObjType(nullptr, nullptr, nullptr), nullptr);
    EXPECT_THROW(GroupPoints(), kx::InvalidArgument);
}

TEST_F(KxCoorOutputTest, ALineEntryOutsideTheTableThrowsWhenTheGroupWalkReachesIt)
{
    // The same one-past index, set on the line. Preparing and opening the group still succeed, so
    // the check lies in GetNextLine.
    project.GetLine(0)->SetObjType(static_cast<int>(project.GetObjTypeCount()));
    ASSERT_EQ(project.PrepareOutput(nullptr, nullptr, 1, 0, 1.0, 0, 0), 1);
    ASSERT_NE(project.GetNextObjType(nullptr, nullptr, nullptr), nullptr);
    EXPECT_THROW(project.GetNextLine(nullptr, nullptr), kx::InvalidArgument);
}

TEST(KxCoorDisplayTextsTest, ItemKindLabelsComeFromTheStringTable)
{
    EXPECT_EQ(kxcoordisplay::ItemKindLabel(0), QStringLiteral("Punkt-Symbole"));
    EXPECT_EQ(kxcoordisplay::ItemKindLabel(3), QStringLiteral("Punkt-Höhen"));
    EXPECT_EQ(kxcoordisplay::ItemKindLabel(21), QStringLiteral("Vorschau"));
    // 21 is the last kind with a label; beyond it the answer is an empty string, not an exception.
    EXPECT_EQ(kxcoordisplay::ItemKindLabel(22), QString());
}
