// KxNetPlot: the network plan's sheet, its layers and its legend page (see the header).

#include "network/KxNetPlot.h"

#include "adjust/KxNetSheetTarget.h"
#include "api/KxGeo.h"
#include "api/KxNetObs.h"
#include "api/KxProject.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"
#include "network/KxNetwork.h"
#include "objects/KxLayer.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kxnetplot
{
// Gon per radian (200 / pi); the next constant is degrees per radian (180 / pi).
constexpr double kRho = 63.66197723;
constexpr double kDegrees = 57.29577951308232;
constexpr double kInfinite = 1e100;

/// A line through legend points (cm).
void Run(KxDrawBase& page, std::initializer_list<QPointF> points)
{
    // Only the first point is passed with 0, which begins a new line; the later ones continue it
    // with 1.
    int draw = 0;
    for (const QPointF& p : points) {
        page.AddToLine(p.x(), p.y(), draw);
        draw = 1;
    }
    page.Close();
}

/// Ticks and bar of length l from x on row y.
void Bar(KxDrawBase& page, double x, double y, double l)
{
    Run(page, {{x, y - 0.1}, {x, y + 0.1}});
    Run(page, {{x, y}, {x + l, y}});
    Run(page, {{x + l, y + 0.1}, {x + l, y - 0.1}});
}

/// Every ellipse record with one of the flags, in list order.
void ForEachEllipse(const KxNetwork& network, std::uint32_t flags, const std::function<void(const NETELLIPSE&)>& f)
{
    // One common bit is enough for a record to pass: mask 3 picks records with a plan ellipse,
    // mask 4 those with a height error. A record with both is visited by either pass.
    for (std::int64_t n = 0; n < network.GetEllipseCount(); ++n) {
        NETELLIPSE e;
        e.point = network.GetEllipse(n, &e.bearing, &e.major, &e.minor, &e.heightError, &e.flags, &e.secondPoint);
        if (e.flags & flags) f(e);
    }
}

// The order serves two callers: AddLegendScaleBar reads entries 0 to 2 (dm, cm, mm), the plan
// scale bar in Start reads entries 2 to 4 (mm, m, km). Moving an entry would mislabel one of the
// bars.
const QString kUnits[] = {QStringLiteral("dm"), QStringLiteral("cm"), QStringLiteral("mm"), QStringLiteral("m"),
                          QStringLiteral("km")};
} // namespace kxnetplot

KxNetPlot::KxNetPlot(KxNetwork& network, KxNetSheetTarget& target) : m_network(network), m_target(target) {}

// Shared by the plan sheet and the legend page, so that a weight gives the same pen on both.
std::uint32_t KxNetPlot::Pen(int weight)
{
    return weight == 0 ? KxLayer::ComposeWeightColor(0, 0, 0, 1, 1) : KxLayer::ComposeWeightColor(0, 0, weight, 0, 1);
}

// Gives centimetres on paper from the sheet's lower left corner, for a network index from 0. At
// 1:1000 the factor is 0.1 cm per metre, so a point 50 m east of the origin lands at 5 cm. Start
// must have set origin and factor.
QPointF KxNetPlot::Paper(std::int64_t point) const
{
    double x = 0, y = 0;
    m_network.GetNetPointCoords(point, &x, &y, nullptr);
    return {(x - m_originEast) * m_factor, (y - m_originNorth) * m_factor};
}

// Takes paper centimetres and converts each point to the sheet's plan units, so callers can do
// their geometry in paper lengths. Needs the sheet opened by Start.
void KxNetPlot::Line(std::initializer_list<QPointF> points)
{
    int draw = 0;
    for (const QPointF& p : points) {
        m_sheet->AddToLine(PlanX(p.x()), PlanY(p.y()), draw);
        draw = 1;
    }
    m_sheet->Close();
}

// Sets layer, line style and pen together, so a plot step does not inherit the state the previous
// one left behind.
void KxNetPlot::Layer(const QString& name, int weight, int lineType)
{
    m_sheet->SetLayer(name, 0);
    m_sheet->SetLineStyle(lineType, 1.0);
    m_sheet->SetPen(Pen(weight));
}

// Rows are 1 cm apart; the first call after Start gives 12.
double KxNetPlot::NextLegendRow()
{
    m_legendY -= 1;
    return m_legendY;
}

// The legend page is opened only in Finish, after the plan sheet has ended, so its drawing is
// stored here and run later. A step must capture its values by copy, since the locals of the plot
// method are gone by then.
void KxNetPlot::AddLegend(std::function<void(KxDrawBase&)> step)
{
    m_legend.push_back(std::move(step));
}

void KxNetPlot::AddLegendText(const QString& text)
{
    // The row is copied now, because m_legendY will have moved on when the step runs.
    const double y = m_legendY;
    AddLegend([y, text](KxDrawBase& page) { page.AddText(3, y, 0.35, text); });
}

// Must succeed before any of the plot methods: it sets the sheet, the paper transformation and the
// first legend row. On false no sheet is open and Finish returns false as well.
bool KxNetPlot::Start(double scale, double symbol, double nameHeight, double labelHeight,
                      const std::vector<bool>& switches)
{
    double w = 0, h = 0;
    KxRect extent;
    // The negated comparison also turns away a NaN scale. Of GetPlotScale only the return value
    // counts here; w and h merely receive its output.
    if (!(scale > 0) || m_network.GetPlotScale(w, h, false) == 0 || !m_network.GetPlotExtent(extent)) return false;
    const double width = extent.right - extent.left;
    const double height = extent.top - extent.bottom;
    // The margin on each side is half a percent of width plus height: an extent of 400 m by 200 m
    // grows by 3 m all round.
    const double grow = (width + height) * 0.01 * 0.5;
    m_scale = scale;
    m_factor = scale * 100;
    m_originEast = extent.left - grow;
    m_originNorth = extent.bottom - grow;
    const double sheetWidth = (width + 2 * grow) * m_factor;
    // At 1:1000 that extent gives a sheet of 40.6 cm by 20.6 cm; flat networks still get a height
    // of 15 cm.
    const double sheetHeight = std::max(15.0, (height + 2 * grow) * m_factor);
    const double params[8] = {m_originEast, m_originNorth, m_factor, 0, 0, m_factor, sheetWidth, sheetHeight};
    m_sheet = m_target.StartSheet(params, 1, 0, QString());
    if (!m_sheet) return false;
    m_sheet->SetFont(0, 1.0, 90);
    // Switches missing at the end of a short list count as off.
    const auto on = [&switches](std::size_t k) { return k < switches.size() && switches[k]; };
    // Symbol and text sizes arrive in millimetres; the plot methods work in centimetres.
    if (on(1) && symbol > 0.001) PlotPointSymbols(symbol / 10);
    if (on(2) && nameHeight > 0.001) PlotPointNames(symbol / 10, nameHeight / 10, labelHeight / 10);
    // Row 13 belongs to the plan scale; NextLegendRow counts down from it.
    m_legendY = 13;
    const QString title = m_network.GetTitle();
    // This step has to stay the first one in the list: it sets the layer, font, pen and text
    // alignment that the later legend steps rely on.
    AddLegend([title, scale](KxDrawBase& page) {
        page.SetLayer(QStringLiteral("LEGEND"), 0);
        page.SetFont(0, 1.0, 90);
        page.SetTextAlign(12);
        page.AddText(11, 17, 0.5, QStringLiteral("Legend"));
        page.AddText(11, 15.5, 0.35, title);
        page.SetPen(Pen(3));
        page.SetLineStyle(1, 1.0);
        page.SetTextAlign(21);
        page.AddText(3, 13, 0.35, QStringLiteral("Plan scale:"));
        page.AddText(7.5, 13, 0.35, KxDrawBase::FormatScale(scale, 1));
        // Starts with the length of 1 mm on the ground and goes up by tens until the bar reaches
        // 1.9 cm. At 1:1000 it starts at 0.0001 cm and ends at 10 cm for 100 m, which is then
        // halved to 5 cm and "50 m".
        int unit = 0;
        double count = 1, length = scale * 0.1;
        while (length < 1.9) {
            // After 1000 of a unit the next larger one takes over; the limit of 999.9 allows for
            // rounding in the products.
            if (unit < 2 && count > 999.9) { // up to km: the texts start at mm
                ++unit;
                count *= 0.001;
            }
            count *= 10;
            length *= 10;
        }
        // The loop can end just below 19 cm. A fifth or a half of it brings the bar to at most 5.5
        // cm and keeps the label round: at 1:750, 13.3 cm for 100 m become 2.67 cm for 20 m.
        if (length > 10.5) {
            length *= 0.2;
            count *= 0.2;
        }
        if (length > 5.5) {
            length *= 0.5;
            count *= 0.5;
        }
        kxnetplot::Bar(page, 11, 13, length);
        // Adding 0.5 before the cast rounds the count, which may lie slightly below the whole
        // number.
        page.AddText(11 + length + 0.5, 13, 0.35,
                     QStringLiteral("%1 %2").arg(static_cast<int>(count + 0.5)).arg(kxnetplot::kUnits[unit + 2]));
    });
    if (symbol > 0.001) {
        const double y = NextLegendRow();
        const double size = symbol / 10;
        AddLegend([y, size](KxDrawBase& page) {
            page.AddText(3, y, 0.35, QStringLiteral("Point symbols:"));
            AddControlSymbol(page, 7.5, y, size, 0, nullptr);
            page.AddText(8, y, 0.35, QStringLiteral("Control point"));
            page.AddSymbol(1, 13, y, size, 0);
            page.AddText(14, y, 0.35, QStringLiteral("New point"));
        });
    }
    return true;
}

// Ends the plan sheet first, then opens the legend page and replays the stored steps in the order
// they were added. No plot method may follow, since the sheet pointer is cleared.
bool KxNetPlot::Finish()
{
    if (!m_sheet) return false;
    m_sheet->Close();
    m_target.FitSheet(*m_sheet);
    m_target.EndSheet();
    // Makes a second call return false instead of ending the sheet again.
    m_sheet = nullptr;
    const double params[8] = {0, 0, 1, 0, 0, 1, 21, 29.7};
    KxDrawBase* page = m_target.StartSheet(params, 1, 3, QStringLiteral("Legend / Title Box of Network Plan"));
    if (!page) return false;
    for (const auto& step : m_legend)
        step(*page);
    // The steps may have left another pen or line style, so the frame sets its own.
    page->SetLayer(QStringLiteral("LEGEND"), 0);
    page->SetPen(Pen(3));
    page->SetLineStyle(1, 1.0);
    // The frame closes 1.5 cm below the last row used: with the last row at 9 it runs from 7.5 up
    // to 18.
    const double y = m_legendY - 1.5;
    kxnetplot::Run(*page, {{2, y}, {20, y}, {20, 18}, {2, 18}, {2, y}});
    m_target.EndSheet();
    return true;
}

bool KxNetPlot::AddControlSymbol(KxDrawBase& sheet, double x, double y, double size, double height,
                                 const QString* name)
{
    // The sheet's plan units: the caller's paper position converted by the caller; sizes in the same units.
    const double e = 1.4 * size;
    if (!sheet.AddSymbol(5, x, y, e, 0, height, name)) return false;
    const int first = sheet.AddToLine(x - 0.433 * e, y - 0.5 * e, 0);
    const int second = sheet.AddToLine(x + 0.433 * e, y - 0.5 * e, 1);
    sheet.Close();
    // Success needs both line points accepted; a result of 0 from AddToLine counts as failure.
    return first != 0 && second != 0;
}

void KxNetPlot::PlotPointSymbols(double size)
{
    Layer(QStringLiteral("POINTSYMBOLS"), 0, 0);
    // Network indices of the points in the block of fixed records. Those records number points
    // from 1, hence the subtraction of 1.
    std::set<std::int64_t> control;
    std::int64_t count = 0;
    const std::int64_t start = m_network.GetObsBlock(kxNetFixed, &count);
    // In temporary mode the set stays empty, so every point gets the plain symbol.
    if (!m_network.IsTemporaryMode())
        for (std::int64_t k = start; k < start + count; ++k)
            control.insert(m_network.GetObs(k).from - 1);
    for (std::int64_t i = 0; i < m_network.GetNetPointCount(); ++i) {
        double z = 0;
        m_network.GetNetPointCoords(i, nullptr, nullptr, &z);
        const QString name = m_network.GetNetPointName(i);
        const QPointF p = Paper(i);
        if (control.contains(i))
            AddControlSymbol(*m_sheet, PlanX(p.x()), PlanY(p.y()), Ground(size), z, &name);
        else
            m_sheet->AddSymbol(1, PlanX(p.x()), PlanY(p.y()), Ground(size), 0, z, &name);
    }
}

// Sizes are in centimetres: s the point symbol, h the name, hh the height label.
void KxNetPlot::PlotPointNames(double s, double h, double hh)
{
    Layer(QStringLiteral("POINTNAMES"), 0, 0);
    m_sheet->SetTextAlign(11);
    for (std::int64_t i = 0; i < m_network.GetNetPointCount(); ++i) {
        double x = 0, y = 0, z = 0;
        const std::uint32_t validity = m_network.GetNetPointCoords(i, &x, &y, &z);
        const QPointF p = Paper(i);
        // Where a height label is wanted and the point has a height (bit 4), the name moves up to
        // leave room below it. With h = 0.3 the offset is 0.075 instead of -0.15.
        const double dy = hh >= 0.01 && (validity & 4) ? 0.25 * h : -0.5 * h;
        m_sheet->AddText(PlanX(p.x() + 0.8 * s), PlanY(p.y() + dy), Ground(h), m_network.GetNetPointName(i).trimmed(),
                         0, 0, z, 0, 0, &x, &y, &z);
    }
}

// Counterpart of PlotPointNames with the same sizes: it fills the space left free under the name.
void KxNetPlot::PlotHeights(double s, double h, double hh, int decimals)
{
    if (hh < 0.001) return;
    Layer(QStringLiteral("ALTITUDES"), 0, 0);
    m_sheet->SetTextAlign(11);
    const std::vector<double>& adjusted = m_network.ProvisionalCoordinates();
    const std::int64_t n = m_network.GetNetPointCount();
    for (std::int64_t i = 0; i < n; ++i) {
        double x = 0, y = 0, z = 0;
        // Points without a valid height get no label.
        if (!(m_network.GetNetPointCoords(i, &x, &y, &z) & 4)) continue;
        // The coordinate vector is read in blocks of n values, heights in the third: with 5
        // points, point 1 has its height in slot 11. If the vector is too short, the network's
        // stored height is shown.
        const std::size_t slot = static_cast<std::size_t>(2 * n + i);
        const double value = slot < adjusted.size() ? adjusted[slot] : z;
        const QPointF p = Paper(i);
        // Without names the label is centred beside the point; otherwise it drops below the name.
        const double dy = h < 0.01 ? -0.5 * hh : -1.25 * hh;
        m_sheet->AddText(PlanX(p.x() + 0.8 * s), PlanY(p.y() + dy), Ground(hh),
                         QString::number(value, 'f', std::clamp(decimals, 0, 10)), 0, 0, z, 0, 0, &x, &y, &z);
    }
}

// Hands each record of the kind to f as a leg in paper centimetres, with its unit vector from the
// station towards the target. Record numbers start at 1, leg numbers at 0.
void KxNetPlot::ForEachLeg(int kind, double shortest, const std::function<void(const Leg&)>& f) const
{
    std::int64_t count = 0;
    const std::int64_t start = m_network.GetObsBlock(kind, &count);
    for (std::int64_t k = start; k < start + count; ++k) {
        const KxNetObs& obs = m_network.GetObs(k);
        Leg leg{obs.from - 1, obs.to - 1, Paper(obs.from - 1), Paper(obs.to - 1), {}, 0};
        leg.length = std::hypot(leg.to.x() - leg.from.x(), leg.to.y() - leg.from.y());
        // Also keeps the division below away from zero, as long as shortest is not negative.
        if (leg.length <= shortest) continue;
        leg.u = (leg.to - leg.from) / leg.length;
        f(leg);
    }
}

void KxNetPlot::PlotDistances()
{
    std::int64_t count = 0;
    m_network.GetObsBlock(kxNetDistance, &count);
    // Leaves before the layer and the legend row, so that a kind without records leaves no trace
    // on either page.
    if (count <= 0) return;
    Layer(QStringLiteral("DISTANCES"), 0, 1);
    const double y = NextLegendRow();
    AddLegend([y](KxDrawBase& page) {
        page.AddText(3, y, 0.35, QStringLiteral("Distances:"));
        page.AddSymbol(1, 7.5, y, 0.2, 0);
        page.AddSymbol(1, 12, y, 0.2, 0);
        kxnetplot::Run(page, {{9.5, y - 0.1}, {9.5, y + 0.1}});
    });
    ForEachLeg(kxNetDistance, 0.01, [this](const Leg& leg) {
        // The tick sits 0.25 mm from the middle towards the station. A distance measured from both
        // ends therefore shows two ticks 0.5 mm apart instead of one over the other.
        const QPointF c = (leg.from + leg.to) / 2 - 0.025 * leg.u;
        const QPointF across(leg.u.y(), -leg.u.x());
        Line({c + 0.1 * across, c - 0.1 * across});
    });
}

void KxNetPlot::PlotDirections(double s)
{
    PlotArrows(kxNetDirection, s);
}

void KxNetPlot::PlotAzimuths(double s)
{
    PlotArrows(kxNetBearing, s);
}

// Draws directions and gyro azimuths alike, both on the same layer; only symbol, its turn and the
// legend text differ.
void KxNetPlot::PlotArrows(int kind, double s)
{
    std::int64_t count = 0;
    m_network.GetObsBlock(kind, &count);
    if (count <= 0) return;
    const bool gyro = kind == kxNetBearing;
    const int symbol = gyro ? 8 : 19;
    // Symbol 8 is turned back by 90 degrees against the leg, symbol 19 is not; legend and plan
    // must use the same value.
    const double turn = gyro ? 90 : 0;
    Layer(QStringLiteral("AZIMUTHS"), 0, 1);
    const double y = NextLegendRow();
    AddLegend([y, gyro, symbol, turn](KxDrawBase& page) {
        page.AddText(3, y, 0.35, gyro ? QStringLiteral("Gyro azimuths:") : QStringLiteral("Directions:"));
        page.AddSymbol(1, 7.5, y, 0.2, 0);
        page.AddSymbol(1, 12, y, 0.2, 0);
        kxnetplot::Run(page, {{7.6, y}, {9.5, y}});
        page.AddSymbol(symbol, 9, y, 1, -turn);
        page.SetLineStyle(2, 1.0);
        kxnetplot::Run(page, {{9.5, y}, {11.9, y}});
        page.SetLineStyle(1, 1.0);
    });
    ForEachLeg(kind, 0.01, [this, s, symbol, turn](const Leg& leg) {
        const QPointF m = (leg.from + leg.to) / 2;
        m_sheet->SetLineStyle(1, 1.0);
        // The half next to the station has line style 1, the far half style 2, so the station's
        // end can be told apart. Both halves stop half a symbol size short of the points.
        Line({leg.from + leg.u * s / 2, m});
        // The arrow is at most 1 cm long and shrinks on short legs: 0.725 cm on a leg of 1.5 cm.
        // Its centre is set so that its end stays 0.25 mm before the middle, which keeps arrows
        // from opposite ends apart.
        const double r = std::min(1.0, leg.length / 2 - 0.025);
        const QPointF at = m - leg.u * (r + 0.05) / 2;
        m_sheet->AddSymbol(symbol, PlanX(at.x()), PlanY(at.y()), Ground(r),
                           std::atan2(leg.u.y(), leg.u.x()) * kxnetplot::kDegrees - turn);
        m_sheet->SetLineStyle(2, 1.0);
        Line({m, leg.to - leg.u * s / 2});
    });
    // The last leg leaves style 2 behind.
    m_sheet->SetLineStyle(1, 1.0);
}

// f is the plot scale of small quantities: a value in metres is drawn as value * 100 / f
// centimetres. The bar goes on the current legend row, so NextLegendRow must have been called
// before.
void KxNetPlot::AddLegendScaleBar(double f)
{
    if (!(f > 0)) return;
    const double y = m_legendY;
    AddLegend([y, f](KxDrawBase& page) {
        const double magnification = 1 / f;
        if (magnification > 0.9)
            page.AddText(9, y, 0.35, QStringLiteral("magnified %1 - fold.").arg(std::lround(magnification)));
        // Picks the largest of dm, cm and mm whose bar is at most 2 cm long, with mm as the
        // fallback. For f = 0.5 a dm would take 20 cm and a cm takes 2 cm, so the bar reads "1
        // cm"; for f = 0.1 it is 1 cm long and reads "1 mm".
        double length = 0.1 / f;
        int unit = 2;
        if (10 / f <= 2) {
            length = 10 / f;
            unit = 0;
        } else if (1 / f <= 2) {
            length = 1 / f;
            unit = 1;
        }
        kxnetplot::Bar(page, 15, y, length);
        page.AddText(16 + length, y, 0.35, QStringLiteral("1 %1").arg(kxnetplot::kUnits[unit]));
    });
}

// a scales the plan ellipses, b the height errors; a value near zero leaves that part out together
// with its legend row.
void KxNetPlot::PlotEllipses(double a, double b)
{
    if ((a < 1e-6 && b < 1e-6) || m_network.GetEllipseCount() == 0) return;
    Layer(QStringLiteral("ELLIPSES"), 0, 0);
    if (a >= 1e-5) {
        NextLegendRow();
        // A level below 0.01 means that plain standard errors are shown, without a percentage.
        const double level = m_network.GetConfidence();
        AddLegendText(level < 0.01 ? QStringLiteral("Error ellipses:")
                                   : QStringLiteral("Conf.ellipses (%1 %):").arg(level * 100, 0, 'f', 2));
        AddLegendScaleBar(a);
        kxnetplot::ForEachEllipse(m_network, 3, [this, a](const NETELLIPSE& e) {
            QPointF at = Paper(e.point);
            // A relative ellipse is drawn halfway between its two points, in another line style.
            if (e.secondPoint >= 0) at = (at + Paper(e.secondPoint)) / 2;
            m_sheet->SetLineStyle(e.secondPoint >= 0 ? 2 : 1, 1.0);
            // Axes go from metres to centimetres on paper: 0.004 m with a = 0.1 becomes 4 cm. The
            // bearing in gon clockwise from north becomes degrees anticlockwise from east: 50 gon
            // give 45, 100 gon give 0.
            m_sheet->AddCircle(PlanX(at.x()), PlanY(at.y()), Ground(e.major * 100 / a), Ground(e.minor * 100 / a),
                               90 - 0.9 * e.bearing, 0, 360);
        });
        m_sheet->SetLineStyle(0, 1.0);
    }
    if (b > 1e-5) {
        NextLegendRow();
        AddLegendText(QStringLiteral("Height errors:"));
        AddLegendScaleBar(b);
        m_sheet->SetPen(Pen(6));
        // A height error is drawn as a line straight up from the point.
        kxnetplot::ForEachEllipse(m_network, 4, [this, b](const NETELLIPSE& e) {
            const QPointF p = Paper(e.point);
            Line({p, p + QPointF(0, e.heightError * 100 / b)});
        });
    }
}

void KxNetPlot::PlotDisplacements(double a, double s)
{
    if (a < 1e-6) return;
    // The cast gives null when the facade is absent or of another type; then nothing is drawn.
    const auto* geo = dynamic_cast<const KxGeo*>(m_network.GetProject().GetFacade(KxCoorFacadeKind::Geo));
    if (!geo || geo->GetVectorCount() <= 0) return;
    Layer(QStringLiteral("DISPLACEMENTS"), 0, 0);
    NextLegendRow();
    AddLegendText(QStringLiteral("Displacements:"));
    AddLegendScaleBar(a);
    for (std::int64_t v = 0; v < geo->GetVectorCount(); ++v) {
        double dx = 0, dy = 0, dz = 0;
        std::uint32_t flags = 0;
        const std::int64_t store = geo->GetVector(v, &dx, &dy, &dz, &flags);
        // Vectors refer to stored points, while Paper needs a network index. Vectors whose point
        // is not in the network, or which have neither plan bit set, are skipped.
        const std::int64_t point = store < 0 ? -1 : m_network.GetNetIndexOfPoint(store);
        if (point < 0 || !(flags & 3)) continue;
        const QPointF d = QPointF(dx, dy) * 100 / a;
        const double g = std::hypot(d.x(), d.y());
        // An arrow this short would vanish under the point symbol; the test also keeps a zero
        // length out of the division.
        if (g <= s / 2) continue;
        const QPointF u = d / g;
        const QPointF p = Paper(point);
        Line({p + u * s / 2, p + g * u});
        const double r = std::min(g, 1.0);
        // The head, at most 1 cm long, is centred half its length behind the tip, so that it ends
        // where the displacement ends. For g = 0.6 its centre is 0.3 cm from the point.
        const QPointF at = p + g * u - u * r / 2;
        m_sheet->AddSymbol(19, PlanX(at.x()), PlanY(at.y()), Ground(r), std::atan2(u.y(), u.x()) * kxnetplot::kDegrees);
    }
}

// Common start of both reliability plots. On false neither layer nor legend has been touched, and
// the caller must draw nothing.
bool KxNetPlot::StartReliabilityLayer(double a, int weight, const QString& legend)
{
    if (a < 1e-6 || m_network.GetReliabilityCount() == 0) return false;
    Layer(QStringLiteral("RELIABILITY"), weight, 0);
    NextLegendRow();
    AddLegendText(legend);
    AddLegendScaleBar(a);
    return true;
}

void KxNetPlot::PlotReliability(double a)
{
    if (!StartReliabilityLayer(a, 0, QStringLiteral("Reliability rectangles:"))) return;
    // Infinite values pass unscaled: with a = 500, 1e100 would shrink to 2e99, and
    // AddReliabilityFigure would take it for a finite length.
    const auto scaled = [a](double v) { return v >= kxnetplot::kInfinite ? v : v * 100 / a; };
    // The shorter of the two counts keeps the index valid for both the records and the points.
    for (std::int64_t i = 0; i < std::min(m_network.GetReliabilityCount(), m_network.GetNetPointCount()); ++i) {
        const NETRELIABILITY& r = m_network.GetReliabilityRecord(i);
        // 100 minus the bearing turns gon clockwise from north into gon anticlockwise from east:
        // 30 becomes 70. An observation number of 0 means there is no figure to draw.
        if (r.planObs > 0) AddReliabilityFigure(i, 100 - r.bearing, scaled(r.plan), scaled(r.across));
    }
}

void KxNetPlot::PlotVerticalReliability(double a)
{
    if (!StartReliabilityLayer(a, 6, QStringLiteral("Vertical reliability:"))) return;
    for (std::int64_t i = 0; i < std::min(m_network.GetReliabilityCount(), m_network.GetNetPointCount()); ++i) {
        const NETRELIABILITY& r = m_network.GetReliabilityRecord(i);
        // The infinite mark is kept from scaling here too, since the bar method tests for it.
        if (r.verticalObs > 0)
            AddVerticalReliabilityBar(i, r.vertical >= kxnetplot::kInfinite ? r.vertical : r.vertical * 100 / a);
    }
}

// b is half the length along the angle and d half the width across it, in paper centimetres.
// Infinite values are drawn 10 cm long with a special outline, so both tests must come before the
// values are replaced.
void KxNetPlot::AddReliabilityFigure(std::int64_t point, double angle, double b, double d)
{
    const bool pointed = b >= kxnetplot::kInfinite;
    const bool notched = d >= kxnetplot::kInfinite;
    if (pointed) b = 10;
    if (notched) d = 10;
    const QPointF p = Paper(point);
    // Shared by the calls of the lambda below, so that the first corner begins the outline and the
    // later ones continue it.
    int draw = 0;
    const auto to = [this, &draw](QPointF q) {
        m_sheet->AddToLine(PlanX(q.x()), PlanY(q.y()), draw);
        draw = 1;
    };
    // With an infinite cross effect the figure is a square with a notch in each side. It lies
    // parallel to the sheet and takes its size from b alone; angle and d do not enter.
    if (notched) {
        const double k[16][2] = {{-1, -1}, {-1, -0.6}, {-0.4, 0}, {-1, 0.6}, {-1, 1},  {-0.6, 1}, {0, 0.4}, {0.6, 1},
                                 {1, 1},   {1, 0.6},   {0.4, 0},  {1, -0.6}, {1, -1},  {0.6, -1}, {0, -0.4}, {-0.6, -1}};
        for (const auto& o : k)
            to(p + QPointF(o[0] * b, o[1] * b));
        to(p + QPointF(-b, -b));
        m_sheet->Close();
        return;
    }
    const double t = angle / kxnetplot::kRho;
    const QPointF u(std::cos(t), std::sin(t)), v(-std::sin(t), std::cos(t));
    to(p - b * u - d * v);
    // An infinite length adds a tip on each short side, half of d beyond it: with b = 10 and d = 2
    // the tips lie 11 cm from the point.
    if (pointed) to(p - (b + d / 2) * u);
    to(p - b * u + d * v);
    to(p + b * u + d * v);
    if (pointed) to(p + (b + d / 2) * u);
    to(p + b * u - d * v);
    to(p - b * u - d * v);
    m_sheet->Close();
}

void KxNetPlot::AddVerticalReliabilityBar(std::int64_t point, double v)
{
    const bool infinite = v >= kxnetplot::kInfinite;
    if (infinite) v = 10;
    const QPointF p = Paper(point);
    Line({p, p + QPointF(0, v)});
    // The arrow head marks an infinite value: with v = 10 it runs from 1.8 cm left at height 7
    // over the top at 10 to 1.8 cm right at height 7.
    if (infinite) Line({p + QPointF(-0.18 * v, 0.7 * v), p + QPointF(0, v), p + QPointF(0.18 * v, 0.7 * v)});
}
