#include "fieldrep/ui/KxReportHeaderSettings.h"

#include "fieldrep/KxReportHeader.h"

#include "framework/ui/KxPropertySheet.h"

void KxReportHeaderSettings::Bind(KxPropertySheet& sheet, KxReportHeader& header, int first, int last)
{
    for (int page = first; page <= last; ++page) {
        for (int row = 1; row <= KxReportHeader::kRows; ++row) {
            const QString digits = QString::number(page * 10 + row);
            sheet.LoadINI(QStringLiteral("LABEL") + digits, &header.At(page, row).label);
            sheet.LoadINI(QStringLiteral("ENTRY") + digits, &header.At(page, row).history);
        }
    }
}

void KxReportHeaderSettings::TakeEntries(KxReportHeader& header)
{
    for (int page = 1; page <= KxReportHeader::kPages; ++page)
        for (int row = 1; row <= KxReportHeader::kRows; ++row)
            header.At(page, row).entry = header.At(page, row).history.section(QChar(0x7F), 0, 0);
}
