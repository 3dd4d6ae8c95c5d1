// KxDa48File: the record layout of "Datenart 048".

#include "reb/KxDa48File.h"

namespace
{
// Maps "Datenart 048" records to polylines and back: loading joins records through the name kept
// in m_lastName, so records must arrive in file order, and formatting repeats the seventh name to
// make that join possible.
constexpr int kDa48Field = 10;
constexpr int kDa48FirstField = 10;
} // namespace

KxDa48File::KxDa48File() : KxRebNameListFile(101, 48)
{
}

void KxDa48File::LoadRecord(const char16_t* record)
{
    const QString first = NameField(record, kDa48FirstField, kDa48Field);
    const bool continuation = !m_lastName.isEmpty() && m_lastName == first;
    if (!continuation) BeginPolyline();
    m_lastName.clear();
    for (int field = 0; field < kNamesPerRecord; ++field) {
        const QString name = NameField(record, kDa48FirstField + field * kDa48Field, kDa48Field);
        if (name.isEmpty()) {
            // A blank field ends the polyline, so the next record cannot join it.
            m_lastName.clear();
            return;
        }
        // A continuing record's first name was already added from the record before it.
        if (field > 0 || !continuation) AddName(name);
        if (field == kNamesPerRecord - 1) m_lastName = name;
    }
}

QStringList KxDa48File::FormatPolyline(const QStringList& names) const
{
    const QString prefix = QStringLiteral("48     10 ");
    QStringList lines;
    QString line = prefix;
    int inRecord = 0;
    for (qsizetype k = 0; k < names.size(); ++k) {
        if (inRecord == kNamesPerRecord) {
            lines.append(line);
            // Eight names give two records: names 1-7, then 7 and 8, hence inRecord restarts at 1.
            line = prefix + names[k - 1].right(kDa48Field).rightJustified(kDa48Field);
            inRecord = 1;
        }
        line += names[k].right(kDa48Field).rightJustified(kDa48Field);
        ++inRecord;
    }
    if (inRecord > 0) lines.append(line);
    return lines;
}
