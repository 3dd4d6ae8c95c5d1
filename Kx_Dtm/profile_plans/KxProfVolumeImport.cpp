// KxProfVolume: the import of quantity positions from a REB data type 068 file.

#include "profile_plans/KxProfVolume.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "utilities/KxFeedback.h"

#include <QStringView>

#include <algorithm>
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
} // namespace kxprofvolumeimport

int KxProfVolume::ImportDataType68(const QString& path, KxProfiles* profiles, const AttachFunction& attach)
{
    using namespace kxprofvolumeimport;
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(path)) return 0;
    QStringList lines;
    QString line;
    while (reader.Next(line)) lines.push_back(line.left(kReadWidth));
    reader.Close();

    // The horizon numbers that no entry has, each with the line of its first occurrence.
    std::set<int> seen;
    std::vector<std::pair<int, std::int64_t>> unassigned;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!IsRecord(lines[i]) || lines[i].size() <= kShortestWithHorizons) continue;
        for (const int start : kHorizonColumns) {
            const int number = HorizonAt(lines[i], start);
            if (number == 0 || !seen.insert(number).second) continue;
            const bool known = std::any_of(m_horizons.begin(), m_horizons.end(), [&](const KxVolHorizon& entry) {
                return entry.code == number || entry.number068 == number;
            });
            if (!known) unassigned.emplace_back(number, i + 1);
        }
    }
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
        if (!IsRecord(lines[i])) {
            ++i;
            continue;
        }
        const QStringView number = QStringView(lines[i]).mid(kNumberStart, kNumberLength);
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
