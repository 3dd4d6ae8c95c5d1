// KxRawFile: the item hand-over between a device reader and its caller. Items 1-9 are context, 10-24 the
// station, 25-29 kept until ResetData, 30-71 the target; each item has a text and its source line (0 not set,
// -1 filled in by default).

#include "rawfile/KxRawFile.h"

#include "files/KxFile.h"
#include "utilities/KxNumbers.h"

#include <bit>

namespace
{
constexpr unsigned kRawStationFirst = 10;
constexpr unsigned kRawStationLast = 24;
constexpr unsigned kRawTargetFirst = 30;
constexpr unsigned kRawTargetLast = 71;
constexpr unsigned kRawTargetName = 30;
constexpr unsigned kRawStationName = 10;
constexpr unsigned kRawZenith = 42;
constexpr unsigned kRawFace = 48;

/// The target items whose change starts a new target.
bool StartsNewTarget(unsigned item)
{
    return item == 30 || (item >= 40 && item <= 47) || (item >= 50 && item <= 55) || (item >= 57 && item <= 61);
}
} // namespace

QString KxRawFile::Item(unsigned item, int64_t* line) const
{
    if (item < 1 || item > static_cast<unsigned>(kItemCount)) {
        if (line)
            *line = 0;
        return QString();
    }
    if (line)
        *line = m_itemLines[item];
    return m_items[item];
}

void KxRawFile::ClearItems(unsigned first, unsigned last)
{
    for (unsigned i = first; i <= last; ++i) {
        m_items[i].clear();
        m_itemLines[i] = 0;
    }
}

void KxRawFile::setTempText(unsigned item, double value)
{
    setTempText(item, FormatDouble(value, 9));
}

void KxRawFile::setTempText(unsigned item, const QString& text)
{
    if (item < 1 || item > static_cast<unsigned>(kItemCount))
        return;
    m_tempItems[item] = text;
    m_tempLines[item] = m_currentLine;
    m_tempSet[item / 64] |= std::uint64_t(1) << (item % 64);
}

void KxRawFile::ResetData()
{
    ClearItems(1, kItemCount);
    SetDefaultItems();
    m_stationCount = 0;
}

void KxRawFile::SetDefaultItems()
{
    m_items[7] = QStringLiteral("1.0");
    m_items[5] = QStringLiteral("20.0");
    m_items[6] = QStringLiteral("0.0");
}

void KxRawFile::ClearTemp()
{
    // Only the items set since the last clearing hold anything; a record sets a few of the 71.
    for (std::size_t word = 0; word < m_tempSet.size(); ++word) {
        for (std::uint64_t bits = m_tempSet[word]; bits != 0; bits &= bits - 1) {
            const std::size_t i = word * 64 + std::size_t(std::countr_zero(bits));
            m_tempItems[i].clear();
            m_tempLines[i] = 0;
        }
        m_tempSet[word] = 0;
    }
}

void KxRawFile::TempToData()
{
    for (std::size_t word = 0; word < m_tempSet.size(); ++word) {
        for (std::uint64_t bits = m_tempSet[word]; bits != 0; bits &= bits - 1) {
            const std::size_t i = word * 64 + std::size_t(std::countr_zero(bits));
            if (m_tempLines[i] == 0)
                continue;
            m_items[i] = m_tempItems[i];
            m_itemLines[i] = m_tempLines[i];
        }
    }
    ClearTemp();
}

int KxRawFile::IsStation() const
{
    for (unsigned i = kRawStationFirst; i <= kRawStationLast; ++i)
        if (m_itemLines[i] > 0)
            return 1;
    return 0;
}

int KxRawFile::IsTarget() const
{
    for (unsigned i = kRawTargetFirst; i <= kRawTargetLast; ++i)
        if (m_itemLines[i] > 0)
            return 1;
    return 0;
}

int KxRawFile::ToUser(unsigned kind, QString& name, int64_t* line)
{
    if (m_itemLines[kRawTargetName] == 0) {
        m_items[kRawTargetName] = QStringLiteral("?");
        m_itemLines[kRawTargetName] = -1;
    }
    if (line)
        *line = m_currentLine;
    if (kind == 10) {
        if (!IsStation())
            return 0;
        name = PrepareName(m_items[kRawStationName], nullptr);
        if (m_itemLines[kRawStationName] != 0 && !m_items[kRawStationName].isEmpty()) {
            ++m_stationCount;
            return 1;
        }
        ClearStation();
        return 0;
    }
    if (!IsTarget())
        return 0;
    if (m_stationCount != 0 && m_itemLines[kRawTargetName] != 0 && !m_items[kRawTargetName].isEmpty()) {
        name = PrepareName(m_items[kRawTargetName], nullptr);
        if (m_items[kRawFace].isEmpty() && m_itemLines[kRawZenith] > 0)
            m_items[kRawFace] = GetDouble(m_items[kRawZenith]) < 200.0 ? QStringLiteral("1") : QStringLiteral("2");
        return 1;
    }
    ClearTarget();
    return 0;
}

unsigned KxRawFile::TryTempToData(unsigned kind, QString& name, int64_t* line)
{
    if (kind == 0 || kind == 10) {
        TempToData();
        if (kind == 10) {
            if (ToUser(30, name, line))
                return 30;
            ClearTarget();
        }
        return 0;
    }
    bool newTarget = false;
    for (unsigned i = kRawTargetFirst; i <= 61 && !newTarget; ++i) {
        newTarget = StartsNewTarget(i) && m_tempLines[i] != 0 && !m_tempItems[i].isEmpty() && m_itemLines[i] != 0 &&
                    m_tempItems[i] != m_items[i];
    }
    if (newTarget) {
        if (ToUser(30, name, line))
            return 30;
        ClearTarget();
        ClearTemp();
    } else {
        TempToData();
    }
    if (ToUser(10, name, line))
        return 10;
    ClearStation();
    return 0;
}

unsigned KxRawFile::ReadLineRecords(QString& name, int64_t* line,
                                    const std::function<unsigned(const QString&, QString&, int64_t*)>& readLine)
{
    TempToData();
    QString text;
    for (;;) {
        const int64_t number = m_currentLine + 1;
        if (KxFile::Read(text, std::uint64_t(number), 0) < 0)
            break;
        m_currentLine = number;
        if (const unsigned kind = readLine(text, name, line))
            return kind;
    }
    return ToUser(30, name, line) ? 30 : 0;
}
