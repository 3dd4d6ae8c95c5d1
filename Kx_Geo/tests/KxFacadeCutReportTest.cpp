// KxFacadeCutReport: the computation list of a run (facade block, a block per station with a row per point) equals
// the golden list data/linecons/facade/facade-cut-list.lst, whose numbers facade_dialog_oracle.py (numpy, shapely)
// computed and facade_golden.py laid out; the orientation list names each station once, in the order given.

#include "linecons/KxFacadeCutReport.h"

#include "KxObsListFiles.h"
#include "KxSightTargets.h"
#include "KxTestEnv.h"
#include "linecons/KxFacadeCut.h"
#include "linecons/KxLineDefLine.h"
#include "obs/KxObsPoints.h"
#include "obsmodel/KxObsStation.h"

#include <QList>

namespace kxfacadecutreporttest
{
// The facade bends at (1100, 2100): an east leg along y = 2100, then a north leg along x = 1100.
// The vertex order fixes the direction of travel, and with it which side counts as right for a
// parallel. The sights from S1 meet the first leg and G1's sight from S2 meets the second, so both
// legs are used.
KxLineDefLine Haus()
{
    std::vector<KxLineDefLine::Vertex> vertices(3);
    vertices[0].x = 990.0, vertices[0].y = 2100.0;
    vertices[1].x = 1100.0, vertices[1].y = 2100.0;
    vertices[2].x = 1100.0, vertices[2].y = 2300.0;
    return *KxLineDefLine::FromVertices(std::move(vertices), false, KxLineDefLine::Kind::Polyline, "Haus");
}

/// The points the orientations are formed on.
class Points : public KxObsPoints
{
public:
    std::int64_t PointCount() const override { return 4; }
    // The index is the position in m_names, and indexOf gives -1 for an unknown name. The count of
    // 4, the order of m_names and the order of the positions below must be changed together, or a
    // name is paired with another point's coordinates.
    std::int64_t FindPoint(const QString& name) const override { return m_names.indexOf(name); }
    QString PointName(std::int64_t index) const override { return m_names.value(qsizetype(index)); }
    std::int64_t NetIndex(std::int64_t) const override { return -1; }
    KxPoint3D Position(std::int64_t index) const override
    {
        const KxPoint3D positions[] = {
            {1000.0, 2000.0, 250.0}, {1200.0, 2150.0, 252.5}, {1000.0, 2300.0, 0.0}, {1300.0, 2000.0, 0.0}};
        // An index outside 0 to 3, such as the -1 of a failed search, gives a default point
        // instead of reading past the array.
        return index >= 0 && index < 4 ? positions[index] : KxPoint3D();
    }
    bool HasUniqueNames() const override { return true; }
    QString AttributeValue(std::int64_t, const QString&) const override { return QString(); }
    QString ObjectInfo(std::int64_t) const override { return QString(); }
    bool SetSelected(std::int64_t, bool) const override { return false; }
    KxDatum* Datum() const override { return nullptr; }

private:
    QStringList m_names{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("R1"), QStringLiteral("R2")};
};

using kxsighttargets::Direction;
} // namespace kxfacadecutreporttest

class KxFacadeCutReportTest : public KxObsListFiles
{
};

TEST_F(KxFacadeCutReportTest, RunListEqualsTheGoldenList)
{
    using namespace kxfacadecutreporttest;
    KxRecordingFeedback feedback;
    const KxFacadeCut cut(Haus(), 0.0, 6371000.0, 5e-5, feedback);
    // The last value is the orientation in gon: F1's direction 25 plus 15 gives a ray at 40 gon.
    // S2 below has orientation 0, so its directions are used as they stand.
    const KxFacadeCut::Station s1{QStringLiteral("S1"), 1000.0, 2000.0, 250.0, 15.0};
    const KxFacadeCut::Station s2{QStringLiteral("S2"), 1200.0, 2150.0, 252.5, 0.0};
    const struct
    {
        std::int64_t station;
        const KxFacadeCut::Station& at;
        // The initialisers below give name, direction, zenith angle, instrument minus target
        // height, and refraction coefficient. F1 has 1.55 - 1.80 = -0.25 m, G1 has 1.6 - 1.3 =
        // +0.3 m, so both signs occur in the list.
        KxFacadeCut::Target target;
    } points[] = {
        {0, s1, {QStringLiteral("F1"), 25.0, 99.0, 1.55 - 1.80, 0.13}},
        {0, s1, {QStringLiteral("F2"), 15.0, 97.5, 0.0, 0.13}},
        {0, s1, {QStringLiteral("F3"), 5.0, 100.0, 1.55 - 1.80, 0.13}},
        {1, s2, {QStringLiteral("G1"), 300.0, 98.0, 1.6 - 1.3, 0.13}},
    };
    KxFacadeCutReport report(&Reports(), {QStringLiteral("Nordfassade Haus 3"), QStringLiteral("Haus"), 0.0});
    ASSERT_EQ(Reports().OpenTmpList(2, 0), 1);
    for (const auto& p : points) {
        const std::optional<KxFacadeCut::Result> r = cut.Compute(p.at, p.target);
        // The result is dereferenced on the next line, so a target without a crossing has to end
        // the test here.
        ASSERT_TRUE(r) << p.target.name.toStdString();
        report.Add(p.station, p.at.name, p.target, *r);
    }
    report.Finish();
    EXPECT_FALSE(report.Failed());
    // The temporary list is finished and closed before its text is compared with the golden file.
    Reports().CloseAllTmpLists(1);
    EXPECT_EQ(
        ListText().toStdString(),
        QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("linecons/facade/facade-cut-list.lst")))).toStdString());
}

TEST_F(KxFacadeCutReportTest, WithoutWriterNothingIsWritten)
{
    // With a null writer, Add and Finish still have to be callable, and the report has to say
    // afterwards that it failed.
    KxFacadeCutReport report(nullptr, {});
    report.Add(0, QStringLiteral("S1"), {}, {});
    report.Finish();
    EXPECT_TRUE(report.Failed());
}

TEST_F(KxFacadeCutReportTest, OrientationListNamesEachStationOnceInTheOrderGiven)
{
    using namespace kxfacadecutreporttest;
    Points points;
    // With orientation 15, both directions lead to the known points: 385 + 15 = 400 gon is due
    // north to R1, and 85 + 15 = 100 gon is due east to R2.
    KxObsStation s1(&points, {QStringLiteral("S1"), QString(), {Direction("R1", 385.0), Direction("R2", 85.0)}, true});
    KxObsStation s2(
        &points,
        {QStringLiteral("S2"), QString(), {Direction("R1", 340.9665529398), Direction("R2", 162.5665916378)}, true});
    s1.AssignIndices();
    s2.AssignIndices();
    KxFacadeCutReport::ListOrientations(Reports(), {&s1, &s2});
    const QString text = ListText();
    const QStringList lines = text.split(u'\n');
    // Gives the index of the first line starting with the text, leading blanks ignored, or -1 if
    // there is none.
    const auto line = [&](const QString& start) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].trimmed().startsWith(start)) return i;
        return qsizetype(-1);
    };
    const qsizetype head = line(QStringLiteral("Fassadenpunkte einschneiden: Orientierung der Standpunkte"));
    const qsizetype header = line(QStringLiteral("Orientierung der Standpunkte aus Richtungen"));
    const qsizetype first = line(QStringLiteral("Standpunkt S1"));
    const qsizetype second = line(QStringLiteral("Standpunkt S2"));
    // Only the first index needs its own check against -1. The rising chain below then fails for a
    // missing line too, since -1 is not greater than an index of 0 or more.
    ASSERT_GE(head, 0) << text.toStdString();
    EXPECT_LT(head, header);
    EXPECT_LT(header, first);
    EXPECT_LT(first, second);
    // The heading is shared by both stations and so occurs once, not once per station.
    EXPECT_EQ(text.count(QStringLiteral("Orientierung der Standpunkte aus Richtungen")), 1);
    EXPECT_TRUE(lines[first].contains(QStringLiteral("Orientierung  15.00000"))) << lines[first].toStdString();
}
