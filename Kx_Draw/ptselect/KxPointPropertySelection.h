#pragma once
// KxPointPropertySelection: the selection of the points of a project by a logical filter over their properties,
// and the filter's two definitions: a table of conditions (field, operator, value) joined all by AND or all by OR,
// or a free text in the term language of KxLogiTermPointSel. The selection dialog (ui/KxSelPropertyDialog) keeps
// the controls; everything that decides lives here.
//
// Fields: 0 "Punktname [PN]", 1 "Rechtswert [EA]", 2 "Hochwert [NO]", 3 "Höhe [HE]", 4 "Code [CO]",
// 5 "Wertigkeit [VA]", 5 + i "Attribut<i> [A<i>]" for i = 1..n (n the core setting MAXATT). EA, NO, HE and VA are
// numbers, the others texts.
//
// UI thread only.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxFeedback;

/// One condition of the table: the field's display name, the operator and the value, as the list shows them.
struct KxPointPropertyRow
{
    QString field;
    QString op;
    QString value;

    bool operator==(const KxPointPropertyRow&) const = default;
};

class KxPointPropertySelection
{
public:
    static constexpr unsigned kHelpId = 11090;
    static constexpr int kFixedFields = 6;
    static constexpr int kCodeField = 4;
    static constexpr int kValidityField = 5;

    /// The number of fields for n attributes (6 + n).
    static int FieldCount(int attributeCount) { return kFixedFields + std::max(attributeCount, 0); }
    static QString DisplayName(int field);
    static QString Key(int field);
    static bool IsNumeric(int field) { return (field >= 1 && field <= 3) || field == kValidityField; }
    /// The field of a display name or of a key in square brackets ("[HE]"); -1 when none.
    static int FindField(const QString& text, int attributeCount);
    /// The operators by index: "=", "#", ">", "<", "<=", ">=" (only the first two for VA).
    static const QStringList& Operators();
    /// The validity classes offered for VA: "0 (Weder Lage noch Höhe)" ... "7 (Lage und Höhe)".
    static const QStringList& ValidityClasses();

    /// Field and operator set and a value, or the field Code with any value.
    static bool IsRowComplete(const KxPointPropertyRow& row, int attributeCount);
    /// The term of the complete rows: "[KEY] op value", joined by " & " or " | " (CR LF after the connector when
    /// wanted). A text value goes into double quotes unless it is quoted already; a number loses its quotes.
    static QString BuildTableTerm(const std::vector<KxPointPropertyRow>& rows, int orJoined, bool lineBreaks,
                                  int attributeCount);
    /// The term of a typed text: its lines joined, each line end one blank.
    static QString BuildTextTerm(const QString& text);

    /// The stored form of a table: each complete row as "field|op|value|".
    static QString TableSetting(const std::vector<KxPointPropertyRow>& rows, int attributeCount);
    /// The rows of a stored table (rows of up to two characters end it).
    static std::vector<KxPointPropertyRow> RowsFromSetting(const QString& setting);
    /// The stored form of a text: its lines joined by the character 127; and back (lines joined by CR LF).
    static QString TextSetting(const QString& text);
    static QString TextFromSetting(const QString& setting);

    /// The value of a numeric field without a pair of enclosing equal quotes.
    static QString Unquoted(const QString& value);
    /// The check of "Bedingung in Liste übernehmen" on a numeric field's value: 1 when it is a number, else
    /// message 11097 with the field's name through the feedback and 0.
    static int CheckNumber(const KxPointPropertyRow& row, int attributeCount, KxFeedback& feedback);

    /// Selects (select 1) or deselects (0) every point of the project that passes the term, in storage order.
    /// Returns the number of points whose mark changed; 0 after message 11098 when nothing changed or the
    /// project has no points; -1 when the term was refused (the evaluator's message was shown).
    static std::int64_t Apply(KxCoorBase& project, const QString& term, int select, int compareLeft, int attributeCount,
                              KxFeedback& feedback);
};
