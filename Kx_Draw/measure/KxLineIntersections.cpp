#include "measure/KxLineIntersections.h"

#include "drawing/KxDrawBase.h"
#include "elements/KxSymbolElement.h"
#include "geometry/KxPoint.h"

#include <cmath>
#include <utility>

namespace kxlineintersections
{
/// Crossings nearer than this to the one before count once.
constexpr double kMinDistance = 1e-5;
/// A segment shorter than this has no slope.
constexpr double kNoLength = 1e-9;

std::vector<tagPOLYVERTEX> Vertices(const tagDRAWDESC* e, int realOnly)
{
    std::vector<tagPOLYVERTEX> list;
    if (e) KxDrawBase::GetVerticesOfPolyline(e, list, realOnly);
    return list;
}

std::vector<tagPOLYVERTEX> RealOnly(const std::vector<tagPOLYVERTEX>& list)
{
    std::vector<tagPOLYVERTEX> real;
    for (const tagPOLYVERTEX& v : list)
        if (!v.arcPoint) real.push_back(v);
    return real;
}

/// The height `distance` beyond vertex `from` on the line through vertices `to` and `from`.
double Continued(const std::vector<tagPOLYVERTEX>& list, const std::vector<double>& s, std::size_t from, std::size_t to,
                 double distance)
{
    return list[from].z + distance * (list[from].z - list[to].z) / std::abs(s[to] - s[from]);
}
} // namespace kxlineintersections

KxLineIntersections::KxLineIntersections(const tagDRAWDESC* line, const tagDRAWDESC* edge)
    : m_line(kxlineintersections::Vertices(line, 0)), m_edge(kxlineintersections::Vertices(edge, 0)),
      m_lineReal(kxlineintersections::Vertices(line, 1)), m_edgeReal(kxlineintersections::Vertices(edge, 1))
{}

KxLineIntersections::KxLineIntersections(std::vector<tagPOLYVERTEX> line, std::vector<tagPOLYVERTEX> edge)
    : m_line(std::move(line)), m_edge(std::move(edge)), m_lineReal(kxlineintersections::RealOnly(m_line)),
      m_edgeReal(kxlineintersections::RealOnly(m_edge))
{}

std::size_t KxLineIntersections::Compute(const Options& options)
{
    m_crossings.clear();
    m_lineExtensions.clear();
    m_edgeExtensions.clear();
    if (m_line.size() < 2 || m_edge.size() < 2) return 0;
    const int mode = options.extend ? 3 : 0;
    std::vector<KxPoint> points;
    std::vector<double> onLine;
    std::vector<double> onEdge;
    KxDrawBase::CalcIntersection(m_line, m_edge, points, mode, mode, &onLine, &onEdge,
                                 kxlineintersections::kMinDistance, nullptr, nullptr);
    for (std::size_t i = 0; i < points.size() && i < onLine.size() && i < onEdge.size(); ++i) {
        Crossing c;
        c.x = points[i].x, c.y = points[i].y;
        c.stationOnLine = onLine[i], c.stationOnEdge = onEdge[i];
        c.z = Height(c, options.extend, options.interpolate ? options.heightSource : -1);
        m_crossings.push_back(c);
    }
    if (options.extend) {
        m_lineExtensions = OnExtension(onLine, m_line);
        m_edgeExtensions = OnExtension(onEdge, m_edge);
    }
    return m_crossings.size();
}

std::size_t KxLineIntersections::ComputeWithAutoExtension(Options& options)
{
    if (Compute(options) || options.extend) return m_crossings.size();
    options.extend = 1;
    if (Compute(options)) return m_crossings.size();
    options.extend = 0;
    return Compute(options);
}

std::vector<int> KxLineIntersections::OnExtension(const std::vector<double>& stations,
                                                  const std::vector<tagPOLYVERTEX>& line)
{
    std::vector<double> s;
    KxDrawBase::GetStationsOfVertices(line, s);
    std::vector<int> numbers;
    if (s.empty()) return numbers;
    for (std::size_t i = 0; i < stations.size(); ++i)
        if (stations[i] < s.front() || stations[i] > s.back()) numbers.push_back(int(i));
    return numbers;
}

double KxLineIntersections::Height(const Crossing& c, int extend, int source) const
{
    if (source < 0) return 0.0;
    const double zLine = HeightAt(c.stationOnLine, m_lineReal, extend);
    const double zEdge = HeightAt(c.stationOnEdge, m_edgeReal, extend);
    if (source == kHeightOfLine) return zLine;
    if (source == kHeightOfEdge) return zEdge;
    return 0.5 * (zLine + zEdge);
}

double KxLineIntersections::HeightAt(double station, const std::vector<tagPOLYVERTEX>& real, int extend)
{
    using kxlineintersections::kNoLength;
    std::vector<double> s;
    KxDrawBase::GetStationsOfVertices(real, s);
    const std::size_t n = std::min(s.size(), real.size());
    if (n == 0) return 0.0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (std::abs(s[i] - station) < 1e-4) return real[i].z;
        if (s[i] < station && station < s[i + 1] + 1e-4) {
            const double length = s[i + 1] - s[i];
            if (length < kNoLength) return real[i].z;
            return real[i].z + (real[i + 1].z - real[i].z) * (station - s[i]) / length;
        }
    }
    if (!extend) return 0.0;
    if (station > s[0]) {
        for (std::size_t i = n - 1; i > 0; --i)
            if (s[n - 1] - s[i - 1] >= kNoLength)
                return kxlineintersections::Continued(real, s, n - 1, i - 1, station - s[n - 1]);
        return real[n - 1].z;
    }
    for (std::size_t i = 1; i < n; ++i)
        if (s[i] - s[0] >= kNoLength) return kxlineintersections::Continued(real, s, 0, i, s[0] - station);
    return real[0].z;
}

QString KxLineIntersections::SymbolText(const QString& name, const QString& code)
{
    const QString n = name.trimmed();
    const QString c = code.trimmed();
    return c.isEmpty() ? n : n + QLatin1Char('|') + c;
}

tagDRAWDESC* KxLineIntersections::MakeSymbol(const Point& point, KxSymbol* symbol, double sizeMm, double rotation)
{
    KxSymbolElement::Values values;
    values.x = point.x, values.y = point.y, values.z = point.z;
    values.sizeMm = sizeMm;
    values.rotation = rotation;
    values.symbol = symbol;
    const QString text = SymbolText(point.name, point.code);
    return KxSymbolElement::Build(nullptr, values, &text);
}
