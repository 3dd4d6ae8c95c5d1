// KxLogiTermEx.
//
// Choices where the design leaves them open:
// - An open upper bound ([n-]) reads the number from column n up to and including the line's last
//   non-blank character.
// - A reference wider than one column but narrower than a text constant: its w columns are compared
//   with the whole constant (a shorter field compares as less), as the design compares a short field.
// - A field of one character is not widened to the constant's length as a one-column reference is.
// - [n,m] and {n,m} stay as the design describes them (the comma becomes a decimal point first).
// - The trial evaluation of SetTerm shows messages only when SetTerm was asked to.
// - {0} and {} are refused with message 2177 too ("muss eine Nummer 1... enthalten"); the design names
//   only two different numbers.

#include "utilities/KxLogiTermEx.h"

#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <limits>

KxLogiTermEx::KxLogiTermEx() = default;
KxLogiTermEx::~KxLogiTermEx() = default;

int KxLogiTermEx::ParseBracket(int64_t pos, int64_t close, int)
{
    char16_t* t = m_work.data();
    if (m_refs.Full()) {
        Message(2170, 1105, 1, 2167, true);
        return -1;
    }
    const QString inner = QString::fromUtf16(t + pos + 1, close - pos - 1);
    const ColumnRef ref = ReadColumnRef(inner, false, 2);
    if (ref.needIndex >= 0)
        m_need[ref.needIndex] = 1;
    m_refs.Add(ref, t, pos, std::min(close + 1, m_length));
    return 1;
}

int KxLogiTermEx::ParseBrace(int64_t pos, int64_t close, int)
{
    if (m_separators.isEmpty())
        return 0;
    char16_t* t = m_work.data();
    if (m_refs.Full()) {
        Message(2170, 1105, 1, 2176, true);
        return -1;
    }
    const QString inner = QString::fromUtf16(t + pos + 1, close - pos - 1);
    const ColumnRef ref = ReadColumnRef(inner, false, 0);
    const qsizetype dash = std::max(inner.lastIndexOf(u'-'), inner.lastIndexOf(u','));
    if ((dash >= 0 && ref.from != ref.to) || ref.from < 1) { // two numbers, or no field number 1...
        Message(2170, 1105, 1, 2177, true);
        return -1;
    }
    ColumnRef field;
    field.from = ref.from;
    field.to = -1; // a field number, not a column range
    m_refs.Add(field, t, pos, std::min(close + 1, m_length));
    return 1;
}

int KxLogiTermEx::SetTerm(const QString& term, const QString& separators, int fieldMode, int showErrors)
{
    m_separators = separators;
    m_separatorChars = separators.toStdU16String();
    m_fieldMode = fieldMode;
    m_elements.Reset();
    m_minLineLength = 0;
    if (!PrepareTerm(term))
        return 0;
    EqualizeIdiomatics(false, false);
    if (ParseConstants(showErrors) < 0)
        return 0;
    if (!CheckBadChars(false, showErrors))
        return 0;
    if (MakeRPN(m_work.data(), 0, m_length - 1))
        return Message(2170, 1085, 1, 2171, showErrors);
    if (RelationBalance(false) != 0)
        return Message(2170, 1085, 1, 2169, showErrors);
    m_valid = 1;
    const QString empty;
    Evaluate(&empty, 1, 1, showErrors);
    return 1;
}

int KxLogiTermEx::CalculateResult(const char16_t* line, int64_t lineNumber, int64_t lineLength, int64_t,
                                  int showErrors)
{
    if (!line)
        return Evaluate(nullptr, lineNumber, lineLength, showErrors);
    const QString text = QString::fromUtf16(line);
    return Evaluate(&text, lineNumber, lineLength, showErrors);
}

int KxLogiTermEx::CalculateResult(const QString& line, int64_t lineNumber, int64_t lineLength, int64_t,
                                  int showErrors)
{
    return Evaluate(&line, lineNumber, lineLength, showErrors);
}

int KxLogiTermEx::Evaluate(const QString* line, int64_t lineNumber, int64_t lineLength, int showErrors)
{
    if (!m_valid || (m_need[0] && lineNumber < 1) || (m_need[1] && lineLength < 0))
        return 0;
    m_line = line;
    m_lineNumber = lineNumber;
    m_lineLength = lineLength;
    const int result = Walk(showErrors, true);
    m_line = nullptr;
    return result;
}

bool KxLogiTermEx::FindField(int64_t index, int64_t range[2])
{
    KxLineElements& elements = m_shared ? *m_shared : m_elements;
    const char16_t* separators = m_separatorChars.c_str();
    if (!elements.IsOf(*m_line, separators, m_fieldMode))
        elements.Split(*m_line, separators, m_fieldMode);
    return elements.Find(index, range);
}

QString KxLogiTermEx::Columns(int64_t a, int64_t b) const
{
    if (!m_line || a < 1 || b < a || a > m_line->size())
        return QString();
    return m_line->mid(a - 1, b - a + 1);
}

void KxLogiTermEx::ReferenceSlot(int r, Slot& slot)
{
    slot.kind = 0;
    const int64_t from = m_refs.from[r];
    const int64_t to = m_refs.to[r];
    slot.p0 = from;
    slot.p1 = to;
    if (from <= 0) {
        slot.value = static_cast<double>(from == -1 ? m_lineLength : m_lineNumber);
        return;
    }
    if (to == -1) { // field {n}
        int64_t range[2] = {0, 0};
        if (m_line && !m_separators.isEmpty() && FindField(from - 1, range)) {
            slot.pending = range[1] > range[0];
            slot.field = true;
            slot.p0 = range[0] + 1;
            slot.p1 = range[1];
        } else {
            slot.p0 = slot.p1 = from;
        }
        return;
    }
    if (to == 0 && m_line) // open upper bound: up to the last non-blank character
        slot.p1 = StrLen(KxBuffer(*m_line), 0);
    // Columns that are there at all (else the number is 0).
    slot.pending = m_line && slot.p1 >= from && from <= m_line->size();
}

double KxLogiTermEx::PendingNumber(const Slot& slot)
{
    // Columns p0..p1 (a field's columns, or a column reference) cut at the line's end, read in place: the
    // reader sees the characters that it would see on their copy. The line is the one being evaluated (the
    // slot lives only during its evaluation).
    const int64_t count = std::min<int64_t>(slot.p1 - slot.p0 + 1, m_line->size() - slot.p0 + 1);
    return GetDouble(KxBuffer(*m_line), slot.p0 - 1, count, 1, nullptr);
}

int KxLogiTermEx::EvaluateRelation(int r, const Slot& first, const Slot& second)
{
    const auto isNumber = [](const Slot& s) { return s.kind == 0 || s.kind == 1; };
    if (isNumber(first) && isNumber(second))
        return NumericRelation(r, NumberOf(first), NumberOf(second));
    if ((first.kind == 1 && second.kind >= 2) || (first.kind >= 2 && second.kind == 1))
        return 0;
    // A text on the left goes to the right.
    const bool swapped = first.kind >= 2;
    const Slot& s0 = swapped ? second : first;
    const Slot& s1 = swapped ? first : second;
    if (swapped)
        r = SwappedRelation(r);
    if (s0.kind != 0 && s0.kind < 2 && s1.kind == 0)
        return 0;
    const QString constant = SlotText(s1);
    const int64_t n = constant.size();
    const bool leftIsReference = s0.kind == 0;
    int64_t a = s0.p0;
    int64_t b = s0.p1;
    const auto leftText = [&](int64_t first, int64_t last) -> QString {
        if (leftIsReference)
            return Columns(first, last);
        // a constant on the left: its own text from the prepared copy
        const QString own = SlotText(s0);
        const int64_t from = first - s0.p0;
        if (from < 0 || last < first)
            return QString();
        return own.mid(from, last - first + 1);
    };

    if (leftIsReference && a == b) {
        if (s1.kind == 3 && constant.contains(u'*')) {
            const QString rest = Columns(a, std::max<int64_t>(m_lineLength, a - 1));
            const bool found = !rest.isEmpty() && StrFind(rest, constant, 0, 1, 0, nullptr) >= 0;
            if (r == kRelEqual)
                return found;
            if (r == kRelNotEqual)
                return !found;
            return 0;
        }
        // A column reference is as many columns as the constant has characters; a column number near the
        // end of the int64 range ends at its end instead of overflowing. A field of one character stays
        // that character: widened, a height "0" would count as empty beside '' and the next field's
        // separator and characters would join it beside a longer constant.
        if (!s0.field && __builtin_add_overflow(a, n - 1, &b))
            b = std::numeric_limits<int64_t>::max();
    }
    const int64_t w = b - a + 1;

    if (s1.kind == 3) {
        const QString text = leftText(a, b);
        const bool found = !text.isEmpty() && StrFind(text, constant, 0, 1, 0, nullptr) >= 0;
        if (r == kRelEqual)
            return found;
        if (r == kRelNotEqual)
            return !found;
        return 0;
    }

    // Single-quoted: exact, case-sensitive.
    bool found = true;
    int cmp = 0;
    if (leftIsReference && m_lineLength <= 0) {
        found = false;
    } else if (w <= 0) {
        cmp = n > 0 ? -1 : 0;
    } else if (n == 0) {
        cmp = 1;
    } else if (w > n) {
        const QString text = leftText(a, b);
        const int64_t at = StrFind(text, constant, 1, 0, 0, nullptr);
        if (at < 0)
            found = false;
    } else {
        const QString text = leftText(a, b);
        for (int64_t i = 0; i < n && cmp == 0; ++i) {
            const char16_t x = i < text.size() ? text.at(i).unicode() : 0;
            const char16_t y = constant.at(i).unicode();
            if (x != y)
                cmp = x < y ? -1 : 1;
            if (x == 0)
                break;
        }
    }
    if (!found)
        return r == kRelNotEqual;
    switch (r) {
    case kRelEqual: return cmp == 0;
    case kRelNotEqual: return cmp != 0;
    case kRelLess: return cmp < 0;
    case kRelGreater: return cmp > 0;
    case kRelLessEqual: return cmp <= 0;
    case kRelGreaterEqual: return cmp >= 0;
    default: return 0;
    }
}
