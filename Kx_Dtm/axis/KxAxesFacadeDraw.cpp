// KxAxesFacade: drawing the alignments into the project view, their tool tips and the counts of their draw-info
// records.

#include "axis/KxAxesFacade.h"

#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDraw.h"
#include "axis/KxAxisTexts.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxaxesfacadedraw
{
/// The pen style of a highlighted alignment.
constexpr Qt::PenStyle kHighlightStyle = Qt::DotLine;
/// Printing reduces the marks to this share.
constexpr double kPrintMarks = 0.1;

// The red part sits in the lowest byte, so 0x00FF8000 gives red 0, green 128 and blue 255. Bits
// above the third byte are ignored.
QColor FromColourRef(std::uint32_t colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

/// The colours of one alignment: its own (or the caller's) against the background, and its highlight.
struct Colours
{
    std::uint32_t own = 0;
    std::uint32_t highlight = 0;
};

// Without a layer table both colours are the alignment's own. With one, the own colour is first
// replaced by its contrast colour, and GetActiveColor then works from that adjusted value, so the
// order of the two steps matters.
Colours ColoursOf(const KxAxisViewParams& view, std::uint32_t caller, int highlight, KxLayers* layers)
{
    Colours colours;
    colours.own = view.colour == KxAxisViewParams::kCallerColour ? caller : view.colour;
    if (!layers) {
        colours.highlight = colours.own;
        return colours;
    }
    colours.own = layers->GetContrast(colours.own);
    colours.highlight = highlight ? layers->GetPrevColor() : layers->GetActiveColor(colours.own);
    return colours;
}
} // namespace kxaxesfacadedraw

// Packs the four scale and origin values in the order the other overload reads them, and passes
// mode on as offset, active as index, factor as tolerance and option as highlight. A null device
// gives 0, the same result as a cancelled drawing.
int KxAxesFacade::Draw(kxw::DC* dc, double pixelX, double x0, double pixelY, double y0, std::uint32_t colour, int mode,
                       const KxRect* rect, double size, std::int64_t active, double factor, int option, int labels,
                       double labelHeight)
{
    if (!dc) return 0;
    const double transform[4] = {pixelX, x0, pixelY, y0};
    return Draw(*dc, transform, colour, mode, rect, size, active, factor, option, labels, labelHeight,
                KxFeedback::Silent());
}

int KxAxesFacade::Draw(kxw::DC& dc, const double transform[4], std::uint32_t colour, double offset, const KxRect* clip,
                       double markSize, std::int64_t index, double tolerance, int highlight, int labels,
                       double textSize, KxFeedback& feedback)
{
    // Length and element count are summed over all entries, shown or not, so the mark size does
    // not change when an alignment is hidden.
    double length = 0.0;
    std::int64_t elements = 0;
    for (const auto& entry : m_entries) {
        double first = 0.0;
        double last = 0.0;
        if (entry->axis->GetMinMaxStation(&first, &last, 1)) length += last - first;
        elements += entry->axis->GetHzElementCount();
    }
    // Nothing to draw counts as success, and leaving here keeps the division by elements below
    // from dividing by zero.
    if (elements == 0) return 1;
    KxAxisDraw::Options options;
    options.offset = offset;
    options.clip = clip;
    // Marks scale with the mean element length. With markSize 1, 3000 of length in 30 elements and
    // transform[0] at 30, the result is 100 * 1 / 25 = 4; a transform[0] of 120 doubles it to 8.
    options.markSize = markSize * length / static_cast<double>(elements) * std::sqrt(transform[0] / 30.0) / 25.0;
    if (dc.IsPrinting()) options.markSize *= kxaxesfacadedraw::kPrintMarks;
    options.tolerance = tolerance;
    options.labels = labels;
    options.textSize = textSize;
    const KxAxisDraw::Transform pixels{transform[0], transform[1], transform[2], transform[3]};
    // The layer table gives the colours against the background.
    KxLayers* layers = Services().GetLayers();
    int result = 1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const KxAxesEntry& entry = *m_entries[i];
        const KxAxisViewParams& view = entry.draw.GetViewParameters();
        const kxaxesfacadedraw::Colours colours = kxaxesfacadedraw::ColoursOf(view, colour, highlight, layers);
        // A negative index draws every shown alignment in its own colour. Otherwise only the entry
        // at that index is drawn, in the highlight colour, and dotted if highlight is set.
        const bool all = index < 0;
        const QColor shown = kxaxesfacadedraw::FromColourRef(all ? colours.own : colours.highlight);
        const QPen previousPen =
            dc.SelectPen(QPen(shown, 1, all || !highlight ? Qt::SolidLine : kxaxesfacadedraw::kHighlightStyle));
        const QBrush previousBrush = dc.SelectBrush(QBrush(shown));
        dc.SetTextColor(shown);
        if (view.shown && (all || index == static_cast<std::int64_t>(i)))
            KxAxisDraw::Draw(dc, *entry.axis, view, pixels, options);
        // The pen and brush go back on the device before the progress call, so a cancelled drawing
        // leaves none of this loop's tools selected.
        dc.SetTextColor(Qt::black);
        dc.SelectPen(previousPen);
        dc.SelectBrush(previousBrush);
        // Progress is reported for hidden and skipped entries too: with four entries it runs 25,
        // 50, 75, 100. A refusal ends the drawing with 0, leaving what is already drawn.
        result = feedback.Progress(100.0 * static_cast<double>(i + 1) / static_cast<double>(m_entries.size())) ? 1 : 0;
        if (!result) return 0;
    }
    return result;
}

// Builds up to three parts: name, then station with optional info on the second line, then
// elevation with three decimals on a third line if the alignment has one there. The text is empty
// when GetStation finds no alignment.
QString KxAxesFacade::GetTipText(double x, double y, double reach, int decimals) const
{
    double station = 0.0;
    double offset = 0.0;
    const std::int64_t index = GetStation(x, y, reach, &station, &offset);
    if (index < 0) return QString();
    const KxAxis& axis = *GetAxis(index);
    QString text = axis.GetName().trimmed() + QStringLiteral("\r\n") + KxAxisTexts::FormatStation(station, decimals, 0);
    const QString info = axis.GetInfo(station, decimals);
    if (!info.isEmpty()) text += QStringLiteral(" / ") + info;
    double elevation = 0.0;
    if (axis.GetElevation(station, &elevation)) text += QStringLiteral("\r\n") + QString::number(elevation, 'f', 3);
    return text;
}

// Each call runs InitDrawInfo again with the current station range, so the records follow a
// changed alignment. The entry keeps ownership of the returned object; an index without an entry
// gives null.
KxAxisDrawInfo* KxAxesFacade::GetDrawInfo(std::int64_t index)
{
    KxAxesEntry* entry = GetEntry(index);
    if (!entry) return nullptr;
    double first = 0.0;
    double last = 0.0;
    entry->axis->GetMinMaxStation(&first, &last, 1);
    entry->draw.InitDrawInfo(first, last);
    return &entry->draw;
}

// Goes through GetDrawInfo, so counting also initialises the records of every alignment. Only
// alignments whose record 0 has the chosen field at 1 contribute.
std::int64_t KxAxesFacade::GetDrawInfoCount(std::int64_t counters[2])
{
    counters[0] = 0;
    counters[1] = 0;
    std::int64_t records = 0;
    for (std::int64_t i = 0; i < GetCount(); ++i) {
        const KxAxisDrawInfo& draw = *GetDrawInfo(i);
        if (draw.GetField(0, KxAxisDrawInfo::kChosenField).toInt() != 1) continue;
        counters[0] += draw.GetField(0, KxAxisDrawInfo::kDrawnField).toInt();
        // Record 0 is left out of this counter but not out of the returned total: an alignment
        // with 5 records adds 4 here and 5 to records.
        counters[1] += draw.GetDrawInfoCount() - 1;
        records += draw.GetDrawInfoCount();
    }
    return records;
}
