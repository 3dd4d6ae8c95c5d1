/*
 * Keeps a gauge's readings in two parallel vectors, times and levels, in ascending order of time,
 * and moves them between memory and a text file. Loading collects the file's readings, merges them
 * with those already held and then thins out readings that stand too close together; a single
 * added reading is inserted in place without thinning. The lookup of a level searches the times by
 * halves, so the order must hold, and a change to one vector must be made to the other at the same
 * index.
 */
#include "tide/KxGauge.h"

#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxCorFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>

namespace kxgauge
{
constexpr unsigned kStationExample = 17502;
constexpr unsigned kBadTime = 17512;
constexpr unsigned kDateComment = 17518;
constexpr int kReadMode = 0;
constexpr int kOverwriteMode = 4;
constexpr char16_t kLineEnd = 13;
constexpr char16_t kEndOfFile = 26;
/// Characters of a line that are looked at.
constexpr qsizetype kLookedAt = 46;
constexpr double kSamePosition = 1e-4;
/// The reading mask: the time in characters 1 to 16, the level in "###.##" from character 17.
constexpr char16_t kMask[] = u"dd-mm-yy   HH:MM###.##";
/// The wider level field that the reader still reads (characters 17 to 24).
constexpr char16_t kWideMask[] = u"dd-mm-yy   HH:MM#####.##";
// Also the index at which the level field begins in both masks, as "dd-mm-yy   HH:MM" is 16
// characters long.
constexpr qsizetype kTimeWidth = 16;

QString Text(unsigned id)
{
    return kxw::LoadString(id);
}

QString BadTimeText()
{
    return Text(kBadTime);
}

QString DateCommentText()
{
    return Text(kDateComment);
}
} // namespace kxgauge

KXW_REGISTER_RESOURCES(KxGauge)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxgauge::kStationExample),
                QString::fromUtf8("Pegelstation?    3  3439691.0000  5946328.0000"));
    // The placeholders take the file name and the line number in the order in which ReadLines
    // passes them.
    r.AddString(module, int(kxgauge::kBadTime), QString::fromUtf8("Datei %s, Zeile %Id: Ungültige Zeitangabe."));
    r.AddString(module, int(kxgauge::kDateComment),
                QString::fromUtf8("Das Datum in der folgenden Tidetabelle wird in der Form TT-MM-JJ notiert."));
}

// A step of zero or less becomes 1, so that Reserve asks for room for at least one more reading.
KxGauge::KxGauge(std::int64_t growBy) : m_growBy(growBy > 0 ? growBy : 1) {}

// ---- Station --------------------------------------------------------------------------------------------------

void KxGauge::SetName(const QString& name)
{
    // Cut before the comparison: a name that differs from the stored one only after its 16th
    // character does not mark the gauge modified.
    const QString kept = name.left(kNameLength);
    if (kept == m_name) return;
    m_name = kept;
    m_modified = 1;
}

// Null pointers are passed over. The coordinates are written even when the validity is 0, so the
// caller has to look at the returned word before using them.
std::uint32_t KxGauge::GetPosition(double* x, double* y, double* z) const
{
    if (x) *x = m_x;
    if (y) *y = m_y;
    if (z) *z = m_z;
    return m_validity;
}

void KxGauge::SetPosition(double x, double y, double z, std::uint32_t validity)
{
    if (validity == m_validity && std::fabs(x - m_x) <= kxgauge::kSamePosition &&
        std::fabs(y - m_y) <= kxgauge::kSamePosition)
        return;
    m_x = x;
    m_y = y;
    if (validity & kValidHeight) m_z = z;
    m_validity = validity;
    m_modified = 1;
}

// ---- Readings -------------------------------------------------------------------------------------------------

double KxGauge::GetTime(std::int64_t index) const
{
    return index >= 0 && index < GetCount() ? m_times[static_cast<std::size_t>(index)] : 0.0;
}

// A level of 0.0 can be a real reading too, so a caller has to check the index against GetCount
// and cannot tell from the result.
double KxGauge::GetValue(std::int64_t index) const
{
    return index >= 0 && index < GetCount() ? m_levels[static_cast<std::size_t>(index)] : 0.0;
}

void KxGauge::GetMinMaxValue(double* low, double* high) const
{
    double lowest = 0.0;
    double highest = 0.0;
    // Levels stand in order of time, not of height, so each call scans them all. Without this test
    // the iterators of an empty vector would be dereferenced.
    if (!m_levels.empty()) {
        const auto [first, last] = std::minmax_element(m_levels.begin(), m_levels.end());
        lowest = *first;
        highest = *last;
    }
    if (low) *low = lowest;
    if (high) *high = highest;
}

// Changes capacity only, so the readings are the same whether it succeeds or not. With a step of
// 20, a gauge whose 20 places are all taken is asked for 21 and requests 40.
bool KxGauge::Reserve(std::size_t count)
{
    if (count <= m_times.capacity()) return true;
    const std::size_t step = static_cast<std::size_t>(m_growBy);
    const std::size_t wanted = std::max(count, m_times.size() + step);
    try {
        m_times.reserve(wanted);
        m_levels.reserve(wanted);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

std::int64_t KxGauge::AddValue(double time, double level)
{
    if (!Reserve(m_times.size() + 1)) return -1;
    // Finds the first time greater than the new one, which puts a reading behind those of equal
    // time: adding 2 to the times 1, 2, 2, 3 gives index 3. The level goes in at the same index to
    // keep the pairs together.
    const auto place = std::upper_bound(m_times.begin(), m_times.end(), time);
    const auto index = place - m_times.begin();
    m_times.insert(place, time);
    m_levels.insert(m_levels.begin() + index, level);
    return static_cast<std::int64_t>(index);
}

void KxGauge::RemoveAll()
{
    m_times.clear();
    m_levels.clear();
}

int KxGauge::IsEqual(const KxGauge* other) const
{
    if (!other) return 0;
    // Compares the doubles exactly and without tolerance. Name, position and file name play no
    // part.
    return m_times == other->m_times && m_levels == other->m_levels ? 1 : 0;
}

double KxGauge::GetValueAt(double time) const
{
    if (m_times.empty()) return kNoLevel;
    const double first = m_times.front();
    const double last = m_times.back();
    // These tests come first so that the search below meets only times within the series and at
    // least two readings. With a last reading at 101.0, the time 101.005 still gets the last level
    // and 101.02 gets none.
    if (time < first - kHoldDays || time > last + kHoldDays) return kNoLevel;
    if (time < first) return m_levels.front();
    if (time > last) return m_levels.back();
    if (m_times.size() == 1) return m_levels.front();
    // The last reading i of 0 .. count-2 whose time is not after `time`.
    const auto end = m_times.end() - 1;
    // The last reading is left out of the search, so i + 1 exists even when the time equals it.
    // For times 10, 11, 12 and the time 12 the search ends at 2, i is 1, and the interpolation
    // gives the level at 12. The subtraction cannot go below 0, as the time is not before the
    // first reading.
    const auto i = static_cast<std::size_t>(std::upper_bound(m_times.begin(), end, time) - m_times.begin()) - 1;
    const double span = m_times[i + 1] - m_times[i];
    // Happens only when the last two readings share one time: anywhere else the search has already
    // passed the equal times, and reading i + 1 is later than reading i.
    if (span <= 0.0) return m_levels[i + 1];
    return m_levels[i] + (m_levels[i + 1] - m_levels[i]) * (time - m_times[i]) / span;
}

// ---- Reading the file -----------------------------------------------------------------------------------------

int KxGauge::LoadFile(const QString& fileName, KxFeedback& feedback)
{
    const QString path = fileName.isEmpty() ? m_fileName : fileName;
    KxFile file;
    file.SetFeedback(&feedback);
    if (path.isEmpty() || !file.Open(path, kxgauge::kReadMode, kxgauge::kLineEnd, kxgauge::kEndOfFile)) return 0;
    m_fileName = path;
    // Cleared before the readings are thinned, because DropCloseReadings sets the flag again when
    // it removes any.
    m_modified = 0;
    ReadLines(file, feedback);
    file.Close(1);
    DropCloseReadings();
    return 1;
}

void KxGauge::ReadLines(KxFile& file, KxFeedback& feedback)
{
    const QString& fileName = m_fileName;
    std::vector<double> times;
    std::vector<double> levels;
    bool first = true;
    QString text;
    // Counts comment lines too, so the number in an error note is the line's place in the file,
    // starting at 1.
    for (std::uint64_t number = 1; file.Read(text, number, 0) >= 0; ++number) {
        const QString line = text.left(kxgauge::kLookedAt);
        if (line.startsWith(u'!')) continue;
        // Only the first line that is not a comment gets this chance. When it does not fit the
        // station layout it goes on to be read as a reading.
        const bool stationCandidate = first;
        first = false;
        if (stationCandidate && ReadStationLine(line)) continue;
        KxTime time;
        if (!time.SetTime(line, QStringLiteral("dmyHM"))) {
            feedback.Note(QStringLiteral("Sonar"),
                          kxw::Format(kxgauge::BadTimeText(), fileName, static_cast<std::int64_t>(number)));
            continue;
        }
        try {
            times.push_back(time.GetTime(0));
            levels.push_back(GetDouble(line, 16, 8));
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    if (times.empty()) return;
    // One stable sort of the new readings, then one merge behind the ones already held: the order of an
    // insertion per reading (equal times in the order of arrival, the newest last).
    std::vector<std::size_t> order(times.size());
    // Indices are sorted in place of the values, which keeps each level with its time: the times
    // 3, 1, 2 give the order 1, 2, 0.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return times[a] < times[b]; });
    std::vector<double> mergedTimes;
    std::vector<double> mergedLevels;
    try {
        mergedTimes.reserve(m_times.size() + times.size());
        mergedLevels.reserve(m_times.size() + times.size());
    } catch (const std::bad_alloc&) {
        return;
    }
    // Held readings go first on equal times because of the <= below. Held times 1 and 3 with new
    // times 3 and 2 give 1, 2, the held 3, the new 3. The room was reserved above, so the appends
    // do not reallocate, and the gauge's own vectors stay untouched until the two swaps.
    std::size_t held = 0;
    for (const std::size_t k : order) {
        for (; held < m_times.size() && m_times[held] <= times[k]; ++held) {
            mergedTimes.push_back(m_times[held]);
            mergedLevels.push_back(m_levels[held]);
        }
        mergedTimes.push_back(times[k]);
        mergedLevels.push_back(levels[k]);
    }
    for (; held < m_times.size(); ++held) {
        mergedTimes.push_back(m_times[held]);
        mergedLevels.push_back(m_levels[held]);
    }
    m_times.swap(mergedTimes);
    m_levels.swap(mergedLevels);
}

// Leaves the gauge unchanged when it returns false. In the registered example text, index 16 is a
// blank and index 17 is "3"; the 14 characters from 18 hold 3439691.0000 and the 14 from 32 hold
// 5946328.0000. The size test must come first, since at() needs an index inside the text.
bool KxGauge::ReadStationLine(const QString& line)
{
    if (line.size() < 18 || line.at(16) != u' ' || (line.at(17) != u'3' && line.at(17) != u'7')) return false;
    m_name = line.left(kNameLength).trimmed();
    m_x = GetDouble(line, 18, 14);
    m_y = GetDouble(line, 32, 14);
    // Replaces the whole word, so a height bit set earlier is lost; the line's height is not read
    // and m_z keeps its value.
    m_validity = kValidPosition;
    return true;
}

void KxGauge::DropCloseReadings()
{
    // Each reading is compared with the one that stood before it as read, so of a run of close readings only
    // the first stays.
    std::size_t kept = m_times.empty() ? 0 : 1;
    // Compacts in place: kept never runs ahead of i, so slot i - 1 still holds its value as read.
    // With times 0, 0.00005 and 0.0001 both gaps are below 0.00007 and only the first reading
    // stays, although the third is 0.0001 away from it.
    for (std::size_t i = 1; i < m_times.size(); ++i) {
        if (m_times[i] - m_times[i - 1] < kMinimumStep) continue;
        m_times[kept] = m_times[i];
        m_levels[kept] = m_levels[i];
        ++kept;
    }
    if (kept == m_times.size()) return;
    m_times.resize(kept);
    m_levels.resize(kept);
    m_modified = 1;
}

// ---- Writing the file -----------------------------------------------------------------------------------------

QString KxGauge::FormatReading(double time, double level)
{
    KxTime when;
    when.SetTime(time, 0);
    const QString stamp = when.Format(QStringLiteral("%2d-%2m-%2y   %2H:%2M")).left(kxgauge::kTimeWidth);
    QString line = QString::fromUtf16(kxgauge::kMask);
    // The stamp is cut and padded to exactly 16 characters, so the replacement cannot shift the
    // level field.
    line.replace(0, kxgauge::kTimeWidth, stamp.leftJustified(kxgauge::kTimeWidth, u' '));
    // The narrow field is tried first. A level such as -1234.50 needs eight characters, more than
    // the six of "###.##", and goes into the wide mask, which takes over the time already written.
    if (SetDouble(level, line, kxgauge::kTimeWidth, 6, 0)) return line;
    QString wide = QString::fromUtf16(kxgauge::kWideMask);
    wide.replace(0, kxgauge::kTimeWidth, line.left(kxgauge::kTimeWidth));
    SetDouble(level, wide, kxgauge::kTimeWidth, 8, 0);
    return wide;
}

int KxGauge::SaveFile(const QString& fileName, KxFeedback& feedback)
{
    // The new name is kept even when the save fails later on.
    if (!fileName.isEmpty()) m_fileName = fileName;
    if (m_fileName.isEmpty()) return 0;
    KxCorFile file(0);
    file.SetFeedback(&feedback);
    file.KxFile::SetFeedback(&feedback);
    if (!file.Open(m_fileName, kxgauge::kOverwriteMode)) return 0;
    bool written = file.SetComment(kxgauge::DateCommentText(), 1, 1) != 0;
    if (written && m_validity) {
        char16_t name[KxStdFile::kNameLength];
        // The name is handed over as a fixed field padded with blanks, without a closing null. The
        // copy below needs KxStdFile::kNameLength to be no smaller than the 16 characters kept
        // here.
        std::fill(std::begin(name), std::end(name), u' ');
        const QString kept = m_name.left(kNameLength);
        std::copy(kept.utf16(), kept.utf16() + kept.size(), name);
        written = file.Write(name, m_x, m_y, m_z, m_validity, nullptr, nullptr) != 0;
    }
    // The first failed write ends the loop, but Close still runs afterwards because it stands
    // first in the condition below.
    for (std::size_t i = 0; written && i < m_times.size(); ++i) {
        const QString line = FormatReading(m_times[i], m_levels[i]);
        written = file.Write(reinterpret_cast<const char16_t*>(line.utf16()), line.size(), 0) != 0;
    }
    // A failed write keeps the old file: the new content replaces it only when it was written completely.
    if (!file.Close(1) || !written) return 0;
    // Reached only after a complete write, so a failed save leaves the flag as it was.
    m_modified = 0;
    return 1;
}
