// The selection in a rectangle: the points "&Auswahl" takes in a rotated rectangle with a height range against a
// plain oracle (each point in the rectangle's own axes: 0 <= along <= w and 0 <= across <= h) and against OGR's
// Contains on its polygon (tests/data/coorbase/polygon_select_oracle.py, python3 with python3-gdal), "A&bwahl" taking
// them out again, the inverted height range (10840), a choice that changes nothing (NothingDone, the task stays), the
// fields after a locked drag and free clicks (-50 gon shown as 350.0000).

#include "KxClickToolTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "clicktools/ui/KxAreaRectDialog.h"
#include "geometry/KxRect.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingDC.h"

#include <QFile>
#include <QPolygon>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>

namespace kxarearectdialogtest
{
/// A small linear congruential generator: the same points on every run.
class Lcg
{
public:
    double Next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(m_state >> 11) / double(1ULL << 53);
    }

private:
    std::uint64_t m_state = 42;
};

/// The rectangle's own coordinates of a point: along the bottom edge and across it (m).
struct Local
{
    double along;
    double across;
};
Local LocalOf(double x, double y, double x0, double y0, double gon)
{
    const double r = gon * M_PI / 200.0;
    const double dx = x - x0;
    const double dy = y - y0;
    return {dx * std::cos(r) + dy * std::sin(r), -dx * std::sin(r) + dy * std::cos(r)};
}

class AreaRectDialog : public kxclicktest::ClickToolTest
{
protected:
    KxAreaRectDialog* Start(const KxRect& extent)
    {
        return Run(new KxAreaRectDialog(QPoint(0, 0), extent, &project, &host, feedback), KxAreaRectDialog::kTaskId);
    }
    QString Text(KxAreaRectDialog* d, int id) { return d->GetDlgItemText(id); }
    void Type(KxAreaRectDialog* d, int id, const QString& text) { d->SetDlgItemText(id, text); }
    /// The rectangle typed into the fields: corner, width, height (m) and rotation (gon).
    void TypeRectangle(KxAreaRectDialog* d, double x0, double y0, double w, double h, double gon)
    {
        Type(d, KxRectDialog::kEastId, QString::number(x0, 'g', 17));
        Type(d, KxRectDialog::kNorthId, QString::number(y0, 'g', 17));
        Type(d, KxRectDialog::kWidthId, QString::number(w, 'g', 17));
        Type(d, KxRectDialog::kHeightId, QString::number(h, 'g', 17));
        Type(d, KxRectDialog::kRotationId, QString::number(gon, 'g', 17));
    }
    /// Switches the height range on with its bounds.
    void TypeRange(KxAreaRectDialog* d, double lower, double upper)
    {
        d->CheckDlgButton(KxAreaRectDialog::kRangeCheck, 1);
        d->SendMessage(kxm::WM_COMMAND, KxAreaRectDialog::kRangeCheck, 0);
        Type(d, KxAreaRectDialog::kLowerId, QString::number(lower, 'g', 17));
        Type(d, KxAreaRectDialog::kUpperId, QString::number(upper, 'g', 17));
    }
};

/// "X1 Y1 X2 Y2 ..." of the points, as the OGR oracle reads them.
QString OracleCoordinates(const std::vector<KxPoint>& points)
{
    QStringList numbers;
    for (const KxPoint& p : points)
        numbers << QString::number(p.x, 'g', 17) << QString::number(p.y, 'g', 17);
    return numbers.join(u' ');
}

TEST_F(AreaRectDialog, SelectsExactlyThePointsOfTheRotatedRectangleInTheHeightRangeAndDeselectsThem)
{
    // 10^4 points over 200 m x 200 m, heights 90 to 120 m, every tenth without a height.
    Lcg random;
    std::vector<kxcoortest::PointSpec> points;
    for (int i = 0; i < 10000; ++i) {
        const double x = 1000.0 + 200.0 * random.Next();
        const double y = 2000.0 + 200.0 * random.Next();
        const double z = 90.0 + 30.0 * random.Next();
        points.push_back({QStringLiteral("P%1").arg(i), x, y, z, i % 10 == 0 ? 3u : 7u, QString(), QString()});
    }
    kxcoortest::AddPoints(project, points);
    const double x0 = 1050.0, y0 = 2010.0, w = 120.0, h = 70.0, r = 37.5;
    const double lower = 100.0, upper = 110.0;

    KxAreaRectDialog* d = Start(KxRect(1000, 2000, 1100, 2100));
    Type(d, KxRectDialog::kEastId, QStringLiteral("1050"));
    Type(d, KxRectDialog::kNorthId, QStringLiteral("2010"));
    Type(d, KxRectDialog::kWidthId, QStringLiteral("120"));
    Type(d, KxRectDialog::kHeightId, QStringLiteral("70"));
    Type(d, KxRectDialog::kRotationId, QStringLiteral("37.5"));
    d->CheckDlgButton(KxAreaRectDialog::kRangeCheck, 1);
    d->SendMessage(kxm::WM_COMMAND, KxAreaRectDialog::kRangeCheck, 0);
    Type(d, KxAreaRectDialog::kLowerId, QStringLiteral("100"));
    Type(d, KxAreaRectDialog::kUpperId, QStringLiteral("110"));
    d->OnOK();
    EXPECT_EQ(host.endMessages, 1) << "a selection that changed ends the task";
    EXPECT_TRUE(feedback.Questions().isEmpty());

    int inside = 0;
    int compared = 0;
    for (int i = 0; i < 10000; ++i) {
        const kxcoortest::PointSpec& p = points[std::size_t(i)];
        const Local l = LocalOf(p.x, p.y, x0, y0, r);
        // Within 2 mm of an edge the selection's own tolerance of 1 mm decides.
        const double margin = std::min({std::abs(l.along), std::abs(l.along - w), std::abs(l.across),
                                        std::abs(l.across - h)});
        if (margin < 0.002) continue;
        ++compared;
        const bool expected = l.along > 0 && l.along < w && l.across > 0 && l.across < h && p.validity == 7u &&
                              p.z >= lower && p.z <= upper;
        inside += expected ? 1 : 0;
        ASSERT_EQ(project.IsSelPoint(std::int64_t(i)), expected ? 1 : 0) << p.name.toStdString();
    }
    EXPECT_GT(compared, 9990);
    EXPECT_GT(inside, 500) << "the case selects a fair share";
    host.DeleteEnded();

    // "A&bwahl" with the same rectangle and no height range deselects every point inside.
    KxAreaRectDialog* again = Start(KxRect(1000, 2000, 1100, 2100));
    Type(again, KxRectDialog::kEastId, QStringLiteral("1050"));
    Type(again, KxRectDialog::kNorthId, QStringLiteral("2010"));
    Type(again, KxRectDialog::kWidthId, QStringLiteral("120"));
    Type(again, KxRectDialog::kHeightId, QStringLiteral("70"));
    Type(again, KxRectDialog::kRotationId, QStringLiteral("37.5"));
    again->SendMessage(kxm::WM_COMMAND, KxAreaRectDialog::kDeselectId, 0);
    EXPECT_EQ(host.endMessages, 2);
    EXPECT_EQ(project.GetSelPointCount(), 0) << "deselecting the last selected points is a change";
}

TEST_F(AreaRectDialog, SelectsThePointsOgrFindsInTheRectanglesPolygonWithinTheHeightRange)
{
    // The rectangle from the fields: C0, C1 = C0 + w u, C2 = C1 + h v, C3 = C0 + h v with u along the bottom edge
    // (37.5 gon counter-clockwise from east) and v across it.
    const double x0 = 1050.0, y0 = 2010.0, w = 120.0, h = 70.0, gon = 37.5;
    const double lower = 100.0, upper = 110.0;
    const double r = gon * M_PI / 200.0;
    const KxPoint u(std::cos(r), std::sin(r));
    const KxPoint v(-u.y, u.x);
    const auto at = [&](double along, double across) {
        return KxPoint(x0 + along * u.x + across * v.x, y0 + along * u.y + across * v.y);
    };
    const std::vector<KxPoint> polygon{at(0, 0), at(w, 0), at(w, h), at(0, h)};

    // 10^4 random points over 200 m x 200 m, heights 90 to 120 m, every tenth without a height; then points half a
    // millimetre inside and outside of each edge (the selection's tolerance of 1 mm takes both) and one and a half
    // millimetres outside (left out).
    Lcg random;
    std::vector<KxPoint> places;
    for (int i = 0; i < 10000; ++i)
        places.emplace_back(1000.0 + 200.0 * random.Next(), 2000.0 + 200.0 * random.Next());
    for (const double inward : {0.0005, -0.0005, -0.0015})
        for (int i = 0; i < 10; ++i) {
            const double t = (i + 0.5) / 10.0;
            places.push_back(at(t * w, inward));
            places.push_back(at(t * w, h - inward));
            places.push_back(at(inward, t * h));
            places.push_back(at(w - inward, t * h));
        }
    std::vector<kxcoortest::PointSpec> points;
    for (std::size_t i = 0; i < places.size(); ++i)
        points.push_back({QStringLiteral("P%1").arg(i), places[i].x, places[i].y, 90.0 + 30.0 * random.Next(),
                          i % 10 == 0 ? 3u : 7u, QString(), QString()});
    kxcoortest::AddPoints(project, points);

    QTemporaryDir dir;
    QFile list(dir.filePath(QStringLiteral("points.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(OracleCoordinates(places).toUtf8());
    list.close();
    QString missing;
    QString error;
    const QStringList rows = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("coorbase/polygon_select_oracle.py")),
        {OracleCoordinates(polygon), u'@' + list.fileName()}, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), qsizetype(places.size()));

    KxAreaRectDialog* d = Start(KxRect(1000, 2000, 1100, 2100));
    TypeRectangle(d, x0, y0, w, h, gon);
    TypeRange(d, lower, upper);
    d->OnOK();
    ASSERT_EQ(host.endMessages, 1);
    int inside = 0;
    int onEdges = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QStringList oracle = rows[qsizetype(i)].split(u' ');
        ASSERT_EQ(oracle.size(), 2);
        const double distance = oracle[1].toDouble();
        const bool taken = oracle[0] == QStringLiteral("1") || distance < KxAreaRectDialog::kTolerance;
        const kxcoortest::PointSpec& p = points[i];
        const bool expected = taken && p.validity == 7u && p.z >= lower && p.z <= upper;
        inside += expected ? 1 : 0;
        onEdges += expected && distance < KxAreaRectDialog::kTolerance ? 1 : 0;
        ASSERT_EQ(project.IsSelPoint(std::int64_t(i)), expected ? 1 : 0)
            << p.name.toStdString() << " at boundary distance " << distance;
    }
    EXPECT_GT(inside, 500) << "the case selects a fair share";
    EXPECT_GT(onEdges, 5) << "points within the tolerance outside the edges are taken";
    EXPECT_EQ(project.GetSelPointCount(), inside);
    host.DeleteEnded();

    // "A&bwahl" with the same rectangle and range takes them all out again.
    KxAreaRectDialog* again = Start(KxRect(1000, 2000, 1100, 2100));
    TypeRectangle(again, x0, y0, w, h, gon);
    TypeRange(again, lower, upper);
    again->SendMessage(kxm::WM_COMMAND, KxAreaRectDialog::kDeselectId, 0);
    EXPECT_EQ(host.endMessages, 2);
    EXPECT_EQ(project.GetSelPointCount(), 0);
}

TEST_F(AreaRectDialog, AnInvertedRangeGives10840AndAChoiceThatChangesNothingKeepsTheTask)
{
    kxcoortest::AddPoints(project, {{QStringLiteral("A"), 10, 10, 50, 7, QString(), QString()},
                                    {QStringLiteral("B"), 500, 500, 60, 7, QString(), QString()}});
    KxAreaRectDialog* d = Start(KxRect(0, 0, 100, 100));
    EXPECT_EQ(Text(d, KxAreaRectDialog::kLowerId), QStringLiteral("50.000")) << "the project's height range";
    EXPECT_EQ(Text(d, KxAreaRectDialog::kUpperId), QStringLiteral("60.000"));
    EXPECT_FALSE(d->GetDlgItem(KxAreaRectDialog::kDeselectId)->IsWindowEnabled()) << "nothing selected yet";
    d->CheckDlgButton(KxAreaRectDialog::kRangeCheck, 1);
    d->SendMessage(kxm::WM_COMMAND, KxAreaRectDialog::kRangeCheck, 0);
    Type(d, KxAreaRectDialog::kLowerId, QStringLiteral("60"));
    Type(d, KxAreaRectDialog::kUpperId, QStringLiteral("50"));
    d->OnOK();
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Die Untergrenze muss kleiner als die Obergrenze sein."));
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("RectDlg"));
    EXPECT_EQ(host.endMessages, 0);
    EXPECT_EQ(project.GetSelPointCount(), 0);
    // A range that holds no point of the rectangle: nothing done, the task stays.
    Type(d, KxAreaRectDialog::kLowerId, QStringLiteral("70"));
    Type(d, KxAreaRectDialog::kUpperId, QStringLiteral("80"));
    d->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[1].question.textId, 1004u) << "NothingDone";
    EXPECT_EQ(feedback.Questions()[1].question.module, QStringLiteral("RectDlg"));
    EXPECT_EQ(host.endMessages, 0);
    // Without the range A is taken and the task ends with its rectangle.
    d->CheckDlgButton(KxAreaRectDialog::kRangeCheck, 0);
    d->SendMessage(kxm::WM_COMMAND, KxAreaRectDialog::kRangeCheck, 0);
    d->OnOK();
    EXPECT_EQ(host.endMessages, 1);
    EXPECT_EQ(project.IsSelPoint(Point("A")), 1);
    EXPECT_EQ(project.IsSelPoint(Point("B")), 0);
    KxRectDialog::Result result;
    ASSERT_EQ(d->GetResult(&result), 1);
    EXPECT_DOUBLE_EQ(result.width, 100.0);
}

TEST_F(AreaRectDialog, ClicksFillTheFields)
{
    KxAreaRectDialog* d = Start(KxRect(0, 0, 10, 10));
    // Locked at rotation 0: press, drag, release.
    d->CatchCoords(100, 200, 1.0, 1);
    d->CatchCoords(130, 180, 1.0, 0);
    d->CatchCoords(130, 180, 1.0, 2);
    EXPECT_EQ(Text(d, KxRectDialog::kEastId), QStringLiteral("100.000"));
    EXPECT_EQ(Text(d, KxRectDialog::kNorthId), QStringLiteral("180.000"));
    EXPECT_EQ(Text(d, KxRectDialog::kWidthId), QStringLiteral("30.000"));
    EXPECT_EQ(Text(d, KxRectDialog::kHeightId), QStringLiteral("20.000"));
    EXPECT_EQ(d->Entry().state, KxRectEntry::kIdle);
    EXPECT_GT(host.drawRequests, 0);
    // Free: two clicks clockwise from east, the third beside the line.
    d->SendMessage(kxm::WM_COMMAND, KxRectDialog::kLockId, 0);
    EXPECT_FALSE(d->Entry().locked);
    EXPECT_EQ(d->Entry().state, KxRectEntry::kRotationFocus) << "unlocking hands the focus to the rotation";
    // A press turns the rectangle about its corner (100, 180) towards the pointer, the next one ends the turn.
    d->CatchCoords(100, 280, 1.0, 1);
    EXPECT_EQ(Text(d, KxRectDialog::kRotationId), QStringLiteral("100.0000"));
    d->CatchCoords(100, 280, 1.0, 1);
    EXPECT_EQ(d->Entry().state, KxRectEntry::kIdle);
    d->CatchCoords(0, 0, 1.0, 1);
    d->CatchCoords(10, -10, 1.0, 1);
    const double s = std::sqrt(0.5);
    d->CatchCoords(5.0 + 5.0 * s, -5.0 + 5.0 * s, 1.0, 1);
    EXPECT_EQ(Text(d, KxRectDialog::kRotationId), QStringLiteral("350.0000"));
    EXPECT_EQ(Text(d, KxRectDialog::kWidthId), QStringLiteral("14.142"));
    EXPECT_EQ(Text(d, KxRectDialog::kHeightId), QStringLiteral("5.000"));
    std::array<KxPoint, 4> corners;
    ASSERT_TRUE(d->Corners(corners));
    EXPECT_NEAR(corners[1].x, 10.0, 1e-3);
    EXPECT_NEAR(corners[1].y, -10.0, 1e-3);
}

TEST_F(AreaRectDialog, ThePreviewOutlinesTheRectangleWithItsTurnedLabel)
{
    KxAreaRectDialog* d = Start(KxRect(0, 0, 10, 10));
    Type(d, KxRectDialog::kEastId, QStringLiteral("10"));
    Type(d, KxRectDialog::kNorthId, QStringLiteral("20"));
    Type(d, KxRectDialog::kWidthId, QStringLiteral("30"));
    Type(d, KxRectDialog::kHeightId, QStringLiteral("20"));
    Type(d, KxRectDialog::kRotationId, QStringLiteral("100"));
    kxw::RecordingDC dc;
    // One pixel per metre, the view's top left at plan (-100, 100).
    d->Draw(&dc, 1.0, -100.0, 1.0, 100.0, 0x000000FF, 1.0);
    const auto lines = dc.OpsOf(kxw::RecordingDC::Op::Polyline);
    ASSERT_EQ(lines.size(), 1);
    // C0 (10, 20), C1 = C0 + 30 north (10, 50), C2 = C1 + 20 west (-10, 50), C3 (-10, 20); y down on the device.
    EXPECT_EQ(lines[0].points, QPolygon({QPoint(110, 80), QPoint(110, 50), QPoint(90, 50), QPoint(90, 80),
                                         QPoint(110, 80)}));
    const auto texts = dc.OpsOf(kxw::RecordingDC::Op::Text);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].text, QStringLiteral("Ausschnitt"));
    EXPECT_EQ(texts[0].escapement, 900) << "100 gon are 90 degrees";
    EXPECT_EQ(texts[0].color, QColor(255, 0, 0)) << "the colour handed in (0x00BBGGRR)";
    // A field that does not read draws nothing.
    Type(d, KxRectDialog::kWidthId, QStringLiteral("x"));
    dc.Clear();
    d->Draw(&dc, 1.0, -100.0, 1.0, 100.0, 0x000000FF, 1.0);
    EXPECT_TRUE(dc.Ops().isEmpty());
}
} // namespace kxarearectdialogtest
