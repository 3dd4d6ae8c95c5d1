/*
 * Lays out legend pages as plain lists of boxes and texts and paints one such page. Gradient and
 * Slope both ask a Rows object for the next row, put colour boxes and a label on it and finally
 * take its pages. Colours come from the gradient and slope shading classes, sampled at values
 * inside each class or angle step. Paint needs the same frame that the layout used, since it turns
 * sheet coordinates into pixels from the frame's left and top edges.
 */
#include "display/KxDtmLegend.h"

#include "display/KxDtmGradient.h"
#include "display/KxDtmSlopeShading.h"
#include "display/KxDtmViewSettings.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace kxdtmlegend
{
// Three templates separated by bars: top class, range, bottom class. The doubled percent signs
// survive a first formatting that fills in the decimals; the heights go in with a second one.
const char16_t* const kGradientTexts = u"Über %%.%df m Höhe|Höhenbereich %%.%df bis %%.%df m|Unter %%.%df m Höhe";
const char16_t* const kSlopeText = u"Neigungswinkel von %s bis %s";

/// The format with its two "%s" replaced by the texts in turn.
QString FillTwo(QString format, const QString& a, const QString& b)
{
    qsizetype at = format.indexOf(QStringLiteral("%s"));
    if (at < 0) return format;
    format.replace(at, 2, a);
    // The search resumes behind the inserted text, so a "%s" within a is not taken for the second
    // placeholder.
    at = format.indexOf(QStringLiteral("%s"), at + a.size());
    if (at >= 0) format.replace(at, 2, b);
    return format;
}

/// The rows of the pages: the next row's bottom, on a new page below the frame's bottom.
class Rows
{
public:
    explicit Rows(const KxDtmLegendFrame& frame) : m_frame(frame), m_y(frame.top), m_pages(1) {}

    double Next()
    {
        // The position is the row's bottom, so a row ending exactly on the frame's bottom still
        // fits. With top 10, bottom 8 and height 1 the rows lie at 9 and 8, and the third opens a
        // new page at 9.
        m_y -= m_frame.rowHeight;
        if (m_y < m_frame.bottom) {
            m_pages.emplace_back();
            m_y = m_frame.top - m_frame.rowHeight;
        }
        return m_y;
    }
    void Box(double y, double x, double width, std::uint32_t color)
    {
        KxDtmLegendItem item;
        item.x0 = m_frame.left + x;
        item.x1 = item.x0 + width;
        item.y0 = y + 0.1 * m_frame.rowHeight;
        item.y1 = y + 0.9 * m_frame.rowHeight;
        item.color = color;
        m_pages.back().push_back(item);
    }
    void Text(double y, double x, const QString& text, int alignment)
    {
        KxDtmLegendItem item;
        item.box = false;
        item.x0 = m_frame.left + x;
        item.y0 = y + 0.5 * m_frame.rowHeight;
        item.text = text;
        item.alignment = alignment;
        m_pages.back().push_back(item);
    }
    // Moves the pages out, so the object must not be used for further rows afterwards.
    std::vector<KxDtmLegendPage> Pages() { return std::move(m_pages); }

private:
    KxDtmLegendFrame m_frame;
    double m_y;
    std::vector<KxDtmLegendPage> m_pages;
};

QString Format(const QString& format, double a)
{
    // The format must hold exactly one conversion for a double, as the argument is passed
    // unchecked.
    return QString::asprintf(format.toUtf8().constData(), a);
}

QString Format(const QString& format, double a, double b)
{
    return QString::asprintf(format.toUtf8().constData(), a, b);
}
} // namespace kxdtmlegend

KXW_REGISTER_RESOURCES(KxDtmLegend)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, static_cast<int>(KxDtmLegend::kGradientTexts), QString::fromUtf16(kxdtmlegend::kGradientTexts));
    r.AddString(module, static_cast<int>(KxDtmLegend::kSlopeText), QString::fromUtf16(kxdtmlegend::kSlopeText));
}

std::vector<KxDtmLegendPage> KxDtmLegend::Gradient(KxDtmBase& model, const KxDtmViewSettings& settings, double density,
                                                   const KxDtmLegendFrame& frame, int classesPerRow, int decimals)
{
    const KxDtmGradient gradient(model, settings, density);
    const std::vector<double>& levels = gradient.Levels();
    if (!gradient.IsUsable() || levels.empty()) return {};
    const auto n = static_cast<std::int64_t>(levels.size());
    // Only evenly spaced levels have a usable distance; a table or a single level extends its end
    // classes by 1.0.
    const double spacing = !gradient.IsTable() && n >= 2 ? levels[1] - levels[0] : 1.0;
    // Class k lies between level k - 1 and level k; the spacing reaches beyond the ends.
    const auto lower = [&](std::int64_t k) { return k == 0 ? levels[0] - spacing : levels[std::size_t(k - 1)]; };
    const auto upper = [&](std::int64_t k) {
        return k == n ? levels[std::size_t(n - 1)] + spacing : levels[std::size_t(k)];
    };
    // The middle of the class stands for its colour. Levels 10, 20 and 30 give class 0 from 0 to
    // 10, sampled at 5, and class 3 from 30 to 40, sampled at 35.
    const auto color = [&](std::int64_t k) { return gradient.ClassColor(0.5 * (lower(k) + upper(k))); };
    const QString templates = kxframework::Text(kGradientTexts);
    // Four decimals for the four numbers of the templates: with 2 the first part becomes "Über
    // %.2f m Höhe".
    const QString texts = QString::asprintf(templates.toUtf8().constData(), decimals, decimals, decimals, decimals);
    const QStringList parts = texts.split(u'|');
    const std::int64_t c = std::max(1, classesPerRow);
    kxdtmlegend::Rows rows(frame);
    // Goes from the top class down in steps of c. With n = 3 and c = 2 the rows hold classes 3 to
    // 2 and 1 to 0; the last row may hold fewer than c classes.
    for (std::int64_t g = n; g >= 0; g -= c) {
        const std::int64_t low = std::max<std::int64_t>(0, g - c + 1);
        const double y = rows.Next();
        const std::int64_t first = color(low);
        // The row has already been taken by Next, so skipping here leaves a gap rather than moving
        // the later rows up.
        if (first < 0) continue;
        rows.Box(y, 0.0, c <= 1 ? 2.0 : 1.0, static_cast<std::uint32_t>(first));
        if (c > 1 && g > low) {
            const std::int64_t last = color(g);
            if (last >= 0) rows.Box(y, 1.5, 1.0, static_cast<std::uint32_t>(last));
            if (g - low > 1) rows.Text(y, 1.25, QStringLiteral("..."), 22);
        }
        QString label;
        // The open-ended wordings fit only rows of one class. Grouped rows name a range even at
        // the ends, where the limits include the added spacing: levels 10, 20, 30 in pairs start
        // with 20 to 40.
        if (c > 1 || (g != n && g != 0))
            label = kxdtmlegend::Format(parts.value(1), lower(low), upper(g));
        else if (g == n)
            label = kxdtmlegend::Format(parts.value(0), lower(g));
        else
            label = kxdtmlegend::Format(parts.value(2), upper(g));
        rows.Text(y, 3.0, label, 21);
    }
    return rows.Pages();
}

std::vector<KxDtmLegendPage> KxDtmLegend::Slope(const KxDtmViewSettings& settings, const KxDtmLegendFrame& frame,
                                                double angleStep, int decimals, const AngleText& angleText)
{
    const KxDtmSlopeShading shading(settings);
    kxdtmlegend::Rows rows(frame);
    if (settings.shadingMode == 1) {
        for (const KxDtmSlopeClass& slope : settings.slopeClasses) {
            const double y = rows.Next();
            // Slope colours are asked for by the sine of the slope, so the bound is converted
            // first: 0.75 gives 0.6. The small deduction keeps the sample below the class's upper
            // bound.
            rows.Box(y, 0.0, 2.0, shading.GetSlopeColor(std::sin(std::atan(slope.inclination)) - 1e-6, nullptr, -1));
            rows.Text(y, 3.0, slope.text, 21);
            rows.Text(y, 4.5, slope.description, 21);
        }
        rows.Box(rows.Next(), 0.0, 2.0, shading.GetSlopeColor(1.0, nullptr, -1));
        return rows.Pages();
    }
    const double span = settings.shadingMode == 2 ? 200.0 : 100.0;
    // A step of zero or less gives no rows, and the limit of 1 in the next line then avoids a
    // division by zero.
    const std::int64_t count = angleStep > 0.0 ? IntOfDouble(span / angleStep) : 0;
    // The quarter turn is divided by the row count and not by the step itself, so the rows fill
    // the range even when the step does not divide it: three rows cover 33.3 gon each.
    const double f = (std::numbers::pi / 2.0) / static_cast<double>(std::max<std::int64_t>(count, 1));
    // A tenth of the step in radians, by which the two samples of a row are moved inwards from its
    // limits. A step of 10 gon in the 100 gon range samples the first row at 1 and 9 gon.
    const double e = angleStep * 0.1 / 63.66197723;
    // In hill shading the labels run to 200 gon while the sampled angle still ends at a quarter
    // turn, hence the factor 2.
    const double toGon = 63.66197723 * (settings.shadingMode == 2 ? 2.0 : 1.0);
    const QString format = kxframework::Text(kSlopeText);
    for (std::int64_t i = 0; i < count; ++i) {
        const double y = rows.Next();
        const auto a = static_cast<double>(i);
        rows.Box(y, 0.0, 1.0, shading.GetSlopeColor(std::sin(e + a * f), nullptr, -1));
        rows.Box(y, 1.5, 1.0, shading.GetSlopeColor(std::sin((a + 1.0) * f - e), nullptr, -1));
        rows.Text(y, 1.25, QStringLiteral("..."), 22);
        const QString from = angleText ? angleText(a * f * toGon, decimals, 0) : QString::number(a * f * toGon);
        const QString to =
            angleText ? angleText((a + 1.0) * f * toGon, decimals, 1) : QString::number((a + 1.0) * f * toGon);
        rows.Text(y, 3.0, kxdtmlegend::FillTwo(format, from, to), 21);
    }
    return rows.Pages();
}

void KxDtmLegend::Paint(QPainter& painter, const KxDtmLegendPage& page, const KxDtmLegendFrame& frame, double scale,
                        double textHeight)
{
    const auto at = [&](double x, double y) { return QPointF((x - frame.left) * scale, (frame.top - y) * scale); };
    QFont font(QStringLiteral("Arial"));
    // Qt needs a pixel size above zero, which a small scale could otherwise miss.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(textHeight * scale))));
    painter.setFont(font);
    for (const KxDtmLegendItem& item : page) {
        if (item.box) {
            // Red is in the lowest byte and blue in the third: 0x0000FF is pure red.
            const QColor color(int(item.color & 0xFF), int((item.color >> 8) & 0xFF), int((item.color >> 16) & 0xFF));
            // With y turned downwards, y1 is the upper edge and so belongs to the top left corner.
            painter.fillRect(QRectF(at(item.x0, item.y1), at(item.x1, item.y0)), color);
            continue;
        }
        const QPointF anchor = at(item.x0, item.y0);
        const int wide = 100000;
        // The oversized rectangle only carries the alignment around the anchor, so long labels are
        // neither wrapped nor cut at its edges.
        const QRectF place = item.alignment == 22 ? QRectF(anchor.x() - wide / 2, anchor.y() - wide / 2, wide, wide)
                                                  : QRectF(anchor.x(), anchor.y() - wide / 2, wide, wide);
        painter.setPen(Qt::black);
        painter.drawText(place, (item.alignment == 22 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                         item.text);
    }
}
