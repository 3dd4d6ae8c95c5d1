/*
 * Splits at runs of separators and converts up to three parts to integers: "42.08-15" gives 42, 8,
 * 15 and the count 3.
 */
#include "instruments/KxPositionText.h"

#include <QRegularExpression>
#include <QStringList>

int KxPositionText::FirstNumbers(const QString& text, std::array<int, 3>& numbers)
{
    static const QRegularExpression separators(QStringLiteral("[ .,\\-_=]+"));
    const QStringList parts = text.trimmed().split(separators, Qt::SkipEmptyParts);
    numbers.fill(0);
    const int count = static_cast<int>(std::min<qsizetype>(parts.size(), 3));
    // A part that is no number becomes 0 but still counts.
    for (int i = 0; i < count; ++i)
        numbers[static_cast<size_t>(i)] = parts[i].toInt();
    return count;
}
