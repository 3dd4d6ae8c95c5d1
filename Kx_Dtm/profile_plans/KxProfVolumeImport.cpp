// KxProfVolume: the import of quantity positions from a REB data type 068 file.

#include "profile_plans/KxProfVolume.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "utilities/KxFeedback.h"

#include <QStringView>

#include <algorithm>
#include <bitset>
#include <set>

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
/// The lines of a file, their first characters that count, one after the other in blocks of text: no line of a
/// large file is a string of its own, and no block grows beyond the room made for it.
class Lines
{
public:
    void Add(QStringView line)
    {
        const QStringView kept = line.left(kReadWidth);
        if (m_blocks.empty() || m_blocks.back().size() + kept.size() > m_blocks.back().capacity()) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(kBlockCharacters);
        }
        QString& block = m_blocks.back();
        m_lines.push_back({m_blocks.size() - 1, block.size(), kept.size()});
        block.append(kept);
    }
    qsizetype size() const { return static_cast<qsizetype>(m_lines.size()); }
    /// The line as a string over its block (no copy; valid while the lines are).
    QString operator[](qsizetype i) const
    {
        const Place& place = m_lines[static_cast<std::size_t>(i)];
        return QString::fromRawData(m_blocks[place.block].constData() + place.start, place.length);
    }

private:
    static constexpr qsizetype kBlockCharacters = qsizetype{1} << 20;
    struct Place
    {
        std::size_t block;
        qsizetype start;
        qsizetype length;
    };
    std::vector<QString> m_blocks;
    std::vector<Place> m_lines;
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

/// The lines of the file, each looked at for new horizon numbers.
Lines ReadLines(KxProfExchangeReader& reader, NewNumbers& numbers)
{
    Lines lines;
    QString line;
    while (reader.Next(line)) {
        lines.Add(line);
        numbers.Look(line, lines.size());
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
    const Lines lines = ReadLines(reader, numbers);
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
    for (qsizetype i = 0; i < lines.size();) {
        const QString line = lines[i];
        if (!IsRecord(line)) {
            ++i;
            continue;
        }
        const QStringView number = QStringView(line).mid(kNumberStart, kNumberLength);
        qsizetype end = i;
        while (end < lines.size() && IsRecord(lines[end]) &&
               QStringView(lines[end]).mid(kNumberStart, kNumberLength) == number)
            ++end;
        auto position = std::make_unique<KxPosition>(m_horizons, profiles, m_axisName, m_feedback);
        position->SetQuiet(true);
        position->SetName(number.trimmed().toString());
        for (int pass = 0; pass < 2; ++pass)
            for (qsizetype k = i; k < end; ++k) position->ReadRecord068(lines[k], pass);
        i = end;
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
        if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->ShowErrorReport(1);
    return 1;
}
