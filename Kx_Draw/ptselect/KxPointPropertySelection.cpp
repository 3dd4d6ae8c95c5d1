// KxPointPropertySelection.

#include "ptselect/KxPointPropertySelection.h"

#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "ptselect/KxPointPropertyTerm.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

namespace kxpointpropertyselection
{
// Builds the term of a point filter from a table of conditions or a typed text, and applies it to
// the selection marks of a project. Conditions are tied to field numbers by FindField, and these
// lead to the display names, the keys and the choice between number and text. Incomplete rows are
// left out by the same test in the term and in the stored setting. The functions are static and
// keep nothing between calls but constant lists; Apply has the term accepted by a
// KxPointPropertyTerm before it touches a point.
const QString kModule = QStringLiteral("CoorEdit");
const QString kNotChanged = QStringLiteral(
    "Die Punktauswahl wurde nicht verändert.\n\nEntweder konnte keiner der Punkte den Filter durchlaufen, oder die "
    "Punkte sind bereits aus- oder abgewählt.");
const QString kNoNumber = QStringLiteral("Der Filter für %s muss eine Zahl sein.\n\nBitte ändern Sie die Eingabe.");
constexpr char16_t kSettingLineBreak = 127;

// At least two characters are required, so that a single quote character is not taken for both
// ends of a pair.
bool IsQuoted(const QString& value)
{
    return value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
}

/// The index-th "|"-separated part (empty parts count; empty beyond the last).
QString Part(const QString& text, int index)
{
    const QStringList parts = text.split(u'|');
    // The empty result beyond the last part is what lets RowsFromSetting find its end.
    return index < parts.size() ? parts.at(index) : QString();
}
} // namespace kxpointpropertyselection

QString KxPointPropertySelection::DisplayName(int field)
{
    // The position in the array is the field number; the array in Key must keep the same order.
    static const char16_t* const names[kFixedFields] = {u"Punktname [PN]", u"Rechtswert [EA]", u"Hochwert [NO]",
                                                        u"Höhe [HE]",      u"Code [CO]",       u"Wertigkeit [VA]"};
    if (field < 0) return QString();
    if (field < kFixedFields) return QString::fromUtf16(names[field]);
    // One arg call fills both places: field 6 becomes "Attribut1 [A1]".
    return QStringLiteral("Attribut%1 [A%1]").arg(field - 5);
}

QString KxPointPropertySelection::Key(int field)
{
    static const char16_t* const keys[kFixedFields] = {u"PN", u"EA", u"NO", u"HE", u"CO", u"VA"};
    if (field < 0) return QString();
    if (field < kFixedFields) return QString::fromUtf16(keys[field]);
    return QStringLiteral("A%1").arg(field - 5);
}

int KxPointPropertySelection::FindField(const QString& text, int attributeCount)
{
    const int count = FieldCount(attributeCount);
    for (int field = 0; field < count; ++field)
        if (text == DisplayName(field) || text == u'[' + Key(field) + u']') return field;
    return -1;
}

const QStringList& KxPointPropertySelection::Operators()
{
    static const QStringList operators = {QStringLiteral("="), QStringLiteral("#"),  QStringLiteral(">"),
                                          QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">=")};
    return operators;
}

const QStringList& KxPointPropertySelection::ValidityClasses()
{
    static const QStringList classes = {QStringLiteral("0 (Weder Lage noch Höhe)"), QStringLiteral("3 (Nur Lage)"),
                                        QStringLiteral("4 (Nur Höhe)"), QStringLiteral("7 (Lage und Höhe)")};
    return classes;
}

bool KxPointPropertySelection::IsRowComplete(const KxPointPropertyRow& row, int attributeCount)
{
    if (row.field.isEmpty() || row.op.isEmpty()) return false;
    // An empty value is meaningful for Code alone, where it becomes a comparison with an empty
    // text.
    return !row.value.isEmpty() || FindField(row.field, attributeCount) == kCodeField;
}

QString KxPointPropertySelection::BuildTableTerm(const std::vector<KxPointPropertyRow>& rows, int orJoined,
                                                 bool lineBreaks, int attributeCount)
{
    QString term;
    bool first = true;
    for (const KxPointPropertyRow& row : rows) {
        if (!IsRowComplete(row, attributeCount)) continue;
        if (!first) {
            // The connector is written ahead of each complete row after the first, so skipped rows
            // leave none dangling at either end.
            term += orJoined ? QStringLiteral(" | ") : QStringLiteral(" & ");
            if (lineBreaks) term += QStringLiteral("\r\n");
        }
        first = false;
        const int field = FindField(row.field, attributeCount);
        term += u'[' + Key(field) + QStringLiteral("] ") + row.op + u' ';
        const QString value = row.value.trimmed();
        const bool numeric = IsNumeric(field);
        // Quotes follow the kind of field: '100' for [HE] becomes 100, A for [CO] becomes "A", and
        // an empty Code becomes "". A text already in single quotes keeps them.
        if (kxpointpropertyselection::IsQuoted(value))
            term += (numeric ? value.mid(1, value.size() - 2) : value) + u' ';
        else if (numeric)
            term += value + u' ';
        else
            term += u'"' + value + u'"';
    }
    return term;
}

QString KxPointPropertySelection::BuildTextTerm(const QString& text)
{
    QString term = text;
    // The pair is replaced before the single line feed; the other way round a carriage return
    // would stay in the term.
    term.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    term.replace(u'\n', u' ');
    return term;
}

QString KxPointPropertySelection::TableSetting(const std::vector<KxPointPropertyRow>& rows, int attributeCount)
{
    QString setting;
    for (const KxPointPropertyRow& row : rows)
        if (IsRowComplete(row, attributeCount)) setting += row.field + u'|' + row.op + u'|' + row.value + u'|';
    return setting;
}

std::vector<KxPointPropertyRow> KxPointPropertySelection::RowsFromSetting(const QString& setting)
{
    std::vector<KxPointPropertyRow> rows;
    // Row k is made of the parts 3k to 3k + 2. The last bar leaves an empty part behind it, so the
    // next triple is empty and ends the loop.
    for (int k = 0;; ++k) {
        KxPointPropertyRow row{kxpointpropertyselection::Part(setting, 3 * k),
                               kxpointpropertyselection::Part(setting, 3 * k + 1),
                               kxpointpropertyselection::Part(setting, 3 * k + 2)};
        // The sum is at most 2 only when all three parts are empty; the added 2 counts the bars
        // between them.
        if (row.field.size() + row.op.size() + row.value.size() + 2 <= 2) break;
        rows.push_back(std::move(row));
    }
    return rows;
}

QString KxPointPropertySelection::TextSetting(const QString& text)
{
    QString setting = text;
    // Pairs go first so that each line end becomes exactly one separator.
    setting.replace(QStringLiteral("\r\n"), QString(QChar(kxpointpropertyselection::kSettingLineBreak)));
    setting.replace(u'\n', QChar(kxpointpropertyselection::kSettingLineBreak));
    return setting;
}

QString KxPointPropertySelection::TextFromSetting(const QString& setting)
{
    QString text = setting;
    // Every separator comes back as CR LF, so a text stored with single line feeds returns with
    // pairs.
    text.replace(QChar(kxpointpropertyselection::kSettingLineBreak), QStringLiteral("\r\n"));
    return text;
}

QString KxPointPropertySelection::Unquoted(const QString& value)
{
    return kxpointpropertyselection::IsQuoted(value) ? value.mid(1, value.size() - 2) : value;
}

int KxPointPropertySelection::CheckNumber(const KxPointPropertyRow& row, int attributeCount, KxFeedback& feedback)
{
    const int field = FindField(row.field, attributeCount);
    // Text fields are accepted unchecked, and so is an unknown field, whose number -1 is not
    // numeric.
    if (!IsNumeric(field)) return 1;
    // Outer blanks go first, otherwise the quotes would not be at the ends. Blanks within the
    // quotes remain.
    const QString value = Unquoted(row.value.trimmed());
    int error = 0;
    GetDouble(value, 0, value.size(), 1, &error);
    // Emptiness is tested on its own, so an empty value is refused whatever GetDouble reports for
    // it.
    if (!error && !value.isEmpty()) return 1;
    feedback.Ask(kxpointpropertyselection::kModule, kHelpId, 1085, 0, kxpointpropertyselection::kNoNumber, row.field);
    return 0;
}

std::int64_t KxPointPropertySelection::Apply(KxCoorBase& project, const QString& term, int select, int compareLeft,
                                             int attributeCount, KxFeedback& feedback)
{
    KxPointPropertyTerm filter(compareLeft, attributeCount);
    // A refused term returns before the loop, so no mark has been changed when the result is -1.
    if (!filter.SetTerm(term, feedback)) return -1;
    const KxPointArray* store = project.GetPointArray();
    // Without a point store the count is 0; the loop is skipped and the call ends with the message
    // that nothing changed.
    const std::int64_t count = store ? project.GetPointCount() : 0;
    std::int64_t changed = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        // Both sides are reduced to true or false before comparing, so any nonzero value means
        // selected. Points already in the wanted state are passed over and not counted.
        if (!filter.Passes(*store, i) || (project.IsSelPoint(i) != 0) == (select != 0)) continue;
        changed += project.SetPointSel(i, select ? 1 : 0);
    }
    if (!changed)
        feedback.Ask(kxpointpropertyselection::kModule, kHelpId, 1050, 0, kxpointpropertyselection::kNotChanged);
    return changed;
}
