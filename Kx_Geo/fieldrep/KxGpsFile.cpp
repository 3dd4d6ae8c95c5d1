#include "fieldrep/KxGpsFile.h"

#include "utilities/KxNumbers.h"

namespace kxgpsfile
{
constexpr unsigned kRefName = 20;
constexpr unsigned kRoverName = 40;

/// The rover items whose change starts a new rover (antenna height, information, alignment height, precisions,
/// satellites and dilutions may change within one rover).
bool StartsNewRover(unsigned item)
{
    return item == 40 || (item >= 42 && item <= 47) || (item >= 49 && item <= 51) || item == 53 || item == 54;
}
} // namespace kxgpsfile

KxGpsFile::KxGpsFile()
{
    ResetData();
    ClearTemp();
}

KxGpsFile::~KxGpsFile() = default;

int KxGpsFile::Open(const QString& path, int mode)
{
    m_delivered = 0;
    m_record = 0;
    return mode == 1 ? KxFile::Open(path, 1, 13, 26) : 0;
}

unsigned KxGpsFile::ReadNext(QString&, int64_t*)
{
    return 0;
}

double KxGpsFile::Item(unsigned item, QString& text, int64_t* stamp) const
{
    if (item < 1 || item > kItemCount) {
        text.clear();
        if (stamp)
            *stamp = 0;
        return 0.0;
    }
    text = m_items[item];
    if (stamp)
        *stamp = m_stamps[item];
    return GetDouble(text);
}

void KxGpsFile::ClearItems(unsigned first, unsigned last)
{
    for (unsigned i = first; i <= last; ++i) {
        m_items[i].clear();
        m_stamps[i] = 0;
    }
}

void KxGpsFile::ClearTemp()
{
    for (unsigned i = 1; i <= kItemCount; ++i) {
        m_tempItems[i].clear();
        m_tempStamps[i] = 0;
    }
}

void KxGpsFile::ResetData()
{
    ClearItems(1, kItemCount);
    m_items[7] = QStringLiteral("1.0");
    m_items[5] = QStringLiteral("20.0");
    m_items[6] = QStringLiteral("0.0");
    m_delivered = 0;
}

void KxGpsFile::setTempText(unsigned item, double value)
{
    setTempText(item, value == 1e100 ? QStringLiteral("-") : QString::number(value, 'f', 9));
}

void KxGpsFile::setTempText(unsigned item, const QString& text)
{
    setTempText(item, text, m_record);
}

void KxGpsFile::setTempText(unsigned item, const QString& text, int64_t stamp)
{
    if (item < 1 || item > kItemCount)
        return;
    m_tempItems[item] = text;
    m_tempStamps[item] = stamp;
}

void KxGpsFile::TempToData()
{
    for (unsigned i = 1; i <= kItemCount; ++i) {
        if (m_tempStamps[i] == 0)
            continue;
        m_items[i] = m_tempItems[i];
        m_stamps[i] = m_tempStamps[i];
    }
    ClearTemp();
}

bool KxGpsFile::IsRefPoint() const
{
    for (unsigned i = 20; i <= 30; ++i)
        if (m_stamps[i] > 0)
            return true;
    return false;
}

bool KxGpsFile::IsRover() const
{
    for (unsigned i = 40; i <= 60; ++i)
        if (m_stamps[i] > 0)
            return true;
    return false;
}

QString KxGpsFile::PrepareName(const QString& name)
{
    QString trimmed = name;
    while (trimmed.endsWith(u' '))
        trimmed.chop(1);
    return trimmed.right(16).rightJustified(16);
}

int KxGpsFile::ToUser(unsigned kind, QString& name, int64_t* stamp)
{
    using namespace kxgpsfile;
    if (m_stamps[kRoverName] == 0) {
        m_items[kRoverName] = QStringLiteral("?");
        m_stamps[kRoverName] = -1;
    }
    if (stamp)
        *stamp = m_record;
    if (kind == 20) {
        if (!IsRefPoint())
            return 0;
        name = PrepareName(m_items[kRefName]);
        if (m_stamps[kRefName] != 0 && !m_items[kRefName].isEmpty()) {
            ++m_delivered;
            return 1;
        }
        ClearRefPoint();
        return 0;
    }
    if (!IsRover())
        return 0;
    if (m_delivered != 0 && m_stamps[kRoverName] != 0 && !m_items[kRoverName].isEmpty()) {
        name = PrepareName(m_items[kRoverName]);
        return 1;
    }
    ClearRover();
    return 0;
}

unsigned KxGpsFile::TryTempToData(unsigned kind, QString& name, int64_t* stamp)
{
    if (kind == 0 || kind == 20) {
        TempToData();
        if (kind == 20) {
            if (ToUser(40, name, stamp))
                return 40;
            ClearRover();
        }
        return 0;
    }
    bool newRover = false;
    for (unsigned i = 40; i <= 60 && !newRover; ++i)
        newRover = kxgpsfile::StartsNewRover(i) && m_tempStamps[i] != 0 && !m_tempItems[i].isEmpty() &&
                   m_stamps[i] != 0 && m_tempItems[i] != m_items[i];
    if (newRover) {
        if (ToUser(40, name, stamp))
            return 40;
        ClearRover();
        ClearTemp();
    } else {
        TempToData();
    }
    if (ToUser(20, name, stamp))
        return 20;
    ClearRefPoint();
    return 0;
}
