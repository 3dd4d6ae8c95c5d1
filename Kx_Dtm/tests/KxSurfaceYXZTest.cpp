// The machine-control file of a pavement book against tests/data/surface/book.YXZ, which yxz-fixture.py writes
// from numpy's positions on a straight and an arc and the heights of the book; the tracks counted and dropped, and
// what is refused.

#include "surface/KxSurface.h"

#include "KxDtmTargetProject.h"
#include "KxTestEnv.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"
#include "utilities/KxTime.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kxsurfaceyxztest
{
/// A project named "Strasse" (without a folder, so the long name is the name).
struct NamedProject : KxDtmTargetProject
{
    NamedProject() { name = QStringLiteral("Strasse"); }
};

// A file that cannot be opened reads as the text "(missing)", so a save that produced nothing
// fails in the comparison itself and the printed difference tells why.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

/// The alignment of yxz-fixture.py: straight east from (1000, 2000) over 0..50, right arc R 100 m over 50..110,
/// gradient 100 m at 0 rising 10 %.
std::unique_ptr<KxAxis> FixtureAxis()
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("S1"));
    // The last pair of lengths is the station range, and the arc begins where the straight ends:
    // 1000 + 50 = 1050 in the first coordinate at station 50. The 0.01 of the second element is
    // the curvature 1 / R for R = 100 m, while the straight has 0.
    axis->AddHzElement(1000.0, 2000.0, 100.0, 0.0, 50.0, 0.0, 0.0, 1);
    axis->AddHzElement(1050.0, 2000.0, 100.0, 50.0, 110.0, 0.01, 0.01, 1);
    // Heights at both ends of the stations 0 to 110: a rise of 10 % over 110 m is 11 m, so 100
    // becomes 111. The alignment ends at 110, which the byte comparison relies on to lose station
    // 120.
    axis->AddVtElement(100.0, 111.0, 0.0, 110.0, 0.0, 0.0);
    return axis;
}

/// The book of yxz-fixture.py.
void FillFixtureBook(KxSurface& book)
{
    book.SetLaneName(1, QString(), 1, 1, 0);
    for (const double station : {0.0, 100.0}) {
        book.AddPoint(-1, 3.0, station, -2.0, 7, 0.0, 0.0);
        book.AddPoint(-2, 0.5, station, 4.0, 7, 0.0, 0.0);
        book.AddPoint(1, 4.0, station, -2.5, 7, 0.0, 0.0);
    }
    // Lane 2 gets its points outside the loop because its second argument differs between the
    // stations: 0.5 at station 0 and 0.0 at station 100, so the outer edge runs in to its
    // neighbour.
    book.AddPoint(2, 0.5, 0.0, 4.0, 7, 0.0, 0.0);
    book.AddPoint(2, 0.0, 100.0, 4.0, 7, 0.0, 0.0);
    // Asks for lane 3 without giving it a point. It is the empty outermost lane on the right and
    // must not add a track to the file, which the expected MAXTRACK=5 shows.
    book.GetLane(3, 1);
}

KxDoubleArray Stations(std::initializer_list<double> values)
{
    KxDoubleArray stations;
    for (const double value : values)
        stations.Add(value);
    return stations;
}

// The order of the members matters: axes is built with the address of project, so project has to
// be declared first and is destroyed last. The alignment S1 is in place as soon as the constructor
// has run.
struct Project
{
    NamedProject project;
    KxAxesFacade axes{&project};
    Project() { axes.AddAxis(FixtureAxis(), 0); }
};

TEST(KxSurfaceYXZ, WritesTheFixtureByteForByte)
{
    const QDateTime stamp(QDate(2026, 12, 31), QTime(10, 15, 30));
    // The clock is not passed to SaveToYXZ, yet the file header shows its time. It therefore has
    // to be set up before the save and stay alive until the save is done.
    kxw::ManualClock clock(1'000'000, stamp);
    Project project;
    KxSurface book(&project.axes, QStringLiteral("S1"));
    FillFixtureBook(book);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("book.YXZ"));
    KxRecordingFeedback feedback;
    // Station 120 is past the alignment's end at 110. It is dropped and the save still returns 1,
    // with four of the five stations written.
    ASSERT_EQ(book.SaveToYXZ(target, Stations({0.0, 40.0, 80.0, 100.0, 120.0}), 0.25, feedback), 1);

    KxTime time;
    time.SetTime(2026, 12, 31, 10, 15, 30);
    QByteArray expected = Bytes(kxtest::DataFolder() + QStringLiteral("/surface/book.YXZ"));
    // The fixture holds the words DATE and TIME in place of real values. They are filled with what
    // KxTime formats for the same moment, so the comparison does not depend on one date notation.
    expected.replace("DATE", time.FormatDate().toLatin1()).replace("TIME", time.FormatTime().toLatin1());
    const QByteArray written = Bytes(target);
    EXPECT_EQ(written, expected);
    // Checks the clock's time without KxTime, which also built the expected text. The pattern
    // leaves the order of day and month and a two or four digit year open, but wants 10:15.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^YXZ-Datei erzeugt von ORTELA am \\S*(20)?26\\S* um 10:15"))
                    .match(QString::fromLatin1(written))
                    .hasMatch())
        << "the date and time of the clock";
    // Five tracks are the axis plus two lanes with points on either side: 2 + 2 + 1.
    EXPECT_TRUE(written.contains("MAXSTAT=4\r\nMAXTRACK=5\r\n")) << "station 120 lies beyond the alignment";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"book.YXZ"}) << "no temporary file left";
}

// A file has one track for the axis and one for the outer edge of each lane, less an empty
// outermost lane. With two lanes left, one right and the outer left one empty this is 1 + 2 + 1 -
// 1 = 3. A book without lanes still gives the axis track.
TEST(KxSurfaceYXZ, TracksAreTheLaneEdgesWithoutAnEmptyOutermostLane)
{
    const struct
    {
        int left, right;
        bool emptyOuterLeft, emptyOuterRight;
        int tracks;
    } cases[] = {{2, 1, false, false, 4}, {2, 1, true, false, 3}, {1, 2, false, true, 3}, {0, 0, false, false, 1}};
    for (const auto& c : cases) {
        Project project;
        KxSurface book(&project.axes, QStringLiteral("S1"));
        // Lanes are filled from the axis outwards and the outermost is skipped when it is to be
        // empty. GetLane further down then creates it without points.
        for (int k = 1; k <= c.left; ++k)
            if (!(c.emptyOuterLeft && k == c.left))
                for (const double station : {0.0, 100.0})
                    book.AddPoint(-k, 3.0, station, -2.0, 7, 0.0, 0.0);
        for (int k = 1; k <= c.right; ++k)
            if (!(c.emptyOuterRight && k == c.right))
                for (const double station : {0.0, 100.0})
                    book.AddPoint(k, 3.0, station, -2.0, 7, 0.0, 0.0);
        if (c.emptyOuterLeft) book.GetLane(-c.left, 1);
        if (c.emptyOuterRight) book.GetLane(c.right, 1);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("t.YXZ"));
        KxRecordingFeedback feedback;
        ASSERT_EQ(book.SaveToYXZ(target, Stations({10.0, 20.0}), 0.0, feedback), 1);
        const QList<QByteArray> lines = Bytes(target).split('\n');
        // Splitting at the line feed leaves the carriage return on the line, so it belongs to the
        // expected text. The list compares whole lines, hence 4 cannot match a longer number.
        EXPECT_TRUE(lines.contains(QByteArray("MAXTRACK=") + QByteArray::number(c.tracks) + '\r')) << c.left << c.right;
        // Counts the data rows by their leading station, adding each true as 1. Two stations with
        // four tracks must give 8 rows, so a wrong header count and a missing row are both
        // noticed.
        int data = 0;
        for (const QByteArray& line : lines)
            data += line.startsWith("      10.000 ") || line.startsWith("      20.000 ");
        EXPECT_EQ(data, 2 * c.tracks) << c.left << " " << c.right;
    }
}

// Each refusal lacks one thing while the rest is complete, so a result of 0 can be put down to
// that thing. A refused save must also leave no file behind.
TEST(KxSurfaceYXZ, RefusesWithoutProjectAlignmentStationsOrTarget)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("t.YXZ"));
    KxRecordingFeedback feedback;
    // The facade has no project but does get the alignment S1, so the refusal cannot come from a
    // missing alignment.
    KxAxesFacade noProject(nullptr);
    noProject.AddAxis(FixtureAxis(), 0);
    KxSurface orphan(&noProject, QStringLiteral("S1"));
    FillFixtureBook(orphan);
    EXPECT_EQ(orphan.SaveToYXZ(target, Stations({10.0}), 0.0, feedback), 0) << "no project";
    Project project;
    KxSurface elsewhere(&project.axes, QStringLiteral("S9"));
    FillFixtureBook(elsewhere);
    EXPECT_EQ(elsewhere.SaveToYXZ(target, Stations({10.0}), 0.0, feedback), 0) << "no alignment of the name";
    KxSurface book(&project.axes, QStringLiteral("S1"));
    FillFixtureBook(book);
    EXPECT_EQ(book.SaveToYXZ(target, KxDoubleArray(), 0.0, feedback), 0) << "no stations";
    EXPECT_FALSE(QFile::exists(target));

    // From here the target exists with other content. A successful save has to replace it, and a
    // refused one has to leave the folder "fehlt" uncreated.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    const QString nowhere = folder.filePath(QStringLiteral("fehlt/t.YXZ"));
    EXPECT_EQ(book.SaveToYXZ(nowhere, Stations({10.0}), 0.0, feedback), 0) << "the folder does not exist";
    EXPECT_FALSE(QFile::exists(nowhere));
    ASSERT_EQ(book.SaveToYXZ(target, Stations({10.0}), 0.0, feedback), 1);
    EXPECT_TRUE(Bytes(target).contains("MAXSTAT=1\r\n")) << "the old file replaced";
}
} // namespace kxsurfaceyxztest
