// The template side of KxTplData: parsing a loaded section into list lines and fields, setting values,
// table rows, nesting, and producing the list lines.

#include "app/KxTplData.h"

#include "app/KxReports.h"
#include "files/KxFullName.h"
#include "app/KxReportTexts.h"
#include "app/KxTplSection.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace
{
// Small letters are not among these, so "<abc>" stays plain layout text. The operator signs are
// included because a reference carries its factor inside the brackets.
bool IsNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || QStringView(u"$()*+-./:").contains(c);
}

/// The length of a field reference "<NAME>" starting at `i`, or 0 when none starts there.
qsizetype ReferenceAt(const QString& text, qsizetype i)
{
    // A doubled bracket on either side marks a text run and not a reference. "<NR>" gives 4,
    // brackets included, while "<>" has no name and gives 0, so flexible fields stay in the
    // layout.
    if (text[i] != u'<' || (i > 0 && text[i - 1] == u'<'))
        return 0;
    qsizetype j = i + 1;
    while (j < text.size() && IsNameChar(text[j]))
        ++j;
    if (j == i + 1 || j >= text.size() || text[j] != u'>')
        return 0;
    if (j + 1 < text.size() && text[j + 1] == u'>')
        return 0;
    return j - i + 1;
}
} // namespace

// Nesting is one level deep: LoadSection fills the nested store through LoadOwnSection, which
// creates no further one.
KxTplData& KxTplData::Innermost()
{
    return m_pNested ? *m_pNested : *this;
}

// Without a nested template the count of this one is returned, even when nested is set.
int KxTplData::GotValues(int nested) const
{
    const KxTplData& data = nested && m_pNested ? *m_pNested : *this;
    return data.m_nValuesSet > 0 ? 1 : 0;
}

void KxTplData::ClearSetFlags()
{
    for (ListTag& field : m_fields)
        field.set = 0;
}

// The name of the last section is kept, but with m_bLoaded at 0 LoadOwnSection parses it anew even
// when the same name is asked for.
void KxTplData::ResetValues()
{
    if (m_pNested)
        m_pNested->ResetValues();
    m_nValuesSet = 0;
    m_lines.clear();
    m_fields.clear();
    m_bLoaded = 0;
    m_bPending = 0;
    m_table.clear();
    m_nestedLines.clear();
    m_nestedFlags.clear();
}

QString KxTplData::ShortFile() const
{
    return KxFullName(m_currentFile).GetName(48);
}

// The flag is remembered until MakeOwnOutput, which then shows one summary message for all notes
// written on the way.
void KxTplData::Note(const QString& text)
{
    if (m_pReports)
        m_pReports->WriteError(1, kxreports::Module(), text);
    m_bWarningWritten = 1;
}

// ---- Loading -------------------------------------------------------------------------------------------

int KxTplData::LoadSection(const QString& name)
{
    // Pending lasts from a successful load until MakeOwnOutput or ResetValues. Only in that time
    // does a further load go to the nested store.
    if (!m_bPending)
        return LoadOwnSection(name);
    // A template loaded while this one waits for its output: the values go to the nested one.
    if (!m_pNested)
        m_pNested.reset(new KxTplData(this));
    return m_pNested->LoadOwnSection(name);
}

int KxTplData::LoadOwnSection(const QString& name)
{
    // Cleared before anything can fail, so that values of an earlier use never count for the new
    // one.
    m_nValuesSet = 0;
    ClearSetFlags();
    // The same section again keeps its parsed lines and fields; only the collected rows and the
    // set flags start afresh.
    if (m_bLoaded && CompareKeys(m_currentName, name, 1) == 0) {
        m_table.clear();
        m_bPending = 1;
        return 1;
    }
    KxTplSection* section = FindSection(name);
    if (!section) {
        // Values set now must not land in the template loaded before.
        m_bLoaded = 0;
        Feedback().Ask(kxreports::Module(), kxreports::kHelpId, 1090, 0, 5268u, name);
        return 0;
    }
    // The name must be stored before parsing, because the messages of ParseSection quote it.
    m_currentName = name;
    m_bLoaded = ParseSection(*section);
    m_bPending = m_bLoaded;
    return m_bLoaded;
}

// When a line is faulty the lines read so far stay in the lists, but the returned 0 ends up in
// m_bLoaded, and SetOwnValue and MakeOwnOutput then refuse to work with them.
int KxTplData::ParseSection(const KxTplSection& section)
{
    m_lines.clear();
    m_fields.clear();
    m_table.clear();
    m_bWarn5266 = m_bWarn5271 = m_bWarn5272 = 1;
    m_bWarningWritten = 0;
    for (std::int64_t i = 0; i < section.GetLineCount(); ++i) {
        if (ParseLine(section.GetLine(i), i + 1))
            continue;
        Feedback().Ask(kxreports::Module(), kxreports::kHelpId, 1090, 0, 5269u, ShortFile(), m_currentName);
        return 0;
    }
    return 1;
}

// Splits a line into layout and fields. "T### ##.##<NR><X>" becomes a table line with the layout
// "### ##.##" and the fields NR (occurrence 0) and X (occurrence 1), which FormatLine later
// matches to the two runs from left to right.
bool KxTplData::ParseLine(const QString& source, std::int64_t number)
{
    if (source.startsWith(u'!'))
        return true;
    ListLine line;
    line.number = number;
    if (source.isEmpty()) {
        m_lines.append(line);
        return true;
    }
    line.kind = source[0] == u'A' ? kHeading : source[0] == u'T' ? kTable : kPlain;
    // The first character only gives the kind and is dropped for plain lines too.
    const QString content = source.mid(1);
    const std::int64_t lineIndex = m_lines.size();
    qsizetype layoutEnd = -1;
    std::int64_t occurrence = 0;
    std::int64_t formula = 0;
    bool inFormula = false;
    qsizetype formulaField = -1;
    QString formulaText;
    for (qsizetype i = 0; i < content.size();) {
        const qsizetype reference = ReferenceAt(content, i);
        if (reference > 0) {
            // The layout ends at the first reference or formula. Text after that point is kept
            // only inside a formula.
            layoutEnd = layoutEnd < 0 ? i : layoutEnd;
            AddField(content.mid(i + 1, reference - 2), lineIndex, occurrence++, inFormula ? formula : -1);
            if (inFormula) {
                // Each operand leaves "<>" in the formula text, so "{<A>+<B>*2}" is stored as
                // "<>+<>*2" with the field of A. EvaluateFormula puts the values back in the same
                // order.
                formulaText += QStringLiteral("<>");
                formulaField = formulaField < 0 ? m_fields.size() - 1 : formulaField;
            }
            i += reference;
            continue;
        }
        const QChar c = content[i++];
        if (!inFormula && c == u'{') {
            layoutEnd = layoutEnd < 0 ? i - 1 : layoutEnd;
            inFormula = true;
            formulaText.clear();
            formulaField = -1;
        } else if (inFormula && c == u'}') {
            // A formula without a field has no value to give: reported like a faulty section.
            if (formulaField < 0)
                return false;
            m_fields[formulaField].formulaText = formulaText;
            inFormula = false;
            ++formula;
        } else if (inFormula && c != u'{') {
            formulaText += c;
        }
    }
    // A formula that is still open at the end of the line makes the whole section fail to load.
    if (inFormula)
        return false;
    line.text = layoutEnd < 0 ? content : content.left(layoutEnd);
    m_lines.append(line);
    return true;
}

// "<X*0.5>" is stored as name X, operation 2 and operand 0.5. Without an operator the defaults add
// 0, which leaves the number unchanged. Names with "$" are not split, so operator signs remain
// part of them.
void KxTplData::AddField(const QString& reference, std::int64_t line, std::int64_t occurrence, std::int64_t formula)
{
    ListTag field;
    field.line = line;
    field.occurrence = occurrence;
    field.formula = formula;
    field.name = reference;
    if (!reference.startsWith(u'$')) {
        // Made once: every field of every loaded template is looked at.
        static const QRegularExpression operatorSign(QStringLiteral("[*+\\-/:]"));
        const qsizetype at = reference.indexOf(operatorSign);
        if (at >= 0) {
            field.name = reference.left(at);
            const QChar op = reference[at];
            field.operation = op == u'+' ? 0 : op == u'-' ? 1 : op == u'*' ? 2 : 3;
            field.operand = GetDouble(reference, at + 1, 0, 0, nullptr);
        }
    }
    m_fields.append(field);
}

// ---- Values --------------------------------------------------------------------------------------------

int KxTplData::SetValue(const QString& name, int type, double number, const QString& text)
{
    return Innermost().SetOwnValue(name, type, number, text);
}

// A name may stand in several fields, and all of them receive the value. A name the template does
// not use still counts as a value set and returns 1.
int KxTplData::SetOwnValue(const QString& name, int type, double number, const QString& text)
{
    if (!m_bLoaded)
        return 0;
    ++m_nValuesSet;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name != name)
            continue;
        const bool table = m_lines[m_fields[i].line].kind == kTable;
        // A table field that already holds a value means that the next row begins. After NR = 1, X
        // = 5 the call NR = 2 first writes the row 1, 5 and then stores 2. It has to be flushed
        // before ApplyValue overwrites the old value.
        if (table && m_fields[i].set) {
            FlushTableRow();
        } else if (!table && m_fields[i].set && m_bWarn5271) {
            m_bWarn5271 = 0;
            Feedback().Ask(kxreports::Module(), kxreports::kHelpId, 1090, 0, 5271u, ShortFile(), m_currentName, name);
            return 1;
        }
        ApplyValue(m_fields[i], type, number, text);
    }
    return 1;
}

// Text for a field without "$" is turned into a number when it contains a digit, so "12.5" is
// formatted by the picture. Text wholly in brackets, such as "(12)", stays text, as does anything
// for a "$" field, for example a date.
void KxTplData::ApplyValue(ListTag& field, int type, double number, const QString& text)
{
    int resultType = type;
    if (type == kText && !field.name.startsWith(u'$')) {
        const bool bracketed = text.startsWith(u'(') && text.endsWith(u')');
        const bool hasDigit = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
        if (!text.isEmpty() && !bracketed && hasDigit) {
            resultType = kNumeric;
            number = GetDouble(text, 0, 0, 0, nullptr);
        }
    }
    field.set = 1;
    field.type = resultType;
    if (resultType != kNumeric) {
        field.text = text;
        return;
    }
    // Leaves before the operation is applied: otherwise a factor of 0 would turn the invalid
    // number into a valid 0.
    if (!IsValidDouble(number)) {
        field.value = 1e100;
        return;
    }
    switch (field.operation) {
    case 0: field.value = number + field.operand; break;
    case 1: field.value = number - field.operand; break;
    case 2: field.value = number * field.operand; break;
    // An operand that is practically zero gives 0 instead of a division by zero.
    default: field.value = std::abs(field.operand) > 1e-12 ? number / field.operand : 0.0; break;
    }
}

bool KxTplData::AnyTableFieldSet() const
{
    return std::any_of(m_fields.begin(), m_fields.end(),
                       [this](const ListTag& f) { return f.set && m_lines[f.line].kind == kTable; });
}

// All table lines of the section together make one row, so a section with two of them adds two
// entries. FormatLine uses up the values on the way, which leaves the fields free for the next
// row.
void KxTplData::FlushTableRow()
{
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == kTable)
            m_table.append(FormatLine(i));
}

// ---- Output --------------------------------------------------------------------------------------------

void KxTplData::SetBuiltInFields()
{
    const QString user = KxReports::UserName();
    for (ListTag& field : m_fields) {
        // A value set by the caller takes precedence over the built-in one.
        if (field.set)
            continue;
        if (field.name == u"$CURDATE")
            ApplyValue(field, kText, 0, KxReports::Now().FormatDate());
        else if (field.name == u"$CURTIME")
            ApplyValue(field, kText, 0, KxReports::Now().FormatTime());
        else if (field.name == u"$USERNAME")
            ApplyValue(field, kText, 0, user);
    }
    for (ListTag& field : m_fields) {
        if (field.set || !field.name.startsWith(QStringLiteral("$$")))
            continue;
        const QString variable = field.name.mid(2);
        // A released variable that does not exist gives an empty text. The field then counts as
        // set, and its placeholder is blanked.
        if (IsReleasedVariable(variable))
            ApplyValue(field, kText, 0, variable == u"USERNAME" ? user : qEnvironmentVariable(variable.toLocal8Bit()));
        else
            Trace(QStringLiteral("Reports.MakeOutput: environment variable not released for lists: ") + variable);
    }
}

// While a nested template exists, its output goes into m_nestedLines and the caller's lists stay
// untouched. Dropping the nested store afterwards sends the next values to the outer template
// again.
int KxTplData::MakeOutput(QStringList& lines, QList<unsigned>& flags, int output)
{
    if (!m_pNested)
        return MakeOwnOutput(lines, flags, output);
    // The nested template's lines wait for the next output of this one.
    const int result = m_pNested->MakeOwnOutput(m_nestedLines, m_nestedFlags, output);
    m_pNested.reset();
    return result;
}

int KxTplData::MakeOwnOutput(QStringList& lines, QList<unsigned>& flags, int output)
{
    lines.clear();
    flags.clear();
    if (!m_bLoaded)
        return 0;
    SetBuiltInFields();
    // This check must come before the lines are formatted, because FormatLine clears the set flags
    // and every printed field would then look missing.
    if (output) {
        QStringList missing;
        for (const ListTag& field : m_fields)
            if (!field.set && !missing.contains(u'<' + field.name + u'>'))
                missing << u'<' + field.name + u'>';
        if (!missing.isEmpty())
            Feedback().Ask(kxreports::Module(), kxreports::kHelpId, 1090, 0, 5270u, ShortFile(), m_currentName,
                           missing.join(QStringLiteral(", ")));
    }
    bool tableDone = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind != kTable) {
            const QString text = FormatLine(i);
            lines << text;
            flags << (m_lines[i].kind == kHeading ? 40u : 0u);
            continue;
        }
        // All collected rows appear at the place of the first table line; the other table lines
        // are already part of those rows.
        if (tableDone)
            continue;
        tableDone = true;
        // Without a value in the last row there is no last row (an empty table prints no placeholders).
        if (AnyTableFieldSet())
            FlushTableRow();
        for (const QString& row : m_table) {
            lines << row;
            flags << 0u;
        }
    }
    m_table.clear();
    lines += m_nestedLines;
    flags += m_nestedFlags;
    m_nestedLines.clear();
    m_nestedFlags.clear();
    // Without output the lines are still formatted, so the values and rows are used up just the
    // same; only the result is thrown away.
    if (!output) {
        lines.clear();
        flags.clear();
    }
    m_nValuesSet = 0;
    // m_bLoaded stays set, so the section can be filled again without parsing, and the next
    // LoadSection goes to this store instead of a nested one.
    m_bPending = 0;
    m_bWarn5266 = m_bWarn5271 = m_bWarn5272 = 1;
    if (m_bWarningWritten && m_pReports) {
        m_bWarningWritten = 0;
        m_pReports->ShowErrMessage(kxreports::Text(5273));
    }
    return 1;
}
