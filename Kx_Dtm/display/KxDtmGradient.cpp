/*
 * Colours a terrain model by height: the constructor builds class limits from a step or a table,
 * and TriangleBands cuts a triangle at them into polygons, each passed with class and colour to a
 * sink. Draw fills these polygons, TriangleAreas collects them and ClassAreas sums their areas,
 * all three after checking m_usable, which the constructor sets last. Class k reaches from above
 * level k - 1 up to and including level k, and a negative colour means not coloured.
 * SetSignedTable and GetGradientData work on the view settings alone, the first writing a colour
 * table into them, the second turning them into colour stops.
 */
#include "display/KxDtmGradient.h"

#include "display/KxDtmContours.h"
#include "display/KxDtmDrawArea.h"
#include "display/KxDtmTriangleWalk.h"
#include "display/KxDtmViewSettings.h"
#include "model/KxDtmBase.h"
#include "platform/KxDC.h"
#include "utilities/KxBitmap.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace
{
/// The point at height h on the side from corner a to corner b (heights za, zb).
void GradientCut(double xa, double ya, double za, double xb, double yb, double zb, double h, double* x, double* y)
{
    // The heights of the two corners must differ. TriangleBands keeps to this by cutting a side
    // only where h lies strictly between its ends.
    const double t = (h - za) / (zb - za);
    *x = xa + t * (xb - xa);
    *y = ya + t * (yb - ya);
}

/// Plan and surface area of a plane polygon in space.
void GradientPolygonAreas(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
                          double* plan, double* surface)
{
    // The fan's cross products add up to a vector of twice the area; its length gives the surface,
    // its z part the plan. A rectangle of 3 by 1 m in plan that rises 4 m along the 3 gives (-8,
    // 0, 6), so plan 3 and surface 5. Fewer than three points give 0.
    double n[3] = {0.0, 0.0, 0.0};
    const std::size_t count = x.size();
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const double u[3] = {x[i] - x[0], y[i] - y[0], z[i] - z[0]};
        const double v[3] = {x[i + 1] - x[0], y[i + 1] - y[0], z[i + 1] - z[0]};
        n[0] += u[1] * v[2] - u[2] * v[1];
        n[1] += u[2] * v[0] - u[0] * v[2];
        n[2] += u[0] * v[1] - u[1] * v[0];
    }
    *plan = 0.5 * std::fabs(n[2]);
    *surface = 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}
} // namespace

KxDtmGradient::KxDtmGradient(KxDtmBase& model, const KxDtmViewSettings& settings, double density)
    : m_table(settings.gradientTableMode == 1), m_base(static_cast<std::uint32_t>(settings.gradientColor) & 0xFFFFFF)
{
    double step = settings.gradientStep;
    if (step > 0.0) {
        if (!model.GetMinMaxElevation(&m_lowest, &m_highest) || m_lowest > m_highest) return;
    } else {
        step = KxDtmContours::GetAutoInterval(model, 1.0, nullptr, &m_lowest, &m_highest);
    }
    if (!(step >= 0.00001) || !(density > 0.0)) return;
    m_width = step / density;
    m_first = KxDtmContours::GetFirstLevel(m_lowest, 0.0, m_width);
    if (m_table) {
        const std::size_t count = std::min(settings.gradientLevels.size(), settings.gradientColors.size());
        for (std::size_t k = 0; k < count; ++k) {
            if (!m_levels.empty() && std::fabs(settings.gradientLevels[k] - m_levels.back()) < 1e-7) continue;
            m_levels.push_back(settings.gradientLevels[k]);
            m_colors.push_back(settings.gradientColors[k]);
        }
        if (m_levels.size() < 2) return;
        // In table mode TriangleBands uses the width to step half of it off a level and land
        // inside the class beside it. Levels 10, 10.04 and 12 give 0.04, so the probed height is
        // 0.02 from the level.
        m_width = 0.1;
        for (std::size_t k = 1; k < m_levels.size(); ++k)
            m_width = std::min(m_width, m_levels[k] - m_levels[k - 1]);
    } else {
        if (!((m_highest - m_lowest) / m_width < KxDtmContours::kMaxLevels)) return;
        for (double k = 0.0; m_first + k * m_width < m_highest; k += 1.0)
            m_levels.push_back(m_first + k * m_width);
    }
    m_usable = true;
}

std::uint32_t KxDtmGradient::BlendColor(std::uint32_t c0, std::uint32_t c1, double a, double b, double v)
{
    const double t = (v - a) / (b - a);
    std::uint32_t result = 0;
    for (const int shift : {0, 8, 16}) {
        const int from = static_cast<int>((c0 >> shift) & 0xFF);
        const int to = static_cast<int>((c1 >> shift) & 0xFF);
        // Truncation pulls each channel towards c0: halfway from 0 to 255 is 127, halfway back
        // 128. Equal a and b make the fraction not finite, and the channel of c0 is taken.
        const double channel = from + std::trunc((to - from) * t);
        const int clamped = std::isfinite(channel) ? static_cast<int>(std::clamp(channel, 0.0, 255.0)) : from;
        result |= static_cast<std::uint32_t>(clamped) << shift;
    }
    return KxBitmap::CheckColor(result);
}

std::uint32_t KxDtmGradient::GetRampColor(std::uint32_t base, double lo, double hi, double v, bool signedMode)
{
    const std::uint32_t complement = KxBitmap::GetComplementaryColor(base);
    if (!signedMode) return BlendColor(complement, base, lo, hi, v);
    if (v > 0.0) return BlendColor(0xFFFFFF, base, 0.0, hi, v);
    // White would be reached a tenth of |lo| above zero. With lo = -10 the ramp runs from -10 to
    // 1, so a height of 0 is at 10/11 of the way and keeps a tinge of the complement.
    return BlendColor(complement, 0xFFFFFF, lo, std::fabs(lo) * 0.1, v);
}

std::int64_t KxDtmGradient::GetLevelColor(const std::vector<std::int32_t>& colors, const std::vector<double>& levels,
                                          double v)
{
    if (levels.empty() || v < levels.front()) return -1;
    // lower_bound finds the first level not below v. For levels 10, 20 and 30 a height of 10 gives
    // entry 0, 10.5 and 20 give entry 1, and anything above 30 has no colour.
    const auto at = std::lower_bound(levels.begin(), levels.end(), v);
    if (at == levels.end()) return -1;
    const auto k = static_cast<std::size_t>(at - levels.begin());
    return k < colors.size() ? colors[k] : -1;
}

double KxDtmGradient::ThinnedDensity(double lowest, double highest, double step, double density)
{
    if (!(step > 0.0)) return density;
    const double classes = (highest - lowest) / step * density;
    if (!(classes > kMaxClasses)) return density;
    // Each further power of ten halves the density once. 5000 classes, if over the limit, give
    // 500, 50 and 5, hence two divisions, a quarter of the density and 1250 classes.
    double value = std::floor(classes / 10.0);
    int divisions = 0;
    while (value > 10.0) {
        value = std::floor(value / 10.0);
        ++divisions;
    }
    return density / std::pow(2.0, divisions);
}

void KxDtmGradient::SetSignedTable(KxDtmBase& model, KxDtmViewSettings& settings)
{
    double first = 0.0, low = 0.0, high = 0.0;
    const double step = KxDtmContours::GetAutoInterval(model, 1.0, &first, &low, &high);
    settings.gradientLevels.clear();
    settings.gradientColors.clear();
    const auto base = static_cast<std::uint32_t>(settings.gradientColor) & 0xFFFFFF;
    // The signed ramp needs heights on both sides of zero. Otherwise the settings go back to
    // equidistant classes, with a step above 0 because 0 is read as automatic.
    if (step == 0.0 || high <= 0.0 || low >= 0.0) {
        settings.gradientTableMode = 0;
        settings.gradientStep = std::max(step, 0.001);
        if (settings.shadingMode != 2) settings.shadingMode = 0;
        return;
    }
    settings.gradientTableMode = 1;
    settings.gradientStep = step;
    settings.gradientLevels.push_back(low);
    settings.gradientColors.push_back(-1);
    // A level almost on the lowest height would make a sliver class: with low -5.00003 and a step
    // of 1, first moves from -5 to -4. The loop's end keeps the same margin below high.
    if (first - low < 0.00005) first += step;
    for (double k = 0.0; first + k * step < high - 0.00005 && settings.gradientLevels.size() <= kMaxClasses; k += 1.0) {
        const double level = first + k * step;
        settings.gradientLevels.push_back(level);
        settings.gradientColors.push_back(static_cast<std::int32_t>(GetRampColor(base, low, high, level, true)));
    }
    const auto top = static_cast<std::int32_t>(GetRampColor(base, low, high, high, true));
    settings.gradientLevels.push_back(high);
    settings.gradientColors.push_back(top);
    settings.gradientColor = top;
}

void KxDtmGradient::GetGradientData(KxDtmBase& model, const KxDtmViewSettings& settings, double density,
                                    std::vector<double>& levels, std::vector<std::int64_t>& colors)
{
    double low = 0.0;
    double high = 0.0;
    if (!model.GetMinMaxElevation(&low, &high) || low > high) return;
    const auto base = static_cast<std::uint32_t>(settings.gradientColor) & 0xFFFFFF;
    std::vector<double> outLevels;
    std::vector<std::int64_t> outColors;
    const auto add = [&](double level, std::int64_t color) {
        outLevels.push_back(level);
        outColors.push_back(color);
    };
    if (settings.gradientTableMode == 1) {
        const std::size_t m = std::min(settings.gradientLevels.size(), settings.gradientColors.size());
        if (m == 0) return;
        add(low, settings.gradientColors[0]);
        for (std::size_t k = 0; k < m; ++k) {
            const double level = settings.gradientLevels[k];
            if (!(level > low && level < high)) continue;
            // Two stops close together make a hard edge: the first ends the class below, the
            // second starts the one above. With heights from 0 to 100 and 10 entries they are 0.02
            // apart.
            add(level, settings.gradientColors[k]);
            add(level + (high - low) / static_cast<double>(m) * 0.002,
                k + 1 < m ? settings.gradientColors[k + 1] : static_cast<std::int64_t>(base));
        }
    } else {
        double step = settings.gradientStep > 0.0
                          ? settings.gradientStep
                          : KxDtmContours::GetAutoInterval(model, 1.0, nullptr, nullptr, nullptr);
        if (!(step >= 0.00001) || !(density > 0.0)) return;
        density = ThinnedDensity(low, high, step, density);
        const double w = step / density;
        const auto color = [&](double v) { return static_cast<std::int64_t>(GetRampColor(base, low, high, v, false)); };
        const double first = KxDtmContours::GetFirstLevel(low, 0.0, w);
        if (first > low) add(low, color(first - w / 2.0));
        for (double k = 0.0; first + k * w < high; k += 1.0) {
            const double c = first + k * w;
            add(c, color(c - w / 2.0));
            add(c + 0.002 * w, color(c + w / 2.0));
        }
    }
    add(high + 0.005, base);
    // The caller's lists are replaced here at the end, so the early returns leave them as they
    // were.
    levels = std::move(outLevels);
    colors = std::move(outColors);
}

double KxDtmGradient::Level(std::int64_t k) const
{
    if (!m_table) return m_first + static_cast<double>(k) * m_width;
    // Past the table's end the level lies above any real height, which ends the loop in
    // TriangleBands.
    return k < static_cast<std::int64_t>(m_levels.size()) ? m_levels[static_cast<std::size_t>(k)] : 1e20;
}

std::int64_t KxDtmGradient::ClassColor(double v) const
{
    if (m_table) return GetLevelColor(m_colors, m_levels, v);
    return GetRampColor(m_base, m_lowest, m_highest, v, false);
}

std::int64_t KxDtmGradient::FirstIndex(double zl) const
{
    // Levels well below the triangle cut nothing and leave its middle height alone.
    if (m_table)
        return std::max<std::int64_t>(0, std::lower_bound(m_levels.begin(), m_levels.end(), zl - 1e-5) -
                                             m_levels.begin() - 1);
    // One index is given away so that rounding cannot skip a level. With m_first 10, width 2 and
    // zl 15 the result is 1, level 12, and the loop passes over levels not above zl.
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor((zl - 1e-5 - m_first) / m_width)) - 1);
}

void KxDtmGradient::TriangleBands(const double x[3], const double y[3], const double z[3], const BandSink& sink) const
{
    const int lo = (z[1] < z[0]) ? ((z[2] < z[1]) ? 2 : 1) : ((z[2] < z[0]) ? 2 : 0);
    const int hi = (z[1] >= z[0]) ? ((z[2] >= z[1]) ? 2 : 1) : ((z[2] >= z[0]) ? 2 : 0);
    // The two choices never pick the same corner (a strict and a non-strict comparison).
    const int mid = 3 - lo - hi;
    const int hiCorner = hi;
    double zl = z[lo];
    double zh = z[hiCorner];
    double zm = z[mid];
    // A flat triangle has no height range to place in a class, so with equidistant levels and at
    // the table's ends it is widened by 1e-7. Exactly at the table's first level the upper height
    // moves, which puts it in class 1 rather than below the table, where there is no colour.
    if (zh - zl < 5e-8) {
        if (!m_table) {
            zl -= 1e-7;
        } else if (std::fabs(zl - m_levels.front()) < 1e-7) {
            zh += 1e-7;
        } else if (std::fabs(zl - m_levels.back()) < 1e-7) {
            zl -= 1e-7;
        }
        zm = 0.5 * (zl + zh);
    }
    const int corner[3] = {lo, mid, hiCorner};
    const double cz[3] = {zl, zm, zh};
    std::vector<double> px, py, pz;
    const auto flush = [&](int klass, double value) {
        // The sink gets the working lists by reference and they are emptied right after, so it
        // must copy what it keeps.
        sink(px, py, pz, klass, ClassColor(value));
        px.clear();
        py.clear();
        pz.clear();
    };
    const auto add = [&](double ax, double ay, double az) {
        px.push_back(ax);
        py.push_back(ay);
        pz.push_back(az);
    };
    const auto addCorner = [&](int c) { add(x[corner[c]], y[corner[c]], z[corner[c]]); };
    std::int64_t k = m_table ? 0 : FirstIndex(zl);
    double h = Level(k);
    if (zh <= h) {
        addCorner(0);
        addCorner(1);
        addCorner(2);
        flush(static_cast<int>(k), h - m_width / 2.0);
        return;
    }
    bool cut = false;
    double previous = 0.0;
    double prevA[2] = {0.0, 0.0};
    double prevB[2] = {0.0, 0.0};
    std::int64_t lastK = k;
    for (; h < zh; h = Level(++k)) {
        // A middle corner exactly at the level is lifted slightly, so the cut falls on the lower
        // side next to it. Corners are still output with their own heights.
        if (std::fabs(zm - h) < 1e-6) {
            zm += 5e-8;
            if (zm > zh) zm = zh - 2e-6;
        }
        if (!(zl < h)) continue;
        double a[2];
        double b[2];
        int found = 0;
        // The cut runs from a, on the path from lowest over middle to highest corner, to b on the
        // long side. This fixed order of a and b keeps the outlines from crossing themselves.
        if (h < zm) {
            GradientCut(x[lo], y[lo], zl, x[mid], y[mid], zm, h, &a[0], &a[1]);
            ++found;
        } else if (zm < h) {
            GradientCut(x[mid], y[mid], zm, x[hiCorner], y[hiCorner], zh, h, &a[0], &a[1]);
            ++found;
        }
        GradientCut(x[lo], y[lo], zl, x[hiCorner], y[hiCorner], zh, h, &b[0], &b[1]);
        for (int c = 0; c < 3 && found == 0; ++c) {
            if (std::fabs(cz[c] - h) < 1e-6) {
                a[0] = x[corner[c]];
                a[1] = y[corner[c]];
                found = 1;
            }
        }
        if (found == 0) continue;
        // Each level closes the band below it. Corner heights 0, 5 and 10 with levels 4 and 8 give
        // lowest, a, b; then old b, old a, middle, new a, new b; and after the loop b, a, highest.
        if (!cut) {
            addCorner(0);
            if (zm < h) addCorner(1);
        } else {
            add(prevB[0], prevB[1], previous);
            add(prevA[0], prevA[1], previous);
            if (previous < zm && zm < h) addCorner(1);
        }
        add(a[0], a[1], h);
        add(b[0], b[1], h);
        flush(static_cast<int>(k), h - m_width / 2.0);
        cut = true;
        previous = h;
        lastK = k;
        std::copy(a, a + 2, prevA);
        std::copy(b, b + 2, prevB);
    }
    if (cut) {
        add(prevB[0], prevB[1], previous);
        add(prevA[0], prevA[1], previous);
        if (previous < zm) addCorner(1);
        addCorner(2);
        // Above a table's last level the probed height has no colour, so Draw leaves this band
        // unfilled.
        flush(static_cast<int>(lastK + 1), previous + m_width / 2.0);
        return;
    }
    // No level cut the triangle, and h is now the first one not below its highest corner, so it
    // lies whole in class k.
    addCorner(0);
    addCorner(1);
    addCorner(2);
    flush(static_cast<int>(k), h - m_width / 2.0);
}

int KxDtmGradient::Draw(KxDtmBase& model, KxDtmDrawArea& area,
                        const std::function<std::uint32_t(double, std::uint32_t)>& shade) const
{
    if (!m_usable) return 1;
    kxw::DC& dc = area.Dc();
    QPolygon polygon;
    return area.DrawTriangles(model, true, [&](const std::int64_t*, const double* x, const double* y, const double* z) {
        const double s =
            shade ? KxDtmBase::GetPlaneSlope(x[0], y[0], z[0], x[1], y[1], z[1], x[2], y[2], z[2], nullptr, 2) : 0.0;
        TriangleBands(x, y, z,
                      [&](const std::vector<double>& bx, const std::vector<double>& by, const std::vector<double>&, int,
                          std::int64_t color) {
                          if (color < 0) return;
                          polygon.clear();
                          for (std::size_t i = 0; i < bx.size(); ++i)
                              polygon << area.Map(bx[i], by[i]);
                          const auto filled =
                              shade ? shade(s, static_cast<std::uint32_t>(color)) : static_cast<std::uint32_t>(color);
                          dc.FillPolygon(polygon, KxBitmap::ToQColor(filled));
                      });
    });
}

std::int64_t KxDtmGradient::TriangleAreas(const double x[3], const double y[3], const double z[3], bool bands,
                                          KxDtmGradientAreas& out) const
{
    if (!m_usable) return 0;
    const auto add = [&](const std::vector<double>& bx, const std::vector<double>& by, const std::vector<double>& bz,
                         int klass, std::int64_t color) {
        out.x.insert(out.x.end(), bx.begin(), bx.end());
        out.y.insert(out.y.end(), by.begin(), by.end());
        out.z.insert(out.z.end(), bz.begin(), bz.end());
        // ends holds the running corner count, so polygons of 3 and 5 corners added to an empty
        // result give 3 and 8.
        out.ends.push_back(static_cast<std::uint32_t>(out.x.size()));
        out.colors.push_back(color);
        out.classes.push_back(klass);
    };
    const std::size_t before = out.ends.size();
    if (bands) {
        TriangleBands(x, y, z, add);
    } else {
        const double mean = (z[0] + z[1] + z[2]) / 3.0;
        const auto at = std::lower_bound(m_levels.begin(), m_levels.end(), mean);
        add({x[0], x[1], x[2]}, {y[0], y[1], y[2]}, {z[0], z[1], z[2]}, static_cast<int>(at - m_levels.begin()),
            ClassColor(mean));
    }
    return static_cast<std::int64_t>(out.ends.size() - before);
}

std::vector<KxDtmGradientClassArea> KxDtmGradient::ClassAreas(KxDtmBase& model) const
{
    std::vector<KxDtmGradientClassArea> areas(m_levels.size() + 1);
    if (!m_usable) return areas;
    KxDtmTriangleWalk walk(model);
    std::int64_t tri[3];
    double x[3], y[3], z[3];
    while (walk.Next(tri, x, y, z)) {
        if (walk.Invisible(tri) != 0) continue;
        TriangleBands(x, y, z,
                      [&](const std::vector<double>& bx, const std::vector<double>& by, const std::vector<double>& bz,
                          int klass, std::int64_t) {
                          double plan = 0.0;
                          double surface = 0.0;
                          GradientPolygonAreas(bx, by, bz, &plan, &surface);
                          // Equidistant levels go on past the list in Level(), so the class is
                          // held to the last entry, which takes what lies above the last listed
                          // level.
                          const auto k = std::min(static_cast<std::size_t>(std::max(klass, 0)), areas.size() - 1);
                          areas[k].plan += plan;
                          areas[k].surface += surface;
                      });
    }
    return areas;
}
