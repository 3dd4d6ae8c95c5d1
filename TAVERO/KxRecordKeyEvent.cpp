#include "KxRecordKeyEvent.h"

KxRecordKeyEvent::KxRecordKeyEvent(std::uint8_t type, std::uint16_t value) : m_Value(value)
{
    m_Type = type;
}

QString KxRecordKeyEvent::Format()
{
    QString line = QStringLiteral("%1+%2").arg(int(m_Type)).arg(int(m_Value));
    AddRemark(line);
    return line;
}

void KxRecordKeyEvent::CopyTo(KxRecordEvent& event) const
{
    event.m_Type = m_Type;
    if (auto* target = dynamic_cast<KxRecordKeyEvent*>(&event))
        target->m_Value = m_Value;
    KxRecordEvent::CopyTo(event);
}

QString KxRecordKeyEvent::DisplayText() const
{
    if (m_Value < 32)
        return QStringLiteral("<#%1>").arg(int(m_Value));
    return QString(QChar(m_Value));
}
