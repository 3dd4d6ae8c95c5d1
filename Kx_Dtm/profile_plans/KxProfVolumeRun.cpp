// KxProfVolume: the horizons of the open projects, the check of their HZ codes and the run over all selected
// positions with its head, station check and list by stations.

#include "profile_plans/KxProfVolume.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxEllingGeometry.h"
#include "profile_plans/KxProfileCodeCheck.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kxprofvolumerun
{
// The resource number of the picture shown beside the question when fewer than two horizons are
// found.
constexpr unsigned kWarningPicture = 1085;
constexpr int kCrossSections = 3;
// Horizon codes run from 0 to 99. This is also the size of the counts array that GetHorizons
// receives without a length, so both must change together.
constexpr int kHorizons = 100;
// The pass number indexes options.listKinds, so this must not exceed the number of entries there.
constexpr int kPasses = 3;
// The limit for the root mean square of the differences between own and mean stations; up to and
// including it the two count as equal.
constexpr double kStationDifference = 0.001;
// Half the width of a station block in ListByStations, in the unit of the stations.
constexpr double kSameStation = 1e-4;
constexpr int kWarning = 2;

/// One result line of a pass: running position number, station, area, centroid offset, factor, increment, volume.
struct ResultLine
{
    std::int64_t number = 0;
    double station = 0.0;
    // The whole line as text, the first two fields included; ListByStations converts the fields 2
    // to 6 when it writes them.
    QStringList fields;
};

// Splits each line at '|' and keeps the file order, on which ListByStations relies when it sorts
// by index. A number or station that does not parse becomes 0, as Qt's conversions return on
// failure.
std::vector<ResultLine> ReadResultLines(const QStringList& lines)
{
    std::vector<ResultLine> results;
    results.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'|');
        // ListByStations reads up to fields[6] without a check, so a line with fewer than seven
        // fields must be dropped here.
        if (fields.size() < 7) continue;
        results.push_back(ResultLine{fields[0].toLongLong(), fields[1].toDouble(), fields});
    }
    return results;
}

/// The name of an HZ code's entry: the description of its object type, else the code.
QString HorizonName(int code, KxObjectTypes* types)
{
    const QString text = KxObjectTypes::GetHorizonCode(code, 0);
    // A null type list, an unknown code and an empty description all end in the same fallback, the
    // code text itself.
    const KxObjectType* type = types ? types->GetObjectType(text, 0, 0) : nullptr;
    const QString description = type ? type->GetDescription() : QString();
    return description.isEmpty() ? text : description;
}
} // namespace kxprofvolumerun

KXW_REGISTER_RESOURCES(KxProfVolumeRun)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxProfVolume::kTooFewHorizonsText,
                QStringLiteral("Es wurden weniger als 2 Horizonte gefunden.\n\nEs müssen wenigstens zwei Projekte "
                               "geladen werden oder die Horizonte werden durch HZ-Codes unterschieden."));
    r.AddString(module, KxProfVolume::kStationResultsText, QStringLiteral("Ergebnisse in Station %.3f"));
    r.AddString(module, KxProfVolume::kNoResultFileText,
                QStringLiteral("Die Ergebnisse der Berechnung konnten nicht zwischengespeichert werden (%s). Die "
                               "Liste nach Stationen entfällt."));
}

void KxProfVolume::RemovePosition(std::int64_t index)
{
    // A negative index removes every position; one past the end removes none.
    if (index < 0) {
        m_positions.clear();
    } else if (index < GetPositionCount()) {
        m_positions.erase(m_positions.begin() + index);
    }
    m_modified = true;
}

std::int64_t KxProfVolume::GetSelectedCount() const
{
    // RunPass divides the progress range by this count, so it must use the same selection test as
    // the loops over the positions.
    return std::count_if(m_positions.begin(), m_positions.end(), [](const auto& p) { return p->IsSelected(); });
}

// Fills m_horizons once: while it holds entries, the call returns 1 without looking at the
// collections. Code 0 gets an entry per project, the other codes one entry in all, which belongs
// to the first collection that has it. With the codes 0 and 3 in two projects the result is 0 and
// 3 of the first and 0 of the second, three entries.
int KxProfVolume::CollectHorizons(const std::vector<KxProfilesFacade*>& collections, KxObjectTypes* types)
{
    using namespace kxprofvolumerun;
    if (!m_horizons.empty()) return 1;
    std::array<bool, kHorizons> taken{};
    for (KxProfilesFacade* profiles : collections) {
        if (!profiles) continue;
        // Zeroed anew for each collection, so that the counts of one project are not taken for
        // those of the next.
        int counts[kHorizons] = {};
        profiles->GetHorizons(m_axisName, counts, kCrossSections, nullptr);
        const KxProject* project = profiles->GetCoorBase();
        for (int code = 0; code < kHorizons; ++code) {
            if (counts[code] <= 0) continue;
            // Code 0 bears the project's name instead of an object type's, since it tells projects
            // apart rather than codes; a collection without a project gets an empty name.
            if (code == 0) {
                m_horizons.push_back({project ? project->GetNameAlias() : QString(), 0, profiles});
            } else if (!taken[static_cast<std::size_t>(code)]) {
                taken[static_cast<std::size_t>(code)] = true;
                m_horizons.push_back({HorizonName(code, types), code, profiles});
            }
        }
    }
    if (m_horizons.size() >= 2) return 1;
    m_feedback.Ask(KxPosition::Module(), KxPosition::kHelpId, kWarningPicture, 0, kTooFewHorizonsText);
    // A single horizon encloses no area. The list is emptied so that the next call collects again
    // instead of returning 1 at the top.
    m_horizons.clear();
    return 0;
}

// Gathers the distinct horizon numbers of the selected positions and hands them with the stations
// to the check across the open projects. Returns 1 when no number is held twice, which includes
// the case that no numbers were gathered, else 0.
int KxProfVolume::CheckHorizonCodes(const std::vector<double>& stations, const QString& axisName,
                                    KxReports* reports) const
{
    KxIntArray codes;
    std::vector<bool> seen(static_cast<std::size_t>(kxprofvolumerun::kHorizons), false);
    for (const auto& position : m_positions) {
        if (!position->IsSelected()) continue;
        std::vector<unsigned> numbers;
        position->GetHorizonNumbers(numbers);
        for (const unsigned number : numbers) {
            // The range test has to come before seen[number], which does not check its index.
            // Number 0 is left out because several projects may hold it side by side, as in
            // CollectHorizons.
            if (number < 1 || number >= seen.size() || seen[number]) continue;
            seen[number] = true;
            codes.Add(static_cast<int>(number));
        }
    }
    KxDoubleArray at;
    for (const double station : stations)
        at.Add(station);
    return KxProfileCodeCheck::CheckUniqueHzCodes(codes, at, axisName, reports);
}

// Decides whether the run may use mean stations: 1 when every position with stations deviates by
// more than the limit, 0 when one does not or when options.stationKind is not 1. Differences of
// 0.003 and -0.001 give a sum of 0.00001, halved 0.000005, and a sigma of about 0.0022, which is
// above 0.001, so that position is listed.
int KxProfVolume::CheckStations(const RunStations& stations, const RunOptions& options) const
{
    using namespace kxprofvolumerun;
    if (options.stationKind != 1) return 0;
    int kind = 1;
    KxReports* reports = options.reports;
    for (const auto& position : stations) {
        // Skipping empty positions also keeps the division by position.size() below from dividing
        // by zero.
        if (position.empty()) continue;
        double sum = 0.0;
        for (const KxPosition::CalcStation& station : position)
            sum += (station.station - station.meanStation) * (station.station - station.meanStation);
        const double sigma = std::sqrt(sum / static_cast<double>(position.size()));
        if (sigma <= kStationDifference) {
            // One such position settles the result for the whole run, as nothing sets kind back to
            // 1. The loop goes on so that the other positions still get their list.
            kind = 0;
            continue;
        }
        // Comes after the sigma test, so a missing report writer or template drops the list but
        // does not change the result.
        if (!reports || reports->LoadTemplate(QStringLiteral("Profile.StationDifference"), 0) != 1) continue;
        for (const KxPosition::CalcStation& station : position) {
            reports->SetListValue(QStringLiteral("STNAMED"), station.station);
            reports->SetListValue(QStringLiteral("STAXIS"), station.meanStation);
            reports->SetListValue(QStringLiteral("STDIFF"), station.station - station.meanStation);
        }
        reports->SetListValue(QStringLiteral("SIGMA"), sigma);
        reports->OutputList(1);
    }
    return kind;
}

// Writes the head list, checks the stations once for all passes and then runs the passes whose
// entry in listKinds is 1. A pass that returns false does not stop the later ones; it turns the
// result into 0.
int KxProfVolume::CalculateAll(const RunStations& stations, const RunOptions& options)
{
    KxReports* reports = options.reports;
    if (reports && reports->LoadTemplate(QStringLiteral("Profile.Volume1"), 1) == 1) {
        reports->SetListValue(QStringLiteral("$TITLE"), options.title);
        reports->SetListValue(QStringLiteral("$AXNAME"), m_axisName);
        reports->SetListValue(QStringLiteral("$AXDESC"), m_axisDescription);
        reports->OutputList(1);
    }
    const int stationKind = CheckStations(stations, options);
    bool failed = false;
    for (int pass = 0; pass < kxprofvolumerun::kPasses; ++pass)
        if (options.listKinds[static_cast<std::size_t>(pass)] == 1 && !RunPass(pass, stations, options, stationKind))
            failed = true;
    return failed ? 0 : 1;
}

// Calculates the selected positions for one pass and, if asked for, lists them by stations
// afterwards. Returns false when a progress callback stops the pass or a position's calculation
// fails; the list by stations is then not written.
bool KxProfVolume::RunPass(int pass, const RunStations& stations, const RunOptions& options,
                           int stationKind)
{
    using namespace kxprofvolumerun;
    // The result lines of the pass go to a file of their own, removed after the pass.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("VolRes-XXXXXX.TMP")));
    // The file is opened only when the list is wanted. If that fails, a warning is written and the
    // volumes are calculated all the same, with a null result stream and record number 0.
    const bool byStations = options.byStations && file.open();
    if (options.byStations && !byStations && options.reports)
        options.reports->WriteError(kWarning, KxPosition::Module(), kNoResultFileText, file.errorString());
    QTextStream stream(&file);
    int passes = 0;
    for (const int kind : options.listKinds)
        passes += kind == 1 ? 1 : 0;
    // The part of the progress range that one position of one pass takes: a span of 80 with 2
    // passes and 4 selected positions gives 10. The lower bound of 1 avoids a division by zero
    // when nothing is selected.
    const double share = options.span / std::max<double>(1.0, static_cast<double>(passes * GetSelectedCount()));
    double percent = options.start + share * static_cast<double>(pass) * static_cast<double>(GetSelectedCount());
    int number = 0;
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
        KxPosition& position = *m_positions[i];
        if (!position.IsSelected()) continue;
        if (options.progressText && !options.progressText(position.GetName())) return false;
        // Counts the selected positions from 1. ListByStations numbers them the same way, so POSNO
        // in its blocks matches POSNO in its legend; both loops must skip the same positions.
        if (byStations) ++number;
        KxPosition::CalcOptions calc;
        calc.axis = options.axis;
        calc.zeroProfiles = options.zeroProfiles;
        calc.meanStation = stationKind == 1;
        calc.recordNumber = byStations ? number : 0;
        calc.result = byStations ? &stream : nullptr;
        calc.store068 = options.store068;
        calc.reports = options.reports;
        calc.listKind = pass;
        // Maps the position's own 0 to 100 onto its share: at 40 with a share of 10, half done
        // reports 45. The lambda refers to local variables of this function and must not be kept
        // beyond it.
        if (options.progress)
            calc.progress = [&](double done) { return options.progress(percent + share * done / 100.0); };
        // A position without an entry in stations is calculated with an empty list instead of
        // reading past the end.
        static const std::vector<KxPosition::CalcStation> none;
        if (!position.Calculate(i < stations.size() ? stations[i] : none, calc)) return false;
        percent += share;
        if (options.progress && !options.progress(std::min(percent, options.start + options.span))) return false;
    }
    if (!byStations) return true;
    // The text stream buffers, so without the flush the last lines would be missing from the file;
    // without the seek, reading would start at its end.
    stream.flush();
    file.seek(0);
    QStringList lines;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line))
        lines.push_back(line);
    // A list cancelled at a station drops only itself: the volumes of the pass are complete.
    ListByStations(lines, options);
    return true;
}

// Writes a legend of the selected positions and then one block per station. Returns 0 without a
// report writer, without a template or when cancelled, and 1 otherwise, also when there are no
// result lines after the legend.
int KxProfVolume::ListByStations(const QStringList& lines, const RunOptions& options) const
{
    using namespace kxprofvolumerun;
    KxReports* reports = options.reports;
    if (!reports || reports->LoadTemplate(QStringLiteral("Profile.Volume10"), 1) != 1) return 0;
    std::int64_t number = 0;
    for (const auto& position : m_positions) {
        if (!position->IsSelected()) continue;
        reports->SetListValue(QStringLiteral("POSNO"), ++number);
        reports->SetListValue(QStringLiteral("$NAME"), position->GetName());
    }
    reports->OutputList(1);
    const std::vector<ResultLine> results = ReadResultLines(lines);
    if (results.empty()) return 1;
    // The lines by station (file order among equal stations): each block takes the lines within 1e-4 of its
    // station, in file order; the next block's station is the smallest one beyond that.
    std::vector<std::size_t> order(results.size());
    // Indexes are sorted instead of the lines, so an index still tells a line's place in the file.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return results[a].station < results[b].station; });
    std::size_t next = 0;
    while (next < order.size()) {
        const double at = results[order[next]].station;
        if (reports->LoadTemplate(QStringLiteral("Profile.Volume11"), 0) != 1) return 0;
        reports->SetListValue(QStringLiteral("STAT"), at);
        reports->SetListValue(QStringLiteral("RADIUS"),
                              options.axis ? KxEllingGeometry::GetAxisRadius(options.axis, at, nullptr) : 0.0);
        if (options.progressText &&
            !options.progressText(kxw::Format(kxw::LoadString(kStationResultsText), at))) {
            reports->OutputList(0);
            return 0;
        }
        // Finds the first line whose station is greater than at - 1e-4; the comparison with <=
        // leaves the lower limit itself out. For the stations 10.0, 10.00005 and 20.0 the first
        // block takes the first two lines and the next block starts at 20.0.
        const auto low = std::lower_bound(order.begin(), order.end(), at - kSameStation,
                                          [&](std::size_t k, double value) { return results[k].station <= value; });
        auto high = low;
        while (high != order.end() && results[*high].station < at + kSameStation)
            ++high;
        std::vector<std::size_t> block(low, high);
        // Sorting the indexes themselves undoes the station order within the block and restores
        // the file order.
        std::sort(block.begin(), block.end());
        for (const std::size_t k : block) {
            const QStringList& fields = results[k].fields;
            reports->SetListValue(QStringLiteral("POSNO"), results[k].number);
            reports->SetListValue(QStringLiteral("AREA"), fields[2].toDouble());
            reports->SetListValue(QStringLiteral("CEAST"), fields[3].toDouble());
            reports->SetListValue(QStringLiteral("KFACT"), fields[4].toDouble());
            reports->SetListValue(QStringLiteral("DELTAV"), fields[5].toDouble());
            reports->SetListValue(QStringLiteral("VOLUME"), fields[6].toDouble());
        }
        reports->OutputList(1);
        // The line at order[next] lies inside its own block, so high is past it and the loop moves
        // on with each turn.
        next = static_cast<std::size_t>(high - order.begin());
    }
    return 1;
}
