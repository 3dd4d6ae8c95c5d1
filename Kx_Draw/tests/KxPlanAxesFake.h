#pragma once
// A fake of the alignments for the plan tests: alignments of elements of linear curvature (straights, arcs,
// transitions) chained from a start point and direction, evaluated by Simpson's rule on the heading (error far below
// a micrometre for these lengths), with drawing descriptions and a gradient given as its table of pointer values;
// installed as the project's alignments through the facade maker. Curvature positive for a right turn, offsets
// positive to the right. The station, radius and clothoid texts are plain: "k+mmm.ddd", "R = 300.000",
// "A = 100.000".

#include "api/KxAxes.h"
#include "api/KxPlanAxis.h"
#include "api/KxProject.h"
#include "utilities/KxNumbers.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace kxplanaxesfake
{
struct Element
{
    double x = 0.0;
    double y = 0.0;
    double heading = 0.0; ///< radians, counter-clockwise from east
    double s1 = 0.0;
    double s2 = 0.0;
    double k1 = 0.0;
    double k2 = 0.0;
    int kind = 1;

    double Length() const { return s2 - s1; }
    double Heading(double u) const { return heading - (k1 * u + (k2 - k1) * u * u / (2.0 * Length())); }
    void Point(double u, double* px, double* py) const
    {
        const int n = 400;
        const double h = u / n;
        double sx = 0.0, sy = 0.0;
        for (int i = 0; i <= n; ++i) {
            const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
            sx += w * std::cos(Heading(i * h));
            sy += w * std::sin(Heading(i * h));
        }
        *px = x + sx * h / 3.0;
        *py = y + sy * h / 3.0;
    }
};

struct AxisData
{
    QString name;
    std::vector<Element> elements;
    std::vector<QString> infos;
    std::vector<std::vector<double>> stations;
    /// Per gradient vertex: station, elevation, radius, tangent, rise, grade (%), length.
    std::vector<std::array<double, 7>> gradient;
    /// Per gradient vertex: kind (1 high, -1 low, 0 none), station, elevation.
    std::vector<std::array<double, 3>> apexes;

    /// Appends an element of the length and end curvatures after the last one (or at the start given).
    void Add(double length, double k1, double k2, int kind)
    {
        Element e;
        if (!elements.empty()) {
            const Element& last = elements.back();
            last.Point(last.Length(), &e.x, &e.y);
            e.heading = last.Heading(last.Length());
            e.s1 = last.s2;
        } else {
            e.x = startX, e.y = startY, e.heading = startHeading;
        }
        e.s2 = e.s1 + length;
        e.k1 = k1, e.k2 = k2, e.kind = kind;
        elements.push_back(e);
    }
    double startX = 1000.0;
    double startY = 2000.0;
    double startHeading = 0.0;
};

class Axis : public KxPlanAxis
{
public:
    explicit Axis(std::shared_ptr<AxisData> data) : m(std::move(data)) {}

    QString GetName() const override { return m->name; }
    int GetMinMaxStation(double* first, double* last, int horizontal) const override
    {
        if (horizontal) {
            if (m->elements.empty()) return 0;
            *first = m->elements.front().s1, *last = m->elements.back().s2;
            return 1;
        }
        if (m->gradient.empty()) return 0;
        *first = m->gradient.front()[0], *last = m->gradient.back()[0];
        return 1;
    }
    std::int64_t GetDrawInfoCount() const override { return std::int64_t(m->infos.size()); }
    QString GetDrawInfo(std::int64_t i) const override { return Holds(i) ? m->infos[size_t(i)] : QString(); }
    std::vector<double> GetDrawInfoStations(std::int64_t i) const override
    {
        return Holds(i) ? m->stations[size_t(i)] : std::vector<double>();
    }
    void SetMainDrawInfo(const QString& text, const std::vector<double>& stations) override
    {
        if (m->infos.empty()) return AddDrawInfo(text, stations);
        m->infos[0] = text, m->stations[0] = stations;
    }
    void SetDrawInfoStations(std::int64_t i, const std::vector<double>& stations) override
    {
        if (Holds(i)) m->stations[size_t(i)] = stations;
    }
    void RemoveAllDrawInfo() override { m->infos.clear(), m->stations.clear(); }
    void AddDrawInfo(const QString& text, const std::vector<double>& stations) override
    {
        m->infos.push_back(text), m->stations.push_back(stations);
    }
    std::int64_t GetHzElementCount() const override { return std::int64_t(m->elements.size()); }
    int GetHzElement(std::int64_t i, Element& out) const override
    {
        if (i < 0 || i >= GetHzElementCount()) return 0;
        const auto& e = m->elements[size_t(i)];
        out.kind = e.kind, out.s1 = e.s1, out.s2 = e.s2, out.k1 = e.k1, out.k2 = e.k2;
        return 1;
    }
    int GetElementExtent(std::int64_t i, double offset, double box[4]) const override
    {
        if (i < 0 || i >= GetHzElementCount()) return 0;
        const auto& e = m->elements[size_t(i)];
        box[0] = box[1] = 1e300, box[2] = box[3] = -1e300;
        for (int j = 0; j <= 200; ++j) {
            double p[2], t[2];
            GetPosition(e.s1 + e.Length() * j / 200.0, offset, p, t);
            box[0] = std::min(box[0], p[0]), box[1] = std::min(box[1], p[1]);
            box[2] = std::max(box[2], p[0]), box[3] = std::max(box[3], p[1]);
        }
        return 1;
    }
    int GetPosition(double station, double offset, double point[2], double tangent[2]) const override
    {
        ++positions;
        if (m->elements.empty()) return -6;
        std::size_t i = 0;
        while (i + 1 < m->elements.size() && station > m->elements[i].s2 + 1e-9)
            ++i;
        const auto& e = m->elements[i];
        const double u = std::clamp(station - e.s1, 0.0, e.Length());
        double x = 0.0, y = 0.0;
        e.Point(u, &x, &y);
        const double h = e.Heading(u);
        tangent[0] = std::cos(h), tangent[1] = std::sin(h);
        const double beyond = station - e.s1 - u;
        point[0] = x + beyond * tangent[0] + offset * tangent[1];
        point[1] = y + beyond * tangent[1] - offset * tangent[0];
        return beyond < -1e-9 ? -1 : (beyond > 1e-9 ? -2 : int(i));
    }
    double GetMeanCurvature(double from, double to) const override
    {
        double sum = 0.0;
        for (int j = 0; j < 50; ++j) {
            const double s = from + (to - from) * (j + 0.5) / 50.0;
            std::size_t i = 0;
            while (i + 1 < m->elements.size() && s > m->elements[i].s2)
                ++i;
            const auto& e = m->elements[i];
            sum += e.k1 + (e.k2 - e.k1) * (s - e.s1) / e.Length();
        }
        return sum / 50.0;
    }
    std::int64_t GetVtElementCount() const override
    {
        return m->gradient.empty() ? 0 : std::int64_t(m->gradient.size()) - 1;
    }
    int GetDrawGradiParams(std::int64_t k, double out[7]) const override
    {
        if (k < 0 || k >= std::int64_t(m->gradient.size())) return 0;
        std::copy(m->gradient[size_t(k)].begin(), m->gradient[size_t(k)].end(), out);
        return 1;
    }
    int GetApex(std::int64_t k, double* station, double* elevation) const override
    {
        if (k < 0 || k >= std::int64_t(m->apexes.size())) return 0;
        *station = m->apexes[size_t(k)][1], *elevation = m->apexes[size_t(k)][2];
        return int(m->apexes[size_t(k)][0]);
    }
    int GetElevation(double station, double* elevation) const override
    {
        if (m->gradient.empty()) return 0;
        *elevation = 100.0 + station / 100.0;
        return 1;
    }
    QString FormatGradient(double distance, double rise, int decimals, int unit) const override
    {
        return unit == 2 ? FormatDouble(rise * 1000.0 / distance, decimals) + QStringLiteral(" o/oo")
                         : FormatDouble(rise * 100.0 / distance, decimals) + QStringLiteral(" %");
    }

    /// The number of positions asked of all alignments.
    static inline std::int64_t positions = 0;

private:
    bool Holds(std::int64_t i) const { return i >= 0 && i < GetDrawInfoCount(); }
    std::shared_ptr<AxisData> m;
};

/// The alignments the maker hands to the next project that asks.
inline std::vector<std::shared_ptr<AxisData>>& Installed()
{
    static std::vector<std::shared_ptr<AxisData>> axes;
    return axes;
}

/// What the next stations dialog answers: the edited stations after OK, nothing after Cancel.
inline std::optional<std::vector<double>>& EditedStations()
{
    static std::optional<std::vector<double>> stations;
    return stations;
}

class Axes : public KxAxes
{
public:
    int EditStations(KxCoorBase*, std::int64_t, std::vector<double>& stations, kxw::Wnd*) override
    {
        if (!EditedStations()) return 0;
        stations = *EditedStations();
        return 1;
    }
    QString FormatStationsInfo(const std::vector<double>& stations) const override
    {
        return QString::number(stations.size()) + QStringLiteral(" Stationen");
    }
    std::int64_t GetCount() const override { return std::int64_t(Installed().size()); }
    QString GetName(std::int64_t i) const override
    {
        return i >= 0 && i < GetCount() ? Installed()[size_t(i)]->name : QString();
    }
    int HasGradient(std::int64_t i) const override
    {
        return i >= 0 && i < GetCount() && !Installed()[size_t(i)]->gradient.empty();
    }
    std::unique_ptr<KxPlanAxis> GetPlanAxis(std::int64_t i) override
    {
        if (i < 0 || i >= GetCount()) return nullptr;
        return std::make_unique<Axis>(Installed()[size_t(i)]);
    }
    std::int64_t GetDrawInfoCount(std::int64_t counters[2]) override
    {
        counters[0] = counters[1] = 0;
        std::int64_t records = 0;
        for (const auto& axis : Installed()) {
            if (axis->infos.empty() || axis->infos[0].split(QLatin1Char('|')).value(11).toInt() != 1) continue;
            counters[0] += axis->infos[0].split(QLatin1Char('|')).value(0).toInt();
            counters[1] += std::int64_t(axis->infos.size()) - 1;
            records += std::int64_t(axis->infos.size());
        }
        return records;
    }
    QString FormatStation(double station, int decimals, int /*strip*/) const override
    {
        const int km = int(std::floor(station / 1000.0));
        const double metres = station - 1000.0 * km;
        return QString::asprintf("%d+%0*.*f", km, decimals > 0 ? 4 + decimals : 3, decimals, metres);
    }
    double ReadStation(const QString& text) const override
    {
        const int plus = int(text.indexOf(u'+'));
        if (plus < 0) return GetDouble(text);
        return 1000.0 * GetDouble(text.left(plus)) + GetDouble(text.mid(plus + 1));
    }
    QString FormatRadius(double value, int decimals, int isRadius, int prefix) const override
    {
        const QString number = std::fabs(value) <= 1e-12 ? QStringLiteral("unendlich")
                                                         : FormatDouble(isRadius ? value : 1.0 / value, decimals);
        return prefix ? QStringLiteral("R = ") + number : number;
    }
    QString FormatClotho(double parameter, int decimals, int prefix) const override
    {
        const QString number = FormatDouble(parameter, decimals);
        return prefix ? QStringLiteral("A = ") + number : number;
    }
};

inline std::unique_ptr<KxCoorFacade> Make(KxProject&)
{
    return std::make_unique<Axes>();
}

/// The fixture alignment: straight 100 m east from (1000, 2000), clothoid A = 100 into the right arc R = 300 of
/// 100 m, clothoid back, straight 100 m.
inline std::shared_ptr<AxisData> RoadAxis(const QString& name)
{
    auto data = std::make_shared<AxisData>();
    data->name = name;
    const double k = 1.0 / 300.0;
    const double transition = 100.0 * 100.0 / 300.0;
    data->Add(100.0, 0.0, 0.0, KxPlanAxis::kStraight);
    data->Add(transition, 0.0, k, KxPlanAxis::kTransition);
    data->Add(100.0, k, k, KxPlanAxis::kArc);
    data->Add(transition, k, 0.0, KxPlanAxis::kTransition);
    data->Add(100.0, 0.0, 0.0, KxPlanAxis::kStraight);
    return data;
}
} // namespace kxplanaxesfake
