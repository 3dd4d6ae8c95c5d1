/*
 * Rewrites lines piece by piece: an element puts a constant text, copied columns, a delimited part
 * or a formula's result into a range of the caller's output buffer. The kind set in the
 * constructor decides what the shared fields mean; m_sourceEnd, for one, is a column for kind 1
 * and a delimiter's character code for kind 2. Parse, ReadOld or the setters fill an element,
 * Format writes it in the form Parse reads, and Apply works on one line. Columns count from 1, and
 * in places an end of 0 leaves a range open.
 */
#include "editor/CTeilUmformung.h"

#include "editor/KxEditBase.h"
#include "utilities/KxMathTerm.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <vector>

namespace CTeilUmformungParts
{
constexpr QChar kField(127);
constexpr std::int64_t kElementColumns = 999;

/// The text up to the next field end; removes it and the field end from rest (all of rest when there is none).
QString TakeField(QString& rest)
{
    const qsizetype end = rest.indexOf(kField);
    const QString field = end < 0 ? rest : rest.left(end);
    rest = end < 0 ? QString() : rest.mid(end + 1);
    return field;
}

std::int64_t TakeInt(QString& rest)
{
    return GetInt(TakeField(rest));
}

/// "from-to" of a range field.
void TakeRange(QString& rest, std::int64_t* from, std::int64_t* to)
{
    const QString field = TakeField(rest);
    // The search starts at 1 so a leading minus stays with the first number: -5-10 gives -5 and
    // 10. A field without a dash gives an end of 0.
    const qsizetype dash = field.indexOf(QLatin1Char('-'), 1);
    *from = GetInt(dash < 0 ? field : field.left(dash));
    *to = dash < 0 ? 0 : GetInt(field.mid(dash + 1));
}

/// A column-form field of n characters (blank-filled past the end of the line), removed from rest.
QString TakeFixed(QString& rest, std::int64_t n)
{
    QString field = rest.left(qsizetype(std::max<std::int64_t>(n, 0)));
    rest = rest.mid(field.size());
    // A field end inside a column-form text would split the field-form record it is written back in.
    field.replace(kField, QLatin1Char(' '));
    return field.leftJustified(qsizetype(std::max<std::int64_t>(n, 0)), QLatin1Char(' '));
}

std::int64_t TakeFixedInt(QString& rest, std::int64_t n)
{
    return GetInt(TakeFixed(rest, n).trimmed());
}

/// Writes the character into the output when its 1-based column lies within the output width.
void Put(char16_t* output, std::int64_t width, std::int64_t column, char16_t c)
{
    // Column 1 is output[0]. Columns outside the buffer are dropped silently, so the callers can
    // loop over their whole range.
    if (column >= 1 && column <= width) output[column - 1] = c;
}
} // namespace CTeilUmformungParts


CTeilUmformung::CTeilUmformung(int kind, int codePage) : m_kind(kind), m_codePage(codePage)
{
    if (kind == 2) m_sourceEnd = 124;
    if (kind != 3) return;
    // m_term exists for kind 3 only; other code has to check the kind or the pointer first.
    m_term = std::make_unique<KxMathTerm>();
    m_setting = QStringLiteral("[1-10] * 1.0 + 0.0");
    m_output = QStringLiteral("######.###");
}

CTeilUmformung::~CTeilUmformung() = default;

QString CTeilUmformung::DefaultName(int kind)
{
    const QString names = QStringLiteral("Konstanter Text|Kopiere Textbereich|Kopiere Textelement|Mathematische Formel");
    return names.section(QLatin1Char('|'), std::clamp(kind, 0, 3), std::clamp(kind, 0, 3));
}

QString CTeilUmformung::GetName() const
{
    return m_name.isEmpty() ? DefaultName(m_kind) : m_name;
}

int CTeilUmformung::SetName(const QString& name)
{
    if (name.isEmpty()) return 0;
    // The default name is stored as empty. Format sets a bar between kind and name, so a bar in a
    // name becomes an exclamation mark: A|B is kept as A!B.
    m_name = name == DefaultName(m_kind) ? QString() : QString(name).replace(QLatin1Char('|'), QLatin1Char('!'));
    return 1;
}

// Numbers from a record may be anything: 1200 becomes 999 and -3 becomes 0. For kind 2 m_sourceEnd
// is a character code and so may go up to 0xffff.
void CTeilUmformung::KeepColumnsInBounds()
{
    const auto column = [](int64 value) { return std::clamp<int64>(value, 0, CTeilUmformungParts::kElementColumns); };
    m_targetStart = column(m_targetStart);
    m_targetEnd = column(m_targetEnd);
    m_sourceStart = column(m_sourceStart);
    m_sourceEnd = m_kind == 2 ? std::clamp<int64>(m_sourceEnd, 0, 0xffff) : column(m_sourceEnd);
}

// Reads the fields in the order Format writes them, so the two must change together. Kind and name
// come before these fields in the record and must already be gone from rest.
int CTeilUmformung::Parse(QString& rest)
{
    CTeilUmformungParts::TakeRange(rest, &m_targetStart, &m_targetEnd);
    // Bounded before the rest is read, because SetText and FitOutput pad to the target width and a
    // huge number would ask for as much memory. The second call at the end catches the source
    // columns.
    KeepColumnsInBounds();
    switch (m_kind) {
    case 0: {
        // Taken in its own statement: C++ leaves open which of two arguments is worked out first,
        // and the text must leave rest before the number.
        const QString text = CTeilUmformungParts::TakeField(rest);
        SetText(text, int(CTeilUmformungParts::TakeInt(rest)));
        break;
    }
    case 1:
        CTeilUmformungParts::TakeRange(rest, &m_sourceStart, &m_sourceEnd);
        m_style = int(CTeilUmformungParts::TakeInt(rest));
        m_setting = CTeilUmformungParts::TakeField(rest);
        break;
    case 2:
        m_sourceStart = CTeilUmformungParts::TakeInt(rest);
        m_sourceEnd = CTeilUmformungParts::TakeInt(rest);
        m_style = int(CTeilUmformungParts::TakeInt(rest));
        m_setting = CTeilUmformungParts::TakeField(rest);
        break;
    default:
        m_setting = CTeilUmformungParts::TakeField(rest);
        m_output = CTeilUmformungParts::TakeField(rest);
        FitOutput();
        m_style = int(CTeilUmformungParts::TakeInt(rest));
        m_angleUnit = int(CTeilUmformungParts::TakeInt(rest));
        m_parsed = false;
        break;
    }
    KeepColumnsInBounds();
    return 1;
}

int CTeilUmformung::OldKind(char16_t type)
{
    if (type == u'-') return 0;
    if (type == u'0') return 1;
    if (type == u'+') return 2;
    const unsigned low = type & 0xffu;
    // The character '5' (0x35) passes the first test and is a formula, while 'A' (0x41) passes
    // neither and gives -1. ReadOldTerm reads style and angle unit from the bits not tested here.
    if ((low & 0x31u) == 0x31u || (low & 0x32u) == 0x32u) return 3;
    return -1;
}

int CTeilUmformung::ReadOld(QString& rest, char16_t type)
{
    m_targetStart = CTeilUmformungParts::TakeFixedInt(rest, 3);
    m_targetEnd = CTeilUmformungParts::TakeFixedInt(rest, 3);
    KeepColumnsInBounds();
    const int64 width = m_targetEnd - m_targetStart + 1;
    switch (m_kind) {
    case 0: SetText(CTeilUmformungParts::TakeFixed(rest, width), 0); break;
    case 1:
    case 2:
        m_sourceStart = CTeilUmformungParts::TakeFixedInt(rest, 3);
        m_sourceEnd = CTeilUmformungParts::TakeFixedInt(rest, 3);
        // The record counts styles one lower than m_style, so a 0 there becomes 1, the text as it
        // stands.
        m_style = int(CTeilUmformungParts::TakeFixedInt(rest, 2)) + 1;
        break;
    default: ReadOldTerm(rest, type); break;
    }
    KeepColumnsInBounds();
    return 1;
}

void CTeilUmformung::ReadOldTerm(QString& rest, char16_t type)
{
    // The type's low byte carries three things. 0x75 gives style 1 from bits 2 and 3, angle unit 1
    // from bits 6 and 7 and, by 0x31, the formula that multiplies the column range.
    const unsigned low = type & 0xffu;
    m_style = int((low >> 2) & 3u);
    m_angleUnit = int((low >> 6) & 3u);
    // Must be tested first, since 0x33 contains both 0x31 and 0x32. The inner call takes the
    // three-digit length, the outer one then that many characters: 007 is followed by a formula
    // such as [1-3]*2.
    if ((low & 0x33u) == 0x33u) {
        m_setting = CTeilUmformungParts::TakeFixed(rest, CTeilUmformungParts::TakeFixedInt(rest, 3));
    } else {
        const int64 from = CTeilUmformungParts::TakeFixedInt(rest, 3);
        const int64 to = CTeilUmformungParts::TakeFixedInt(rest, 3);
        const QString factor = CTeilUmformungParts::TakeFixed(rest, 14).trimmed();
        QString addend = CTeilUmformungParts::TakeFixed(rest, 14).trimmed();
        if (addend.isEmpty()) addend = QStringLiteral("0");
        const QString range = QStringLiteral("[%1-%2]").arg(from).arg(to);
        // Columns 1 to 10, factor 1.5 and no addend give [1-10] * (1.5) + (0), or in the other
        // form [ZN] * (1.5) + [1-10] + (0). One arg call with all strings replaces them in a
        // single pass, so a %1 within the record's text isn't taken for a place marker.
        m_setting = (low & 0x31u) == 0x31u ? QStringLiteral("%1 * (%2) + (%3)").arg(range, factor, addend)
                                           : QStringLiteral("[ZN] * (%1) + %2 + (%3)").arg(factor, range, addend);
    }
    m_output = CTeilUmformungParts::TakeFixed(rest, m_targetEnd - m_targetStart + 1);
    m_parsed = false;
}

QString CTeilUmformung::Format() const
{
    QString record = QString::number(m_kind) + QLatin1Char('|') + m_name + CTeilUmformungParts::kField;
    record += QString::number(m_targetStart) + QLatin1Char('-') + QString::number(m_targetEnd) + CTeilUmformungParts::kField;
    switch (m_kind) {
    // Saves m_setting, the text as given, and not m_output, which is already interpreted and cut
    // to the target width.
    case 0: return record + m_setting + CTeilUmformungParts::kField + QString::number(m_interpret) + CTeilUmformungParts::kField;
    case 1:
        return record + QString::number(m_sourceStart) + QLatin1Char('-') + QString::number(m_sourceEnd) + CTeilUmformungParts::kField +
               QString::number(m_style) + CTeilUmformungParts::kField + m_setting + CTeilUmformungParts::kField;
    case 2:
        return record + QString::number(m_sourceStart) + CTeilUmformungParts::kField + QString::number(m_sourceEnd) + CTeilUmformungParts::kField +
               QString::number(m_style) + CTeilUmformungParts::kField + m_setting + CTeilUmformungParts::kField;
    default:
        return record + m_setting + CTeilUmformungParts::kField + m_output + CTeilUmformungParts::kField + QString::number(m_style) + CTeilUmformungParts::kField +
               QString::number(m_angleUnit) + CTeilUmformungParts::kField;
    }
}

void CTeilUmformung::SetText(const QString& text, int interpret)
{
    m_setting = text;
    m_interpret = interpret;
    m_output = interpret ? StrConvert(text, nullptr, m_codePage, 0, 1) : text;
    FitOutput();
}

// With a target of 5 to 8, ab is filled up to four characters and abcdef cut to abcd. A negative
// width counts as 0 and leaves an empty text.
void CTeilUmformung::FitOutput()
{
    const int64 width = std::max<int64>(m_targetEnd - m_targetStart + 1, 0);
    m_output = m_output.left(qsizetype(width)).leftJustified(qsizetype(width), QLatin1Char(' '));
}

int CTeilUmformung::SetTargetStart(int64 column)
{
    if (column < 1 || column > CTeilUmformungParts::kElementColumns) return 0;
    m_targetStart = column;
    if (m_kind == 0) FitOutput();
    return 1;
}

int CTeilUmformung::SetTargetEnd(int64 column)
{
    // An end before the start is refused, so to move a range from 10-15 to 1-5 the start must be
    // set first. 0 isn't accepted here, though Parse can leave it.
    if (column < 1 || column > CTeilUmformungParts::kElementColumns || column < m_targetStart) return 0;
    m_targetEnd = column;
    if (m_kind == 0) FitOutput();
    return 1;
}

int CTeilUmformung::SetSourceStart(int64 column)
{
    if (column < 1 || column > CTeilUmformungParts::kElementColumns) return 0;
    m_sourceStart = column;
    return 1;
}

int CTeilUmformung::SetSourceEnd(int64 value)
{
    if (m_kind == 2) {
        if (value < 1 || value > 255) return 0;
    } else if (value != 0 && (value < m_sourceStart || value > CTeilUmformungParts::kElementColumns)) {
        return 0;
    }
    m_sourceEnd = value;
    return 1;
}

int CTeilUmformung::SetStyle(int style)
{
    // In Enter 0 drops leading blanks, 1 leaves the text as it stands and 2 sets it to the right;
    // ApplyTerm passes the number on to SetDouble.
    if (style < 0 || style > 2) return 0;
    m_style = style;
    return 1;
}

int CTeilUmformung::SetTerm(const QString& term, KxFeedback* feedback)
{
    if (m_kind != 3) return 0;
    if (feedback) m_term->SetFeedback(feedback);
    if (m_term->SetTerm(term, 0, feedback ? 1 : 0) != 1) return 0;
    m_setting = term;
    m_term->SetAngleUnit(m_angleUnit);
    m_parsed = true;
    return 1;
}

void CTeilUmformung::SetAngleUnit(int unit)
{
    m_angleUnit = std::clamp(unit, 0, 2);
    if (m_term) m_term->SetAngleUnit(m_angleUnit);
    m_parsed = false;
}

void CTeilUmformung::SetFormat(const QString& mask)
{
    m_output = mask;
    FitOutput();
}

// Kind and code page aren't copied. Since the kind gives m_setting and m_sourceEnd their meaning,
// both elements should be of the same one. m_term still holds the old formula, so m_parsed is
// cleared and ApplyTerm parses the copied one.
void CTeilUmformung::CopyFrom(const CTeilUmformung& other)
{
    m_name = other.m_name;
    m_targetStart = other.m_targetStart;
    m_targetEnd = other.m_targetEnd;
    m_sourceStart = other.m_sourceStart;
    m_sourceEnd = other.m_sourceEnd;
    m_style = other.m_style;
    m_setting = other.m_setting;
    m_output = other.m_output;
    m_interpret = other.m_interpret;
    m_angleUnit = other.m_angleUnit;
    m_parsed = false;
}

CTeilUmformung::int64 CTeilUmformung::GetSourceStart(const QString* line) const
{
    if (m_kind != 2 || !line) return m_sourceStart;
    std::int64_t range[2] = {0, 0};
    // The range counts from 0 with an exclusive end: in ab|cd|ef element 2 is 3 to 5, so columns 4
    // to 5. An element not found gives start 1 here and end 0 in GetSourceEnd, an empty range.
    return ElementRange(*line, range) ? range[0] + 1 : 1;
}

CTeilUmformung::int64 CTeilUmformung::GetSourceEnd(const QString* line) const
{
    if (!line) return m_sourceEnd;
    if (m_kind == 1) return m_sourceEnd == 0 ? int64(line->size()) : m_sourceEnd;
    if (m_kind != 2) return m_sourceEnd;
    std::int64_t range[2] = {0, 0};
    return ElementRange(*line, range) ? range[1] : 0;
}

bool CTeilUmformung::ElementRange(const QString& line, int64 range[2]) const
{
    const char16_t delimiters[] = {char16_t(m_sourceEnd), 0};
    const std::u16string text = line.toStdU16String();
    return m_sourceEnd != 0 && LimitText(text.c_str(), delimiters, m_sourceStart - 1, range, 1) != 0;
}

CTeilUmformung::int64 CTeilUmformung::GetTargetEnd(int64 width) const
{
    if (m_targetEnd != 0) return m_targetEnd;
    // Start 20 and a width of 5 end at 24. Without a width the source range supplies it, so source
    // columns 3 to 7 give 24 as well.
    if (width == 0) width = m_sourceEnd - m_sourceStart + 1;
    return width > 0 ? m_targetStart + width - 1 : 0;
}

bool CTeilUmformung::GetLineAccess(int64* offset, int64* absolute) const
{
    *offset = 0;
    *absolute = 0;
    if (m_setting.isEmpty() || m_kind == 0 || m_kind == 3) return false;
    if (m_setting.front().toLower() == QLatin1Char('a')) {
        *absolute = GetInt(m_setting.mid(1));
        return *absolute > 0;
    }
    *offset = GetInt(m_setting);
    return *offset != 0;
}

int CTeilUmformung::PrepareTerm()
{
    if (m_kind != 3) return 1;
    m_parsed = m_term->SetTerm(m_setting, 0, 1) == 1;
    if (m_parsed) m_term->SetAngleUnit(m_angleUnit);
    return m_parsed ? 1 : 0;
}

void CTeilUmformung::Enter(const QString& text, int64 n, char16_t* output, int64 width) const
{
    // Blanked first, because a text shorter than n doesn't overwrite the whole range.
    for (int64 i = 0; i < n; ++i)
        CTeilUmformungParts::Put(output, width, m_targetStart + i, u' ');
    if (m_style == 2) {
        // Trailing blanks don't count when aligning to the right: for n = 5, ab and a blank become
        // three blanks and ab. A text too long loses its left end, abcdef becoming cdef for n = 4.
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == QLatin1Char(' '))
            --end;
        for (int64 i = 0; i < n && end - 1 - i >= 0; ++i)
            CTeilUmformungParts::Put(output, width, m_targetStart + n - 1 - i, text[qsizetype(end - 1 - i)].unicode());
        return;
    }
    qsizetype from = 0;
    if (m_style == 0)
        while (from < text.size() && text[from] == QLatin1Char(' '))
            ++from;
    for (int64 i = 0; i < n && from + i < text.size(); ++i)
        CTeilUmformungParts::Put(output, width, m_targetStart + i, text[qsizetype(from + i)].unicode());
}

QString CTeilUmformung::OtherLine(KxEditBase* base, int64 lineIndex, int64 first, int64 last) const
{
    int64 offset = 0;
    int64 absolute = 0;
    GetLineAccess(&offset, &absolute);
    if (!base) return QString(qsizetype(std::max<int64>(last - first + 1, 0)), QLatin1Char(' '));
    const QStringList areas = base->FillTextNumberAreas(&first, &last, &offset, &absolute, 1,
                                                                  lineIndex, 0);
    return areas.isEmpty() ? QString() : areas.front();
}

void CTeilUmformung::Apply(KxEditBase* base, int64 lineIndex, const QString& line, const Context& context,
                           char16_t* output, int64 width)
{
    switch (m_kind) {
    case 0:
        for (int64 i = 0; i < m_output.size(); ++i)
            CTeilUmformungParts::Put(output, width, m_targetStart + i, m_output.at(qsizetype(i)).unicode());
        return;
    case 1: ApplyCopy(base, lineIndex, line, output, width); return;
    case 2: ApplyElement(base, lineIndex, line, output, width); return;
    default: ApplyTerm(base, lineIndex, line, context, output, width); return;
    }
}

void CTeilUmformung::ApplyCopy(KxEditBase* base, int64 lineIndex, const QString& line, char16_t* output,
                               int64 width) const
{
    int64 offset = 0;
    int64 absolute = 0;
    QString text;
    if (GetLineAccess(&offset, &absolute)) {
        text = OtherLine(base, lineIndex, m_sourceStart, m_sourceEnd);
        // An all-blank line counts as empty when the source end is open, so with an open target
        // nothing is written for it.
        if (m_sourceEnd == 0) text = text.trimmed().isEmpty() ? QString() : text;
    } else {
        if (line.size() < m_sourceStart) return;
        // For a line of 12 characters and source columns 10 to 20, three characters are copied; in
        // a target of 11 columns Enter leaves the other eight blank.
        const int64 end = m_sourceEnd == 0 || m_sourceEnd > line.size() ? line.size() : m_sourceEnd;
        text = line.mid(qsizetype(m_sourceStart - 1), qsizetype(std::max<int64>(end - m_sourceStart + 1, 0)));
    }
    const int64 n = GetTargetEnd(text.size()) - m_targetStart + 1;
    if (n > 0) Enter(text, n, output, width);
}

void CTeilUmformung::ApplyElement(KxEditBase* base, int64 lineIndex, const QString& line, char16_t* output,
                                  int64 width) const
{
    int64 offset = 0;
    int64 absolute = 0;
    const QString source = GetLineAccess(&offset, &absolute) ? OtherLine(base, lineIndex, 1, CTeilUmformungParts::kElementColumns) : line;
    const QString text = StrPart(source, int(m_sourceStart - 1), char16_t(m_sourceEnd));
    // The target end is taken as it is: with 0 no column is written.
    const int64 n = m_targetEnd - m_targetStart + 1;
    if (n > 0) Enter(text, n, output, width);
}

void CTeilUmformung::ApplyTerm(KxEditBase* base, int64 lineIndex, const QString& line, const Context& context,
                               char16_t* output, int64 width)
{
    const int64 n = GetTargetEnd(m_output.size()) - m_targetStart + 1;
    if (n <= 0) return;
    QString field = m_output.left(qsizetype(n)).leftJustified(qsizetype(n), QLatin1Char(' '));
    // If the formula can't be parsed, the bare mask goes into the output.
    if (!m_parsed && !PrepareTerm()) {
        for (int64 i = 0; i < n; ++i)
            CTeilUmformungParts::Put(output, width, m_targetStart + i, field.at(qsizetype(i)).unicode());
        return;
    }
    const int64 values[5] = {lineIndex + 1, context.values[0], context.values[1], context.values[2],
                             context.values[3]};
    double value = 0.0;
    if (m_term->HasDifferentRow() && base) {
        // Called twice: without arrays it returns the count, which sizes the vectors for the
        // second call.
        const int64 count = m_term->GetTextNumberAreas(nullptr, nullptr, nullptr, nullptr);
        std::vector<int64> from(static_cast<size_t>(count));
        std::vector<int64> to(from.size());
        std::vector<int64> rows(from.size());
        std::vector<int64> absolute(from.size());
        m_term->GetTextNumberAreas(from.data(), to.data(), rows.data(), absolute.data());
        const QStringList areas = base->FillTextNumberAreas(from.data(), to.data(), rows.data(),
                                                                      absolute.data(), count, lineIndex, 0);
        value = m_term->CalculateResult(areas, values);
    } else {
        value = m_term->CalculateResult(line, values);
    }
    // Formats the value into a copy of the mask, so m_output stays usable for the next line; the
    // copy was padded to n because the loop below reads n characters.
    SetDouble(value, field, 0, n, m_style);
    for (int64 i = 0; i < n; ++i)
        CTeilUmformungParts::Put(output, width, m_targetStart + i, field.at(qsizetype(i)).unicode());
}
