// Filling a template line with its values: numbers in '#'/'*' runs with their units, texts in '<'/'>'
// runs and flexible fields, formulas.

#include "app/KxTplData.h"

#include "files/KxFullName.h"
#include "files/KxPathName.h"
#include "platform/KxFormat.h"
#include "app/KxReportTexts.h"
#include "utilities/KxMathTerm.h"
#include "utilities/KxNumbers.h"

namespace
{
// The degree sign and the ordinal indicator look almost alike; a layout may use either one as the
// degree marker.
constexpr char16_t kDegree = 0x00B0;
constexpr char16_t kOrdinal = 0x00BA;

// Point, comma and the unit markers do not end a run, so "##°##" is one run and not two.
bool IsRunEnd(QChar c)
{
    return c.unicode() <= u' ' || QStringView(u";/\\|=)]}<>").contains(c);
}

bool IsDigitPlace(QChar c)
{
    return c == u'#' || c == u'*';
}

bool IsMarker(QChar c)
{
    return c == u'"' || c == u'\'' || c == kDegree || c == kOrdinal;
}

/// The run of a numeric placeholder from `p`: its start and end (exclusive); start -1 when none.
/// `shorten` ends the run with its last '#' or '*'.
std::pair<qsizetype, qsizetype> NumberRun(const QString& line, qsizetype p, bool shorten)
{
    qsizetype start = p;
    while (start < line.size() && !IsDigitPlace(line[start]))
        ++start;
    if (start >= line.size())
        return {-1, -1};
    qsizetype end = start;
    while (end < line.size() && !IsRunEnd(line[end]))
        ++end;
    // Text stuck to the picture, such as a unit, stays out of the run and is not overwritten:
    // "##.##m" runs from 0 to 6 and is shortened to 0 to 5. The character at start is a digit
    // place, so the run never becomes empty.
    while (shorten && end > start && !IsDigitPlace(line[end - 1]))
        --end;
    return {start, end};
}

// Class 2 stands for feet, 3 for feet and twelfths, 4 for decimal degrees, 5 and 6 for sexagesimal
// degrees; 0 and 1 leave the value as it is. The text holds nothing but characters accepted by
// IsMarker, so a single one that is neither " nor ' must be a degree sign.
int UnitClass(const QString& markers)
{
    const auto isDegree = [](QChar c) { return c == kDegree || c == kOrdinal; };
    if (markers.size() == 1)
        return markers[0] == u'"' ? 1 : markers[0] == u'\'' ? 2 : 4;
    if (markers.size() == 2 && markers[0] == u'\'' && markers[1] == u'"')
        return 3;
    if (markers.size() == 2 && isDegree(markers[0]) && markers[1] == u'\'')
        return 5;
    if (markers.size() >= 3 && markers[0] == kDegree && markers[1] == u'\'' && markers[2] == u'"')
        return 6;
    return 0;
}

// Angles arrive in gon and 400 gon are 360 degrees, hence the factor 0.9: 50 gon become 45
// degrees. Only the angle classes reach the loops below; lengths and plain numbers return at once
// because they must not be wrapped at a full circle.
double Convert(double value, int unitClass, int decimals)
{
    switch (unitClass) {
    case 2: return MeterToFeet(value, 1);
    case 3: return MeterToFeet(value, 2);
    case 4: value *= 0.9; break;
    case 5: value = DecToHex(value * 0.9, 3, decimals, 360); break;
    case 6: value = DecToHex(value * 0.9, 2, decimals, 360); break;
    default: return value;
    }
    // Small negative angles keep their sign, lower ones gain a full turn: -120 gon give -108 and
    // then 252 degrees. At the upper end 400 gon give 360 and then 0.
    while (value < -99.9)
        value += 360;
    while (value >= 360)
        value -= 360;
    return value;
}

bool IsAbsolutePath(const QString& text)
{
    return text.startsWith(u'/') || KxPathName::IsDrive(text) || KxPathName::IsUNC(text);
}
} // namespace

// Works in place on a run that must lie wholly inside the line. The width has to stay the same,
// because FillNumber goes on searching at the old end of the run.
void KxTplData::FormatNumber(double value, QString& line, qsizetype start, qsizetype width, int roundMode)
{
    const qsizetype end = start + width;
    QString markers;
    qsizetype firstMarker = -1;
    qsizetype point = -1;
    qsizetype comma = -1;
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = line[i];
        if (IsMarker(c)) {
            firstMarker = firstMarker < 0 ? i : firstMarker;
            markers += c;
        } else if (c == u'.' && point < 0 && markers.isEmpty()) {
            point = i;
        } else if (c == u',' && comma < 0 && point < 0 && markers.isEmpty()) {
            comma = i;
        }
    }
    const int unitClass = UnitClass(markers);
    // The marker or comma stands in as the decimal point while the number is written and is put
    // back at the end. In "###°##'##" the ° becomes the point and four digit places follow it, so
    // decimals is 4.
    if (unitClass)
        line[firstMarker] = u'.';
    else if (comma >= 0)
        line[comma] = u'.';
    const qsizetype decimalPoint = line.indexOf(u'.', start);
    int decimals = 0;
    // When the line has no point, or only one behind the run, nothing is counted and decimals
    // stays 0.
    for (qsizetype i = decimalPoint + 1; decimalPoint >= 0 && i < end; ++i)
        decimals += IsDigitPlace(line[i]) ? 1 : 0;
    // A value that does not fit leaves the picture, whose digit places then show '?'.
    const QString picture = line.mid(start, width);
    if (!SetDouble(Convert(value, unitClass, decimals), line, start, width, roundMode))
        line.replace(start, width, picture);
    if (unitClass == 3)
        ReformatHex(line, 12, 0, static_cast<int>(start), static_cast<int>(width));
    else if (unitClass == 5)
        ReformatHex(line, 60, 0, static_cast<int>(start), static_cast<int>(width));
    else if (unitClass == 6)
        ReformatHex(line, 60, 60, static_cast<int>(start), static_cast<int>(width));
    for (qsizetype i = start; i < end; ++i)
        if (IsDigitPlace(line[i]))
            line[i] = u'?';
    if (unitClass)
        line[firstMarker] = markers[0];
    else if (comma >= 0)
        line[comma] = u',';
}

// Example: column 10 and line length 20 leave a width of 10. "Strasse am Hang" is cut after its
// first blank, which stays on the first part; "am Hang" follows after a line break and 10 blanks.
// Without a separator in reach the cut falls at the full width, so each pass takes at least one
// character and the loop ends.
QString KxTplData::WrapFlexible(const QString& text, qsizetype column, qsizetype lineLength)
{
    const qsizetype width = lineLength - column;
    if (width <= 0 || column + text.size() <= lineLength)
        return text;
    QString result;
    QString rest = text;
    while (column + rest.size() > lineLength) {
        qsizetype cut = width;
        for (qsizetype i = width; i > 0; --i) {
            if (QStringView(u"\\/ ,;-\t").contains(rest[i - 1])) {
                cut = i;
                break;
            }
        }
        result += rest.left(cut) + QStringLiteral("\r\n") + QString(column, u' ');
        rest = rest.mid(cut);
    }
    return result + rest;
}

KxTplData::ListTag* KxTplData::FindSetField(std::int64_t line, std::int64_t occurrence)
{
    for (ListTag& field : m_fields)
        if (field.line == line && field.occurrence == occurrence && field.set)
            return &field;
    return nullptr;
}

// Placeholders and fields are matched by order alone: p moves right through the layout while k
// counts the fields of the line. The first field without a value ends the loop, so the rest of the
// layout stays as it is.
QString KxTplData::FormatLine(std::int64_t lineIndex)
{
    QString out = m_lines[lineIndex].text;
    const qsizetype layoutLength = out.size();
    qsizetype p = 0;
    std::int64_t k = 0;
    while (ListTag* field = FindSetField(lineIndex, k)) {
        const bool formula = field->formula >= 0;
        if (formula)
            EvaluateFormula(field - m_fields.data(), k, lineIndex);
        if (formula || field->type == kNumeric)
            FillNumber(*field, out, p, lineIndex);
        else if (field->name.startsWith(u'$'))
            FillText(*field, out, p, layoutLength, lineIndex);
        else
            FillTextInNumber(*field, out, p, lineIndex);
        // A value is used up by printing it. SetOwnValue relies on this to tell a new table row
        // from a value given twice.
        field->set = 0;
        // EvaluateFormula has already moved k past all operands: for "{<A>+<B>}<C>" it goes from 0
        // to 2, and C is next.
        k += formula ? 0 : 1;
    }
    return out;
}

// Puts the operand values into the formula text and leaves the result in the first operand's
// field, which then fills one placeholder like an ordinary number.
void KxTplData::EvaluateFormula(qsizetype fieldIndex, std::int64_t& occurrence, std::int64_t lineIndex)
{
    ListTag& first = m_fields[fieldIndex];
    QString expression;
    bool complete = true;
    qsizetype next = fieldIndex;
    const QString& text = first.formulaText;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'<' || i + 1 >= text.size() || text[i + 1] != u'>') {
            expression += text[i];
            continue;
        }
        ++i;
        // Operands lie next to each other in m_fields in the order AddField appended them. Formula
        // numbers restart on each line, so the line has to match as well.
        const bool operand = next < m_fields.size() && m_fields[next].line == lineIndex
                             && m_fields[next].formula == first.formula;
        ListTag* field = operand ? &m_fields[next++] : nullptr;
        // The brackets keep a negative operand intact: 3 minus -5 becomes "(3)-(-5)".
        if (field && field->type == kNumeric && field->set && IsValidDouble(field->value))
            expression += kxw::Format(QStringLiteral("(%.17G)"), field->value);
        else {
            // The backslashes keep the question marks and the bracket from being read as a
            // trigraph.
            expression += QStringLiteral("(\?\?\?)");
            complete = false;
        }
        if (field) {
            field->set = 0;
            ++occurrence;
        }
    }
    first.type = kNumeric;
    first.value = 1e100;
    // A missing operand is no error: the result stays 1e100 and no note is written.
    if (!complete)
        return;
    KxMathTerm term;
    int error = 0;
    if (term.SetTerm(expression, 0, 0)) {
        const double result = term.CalculateResult(static_cast<const char16_t*>(nullptr), nullptr, &error, 0, 1);
        if (!error) {
            first.value = result;
            return;
        }
    }
    if (!m_bWarn5272)
        return;
    m_bWarn5272 = 0;
    Note(kxw::Format(kxreports::Text(5272), ShortFile(), m_currentName, expression, lineIndex + 1));
}

// One note is enough until ParseSection or MakeOwnOutput sets the flag again. The callers leave p
// where it was, so the next field searches from the same place.
void KxTplData::NoPlaceholder(const ListTag& field, std::int64_t lineIndex)
{
    if (!m_bWarn5266)
        return;
    m_bWarn5266 = 0;
    Note(kxw::Format(kxreports::Text(5266), ShortFile(), m_currentName, lineIndex + 1, field.name));
}

void KxTplData::FillNumber(ListTag& field, QString& out, qsizetype& p, std::int64_t lineIndex)
{
    const auto [start, end] = NumberRun(out, p, true);
    if (start < 0) {
        NoPlaceholder(field, lineIndex);
        return;
    }
    if (IsValidDouble(field.value))
        FormatNumber(field.value, out, start, end - start, m_nRound);
    else
        out.replace(start, end - start, QString(end - start, u' '));
    p = end;
}

// Used for text given to a field without "$". The whole run is blanked, including a unit stuck to
// it, and the text ends where the run ended. In "Nr ###" a text of eight characters keeps its last
// six and covers the "Nr" too.
void KxTplData::FillTextInNumber(ListTag& field, QString& out, qsizetype& p, std::int64_t lineIndex)
{
    const auto [start, end] = NumberRun(out, p, false);
    if (start < 0) {
        NoPlaceholder(field, lineIndex);
        return;
    }
    out.replace(start, end - start, QString(end - start, u' '));
    // A longer text runs on to the left, at most to the first column.
    const QString text = field.text.trimmed().right(end);
    out.replace(end - text.size(), text.size(), text);
    p = end;
}

void KxTplData::FillText(ListTag& field, QString& out, qsizetype& p, qsizetype layoutLength, std::int64_t lineIndex)
{
    const QString text = field.text.trimmed();
    for (qsizetype i = p; i + 1 < out.size(); ++i) {
        const QChar c = out[i];
        const QChar after = out[i + 1];
        if (c == u'<' && after == u'>') {
            const QString inserted = WrapFlexible(text, i, layoutLength);
            // The line may grow here, so p follows the inserted text, while wrapping still
            // measures against the length of the untouched layout.
            out.replace(i, 2, inserted);
            p = i + inserted.size();
            return;
        }
        if (c != u'<' && c != u'>')
            continue;
        // A lone sign counts as a placeholder only when it stands free between blanks; otherwise
        // it is ordinary text, as in "a > b" without the first blank.
        const bool run = after == c || IsDigitPlace(after);
        const bool single = after == u' ' && (i == p || out[i - 1] == u' ');
        if (!run && !single)
            continue;
        qsizetype end = i + 1;
        while (run && end < out.size() && out[end] == c)
            ++end;
        const qsizetype width = end - i;
        QString shown = text;
        // With four places "Hello" becomes "Hell" in "<<<<" and "ello" in ">>>>". Absolute paths
        // are shortened by KxFullName instead, and the cut after it makes sure that the run keeps
        // its width.
        if (shown.size() > width)
            shown = IsAbsolutePath(shown) ? KxFullName(shown).GetName(static_cast<int>(width))
                                          : (c == u'<' ? shown.left(width) : shown.right(width));
        shown = shown.left(width);
        out.replace(i, width, c == u'<' ? shown.leftJustified(width) : shown.rightJustified(width));
        p = end;
        return;
    }
    NoPlaceholder(field, lineIndex);
}
