// The sonar point filter on the fixtures of tests/data/sonar (a 1 m grid with one spike 8 m high, a point 6 km from
// all others, three points within 0.5 m, points outside the height band; three survey lines of equal easting with
// three spikes): the marks equal those of data/sonar/reference.py (the filter's rules with scipy cKDTree and the
// easting-order tie rule), the group's mean and sigmas equal numpy's, the lists equal their golden files, the change
// replaces and deletes in one undo step, and a stop leaves the project as it was. The neighbour index agrees with a
// plain scan along the easting order on data full of ties.

#include "sonar/KxSonarFilter.h"

#include "KxDtmListFileFixture.h"
#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "framework/KxUndoMemory.h"
#include "points/KxPointArray.h"
#include "sonar/KxSonarNeighbours.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace kxsonarfiltertest
{
using Marks = std::map<int, std::int64_t>;

class KxSonarFilterTest : public dtmlistfile::Fixture
{
protected:
    /// The points of the fixture file (name, east, north, height) into the project, in the file's order.
    void Load(const char* fixture)
    {
        QFile file(kxtest::DataPath(QStringLiteral("sonar/") + QString::fromUtf8(fixture)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList rows = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        KxPointArray* store = Project().GetPointArray();
        for (qsizetype k = 1; k < rows.size(); ++k) {
            const QStringList cells = rows[k].split(u',');
            ASSERT_EQ(cells.size(), 4);
            const std::u16string name = cells[0].toStdU16String();
            store->AddPoint(name.c_str(), 7, cells[1].toDouble(), cells[2].toDouble(), cells[3].toDouble(), nullptr,
                            nullptr, -1, nullptr, 1);
        }
        test->CountStorePoints();
    }
    /// The non-zero marks by point name.
    Marks MarksOf(const KxSonarFilter& filter) const
    {
        Marks marks;
        for (std::int64_t k = 0; k < Project().GetPointCount(); ++k)
            if (const std::int64_t mark = filter.GetMark(k)) marks[Project().GetPointName(k, 0).toInt()] = mark;
        return marks;
    }
    /// Every point as "name east north height validity", exactly.
    QStringList Snapshot() const
    {
        QStringList points;
        KxPointArray* store = Project().GetPointArray();
        for (std::int64_t k = 0; k < Project().GetPointCount(); ++k) {
            double x = 0.0, y = 0.0, z = 0.0;
            const std::uint32_t validity = store->GetPoint(k, &x, &y, &z);
            points << QString::asprintf("%s %.17g %.17g %.17g %u", qPrintable(store->GetName(k).trimmed()), x, y, z,
                                        validity);
        }
        return points;
    }
    /// The point of the name as "east north height validity" to the micrometre, "missing" without one.
    QString Point(const char* name) const
    {
        const std::int64_t index = Project().GetPointIndex(QString::fromUtf8(name), nullptr);
        if (index < 0) return QStringLiteral("missing");
        const KxPoint3D p = Project().GetPoint3D(index);
        return QString::asprintf("%.6f %.6f %.6f %u", p.x, p.y, p.z, Project().GetPointValidity(index) & 7u);
    }
    /// The files of the project saved into the folder, by name.
    std::map<QString, QByteArray> Saved(const QString& folder)
    {
        std::map<QString, QByteArray> files;
        EXPECT_TRUE(QDir().mkpath(folder));
        KxRecordingFeedback saving;
        EXPECT_EQ(test->SaveAs(folder + QStringLiteral("/SONAR.KX"), saving), 1);
        test->Release(saving);
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            QFile file(folder + u'/' + name);
            files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
        return files;
    }
    static QString Golden(const char* name)
    {
        return Read(kxtest::DataPath(QStringLiteral("sonar/") + QString::fromUtf8(name)));
    }
    /// The list file from its first filter line on (the file's start lines name the run).
    static QString FromFilterLines(const QString& list)
    {
        const qsizetype start = list.indexOf(QStringLiteral("Punkte filtern (Sonarpunkte)"));
        return start < 0 ? list : list.mid(start);
    }

    KxProject& Project() const { return **test; }

    std::unique_ptr<KxTestProject> test = std::make_unique<KxTestProject>();
    KxRecordingFeedback feedback;
};

/// The marks of reference.py for the default limits (height -100 to 100 m, 5000 m, 500 % and 10 m, 1 m).
TEST_F(KxSonarFilterTest, TheMarksEqualThePythonReference)
{
    struct Case
    {
        const char* fixture;
        Marks marks;
        std::int64_t removed;
        std::int64_t grouped;
        std::int64_t groups;
    };
    const Case cases[] = {
        {"soundings.csv", {{25, -4}, {50, -3}, {51, 1}, {52, 1}, {53, 1}, {54, -1}, {55, -2}}, 4, 3, 1},
        {"lines.csv",
         {{1, 1},   {2, 1},  {3, 2},  {4, 2},  {5, 3},  {6, 3},   {7, 4},   {8, -4}, {9, 5},   {10, 5},
          {11, 6},  {12, 1}, {13, 7}, {14, 2}, {15, 8}, {16, -4}, {17, 9},  {18, 4}, {19, 10}, {20, 5},
          {21, 11}, {22, 6}, {24, 7}, {26, 8}, {28, 9}, {30, 10}, {32, 11}, {33, -4}},
         3,
         25,
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        test = std::make_unique<KxTestProject>();
        Load(c.fixture);
        KxSonarFilter filter(Project(), 2, feedback);
        ASSERT_EQ(filter.MarkPoints(), 1);
        EXPECT_EQ(MarksOf(filter), c.marks);
        EXPECT_EQ(filter.Removed(), c.removed);
        EXPECT_EQ(filter.Grouped(), c.grouped);
        EXPECT_EQ(filter.Groups(), c.groups);
        EXPECT_TRUE(feedback.Questions().isEmpty());
    }
}

TEST_F(KxSonarFilterTest, TheSpikeNotItsNeighbourIsTheOutlierWhicheverComesFirst)
{
    // The spike of the grid (point 25 at 3, 3) once as it is and once moved 0.001 m west of its column, so that it
    // comes before the neighbour (3, 2) in the easting order instead of after it.
    for (const double shift : {0.0, -0.001}) {
        SCOPED_TRACE(shift);
        test = std::make_unique<KxTestProject>();
        Load("soundings.csv");
        KxPointArray* store = Project().GetPointArray();
        store->ReplaceCoords(24, 3.0 + shift, 3.0, 3.0);
        KxSonarFilter::Options options;
        options.averaging = false;
        options.distance = false;
        KxSonarFilter filter(Project(), 2, feedback);
        filter.SetOptions(options);
        ASSERT_EQ(filter.MarkPoints(), 1);
        EXPECT_EQ(MarksOf(filter), (Marks{{25, -4}, {54, -1}, {55, -2}}));
    }
}

TEST_F(KxSonarFilterTest, AMinimumNotBelowTheMaximumIsRefusedWithNothingMarked)
{
    struct Case
    {
        bool minimum;
        bool maximum;
        double low;
        double high;
        const char* message;
    };
    const Case cases[] = {
        {false, true, 5.0, 5.0, "Die minimale Höhe 5.000 ist größer als die maximale Höhe 5.000."},
        {true, true, 20.0, -1.5, "Die minimale Höhe 20.000 ist größer als die maximale Höhe -1.500."},
    };
    Load("soundings.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        KxRecordingFeedback told;
        KxSonarFilter::Options options;
        options.minimum = c.minimum;
        options.maximum = c.maximum;
        options.minHeight = c.low;
        options.maxHeight = c.high;
        KxSonarFilter filter(Project(), 2, told);
        filter.SetOptions(options);
        EXPECT_EQ(filter.MarkPoints(), 0);
        ASSERT_EQ(told.Questions().size(), 1);
        EXPECT_EQ(told.Messages().front(), QString::fromUtf8(c.message));
        EXPECT_EQ(told.Questions().front().question.module, QStringLiteral("Sonar"));
        EXPECT_EQ(told.Questions().front().question.picture, 1085u);
        EXPECT_TRUE(MarksOf(filter).empty());
    }
}

TEST_F(KxSonarFilterTest, NothingToFilterSaysSoAndAnEarlierRunsMarksAreGone)
{
    Load("soundings.csv");
    KxPointArray* store = Project().GetPointArray();
    store->SetUserData(3, 7, 2);
    KxSonarFilter::Options options;
    options.minimum = options.maximum = options.slope = options.averaging = false;
    KxSonarFilter filter(Project(), 2, feedback);
    options.distance = false;
    filter.SetOptions(options);
    EXPECT_EQ(filter.MarkPoints(), 0) << "no filter ticked";
    EXPECT_TRUE(feedback.Questions().isEmpty());

    options.distance = true;
    options.maxDistance = 7000.0;
    filter.SetOptions(options);
    EXPECT_EQ(filter.MarkPoints(), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("Sonar"));
    EXPECT_EQ(feedback.Questions().front().question.picture, 1050u);
    EXPECT_TRUE(MarksOf(filter).empty()) << "the slot is cleared before the run";
}

TEST_F(KxSonarFilterTest, TheListsEqualTheirGoldenFiles)
{
    struct Case
    {
        const char* fixture;
        const char* golden;
        const char* expected; ///< numpy's PSIGMA and HSIGMA of the first group
    };
    const Case cases[] = {
        {"soundings.csv", "soundings.lst", "sL   0.14907120  sH   0.05773503  Mittel aus 3 Punkten"},
        {"lines.csv", "lines.lst", "sL   0.35355339  sH   0.00333333  Mittel aus 3 Punkten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        test = std::make_unique<KxTestProject>();
        Load(c.fixture);
        KxSonarFilter filter(Project(), 2, feedback);
        ASSERT_EQ(filter.MarkPoints(), 1);
        ASSERT_EQ(filter.ListResults(KxCoreServices::Get().GetReports(1)), 1);
        const QString written = FromFilterLines(Written(QString::fromUtf8(c.golden)));
        EXPECT_EQ(written, FromFilterLines(Golden(c.golden))) << written.toStdString();
        EXPECT_TRUE(written.contains(QString::fromUtf8(c.expected))) << written.toStdString();
        EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    }
}

TEST_F(KxSonarFilterTest, WithoutReportsTheListFailsAndWithoutTheListBoxNothingIsListed)
{
    Load("soundings.csv");
    KxSonarFilter filter(Project(), 2, feedback);
    ASSERT_EQ(filter.MarkPoints(), 1);
    EXPECT_EQ(filter.ListResults(nullptr), 0);
    KxSonarFilter::Options options;
    options.list = false;
    filter.SetOptions(options);
    EXPECT_EQ(filter.ListResults(nullptr), 1);
}

TEST_F(KxSonarFilterTest, TheChangeReplacesTheGroupByItsMeanAndDeletesInOneUndoStep)
{
    Load("soundings.csv");
    const QStringList before = Snapshot();
    KxSonarFilter filter(Project(), 2, feedback);
    ASSERT_EQ(filter.MarkPoints(), 1);
    ASSERT_EQ(filter.ChangePoints(), 1);
    EXPECT_EQ(Project().GetPointCount(), 55 - 6);
    // numpy: the mean of (10, 3, -5), (10.3, 3.1, -5.2), (10.1, 3.4, -5.1).
    EXPECT_EQ(Point("51"), QStringLiteral("10.133333 3.166667 -5.100000 7"));
    for (const char* gone : {"25", "50", "52", "53", "54", "55"})
        EXPECT_EQ(Point(gone), QStringLiteral("missing")) << gone;
    EXPECT_EQ(Point("24"), QStringLiteral("3.000000 2.000000 -5.000000 7"));
    EXPECT_EQ(MarksOf(filter), Marks{}) << "the slot is cleared";
    ASSERT_EQ(Project().GetUndoMemory()->CanUndo(), 1);
    test->Undo();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(KxSonarFilterTest, AStopLeavesTheProjectAsItWas)
{
    kxw::ManualClock clock;
    Load("soundings.csv");
    const QStringList before = Snapshot();
    const std::map<QString, QByteArray> saved = Saved(temp.path() + QStringLiteral("/before"));
    ASSERT_FALSE(saved.empty());
    // The progress calls of a whole run, to stop at the first of each pass and in the middle of the change.
    int marking = 0, listing = 0, total = 0;
    {
        std::unique_ptr<KxTestProject> kept = std::move(test);
        test = std::make_unique<KxTestProject>();
        Load("soundings.csv");
        KxRecordingFeedback count;
        KxSonarFilter filter(Project(), 2, count);
        ASSERT_EQ(filter.MarkPoints(), 1);
        marking = int(count.Percents().size());
        ASSERT_EQ(filter.ListResults(KxCoreServices::Get().GetReports(1)), 1);
        listing = int(count.Percents().size());
        ASSERT_EQ(filter.ChangePoints(), 1);
        total = int(count.Percents().size());
        test = std::move(kept);
    }
    ASSERT_GT(total, listing + 2);
    struct Case
    {
        const char* name;
        int stopAt;
    };
    const Case cases[] = {
        {"marking", marking / 2},           {"listing", marking + 1},
        {"before the change", listing + 1}, {"in the change", (listing + total) / 2},
        {"at the last deletion", total},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxRecordingFeedback stopping;
        stopping.StopAtProgress(c.stopAt);
        KxSonarFilter filter(Project(), 2, stopping);
        const bool done =
            filter.MarkPoints() && filter.ListResults(KxCoreServices::Get().GetReports(1)) && filter.ChangePoints();
        EXPECT_FALSE(done);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(Project().GetUndoMemory()->CanUndo(), 0);
        EXPECT_EQ(Saved(temp.path() + u'/' + QString::fromUtf8(c.name)), saved) << "the saved project byte for byte";
    }
}

/// The search as a scan along the easting order from the place: forward, then backward, stopped once the easting
/// difference alone exceeds the best distance; the first point met wins on equal distances.
KxSonarNeighbours::Found Scan(const std::vector<double>& xs, const std::vector<double>& ys,
                              const std::vector<bool>& heights, const std::vector<std::int64_t>& marks, std::int64_t p,
                              bool both, bool heightsOnly)
{
    KxSonarNeighbours::Found best;
    const auto visit = [&](std::int64_t q) {
        const auto k = static_cast<std::size_t>(q);
        if (std::fabs(xs[static_cast<std::size_t>(p)] - xs[k]) > best.distance) return false;
        if (marks[k] != 0 || (heightsOnly && !heights[k])) return true;
        const double dx = xs[static_cast<std::size_t>(p)] - xs[k];
        const double dy = ys[static_cast<std::size_t>(p)] - ys[k];
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < best.distance) best = KxSonarNeighbours::Found{q, d};
        return true;
    };
    for (std::int64_t q = p + 1; q < std::int64_t(xs.size()) && visit(q); ++q) {
    }
    if (both)
        for (std::int64_t q = p - 1; q >= 0 && visit(q); --q) {
        }
    return best;
}

TEST(KxSonarNeighbours, TheIndexFindsWhatTheEastingScanFindsAmongManyTies)
{
    // Survey lines on whole metres: many points of equal easting and many equal distances.
    std::mt19937 random(150);
    std::uniform_int_distribution<int> coordinate(0, 12);
    std::vector<std::pair<double, double>> points(600);
    for (auto& p : points)
        p = {double(coordinate(random)) * 0.5, double(coordinate(random))};
    std::sort(points.begin(), points.end());
    std::vector<double> xs, ys;
    std::vector<bool> heights;
    for (const auto& p : points) {
        xs.push_back(p.first);
        ys.push_back(p.second);
        heights.push_back(random() % 3 != 0);
    }
    KxSonarNeighbours index(xs, ys, heights);
    std::vector<std::int64_t> marks(xs.size(), 0);
    for (std::size_t k = 0; k < xs.size(); k += 3) {
        marks[k] = -4;
        index.SetMark(std::int64_t(k), -4);
    }
    index.SetMark(3, 0);
    marks[3] = 0;
    int ties = 0;
    for (const bool both : {false, true})
        for (const bool heightsOnly : {false, true})
            for (std::int64_t p = 0; p < index.GetCount(); ++p) {
                const KxSonarNeighbours::Found expected = Scan(xs, ys, heights, marks, p, both, heightsOnly);
                const KxSonarNeighbours::Found found = index.Nearest(p, both, heightsOnly);
                ASSERT_EQ(found.place, expected.place) << p << " both " << both << " heights " << heightsOnly;
                ASSERT_EQ(found.distance, expected.distance);
                if (expected.place < 0) continue;
                for (std::int64_t q = 0; q < index.GetCount(); ++q) {
                    const auto k = static_cast<std::size_t>(q);
                    if (q == p || q == expected.place || marks[k] != 0 || (heightsOnly && !heights[k]) ||
                        (!both && q < p))
                        continue;
                    const double dx = xs[static_cast<std::size_t>(p)] - xs[k];
                    const double dy = ys[static_cast<std::size_t>(p)] - ys[k];
                    if (std::sqrt(dx * dx + dy * dy) == expected.distance) {
                        ++ties;
                        break;
                    }
                }
            }
    EXPECT_GT(ties, 500) << "the data must make the order of equal distances matter";
    KxSonarNeighbours empty({}, {}, {});
    EXPECT_EQ(empty.Nearest(0, true, false).place, -1);
}
} // namespace kxsonarfiltertest
