#include "controls/KxHexPart.h"

#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
constexpr int kExactDigits = 15;
}

KxHexPart::KxHexPart(int maximum, int signAllowed, int digits, char16_t separator, int blankAfter,
                     KxHexPart* previous)
    : m_previous(previous), m_maximum(maximum), m_digits(digits), m_separator(separator),
      m_signAllowed(signAllowed), m_blankAfter(blankAfter)
{
    if (previous)
        previous->m_next = this;
}

QString KxHexPart::GetText() const
{
    if (!m_visible)
        return QString();
    QString text = m_text.rightJustified(m_digits, u'0');
    if (m_separator)
        text += QChar(m_separator);
    if (m_blankAfter)
        text += u' ';
    return text;
}

QString KxHexPart::SetText(const QString& text)
{
    m_typed = 0;
    qsizetype end = -1;
    if (m_next) {
        for (qsizetype i = 0; i < text.size() && end < 0; ++i)
            if (text[i] == u'.' || (m_separator && text[i] == QChar(m_separator)))
                end = i;
    }
    if (end < 0) {
        m_text = text.trimmed();
        return QString();
    }
    m_text = text.left(end).trimmed();
    return text.mid(end + 1);
}

int KxHexPart::GetWidth(bool withSeparator) const
{
    if (!m_visible)
        return 0;
    if (withSeparator)
        return int(GetText().size());
    return int(std::max<qsizetype>(m_text.size(), m_digits));
}

int KxHexPart::GetStart() const
{
    int start = 0;
    for (const KxHexPart* part = m_previous; part; part = part->m_previous)
        start += part->GetWidth(true);
    return start;
}

KxHexPart::Typed KxHexPart::OnChar(char16_t ch)
{
    if (ch == u'\b') {
        Clear();
        return Typed::Stay;
    }
    if (ch == u'-') {
        if (!m_signAllowed)
            return Typed::Ignored;
        m_text = QStringLiteral("-");
        m_typed = 1;
        return Typed::Stay;
    }
    if (ch == u'.' || ch == u',')
        return m_next ? Typed::Next : Typed::Ignored;
    if (ch >= u'0' && ch <= u'9')
        return OnDigit(ch);
    return Typed::Ignored;
}

// The first digit overwrites; a minutes digit above the maximum's first digit is taken as "0" and that
// digit (7 gives 07). Only the first part checks the range as typed; fixed parts move on when full, and
// parts with a maximum behind the first one as soon as a further digit could not fit.
KxHexPart::Typed KxHexPart::OnDigit(char16_t digit)
{
    QString text = m_typed > 0 ? m_text : QString();
    if (m_typed == 0 && m_maximum > 0 && m_digits > 0 && digit > QString::number(m_maximum)[0]) {
        text = QStringLiteral("0");
        ++m_typed;
    }
    text += QChar(digit);
    if (!m_previous && m_maximum > 0 && std::fabs(GetDouble(text)) > m_maximum)
        return Typed::Refused;
    m_text = text;
    ++m_typed;
    if (!m_next)
        return Typed::Stay;
    const bool full = m_digits > 0 && m_typed >= m_digits;
    const bool noRoom = m_previous && m_maximum > 0 && 10.0 * Value() > m_maximum;
    return full || noRoom ? Typed::Next : Typed::Stay;
}

double KxHexPart::Value() const
{
    return GetDouble(m_text);
}

// The decimals behind the last separator keep their width, so that stepping changes the last decimal
// and not the place of the others (0500 steps to 0501, not to 501).
int KxHexPart::StepWidth() const
{
    if (m_next || m_digits > 0)
        return m_digits;
    return std::max(int(m_text.size()), 1);
}

void KxHexPart::Increment(bool up)
{
    const auto value = IntOfDouble(Value());
    const int width = StepWidth();
    const bool decimals = !m_next && m_digits == 0;
    if (decimals && width > kExactDigits)
        return; // beyond the digits a double holds exactly
    const auto top = decimals ? static_cast<int64_t>(std::pow(10.0, width)) - 1 : int64_t(m_maximum);
    if (up && top > 0 && value >= top)
        return;
    if (!up && m_signAllowed && m_maximum > 0 && value <= -m_maximum)
        return;
    if (!up && !m_signAllowed && value <= 0)
        return;
    const auto stepped = value + (up ? 1 : -1);
    m_text = width > 0 ? QString::number(stepped).rightJustified(width, u'0') : QString::number(stepped);
    m_typed = 0;
}

void KxHexPart::Clear()
{
    m_text = QString(m_digits, u'0');
    m_typed = 0;
}

void KxHexPart::SetVisible(int visible)
{
    m_visible = m_previous ? visible : 1;
}
