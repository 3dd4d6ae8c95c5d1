// KxHeightClosuresList: the closure list written through the standard templates of data/ORTELA.GON and compared
// with golden text (tests/data/obsanalysis/), loops from closed polylines with their notes, polylines made of
// loops, and the normal-height reduction of levelled differences. Every figure is worked by hand beside its test.

#include "obsanalysis/KxHeightClosuresList.h"

#include "api/KxDatum.h"
#include "obs/KxObsData.h"
#include "obsanalysis/KxHeightClosures.h"

#include "KxClosureTargets.h"
#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "KxUtmTestDatum.h"
#include "KxPointsOnlyProject.h"

#include <cmath>

namespace
{
/// A project of the test points with polylines by point index; the polylines added and the undo groups are kept.
class ClosuresListProject : public KxPointsOnlyProject
{
public:
    explicit ClosuresListProject(const KxObsTestPoints& points) : m_points(points) {}

    struct Line
    {
        QString name;
        bool closed = true;
        QList<std::int64_t> vertices;
    };
    QList<Line> lines;
    QList<Line> added;
    int groupsOpen = 0;
    int groupsClosed = 0;

    std::int64_t GetPointCount() const override { return m_points.PointCount(); }
    KxPoint3D GetPoint3D(std::int64_t index) const override { return m_points.Position(index); }
    std::uint32_t GetPointValidity(std::int64_t) const override { return 7; }
    QString GetPointName(std::int64_t index, int) const override { return m_points.PointName(index); }
    std::int64_t GetPointIndex(const QString& name, std::int64_t range[2]) const override
    {
        const std::int64_t i = m_points.FindPoint(name);
        if (range) range[0] = range[1] = i;
        return i;
    }
    KxPointArray* GetPointArray() override { return nullptr; }
    KxDatum* GetDatum() const override { return nullptr; }
    std::int64_t GetLineCount(int) const override { return lines.size(); }
    QString GetLineName(std::int64_t line) const override { return lines.at(line).name; }
    int IsLineClosed(std::int64_t line) const override { return lines.at(line).closed ? 1 : 0; }
    std::int64_t GetLineVertexCount(std::int64_t line) const override { return lines.at(line).vertices.size(); }
    std::int64_t GetLineVertex(std::int64_t line, std::int64_t n) const override
    {
        return lines.at(line).vertices.at(n);
    }
    std::int64_t AddPolyline(const QString& name, const std::int64_t* points, std::int64_t count) override
    {
        added.append({name, false, QList<std::int64_t>(points, points + count)});
        return added.size() - 1;
    }
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return ++groupsOpen; }
    int CloseUndoGroup() override { return ++groupsClosed; }

private:
    const KxObsTestPoints& m_points;
};

class KxHeightClosuresListTest : public KxObsListFiles
{
protected:
    void Add(const char* station, QList<KxObsTarget> targets)
    {
        ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), std::move(targets)}, true, feedback), 1);
    }
    /// The levelled triangle A, B, C (+1, +2, -3.002 over 100 m each) and the leg D-E levelled twice.
    void AddLevelled()
    {
        Add("A", {ClosureTarget("B", 1.000, 100)});
        Add("B", {ClosureTarget("C", 2.000, 100)});
        Add("C", {ClosureTarget("A", -3.002, 100)});
        Add("D", {ClosureTarget("E", 1.0003, 50)});
        Add("E", {ClosureTarget("D", -1.0000, 50)});
    }
    std::string GoldenList(const char* name)
    {
        return QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("obsanalysis/") + QString::fromLatin1(name))))
            .toStdString();
    }
    int List(const KxHeightClosuresList::Options& options)
    {
        EXPECT_EQ(Reports().OpenFiles(), 1);
        return KxHeightClosuresList::List(data, &points, &project, options, Reports(), feedback);
    }

    KxRecordingFeedback feedback;
    KxObsTestPoints points{{{"A", -1, 0, 0, 100},
                            {"B", -1, 0, 100, 100},
                            {"C", -1, 0, 200, 100},
                            {"D", -1, 100, 0, 100},
                            {"E", -1, 100, 100, 100},
                            {"P", -1, 200, 0, 100},
                            {"Q", -1, 200, 100, 100},
                            {"R", -1, 200, 200, 100}}};
    ClosuresListProject project{points};
    KxObsData data{&points};
};
} // namespace

// Levelled: D-E against its median +1.0003: DIFF = 1.0003 - 1.0000 = 0.0003, SIGMA = sqrt(0.0003^2 / 100 * 1000)
// = 0.0009487; the loop A, B, C closes by -0.002 over 300 m, SIGMA = sqrt(0.002^2 / 300 * 1000) = 0.0036515. The
// accuracy in mm per square root of km: all sqrt((9e-7 + 1.3333e-5) / 2) * 1000 = 2.66771, differences
// sqrt(0.0003^2 / 50 * 1000 / 2) * 1000 = 0.94868, loops sqrt(1.3333e-5) * 1000 = 3.65148. Others: the loop P, Q,
// R closes by 0.5 + 0.3 - 0.795 = +0.005 over 500 m, SIGMA = sqrt(0.005^2 / 500 * 1000) = 0.0070711; the others
// have no statistics asked.
TEST_F(KxHeightClosuresListTest, BothKindsListAsTheGoldenText)
{
    AddLevelled();
    Add("P", {ClosureTarget("Q", 0.500, 200, false)});
    Add("Q", {ClosureTarget("R", 0.300, 200, false)});
    Add("R", {ClosureTarget("P", -0.795, 100, false)});
    KxHeightClosuresList::Options options;
    options.levelled = true;
    options.levelledStatistics = true;
    options.others = true;
    ASSERT_EQ(List(options), 1);
    EXPECT_EQ(ListText().toStdString(), GoldenList("closures.lst"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(project.added.isEmpty());
}

// Only repeated legs and no loop: the differences are listed, the kind says 21287 and the result is 0, so the
// caller says that nothing was done.
TEST_F(KxHeightClosuresListTest, DifferencesWithoutLoopGiveNoResult)
{
    Add("D", {ClosureTarget("E", 1.0003, 50)});
    Add("E", {ClosureTarget("D", -1.0000, 50)});
    KxHeightClosuresList::Options options;
    options.levelled = true;
    options.levelledStatistics = true;
    EXPECT_EQ(List(options), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.textId, 21287u);
    const QString text = ListText();
    EXPECT_TRUE(text.contains(QStringLiteral("0.0003000"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Schleife "))) << text.toStdString();
}

// Nothing of the kind asked: the head is never written and the list is discarded.
TEST_F(KxHeightClosuresListTest, NothingToListWritesNoHead)
{
    AddLevelled();
    KxHeightClosuresList::Options options;
    options.others = true;
    EXPECT_EQ(List(options), 0);
    EXPECT_FALSE(ListText().contains(QStringLiteral("Widersprüche")));
}

// Loops from closed polylines: "HAUS" runs A, C, B (a closing vertex A repeated at the end), so the loop is walked
// A -> C -> B -> A: +3.002 - 2 - 1 = +0.002 over 300 m, named after the line. "ZAUN" (A, B, D) has no difference
// B -> D - the leg D-E lies on no closed line and is left out - and is dropped with a note and 21286. An open line
// gives no loop.
TEST_F(KxHeightClosuresListTest, LoopsFromClosedPolylines)
{
    AddLevelled();
    project.lines = {{QStringLiteral("HAUS"), true, {0, 2, 1, 0}},
                     {QStringLiteral("ZAUN"), true, {0, 1, 3}},
                     {QStringLiteral("WEG"), false, {3, 4}}};
    const QList<KxClosedLine> lines = KxHeightClosuresList::ClosedLines(project);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].vertices, (QStringList{"A", "C", "B"}));

    KxHeightClosures closures;
    KxHeightClosures::Options options;
    options.lines = &lines;
    ASSERT_EQ(closures.Build(data, options, feedback), 1);
    EXPECT_TRUE(closures.Differences().isEmpty());
    ASSERT_EQ(closures.Loops().size(), 1);
    const KxClosureLoop& loop = closures.Loops().first();
    EXPECT_EQ(loop.lineName, QStringLiteral("HAUS"));
    QStringList walk;
    for (const KxClosureRow& leg : loop.legs)
        walk.append(leg.name1);
    EXPECT_EQ(walk.join(u',').toStdString(), "A,C,B");
    EXPECT_NEAR(loop.diff, 0.002, 1e-12);
    EXPECT_NEAR(loop.sumDist, 300, 1e-9);
    EXPECT_EQ(feedback.Notes().join(u'\n').toStdString(),
              "ObsData: Es gibt keinen Höhenunterschied von Punkt B nach Punkt D in der geschlossenen Linie ZAUN.");
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().first().question.textId, 21286u);
    EXPECT_TRUE(feedback.Questions().first().question.Formatted().startsWith(
        QStringLiteral("Von allen geschlossenen Linien konnten 1 nicht")));
}

// Every closed line unusable: A-B and B-C take part, C-D is missing, so no loop at all (21286, then 21287).
TEST_F(KxHeightClosuresListTest, NoUsableClosedLineGivesNoLoop)
{
    AddLevelled();
    project.lines = {{QStringLiteral("ZAUN"), true, {0, 1, 2, 3}}};
    const QList<KxClosedLine> lines = KxHeightClosuresList::ClosedLines(project);
    KxHeightClosures closures;
    KxHeightClosures::Options options;
    options.lines = &lines;
    EXPECT_EQ(closures.Build(data, options, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 21286u);
    EXPECT_EQ(feedback.Questions()[1].question.textId, 21287u);
}

// With make-polylines every loop listed becomes a polyline "        LOOP   1" through its points, back to the
// first, inside one undo group; the list names the loop.
TEST_F(KxHeightClosuresListTest, LoopsBecomePolylines)
{
    AddLevelled();
    KxHeightClosuresList::Options options;
    options.levelled = true;
    options.makeLines = true;
    ASSERT_EQ(List(options), 1);
    ListText();
    ASSERT_EQ(project.added.size(), 1);
    EXPECT_EQ(project.added[0].name.toStdString(), "        LOOP   1");
    EXPECT_EQ(project.added[0].vertices, (QList<std::int64_t>{0, 1, 2, 0}));
    EXPECT_EQ(project.groupsOpen, 1);
    EXPECT_EQ(project.groupsClosed, 1);
}

// Normal heights (Bouguer anomalies, k1 = 0 and k3 = k4 = 0, k2 = 1): each levelled difference gains
// e = (g1 + g2) / 2 * dH / 1000 with the anomalies A 10, B 10, C 30: A -> B +0.010, B -> C +0.040, C -> A
// 20 * -3.002 / 1000 = -0.06004; the loop closes by -0.002 - 0.01004 = -0.01204. D and E take the mean anomaly 5
// (neither has one): +1.0003 + 0.0050015 and -1 - 0.005, so DIFF = 1.0053015 - 1.005 = 0.0003015.
TEST_F(KxHeightClosuresListTest, NormalHeightReduction)
{
    AddLevelled();
    points.attributes[QStringLiteral("SCHWERE")] = {
        {0, QStringLiteral("10")}, {1, QStringLiteral("10")}, {2, QStringLiteral("30")}};
    KxObsOrtho::Params ortho;
    ortho.attributeName = QStringLiteral("SCHWERE");
    ortho.method = 0;
    ortho.coeff[1] = 1;
    ortho.meanGravity = 5;
    KxHeightClosures::Options options;
    options.ortho = ortho;
    options.points = &points;
    KxHeightClosures closures;
    ASSERT_EQ(closures.Build(data, options, feedback), 1);
    ASSERT_EQ(closures.Loops().size(), 1);
    EXPECT_NEAR(closures.Loops().first().diff, -0.01204, 1e-12);
    ASSERT_EQ(closures.Differences().size(), 1);
    EXPECT_NEAR(closures.Differences().first()[1].diff, 0.0003015, 1e-12);

    // The other differences are never reduced.
    options.levelled = false;
    Add("P", {ClosureTarget("Q", 0.500, 200, false)});
    Add("Q", {ClosureTarget("R", 0.300, 200, false)});
    Add("R", {ClosureTarget("P", -0.795, 100, false)});
    ASSERT_EQ(closures.Build(data, options, feedback), 1);
    EXPECT_NEAR(closures.Loops().first().diff, 0.005, 1e-12);
}

// With the normal-height reduction the list of the reduction comes first, then the closures: the
// triangle's loop closes by -0.01204 (as in NormalHeightReduction; k1 = 0, so the northings add nothing).
TEST_F(KxHeightClosuresListTest, NormalHeightListComesFirst)
{
    AddLevelled();
    points.attributes[QStringLiteral("SCHWERE")] = {
        {0, QStringLiteral("10")}, {1, QStringLiteral("10")}, {2, QStringLiteral("30")}};
    KxDatum utm;
    ASSERT_EQ(SetUtmTestDatum(utm), 1);
    points.datum = &utm;
    KxHeightClosuresList::Options options;
    options.levelled = true;
    KxObsOrtho::Params ortho;
    ortho.attributeName = QStringLiteral("SCHWERE");
    ortho.coeff[1] = 1;
    options.ortho = ortho;
    ASSERT_EQ(List(options), 1);
    const QString text = ListText();
    const qsizetype reduction = text.indexOf(QStringLiteral("Reduktion der Höhenunterschiede auf Normalhöhen"));
    const qsizetype closures = text.indexOf(QStringLiteral("Widersprüche von Höhenunterschieden"));
    EXPECT_GE(reduction, 0) << text.toStdString();
    EXPECT_GT(closures, reduction) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Widerspruch  -0.0120400 m"))) << text.toStdString();
}
