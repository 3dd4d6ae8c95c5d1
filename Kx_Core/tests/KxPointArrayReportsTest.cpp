// Point store reports: the change report between two stores, points at equal positions, the critical
// points with their notes and list, and the point list, written through report templates into the
// list and error files of a temporary installation.

#include "KxReportsTesting.h"

#include "points/KxPointArray.h"
#include "points/KxPointReports.h"

#include <QSet>

namespace
{
using namespace kxtest;

// One row of a point table. The lowest three validity bits say which coordinates count: 3 is a
// position without height, 7 a position with height, 4 a height alone. The values themselves are
// handed over whatever the bits say.
struct SpecPointArrayReports
{
    const char* name;
    std::uint32_t validity;
    double x, y, z;
};

// Appends the rows in the order written, so the index of a row is its storage index in a store
// that was empty. The points get no object information and no user slots. The UTF-16 copy of the
// name is a temporary that lives until the AddPoint call is over, which is long enough for the
// pointer passed.
void FillPointArrayReports(KxPointArray& store, std::initializer_list<SpecPointArrayReports> points)
{
    for (const SpecPointArrayReports& p : points)
        store.AddPoint(QString::fromUtf8(p.name).toStdU16String().c_str(), p.validity, p.x, p.y, p.z, nullptr,
                       nullptr, -1, nullptr, 1);
}

/// "name:group" of every point of a result store in storage order, the group from user slot `slot`;
/// with `source` also checks that slot 0 names a point of the source with that name.
QStringList Groups(const KxPointArray& result, int slot, const KxPointArray* source = nullptr)
{
    // A result point refers to its origin by number: slot 0 holds the storage index in the source
    // store. Names are trimmed on both sides, so padding blanks do not count as a difference.
    QStringList groups;
    for (std::int64_t i = 0; i < result.GetCount(); ++i) {
        const QString name = result.GetName(i).trimmed();
        groups << name + u':' + QString::number(result.GetUserData(i, slot));
        if (source) {
            EXPECT_EQ(source->GetName(static_cast<std::int64_t>(result.GetUserData(i, 0))).trimmed(), name);
        }
    }
    return groups;
}

/// The names of the selected points (user slot 1 nonzero) in storage order.
QStringList Selected(const KxPointArray& store)
{
    QStringList names;
    for (std::int64_t i = 0; i < store.GetCount(); ++i)
        if (store.GetUserData(i, 1) != 0)
            names << store.GetName(i).trimmed();
    return names;
}

// The first character of a template line gives its kind, A for the head and T for a row, and is
// not printed. The masks are filled in order from the fields named in angle brackets at the end: >
// aligns right, < aligns left, # is a number. For example >>>>>> with the name 5 gives five blanks
// and the 5.
const QString kTemplates = QStringLiteral(
    "[PtArray.ListNewComers]\n"
    "A  Geänderte Punkte aus <<<<<<<<<< (<<<<<<<<<<<<<<<<<<<<<<<<)<$FILE><$PATH>\n"
    "   Punkt    Rechts alt     Hoch alt  Höhe alt    Rechts neu     Hoch neu  Höhe neu  Code  Ebene\n"
    "T  >>>>>  ########.###  ########.###  ###.###  ########.###  ########.###  ###.###  <<<<  <<<<<<< <$NAME>"
    "<EAST1><NORTH1><HEIGHT1><EAST2><NORTH2><HEIGHT2><$INFO1><$LAYER>\n"
    "[PtArray.ListCriticalPoints1]\n"
    "A  Kritische Punkte ##.### m ##.### m<TOLHZ><TOLVT>\n"
    "[PtArray.ListCriticalPoints2]\n"
    "   Weitere kritische Punkte ##.### m ##.### m<TOLHZ><TOLVT>\n"
    "[PtArray.ListCriticalPoints3]\n"
    "T  >>>>>>  ####.###  ####.###  <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<< <$NAME><EAST><NORTH><$REMARK>\n"
    "[CoorBase.ListPoints]\n"
    "A  Punktliste <<<<<<<<<< <<<<<<<<<<< <$BASE><$REFSYS>\n"
    "T  ##  >>>>>>>>>>>>>>>>  ####.###  ####.###  ###.###  <<<<<< ###  <<<<<<<<<<<<<<<<< <NO><$NAME><EAST><NORTH>"
    "<HEIGHT>"
    "<$INFO1><INFO2><$TEXT>\n"
    "[CoorBase.ListPoints2]\n"
    "T  >>>>>>>>  <<<<<<<<<<<<<<<<<<<< <$NAME><$LAYER>\n");

class KxPointArrayReportsTest : public ReportsFixture
{
protected:
    // The application name given here decides which files the readers below open: ORTELA.LST for
    // lists and ORTELA.ERR for notes. The templates must be written before a report asks for one.
    void SetUp() override
    {
        ReportsFixture::SetUp();
        WriteStandard(kTemplates);
        app.GetReports(1)->SetAppName(QStringLiteral("ORTELA"));
    }
    // Closes the report files first, since lines still held by the writer would be missing from
    // the file. Blank lines are dropped, so an empty result means that no line with text was
    // written.
    QStringList ListLines()
    {
        app.GetReports(1)->CloseFiles();
        QStringList lines = Lines(Work(QStringLiteral("ORTELA.LST")));
        lines.removeAll(QString());
        return lines;
    }
    /// The notes of the error file, continuation lines joined (blanks simplified).
    QStringList Notes()
    {
        app.GetReports(1)->CloseFiles();
        QStringList notes;
        // The note prefix is 21 characters long, which is both the length cut off and the indent
        // by which a continuation line is known. A continuation needs a note before it, as last()
        // must not be called on an empty list. Other lines are skipped.
        for (const QString& line : Lines(Work(QStringLiteral("ORTELA.ERR")))) {
            if (line.startsWith(QStringLiteral("Hinweis in PtArray : ")))
                notes << line.mid(21).simplified();
            else if (!notes.isEmpty() && line.startsWith(QString(21, u' ')) && !line.trimmed().isEmpty())
                notes.last() = (notes.last() + u' ' + line).simplified();
        }
        return notes;
    }

    // The earlier state for the change report. The tests that need a single store leave it empty
    // and work on the other one.
    KxPointArray before{1000, 0};
    KxPointArray after{1000, 0};
};

// ---- Change report -----------------------------------------------------------------------------------

/// Before and after a load: 1 unchanged, 2 moved 0.01 mm in plan and 0.003 mm in height (below the
/// tolerances 0.05 mm and 0.005 mm of the standard precision), 3 moved 0.1 mm, 4 got a height, 5 moved
/// 1 m east and got an object type, 6 vanished, 7 is new.
class KxPointArrayChangeTest : public KxPointArrayReportsTest
{
protected:
    // Point 5 is added after the table because it needs object information, so the later store
    // holds 1, 2, 3, 4, 7, 5 in this order. The selections expected below follow that storage
    // order and therefore name 7 before 5.
    void SetUp() override
    {
        KxPointArrayReportsTest::SetUp();
        border.SetCode(QStringLiteral("GR"), 1, 0);
        border.SetLayerName(QStringLiteral("Grenze"));
        FillPointArrayReports(before, {{"1", 3, 100, 200, 0},
                      {"2", 7, 100, 200, 50},
                      {"3", 3, 300, 400, 0},
                      {"4", 3, 500, 600, 0},
                      {"5", 3, 700, 800, 0},
                      {"6", 3, 900, 1000, 0}});
        FillPointArrayReports(after, {{"1", 3, 100, 200, 0},
                     {"2", 7, 100.00001, 200, 50.000003},
                     {"3", 3, 300.0001, 400, 0},
                     {"4", 7, 500, 600, 12.345},
                     {"7", 7, 1100, 1200, 13.5}});
        tag_OBJINFO info;
        info.pObjType = &border;
        after.AddPoint(u"5", 3, 701.0, 800.0, 0.0, &info, nullptr, -1, nullptr, 1);
    }

    // A member and not a local of SetUp, because the point information refers to it by pointer and
    // the report runs only after SetUp has returned.
    KxObjectType border;
};

TEST_F(KxPointArrayChangeTest, ListsNewVanishedAndChangedPointsGolden)
{
    // The report belongs to the newer store and gets the older one as argument. The path is passed
    // whole; the head of the template has separate fields for the file name and its directory.
    EXPECT_EQ(KxPointReports(after).ReportChange(&before, QStringLiteral("/daten/alt/PUNKTE.KOR"), 1, 1), 1);
    app.GetReports(1)->CloseFiles();
    // Compares the complete file with the stored list, blank lines and column positions included,
    // which ListLines would not do. The files have to be closed before that.
    EXPECT_EQ(Read(Work(QStringLiteral("ORTELA.LST"))), Fixture(QStringLiteral("changes.lst")));
    // Every new or changed point of this store is selected; the vanished one marks nothing.
    EXPECT_EQ(Selected(after), (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("7"),
                                            QStringLiteral("5")}));
}

// The mark and report arguments work independently of each other. The result tells whether the
// stores differ, not whether something was written: it is 1 with both switched off and 0 when a
// store is compared with itself.
TEST_F(KxPointArrayChangeTest, WithoutListOrChangesNothingIsWritten)
{
    const struct
    {
        const char* note;
        bool sameStores;
        int mark, report, result;
        QStringList selected;
    } cases[] = {
        {"equal stores", true, 1, 1, 0, {}},
        {"marks only", false, 1, 0, 1, {"3", "4", "7", "5"}},
        {"neither list nor marks", false, 0, 0, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        // Clears slot 1 of every point, because the marks of one case stay in the store and would
        // otherwise be counted in the next one.
        after.SetUserSlot(0, 1);
        // Both operands are stores of the same type, so the conditional yields a reference to one
        // of them and nothing is copied.
        KxPointArray& other = c.sameStores ? after : before;
        EXPECT_EQ(KxPointReports(after).ReportChange(&other, QStringLiteral("/daten/PUNKTE.KOR"), c.mark, c.report),
                  c.result);
        EXPECT_EQ(Selected(after), c.selected);
        EXPECT_EQ(ListLines(), QStringList());
    }
}

// The template is needed before any marking: when it cannot be loaded, the result is 0 and slot 1
// stays zero even for the points 3, 4, 5 and 7 that have changed.
TEST_F(KxPointArrayChangeTest, TemplateThatDoesNotLoadEndsTheReport)
{
    WriteStandard(QStringLiteral("[Other]\n x\n"));
    // Drops the templates already held in memory. Without this the report could still use the ones
    // from SetUp and would not notice the replaced file.
    app.GetReports(1)->DeleteTplData();
    kxw::test::ModalDriver modal;
    // Answers the message box 5268 with 1, so that the run does not wait for a user.
    modal.onBoxId(5268, 1);
    EXPECT_EQ(KxPointReports(after).ReportChange(&before, QStringLiteral("/daten/PUNKTE.KOR"), 1, 1), 0);
    EXPECT_EQ(Selected(after), QStringList());
    EXPECT_EQ(ListLines(), QStringList());
}

// ---- Points at equal positions -----------------------------------------------------------------------

TEST_F(KxPointArrayReportsTest, NearPositionsFormGroupsAroundTheFirstPoint)
{
    KxObjectType a;
    a.SetCode(QStringLiteral("A"), 1, 0);
    KxObjectType b;
    b.SetCode(QStringLiteral("B"), 1, 0);
    // Measured from P1, P2 lies 5 mm away, P3 about 8.5 mm and P4 16 mm. P2 is the one that
    // differs in height, by 5 cm. P1 and P2 share a type and the selection, P3 and P4 share the
    // other type and are not selected.
    const struct
    {
        const char* name;
        double x, y, z;
        KxObjectType* type;
        int selected;
    } points[] = {{"P1", 0.0, 0.0, 10.0, &a, 1},
                  {"P2", 0.005, 0.0, 10.05, &a, 1},
                  {"P3", 0.008, 0.003, 10.0, &b, 0},
                  {"P4", 0.016, 0.0, 10.0, &b, 0}}; // within 1 cm of P3, 1.6 cm from P1
    KxPointArray store(1000, 0);
    for (const auto& p : points) {
        tag_OBJINFO info;
        info.pObjType = p.type;
        // The array covers all six user slots of a point; slot 1 is the selection flag that the
        // selected-only search reads.
        const std::uint64_t userSlots[6] = {0, static_cast<std::uint64_t>(p.selected)};
        store.AddPoint(QString::fromUtf8(p.name).toStdU16String().c_str(), 7, p.x, p.y, p.z, &info, userSlots, -1,
                       nullptr, 1);
    }
    // A negative height tolerance switches the height test off. With 0.04 the 5 cm of P2 are too
    // much and it drops out. P4 is near P3 but not near P1, the first of the group, so it stays
    // out until the type test separates P3 from P1 and lets P3 start a group of its own. A plan
    // tolerance of zero finds nothing.
    const struct
    {
        const char* note;
        double hz, vt;
        int selectedOnly, sameType;
        std::int64_t groups;
        QStringList members;
    } cases[] = {
        {"plan only", 0.01, -1, 0, 0, 1, {"P1:1", "P2:1", "P3:1"}},
        {"height test", 0.01, 0.04, 0, 0, 1, {"P1:1", "P3:1"}},
        {"selected only", 0.01, -1, 1, 0, 1, {"P1:1", "P2:1"}},
        {"same type", 0.01, -1, 0, 1, 2, {"P1:1", "P2:1", "P3:2", "P4:2"}},
        {"no tolerance", 0.0, -1, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        KxPointArray result(1000, 0);
        // The result store starts with a foreign point. It must be gone afterwards, also in the
        // case without tolerance, where the store ends up empty.
        FillPointArrayReports(result, {{"alt", 3, 1, 1, 0}});
        EXPECT_EQ(KxPointReports(store).GetNearPosPoints(c.hz, c.vt, &result, c.selectedOnly, c.sameType), c.groups);
        // In this result the group number stands in slot 3, counted from 1, next to the source
        // index in slot 0.
        EXPECT_EQ(Groups(result, 3, &store), c.members);
        // The work mark is a bit in the validity of the source points. None may be left over after
        // the search, or the validity of the store would have changed for later callers.
        for (std::int64_t i = 0; i < store.GetCount(); ++i)
            EXPECT_EQ(store.GetValidity(i) & KxPointArray::kWorkMark, 0u);
    }
}

TEST_F(KxPointArrayReportsTest, EqualPositionsResultHasTheNameOrderOfSingleInsertions)
{
    // Many groups, their names scrambled against the east order in which the copies come. The oracle is a store
    // that takes the result's points one by one, each inserted into its name order. The three numbers within the
    // numeric tolerance of their neighbours compare in a cycle (007.00000015 < 07.000000080 < 7.0000000000 by
    // text, the last before the first by number), where a sort leaves another order than single insertions.
    const struct
    {
        const char* note;
        QStringList names;
    } cases[] = {
        {"names that compare consistently", {"P7", "p7", "12", "A", "a", "3", "P10", "Q", "12", "b"}},
        {"numbers compared in a cycle", {"007.00000015", "07.000000080", "7.0000000000", "007.00000015"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        KxPointArray store(1000, 0);
        // Two points at each position, forty positions from east to west, the names taken in turn.
        for (int k = 0; k < 40; ++k) {
            // After the listed names come generated ones. Since 17 and 40 have no common factor, k
            // * 17 % 40 differs for each k and jumps about: k = 10 gives F10, 11 gives F27, 12
            // gives F4.
            const QString name = k < c.names.size() ? c.names[k] : QStringLiteral("F%1").arg((k * 17) % 40);
            for (int twin = 0; twin < 2; ++twin)
                store.AddPoint(name.toStdU16String().c_str(), 3, 100.0 - k, 0.001 * twin, 0, nullptr, nullptr, -1,
                               nullptr, 1);
        }
        KxPointArray result(1000, 0);
        // The positions are 1 m apart and the twins 1 mm, so with a tolerance of 1 cm each
        // position forms exactly one group of two, which makes 40 groups and 80 points.
        ASSERT_EQ(KxPointReports(store).GetNearPosPoints(0.01, -1, &result, 0, 0), 40);
        KxPointArray expected(1000, 0);
        // The points are added in the storage order of the result, so an index means the same
        // point in both stores and the two name orders can be compared number by number.
        for (std::int64_t i = 0; i < result.GetCount(); ++i) {
            double x = 0, y = 0, z = 0;
            const std::uint32_t validity = result.GetPoint(i, &x, &y, &z);
            expected.AddPoint(result.GetName(i).toStdU16String().c_str(), validity, x, y, z, nullptr, nullptr, -1,
                              nullptr, 1);
        }
        ASSERT_EQ(result.GetCount(), 80);
        // GetRealIndex turns a position in name order into a storage index. Comparing the indices
        // and not the names also fixes the order among equal names, such as the twins and the two
        // points called 12.
        for (std::uint64_t position = 0; position < 80; ++position)
            EXPECT_EQ(result.GetRealIndex(position, 0), expected.GetRealIndex(position, 0)) << position;
    }
}

// ---- Critical points -----------------------------------------------------------------------------------

TEST_F(KxPointArrayReportsTest, CriticalPointsAreSameNamesApartAndDifferentNamesClose)
{
    // The limits used are 3 cm in plan and 6 cm in height. Equal names are critical beyond a
    // limit, different names within it. Slot 1 of the result tells them apart: 0 for a run of
    // equal names, otherwise the number of the neighbour group. In the chain, C is 2 cm from B but
    // 4 cm from A, where the group started.
    const struct
    {
        const char* note;
        std::initializer_list<SpecPointArrayReports> points;
        QStringList critical; ///< empty: no store
    } cases[] = {
        {"same name 2 cm apart", {{"5", 3, 0, 0, 0}, {"5", 3, 0.02, 0, 0}}, {}},
        {"same name 4 cm apart", {{"5", 3, 0, 0, 0}, {"5", 3, 0.04, 0, 0}}, {"5:0", "5:0"}},
        {"same name and place, heights 10 cm apart", {{"5", 7, 0, 0, 1}, {"5", 7, 0, 0, 1.1}}, {"5:0", "5:0"}},
        {"different names 1 cm apart", {{"5", 3, 0, 0, 0}, {"6", 3, 0.01, 0, 0}}, {"5:1", "6:1"}},
        {"a chain keeps the first pair", {{"A", 3, 0, 0, 0}, {"B", 3, 0.02, 0, 0}, {"C", 3, 0.04, 0, 0}},
         {"A:1", "B:1"}},
        {"without position no neighbour", {{"A", 4, 0, 0, 1}, {"B", 4, 0, 0, 1}}, {}},
        {"one point", {{"A", 3, 0, 0, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        KxPointArray store(1000, 0);
        FillPointArrayReports(store, c.points);
        const std::unique_ptr<KxPointArray> critical =
            KxPointReports(store).ExtractCriticalPoints(0.03, 0.06, KxFeedback::Default(), 0, 1);
        // A store without critical points gives a null pointer and not an empty store, so callers
        // have to test the pointer before they use it.
        if (c.critical.isEmpty()) {
            EXPECT_EQ(critical, nullptr);
            continue;
        }
        ASSERT_NE(critical, nullptr);
        EXPECT_EQ(Groups(*critical, 1, &store), c.critical);
    }
}

/// A run of three points named 5 up to 20 cm apart and the neighbours A and B 1 cm apart.
void FillCritical(KxPointArray& store)
{
    // The points are stored out of name order, with the run of 5 interrupted by A and B stored
    // after it began. A and B differ by 2 cm in height, which is within the 6 cm allowed. C is far
    // from everything and must not turn up in any report.
    FillPointArrayReports(store, {{"B", 7, 10.01, 20, 5.0},
                 {"5", 7, 0.0, 0.0, 1.0},
                 {"5", 7, 0.05, 0.0, 1.0},
                 {"A", 7, 10.0, 20, 5.02},
                 {"5", 7, 0.2, 0.0, 1.0},
                 {"C", 7, 50, 50, 0}});
}

TEST_F(KxPointArrayReportsTest, CriticalPointNotesNameTheRunAndTheNeighbours)
{
    FillCritical(after);
    const std::unique_ptr<KxPointArray> critical =
        KxPointReports(after).ExtractCriticalPoints(0.03, 0.06, KxFeedback::Default(), 0, 1);
    ASSERT_NE(critical, nullptr);
    // The notes are written through the original store, with the extracted one as argument; the
    // test keeps ownership of it. The list in the next test is instead called on the extracted
    // store itself.
    KxPointReports(after).ReportCriticalPoints(critical.get());
    // The distance of a run is the largest between its points, here 0.200 m from 0.0 to 0.2.
    // Neighbours are named in name order, A before B, although B was stored first.
    EXPECT_EQ(Notes(), (QStringList{
                           QStringLiteral("3 Punkte mit gleichem Namen 5 gefunden. Der gegenseitige Abstand beträgt "
                                          "(bis zu) 0.200 m."),
                           QStringLiteral("Die Punkte A und B beziehen sich vielleicht auf denselben physikalischen "
                                          "Punkt (Abstand 0.010 m)."),
                       }));
}

TEST_F(KxPointArrayReportsTest, CriticalPointListRemarksTheFirstOfEachRunAndGroup)
{
    FillCritical(after);
    const std::unique_ptr<KxPointArray> critical =
        KxPointReports(after).ExtractCriticalPoints(0.03, 0.06, KxFeedback::Default(), 0, 1);
    ASSERT_NE(critical, nullptr);
    // Only the first row of a run or group carries the remark; the following ones get a ditto
    // mark. A starts a new group, so its remark is written out again.
    const QString rows[] = {
        QStringLiteral("       5     0.000     0.000  Gleichnamiger Punkt mehrfach"),
        QStringLiteral("       5     0.050     0.000  \""),
        QStringLiteral("       5     0.200     0.000  \""),
        QStringLiteral("       A    10.000    20.000  Verschiedene Punkte benachbart"),
        QStringLiteral("       B    10.010    20.000  \""),
    };
    const struct
    {
        int mode;
        QString head;
    } cases[] = {
        {1, QStringLiteral("  Kritische Punkte  0.030 m  0.060 m")},
        {2, QStringLiteral("  Weitere kritische Punkte  0.030 m  0.060 m")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case needs a file of its own, or the rows of the first would be read again with the
        // second. ListLines has closed the files by then.
        QFile::remove(Work(QStringLiteral("ORTELA.LST")));
        // The mode picks the head, ListCriticalPoints1 or ListCriticalPoints2. The rows come from
        // ListCriticalPoints3 in both cases.
        EXPECT_EQ(KxPointReports(*critical).ListCriticalPoints(0.03, 0.06, 0, c.mode), 1);
        QStringList expected{c.head};
        for (const QString& row : rows)
            expected << row;
        EXPECT_EQ(ListLines(), expected);
    }
}

// ---- Point list ----------------------------------------------------------------------------------------

TEST_F(KxPointArrayReportsTest, PointListRowsInNameOrderWithObjectTexts)
{
    KxObjectType stone;
    stone.SetCode(QStringLiteral("GS"), 0, 0);
    stone.SetDescriptions(QStringLiteral("Grenzstein"), QStringLiteral("GS"));
    stone.SetLayerName(QStringLiteral("Grenzen"));
    KxObjectType plain;
    plain.SetCode(QStringLiteral("0"), 1, 0);
    plain.SetDescriptions(QStringLiteral("Standard"), QStringLiteral("Std"));
    // As default type it still shows its code 0 in the list, but its description stays out: the
    // row of point 10 ends after the attribute 7.
    plain.SetDefault(1);
    // The part of the attributes before the first bar fills the number column, so 12|ab is listed
    // as 12.
    tag_OBJINFO stoneInfo{&stone, QStringLiteral("12|ab")};
    tag_OBJINFO plainInfo{&plain, QStringLiteral("7")};
    // The three points are stored against their name order, and 9 sorts before 10 because numeric
    // names compare as numbers. Point 10 has validity 1 and is printed in brackets with one
    // decimal; point 9 has no height and leaves that column blank.
    after.AddPoint(u"Grenzpunkt123456", 7, 1234.5678, 5678.1234, 99.5, &stoneInfo, nullptr, -1, nullptr, 1);
    after.AddPoint(u"10", 1, 10.0, 20.0, 0.0, &plainInfo, nullptr, -1, nullptr, 1);
    after.AddPoint(u"9", 3, 1.0, 2.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
    after.SetUserData(0, 1, 1);
    after.SetUserData(2, 1, 1);
    // The running number counts the rows written, not the points: Grenzpunkt123456 is 3 in the
    // full list and 2 in the marked one. The setting for short names keeps the last eight
    // characters, which gives kt123456.
    const struct
    {
        const char* note;
        int markedOnly, max8;
        QStringList rows;
    } cases[] = {
        {"all points",
         0,
         0,
         {QStringLiteral("  Punktliste Lageplan   ETRS89/UTM"),
          QStringLiteral("   1                 9     1.000     2.000                    0"),
          QStringLiteral("   2                10    (10.0)    (20.0)           0        7"),
          QStringLiteral("   3  Grenzpunkt123456  1234.568  5678.123   99.500  GS      12  Grenzstein")}},
        {"marked only, names of 8",
         1,
         1,
         {QStringLiteral("  Punktliste Lageplan   ETRS89/UTM"),
          QStringLiteral("   1                 9     1.000     2.000                    0"),
          QStringLiteral("   2          kt123456  1234.568  5678.123   99.500  GS      12  Grenzstein")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        QFile::remove(Work(QStringLiteral("ORTELA.LST")));
        app.SetSetting(c.max8, KxCoreApp::kMax8);
        EXPECT_EQ(KxPointReports(after).ListPoints(c.markedOnly, 0, QStringLiteral("Lageplan"),
                                                   QStringLiteral("ETRS89/UTM")),
                  1);
        EXPECT_EQ(ListLines(), c.rows);
    }
    // Template 2 lists the layer of a type other than the default type only.
    QFile::remove(Work(QStringLiteral("ORTELA.LST")));
    EXPECT_EQ(KxPointReports(after).ListPoints(0, 2, QString(), QString()), 1);
    // The short-name setting of the last case above is still on, which is why the long name also
    // appears here as kt123456.
    EXPECT_EQ(ListLines(), (QStringList{QStringLiteral("         9"), QStringLiteral("        10"),
                                        QStringLiteral("  kt123456  Grenzen")}));
}

// The list returns 0 for an empty store, for a marked-only list without marks, for number 21 and
// for number 7, which has no template in the standard file. The message box is answered only for
// the last of these calls.
TEST_F(KxPointArrayReportsTest, PointListWritesNothingWithoutPointsOrTemplate)
{
    EXPECT_EQ(KxPointReports(after).ListPoints(0, 0, QString(), QString()), 0);
    FillPointArrayReports(after, {{"1", 3, 1, 2, 0}});
    EXPECT_EQ(KxPointReports(after).ListPoints(1, 0, QString(), QString()), 0);
    EXPECT_EQ(KxPointReports(after).ListPoints(0, 21, QString(), QString()), 0);
    kxw::test::ModalDriver modal;
    modal.onBoxId(5268, 1);
    EXPECT_EQ(KxPointReports(after).ListPoints(0, 7, QString(), QString()), 0);
    EXPECT_EQ(ListLines(), QStringList());
    // Number 0 is the plain template name without a suffix; other numbers are appended to it.
    EXPECT_EQ(KxPointReports::GetListTemplateName(0), QStringLiteral("CoorBase.ListPoints"));
    EXPECT_EQ(KxPointReports::GetListTemplateName(12), QStringLiteral("CoorBase.ListPoints12"));
}
} // namespace
