/*
 * Keeps record texts and station lists in two vectors matched by index. Each index is checked
 * against the vector it reads, so a text without its list is readable while its station calls
 * throw. Fields are split out of the text on each call, so nothing needs refreshing when a text is
 * replaced.
 */
#include "axis/KxAxisDrawInfo.h"

#include "utilities/KxInvalidArgument.h"

#include <QStringList>

namespace kxaxisdrawinfo
{
void CheckIndex(std::int64_t index, std::size_t count, const char* what)
{
    if (index < 0 || static_cast<std::uint64_t>(index) >= count) throw kx::InvalidArgument(what);
}
} // namespace kxaxisdrawinfo

QString KxAxisDrawInfo::MainRecord(double first, double last)
{
    return QStringLiteral("1|0.000|%1|%2|0|2||100|1||0|1").arg(first, 0, 'f', 3).arg(last, 0, 'f', 3);
}

void KxAxisDrawInfo::InitDrawInfo(double first, double last)
{
    if (!m_texts.empty()) return;
    m_texts.push_back(MainRecord(first, last));
    m_stations.emplace_back();
}

// The reference may dangle once a record is added or all are removed.
const QString& KxAxisDrawInfo::GetDrawInfo(std::int64_t index) const
{
    kxaxisdrawinfo::CheckIndex(index, m_texts.size(), "KxAxisDrawInfo::GetDrawInfo: no such record");
    return m_texts[static_cast<std::size_t>(index)];
}

void KxAxisDrawInfo::SetMainDrawInfo(const QString& text, const std::vector<double>& stations)
{
    kxaxisdrawinfo::CheckIndex(0, m_texts.size(), "KxAxisDrawInfo::SetMainDrawInfo: no main record");
    m_texts[0] = text;
    // A text added without its station list passes the check above, so slot 0 may still be missing
    // here.
    if (m_stations.empty()) m_stations.emplace_back();
    m_stations[0] = stations;
}

const std::vector<double>& KxAxisDrawInfo::GetDrawInfoStations(std::int64_t index) const
{
    kxaxisdrawinfo::CheckIndex(index, m_stations.size(), "KxAxisDrawInfo::GetDrawInfoStations: no such list");
    return m_stations[static_cast<std::size_t>(index)];
}

void KxAxisDrawInfo::SetDrawInfoStations(std::int64_t index, const std::vector<double>& stations)
{
    kxaxisdrawinfo::CheckIndex(index, m_stations.size(), "KxAxisDrawInfo::SetDrawInfoStations: no such list");
    m_stations[static_cast<std::size_t>(index)] = stations;
}

void KxAxisDrawInfo::RemoveAllDrawInfo()
{
    m_texts.clear();
    m_stations.clear();
}

QString KxAxisDrawInfo::GetField(std::int64_t index, int field) const
{
    // Split keeps empty parts, so in the main record 100 is field 7 although field 6 before it is
    // empty.
    const QStringList fields = GetDrawInfo(index).split(QLatin1Char('|'));
    return field >= 0 && field < fields.size() ? fields[field] : QString();
}
