// Verm.esn files: the little-endian records of the fixture (written with python struct by make_fixtures.py): a
// bearing of pi/2 as 100 gon, 250000 mm of superelevation as 0, a type 6 gap with the stations after it, an arc of
// its radii with its track offset reported (16036), an unknown type (16034), the superelevation stretches of the
// built elements, the report list; the gradient with its crossovers (16037) and a tangent length of 1000 making
// the next vertex fall back (16038); a header claiming 32767 records on a 200-byte file; a count of 0; the
// reference alignment of the gradient; and the collection splitting the alignment at the gap.

#include "axis/formats/KxAxisVermesnFile.h"
#include "KxTestEnv.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "axis/formats/KxAxisFileFormats.h"
#include "axis/formats/KxAxisReferenceDecision.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>

namespace kxaxisvermesnfiletest
{
QString Fixture(const QString& name)
{
    return kxtest::DataFolder() + QStringLiteral("/axisformats/rail/vermesn/") + name;
}

/// The program's formats without their file dialogs.
class TestFormats : public KxAxisFileFormats
{
public:
    bool ChooseLoadFiles(const QString&, KxAxisLoadChoice&) override { return false; }
    bool AskReb040Options(int*) override { return false; }
    bool ChooseSaveFile(const KxAxisSaveRequest&, KxAxisSaveChoice&) override { return false; }
    long long ChooseOneAxis(const QStringList&) override { return -1; }
};

// Looks for the text anywhere inside a line, case-sensitively, so a test can pin the telling part
// of a message without repeating its variable rest. An empty log gives false. It says nothing
// about how often a message came; a test that cares has to count the lines itself.
bool Logged(const KxRecordingReports& reports, const QString& part)
{
    for (const QString& line : reports.log)
        if (line.contains(part)) return true;
    return false;
}

TEST(KxAxisVermesnFile, RecordsGiveElementsGapsStretchesAndFindings)
{
    KxRecordingReports reports;
    KxRecordingFeedback feedback;
    KxAxisVermesnFile file;
    // The findings go to these reports, so they have to be set before the load; the log checks at
    // the end read them.
    file.SetReports(&reports);
    KxAxis axis(QStringLiteral("ROAD"));
    std::vector<KxAxesFacade::StationGap> gaps;
    KxAxisLoadExtras::SuperElevations table;
    ASSERT_EQ(file.LoadVermesn(axis, Fixture(QStringLiteral("ROAD.TRA")), QString(), gaps, table, feedback), 1);
    ASSERT_EQ(axis.GetHzElementCount(), 2);
    const KxHzElement& straight = *axis.GetHzElement(std::int64_t{0});
    KxPoint start;
    // GetStart returns the bearing and writes the point. The radians of the record become gon by
    // 200/pi, so pi/2 gives 100; that product may round, hence a tolerance here while the stations
    // are compared exactly.
    EXPECT_NEAR(straight.GetStart(&start), 100.0, 1e-12);
    EXPECT_EQ(straight.GetStartStation(), 0.0);
    EXPECT_EQ(straight.GetEndStation(), 100.0);
    const KxHzElement& arc = *axis.GetHzElement(std::int64_t{1});
    EXPECT_EQ(arc.GetKind(), 2);
    EXPECT_EQ(arc.GetStartStation(), 100.0);
    // Curvature is the reciprocal of the radius: 500 m gives 0.002, positive for a right turn.
    EXPECT_NEAR(arc.GetStartCurvature(), 1.0 / 500.0, 1e-15);
    ASSERT_EQ(gaps.size(), 1u);
    // The gap is only listed, not applied: the arc above still starts at the continuous station
    // 100, although the file goes on at 105. Shifting the stations by these 5 m is left to the
    // collection, see the last test.
    EXPECT_EQ(gaps[0].x, 1100.0);
    EXPECT_EQ(gaps[0].station, 105.0);
    // The table's lists run in parallel, one index per stretch. Stretch 0 belongs to the straight,
    // stretch 1 to the arc, and its 100 to 150 are the continuous stations, not the 105 to 155
    // behind the gap.
    ASSERT_EQ(table.starts.size(), 2u);
    EXPECT_EQ(table.startValues[0], 0.0);
    EXPECT_EQ(table.sides[0], -1);
    EXPECT_EQ(table.starts[1], 100.0);
    EXPECT_EQ(table.ends[1], 150.0);
    EXPECT_NEAR(table.startValues[1], 0.02, 1e-15);
    EXPECT_NEAR(table.endValues[1], 0.04, 1e-15);
    EXPECT_EQ(table.sides[1], 1);
    EXPECT_TRUE(Logged(reports, QStringLiteral("Load Axis.LoadVermESN_Hz 1")));
    EXPECT_TRUE(Logged(reports, QStringLiteral("BEARING=100")));
    EXPECT_TRUE(Logged(reports, QStringLiteral("Error 1 Axis: Der Trassenabstand des Achselementes in Zeile 4")));
    EXPECT_TRUE(Logged(reports, QStringLiteral("Error 2 Axis: Das Achselement mit Kennzeichen 9 in Zeile 5")));
    // Counted rather than searched, since a list put out twice would also satisfy Logged.
    EXPECT_EQ(reports.log.filter(QStringLiteral("Output 1")).size(), 1);
}

TEST(KxAxisVermesnFile, GradientWithCrossoversAndAStationJump)
{
    KxRecordingReports reports;
    KxRecordingFeedback feedback;
    KxAxisVermesnFile file;
    file.SetReports(&reports);
    KxAxis axis(QStringLiteral("ROAD"));
    // The horizontal straight from 0 to 200 is there before the gradient is loaded and covers the
    // file's stations 0 to 120.
    ASSERT_TRUE(axis.AddHzElement(0.0, 0.0, 100.0, 0.0, 200.0, 0.0, 0.0, 1));
    ASSERT_EQ(file.LoadVermesnVt(axis, Fixture(QStringLiteral("ROAD.GRA")), feedback), 1);
    EXPECT_TRUE(Logged(reports, QStringLiteral("wird überlagert von 1 Gleisscheren")));
    EXPECT_TRUE(Logged(reports, QStringLiteral("Die Station 50.000 des Gradienten-Elementes in Zeile 4")));
    ASSERT_EQ(axis.GetVtElementCount(), 2);
    double s1 = 0.0, s2 = 0.0;
    axis.GetVtElement(std::int64_t{1})->GetStations(&s1, &s2);
    EXPECT_EQ(s1, 50.0);
    EXPECT_EQ(s2, 90.0);
    // No project alignments were set, so there is no reference to offer and the load must not ask
    // for one.
    EXPECT_TRUE(feedback.Decisions().isEmpty());
}

TEST(KxAxisVermesnFile, HeaderCountBoundedByTheFileAndCountZeroRefused)
{
    KxRecordingReports reports;
    KxRecordingFeedback feedback;
    KxAxisVermesnFile file;
    file.SetReports(&reports);
    KxAxis axis(QStringLiteral("S"));
    std::vector<KxAxesFacade::StationGap> gaps;
    KxAxisLoadExtras::SuperElevations table;
    // The count in the header is only a claim; reading ends with the data. The load still succeeds
    // with the one record found, and the mismatch is reported.
    ASSERT_EQ(file.LoadVermesn(axis, Fixture(QStringLiteral("SHORT.TRA")), QString(), gaps, table, feedback), 1);
    EXPECT_EQ(axis.GetHzElementCount(), 1);
    EXPECT_TRUE(Logged(reports, QStringLiteral("gibt 32767 Datensätze an, enthält aber nur 1")));

    QTemporaryDir dir;
    QFile empty(dir.filePath(QStringLiteral("ZERO.TRA")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    // With every byte zero the record count reads as 0, wherever it stands in the header.
    empty.write(QByteArray(78, '\0'));
    // Closing flushes the buffered bytes, so that Read, which opens the file by its path, finds
    // them.
    empty.close();
    std::vector<std::unique_ptr<KxAxis>> axes;
    EXPECT_EQ(file.Read(dir.filePath(QStringLiteral("ZERO.TRA")), nullptr, feedback, axes), 0);
    EXPECT_TRUE(axes.empty());
    EXPECT_EQ(feedback.Questions().back().question.textId, 1004u);
}

TEST(KxAxisVermesnFile, ReferenceAlignmentRestationsTheGradient)
{
    KxAxesFacade project(nullptr);
    auto reference = std::make_unique<KxAxis>(QStringLiteral("REF"));
    reference->SetDescription(QStringLiteral("Bezug"));
    // Runs parallel to the alignment below, 10 m beside it and equally long, but its stations are
    // 1000 higher, which shows whose stations the gradient is given.
    ASSERT_TRUE(reference->AddHzElement(0.0, 10.0, 100.0, 1000.0, 1300.0, 0.0, 0.0, 1));
    project.AddAxis(std::move(reference), 0);
    KxAxis axis(QStringLiteral("ROAD"));
    ASSERT_TRUE(axis.AddHzElement(0.0, 0.0, 100.0, 0.0, 300.0, 0.0, 0.0, 1));
    KxRecordingFeedback feedback;
    QStringList rows;
    // Answers the reference decision alone and returns false for others. The rows are copied out
    // for the check below, then row 0, the only one, is chosen.
    feedback.DecideWith([&rows](KxDecision& decision) {
        auto* choice = dynamic_cast<KxAxisReferenceDecision*>(&decision);
        if (!choice) return false;
        rows = choice->rows;
        choice->row = 0;
        return true;
    });
    KxRecordingReports reports;
    KxAxisVermesnFile file;
    file.SetReports(&reports);
    // The file is handed a plain pointer; the project is declared earlier and so outlives it.
    file.SetProjectAxes(&project);
    ASSERT_EQ(file.LoadVermesnVt(axis, Fixture(QStringLiteral("ROAD.GRA")), feedback), 1);
    EXPECT_EQ(rows, QStringList{QStringLiteral("REF|Bezug")});
    // The file's stations 0 to 120 lie before the reference's start at 1000: every vertex is skipped.
    EXPECT_EQ(axis.GetVtElementCount(), 0);
}

TEST(KxAxisVermesnFile, CollectionSplitsTheAlignmentAtTheGap)
{
    TestFormats formats;
    KxAxisFormats* before = KxAxesFacade::GetFormats();
    // The formats are shared by all facades through a static pointer, here to a local object, so
    // the former ones must be put back before this test returns.
    KxAxesFacade::SetFormats(&formats);
    KxAxesFacade axes(nullptr);
    KxRecordingFeedback feedback;
    QTemporaryDir dir;
    QFile::copy(Fixture(QStringLiteral("ROAD.TRA")), dir.filePath(QStringLiteral("ROAD.TRA")));
    const int loaded = axes.LoadFile(dir.filePath(QStringLiteral("ROAD.TRA")), KxAxisVermesnFile::kCode, nullptr,
                                     feedback);
    // Restored ahead of the first ASSERT: a failing ASSERT leaves the function at once and would
    // keep the pointer to the destroyed local formats.
    KxAxesFacade::SetFormats(before);
    ASSERT_EQ(loaded, 1);
    ASSERT_EQ(axes.GetCount(), 2);
    double first = 0.0, last = 0.0;
    // Index 1 is the part behind the gap. The arc's continuous stations 100 to 150 are moved on by
    // the 5 m of the gap, which gives 105 to 155.
    axes.GetAxis(std::int64_t{1})->GetMinMaxStation(&first, &last, 1);
    EXPECT_NEAR(first, 105.0, 1e-6);
    EXPECT_NEAR(last, 155.0, 1e-6);
}
} // namespace kxaxisvermesnfiletest
