/*
 * Splits packed default strings into header rows and copies the rows into report keys. Rows
 * without a default string start empty, and their keys are still set, to empty text.
 */
#include "fieldrep/KxReportHeader.h"

#include "fieldrep/KxFieldRepTexts.h"

#include "app/KxReports.h"

KxReportHeader::KxReportHeader(unsigned firstString)
{
    // The rows that have a default: page and row of each of the nine strings, in order.
    static constexpr std::array<std::array<int, 2>, 9> kDefaultRows{
        {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {3, 3}}};
    for (unsigned i = 0; i < kDefaultRows.size(); ++i) {
        const QString text = kxfieldrep::Text(firstString + i);
        // Without a bar the whole text becomes the label, and history and entry stay empty.
        const qsizetype bar = text.indexOf(u'|');
        Row& row = At(kDefaultRows[i][0], kDefaultRows[i][1]);
        row.label = text.left(bar < 0 ? text.size() : bar);
        row.history = bar < 0 ? QString() : text.mid(bar + 1);
        row.entry = row.history.section(QChar(0x7F), 0, 0);
    }
}

void KxReportHeader::SetReportKeys(KxReports& reports) const
{
    for (int page = 1; page <= kPages; ++page) {
        for (int row = 1; row <= kRows; ++row) {
            // Page and row form the two digits: page 2, row 3 gives "$LABEL23" and "$ENTRY23".
            const QString digits = QString::number(page * 10 + row);
            reports.SetListValue(QStringLiteral("$LABEL") + digits, At(page, row).label);
            reports.SetListValue(QStringLiteral("$ENTRY") + digits, At(page, row).entry);
        }
    }
}
