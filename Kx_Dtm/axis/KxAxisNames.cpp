// KxAxis: the alignment name check and the name fields of the lines of the alignment files.

#include "axis/KxAxis.h"

#include "axis/KxAxisStandardFile.h"

#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

namespace kxaxisnames
{
const QString kModule = QStringLiteral("Axis");

/// The text cut after its last non-blank character.
QString CutRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

/// The record code in the first `width` columns (-1 when they hold no number).
int RecordCode(const QString& line, int width)
{
    bool ok = false;
    const int code = line.left(width).trimmed().toInt(&ok);
    return ok ? code : -1;
}

/// "ANr " and the alignment number of the columns from `column` (1-based), `width` wide.
QString NumberName(const QString& line, int column, int width)
{
    return CutRight(QStringLiteral("ANr ") + line.mid(column - 1, width).leftJustified(width, u' '));
}

/// The name from column 21, leading blanks skipped, 16 characters.
QString RecordName(const QString& line)
{
    QString name = line.mid(20);
    qsizetype lead = 0;
    while (lead < name.size() && name[lead] == u' ')
        ++lead;
    return CutRight(name.mid(lead, KxAxis::kNameLength));
}
} // namespace kxaxisnames

int KxAxis::CheckName(const QString& name, int report) const
{
    const bool blank = name.trimmed().isEmpty();
    const bool special = name.contains(u',') || name.contains(u';') || name.contains(u'?') || name.contains(u'*');
    if (!blank && !special) return 1;
    if (!report) return 0;
    const QString shown = GetName(name, 0).trimmed();
    const QString text = kxframework::Text(16046);
    if (m_reports && m_reports->IsRunningSumReport())
        m_reports->WriteError(2, kxaxisnames::kModule, kxw::Format(text, shown));
    else
        Feedback().Ask(kxaxisnames::kModule, 16770, 1095, 1, text, shown);
    return 0;
}

int KxAxis::IsNewFormat16(const QString& line)
{
    return KxAxisStandardFile::IsNewFormat16(line) ? 1 : 0;
}

int KxAxis::ReadName(const QString& line, QString& field, int format, int nameRecord)
{
    using namespace kxaxisnames;
    switch (format) {
    case 2000:
        if (line.startsWith(u'!')) return 0;
        field = CutRight(line.left(IsNewFormat16(line) ? kNameLength : 8));
        return 1;
    case 2002:
    case 2101:
        if (!nameRecord) {
            const int code = RecordCode(line, 3);
            if (code != 21 && (format == 2101 || code != 40)) return 0;
            field = NumberName(line, 4, 2);
            return 1;
        }
        [[fallthrough]];
    case 2003:
        if (RecordCode(line, 2) != 0) return 0;
        field = RecordName(line);
        return 1;
    case 2017: {
        const int code = RecordCode(line, 3);
        if (code != 140 && code != 141 && code != 240) return 0;
        field = NumberName(line, 4, 5);
        return 1;
    }
    default:
        field = CutRight(field);
        return 1;
    }
}
