#include "deformation/KxDeformaTimeDiagram.h"

#include "adjust/KxNetSheetTarget.h"
#include "api/KxProject.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "deformation/KxEpochTimeDiagrams.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"
#include "objects/KxLineTypes.h"
#include "points/KxPointCoordTexts.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <algorithm>
#include <cmath>

KXW_REGISTER_RESOURCES(KxDeformaTimeDiagram)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 28730, QStringLiteral("Time-Distance Diagram"));
    r.AddString(module, 28731, QStringLiteral("Diagram %s"));
    r.AddString(module, 28732,
                QStringLiteral("Representation of Easting changes in %s|Representation of Northing changes in "
                               "%s|Representation of Elevation changes in %s|Representation of 2D distance changes "
                               "in %s|Representation of 3D distance changes in %s"));
    r.AddString(module, 28733, QStringLiteral("Scale of displacements|Scale of velocities"));
    r.AddString(module, 28734,
                QStringLiteral("Change in Easting (%s)|Change in Northing (%s)|Change in Elevation (%s)|Change in 2D "
                               "distance (%s)|Change in 3D distance (%s)"));
    r.AddString(module, 28735,
                QStringLiteral("Change of easting at point %s in %s|Change of northing at point %s in %s|Change of "
                               "elevation at point %s in %s|Change in 2D distance at point %s in %s|Change in 3D "
                               "distance at point %s in %s"));
    r.AddString(module, 28736, QStringLiteral("Zero value = "));
}

namespace kxdeformatimediagram
{
constexpr double kWidth = 17.4;
constexpr double kAxisEnd = 17.4;
constexpr int kFramePen = 28;
const QString kFrame = QStringLiteral("FRAME");

/// The part of the texts of the component: easting, northing, elevation, 2D and 3D distance.
int ComponentPart(int component)
{
    switch (component) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 3: return 3;
    default: return 4;
    }
}

QString Part(unsigned id, int part)
{
    return kxw::LoadString(id).section(u'|', part, part);
}

/// Fills the %s placeholders in order.
QString Fill(QString text, const QString& first, const QString& second = QString())
{
    const qsizetype at = text.indexOf(QStringLiteral("%s"));
    if (at < 0) return text;
    text.replace(at, 2, first);
    const qsizetype next = text.indexOf(QStringLiteral("%s"), at + first.size());
    if (next >= 0) text.replace(next, 2, second);
    return text;
}

QString LeftTrimmed(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n].isSpace())
        ++n;
    return text.mid(n);
}

void Line(KxDrawBase& sheet, double x1, double y1, double x2, double y2)
{
    sheet.AddToLine(x1, y1, 0);
    sheet.AddToLine(x2, y2, 1);
}

void Box(KxDrawBase& sheet, double x1, double y1, double x2, double y2)
{
    sheet.AddToLine(x1, y1, 0);
    for (const auto& [x, y] : {std::pair{x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}})
        sheet.AddToLine(x, y, 1);
    sheet.AddNewPolyLine();
}

void Text(KxDrawBase& sheet, double x, double y, double height, const QString& text, int align, double angle = 0)
{
    sheet.SetTextAlign(align);
    sheet.AddText(x, y, height, text, angle);
}
} // namespace kxdeformatimediagram

struct KxDeformaTimeDiagram::Layout
{
    TimeSpan span;
    double factor = 0;
    double lo = 0, hi = 0;
    /// The sheet height of the change area including its margins of 1 cm.
    double changeHeight = 2;
    double zeroY = 0;
    KxEpochDiagramOps::Paper paper;
    double X(double time) const { return TimePosition(span, factor, time); }
};

KxDeformaTimeDiagram::KxDeformaTimeDiagram(KxEpochSet& set, KxNetSheetTarget& sheets, Settings settings)
    : m_set(set), m_sheets(sheets), m_settings(std::move(settings))
{
}

KxDeformaTimeDiagram::TimeSpan KxDeformaTimeDiagram::GetTimeSpan() const
{
    TimeSpan span;
    const int n = m_set.GetCount(1);
    if (n < 1) return span;
    const double first = m_set.GetProject(0, 1)->GetTime();
    const double last = m_set.GetProject(n - 1, 1)->GetTime();
    span.logarithmic = m_settings.logarithmic && last - first > 1;
    span.t0 = span.logarithmic ? first : first - 0.05 * (last - first);
    span.t1 = last + 0.05 * (last - span.t0);
    if (span.t1 <= span.t0) span.t1 = span.t0 + 1;
    span.axisScale = (span.t1 - span.t0) / 16.4 * 100;
    return span;
}

double KxDeformaTimeDiagram::TimePosition(const TimeSpan& span, double factor, double time)
{
    const double days = time - span.t0;
    if (!span.logarithmic) return 1 + days * 100 / span.axisScale;
    return days > 0 ? 1 + factor * std::log10(days) : 1;
}

double KxDeformaTimeDiagram::SheetLength(double value) const
{
    return KxEpochDiagramOps::ToPlanLength(value, m_settings.units.lengthUnit, m_settings.scale);
}

std::vector<KxDeformaTimeDiagram::Sample> KxDeformaTimeDiagram::Samples(std::int64_t row, int component) const
{
    std::vector<Sample> samples;
    const KxCompareLists::Units& u = m_settings.units;
    double reference[3] = {};
    double referenceTime = 0;
    for (int e = 0; e < m_set.GetCount(1); ++e) {
        const std::int64_t index = m_set.GetPointIndex(row, e);
        if (index < 0) continue;
        double p[3] = {};
        KxEpochSet::GetPoint(m_set.GetProject(e, 1), index, &p[0], &p[1], &p[2]);
        const double time = m_set.GetProject(e, 1)->GetTime();
        // The first epoch holding the point is the reference: its change is 0, a velocity has no time to divide by.
        double change = 0;
        if (!samples.empty())
            change = KxCompareLists::ConvertDisplacement(KxEpochTimeDiagrams::Change(p, reference, component),
                                                         time - referenceTime, u.dimension, u.lengthUnit, u.timeUnit,
                                                         nullptr, 0, false, false);
        if (samples.empty() || u.dimension == 1) {
            std::copy(p, p + 3, reference);
            referenceTime = time;
        }
        samples.push_back({time, change});
    }
    return samples;
}

double KxDeformaTimeDiagram::GetChangeRange(std::int64_t row, int component, double& smallest, double& largest) const
{
    smallest = largest = 0;
    for (const Sample& s : Samples(row, component)) {
        smallest = std::min(smallest, s.change);
        largest = std::max(largest, s.change);
    }
    return largest - smallest;
}

QString KxDeformaTimeDiagram::ZeroValues(std::int64_t row, int component) const
{
    QString text;
    for (int e = 0; e < m_set.GetCount(1); ++e) {
        const std::int64_t index = m_set.GetPointIndex(row, e);
        if (index < 0) continue;
        double p[3] = {};
        KxEpochSet::GetPoint(m_set.GetProject(e, 1), index, &p[0], &p[1], &p[2]);
        for (int bit = 0; bit < 3; ++bit)
            if (component & (1 << bit)) text += KxPointCoordTexts::FormatZ(p[bit], 4, 0, u'.', 0) + u' ';
        break;
    }
    return text + QStringLiteral("(m)");
}

KxDeformaTimeDiagram::Layout KxDeformaTimeDiagram::Prepare(const std::vector<std::int64_t>& rows,
                                                           int component) const
{
    Layout layout;
    layout.span = GetTimeSpan();
    for (std::int64_t row : rows) {
        double a = 0;
        double b = 0;
        GetChangeRange(row, component, a, b);
        layout.lo = std::min(layout.lo, a);
        layout.hi = std::max(layout.hi, b);
    }
    // A small range is widened evenly about its middle by whole steps until it is 2 cm high on the sheet.
    double height = SheetLength(layout.hi - layout.lo);
    if (height < 2) {
        const double range = layout.hi - layout.lo;
        const double step = range < 1e-5 ? 1e-5 : 0.1 * range;
        const double perStep = SheetLength(2 * step);
        double k = perStep > 0 ? std::max(0.0, std::ceil((2 - height) / perStep - 1e-12)) : 0;
        while (perStep > 0 && SheetLength(range + 2 * k * step) < 2)
            ++k;
        layout.lo -= k * step;
        layout.hi += k * step;
        height = SheetLength(layout.hi - layout.lo);
    }
    layout.changeHeight = height + 2;
    return layout;
}

KxDrawBase* KxDeformaTimeDiagram::Start(Layout& layout, double height, const QString& name) const
{
    const double xs = 100 / layout.span.axisScale;
    const double ys = 100 / m_settings.scale;
    const double placement[8] = {-1 / xs, -layout.zeroY / ys, xs, 0, 0, ys, kxdeformatimediagram::kWidth, height};
    layout.paper = KxEpochDiagramOps::Paper::Of(placement);
    const QString sheetName = m_settings.titleInNames ? m_settings.title + QStringLiteral(" - ") + name : name;
    return m_sheets.StartSheet(placement, 1, 3, sheetName);
}

void KxDeformaTimeDiagram::DrawHeader(KxDrawBase& sheet, const Layout& layout, double bottom, double top,
                                      const QString& text) const
{
    using namespace kxdeformatimediagram;
    const KxCompareLists::Units& u = m_settings.units;
    sheet.SetLayer(kFrame, 0);
    sheet.SetOldPen(kFramePen);
    Box(sheet, 0, bottom, kWidth, top);
    Text(sheet, kWidth / 2, top - 0.4, 0.35, m_settings.title, 22);
    Line(sheet, 0, top - 0.8, kWidth, top - 0.8);
    Text(sheet, 1, top - 1.3, 0.25, text, 11);
    Text(sheet, 1, top - 1.8, 0.25,
         Part(28733, u.dimension) + u' ' + KxDrawBase::FormatScale(1 / m_settings.scale, 1), 11);
    KxEpochDiagramOps::DrawScaleBar(sheet, layout.paper, kWidth / 2, 16.4, top - 1.8, m_settings.scale,
                                    u.lengthUnit, nullptr);
}

void KxDeformaTimeDiagram::DrawPlotFrame(KxDrawBase& sheet, Layout& layout, const double frame[3], double bandTop,
                                         double titleX, int component) const
{
    using namespace kxdeformatimediagram;
    const double bottom = frame[0];
    const double foot = frame[1];
    const double top = frame[2];
    const KxCompareLists::Units& u = m_settings.units;
    sheet.SetOldPen(kFramePen);
    Box(sheet, 0, bottom, kWidth, top);
    Line(sheet, 0, foot, kWidth, foot);
    Line(sheet, 1, foot, 1, top);
    const QString shortUnit = KxCompareLists::GetUnitText(u.dimension, u.lengthUnit, u.timeUnit, true);
    Text(sheet, titleX, top - 0.2, 0.18, Fill(Part(28734, ComponentPart(component)), shortUnit), 31);
    int decimals = 0;
    const double step = KxEpochDiagramOps::GetTickStep(m_settings.scale, u.lengthUnit, &decimals);
    if (step > 0) {
        for (double value = 0; value < layout.hi + 0.001; value += step)
            KxEpochDiagramOps::DrawAxisTick(sheet, layout.paper, 0, SheetLength(value), 1, value, decimals);
        for (double value = -step; value > layout.lo - 0.001; value -= step)
            KxEpochDiagramOps::DrawAxisTick(sheet, layout.paper, 0, SheetLength(value), 1, value, decimals);
    }
    // The time axis first: its factor places every later position on a logarithmic axis.
    const KxEpochTimeDiagrams::Band band{1, bandTop, kAxisEnd - 1, 2};
    if (layout.span.logarithmic)
        layout.factor = KxEpochTimeDiagrams::DrawLogTimeAxis(sheet, layout.paper, layout.span.t0, layout.span.t1, band);
    else
        KxEpochTimeDiagrams::DrawCalendarAxis(sheet, layout.paper, layout.span.t0, layout.span.t1, band);
    sheet.SetLayer(kFrame, 0);
    sheet.SetOldPen(kFramePen);
    Box(sheet, 0, bandTop - 2, kWidth, bandTop);
    Line(sheet, 1, layout.zeroY, kAxisEnd, layout.zeroY);
}

int KxDeformaTimeDiagram::DrawTimeDistDiagram(const std::vector<std::int64_t>& rows, int component)
{
    using namespace kxdeformatimediagram;
    const KxCompareLists::Units& u = m_settings.units;
    const int n = m_set.GetCount(1);
    if (n < 1) return 0;
    const bool withTimes = m_set.HasTimes();
    Layout layout = Prepare(rows, component);
    const double m = static_cast<double>(rows.size());
    const double e = 0.5 * (m - 1) + 0.3 + 0.9;
    const double foot = e + (withTimes ? 5.75 : 5.0);
    const double top = foot + layout.changeHeight;
    const double height = top + 2.5;
    layout.zeroY = foot + 1 - SheetLength(layout.lo);
    KxDrawBase* sheet = Start(layout, height, kxw::LoadString(28730));
    if (!sheet) return 0;
    const QString unit = KxCompareLists::GetUnitText(u.dimension, u.lengthUnit, u.timeUnit, false);
    DrawHeader(*sheet, layout, top + 0.5, height,
               Fill(Part(28732, ComponentPart(component)), unit) + Part(28853, u.dimension));
    const double frame[3] = {e + 3.0, foot, top};
    // The value axis title stands at the first epoch of a calendar axis; the time axis draws first for its factor.
    const double titleX = layout.span.logarithmic ? 1 : TimePosition(layout.span, 0, m_set.GetProject(0, 1)->GetTime());
    DrawPlotFrame(*sheet, layout, frame, e + 2.5, titleX + 0.2, component);
    Box(*sheet, 0, 0, kWidth, e);
    Text(*sheet, 1, e - 0.5, 0.25, kxw::LoadString(28855), 11);
    Text(*sheet, 6, e - 0.5, 0.25, kxw::LoadString(28736), 11);
    for (int k = 0; k < n; ++k) {
        const double time = m_set.GetProject(k, 1)->GetTime();
        const double x = layout.X(time);
        Line(*sheet, x, foot, x, top);
        Text(*sheet, x, foot - 0.3, 0.18, KxEpochDiagramOps::FormatEpochDate(time, withTimes), 21, -90);
    }
    sheet->SetLineStyle(0, 1.0);
    double legendY = e - 0.9;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int index = static_cast<int>(k);
        const std::int64_t row = rows[k];
        const QString name = LeftTrimmed(m_set.GetRowName(row));
        sheet->SetLayer(m_set.GetRowLabel(name, row), 0);
        const int symbol = KxEpochDiagramOps::EpochSymbol(index);
        bool placed = false;
        double lastX = 0;
        double lastY = 0;
        for (const Sample& s : Samples(row, component)) {
            const double x = layout.X(s.time);
            const double y = layout.zeroY + SheetLength(s.change);
            sheet->AddSymbol(symbol, x, y, 0.1, 0);
            if (placed) Line(*sheet, lastX, lastY, x, y);
            placed = true;
            lastX = x;
            lastY = y;
        }
        if (KxLayer* layer = sheet->GetCurrentLayer()) {
            if (KxLineTypes* table = sheet->GetLineTypes())
                if (KxLineType* type = table->GetLineType(KxEpochDiagramOps::EpochLineType(index), 0))
                    layer->SetStyle(type);
            if (layer->GetColor() == 0) layer->SetColor(KxEpochDiagramOps::EpochColour(index));
        }
        sheet->SetLayer(name, 0);
        Text(*sheet, 6, legendY, 0.18, ZeroValues(row, component), 21);
        Text(*sheet, 1, legendY, 0.18, name, 21);
        sheet->AddSymbol(symbol, 4.25, legendY, 0.1, 0);
        Line(*sheet, 4.5, legendY, 5.75, legendY);
        legendY -= 0.5;
    }
    sheet->AddNewPolyLine();
    m_sheets.EndSheet();
    return 1;
}

int KxDeformaTimeDiagram::DrawPointTimeDistDiagram(std::int64_t row, int component)
{
    using namespace kxdeformatimediagram;
    const KxCompareLists::Units& u = m_settings.units;
    if (m_set.GetCount(1) < 1) return 0;
    const bool withTimes = m_set.HasTimes();
    Layout layout = Prepare({row}, component);
    const double foot = withTimes ? 5.25 : 4.5;
    const double top = foot + layout.changeHeight;
    const double height = top + 2.5;
    layout.zeroY = foot + 1 - SheetLength(layout.lo);
    const QString name = LeftTrimmed(m_set.GetRowName(row));
    KxDrawBase* sheet = Start(layout, height, Fill(kxw::LoadString(28731), name));
    if (!sheet) return 0;
    const QString unit = KxCompareLists::GetUnitText(u.dimension, u.lengthUnit, u.timeUnit, false);
    DrawHeader(*sheet, layout, top + 0.5, height, Fill(Part(28735, ComponentPart(component)), name, unit));
    const double frame[3] = {2.5, foot, top};
    DrawPlotFrame(*sheet, layout, frame, 2, 1.2, component);
    const std::vector<Sample> samples = Samples(row, component);
    for (const Sample& s : samples) {
        const double x = layout.X(s.time);
        const double y = layout.zeroY + SheetLength(s.change);
        sheet->SetLayer(KxEpochDiagramOps::GetEpochLayerName(s.time, withTimes), 0);
        Line(*sheet, x, foot, x, y);
        sheet->AddSymbol(3, x, y, 0.1, 0);
        Text(*sheet, x, foot - 0.3, 0.18, KxEpochDiagramOps::FormatEpochDate(s.time, withTimes), 21, -90);
    }
    sheet->SetLayer(m_set.GetRowLabel(name, row), 0);
    for (std::size_t k = 1; k < samples.size(); ++k)
        Line(*sheet, layout.X(samples[k - 1].time), layout.zeroY + SheetLength(samples[k - 1].change),
             layout.X(samples[k].time), layout.zeroY + SheetLength(samples[k].change));
    sheet->SetLayer(name, 0);
    Text(*sheet, 1.2, foot + 0.1, 0.18, kxw::LoadString(28736) + u' ' + ZeroValues(row, component), 11);
    sheet->AddNewPolyLine();
    m_sheets.EndSheet();
    return 1;
}
