// KxStationIdentify: stations measured in local systems, rotated and shifted against the project, placed on the
// project's points as a brute-force numpy search places them (data/obstasks/identify.txt, written by
// make-identify-fixtures.py there), with and without the polar points of placed stations as candidates; the
// assignments applied in one undo group; manual changes; stations that cannot be placed.

#include "obstasks/KxStationIdentify.h"

#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "obs/KxObsData.h"
#include "obs/KxObsUndoLog.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <gtest/gtest.h>

namespace identifytest
{
using Identify = KxStationIdentify;

struct Expected
{
    QString station;
    bool polar = false;
    QList<std::int64_t> matches; ///< empty: not placed
    double rotation = 0, tx = 0, ty = 0;
};

struct Fixture
{
    QList<KxObsTestPoints::Point> points;
    QList<KxObsStationRecord> stations;
    QList<Expected> expected;
};

const Fixture& Load()
{
    static Fixture f;
    if (!f.points.isEmpty()) return f;
    QFile in(kxtest::DataPath(QStringLiteral("obstasks/identify.txt")));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return f;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        const QStringList parts = line.split(u'|');
        const QStringList head = parts[0].split(u' ', Qt::SkipEmptyParts);
        if (line.startsWith(u'P') && head.size() == 5) {
            f.points.append({head[1], -1, head[2].toDouble(), head[3].toDouble(), head[4].toDouble()});
        } else if (line.startsWith(u'S') && parts.size() == 2) {
            KxObsStationRecord s{head[1], QString(), {}};
            const QStringList t = parts[1].split(u' ', Qt::SkipEmptyParts);
            for (qsizetype k = 0; k + 2 < t.size(); k += 3)
                s.targets.append(ObsTestTarget(t[k].toUtf8().constData(), kxObsDistance | kxObsDirection,
                                               t[k + 1].toDouble(), t[k + 2].toDouble()));
            f.stations.append(s);
        } else if (line.startsWith(u'E')) {
            Expected e{head[1], head[2] == u"1", {}};
            if (parts.size() == 3) {
                for (const QString& m : parts[1].split(u' ', Qt::SkipEmptyParts))
                    e.matches.append(m.toLongLong());
                const QStringList p = parts[2].split(u' ', Qt::SkipEmptyParts);
                e.rotation = p[0].toDouble();
                e.tx = p[1].toDouble();
                e.ty = p[2].toDouble();
            }
            f.expected.append(e);
        }
    }
    return f;
}

/// The project's points as a point store and as the observations' point table, and the fixture's stations.
struct Project
{
    explicit Project(const Fixture& f) : table(f.points), observations(&table)
    {
        for (const KxObsTestPoints::Point& p : f.points)
            store.AddPoint(p.name.toStdU16String().c_str(), 7, p.x, p.y, p.z, nullptr, nullptr, -1, nullptr, 1);
        KxRecordingFeedback feedback;
        for (const KxObsStationRecord& s : f.stations)
            observations.AddStation(s, true, feedback);
    }
    KxPointArray store{1000, 0};
    KxObsTestPoints table;
    KxObsData observations;
};

TEST(KxStationIdentifyTest, PlacesStationsAsABruteForceSearchDoes)
{
    const Fixture& f = Load();
    ASSERT_EQ(f.points.size(), 300);
    ASSERT_EQ(f.stations.size(), 3);
    ASSERT_EQ(f.expected.size(), 6);
    // With polar points the third station sees two project points and two points of the first: in list order it
    // is placed in the first pass, listed first in the second.
    const QList<QList<std::int64_t>> orders = {{0, 1, 2}, {2, 0, 1}};
    for (const bool polar : {false, true}) {
        for (const QList<std::int64_t>& order : orders) {
            SCOPED_TRACE(testing::Message() << "polar " << polar << " first " << order[0]);
            Project project(f);
            Identify identify(project.observations, project.store);
            KxRecordingFeedback feedback;
            const qsizetype placed = identify.Search(order, {0.05, -1, polar}, feedback);
            EXPECT_EQ(placed, polar ? 3 : 2);
            for (const Expected& e : f.expected) {
                if (e.polar != polar) continue;
                const std::int64_t s = project.observations.FindStation(e.station);
                SCOPED_TRACE(e.station.toStdString());
                for (qsizetype u = 0; u <= f.stations[s].targets.size(); ++u) {
                    const auto found = identify.Assignments().find({s, u - 1});
                    const std::int64_t want = e.matches.value(u, -1);
                    EXPECT_EQ(found == identify.Assignments().end() ? -1 : found->second, want) << "entry " << u;
                    EXPECT_EQ(identify.PolarMatches().contains({s, u - 1}), want >= 300);
                }
                if (e.matches.isEmpty()) continue;
                // The station itself, placed: the shift of the placement within the tolerance.
                const auto seen = identify.ObservedPoints().find({s, -1});
                if (seen != identify.ObservedPoints().end()) {
                    EXPECT_NEAR(seen->second.x, e.tx, 0.05);
                    EXPECT_NEAR(seen->second.y, e.ty, 0.05);
                }
            }
        }
    }
}

TEST(KxStationIdentifyTest, AppliesNamesAndPolarNamesInOneUndoGroup)
{
    const Fixture& f = Load();
    ASSERT_EQ(f.stations.size(), 3);
    Project project(f);
    Identify identify(project.observations, project.store);
    KxRecordingFeedback feedback;
    ASSERT_EQ(identify.Search({0, 1, 2}, {0.05, -1, true}, feedback), 3);
    // A proposal cleared by hand keeps the observed name; one typed by hand ties the target to that point.
    EXPECT_FALSE(identify.Assign({0, 0}, QString()));
    EXPECT_TRUE(identify.Assign({1, 4}, QStringLiteral(" P300 ")));
    KxObsUndoLog undo;
    identify.Apply(project.observations, {0, 1, 2}, &undo);

    const KxObsStationRecord& a = *project.observations.GetStation(0);
    EXPECT_EQ(a.name, u"P11");
    EXPECT_EQ(a.targets[0].name, u"A.1");
    EXPECT_EQ(a.targets[0].pointIndex, -1);
    EXPECT_EQ(a.targets[1].name, u"P18");
    EXPECT_EQ(a.targets[1].pointIndex, 17);
    EXPECT_EQ(a.targets[6].name, u"A.7");
    const KxObsStationRecord& b = *project.observations.GetStation(1);
    EXPECT_EQ(b.name, u"B"); // a free station keeps its name
    EXPECT_EQ(b.targets[0].name, u"P56");
    EXPECT_EQ(b.targets[4].name, u"P300");
    EXPECT_EQ(b.targets[4].pointIndex, 299);
    const KxObsStationRecord& c = *project.observations.GetStation(2);
    EXPECT_EQ(c.targets[0].name, u"P13");
    EXPECT_EQ(c.targets[2].name, u"A.7"); // the polar point of the first station
    EXPECT_EQ(c.targets[3].name, u"A.8");
    EXPECT_EQ(c.targets[2].pointIndex, -1);
    EXPECT_EQ(c.targets[4].name, u"C.5");

    ASSERT_EQ(undo.GetCount(), 3u);
    EXPECT_TRUE(project.observations.Undo(undo));
    EXPECT_EQ(undo.GetCount(), 0u);
    for (qsizetype s = 0; s < f.stations.size(); ++s)
        EXPECT_EQ(project.observations.GetStation(s)->name, f.stations[s].name);
    EXPECT_EQ(project.observations.GetStation(2)->targets[2].name, u"C.3");
}

TEST(KxStationIdentifyTest, LeavesStationsThatCannotBePlaced)
{
    const Fixture& f = Load();
    ASSERT_EQ(f.stations.size(), 3);
    Project project(f);
    // Directions only: no local point but the station has a position.
    KxObsStationRecord directions{QStringLiteral("D"), QString(), {}};
    for (const KxObsTarget& t : f.stations[0].targets) {
        KxObsTarget only = t;
        only.flags = kxObsDirection;
        directions.targets.append(only);
    }
    KxRecordingFeedback feedback;
    project.observations.AddStation(directions, true, feedback);
    Identify identify(project.observations, project.store);
    EXPECT_EQ(identify.Search({3}, {0.05, -1, true}, feedback), 0);
    EXPECT_TRUE(identify.Assignments().empty());
    EXPECT_EQ(identify.Search({}, {0.05, -1, false}, feedback), 0);
    // Heights compared: the project points have heights, the targets none, so nothing coincides in height.
    EXPECT_EQ(identify.Search({0}, {0.05, 0.05, false}, feedback), 0);
    // A second search starts from the project points only.
    identify.Search({0, 1}, {0.05, -1, true}, feedback);
    identify.Search({1}, {0.05, -1, false}, feedback);
    EXPECT_EQ(identify.Candidates().size(), 300);
}
/// Records the rows of the identification list: per row the observed name, the candidate and the remark.
class IdentifyListRecorder : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        templates << name;
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override
    {
        if (name == u"$NAMET") rows.append(text);
        if (name == u"$NAME" || name == u"$REMARK") rows.last() += u'|' + text;
        if (name == u"HZTOL" || name == u"VTTOL") head.append(text);
        if (name == u"HZDIST") distances.append(text.toDouble());
    }
    void SetListValue(const QString& name, double value) override
    {
        if (name == u"HZTOL") head.append(QString::number(value));
    }
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return ++outputs; }

    QStringList templates, rows, head;
    QList<double> distances;
    int outputs = 0;
};

TEST(KxStationIdentifyTest, ListsEveryAssignmentWithItsCandidate)
{
    const Fixture& f = Load();
    Project project(f);
    Identify identify(project.observations, project.store);
    KxRecordingFeedback feedback;
    ASSERT_EQ(identify.Search({0, 1, 2}, {0.05, -1, true}, feedback), 3);
    IdentifyListRecorder list;
    ASSERT_TRUE(identify.Report(list, {0, 2}, QStringLiteral("0.05"), QString()));
    EXPECT_EQ(list.templates, QStringList{"Obs.MatchPolarPoints"});
    EXPECT_EQ(list.head, (QStringList{"0.05", ""}));
    EXPECT_EQ(list.outputs, 1);
    qsizetype expected = 0;
    for (const auto& [key, candidate] : identify.Assignments())
        expected += key.station == 0 || key.station == 2 ? 1 : 0;
    EXPECT_EQ(list.rows.size(), expected);
    // Station C's target 2 lies on the polar point A.7 of the first station: its remark names that station.
    EXPECT_TRUE(list.rows.contains(QStringLiteral("C.3|A.7|A"))) << list.rows.join(u',').toStdString();
    for (double d : list.distances)
        EXPECT_LE(d, 0.05);
}

/// The identification list through the program's real template: every field has its place.
class KxStationIdentifyListTest : public KxObsListFiles
{
};

TEST_F(KxStationIdentifyListTest, TheRealTemplateTakesEveryField)
{
    const Fixture& f = Load();
    Project project(f);
    Identify identify(project.observations, project.store);
    KxRecordingFeedback feedback;
    ASSERT_EQ(identify.Search({0, 1, 2}, {0.05, -1, true}, feedback), 3);
    ASSERT_TRUE(identify.Report(Reports(), {0, 1, 2}, QStringLiteral("0.05"), QString()));
    const QString text = ListText();
    EXPECT_TRUE(text.contains(QStringLiteral("Lagetoleranz"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("0.0500 m"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("P11"))) << text.toStdString();
}

} // namespace identifytest
