#include "ptcalc/KxTolRuleSet.h"

#include "files/KxPersistence.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

KxTolRuleSet::KxTolRuleSet(const QString& section, const QList<Key>& keys, KxPersistence* settings)
{
    for (const Key& key : keys) {
        QString entry = PaddedEntry(key.defaultEntry);
        QString stored;
        if (settings && settings->LoadKey(2, section, QString::fromUtf16(key.key), &stored) && !stored.isEmpty())
            entry = stored;
        m_entries.append(entry);
        m_coefficients.append(EntryValue(entry));
    }
}

double KxTolRuleSet::EntryValue(const QString& entry)
{
    const QString field = entry.mid(1, 9).trimmed();
    return field.isEmpty() ? 0.0 : GetDouble(field);
}

void KxTolRuleSet::SetEntryValue(QString& entry, const QString& value)
{
    QString field = value;
    while (field.startsWith(u' '))
        field.remove(0, 1);
    field = field.left(9).leftJustified(9, u' ');
    QString line = entry.leftJustified(11, u' ');
    line.replace(1, 9, field);
    entry = line.left(kEntryLength);
}

QString KxTolRuleSet::PaddedEntry(const char16_t* text)
{
    return QString::fromUtf16(text).leftJustified(kEntryLength, u' ', true);
}

QString KxTolRuleSet::Formula(const char* format, double* coefficients) const
{
    if (coefficients) std::copy(m_coefficients.begin(), m_coefficients.end(), coefficients);
    // A rule of two coefficients leaves the third argument unused by its format.
    return QString::asprintf(format, m_coefficients.value(0), m_coefficients.value(1), m_coefficients.value(2));
}
