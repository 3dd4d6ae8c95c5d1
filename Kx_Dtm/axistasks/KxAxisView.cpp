/*
 * Converts between the view settings of the alignments and editable list rows. Rows takes the
 * settings out, RowText and ReadText turn a row into a list text and back, and Apply writes the
 * rows to the collection. The row's key, an index, is the link between them, so the collection
 * must keep its order between Rows and Apply. Visibility is not part of the text and stays in the
 * row.
 */
#include "axistasks/KxAxisView.h"

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDrawInfo.h"

#include <QStringList>
#include <cmath>

namespace kxaxisview
{
QString Mark(int on)
{
    return on ? QStringLiteral("x") : QString();
}

int IsMarked(const QString& text)
{
    return text.trimmed().isEmpty() ? 0 : 1;
}

bool SameView(const KxAxisViewParams& a, const KxAxisViewParams& b)
{
    return a.shown == b.shown && a.colour == b.colour && a.nameLabel == b.nameLabel &&
           a.elementLabels == b.elementLabels && a.intervalLabels == b.intervalLabels && a.interval == b.interval;
}
} // namespace kxaxisview

std::vector<KxAxisView::Row> KxAxisView::Rows() const
{
    std::vector<Row> rows;
    for (std::int64_t i = 0; i < m_axes.GetCount(); ++i) {
        const KxAxesEntry* entry = m_axes.GetEntry(i);
        const KxAxisViewParams& view = entry->draw.GetViewParameters();
        Row row;
        row.key = i;
        row.name = entry->axis->GetName().trimmed();
        row.description = entry->axis->GetDescription();
        row.visible = view.shown ? 1 : 0;
        // The marker for following the project is replaced by a real colour here, so the row alone
        // no longer tells the two apart; Apply looks at the alignment's stored colour for that.
        row.colour = view.colour == KxAxisViewParams::kCallerColour ? m_projectColour : view.colour;
        row.nameLabel = view.nameLabel ? 1 : 0;
        row.mainPoints = view.elementLabels ? 1 : 0;
        row.stationing = view.intervalLabels ? 1 : 0;
        row.interval = view.interval;
        rows.push_back(row);
    }
    return rows;
}

QString KxAxisView::RowText(const Row& row)
{
    using namespace kxaxisview;
    return QStringList{row.name,
                       row.description,
                       QString::number(row.colour),
                       Mark(row.nameLabel),
                       Mark(row.mainPoints),
                       Mark(row.stationing),
                       QString::number(row.interval, 'f', 3)}
        .join(u'|');
}

void KxAxisView::ReadText(const QString& text, Row& row)
{
    using namespace kxaxisview;
    const QStringList fields = text.split(u'|');
    // A missing field reads as empty: a text of only "A|B" clears the three marks but keeps the
    // row's colour and interval, since an empty text is no number.
    const auto field = [&fields](int i) { return i < fields.size() ? fields[i] : QString(); };
    row.name = field(0).trimmed();
    row.description = field(1).trimmed();
    bool ok = false;
    const std::int64_t colour = field(2).trimmed().toLongLong(&ok);
    // Only 24-bit colours are taken, so -1 or 16777216 leaves the row's colour as it was.
    if (ok && colour >= 0 && colour <= 0xFFFFFF) row.colour = colour;
    row.nameLabel = IsMarked(field(3));
    row.mainPoints = IsMarked(field(4));
    row.stationing = IsMarked(field(5));
    // An interval of 0 or less would label the alignment without end.
    const double interval = field(6).trimmed().toDouble(&ok);
    if (ok && std::isfinite(interval) && interval > 0.0) row.interval = interval;
}

int KxAxisView::Apply(const std::vector<Row>& rows)
{
    int changed = 0;
    for (const Row& row : rows) {
        KxAxesEntry* entry = m_axes.GetEntry(row.key);
        if (!entry) continue;
        const KxAxisViewParams before = entry->draw.GetViewParameters();
        KxAxisViewParams view = before;
        view.shown = row.visible ? 1 : 0;
        // Both conditions are needed: an alignment with a fixed colour that happens to equal the
        // project's must stay fixed and not start to follow it.
        const bool follows = before.colour == KxAxisViewParams::kCallerColour && row.colour == m_projectColour;
        view.colour = follows ? KxAxisViewParams::kCallerColour : static_cast<std::uint32_t>(row.colour);
        view.nameLabel = row.nameLabel;
        view.elementLabels = row.mainPoints;
        view.intervalLabels = row.stationing;
        view.interval = row.interval;
        // Unchanged rows are neither written nor counted, so applying untouched rows returns 0.
        if (kxaxisview::SameView(before, view)) continue;
        entry->draw.SetViewParameters(view);
        ++changed;
    }
    return changed;
}
