// KxLogiTermPointSel.
//
// Choices:
// - "A constant pushed as the second operand of a relation" is a constant pushed while one value is
//   on the number stack (the stack is emptied after every relation).
// - Property names are compared over their own length as the design says; the attributes are tried
//   from the highest number down, so that [A12] is not taken for [A1].
// - A text constant "reads as a number" when GetDouble reports code 0 (number constants always do).

#include "utilities/KxLogiTermPointSel.h"

#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

namespace
{
/// The text trimmed and right-aligned in a field of 100 characters (TrimName with StrEntry).
QString Field100(const QString& text)
{
    const QString trimmed = text.trimmed();
    QString field(100, u' ');
    // A blank text skips StrEntry and stays a field of 100 blanks.
    if (!trimmed.isEmpty())
        StrEntry(KxBuffer(field), 100, KxBuffer(trimmed), trimmed.size(), 0, 0);
    return field;
}
} // namespace

// A negative attribute count becomes 0, so the vector size of count + 6 in CalculateResult never
// drops below the six named properties.
KxLogiTermPointSel::KxLogiTermPointSel(int compareLeft, int attributeCount)
    : m_compareLeft(compareLeft)
    , m_attributeCount(std::max(attributeCount, 0))
{
}

KxLogiTermPointSel::~KxLogiTermPointSel()
{
    if (TraceOn())
        TraceLine(QStringLiteral("~KxLogiTermPointSel-Destructor:"));
}

int KxLogiTermPointSel::UnknownWord(int64_t pos, int64_t)
{
    // The message argument is the part of the prepared copy in front of the unknown word, not the
    // word itself.
    const QString before = QString::fromUtf16(m_prepared.data(), pos);
    ShowMessage(2170, 1105, 0, 2182, &before);
    return -1;
}

// Turns a property name into a code that is zero or negative; its negated value is the index into
// the point's texts. [HE] gives -3 and reads element 3, [A2] gives -7 and reads element 7.
int KxLogiTermPointSel::ParseBracket(int64_t pos, int64_t close, int)
{
    char16_t* t = m_work.data();
    // Without a closing bracket, close is the end of the text, so the end is held at m_length.
    const int64_t end = std::min(close + 1, m_length);
    const QString bracket = QString::fromUtf16(t + pos, end - pos);
    if (m_refs.Full()) {
        Message(2170, 1105, 1, 2167, true);
        return -1;
    }
    const char16_t* inner = t + pos + 1;
    const int64_t available = close - pos - 1;
    // Only the name's own length is compared, so further characters before the bracket closes are
    // ignored. The length check keeps the reads inside the bracket.
    const auto matches = [&](const QString& name) {
        if (available < name.size())
            return false;
        for (qsizetype k = 0; k < name.size(); ++k)
            if (inner[k] != name.at(k).unicode())
                return false;
        return true;
    };
    // Property codes are never positive, which leaves 1 free to mean that nothing matched; the
    // loops stop as soon as it changes.
    int64_t code = 1; // none
    if (!(available > 0 && inner[0] >= u'1' && inner[0] <= u'9')) {
        static const char16_t* const names[6] = {u"PN", u"EA", u"NO", u"HE", u"CO", u"VA"};
        for (int k = 0; k < 6 && code == 1; ++k)
            if (matches(QString::fromUtf16(names[k])))
                code = -k;
        for (int k = m_attributeCount; k >= 1 && code == 1; --k)
            if (matches(QStringLiteral("A%1").arg(k)))
                code = -5 - k;
    }
    if (code == 1) {
        ShowMessage(2170, 1105, 1, 2180, &bracket);
        return -1;
    }
    ColumnRef property;
    property.from = code;
    m_refs.Add(property, t, pos, end);
    return 1;
}

int KxLogiTermPointSel::SetTerm(const QString& term, int showErrors)
{
    if (!PrepareTerm(term))
        return 0;
    // This term takes $= and $#, so the folding, the character check and the relation count are
    // all called with true.
    EqualizeIdiomatics(true, true);
    if (ParseConstants(showErrors) < 0)
        return 0;
    if (!CheckBadChars(true, showErrors))
        return 0;
    if (MakeRPN(m_work.data(), 0, m_length - 1))
        return Message(2170, 1085, 1, 2171, showErrors);
    if (RelationBalance(true) != 0)
        return Message(2170, 1085, 1, 2169, showErrors);
    for (int64_t r = 0; r < m_refs.count; ++r)
        if (m_refs.from[r] < -5 - m_attributeCount)
            return Message(2170, 1085, 0, 2170, showErrors);
    // Must be set before the trial run, because CalculateResult returns 0 at once for an invalid
    // term. The trial uses empty properties and is there for its error flag; its truth value is
    // ignored.
    m_valid = 1;
    int error = 0;
    CalculateResult(nullptr, &error);
    if (error) {
        m_valid = 0;
        return 0;
    }
    return 1;
}

int KxLogiTermPointSel::CalculateResult(const std::vector<QString>* point, int* error)
{
    if (error)
        *error = 0;
    if (!m_valid)
        return 0;
    // Stands in for a null point: six named properties plus the attributes, so the highest code,
    // -5 - count, still hits the last element.
    const std::vector<QString> empty(static_cast<size_t>(m_attributeCount) + 6);
    m_point = point ? point : &empty;
    m_error = error;
    m_current = 0;
    const int result = Walk(0, false);
    // Both pointers may refer to locals of this call or of the caller, so they are cleared before
    // returning.
    m_point = nullptr;
    m_error = nullptr;
    return result;
}

QString KxLogiTermPointSel::PropertyText(int64_t code) const
{
    const int64_t index = -code;
    // A point with fewer texts than the term refers to yields an empty text instead of an access
    // past its end.
    if (!m_point || index < 0 || index >= static_cast<int64_t>(m_point->size()))
        return QString();
    return (*m_point)[static_cast<size_t>(index)];
}

void KxLogiTermPointSel::ReferenceSlot(int r, Slot& slot)
{
    slot.kind = 0;
    slot.p0 = r;
    const int64_t code = m_refs.from[r];
    // Remembered for ConstantSlot and EvaluateRelation, which judge a constant by the property
    // pushed last.
    m_current = code;
    // The number is read at once rather than left pending, since EvaluateRelation uses the slot's
    // value directly. Unreadable text becomes the unset value 1e100.
    if (IsNumericProperty(code)) {
        const QString text = PropertyText(code);
        int err = 0;
        const double value = GetDouble(KxBuffer(text), 0, text.size(), 1, &err);
        slot.value = err ? 1e100 : value;
    }
}

void KxLogiTermPointSel::ConstantSlot(int j, size_t stackDepth, Slot& slot)
{
    KxLogiTermBase::ConstantSlot(j, stackDepth, slot);
    // With one value already stacked, the constant is the right operand. Beside a numeric
    // property, '12' passes, while a text that GetDouble rejects sets the error that makes SetTerm
    // fail.
    if (IsNumericProperty(m_current) && stackDepth == 1 && slot.kind != 1) {
        const QString text = ConstantText(j);
        int err = 0;
        GetDouble(KxBuffer(text), 0, text.size(), 1, &err);
        if (err) {
            ShowMessage(2170, 1085, 0, 2181, &text);
            if (m_error)
                *m_error = 1;
        }
    }
}

int KxLogiTermPointSel::EvaluateRelation(int r, const Slot& s0, const Slot& s1)
{
    if (s0.kind <= 1 && s1.kind <= 1 && r <= kRelGreaterEqual && IsNumericProperty(m_current)) {
        // An unset property fulfils no numeric relation, not even #.
        if (s0.value == 1e100)
            return 0;
        if (m_current == -5 && r != kRelEqual && r != kRelNotEqual)
            return 0;
        return NumericRelation(r, s0.value, s1.value);
    }
    // Texts: the property on the left, the constant on the right.
    if (s0.kind != 0 || s1.kind == 0)
        return 0;
    // The slot's p0 is the reference index, which leads back to the property's text.
    const int64_t code = m_refs.from[s0.p0];
    const QString property = PropertyText(code);
    const QString constant = SlotText(s1);
    // A number constant beside a text property is compared like a double-quoted text.
    const int kind = s1.kind == 1 ? 3 : s1.kind;
    if (constant.isEmpty() && code == -4 && property.trimmed().isEmpty())
        return 1;
    const QString left = property.trimmed();
    const QString right = constant.trimmed();
    // A blank side makes the relation false, # included.
    if (left.isEmpty() || right.isEmpty())
        return 0;
    int cmp = 0;
    // Patterns know only = and #; every other relation with one gives 0.
    if (kind == 3 && (constant.contains(u'*') || constant.contains(u'?'))) {
        const bool match = StrMatch(constant, left, 1) != 0;
        if (r == kRelEqual)
            return match;
        if (r == kRelNotEqual)
            return !match;
        return 0;
    }
    // Right alignment puts the last characters under each other: 9 stands under the 0 of 10, with
    // a blank against the 1.
    cmp = StrCompare(Field100(property), Field100(constant), kind == 2 ? 1 : 0, 1, m_compareLeft);
    switch (r) {
    case kRelEqual:
    case kRelContains: return cmp == 0;
    case kRelNotEqual:
    case kRelNotContains: return cmp != 0;
    case kRelLess: return cmp < 0;
    case kRelGreater: return cmp > 0;
    case kRelLessEqual: return cmp <= 0;
    case kRelGreaterEqual: return cmp >= 0;
    default: return 0;
    }
}
