/*
 * Adds a list of any length to the four fixed fields of the step, written and read as extra fields
 * of the same line.
 */
#include "KxTaBlaEvent.h"

#include "utilities/KxNumbers.h"

KxTaBlaEvent::KxTaBlaEvent()
    : KxFieldEvent(kType, "EditTabla", "iiii")
{
}

QString KxTaBlaEvent::Format()
{
    QString line = KxFieldEvent::Format();
    // The positions go in front of character 3, or to the end of the line if there is none.
    // Positions 4 and 8 add character 127, "4", character 127, "8".
    const qsizetype remark = line.indexOf(QChar(3));
    QString positions;
    for (std::int64_t position : m_Positions)
        positions += QChar(127) + QString::number(position);
    line.insert(remark < 0 ? line.size() : remark, positions);
    return line;
}

int KxTaBlaEvent::Parse(const QString& line)
{
    const int result = KxFieldEvent::Parse(line);
    if (!result) return 0;
    m_Positions.clear();
    const QStringList parts = Fields(line);
    for (qsizetype i = FieldCount() + 1; i < parts.size() && m_Positions.size() < size_t(kMaxPositions); ++i) {
        if (parts[i].isEmpty()) break;
        m_Positions.push_back(::GetInt(parts[i]));
    }
    return result;
}

// Copying twice into one target doubles its list. The step itself is left out as a target, since a
// vector must not insert its own range.
void KxTaBlaEvent::CopyTo(KxRecordEvent& event) const
{
    KxFieldEvent::CopyTo(event);
    if (auto* target = dynamic_cast<KxTaBlaEvent*>(&event); target && target != this)
        target->m_Positions.insert(target->m_Positions.end(), m_Positions.begin(), m_Positions.end());
}
