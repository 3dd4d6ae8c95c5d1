// KxProfVolume: the import of quantity positions from a REB data type 068 file.

#include "profile_plans/KxProfVolume.h"

#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "utilities/KxFeedback.h"

#include <QStringView>

#include <algorithm>
#include <bitset>
#include <set>
#include <string>

namespace kxprofvolumeimport
{
/// Of each line the first 128 characters count; a record carries horizon numbers only beyond column 43.
constexpr int kReadWidth = 128;
constexpr int kShortestWithHorizons = 43;
/// The horizon numbers: two columns from 41, 51, 61 and 71; the position number in columns 3-9.
constexpr int kHorizonColumns[] = {40, 50, 60, 70};
constexpr int kNumberStart = 2;
constexpr int kNumberLength = 7;
constexpr unsigned kQuestionPicture = 1090;
constexpr std::int64_t kShowButton = -2;
constexpr int kTwoDigitNumbers = 100;

bool IsRecord(const QString& line)
{
    return line.startsWith(QStringLiteral("68"));
}

/// The HZ number of the two columns (a blank first digit read as 0); 0 when they name none.
int HorizonAt(const QString& line, int start)
{
    // Two digits name the horizon of their number, as the code "HZ" with them does.
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (line.size() >= start + 2 && (line[start] == u' ' || digit(line[start])) && digit(line[start + 1]))
        return (line[start] == u' ' ? 0 : 10 * (line[start].unicode() - u'0')) + (line[start + 1].unicode() - u'0');
    QString pair = line.mid(start, 2);
    if (pair.size() < 2) return 0;
    if (pair[0] == u' ') pair[0] = u'0';
    return KxObjectTypes::GetHorizon(QStringLiteral("HZ") + pair);
}
/// The lines of a file, their first characters that count, one after the other in blocks of bytes, each behind
/// its length and kind: a line of Latin-1 characters (a record always) one byte a character, any other two. No line
/// of a large file is a string of its own, and no block grows beyond the room made for it. The lines are read in
/// order from a place (Read), each into a string whose room is used again.
class Lines
{
public:
    /// The place of a line: its block and where it starts there.
    struct Place
    {
        std::size_t block = 0;
        std::size_t at = 0;
    };

    void Add(QStringView line)
    {
        const QStringView kept = line.left(kReadWidth);
        const char16_t* chars = kept.utf16();
        const std::size_t length = static_cast<std::size_t>(kept.size());
        char16_t high = 0;
        for (std::size_t k = 0; k < length; ++k) high |= chars[k] & ~kLatin1;
        const bool narrow = high == 0;
        const std::size_t bytes = kHead + length * (narrow ? 1 : 2);
        if (m_blocks.empty() || m_blocks.back().size() + bytes > m_blocks.back().capacity()) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(kBlockBytes);
        }
        std::string& block = m_blocks.back();
        const std::size_t start = block.size();
        block.resize(start + bytes);
        char* out = block.data() + start;
        *out++ = static_cast<char>(length);
        *out++ = narrow ? kNarrow : kWide;
        if (narrow) {
            for (std::size_t k = 0; k < length; ++k) out[k] = static_cast<char>(chars[k]);
        } else {
            for (std::size_t k = 0; k < length; ++k) {
                out[2 * k] = static_cast<char>(chars[k] & 0xFF);
                out[2 * k + 1] = static_cast<char>(chars[k] >> 8);
            }
        }
        ++m_count;
    }
    std::int64_t size() const { return m_count; }
    /// The line at the place into text, the place moved on to the next line; false past the last line.
    bool Read(Place& place, QString& text) const
    {
        if (place.block < m_blocks.size() && place.at >= m_blocks[place.block].size()) place = {place.block + 1, 0};
        if (place.block >= m_blocks.size()) return false;
        const unsigned char* bytes =
            reinterpret_cast<const unsigned char*>(m_blocks[place.block].data()) + place.at;
        const std::size_t length = bytes[0];
        const bool narrow = bytes[1] == kNarrow;
        text.resize(static_cast<qsizetype>(length));
        QChar* chars = text.data();
        for (std::size_t k = 0; k < length; ++k)
            chars[k] = narrow ? QChar(bytes[kHead + k]) : QChar(bytes[kHead + 2 * k] | (bytes[kHead + 2 * k + 1] << 8));
        place.at += kHead + length * (narrow ? 1 : 2);
        return true;
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 21;
    static constexpr std::size_t kHead = 2;
    static constexpr char kNarrow = 1;
    static constexpr char kWide = 2;
    static constexpr char16_t kLatin1 = 0xFF;
    std::vector<std::string> m_blocks;
    std::int64_t m_count = 0;
};

/// The horizon numbers of the records that no entry has, each with the number of the line it first stands in.
class NewNumbers
{
public:
    explicit NewNumbers(const KxVolHorizons& horizons) : m_horizons(horizons) {}
    void Look(const QString& line, std::int64_t lineNumber)
    {
        if (!IsRecord(line) || line.size() <= kShortestWithHorizons) return;
        for (const int start : kHorizonColumns) {
            const int number = HorizonAt(line, start);
            if (number == 0 || !First(number)) continue;
            const bool known = std::any_of(m_horizons.begin(), m_horizons.end(), [&](const KxVolHorizon& entry) {
                return entry.code == number || entry.number068 == number;
            });
            if (!known) m_found.emplace_back(number, lineNumber);
        }
    }
    const std::vector<std::pair<int, std::int64_t>>& Found() const { return m_found; }

private:
    /// Whether the number is met for the first time; the two-digit numbers, met on every line, without the set.
    bool First(int number)
    {
        if (number < 0 || number >= kTwoDigitNumbers) return m_seen.insert(number).second;
        if (m_seenTwoDigit.test(static_cast<std::size_t>(number))) return false;
        m_seenTwoDigit.set(static_cast<std::size_t>(number));
        return true;
    }

    const KxVolHorizons& m_horizons;
    std::bitset<kTwoDigitNumbers> m_seenTwoDigit;
    std::set<int> m_seen;
    std::vector<std::pair<int, std::int64_t>> m_found;
};

/// The groups of records of one position number (records one after the other with the same number): how many
/// records each has, in the order of the file.
class Groups
{
public:
    void Look(const QString& line)
    {
        if (!IsRecord(line)) {
            m_open = false;
            return;
        }
        const QStringView number = QStringView(line).mid(kNumberStart, kNumberLength);
        if (m_open && number == m_number) {
            ++m_sizes.back();
            return;
        }
        m_number = number.toString();
        m_sizes.push_back(1);
        m_open = true;
    }
    const std::vector<std::size_t>& Sizes() const { return m_sizes; }

private:
    std::vector<std::size_t> m_sizes;
    QString m_number;
    bool m_open = false;
};

/// The lines of the file, each looked at for new horizon numbers and for the groups of records.
Lines ReadLines(KxProfExchangeReader& reader, NewNumbers& numbers, Groups& groups)
{
    Lines lines;
    QString line;
    while (reader.Next(line)) {
        lines.Add(line);
        numbers.Look(line, lines.size());
        groups.Look(line);
    }
    return lines;
}
} // namespace kxprofvolumeimport

int KxProfVolume::ImportDataType68(const QString& path, KxProfiles* profiles, const AttachFunction& attach)
{
    using namespace kxprofvolumeimport;
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(path)) return 0;
    // The horizon numbers that no entry has, each with the line of its first occurrence, are looked for while the
    // lines are read.
    NewNumbers numbers(m_horizons);
    Groups groups;
    const Lines lines = ReadLines(reader, numbers, groups);
    reader.Close();
    const std::vector<std::pair<int, std::int64_t>>& unassigned = numbers.Found();

    for (const auto& [number, at] : unassigned) {
        const int entry = attach ? attach(QString::number(number), at) : -2;
        if (entry == -2) break;
        if (entry >= 0 && entry < static_cast<int>(m_horizons.size()))
            m_horizons[static_cast<std::size_t>(entry)].number068 = number;
    }

    // The station lists come from the projects of the entries.
    std::vector<KxProfiles*> collections;
    for (const KxVolHorizon& entry : m_horizons)
        if (entry.profiles && std::find(collections.begin(), collections.end(), entry.profiles) == collections.end())
            collections.push_back(entry.profiles);
    int warnings = 0;
    // Each group of records of one position number: the first pass over its records as they are read, the second
    // over its calculation limits again (the other records only close a run of merged intervals there, which the
    // last of them does for all).
    Lines::Place place;
    Lines::Place at;
    QString line;
    QString record;
    std::vector<Lines::Place> limits;
    const auto next = [&] {
        at = place;
        return lines.Read(place, line);
    };
    std::size_t group = 0;
    bool more = next();
    while (more) {
        if (!IsRecord(line)) {
            more = next();
            continue;
        }
        const std::size_t count = groups.Sizes()[group++];
        auto position = std::make_unique<KxPosition>(m_horizons, profiles, m_axisName, m_feedback, m_errors);
        position->SetQuiet(true);
        position->SetName(line.mid(kNumberStart, kNumberLength).trimmed());
        position->ReserveIntervals(count);
        limits.clear();
        bool other = false;
        Lines::Place lastOther;
        for (std::size_t k = 0; k < count; ++k) {
            bool limit = false;
            position->ReadRecord068(line, 0, &limit);
            if (limit)
                limits.push_back(at);
            else
                lastOther = at;
            other = other || !limit;
            more = next();
        }
        for (Lines::Place from : limits) {
            lines.Read(from, record);
            position->ReadRecord068(record, 1);
        }
        if (other && lines.Read(lastOther, record)) position->ReadRecord068(record, 1);
        position->DropIncompleteIntervals();
        if (position->GetIntervalCount() == 0) {
            warnings += position->GetWarningCount();
            continue;
        }
        KxPosition* kept = position.get();
        if (AddPosition(std::move(position))) continue;
        m_modified = true;
        kept->Refresh(collections);
        kept->SetQuiet(false);
        warnings += kept->GetWarningCount();
        kept->ResetWarningCount();
    }
    if (warnings > 0 &&
        m_feedback.Ask(KxPosition::Module(), 0, kQuestionPicture, 0, kWarningsText, path) == kShowButton)
        if (m_errors) m_errors->ShowErrorReport(1);
    return 1;
}
