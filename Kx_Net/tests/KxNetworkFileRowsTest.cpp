// The reader's rules for single rows of a ".N" file, on small files written here in the file's layout: which
// control marks a kind takes, whose coordinates win for points the project already holds, baselines without their
// reference line, short titles and the direction sets that a station line opens; the layout of 16- or 8-character
// names that control rows vote for by the column of their mark, and a network without points that reads back.

#include "KxNetTestProject.h"

#include "app/KxCoreServices.h"
#include "network/KxNetwork.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace
{
// Right-aligns a name in the 16 columns of a name field, so "P1" becomes 14 blanks followed by
// "P1". rightJustified does not cut by default: a name of more than 16 characters would push the
// fields behind it to the right.
QString RowsName(const char* name)
{
    return QString::fromLatin1(name).rightJustified(16);
}

// Fixed notation, right-aligned: 100.0 with 4 decimals in 12 columns gives four blanks and
// "100.0000". A text longer than the width is kept whole and shifts what follows, so the values
// used here have to fit their field.
QString RowsNumber(double value, int decimals, int width)
{
    return QString::number(value, 'f', decimals).rightJustified(width);
}

/// A file of the points P1 (1000, 2000, 100), P2 (1100, 2000, 101), P3 (1050, 2080, 99) and the given lines after
/// the coordinate part.
QByteArray RowsFile(const QStringList& body)
{
    QStringList lines;
    const double xyz[3][3] = {{1000, 2000, 100}, {1100, 2000, 101}, {1050, 2080, 99}};
    // The columns of a coordinate row are name 0-15, " 7" 16-17, x 18-31, y 32-45 and z 46-58. The
    // tests rely on the row order: P1, P2 and P3 become the network points 1, 2 and 3 that the
    // records name in from and to.
    for (int k = 0; k < 3; ++k)
        lines << RowsName(QStringLiteral("P%1").arg(k + 1).toLatin1().constData()) + QStringLiteral(" 7") +
                     RowsNumber(xyz[k][0], 4, 14) + RowsNumber(xyz[k][1], 4, 14) + RowsNumber(xyz[k][2], 5, 13) +
                     QStringLiteral(" |");
    // An empty string in the body becomes a blank line, which is how the tests end one block
    // before the header of the next.
    lines << body;
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Station in columns 0-15, target in 16-31, value in 32-43 and standard error in 44-53. A null
// name leaves its 16 columns blank instead of dropping them, so the numbers stay in place; a blank
// station means that the row continues the station before it.
QString RowsObs(const char* station, const char* target, double value, double sigma)
{
    return (station ? RowsName(station) : QString(16, u' ')) + (target ? RowsName(target) : QString(16, u' ')) +
           RowsNumber(value, 4, 12) + RowsNumber(sigma, 5, 10);
}

// 16 name columns and 9 blanks put the one-digit mark in column 25, the last of a row of 26
// characters. There is no standard error, so the component counts as fixed, not weighted.
QString RowsControl(const char* name, int mark)
{
    return RowsName(name) + QString(9, u' ') + QString::number(mark);
}

// googletest builds a new fixture for each test, so the folder, project and recorded notes start
// empty. A test that loops over cases shares them between its rounds and therefore makes its own
// project where stored points would matter.
class KxNetworkFileRowsTest : public ::testing::Test
{
protected:
    // Writes the three points and the body as rows.N and reads that file back into the network.
    // False means that the file could not be opened or that the reader refused it; the notes are
    // in feedback either way.
    bool Load(KxNetwork& network, const QStringList& body)
    {
        const QString path = folder.filePath(QStringLiteral("rows.N"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        file.write(RowsFile(body));
        // QFile buffers its writes, so the file has to be closed before LoadFile opens the same
        // path, or the reader could find it incomplete.
        file.close();
        return network.LoadFile(path, feedback);
    }

    QTemporaryDir folder;
    KxNetTestProject project;
    KxRecordingFeedback feedback;
};

// One body serves the three kinds because it holds distances (E) as well as height differences
// (L). The values suit the points: P1 to P2 is 100, P2 to P3 is the root of 50² + 80², about 94.3,
// and the heights 100, 101 and 99 differ by 1 and -2.
TEST_F(KxNetworkFileRowsTest, EachKindTakesOnlyItsControlMarks)
{
    struct Case
    {
        unsigned kind;
        int mark;
        // The component expected in the fixed record of P1, or 0 when the kind ignores the mark
        // and no record may exist. It can differ from the mark: a vertical network stores mark 4
        // as component 3.
        std::int64_t stored;
    };
    const Case cases[] = {{KxNetwork::kPlan, 3, 0},
                          {KxNetwork::kPlan, 2, 2},
                          {KxNetwork::kVertical, 4, 3},
                          {KxNetwork::kVertical, 1, 0},
                          {KxNetwork::kSpatial, 3, 3}};
    for (const Case& c : cases) {
        // A new project in each round, since points left by the round before would already be in
        // the store and follow the rules for known points.
        KxNetTestProject fresh;
        KxNetwork network(fresh, c.kind, KxCoreServices::Get());
        const QString path = folder.filePath(QStringLiteral("marks.N"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(RowsFile({QString(), QStringLiteral("T"), QStringLiteral("Marks"), QString(), QStringLiteral("F"),
                             RowsControl("P1", c.mark), QString(), QStringLiteral("E"),
                             RowsObs("P1", "P2", 100.0, 0.002), RowsObs("P2", "P3", 94.3, 0.002), QString(),
                             QStringLiteral("L"), RowsObs("P1", "P2", 1.0, 0.001), RowsObs("P2", "P3", -2.0, 0.001)}));
        file.close();
        ASSERT_TRUE(network.LoadFile(path, feedback)) << c.kind;
        std::vector<std::int64_t> marks;
        for (std::int64_t i = 0; i < network.GetObsCount(); ++i) {
            const KxNetObs& obs = network.GetObs(i);
            // In a fixed record, from is the controlled point and to the component. Looking at
            // point 1 alone keeps records of other points out of the comparison.
            if (obs.type == kxNetFixed && obs.from == 1) marks.push_back(obs.to);
        }
        const std::vector<std::int64_t> expected =
            c.stored ? std::vector<std::int64_t>{c.stored} : std::vector<std::int64_t>{};
        EXPECT_EQ(marks, expected) << "kind " << c.kind << " mark " << c.mark;
    }
}

// P1 is in the project at (5, 6) without a height and in the file at (1000, 2000, 100). Mark 1
// controls x, so x becomes 1000; without a control row, or with mark 3, which controls the height,
// x stays 5. The height comes from the file in all four cases, as the project has none to keep.
TEST_F(KxNetworkFileRowsTest, APointOfTheProjectKeepsItsPositionUnlessTheFileControlsIt)
{
    struct Case
    {
        // 0 stands for a file without a control row for P1.
        int mark;
        double x;
        double z;
        // Puts the name at the left edge of its field instead of the right; the reader has to find
        // the same point.
        bool leftAligned;
    };
    const Case cases[] = {
        {0, 5.0, 100.0, false}, {1, 1000.0, 100.0, false}, {3, 5.0, 100.0, false}, {1, 1000.0, 100.0, true}};
    for (const Case& c : cases) {
        KxNetTestProject fresh;
        // Validity 3 marks a point with a position but no height, so the 0.0 passed as z is a
        // filler and not a height to be kept.
        const std::int64_t index = fresh.Add(QStringLiteral("P1"), 5.0, 6.0, 0.0, 3);
        KxNetwork network(fresh, KxNetwork::kSpatial, KxCoreServices::Get());
        QStringList body = {QString(), QStringLiteral("T"), QStringLiteral("Keep"), QString(), QStringLiteral("F")};
        // P2 is controlled in its three components in each case, so the control block has rows
        // even when P1 gets none.
        body << RowsControl("P2", 1) << RowsControl("P2", 2) << RowsControl("P2", 3);
        // Both forms leave the mark in column 25: the left-aligned name is filled up to 25
        // characters, columns 0-24, before the digit is added.
        if (c.mark)
            body << (c.leftAligned ? QStringLiteral("P1").leftJustified(25) + QString::number(c.mark)
                                   : RowsControl("P1", c.mark));
        body << QString() << QStringLiteral("D") << RowsObs("P1", "P2", 100.0, 0.002)
             << RowsObs("P2", "P3", 94.3, 0.002) << RowsObs("P1", "P3", 94.3, 0.002);
        const QString path = folder.filePath(QStringLiteral("keep.N"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(RowsFile(body));
        file.close();
        ASSERT_TRUE(network.LoadFile(path, feedback));
        double x = 0.0, y = 0.0, z = 0.0;
        // Reads through the index that Add returned before the load. The file's height showing up
        // there proves that the network took over the stored P1 and did not add a second one.
        const std::uint32_t validity = fresh.GetPointArray()->GetPoint(index, &x, &y, &z);
        EXPECT_DOUBLE_EQ(x, c.x) << "mark " << c.mark;
        EXPECT_DOUBLE_EQ(z, c.z) << "the store's point had no height, so the file's is taken";
        EXPECT_TRUE(validity & 0x100) << "it is a network point";
    }
}

// After the header B the reader expects a row with the coordinates of a reference point. Here the
// x, y and z components of a baseline follow at once, the last two without names. They give no
// record, yet the load succeeds and goes on to block D.
TEST_F(KxNetworkFileRowsTest, BaselinesWithoutAReferenceLineAreLost)
{
    KxNetwork network(project, KxNetwork::kSpatial, KxCoreServices::Get());
    ASSERT_TRUE(Load(network, {QString(), QStringLiteral("T"), QStringLiteral("GNSS"), QString(), QStringLiteral("B"),
                               RowsObs("P1", "P2", 1.0, 0.002), RowsObs(nullptr, nullptr, 2.0, 0.002),
                               RowsObs(nullptr, nullptr, 3.0, 0.003), QString(), QStringLiteral("D"),
                               RowsObs("P1", "P2", 100.0, 0.002), RowsObs("P2", "P3", 94.3, 0.002)}));
    EXPECT_FALSE(network.HasObsType(kxNetBaseline));
    EXPECT_TRUE(network.HasObsType(kxNetSlopeDistance)) << "the block after the baselines is read";
}

// The row after T is too short to be taken as a title: "AB" is read as a header, so the network
// keeps the title that it makes for a plan network.
TEST_F(KxNetworkFileRowsTest, ATitleOfTwoCharactersIsAHeaderAndTheNetworkBuildsItsOwn)
{
    KxNetwork network(project, KxNetwork::kPlan, KxCoreServices::Get());
    ASSERT_TRUE(Load(network, {QString(), QStringLiteral("T"), QStringLiteral("AB"), QString(), QStringLiteral("E"),
                               RowsObs("P1", "P2", 100.0, 0.002), RowsObs("P2", "P3", 94.3, 0.002)}));
    EXPECT_EQ(network.GetTitle(), QStringLiteral("Lagenetz (Muster)"));
}

// A set can open in two ways. The row with P1 alone opens the first, which P2 and P3 join; the row
// "P2 P3" names its station itself and opens the second, which the blank-station row to P1 joins.
// X7 is not a point, so the row after it is dropped and does not become a third direction of P2,
// which gives the sizes 2 and 2.
TEST_F(KxNetworkFileRowsTest, AStationLineOpensASetThatTheFollowingDirectionsJoin)
{
    KxNetwork network(project, KxNetwork::kPlan, KxCoreServices::Get());
    ASSERT_TRUE(
        Load(network, {QString(), QStringLiteral("T"), QStringLiteral("Sets"), QString(), QStringLiteral("R"),
                       RowsName("P1"), RowsObs(nullptr, "P2", 0.0, 0.0003), RowsObs(nullptr, "P3", 50.0, 0.0003),
                       RowsObs("P2", "P3", 0.0, 0.0003), RowsObs(nullptr, "P1", 100.0, 0.0003), RowsName("X7"),
                       RowsObs(nullptr, "P1", 10.0, 0.0003)}));
    EXPECT_EQ(network.GetSetSizes(), (std::vector<unsigned>{2, 2}));
    // Sets count from 0 and points from 1, so set 1 is the second one, observed from P2.
    EXPECT_EQ(network.GetObs(network.GetSetStart(1, nullptr)).from, 2);
    ASSERT_FALSE(feedback.Notes().isEmpty());
    EXPECT_TRUE(feedback.Notes().at(0).contains(QStringLiteral("Invalid network point X7")))
        << "the rows after an unknown station are dropped with it";
}
} // namespace

namespace
{
// P3 has a single direction to P1 and no distance. A set of one direction is dropped, which leaves
// P3 without observations, so the network fixes its components 1 and 2 itself although the file
// has no control block.
TEST_F(KxNetworkFileRowsTest, APointWhoseOnlyDirectionSetTheCleanUpDropsIsFixed)
{
    KxNetwork network(project, KxNetwork::kPlan, KxCoreServices::Get());
    ASSERT_TRUE(Load(network, {QString(), QStringLiteral("T"), QStringLiteral("Lone"), QString(), QStringLiteral("E"),
                               RowsObs("P1", "P2", 100.0, 0.002), QString(), QStringLiteral("R"), RowsName("P3"),
                               RowsObs(nullptr, "P1", 0.0, 0.0003)}));
    EXPECT_EQ(network.GetSetCount(), 0);
    std::vector<std::int64_t> marks;
    for (std::int64_t i = 0; i < network.GetObsCount(); ++i) {
        if (network.GetObs(i).type == kxNetFixed && network.GetObs(i).from == 3) marks.push_back(network.GetObs(i).to);
    }
    EXPECT_EQ(marks, (std::vector<std::int64_t>{1, 2})) << "read back from its own file the network stays the same";
}

// The value field has 12 columns. 12345678.12345 needs 13 characters with four decimals but 12
// with three, so it is saved as 12345678.123. 1.5e12 has 13 digits before the point and fits with
// no number of decimals, so the save is refused.
TEST_F(KxNetworkFileRowsTest, AValueTooLongForItsColumnFailsTheSaveInsteadOfShiftingTheColumns)
{
    KxNetwork network(project, KxNetwork::kPlan, KxCoreServices::Get());
    ASSERT_TRUE(Load(network, {QString(), QStringLiteral("T"), QStringLiteral("Long"), QString(), QStringLiteral("E"),
                               RowsObs("P1", "P2", 100.0, 0.002), RowsObs("P2", "P3", 94.3, 0.002)}));
    // A copy of the first distance; changes to it reach the network through ReplaceObs.
    KxNetObs record = network.GetObs(network.GetObsBlock(kxNetDistance, nullptr));
    record.value = 12345678.12345; // fits with three decimals instead of four
    network.ReplaceObs(network.GetObsBlock(kxNetDistance, nullptr), record, nullptr, false);
    const QString path = folder.filePath(QStringLiteral("long.N"));
    ASSERT_TRUE(network.SaveFile(path, feedback));
    // Reading into a second project keeps the points of the first out of the result.
    KxNetTestProject second;
    KxNetwork reread(second, KxNetwork::kPlan, KxCoreServices::Get());
    ASSERT_TRUE(reread.LoadFile(path, feedback));
    EXPECT_DOUBLE_EQ(reread.GetObs(reread.GetObsBlock(kxNetDistance, nullptr)).value, 12345678.123);

    record.value = 1.5e12;
    network.ReplaceObs(network.GetObsBlock(kxNetDistance, nullptr), record, nullptr, false);
    const QString refused = folder.filePath(QStringLiteral("refused.N"));
    EXPECT_FALSE(network.SaveFile(refused, feedback));
    // A refused save may not leave a partly written file behind.
    EXPECT_FALSE(QFile::exists(refused));
    ASSERT_FALSE(feedback.Notes().isEmpty());
    EXPECT_TRUE(feedback.Notes().last().contains(QStringLiteral("does not fit the file's columns")));
}
} // namespace

namespace
{
// The file gives P1 as (1000, 2000, 100) and its provisional coordinates are 1, 4 and 7. A plan
// network writes 1 and 4 and keeps the height 100, a vertical one writes 7 and keeps the position,
// and a spatial one writes all three.
TEST_F(KxNetworkFileRowsTest, ProvisionalCoordinatesAreWhatTheFileWritesForTheKindsComponents)
{
    struct Case
    {
        unsigned kind;
        const char* p1;
    };
    const Case cases[] = {
        {KxNetwork::kPlan, "              P1 7        1.0000        4.0000    100.00000 |"},
        {KxNetwork::kVertical, "              P1 7     1000.0000     2000.0000      7.00000 |"},
        {KxNetwork::kSpatial, "              P1 7        1.0000        4.0000      7.00000 |"},
    };
    for (const Case& c : cases) {
        KxNetTestProject fresh;
        KxNetwork network(fresh, c.kind, KxCoreServices::Get());
        const QString path = folder.filePath(QStringLiteral("provisional.N"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(RowsFile({QString(), QStringLiteral("T"), QStringLiteral("Prov"), QString(), QStringLiteral("D"),
                             RowsObs("P1", "P2", 100.0, 0.002), RowsObs("P2", "P3", 94.3, 0.002)}));
        file.close();
        ASSERT_TRUE(network.LoadFile(path, feedback));
        // The values are grouped by component and not by point: x of P1 to P3 is 1, 2, 3, y is 4,
        // 5, 6 and z is 7, 8, 9. That is why P1 gets 1, 4 and 7.
        network.ProvisionalCoordinates() = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        ASSERT_TRUE(network.SaveFile(path, feedback));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        // Splitting at the line feed leaves the carriage return at the end of each row, so the
        // expected row needs it too.
        EXPECT_TRUE(lines.contains(QByteArray(c.p1) + '\r')) << "kind " << c.kind;
    }
}
} // namespace

namespace
{
/// A control row of the 8-character layout: the name in columns 0-7, the mark in 8-15 and the standard error (when
/// above 0) in 28-37.
QString RowsOldControl(const char* name, int mark, double sigma)
{
    const QString row = QString::fromLatin1(name).rightJustified(8) + QString::number(mark).rightJustified(8);
    return sigma > 0 ? row + QString(12, u' ') + RowsNumber(sigma, 5, 10) : row;
}

// Station in columns 0-7, target in 8-15, value in 16-27 and standard error in 28-37, the columns
// where RowsOldControl puts its own standard error.
QString RowsOldObs(const char* station, const char* target, double value, double sigma)
{
    return QString::fromLatin1(station).rightJustified(8) + QString::fromLatin1(target).rightJustified(8) +
           RowsNumber(value, 4, 12) + RowsNumber(sigma, 5, 10);
}

/// Control rows of the 16-character layout: the mark in column 25 as the network writes it, or right-aligned in
/// the target field (columns 16-31) with the blanks of the value field kept or dropped; the standard error (when
/// above 0) in 44-53.
QString RowsControlAt25(const char* name, int mark, double sigma)
{
    const QString row = RowsControl(name, mark);
    return sigma > 0 ? row + QString(18, u' ') + RowsNumber(sigma, 5, 10) : row;
}

// Without a standard error the row ends at the mark in column 31 and has 32 characters; with one,
// 12 blanks for the value field bring it to column 44 and the row to 54 characters.
QString RowsControlAt31(const char* name, int mark, double sigma)
{
    const QString row = RowsName(name) + QString::number(mark).rightJustified(16);
    return sigma > 0 ? row + QString(12, u' ') + RowsNumber(sigma, 5, 10) : row;
}

// Fills a row without standard error with blanks up to 44 characters, the end of the value field.
// With a standard error the row is the same as that of RowsControlAt31.
QString RowsControlPadded(const char* name, int mark, double sigma)
{
    return sigma > 0 ? RowsControlAt31(name, mark, sigma) : RowsControlAt31(name, mark, 0).leftJustified(44);
}

// RowsFile writes its coordinate rows with 16-character names in the 8-character case too, so the
// layout in question is that of the control and observation rows.
TEST_F(KxNetworkFileRowsTest, ControlRowsOutnumberingTheObservationsStillReadInTheirLayout)
{
    // Five control rows (26, 32, 44 or 54 characters in the 16-character layout, 16 or 38 in the 8-character one)
    // against two distances: each row votes by the columns of its kind, so the file reads in its own layout.
    using ControlRow = QString (*)(const char*, int, double);
    using ObsRow = QString (*)(const char*, const char*, double, double);
    struct Case
    {
        const char* layout;
        ControlRow control;
        ObsRow obs;
    };
    const Case cases[] = {{"16, mark in column 25", RowsControlAt25, RowsObs},
                          {"16, mark in column 31", RowsControlAt31, RowsObs},
                          {"16, mark in column 31, value field blank", RowsControlPadded, RowsObs},
                          {"8", RowsOldControl, RowsOldObs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        KxNetTestProject fresh;
        KxNetwork network(fresh, KxNetwork::kPlan, KxCoreServices::Get());
        const QString path = folder.filePath(QStringLiteral("layout.N"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(RowsFile({QString(), QStringLiteral("T"), QStringLiteral("Layout"), QString(), QStringLiteral("F"),
                             c.control("P1", 1, 0), c.control("P1", 2, 0), c.control("P2", 1, 0), c.control("P2", 2, 0),
                             c.control("P3", 1, 0.005), QString(), QStringLiteral("E"), c.obs("P1", "P2", 100.0, 0.002),
                             c.obs("P2", "P3", 94.3, 0.002)}));
        file.close();
        // A recorder for this round alone, so that a note from another layout cannot fail the
        // check for no notes.
        KxRecordingFeedback told;
        ASSERT_TRUE(network.LoadFile(path, told)) << told.Messages().join(u'\n').toStdString();
        EXPECT_TRUE(told.Notes().isEmpty()) << told.Notes().join(u'\n').toStdString();
        // Type, station and target (or mark) as one number, the value and the standard error of weighted records.
        std::vector<std::array<double, 3>> records;
        for (std::int64_t i = 0; i < network.GetObsCount(); ++i) {
            // The first number packs three digits: 131 is type 1 (fixed), point 3, component 1,
            // and 312 is type 3 (distance) from P1 to P2. This stays unique while points and
            // components are below 10. A sigma not above kFixedSigma becomes 0, so the expected
            // table need not know that constant; the weighted x of P3 keeps its 0.005.
            const KxNetObs& obs = network.GetObs(i);
            records.push_back({static_cast<double>(obs.type * 100 + obs.from * 10 + obs.to), obs.value,
                               obs.sigma > KxNetwork::kFixedSigma ? obs.sigma : 0.0});
        }
        const std::vector<std::array<double, 3>> expected = {{111, 0, 0},       {112, 0, 0},     {121, 0, 0},
                                                             {122, 0, 0},       {131, 0, 0.005}, {312, 100.0, 0.002},
                                                             {323, 94.3, 0.002}};
        EXPECT_EQ(records, expected);
    }
}

TEST_F(KxNetworkFileRowsTest, ANetworkWithoutPointsIsWrittenSoThatItReadsBack)
{
    // The fuzzer's file: its only coordinate line gives no point, so the network has none; the file written from
    // it has no coordinate line, which the reader takes as a network without points.
    const QString path = folder.filePath(QStringLiteral("nopoint.N"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArrayLiteral("   -- -- 1\r\nk\r\n"));
    file.close();
    // The loop reads the same source file for each kind and overwrites again.N in each round,
    // while both projects are new, so points cannot come from an earlier round.
    for (unsigned kind : {KxNetwork::kVertical, KxNetwork::kPlan, KxNetwork::kSpatial}) {
        SCOPED_TRACE(kind);
        KxNetTestProject first;
        KxNetwork network(first, kind, KxCoreServices::Get());
        ASSERT_TRUE(network.LoadFile(path, feedback));
        EXPECT_EQ(network.GetNetPointCount(), 0);
        const QString again = folder.filePath(QStringLiteral("again.N"));
        ASSERT_TRUE(network.SaveFile(again, feedback));
        KxNetTestProject second;
        KxNetwork reread(second, kind, KxCoreServices::Get());
        ASSERT_TRUE(reread.LoadFile(again, feedback)) << feedback.Messages().join(u'\n').toStdString();
        EXPECT_EQ(reread.GetNetPointCount(), 0);
        EXPECT_EQ(reread.GetObsCount(), 0);
        // The title has to survive the round trip as well, whether the reader took it from the
        // file or the network made it.
        EXPECT_EQ(reread.GetTitle(), network.GetTitle());
    }
}
} // namespace
