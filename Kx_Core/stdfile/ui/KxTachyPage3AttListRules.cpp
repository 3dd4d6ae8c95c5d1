// KxTachyPage3AttList: the rules of the stored attribute list and of the attribute numbering, apart
// from the page's window.

#include "stdfile/ui/KxTachyPage3AttList.h"

#include <algorithm>

namespace
{
/// The integer of a number text; 0 for a text that is no integer.
int NumberOf(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : 0;
}
} // namespace

KxTachyPage3AttList::NumberMap KxTachyPage3AttList::ParseStoredList(const QString& list)
{
    QString text = list;
    text.replace(QStringLiteral("\r\n"), QString(kEntrySeparator));
    text.replace(u'\n', kEntrySeparator);
    text.replace(u'\r', kEntrySeparator);
    NumberMap map;
    for (const QString& entry : text.split(kEntrySeparator, Qt::SkipEmptyParts)) {
        const qsizetype bar = entry.lastIndexOf(u'|');
        if (bar < 0)
            continue;
        map.emplace(entry.left(bar + 1), entry.mid(bar + 1));
    }
    return map;
}

QString KxTachyPage3AttList::JoinStoredList(const NumberMap& map)
{
    QString list;
    for (const auto& [key, number] : map)
        list += key + number + kEntrySeparator;
    return list;
}

int KxTachyPage3AttList::SmallestFreeNumber(const std::vector<int>& used, int maxAtt)
{
    for (int number = 1; number <= maxAtt; ++number) {
        if (std::find(used.begin(), used.end(), number) == used.end())
            return number;
    }
    return maxAtt;
}

int KxTachyPage3AttList::CountBadNumbers(const std::vector<QString>& numbers, int maxAtt)
{
    return static_cast<int>(std::count_if(numbers.begin(), numbers.end(), [maxAtt](const QString& text) {
        const QString number = QString(text).remove(u' ');
        return !number.isEmpty() && (NumberOf(number) < 1 || NumberOf(number) > maxAtt);
    }));
}
