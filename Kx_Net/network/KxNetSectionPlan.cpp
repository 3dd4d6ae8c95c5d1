// KxNetSectionPlan: the section plan of a section line and the reader of the section file (see the header).

#include "network/KxNetSectionPlan.h"

#include "adjust/KxNetSheetTarget.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace kxnetsectionplan
{
constexpr int kSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};

/// A black pen with the layer's weight, or with the given weight.
std::uint32_t LayerPen()
{
    return KxLayer::ComposeWeightColor(0, 0, 0, 1, 1);
}
std::uint32_t WeightPen(int weight)
{
    return KxLayer::ComposeWeightColor(0, 0, weight, 0, 1);
}

/// Paper centimetres of the sheet to its plan units (running distance, height change).
class Paper
{
public:
    Paper(double o, double r, double d0) : m_o(o), m_r(r), m_d0(d0) {}
    double X(double cm) const { return (cm - 3) / m_o + m_d0; }
    double Y(double cm) const { return (cm - 12.5) / m_r; }
    /// A length on paper (text heights, symbol sizes) in the plan's vertical units.
    double H(double cm) const { return cm / m_r; }

private:
    double m_o;
    double m_r;
    double m_d0;
};

/// A line through paper points (cm); false when the store refused a point.
bool Run(KxDrawBase& sheet, const Paper& at, std::initializer_list<std::pair<double, double>> points)
{
    int draw = 0;
    for (const auto& [x, y] : points) {
        if (!sheet.AddToLine(at.X(x), at.Y(y), draw)) return false;
        draw = 1;
    }
    sheet.Close();
    return true;
}

bool Text(KxDrawBase& sheet, const Paper& at, double x, double y, double height, const QString& text,
          double angle = 0)
{
    return sheet.AddText(at.X(x), at.Y(y), at.H(height), text, angle) != 0;
}

QString Signed(double value, int decimals)
{
    return (value >= 0 ? QStringLiteral("+") : QString()) + QString::number(value, 'f', decimals);
}

/// The corner marks, the frame and the title box.
bool DrawFrame(KxDrawBase& sheet, const Paper& at, double w, const KxNetSectionPlan::Settings& s,
               const QString& name)
{
    bool ok = true;
    sheet.SetLayer(QStringLiteral("FRAME"), 0);
    sheet.SetPen(LayerPen());
    sheet.SetLineStyle(1, 1.0);
    ok = ok && Run(sheet, at, {{2.5, 0.01}, {0.01, 0.01}, {0.01, 2}});
    ok = ok && Run(sheet, at, {{0.01, 27.7}, {0.01, 29.69}, {2, 29.69}});
    ok = ok && Run(sheet, at, {{w - 2, 29.69}, {w - 0.01, 29.69}, {w - 0.01, 27.7}});
    ok = ok && Run(sheet, at, {{w - 0.01, 2}, {w - 0.01, 0.01}, {w - 2, 0.01}});
    sheet.SetPen(WeightPen(4));
    ok = ok && Run(sheet, at, {{2.5, 0.5}, {w - 0.5, 0.5}, {w - 0.5, 29.2}, {2.5, 29.2}, {2.5, 0.5}});
    sheet.SetLayer(QStringLiteral("LEGEND"), 0);
    sheet.SetPen(LayerPen());
    sheet.SetFont(0, 0.8, 90);
    ok = ok && Run(sheet, at, {{w - 18, 20.3}, {w - 1, 20.3}, {w - 1, 28.7}, {w - 18, 28.7}, {w - 18, 20.3}});
    sheet.SetTextAlign(12);
    const double centre = w - 9.5;
    ok = ok && Text(sheet, at, centre, 26.7, 0.5, s.title);
    ok = ok && Text(sheet, at, centre, 24.7, 0.35, QStringLiteral("Section plan of height displacement"));
    ok = ok && Text(sheet, at, centre, 22.7, 0.35, name);
    sheet.SetFont(0, 1.0, 90);
    return ok;
}

/// The millimetre scale of the height changes on the axis at x.
bool DrawChangeScale(KxDrawBase& sheet, const Paper& at, double axis, double r)
{
    sheet.SetLayer(QStringLiteral("LEGEND"), 0);
    sheet.SetPen(WeightPen(3));
    sheet.SetLineStyle(1, 1.0);
    bool ok = Run(sheet, at, {{axis, 1}, {axis, 15.5}});
    int step = kSteps[std::size(kSteps) - 1];
    for (const int d : kSteps) {
        if (d * 0.001 * r <= 0.4) continue;
        step = d;
        break;
    }
    sheet.SetTextAlign(21);
    for (int i = -5; i <= 5; ++i) {
        const double y = 12.5 + i * step * 0.001 * r;
        if (i == 0 || y < 9.7 || y > 15.3) continue;
        ok = ok && Run(sheet, at, {{axis, y}, {axis + 0.1, y}});
        ok = ok && Text(sheet, at, axis + 0.2, y, 0.25, QStringLiteral("%1 mm").arg(i * step));
    }
    return ok;
}

/// The metre labels are whole numbers ("%d m"): heights beyond them cannot be labelled.
constexpr double kLabelledHeight = std::numeric_limits<int>::max();

/// The metre step of the height profile (y = v x k + b): the first step whose band length exceeds 0.6 cm; 0 when
/// even the longest one is shorter, so that no step can divide the heights.
double MetreStep(double k)
{
    for (const int s : kSteps)
        if (s * k > 0.6) return s;
    return 0;
}

/// Whether the metre scale can step and label the provisional heights of a section.
bool ScalableHeights(const KxNetSectionPlan::Section& section, double k)
{
    for (const KxNetSectionPlan::Record& p : section.records)
        if (!(std::abs(p.provisional) <= kLabelledHeight)) return false;
    return MetreStep(k) > 0;
}

/// The metre scale of the height profile up to the highest height.
bool DrawReliefScale(KxDrawBase& sheet, const Paper& at, double axis, double k, double b, double highest)
{
    const double step = MetreStep(k);
    sheet.SetLayer(QStringLiteral("HEIGHT RELIEF"), 0);
    bool ok = true;
    // The heights from -1000 steps on, but only those above the foot of the band (y > 1) get a tick: start a step
    // below the foot instead of counting up from far beneath it.
    const double belowFoot = std::floor((1 - b) / (step * k)) - 1;
    for (double n = std::max(-1000.0, belowFoot); n * step <= highest; ++n) {
        const double v = n * step;
        const double y = v * k + b;
        if (y <= 1) continue;
        ok = ok && Run(sheet, at, {{axis, y}, {axis + 0.1, y}});
        ok = ok && Text(sheet, at, axis + 0.2, y, 0.25, QStringLiteral("%1 m").arg(std::lround(v)));
    }
    return ok;
}

/// The segment from the last point of a layer's line to (x, y) on that layer.
bool Segment(KxDrawBase& sheet, const Paper& at, const QString& layer, std::pair<double, double> from,
             std::pair<double, double> to)
{
    sheet.SetLayer(layer, 0);
    return Run(sheet, at, {from, to});
}
} // namespace kxnetsectionplan

QString KxNetSectionPlan::Section::Name() const
{
    QString name = header;
    name.remove(u' ');
    return name;
}

bool KxNetSectionPlan::ReadFile(const QString& path, std::vector<Section>& sections)
{
    sections.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(file.readAll());
    for (QString row : text.split(QStringLiteral("\r\n"))) {
        row.remove(QChar(26));
        if (row.size() >= 33 && row.at(16) == u'-') {
            sections.push_back({row.left(33), {}});
            continue;
        }
        if (row.size() < 50 || sections.empty()) continue;
        Record record;
        record.name = row.left(16).trimmed();
        record.pointMark = row.at(16) == u'+';
        record.distance = row.mid(17, 9).trimmed().toDouble();
        record.legMark = row.at(26) == u'+';
        record.provisional = row.mid(27, 11).trimmed().toDouble();
        record.adjusted = row.mid(39, 11).trimmed().toDouble();
        sections.back().records.push_back(record);
    }
    return true;
}

bool KxNetSectionPlan::Draw(KxNetSheetTarget& target, const Section& section, const Settings& s)
{
    using namespace kxnetsectionplan;
    const QString name = section.Name();
    if (name.isEmpty() || section.records.size() < 2) return true;
    double d0 = section.records.front().distance, d1 = d0;
    double h0 = section.records.front().provisional, h1 = h0;
    for (const Record& p : section.records) {
        d0 = std::min(d0, p.distance);
        d1 = std::max(d1, p.distance);
        h0 = std::min(h0, p.provisional);
        h1 = std::max(h1, p.provisional);
    }
    const double k = 23 * 0.25 / std::max(1.0, h1 - h0);
    const double hh = s.labelHeight;
    const bool labels = hh > 0.02;
    if (labels && !ScalableHeights(section, k)) return false;
    const double o = s.horizontalScale * 100 * s.stretch;
    const double r = s.verticalFactor * 100;
    const double t = (d1 - d0) * o;
    const double w = std::max(21.0, t + 5.2);
    const double params[8] = {-(3 - d0 * o) / o, -12.5 / r, o, 0, 0, r, w, 29.7};
    KxDrawBase* store = target.StartSheet(params, 1, 1, name);
    if (!store) return false;
    KxDrawBase& sheet = *store;
    const Paper at(o, r, d0);
    bool ok = DrawFrame(sheet, at, w, s, name);
    sheet.SetClipWindow(at.X(3), at.Y(1), at.X(t + 4.2), at.Y(24));
    const double b = hh * 12 + 1.3 - k * h0;
    ok = ok && DrawChangeScale(sheet, at, t + 3.2, r);
    if (labels) ok = ok && DrawReliefScale(sheet, at, t + 3.2, k, b, h1);
    const QString change = s.temporaryMode ? QStringLiteral("DEFORMATION") : QStringLiteral("HEIGHT MOVE");
    sheet.SetLayer(change, 0);
    sheet.SetPen(WeightPen(6));
    sheet.SetLineStyle(1, 1.0);
    ok = ok && Run(sheet, at, {{3, 12.5}, {t + 4.2, 12.5}});
    if (labels) ok = ok && Segment(sheet, at, QStringLiteral("ALTITUDES"), {3, 1}, {t + 4.2, 1});
    const QString significant = QStringLiteral("SIGNIFICANT");
    std::pair<double, double> last, lastRelief;
    for (std::size_t i = 0; i < section.records.size(); ++i) {
        const Record& p = section.records[i];
        const double rise = p.adjusted - p.provisional;
        const double x = (p.distance - d0) * o + 3;
        const double y = rise * r + 12.5;
        const std::pair<double, double> here{x, y}, relief{x, p.provisional * k + b};
        if (i > 0) ok = ok && Segment(sheet, at, p.legMark ? significant : change, last, here);
        ok = ok && Segment(sheet, at, p.pointMark ? significant : change, here, {x, 12.5});
        sheet.SetLayer(QStringLiteral("POINTSYMBOLS"), 0);
        ok = ok && sheet.AddSymbol(99, at.X(x), at.Y(y), at.H(0.1), 0, 0, &p.name) != 0;
        const double n = s.nameHeight;
        if (n > 0.02) {
            sheet.SetLayer(QStringLiteral("POINTNAMES"), 0);
            sheet.SetTextAlign(rise > 0 ? 21 : 23);
            ok = ok && Text(sheet, at, x, rise > 0 ? y + n : y - n, n, QString(p.name).remove(u' '), 90);
        }
        if (p.pointMark) {
            sheet.SetLayer(significant, 0);
            ok = ok && sheet.AddSymbol(7, at.X(x), at.Y(23.5), at.H(1), 180) != 0;
        }
        if (labels) {
            ok = ok && Segment(sheet, at, QStringLiteral("ALTITUDES"), {x, 1}, {x, 1.2});
            sheet.SetTextAlign(21);
            ok = ok && Text(sheet, at, x, 1.2 + hh, hh, QString::number(p.provisional, 'f', s.decimals), 90);
            sheet.SetLayer(change, 0);
            ok = ok && Text(sheet, at, x, 1.2 + 12 * hh, hh, Signed(rise, s.decimals), 90);
            if (i > 0) ok = ok && Segment(sheet, at, QStringLiteral("HEIGHT RELIEF"), lastRelief, relief);
        }
        last = here;
        lastRelief = relief;
    }
    sheet.Close();
    target.EndSheet();
    return ok;
}
