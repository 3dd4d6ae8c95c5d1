/*
 * Keeps two sets of numbered texts with record stamps: a pending set that setTempText fills and a
 * committed set that callers read. TryTempToData moves pending items across and decides, together
 * with ToUser, whether a reference point or a rover is ready; a rover goes out only after a
 * reference point has been delivered. A stamp of 0 means unset in both sets, so a reader has to
 * set a record number before it fills items. Read and Write add the GNSS text to the line handling
 * of KxStdFile and leave the items alone.
 */
#include "fieldrep/KxGpsFile.h"

#include "fieldrep/KxGpsDataFile.h"
#include "fieldrep/KxGpsRecords.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxgpsfile
{
constexpr unsigned kRefName = 20;
constexpr unsigned kRoverName = 40;

/// The rover items whose change starts a new rover (antenna height, information, alignment height, precisions,
/// satellites and dilutions may change within one rover).
bool StartsNewRover(unsigned item)
{
    // Of the items 40 to 60 this leaves out 41, 48, 52 and 55 to 60.
    return item == 40 || (item >= 42 && item <= 47) || (item >= 49 && item <= 51) || item == 53 || item == 54;
}

/// The 8-file's standard line layout.
constexpr int kGpsStdType = 5;
constexpr std::uint32_t kPosition = 7;
} // namespace kxgpsfile

KxGpsFile::KxGpsFile()
{
    SetType(kxgpsfile::kGpsStdType);
    ResetData();
    ClearTemp();
}

KxGpsFile::~KxGpsFile() = default;

std::int64_t KxGpsFile::Read(char16_t* name, std::uint32_t* flags, std::int64_t line, double* x, double* y,
                             double* z, tag_OBJINFO* info, GnssValues* gnss)
{
    std::uint32_t read = 0;
    QString text;
    const std::int64_t length = KxStdFile::Read(name, &read, line, x, y, z, info, &text);
    KxGpsTarget target;
    // One of the three coordinate bits is enough. For other lines the target stays as constructed,
    // and gnss receives those values.
    if (!(read & kHeaderRecord) && (read & kxgpsfile::kPosition)) {
        KxGpsDataFile::ParseText(text, target);
        read |= static_cast<std::uint32_t>(target.flags);
    }
    if (flags)
        *flags = read;
    if (gnss) {
        std::copy_n(target.s, 3, gnss->sigmas);
        gnss->further = target.ratio;
        gnss->start = target.start;
        gnss->duration = target.duration;
        std::copy_n(target.heights, 2, gnss->values);
    }
    return length;
}

int KxGpsFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t flags,
                     const tag_OBJINFO* info, const GnssValues& gnss, int active)
{
    char16_t written[kNameLength + 1];
    std::fill(written, written + kNameLength, u' ');
    written[kNameLength] = 0;
    for (int i = 0; name && i < kNameLength && name[i]; ++i)
        written[i] = name[i];
    if (!active)
        written[0] = u'!';
    if (flags & kHeaderRecord)
        return KxStdFile::Write(written, x, y, z, flags, info, nullptr);
    KxGpsTarget target;
    target.flags = static_cast<std::int32_t>(flags);
    std::copy_n(gnss.sigmas, 3, target.s);
    target.ratio = gnss.further;
    target.start = gnss.start;
    target.duration = gnss.duration;
    std::copy_n(gnss.values, 2, target.heights);
    QString text(KxGpsDataFile::kTextLength, u' ');
    KxGpsDataFile::FormatText(target, reinterpret_cast<char16_t*>(text.data()));
    return KxStdFile::Write(written, x, y, z, flags, info, &text);
}

int KxGpsFile::OpenDevice(const QString& path)
{
    m_delivered = 0;
    m_record = 0;
    return KxFile::Open(path, 1, 13, 26);
}

unsigned KxGpsFile::ReadNext(QString&, int64_t*)
{
    return 0;
}

void KxGpsFile::FieldbookReport(KxReports*, const QStringList&)
{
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
    // The three defaults keep the stamp 0 from ClearItems: Item returns their text, yet they count
    // as not set.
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
        // Unstamped items are passed over, so a record that gives only some values leaves the
        // other committed items as they were.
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
    // Only blanks at the end go; leading ones count towards the 16. "P1  " becomes 14 blanks and
    // "P1".
    while (trimmed.endsWith(u' '))
        trimmed.chop(1);
    return trimmed.right(16).rightJustified(16);
}

int KxGpsFile::ToUser(unsigned kind, QString& name, int64_t* stamp)
{
    using namespace kxgpsfile;
    // A rover with values but no name goes out as "?". The stamp -1 passes the name test below,
    // while IsRover looks for stamps above 0 and so doesn't take the placeholder alone for a
    // rover.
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
        // Station items (20 to 30) and rover items (40 to 60) don't overlap, so the new station
        // can be committed while the previous rover still waits. That rover goes out first, and
        // the station follows on a later call.
        TempToData();
        if (kind == 20) {
            if (ToUser(40, name, stamp))
                return 40;
            ClearRover();
        }
        return 0;
    }
    bool newRover = false;
    // A difference counts only between a non-empty pending text and an item already set. Item 42
    // held as "1.000000000" and pending as "2.000000000" starts a new rover; equal values merge
    // into the one held.
    for (unsigned i = 40; i <= 60 && !newRover; ++i)
        newRover = kxgpsfile::StartsNewRover(i) && m_tempStamps[i] != 0 && !m_tempItems[i].isEmpty() &&
                   m_stamps[i] != 0 && m_tempItems[i] != m_items[i];
    if (newRover) {
        // The new rover's items stay pending here. The reader commits them with TempToData on its
        // next call, after the caller has emptied the delivered rover.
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
