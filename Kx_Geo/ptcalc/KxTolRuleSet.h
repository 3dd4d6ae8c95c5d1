#pragma once
// KxTolRuleSet: coefficients of an allowed-error rule kept as entries of a named rule set in the settings ("GC:GEOCOM",
// "EP:EPUNKT"), read through the project's settings chain (scope 2), so that a project can carry its own rules.
//
// An entry is a 74-character text: "|", a 9-character value field, "|", an English description. The value is the
// number in columns 2 to 10 (a shorter entry gives what follows its first character; an empty field reads as 0).
// Without settings, or without the key, the default entry holds. The rules are read once, when the object is built;
// changes saved later take effect in objects built afterwards.

#include <QList>
#include <QString>

class KxPersistence;

class KxTolRuleSet
{
public:
    /// The length of an entry text.
    static constexpr int kEntryLength = 74;

    /// One coefficient: its key and its default entry text (padded to 74 characters when read).
    struct Key
    {
        const char16_t* key;
        const char16_t* defaultEntry;
    };

    /// The rule set of the distance rule.
    static QString DistanceSection() { return QStringLiteral("GC:GEOCOM"); }
    /// The rule set of the traverse rules.
    static QString TraverseSection() { return QStringLiteral("EP:EPUNKT"); }

    /// Reads the keys of `section` from scope 2 of `settings` (null: the default entries hold).
    KxTolRuleSet(const QString& section, const QList<Key>& keys, KxPersistence* settings);

    /// The number in the value field of an entry text.
    static double EntryValue(const QString& entry);
    /// Writes a value into the value field of an entry: leading blanks dropped, cut to 9 characters, left-aligned
    /// and padded with blanks; the rest of the entry is kept and the entry cut to 74 characters.
    static void SetEntryValue(QString& entry, const QString& value);
    /// The default entry text padded with blanks to 74 characters.
    static QString PaddedEntry(const char16_t* text);

    /// The formula text `format` (printf, one %f per coefficient) with the coefficients filled in; `coefficients`
    /// (may be null) receives them in key order.
    QString Formula(const char* format, double* coefficients) const;

    /// The entry texts as read, in key order.
    const QList<QString>& Entries() const { return m_entries; }
    /// The coefficients, in key order.
    const QList<double>& Coefficients() const { return m_coefficients; }

private:
    QList<QString> m_entries;
    QList<double> m_coefficients;
};
