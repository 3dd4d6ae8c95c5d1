/*
 * Lays out a calibration diagram once, in the constructor, and gives the same figure out in two
 * ways. The constructor settles the axis ranges first, because Build places distances and
 * deviations through SheetX and SheetY, which divide by those ranges. Build then fills the lists
 * of lines, texts and marks in sheet centimetres. Draw converts them back to plan units for an
 * element store, while Render and WritePng go through Paint, which scales them to pixels.
 */
#include "calib/KxCalibrationPlot.h"

#include "drawing/KxDrawBase.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

KxCalibrationPlot::KxCalibrationPlot(const QString& name, double add, double ppm, double calDate,
                                     const std::vector<double>& distances, const std::vector<double>& deviations)
{
    // Surplus entries of the longer list are dropped, so each mark has both a distance and a
    // deviation. lo and hi start from ADD, which keeps the start of the dashed line on the axis
    // even without a measurement.
    const size_t count = std::min(distances.size(), deviations.size());
    double dmax = 0;
    double lo = add;
    double hi = add;
    for (size_t i = 0; i < count; ++i) {
        dmax = std::max(dmax, distances[i]);
        lo = std::min(lo, deviations[i]);
        hi = std::max(hi, deviations[i]);
    }
    m_dmax = dmax > 0 ? dmax : 100;
    m_dlo = std::floor(lo);
    // ADD 1.2 with deviations from -0.4 to 2.3 gives an axis from -1 to 3, thus 4.25 cm per mm. If
    // all values are exactly 2, floor and ceil agree and the top is raised to 3; SheetY would
    // otherwise divide by zero.
    m_dhi = std::max(std::ceil(hi), m_dlo + 1);
    Build(name, add, ppm, calDate, std::vector<double>(distances.begin(), distances.begin() + count),
          std::vector<double>(deviations.begin(), deviations.begin() + count));
}

void KxCalibrationPlot::Build(const QString& name, double add, double ppm, double calDate,
                              const std::vector<double>& distances, const std::vector<double>& deviations)
{
    using kxtachy::Text;
    // Frame and title rule.
    AddLine(2, 1, 2, 26.5);
    AddLine(2, 26.5, 18.5, 26.5);
    AddLine(18.5, 26.5, 18.5, 1);
    AddLine(18.5, 1, 2, 1);
    AddLine(2, 25, 18.5, 25);
    KxTime date;
    date.SetTime(calDate, 0);
    AddText(Text(21772), 10.25, 25.75, 0.35, 22);
    AddText(Text(21777) + u' ' + name, 3.5, 24.25, 0.25, 11);
    AddText(Text(21778) + u' ' + date.Format(QStringLiteral("%2m-%4Y")), 3.5, 23.75, 0.25, 11);
    AddText(Text(21771), 10.25, 23, 0.25, 22);
    // Axes and the zero line.
    const double x0 = SheetX(0);
    const double yLow = SheetY(m_dlo);
    AddLine(x0, yLow, x0, SheetY(m_dhi));
    AddLine(x0, yLow, SheetX(m_dmax), yLow);
    AddLine(x0, SheetY(0), SheetX(m_dmax), SheetY(0));
    for (double d = 0; d < m_dmax; d += 100) {
        AddLine(SheetX(d), yLow, SheetX(d), yLow - 0.2);
        AddText(FormatDouble(d, 0, 0, 0), SheetX(d), yLow - 0.25, 0.25, 21, -90);
    }
    // The caption starts 20 m to the right of the last tick: for a Dmax of 450 the ticks end at
    // 400 and it stands at 420; for 400 they end at 300, since the loop stops below Dmax, and it
    // stands at 320.
    const double caption = std::ceil(m_dmax / 100) * 100 - 80;
    AddText(Text(21773), SheetX(caption), yLow - 0.1, 0.25, 31);
    // The top value gets no tick or number; the axis caption stands at that height.
    for (double d = m_dlo; d < m_dhi; d += 1) {
        AddLine(x0, SheetY(d), x0 - 0.2, SheetY(d));
        AddText(FormatDouble(d, 1, 0, 0), x0 - 0.45, SheetY(d), 0.25, 23);
    }
    AddText(Text(21774), x0 + 0.7, SheetY(m_dhi), 0.25, 12);
    AddText(QStringLiteral("(mm)"), x0 + 0.75, SheetY(m_dhi) - 0.3, 0.25, 12);
    AddText(Text(21775) + u' ' + FormatDouble(add, 2, 0, 0) + QStringLiteral(" mm"), 3.5, 2, 0.25, 11);
    AddText(Text(21776) + u' ' + FormatDouble(ppm, 2, 0, 0) + QStringLiteral(" mm/km"), 3.5, 2.5, 0.25, 11);
    for (size_t i = 0; i < distances.size(); ++i)
        m_marks.push_back({SheetX(distances[i]), SheetY(deviations[i])});
    // The scale is in mm/km and Dmax in m, hence the 0.001: ADD 2, scale 3 and Dmax 500 run from 2
    // mm to 3.5 mm.
    AddLine(x0, SheetY(add), SheetX(m_dmax), SheetY(add + ppm * 0.001 * m_dmax), 2);
}

void KxCalibrationPlot::GetSheetParams(double params[8]) const
{
    // The origin is chosen so that distance 0 lands 3.5 cm from the left edge: Dmax 700 gives 0.02
    // cm per m and origin -175, and (0 + 175) x 0.02 = 3.5. These factors must stay in step with
    // SheetX, SheetY and their inverses PlanX, PlanY.
    const double across = 14 / m_dmax;
    const double up = 17 / (m_dhi - m_dlo);
    const double values[8] = {-3.5 / across, m_dlo - 4.75 / up, across, 0, 0, up, kSheetWidth, kSheetHeight};
    std::copy(std::begin(values), std::end(values), params);
}

bool KxCalibrationPlot::Draw(KxDrawBase& sheet) const
{
    bool ok = true;
    sheet.SetOldPen(38);
    for (const Line& l : m_lines) {
        sheet.SetLineStyle(l.style, 1.0);
        // The call stands left of the && so that it still runs after an earlier refusal; one
        // refused element does not keep the others from the sheet.
        ok = sheet.AddToLine(PlanX(l.x1), PlanY(l.y1), 0) != 0 && ok;
        ok = sheet.AddToLine(PlanX(l.x2), PlanY(l.y2), 1) != 0 && ok;
        sheet.Close();
    }
    for (const Text& t : m_texts) {
        sheet.SetTextAlign(t.align);
        ok = sheet.AddText(PlanX(t.x), PlanY(t.y), PlanLength(t.height), t.text, t.angle) != 0 && ok;
    }
    for (const Mark& m : m_marks)
        ok = sheet.AddSymbol(21, PlanX(m.x), PlanY(m.y), PlanLength(0.15), 45) != 0 && ok;
    sheet.Close();
    return ok;
}

QImage KxCalibrationPlot::Render(double pixelsPerCm) const
{
    QImage image(static_cast<int>(std::lround(kSheetWidth * pixelsPerCm)),
                 static_cast<int>(std::lround(kSheetHeight * pixelsPerCm)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    Paint(painter, pixelsPerCm);
    return image;
}

bool KxCalibrationPlot::WritePng(const QString& path, double pixelsPerCm) const
{
    return Render(pixelsPerCm).save(path, "PNG");
}

void KxCalibrationPlot::Paint(QPainter& painter, double pixelsPerCm) const
{
    // The sheet counts y upwards and the painter downwards, so y is taken from the top edge.
    const auto at = [pixelsPerCm](double x, double y) {
        return QPointF(x * pixelsPerCm, (kSheetHeight - y) * pixelsPerCm);
    };
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, 0.02 * pixelsPerCm));
    for (const Line& l : m_lines) {
        pen.setStyle(l.style == 2 ? Qt::DashLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.drawLine(at(l.x1, l.y1), at(l.x2, l.y2));
    }
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    const double half = 0.075 * pixelsPerCm; // the mark: a cross of 0.15 cm turned by 45 degrees
    for (const Mark& m : m_marks) {
        const QPointF c = at(m.x, m.y);
        painter.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
        painter.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
    }
    for (const Text& t : m_texts) {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(t.height * pixelsPerCm))));
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const double width = metrics.horizontalAdvance(t.text);
        const double height = metrics.capHeight();
        // The units digit shifts the text left by 0, half or its whole width, the tens digit down
        // by 0, half or the whole capital height. Alignment 23 thus ends at the point and is
        // centred on it vertically.
        const double dx = -(t.align % 10 - 1) * width / 2;
        const double dy = (t.align / 10 % 10 - 1) * height / 2;
        painter.save();
        // Moving to the anchor before turning makes dx and dy act along the turned text. QPainter
        // turns clockwise for positive angles, hence the minus sign.
        painter.translate(at(t.x, t.y));
        painter.rotate(-t.angle);
        painter.drawText(QPointF(dx, dy), t.text);
        painter.restore();
    }
}
