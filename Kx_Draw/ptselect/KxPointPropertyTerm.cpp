// KxPointPropertyTerm.
//
// The compiled form covers the chains that the selection table writes; it reproduces the evaluator's rules:
// - a numeric field ([EA], [NO], [HE], [VA]) against a bare number: an empty field never passes, [VA] only with
//   "=" and "#", equality within 1e-12 of the value read back from the field's "%f" text;
// - a text field against a quoted constant: both trimmed, an empty side never passes (except [CO] against an
//   empty constant for a point without code), a double-quoted constant with "*" or "?" is a case-sensitive
//   pattern for "=" and "#" only, else StrCompare of both right-aligned in 100 characters (numbers as numbers,
//   case only for single quotes, leading blanks skipped with COMPLEFT).
// Anything else (parentheses, "!", arithmetic, mixed connectives, constants on the left, quoted numbers for
// numeric fields, bare numbers for text fields) stays with the evaluator.

#include "ptselect/KxPointPropertyTerm.h"

#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLogiTermPointSel.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>

namespace kxpointpropertyterm
{
enum Field
{
    kName = 0,
    kEast = 1,
    kNorth = 2,
    kHeight = 3,
    kCode = 4,
    kValidity = 5,
};

constexpr int kEqual = KxLogiTermBase::kRelEqual;
constexpr int kNotEqual = KxLogiTermBase::kRelNotEqual;

bool IsNumericField(int field)
{
    return (field >= kEast && field <= kHeight) || field == kValidity;
}

/// The evaluator's comparison of two numbers (equal within 1e-12).
int NumericRelation(int relation, double a, double b)
{
    const double d = a - b;
    switch (relation) {
    case KxLogiTermBase::kRelEqual:
        return std::fabs(d) < 1e-12;
    case KxLogiTermBase::kRelNotEqual:
        return std::fabs(d) >= 1e-12;
    case KxLogiTermBase::kRelLess:
        return d < 0;
    case KxLogiTermBase::kRelGreater:
        return d > 0;
    case KxLogiTermBase::kRelLessEqual:
        return d < 1e-12;
    case KxLogiTermBase::kRelGreaterEqual:
        return d > -1e-12;
    default:
        return 0;
    }
}

/// The text trimmed and right-aligned in a field of 100 characters.
QString Field100(const QString& text)
{
    const QString trimmed = text.trimmed();
    QString field(100, u' ');
    if (!trimmed.isEmpty()) StrEntry(KxBuffer(field), 100, KxBuffer(trimmed), trimmed.size(), 0, 0);
    return field;
}

QString NumberText(double value)
{
    return QString::asprintf("%f", value);
}

/// The term as the evaluator sees it: blanks outside quotes dropped, upper case outside quotes, a leading "="
/// and a trailing ";" removed. Empty when a quote stays open.
QString Prepared(const QString& term)
{
    QString out;
    out.reserve(term.size());
    QChar quote;
    for (const QChar c : term) {
        if (!quote.isNull()) {
            out += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c.isSpace()) continue;
        if (c == u'"' || c == u'\'') quote = c;
        out += c.toUpper();
    }
    if (!quote.isNull()) return QString();
    if (out.startsWith(u'=')) out.remove(0, 1);
    if (out.endsWith(u';')) out.chop(1);
    return out;
}

/// Reads the tokens of a plain chain from a prepared term.
class ChainReader
{
public:
    ChainReader(const QString& text, int attributeCount) : m_text(text), m_attributeCount(attributeCount) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }

    /// "[KEY]": the field index, -1 when there is none here.
    int ReadField()
    {
        if (!Take(u"[")) return -1;
        const qsizetype close = m_text.indexOf(u']', m_pos);
        if (close < 0) return -1;
        const QString key = m_text.mid(m_pos, close - m_pos);
        m_pos = close + 1;
        static const char16_t* const keys[6] = {u"PN", u"EA", u"NO", u"HE", u"CO", u"VA"};
        for (int k = 0; k < 6; ++k)
            if (key == QStringView(keys[k])) return k;
        if (key.size() < 2 || key.at(0) != u'A' || key.at(1) < u'1' || key.at(1) > u'9') return -1;
        bool ok = false;
        const int n = key.mid(1).toInt(&ok);
        return ok && n >= 1 && n <= m_attributeCount ? 5 + n : -1;
    }

    /// A relation: its code, 0 when there is none here.
    int ReadRelation()
    {
        if (Take(u"<=") || Take(u"=<")) return KxLogiTermBase::kRelLessEqual;
        if (Take(u">=") || Take(u"=>")) return KxLogiTermBase::kRelGreaterEqual;
        if (Take(u"!=") || Take(u"#")) return kNotEqual;
        if (Take(u"==") || Take(u"=")) return kEqual;
        if (Take(u"<")) return KxLogiTermBase::kRelLess;
        if (Take(u">")) return KxLogiTermBase::kRelGreater;
        return 0;
    }

    /// A quoted constant: its quote character and text; false when there is none here.
    bool ReadQuoted(QChar& quote, QString& text)
    {
        if (AtEnd() || (m_text.at(m_pos) != u'"' && m_text.at(m_pos) != u'\'')) return false;
        quote = m_text.at(m_pos);
        const qsizetype close = m_text.indexOf(quote, m_pos + 1);
        if (close < 0) return false;
        text = m_text.mid(m_pos + 1, close - m_pos - 1);
        m_pos = close + 1;
        return true;
    }

    /// A bare number: an optional "-", digits and at most one decimal point ("." or ",").
    bool ReadNumber(double& value)
    {
        const bool negative = Take(u"-");
        const qsizetype start = m_pos;
        int separators = 0;
        while (!AtEnd()) {
            const QChar c = m_text.at(m_pos);
            if (c == u'.' || c == u',')
                ++separators;
            else if (!c.isDigit())
                break;
            ++m_pos;
        }
        const QString digits = m_text.mid(start, m_pos - start);
        if (digits.isEmpty() || separators > 1 || digits == u"." || digits == u",") return false;
        int error = 0;
        value = GetDoubleExp(digits, 0, digits.size(), 1, &error);
        if (error) return false;
        if (negative) value = -value;
        return true;
    }

    /// A connective: 1 and, 2 or, 0 none here.
    int ReadConnective()
    {
        if (Take(u"&&") || Take(u"&") || Take(u"UND")) return 1;
        if (Take(u"||") || Take(u"|") || Take(u"ODER")) return 2;
        return 0;
    }

private:
    bool Take(QStringView token)
    {
        if (QStringView(m_text).mid(m_pos).startsWith(token)) {
            m_pos += token.size();
            return true;
        }
        return false;
    }

    const QString& m_text;
    int m_attributeCount = 0;
    qsizetype m_pos = 0;
};
} // namespace kxpointpropertyterm

KxPointPropertyTerm::KxPointPropertyTerm(int compareLeft, int attributeCount)
    : m_compareLeft(compareLeft), m_attributeCount(std::max(attributeCount, 0)),
      m_general(std::make_unique<KxLogiTermPointSel>(compareLeft, std::max(attributeCount, 0)))
{}

KxPointPropertyTerm::~KxPointPropertyTerm() = default;

int KxPointPropertyTerm::SetTerm(const QString& term, KxFeedback& feedback)
{
    m_valid = false;
    m_leaves.clear();
    m_general->SetFeedback(&feedback);
    const int accepted = m_general->SetTerm(term, 1);
    m_general->SetFeedback(nullptr);
    if (!accepted) return 0;
    m_valid = true;
    if (!Compile(term)) m_leaves.clear();
    return 1;
}

bool KxPointPropertyTerm::Compile(const QString& term)
{
    const QString prepared = kxpointpropertyterm::Prepared(term);
    if (prepared.isEmpty()) return false;
    kxpointpropertyterm::ChainReader reader(prepared, m_attributeCount);
    int connective = 0;
    while (true) {
        Leaf leaf;
        leaf.field = reader.ReadField();
        if (leaf.field < 0) return false;
        leaf.relation = reader.ReadRelation();
        if (!leaf.relation) return false;
        if (kxpointpropertyterm::IsNumericField(leaf.field)) {
            if (!reader.ReadNumber(leaf.number)) return false;
        } else {
            QChar quote;
            if (!reader.ReadQuoted(quote, leaf.text)) return false;
            leaf.quote = quote == u'\'' ? 2 : 3;
            leaf.pattern = leaf.quote == 3 && (leaf.text.contains(u'*') || leaf.text.contains(u'?'));
            leaf.field100 = kxpointpropertyterm::Field100(leaf.text);
        }
        m_leaves.push_back(std::move(leaf));
        if (reader.AtEnd()) break;
        const int next = reader.ReadConnective();
        if (!next || (connective && next != connective)) return false;
        connective = next;
    }
    m_or = connective == 2;
    return true;
}

int KxPointPropertyTerm::Passes(const KxPointArray& store, std::int64_t index)
{
    if (!m_valid) return 0;
    if (m_leaves.empty()) {
        const std::vector<QString> texts = FieldTexts(store, index, m_attributeCount);
        return m_general->CalculateResult(&texts) ? 1 : 0;
    }
    for (Leaf& leaf : m_leaves) {
        const int passes = PassesLeaf(leaf, store, index);
        if (m_or && passes) return 1;
        if (!m_or && !passes) return 0;
    }
    return m_or ? 0 : 1;
}

int KxPointPropertyTerm::PassesLeaf(Leaf& leaf, const KxPointArray& store, std::int64_t index) const
{
    if (kxpointpropertyterm::IsNumericField(leaf.field)) return NumericLeaf(leaf, store, index);
    if (leaf.field == kxpointpropertyterm::kCode) return CodeLeaf(leaf, store, index);
    if (leaf.field == kxpointpropertyterm::kName) {
        char16_t name[KxPointArray::kNameLength + 1];
        if (!store.GetName(index, name)) name[0] = 0;
        return TextLeaf(leaf, QString::fromUtf16(name));
    }
    tag_OBJINFO info;
    store.GetInfo(index, &info);
    std::vector<QString> parts;
    KxObjectType::AttributesToStrings(info.attributes, parts);
    const size_t k = static_cast<size_t>(leaf.field - 6);
    return TextLeaf(leaf, k < parts.size() ? parts[k] : QString());
}

int KxPointPropertyTerm::NumericLeaf(const Leaf& leaf, const KxPointArray& store, std::int64_t index) const
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    const std::uint32_t validity = store.GetPoint(index, &x, &y, &z);
    if (leaf.field == kxpointpropertyterm::kValidity) {
        if (leaf.relation != kxpointpropertyterm::kEqual && leaf.relation != kxpointpropertyterm::kNotEqual) return 0;
        return kxpointpropertyterm::NumericRelation(leaf.relation, ValidityClass(validity), leaf.number);
    }
    if (leaf.field == kxpointpropertyterm::kHeight ? !(validity & 4) : (validity & 3) != 3) return 0;
    const double value = leaf.field == kxpointpropertyterm::kEast    ? x
                         : leaf.field == kxpointpropertyterm::kNorth ? y
                                                                     : z;
    const double c = leaf.number;
    // Far from the constant the six decimals of the text cannot change the outcome.
    if (std::fabs(value) < 1e12 && std::fabs(value - c) > 2e-6 + 1e-12 * std::fabs(c))
        return kxpointpropertyterm::NumericRelation(leaf.relation, value, c);
    const QString text = kxpointpropertyterm::NumberText(value);
    int error = 0;
    const double read = GetDouble(KxBuffer(text), 0, text.size(), 1, &error);
    if (error || read == 1e100) return 0;
    return kxpointpropertyterm::NumericRelation(leaf.relation, read, c);
}

int KxPointPropertyTerm::CodeLeaf(Leaf& leaf, const KxPointArray& store, std::int64_t index) const
{
    tag_OBJINFO info;
    store.GetInfo(index, &info);
    const KxObjectType* type = info.pObjType;
    for (const auto& [known, result] : leaf.byType)
        if (known == type) return result;
    const int result = TextLeaf(leaf, type ? type->GetCode() : QString());
    leaf.byType.emplace_back(type, result);
    return result;
}

int KxPointPropertyTerm::TextLeaf(const Leaf& leaf, const QString& property) const
{
    const QString left = property.trimmed();
    if (leaf.text.isEmpty() && leaf.field == kxpointpropertyterm::kCode && left.isEmpty()) return 1;
    if (left.isEmpty() || leaf.text.trimmed().isEmpty()) return 0;
    if (leaf.pattern) {
        const bool match = StrMatch(leaf.text, left, 1) != 0;
        if (leaf.relation == kxpointpropertyterm::kEqual) return match;
        if (leaf.relation == kxpointpropertyterm::kNotEqual) return !match;
        return 0;
    }
    const int cmp =
        StrCompare(kxpointpropertyterm::Field100(property), leaf.field100, leaf.quote == 2 ? 1 : 0, 1, m_compareLeft);
    switch (leaf.relation) {
    case KxLogiTermBase::kRelEqual:
        return cmp == 0;
    case KxLogiTermBase::kRelNotEqual:
        return cmp != 0;
    case KxLogiTermBase::kRelLess:
        return cmp < 0;
    case KxLogiTermBase::kRelGreater:
        return cmp > 0;
    case KxLogiTermBase::kRelLessEqual:
        return cmp <= 0;
    case KxLogiTermBase::kRelGreaterEqual:
        return cmp >= 0;
    default:
        return 0;
    }
}

int KxPointPropertyTerm::ValidityClass(std::uint32_t validity)
{
    if ((validity & 7) == 7) return 7;
    if (validity & 4) return 4;
    if ((validity & 3) == 3) return 3;
    return 0;
}

std::vector<QString> KxPointPropertyTerm::FieldTexts(const KxPointArray& store, std::int64_t index, int attributeCount)
{
    std::vector<QString> texts(static_cast<size_t>(std::max(attributeCount, 0)) + 6);
    char16_t name[KxPointArray::kNameLength + 1];
    std::uint32_t validity = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    tag_OBJINFO info;
    if (!store.GetPoint(index, name, &validity, &x, &y, &z, &info)) return texts;
    texts[kxpointpropertyterm::kName] = QString::fromUtf16(name);
    if ((validity & 3) == 3) {
        texts[kxpointpropertyterm::kEast] = kxpointpropertyterm::NumberText(x);
        texts[kxpointpropertyterm::kNorth] = kxpointpropertyterm::NumberText(y);
    }
    if (validity & 4) texts[kxpointpropertyterm::kHeight] = kxpointpropertyterm::NumberText(z);
    texts[kxpointpropertyterm::kCode] = info.pObjType ? info.pObjType->GetCode() : QString();
    texts[kxpointpropertyterm::kValidity] = QString::number(ValidityClass(validity));
    std::vector<QString> parts;
    KxObjectType::AttributesToStrings(info.attributes, parts);
    for (size_t k = 0; k < parts.size() && 6 + k < texts.size(); ++k)
        texts[6 + k] = parts[k];
    return texts;
}
