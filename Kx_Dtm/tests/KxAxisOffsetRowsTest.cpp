// The row writer of the offset-point list takes the foot, its direction, the curvature and the element from one
// look-up of the station (KxAxis::GetFoot), and the elevation, the grade and the gradient mark from one look-up of the
// gradient element. On a random alignment of straights, arcs and clothoids with a kink, a station gap and a rounded
// gradient, both give bit for bit what the separate calls give: GetPosition at offset 0 with clamping, GetCurvature,
// GetHzElement with clamping, GetHzInfo, GetElevation and GetGradient.

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisOffsetPoints.h"
#include "axis/KxAxisTexts.h"
#include "axis/KxHzElement.h"
#include "utilities/KxNumbers.h"

#include "KxDtmTargetProject.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace kxaxisoffsetrowstest
{
constexpr double kGapStart = 400.0, kGapLength = 2.0;

/// 24 elements of 20 to 60 m: straights, arcs and clothoids between them; a kink of 3 gon after the eighth element
/// and a station gap of 2 m before the seventeenth.
void RandomPlan(KxAxis& axis, std::mt19937_64& random)
{
    std::uniform_real_distribution<double> lengths(20.0, 60.0), radii(150.0, 900.0);
    double x = 5000.0, y = 8000.0, phi = 30.0, station = 0.0, k = 0.0;
    for (int i = 0; i < 24; ++i) {
        const double length = lengths(random);
        const double next = i % 3 == 1 ? (i % 2 ? 1.0 : -1.0) / radii(random) : i % 3 == 0 ? 0.0 : k;
        if (i == 16) station = std::max(station, kGapStart) + kGapLength;
        ASSERT_EQ(axis.AddHzElement(x, y, phi, station, station + length, k, next, 1), 1);
        KxPoint end;
        phi = axis.GetElementEnd(i, &end, nullptr, nullptr) + (i == 7 ? 3.0 : 0.0);
        x = end.x;
        y = end.y;
        station += length;
        k = next;
    }
}

/// A gradient of vertices every 90 m from station 10, with parabolic roundings.
void RandomGradient(KxAxis& axis, std::mt19937_64& random, double last)
{
    std::uniform_real_distribution<double> heights(95.0, 105.0);
    double h = heights(random);
    for (double s = 10.0; s + 90.0 < last; s += 90.0) {
        const double next = heights(random);
        ASSERT_EQ(axis.AddVtElement(h, next, s, s + 90.0, s > 10.0 ? 2e-4 : 0.0, 2e-4), 1);
        h = next;
    }
}

std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

/// The stations to ask: random ones, every joint and its neighbourhood, before the start, in the gap, beyond the end.
std::vector<double> Stations(const KxAxis& axis, std::mt19937_64& random)
{
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    // Within 1 mm beyond an end the end element still gives a point and a curvature, but the station has no element.
    std::vector<double> stations = {first - 5.0, first - 5e-4, first - 5e-5,   last + 5e-5,
                                    last + 5e-4, last + 5.0,   kGapStart + 1.0};
    std::uniform_real_distribution<double> along(first, last);
    for (int i = 0; i < 400; ++i)
        stations.push_back(along(random));
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i) {
        const double joint = axis.GetHzElement(i)->GetStartStation();
        for (const double d : {-1e-3, -2e-4, -1e-4, -5e-5, 0.0, 5e-5, 1e-4, 2e-4, 1e-3})
            stations.push_back(joint + d);
    }
    return stations;
}

/// Reports that keep every value as it was handed, strings and the bits of numbers, per field.
class ExactReports : public KxReports
{
public:
    int LoadTemplate(const QString&, int) override { return 1; }
    void SetListValue(const QString& name, const QString& text) override { texts[name] << text; }
    void SetListValue(const QString& name, double value) override { numbers[name].push_back(value); }
    void SetListValue(const QString& name, std::int64_t value) override { texts[name] << QString::number(value); }
    int OutputList(int) override { return 1; }
    QMap<QString, QStringList> texts;
    QMap<QString, std::vector<double>> numbers;
};

/// A list text of a value with the decimals: no sign when it rounds to zero.
QString Decimals(double value, int decimals)
{
    QString text = FormatDouble(value, decimals);
    if (text.startsWith(u'-') && !text.contains(QRegularExpression(QStringLiteral("[1-9]")))) text.remove(0, 1);
    return text;
}
} // namespace kxaxisoffsetrowstest

using namespace kxaxisoffsetrowstest;

TEST(KxAxisFootTest, OneLookUpGivesThePositionCurvatureAndElementOfTheSeparateCalls)
{
    std::mt19937_64 random(4711);
    KxAxis axis(QStringLiteral("F"));
    RandomPlan(axis, random);
    ASSERT_EQ(axis.HasStationGap(), 1);
    for (const double s : Stations(axis, random)) {
        SCOPED_TRACE(testing::Message() << "station " << s);
        KxAxis::Foot foot;
        const int code = axis.GetFoot(s, foot);
        double point[2] = {}, direction[4] = {};
        EXPECT_EQ(code, axis.GetPosition(s, 0.0, point, direction, 1));
        EXPECT_EQ(foot.element, axis.GetHzElement(s, 1));
        EXPECT_EQ(Bits(foot.curvature), Bits(axis.GetCurvature(s)));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(Bits(foot.point[i]), Bits(point[i])) << "point " << i;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Bits(foot.direction[i]), Bits(direction[i])) << "direction " << i;
    }

    KxAxis empty;
    KxAxis::Foot foot;
    EXPECT_EQ(empty.GetFoot(10.0, foot), KxAxis::kNoElement);
    EXPECT_EQ(foot.element, -1);
}

TEST(KxAxisOffsetRowsTest, RowsEqualThoseOfTheSeparateLookUps)
{
    std::mt19937_64 random(815);
    KxAxis axis(QStringLiteral("R"));
    RandomPlan(axis, random);
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    RandomGradient(axis, random, last);

    // Random points beside the alignment, and points beside every joint and every gradient vertex.
    std::vector<std::pair<double, double>> places;
    std::uniform_real_distribution<double> along(first - 10.0, last + 10.0), across(-30.0, 30.0);
    for (int i = 0; i < 600; ++i)
        places.emplace_back(along(random), across(random));
    for (std::int64_t i = 0; i < axis.GetHzElementCount(); ++i)
        places.emplace_back(axis.GetHzElement(i)->GetStartStation(), 4.0);
    for (std::int64_t i = 0; i < axis.GetVtElementCount(); ++i)
        places.emplace_back(axis.GetVtElementStart(i, nullptr, nullptr, nullptr), -3.0);
    KxDtmTargetProject project;
    for (std::size_t i = 0; i < places.size(); ++i) {
        double at[2] = {}, direction[4] = {};
        axis.GetPosition(places[i].first, places[i].second, at, direction, 1);
        const std::u16string name = QString::number(i + 1).toStdU16String();
        project.points.AddPoint(name.c_str(), i % 5 ? 7u : 3u, at[0], at[1], 100.0 + 0.01 * static_cast<double>(i),
                                nullptr, nullptr, -1, nullptr, 1);
    }

    KxOffsetPointsRequest request;
    request.stationFrom = first - 20.0;
    request.stationTo = last + 20.0;
    request.offsetFrom = -25.0;
    request.offsetTo = 25.0;
    std::vector<std::int64_t> indexes;
    request.indexes = &indexes;
    ExactReports reports;
    ASSERT_EQ(KxAxisOffsetPoints(axis).OffsetPoints(project, request, reports), 1);
    const std::vector<double>& stations = reports.numbers[QStringLiteral("AXSTATCOOR")];
    ASSERT_GT(indexes.size(), places.size() / 2);
    ASSERT_EQ(stations.size(), indexes.size());

    int mainMarks = 0, gradientMarks = 0;
    for (std::size_t row = 0; row < indexes.size(); ++row) {
        const double s = stations[row];
        SCOPED_TRACE(testing::Message() << "row " << row << " station " << s);
        double foot[2] = {}, direction[4] = {};
        axis.GetPosition(s, 0.0, foot, direction, 1);
        EXPECT_EQ(Bits(reports.numbers[QStringLiteral("AXEAST")][row]), Bits(foot[0]));
        EXPECT_EQ(Bits(reports.numbers[QStringLiteral("AXNORTH")][row]), Bits(foot[1]));
        EXPECT_EQ(Bits(reports.numbers[QStringLiteral("AZIMUTH")][row]), Bits(direction[2]));

        const double curvature = axis.GetCurvature(s);
        const QString radius = KxAxisTexts::FormatRadius(std::fabs(curvature) > 1e-12 ? 1.0 / curvature : 0.0, 4, 1, 0);
        EXPECT_EQ(reports.texts[QStringLiteral("RADIUSCOOR")].value(row), radius);
        EXPECT_EQ(reports.texts[QStringLiteral("RADIUS")].value(row), radius);

        double elevation = 0.0, grade = 0.0;
        const bool onGradient = axis.GetElevation(s, &elevation) != 0;
        axis.GetGradient(s, &grade);
        EXPECT_EQ(reports.texts[QStringLiteral("HAXIS")].value(row), onGradient ? Decimals(elevation, 6) : QString());
        EXPECT_EQ(reports.texts[QStringLiteral("GRADIENT")].value(row), onGradient ? Decimals(grade, 8) : QString());

        std::int64_t index = axis.GetHzElement(s, 1);
        for (std::int64_t i = 0; index < 0 && i < axis.GetHzElementCount(); ++i)
            if (axis.GetHzElement(i)->GetStartStation() > s) index = std::max<std::int64_t>(i - 1, 0);
        QString element = axis.GetHzInfo(s);
        const std::int64_t vt = axis.GetVtElement(s);
        if (vt >= 0 && axis.IsVtElementMinMax(vt, s)) element = KxAxisOffsetPoints::Text(16033);
        gradientMarks += vt >= 0 && axis.IsVtElementMinMax(vt, s);
        if (index >= 0 && axis.IsHzElementMinMax(index, s)) element = QStringLiteral("<---------------");
        mainMarks += index >= 0 && axis.IsHzElementMinMax(index, s);
        EXPECT_EQ(reports.texts[QStringLiteral("$ELEMENT")].value(row), element);
        const bool beyond = s > axis.GetHzElement(axis.GetHzElementCount() - 1)->GetEndStation();
        EXPECT_EQ(reports.texts[QStringLiteral("ELEMNO")].value(row),
                  QString::number(beyond ? axis.GetHzElementCount() + 1 : index + 1));
    }
    EXPECT_GT(mainMarks, 0) << "rows at the joints carry the main point mark";
    EXPECT_GT(gradientMarks, 0) << "rows at the gradient vertices carry its mark";
}
