#include "editor/KxFieldEvent.h"

#include "editor/KxRecordEventDialogs.h"
#include "utilities/KxNumbers.h"

KxFieldEvent::KxFieldEvent(std::uint8_t type, const char* keyword, const char* kinds)
    : m_OwnType(type), m_Keyword(QString::fromLatin1(keyword)), m_Kinds(QString::fromLatin1(kinds)),
      m_Values(size_t(m_Kinds.size()))
{
    m_Type = type;
}

QString KxFieldEvent::Format()
{
    QString line = m_Keyword;
    for (int i = 0; i < FieldCount(); ++i) {
        line += kFieldSeparator;
        switch (m_Kinds[i].toLatin1()) {
        case 'i':
            line += QString::number(GetInt(i));
            break;
        case 'r':
            line += QString::asprintf("%lf", GetReal(i));
            break;
        case '0':
            line += QStringLiteral("00");
            break;
        default:
            line += WrittenText(i);
            break;
        }
    }
    AddRemark(line);
    return line;
}

int KxFieldEvent::Parse(const QString& line)
{
    m_Type = m_OwnType;
    const QStringList parts = Fields(line);
    if (parts.isEmpty() || parts[0] != m_Keyword) return 0;
    for (int i = 0; i < FieldCount(); ++i) {
        const QString part = i + 1 < parts.size() ? parts[i + 1] : QString();
        const char kind = m_Kinds[i].toLatin1();
        if (i + 1 >= parts.size() && kind != '0') {
            m_Values[size_t(i)] = Value();
            TakeMissing(i);
        } else if (kind == 'i') {
            SetInt(i, ::GetInt(part));
        } else if (kind == 'r') {
            SetReal(i, ::GetDouble(part));
        } else if (kind == 't') {
            TakeText(i, part);
        }
    }
    return KxRecordEvent::Parse(line);
}

void KxFieldEvent::CopyTo(KxRecordEvent& event) const
{
    KxRecordEvent::CopyTo(event);
    auto* target = dynamic_cast<KxFieldEvent*>(&event);
    if (!target || target->m_Keyword != m_Keyword) return;
    target->m_Values = m_Values;
}

void KxFieldEvent::TakeMissing(int) {}

std::array<int, 6> KxFieldEvent::GetSix(int first) const
{
    std::array<int, 6> values{};
    for (int i = 0; i < 6; ++i)
        values[size_t(i)] = int(GetInt(first + i));
    return values;
}

void KxFieldEvent::SetSix(int first, const std::array<int, 6>& values, bool shortValues)
{
    for (int i = 0; i < 6; ++i)
        SetInt(first + i, shortValues ? std::int16_t(values[size_t(i)]) : values[size_t(i)]);
}

int KxFieldEvent::ShowDialog()
{
    return KxRecordEventDialogs::Show(*this);
}
