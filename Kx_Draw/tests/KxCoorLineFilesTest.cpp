// Line and vertex files of a project: byte-exact files of a small project (fixtures written column by column by
// data/coorbase/make_line_fixtures.py), load -> save fixed points, a seeded semantic round trip of random
// projects, the vertex-file loader with its computed arcs and name checks, and the failure paths of the writers.

#include "KxCoorTestSupport.h"

#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace
{
// Projects are built through KxCoorBase, saved into a temporary folder, and then either compared
// byte for byte with a fixture file or loaded into a fresh project. Loaded and built projects are
// compared as a LineFilesModel, which refers to points by name because a point's index may differ
// after loading. The two builder functions for line files supply a small project with known
// content and seeded random ones with holes. Each test runs on a fixture object that sets four
// shared settings to 0 and restores them afterwards. Whether a progress feedback is passed matters
// throughout: with one, saving and loading behave as for the project's own file, with nullptr as
// for an export or a command.
constexpr unsigned kLineFileType = 6;
constexpr unsigned kVertexFileType = 7;
constexpr unsigned kCommentSettingIndex = 27;
constexpr unsigned kEncodingSettingIndex = 37;

QString LineFilesFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("coorbase/") + QString::fromUtf8(name));
}

// A file that cannot be opened yields a marker text instead of an empty array, so a file that was
// not written differs from one that was written empty.
QByteArray LineFilesBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

/// A vertex or an arc of a polyline as a file keeps it: the point's name, or the radius and kind of an arc.
struct LineFilesItem
{
    // Empty for an arc, while radius and kind stay 0 for a vertex. One item type can therefore
    // hold both, and the sequence of items keeps each arc between its two vertices.
    QString vertex;
    double radius = 0.0;
    unsigned kind = 0;
    bool operator==(const LineFilesItem& other) const
    {
        // Radii get a tolerance because some are computed from points and others pass through
        // decimal text. The kind must match exactly.
        return vertex == other.vertex && std::fabs(radius - other.radius) < 1e-9 && kind == other.kind;
    }
};

struct LineFilesPoint
{
    double x, y, z;
    std::uint32_t validity;
    QString code;
    QString attributes;
    bool operator==(const LineFilesPoint& o) const
    {
        // The tolerance lies far below the last decimal of the records (0.0001 for a position,
        // 0.00001 for a height), so a value off by one unit in the last place still fails while
        // rounding in the double does not.
        return std::fabs(x - o.x) < 1e-6 && std::fabs(y - o.y) < 1e-6 && std::fabs(z - o.z) < 1e-6 &&
               validity == o.validity && code == o.code && attributes == o.attributes;
    }
};

struct LineFilesLine
{
    QString code;
    QString attributes;
    std::vector<LineFilesItem> items;
    // The defaulted comparison goes through the vector element by element and so uses the
    // tolerance of LineFilesItem. Order counts: the same vertices in reverse are a different
    // polyline.
    bool operator==(const LineFilesLine&) const = default;
};

/// The project as its files can carry it: points by name (order is no part of it; points without any coordinate
/// are never written), polylines by name with their vertices by name and their arcs (holes are never written).
struct LineFilesModel
{
    std::map<QString, LineFilesPoint> points;
    std::map<QString, LineFilesLine> lines;
    bool operator==(const LineFilesModel&) const = default;
};

QString LineFilesCode(const tag_OBJINFO& info)
{
    // An object without a type gives an empty code, which matches the empty code in the point
    // specifications of these tests.
    return info.pObjType ? info.pObjType->GetCode() : QString();
}

// Walks the store once for the points and each polyline's array once for its items. Both maps are
// keyed by name, so a second point or polyline of the same name would replace the first one here
// without notice; tests that care about duplicates have to check the counts as well.
LineFilesModel LineFilesModelOf(KxCoorBase& project)
{
    LineFilesModel model;
    KxPointArray* store = project.GetPointArray();
    for (std::int64_t i = 0; i < store->GetCount(); ++i) {
        // Sixteen characters, the width of the name column in the records, plus the terminating
        // zero.
        char16_t name[17] = {};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        store->GetPoint(i, name, &validity, &x, &y, &z, &info);
        // Bits 1 and 2 stand for the position and bit 4 for the height: 3 is a point without
        // height, 7 a full one. Points with none of the three bits are not written to a file, so
        // they must not appear in the expected model either.
        if (!(validity & 7)) continue;
        // The height counts only if its bit is set; otherwise 0.0 takes its place, so that a
        // leftover value in an unused height cannot make two equal points differ.
        model.points[QString::fromUtf16(name).trimmed()] = {x, y, (validity & 4) ? z : 0.0, validity & 7,
                                                            LineFilesCode(info), info.attributes};
    }
    for (std::int64_t l = 0; l < project.GetLineCount(); ++l) {
        KxCoorLine* line = project.GetLine(l);
        LineFilesLine state{LineFilesCode(*line->GetCode()), line->GetCode()->attributes, {}};
        for (std::int64_t i = 0; i < line->GetCountInArray(); ++i) {
            // The array mixes three kinds of entries: 0 and above is a point index, -2 and below
            // is an arc. A -1 matches neither branch and is left out, which is how a polyline with
            // a hole equals its reloaded copy without one.
            const std::int64_t value = line->GetValueInArray(i);
            if (value >= 0) {
                state.items.push_back({store->GetName(value).trimmed()});
            } else if (value <= -2) {
                unsigned kind = 0;
                // The radius is asked for by the position in the array, not by the number of the
                // arc. For the entries 3, 4, arc, 5 the call passes 2.
                const double radius = line->GetRadius(i, &kind);
                state.items.push_back({QString(), radius, kind});
            }
        }
        model.lines[line->GetName(0)] = state;
    }
    return model;
}

/// A point of position only, without code and attributes.
kxcoortest::PointSpec LineFilesSpot(const char* name, double x, double y)
{
    return {QString::fromUtf8(name), x, y, 0.0, 3, QString(), QString()};
}

/// The small project of the fixtures project.L and project.V, its points added out of name order.
void BuildLineFilesProject(KxCoorBase& project)
{
    // Points 3, 4, 5 and 6 become vertices below; Z9, 10 and 2 stay free, so both groups occur in
    // the file. The set also mixes points with and without height, code, attributes, umlauts and
    // "|" slots.
    kxcoortest::AddPoints(
        project,
        {
            {QStringLiteral("Z9"), 1030.5, 2030.25, 0.0, 3, QString(), QString()},
            {QStringLiteral("3"), 1000.0, 2010.0, 102.0, 7, QStringLiteral("GEB"), QString()},
            {QStringLiteral("10"), 1000.0, 2000.0, 100.0, 7, QStringLiteral("BAUM"),
             QString::fromUtf8("Eiche|0.4|Grün")},
            {QStringLiteral("4"), 1010.0, 2010.0, 103.0, 7, QStringLiteral("GEB"), QString::fromUtf8("Müller")},
            {QStringLiteral("5"), 1020.0, 2010.0, 104.0, 7, QStringLiteral("GEB"), QString()},
            {QStringLiteral("2"), 1010.0, 2000.0, 0.0, 3, QStringLiteral("BAUM"), QStringLiteral("Linde")},
            {QStringLiteral("6"), 1020.0, 2020.0, 105.0, 7, QStringLiteral("GEB"), QString()},
        });
    const QString l1 = QStringLiteral("L1");
    project.StartLine(static_cast<int>(project.GetObjTypeIndex(QStringLiteral("GEB"))), &l1,
                      QString::fromUtf8("Haus|Straße 5"));
    // Vertices are passed as store indices, looked up by name because the points were added out of
    // order.
    project.ContinueLine(project.GetPointIndex(QStringLiteral("3")));
    project.ContinueLine(project.GetPointIndex(QStringLiteral("4")));
    // A radius belongs to the leg that ends at the next vertex, so it has to be added between the
    // two calls of ContinueLine: here the arc runs from 4 to 5.
    project.AddLineRadius(12.5, 1);
    // Ending at 3 again closes L1, so this point appears twice in the item list.
    for (const char* name : {"5", "6", "3"})
        project.ContinueLine(project.GetPointIndex(QString::fromUtf8(name)));
    // ASSERT_EQ leaves only this function, not the test that called it, and it needs the return
    // type void.
    ASSERT_EQ(project.EndLine(1), 1);
    const QString k2 = QStringLiteral("K2");
    project.StartLine(static_cast<int>(project.GetObjTypeIndex(QStringLiteral("ZAUN"))), &k2, QString());
    // K2 shares the points 4 and 6 with L1. The line file therefore carries their records more
    // than once, and loading has to merge them again.
    project.ContinueLine(project.GetPointIndex(QStringLiteral("4")));
    project.AddLineRadius(-30.25, 0);
    project.ContinueLine(project.GetPointIndex(QStringLiteral("6")));
    ASSERT_EQ(project.EndLine(1), 1);
}

// The settings live in the one KxCoreServices object shared by the whole process. Without saving
// and restoring them, the outcome of a test would depend on which tests ran before it, and these
// tests would alter the ones that follow.
class KxCoorLineFilesTest : public ::testing::Test
{
protected:
    KxCoorLineFilesTest()
    {
        // All old values are read before the first one is changed, in the order of kSettings; the
        // destructor relies on that order to pair value and index.
        for (unsigned index : kSettings)
            m_saved.push_back(KxCoreServices::Get().GetSetting(index));
        for (unsigned index : kSettings)
            KxCoreServices::Get().SetSetting(0, index);
    }
    ~KxCoorLineFilesTest() override
    {
        // SetSetting takes the value first and the index second.
        for (std::size_t i = 0; i < kSettings.size(); ++i)
            KxCoreServices::Get().SetSetting(m_saved[i], kSettings[i]);
    }

    // The folder is a member of the fixture and goes away with it, so a file name can be used in
    // several tests without them meeting.
    QString Temp(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    /// Saves the project's line file as the project file does (with a progress feedback).
    int SaveProjectLines(KxCoorBase& project, const QString& path)
    {
        // The fourth argument limits the save to selected polylines, the fifth adds selected
        // points, and the sixth asks for a conversion; all three are 0 here, so the whole project
        // is written. The progress feedback is what makes this a project save, in which a file
        // that cannot be opened is an error.
        return project.SaveLineFile(path, kLineFileType, 4, 0, 0, 0, 1, &progress, feedback);
    }

    static inline const std::vector<unsigned> kSettings{KxCoreServices::kMax8, KxCoreServices::kUnique,
                                                        kCommentSettingIndex, kEncodingSettingIndex};
    std::vector<int> m_saved;
    QTemporaryDir dir;
    KxRecordingFeedback feedback;
    // Kept apart from feedback so that a stop set on the progress does not touch the questions and
    // messages the tests count.
    KxRecordingFeedback progress;
};
} // namespace

TEST_F(KxCoorLineFilesTest, LineAndVertexFilesOfTheSmallProjectAreByteExact)
{
    KxCoorBase project;
    BuildLineFilesProject(project);
    ASSERT_EQ(SaveProjectLines(project, Temp("out.L")), 1);
    EXPECT_EQ(LineFilesBytes(Temp("out.L")), LineFilesBytes(LineFilesFixture("project.L")));
    ASSERT_EQ(project.SaveVertexFile(Temp("out.V"), kVertexFileType, 4, 0, feedback), 1);
    EXPECT_EQ(LineFilesBytes(Temp("out.V")), LineFilesBytes(LineFilesFixture("project.V")));
    EXPECT_EQ(project.GetPointArray()->MoveUserSlot(2, 3), 0) << "the writer's marks are cleared afterwards";
}

TEST_F(KxCoorLineFilesTest, LoadingAndSavingTheLineFileGivesItBackAndTheSameModel)
{
    KxCoorBase built;
    BuildLineFilesProject(built);
    // The first pass loads as the project file does, the second as a command does. The fixture
    // raises no question, so both must give the same result.
    for (KxFeedback* pass : {static_cast<KxFeedback*>(&progress), static_cast<KxFeedback*>(nullptr)}) {
        KxCoorBase loaded;
        ASSERT_EQ(loaded.LoadLineFile(LineFilesFixture("project.L"), kLineFileType, pass, feedback), 1);
        EXPECT_EQ(LineFilesModelOf(loaded), LineFilesModelOf(built));
        // The model cannot show this, because its map would hide a second point of the same name.
        // Points 4 and 6 are vertices of two polylines and must still be stored once.
        EXPECT_EQ(loaded.GetPointCount(), 7) << "vertex points written twice are one point again";
        ASSERT_EQ(SaveProjectLines(loaded, Temp("again.L")), 1);
        EXPECT_EQ(LineFilesBytes(Temp("again.L")), LineFilesBytes(LineFilesFixture("project.L")));
        KxCoorBase reloaded;
        ASSERT_EQ(reloaded.LoadLineFile(Temp("again.L"), kLineFileType, pass, feedback), 1);
        EXPECT_EQ(LineFilesModelOf(reloaded), LineFilesModelOf(loaded));
    }
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

namespace
{
/// A random project: n points on names "P0".. (some without height, some without any coordinate, a few with
/// attribute texts of umlauts and "|"-slots), m polylines over them with arcs, and holes left by points deleted
/// after the polylines were built (dedicated points between two other vertices, so that a hole never meets an
/// arc or makes two equal vertices neighbours). The number of holes.
std::int64_t BuildRandomLineFilesProject(KxCoorBase& project, unsigned seed, int n, int m)
{
    // A given seed makes the whole project repeatable, so the seed printed by a failing check is
    // enough to build that project again with the same library.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coordinate(0, 99999999);
    // Gives base plus 0 to 9999.9999 in steps of 0.0001, so a record with four decimals can hold
    // each value without loss.
    const auto value = [&](double base) { return base + coordinate(random) * 1e-4; };
    const QString codes[] = {QString(), QStringLiteral("BAUM"), QStringLiteral("GEB"), QStringLiteral("ZAUN")};
    const QString texts[] = {QString(), QString::fromUtf8("Größe|Äpfel"), QString::fromUtf8("a|ü||ß"),
                             QStringLiteral("x"), QString::fromUtf8("Öl|1.5|Weg")};
    std::vector<kxcoortest::PointSpec> points;
    for (int i = 0; i < n; ++i) {
        const int kind = static_cast<int>(random() % 20);
        // Of the 20 equally likely kinds, 0 gives a point without coordinates (5 percent), 1 to 5
        // one without height (25 percent), and the rest a full point.
        const std::uint32_t validity = kind == 0 ? 0u : (kind < 6 ? 3u : 7u);
        // Heights run from -1000 to just below 0 in steps of 0.00001, matching the five decimals
        // of the height column.
        const double z = validity == 7 ? -1000.0 + coordinate(random) * 1e-5 : 0.0;
        points.push_back({QStringLiteral("P%1").arg(i), value(5000000.0), value(3000000.0), z, validity,
                          codes[random() % 4], texts[random() % 5]});
    }
    // Points deleted later, each standing alone between two vertices of one polyline.
    for (int i = 0; i < m; ++i)
        points.push_back({QStringLiteral("H%1").arg(i), value(5000000.0), value(3000000.0), 0.0, 3, QString(),
                          QString()});
    kxcoortest::AddPoints(project, points);
    std::vector<std::int64_t> holes;
    for (int l = 0; l < m; ++l) {
        const QString name = QStringLiteral("W%1").arg(l);
        const QString code = codes[random() % 4];
        project.StartLine(static_cast<int>(project.GetObjTypeIndex(code)), &name, texts[random() % 5]);
        const int count = 2 + static_cast<int>(random() % 8);
        std::int64_t previous = -1;
        for (int v = 0; v < count; ++v) {
            std::int64_t point = -1;
            // Draws again until the point has coordinates, since others are not written, and
            // differs from the previous vertex. The loop ends only if the first n points hold at
            // least two with coordinates. Points named H are not drawn, as i stays below n.
            while (point < 0 || point == previous) {
                const int i = static_cast<int>(random() % static_cast<unsigned>(n));
                if (points[static_cast<std::size_t>(i)].validity) point = project.GetPointIndex(points[i].name);
            }
            // With v > 0 an arc has a vertex before it, and the vertex added below follows it. The
            // radius is 100 to 1099.99 with either sign and two decimals, so text keeps it exactly
            // enough for the comparison.
            if (v > 0 && random() % 4 == 0) {
                const double radius = (random() % 2 ? 1.0 : -1.0) * (100.0 + (random() % 100000) * 0.01);
                project.AddLineRadius(radius, static_cast<unsigned>(random() % 2));
            } else if (v > 0 && random() % 5 == 0) {
                // The else keeps arc and hole off the same leg. About 15 percent of the legs get
                // here (3/4 of 1/5), so one polyline can take its H point several times.
                const std::int64_t hole = project.GetPointIndex(QStringLiteral("H%1").arg(l));
                project.ContinueLine(hole);
                holes.push_back(hole);
            }
            project.ContinueLine(point);
            previous = point;
        }
        project.EndLine(1);
    }
    std::sort(holes.begin(), holes.end());
    // An H point used twice in its polyline is listed twice but may be deleted only once; unique
    // needs the sorted order to find such repeats.
    holes.erase(std::unique(holes.begin(), holes.end()), holes.end());
    KxPointArray* store = project.GetPointArray();
    // Highest index first: deleting a point cannot then shift the index of one still waiting. With
    // 5 and 9, removing 5 first could leave the old 9 at 8.
    for (auto it = holes.rbegin(); it != holes.rend(); ++it)
        store->DeletePoint(*it);
    std::vector<std::int64_t> removed(holes.rbegin(), holes.rend());
    // The polylines still hold the old indices after the deletions. This call brings them in line
    // with the store, so it must come before anything reads their vertices.
    project.UpdateAllLines(&removed, nullptr, 0.0, 100.0);
    // Counts deleted points, not places in polylines: an H point used three times counts as one. H
    // points that no polyline used stay in the project as free points.
    return static_cast<std::int64_t>(removed.size());
}
} // namespace

TEST_F(KxCoorLineFilesTest, RandomProjectsSurviveSaveAndLoad)
{
    std::int64_t holes = 0;
    for (unsigned seed = 1; seed <= 50; ++seed) {
        KxCoorBase project;
        holes += BuildRandomLineFilesProject(project, seed, 1000, 100);
        const QString path = Temp("random.L");
        ASSERT_EQ(SaveProjectLines(project, path), 1) << "seed " << seed;
        KxCoorBase loaded;
        ASSERT_EQ(loaded.LoadLineFile(path, kLineFileType, &progress, feedback), 1) << "seed " << seed;
        const LineFilesModel expected = LineFilesModelOf(project);
        const LineFilesModel actual = LineFilesModelOf(loaded);
        ASSERT_EQ(actual.points.size(), expected.points.size()) << "seed " << seed;
        ASSERT_EQ(actual.lines.size(), expected.lines.size()) << "seed " << seed;
        // The sizes were found equal above, so finding each expected name proves both sets the
        // same. Comparing entry by entry lets a failure name its seed and point.
        for (const auto& [name, point] : expected.points)
            ASSERT_EQ(actual.points.at(name), point) << "seed " << seed << " point " << name.toStdString();
        for (const auto& [name, line] : expected.lines)
            ASSERT_EQ(actual.lines.at(name), line) << "seed " << seed << " line " << name.toStdString();
    }
    // Guards the test itself: if the builder stopped leaving holes, the round trips would still
    // pass without covering them.
    EXPECT_GT(holes, 50) << "the projects hold holes";
}

TEST_F(KxCoorLineFilesTest, SelectedLinesWithoutSelectedPointsWriteNoFreePoints)
{
    KxCoorBase project;
    BuildLineFilesProject(project);
    project.GetLine(project.GetLineIndex(QStringLiteral("K2")))->Select(1);
    // Both points are selected before the first save, which must ignore them because its fifth
    // argument is 0.
    project.SetPointSel(project.GetPointIndex(QStringLiteral("Z9")), 1);
    project.SetPointSel(project.GetPointIndex(QStringLiteral("3")), 1);
    ASSERT_EQ(project.SaveLineFile(Temp("sel.L"), kLineFileType, 4, 1, 0, 0, 1, nullptr, feedback), 1);
    KxCoorBase lines;
    ASSERT_EQ(lines.LoadLineFile(Temp("sel.L"), kLineFileType, nullptr, feedback), 1);
    const LineFilesModel onlyLines = LineFilesModelOf(lines);
    EXPECT_EQ(onlyLines.lines.size(), 1u);
    EXPECT_EQ(onlyLines.lines.count(QStringLiteral("K2")), 1u);
    EXPECT_EQ(onlyLines.points.size(), 2u) << "only the vertices 4 and 6";

    // With selected points: the selected free point; the selected vertex point 3 stays inside its polyline
    // (unselected, so not written at all).
    ASSERT_EQ(project.SaveLineFile(Temp("sel2.L"), kLineFileType, 4, 1, 1, 0, 1, nullptr, feedback), 1);
    KxCoorBase both;
    ASSERT_EQ(both.LoadLineFile(Temp("sel2.L"), kLineFileType, nullptr, feedback), 1);
    const LineFilesModel withPoints = LineFilesModelOf(both);
    // The vertices 4 and 6 of K2 plus the free point Z9.
    EXPECT_EQ(withPoints.points.size(), 3u);
    EXPECT_EQ(withPoints.points.count(QStringLiteral("Z9")), 1u);
    EXPECT_EQ(withPoints.points.count(QStringLiteral("3")), 0u);
}

TEST_F(KxCoorLineFilesTest, AFileThatCannotBeOpenedFailsOnlyTheProjectSave)
{
    KxCoorBase project;
    BuildLineFilesProject(project);
    const QString path = dir.filePath(QStringLiteral("missing/folder/out.L"));
    // Path and project are the same in both calls; only the progress feedback differs. The export
    // reports 1 although no file can be opened, the project save reports 0.
    EXPECT_EQ(project.SaveLineFile(path, kLineFileType, 4, 0, 0, 0, 1, nullptr, feedback), 1) << "export";
    EXPECT_EQ(SaveProjectLines(project, path), 0) << "project file";
    // The marks in the point store must be gone after a failed save too, not just after a
    // successful one.
    EXPECT_EQ(project.GetPointArray()->MoveUserSlot(2, 3), 0);
}

TEST_F(KxCoorLineFilesTest, AConversionWithoutReferenceSystemLeavesAnExistingFileAlone)
{
    KxCoorBase project;
    BuildLineFilesProject(project);
    ASSERT_TRUE(QFile::copy(LineFilesFixture("project.L"), Temp("old.L")));
    // The sixth argument asks for a conversion the project cannot do. The save has to fail before
    // it opens the target, since opening for writing would already empty the old file.
    EXPECT_EQ(project.SaveLineFile(Temp("old.L"), kLineFileType, 4, 0, 0, 1, 1, nullptr, feedback), 0);
    EXPECT_EQ(LineFilesBytes(Temp("old.L")), LineFilesBytes(LineFilesFixture("project.L")));
}

TEST_F(KxCoorLineFilesTest, ACancelledProjectSaveFails)
{
    KxCoorBase project;
    BuildLineFilesProject(project);
    // Set on progress, the feedback that SaveProjectLines hands over for its steps; a stop must
    // come back as 0 so that the caller does not take the file for complete.
    progress.StopAtProgress(1);
    EXPECT_EQ(SaveProjectLines(project, Temp("cancel.L")), 0);
}

TEST_F(KxCoorLineFilesTest, ThePointsOfTheProjectsOwnFileAreNeverDroppedByTheRangeQuestion)
{
    // The height of point "2" lies outside the range of new points; every point after it would be lost by a
    // refusal.
    QFile file(Temp("range.L"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The digit after the name holds the same bits as the validity: 3 for a position, 7 for a
    // position with height. Points 3 and 4 stand once as free points and once as vertices of W1.
    file.write("               1 3     1000.0000     2000.0000              |\r\n"
               "               2 7     1010.0000     2000.0000 200000.00000 |\r\n"
               "               3 3     1020.0000     2000.0000              |\r\n"
               "               4 3     1030.0000     2000.0000              |\r\n"
               "              W1-0                                          |\r\n"
               "               3 3     1020.0000     2000.0000              |\r\n"
               "               4 3     1030.0000     2000.0000              |\r\n");
    file.close();

    KxCoorBase own;
    ASSERT_EQ(own.LoadLineFile(Temp("range.L"), kLineFileType, &progress, feedback), 1);
    // The repeated records of 3 and 4 add nothing, so the six point records give four points.
    EXPECT_EQ(own.GetPointCount(), 4);
    EXPECT_EQ(own.GetLineCount(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // A command asks; "&Abbrechen" ends the point pass and keeps what was loaded.
    feedback.AnswerNext(1);
    KxCoorBase command;
    EXPECT_EQ(command.LoadLineFile(Temp("range.L"), kLineFileType, nullptr, feedback), 1);
    EXPECT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(command.GetPointCount(), 1);
    // Only point 1 was loaded before the refusal at point 2. W1 needs 3 and 4, finds neither in
    // the project, and is not created.
    EXPECT_EQ(command.GetLineCount(), 0);
}

TEST_F(KxCoorLineFilesTest, LineFileEdgeCases)
{
    struct Case
    {
        const char* what;
        const char* text;
        std::int64_t points;
        std::int64_t lines;
        int vertices; ///< of the first polyline
    };
    // Files with little or odd content still load with result 1; only the counts tell the cases
    // apart. A record with a blank name and the digit 0 is an arc, its radius in the first number
    // column.
    const Case cases[] = {
        {"no header: points only",
         "               1 3     1000.0000     2000.0000              |\r\n"
         "               2 3     1010.0000     2000.0000              |\r\n",
         2, 0, 0},
        {"no points: no polylines",
         "              W1-0                                          |\r\n"
         "                 0     12.500000        1.0000              |\r\n",
         0, 0, 0},
        {"an arc right after the header is ignored",
         "              W1-0                                          |\r\n"
         "                 0     12.500000        1.0000              |\r\n"
         "               1 3     1000.0000     2000.0000              |\r\n"
         "               2 3     1010.0000     2000.0000              |\r\n",
         2, 1, 2},
    };
    for (const Case& c : cases) {
        const QString path = Temp("edge.L");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        KxCoorBase project;
        ASSERT_EQ(project.LoadLineFile(path, kLineFileType, nullptr, feedback), 1) << c.what;
        EXPECT_EQ(project.GetPointCount(), c.points) << c.what;
        // Must be an ASSERT: the checks below read polyline 0, which exists only if this count
        // holds.
        ASSERT_EQ(project.GetLineCount(), c.lines) << c.what;
        if (c.lines) {
            EXPECT_EQ(project.GetLine(0)->GetVertexCount(), c.vertices) << c.what;
            EXPECT_EQ(project.GetLine(0)->GetArcCount(), 0) << c.what;
        }
    }
    KxCoorBase empty;
    EXPECT_EQ(empty.LoadLineFile(Temp("none.L"), kLineFileType, nullptr, feedback), 0) << "missing file";
}

namespace
{
/// Points "1" to "5" for the marker fixture: 2, 3 and 4 on the circle of radius 10 around (100, 100).
void BuildMarkerProject(KxCoorBase& project)
{
    // The points have to be in the project before the vertex file is loaded, since that file
    // refers to them by name. Points 1 and 5 lie off the circle, so an arc computed from the wrong
    // three vertices would show another radius.
    kxcoortest::AddPoints(project, {LineFilesSpot("1", 80.0, 90.0), LineFilesSpot("2", 90.0, 100.0),
                                    LineFilesSpot("3", 100.0, 110.0), LineFilesSpot("4", 110.0, 100.0),
                                    LineFilesSpot("5", 120.0, 90.0)});
}
} // namespace

TEST_F(KxCoorLineFilesTest, VertexFileMarkersBecomeArcsThroughTheirVertices)
{
    KxCoorBase project;
    BuildMarkerProject(project);
    ASSERT_EQ(project.LoadVertexFile(LineFilesFixture("markers.V"), kVertexFileType, feedback), 1);
    const LineFilesModel model = LineFilesModelOf(project);
    ASSERT_EQ(model.lines.size(), 2u);
    // Each leg from 2 to 3 and from 3 to 4 is a quarter of the circle, hence kind 0. The computed
    // radius need only match 10 within the tolerance of LineFilesItem.
    const std::vector<LineFilesItem> c1 = {{QStringLiteral("1")}, {QStringLiteral("2")}, {QString(), 10.0, 0},
                                           {QStringLiteral("3")}, {QString(), 10.0, 0}, {QStringLiteral("4")},
                                           {QStringLiteral("5")}};
    EXPECT_EQ(model.lines.at(QStringLiteral("C1")).items, c1) << "both legs share the circle through 2, 3, 4";
    // The explicit radius 25 is dropped; the marker after the second-to-last vertex takes the last three.
    const std::vector<LineFilesItem> c2 = {{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("3")},
                                           {QString(), 10.0, 0}, {QStringLiteral("4")}};
    EXPECT_EQ(model.lines.at(QStringLiteral("C2")).items, c2);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCoorLineFilesTest, VertexFileNamesMissingOrRepeatedInTheProject)
{
    // Missing "6": the polylines load without it after message 11360/11361.
    KxCoorBase partial;
    // With 6 absent, L1 shrinks from 3, 4, 5, 6, 3 to 3, 4, 5, 3, while K2 (4 and 6) is left with
    // a single vertex. The load still returns 1.
    kxcoortest::AddPoints(partial, {LineFilesSpot("3", 0, 0), LineFilesSpot("4", 10, 0), LineFilesSpot("5", 20, 0)});
    ASSERT_EQ(partial.LoadVertexFile(LineFilesFixture("project.V"), kVertexFileType, feedback), 1);
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("Punkt 6 (und evtl. weitere) nicht gefunden")));
    EXPECT_TRUE(feedback.Messages()[1].startsWith(QStringLiteral("Es konnten nur 1 Linien geladen werden (1 Linien")));
    ASSERT_EQ(partial.GetLineCount(), 1) << "L1 over 3, 4, 5, 3; K2 keeps one vertex and fails";
    // The radius 12.5 on the leg from 4 to 5 survives the missing point, as neither end of that
    // leg is 6.
    const std::vector<LineFilesItem> l1 = {{QStringLiteral("3")}, {QStringLiteral("4")}, {QString(), 12.5, 0},
                                           {QStringLiteral("5")}, {QStringLiteral("3")}};
    EXPECT_EQ(LineFilesModelOf(partial).lines.at(QStringLiteral("L1")).items, l1) << "vertex-file arcs are kind 0";

    // Equal names: the load is refused before anything is read.
    KxCoorBase repeated;
    // Two places share the name 3, and a vertex given by name alone cannot tell which one is
    // meant.
    kxcoortest::AddPoints(repeated, {LineFilesSpot("3", 0, 0), LineFilesSpot("3", 5, 0), LineFilesSpot("4", 10, 0)});
    EXPECT_EQ(repeated.LoadVertexFile(LineFilesFixture("project.V"), kVertexFileType, feedback), 0);
    EXPECT_EQ(repeated.GetLineCount(), 0);
}
