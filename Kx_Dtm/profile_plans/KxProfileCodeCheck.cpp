/*
 * Finds horizon or Elling position numbers that more than one open project holds at the same
 * station of an alignment. Both public checks go through Check, which gathers the matching cross
 * sections of the open projects once and then tests every non-zero code at every station against
 * them. The first project that holds a code becomes the reference, and every further one counts as
 * an error against it. Error lines are written between StartSumReport and EndSumReport, and the
 * count alone decides the result.
 */
#include "profile_plans/KxProfileCodeCheck.h"

#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxisTexts.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxArrays.h"

#include <algorithm>

namespace kxprofilecodecheck
{
// This text and the next take station, code, first project and second project in this order, since
// CheckCode fills either with the same arguments.
const QString kHorizonTwice =
    QStringLiteral("In der Station %s kommt der Horizont %s in den beiden Projekten '%s' und '%s' vor.");
const QString kEllingTwice =
    QStringLiteral("In der Station %s kommt die Elling-Position %s in den beiden Projekten '%s' und '%s' vor.");
const QString kHorizonsFound = QStringLiteral("Es wurden identische Horizonte HZxx in verschiedenen Projekten "
                                              "gefunden. Die Aufgabe kann daher nicht ausgeführt werden.");
const QString kEllingFound = QStringLiteral("Es wurden identische Elling-Positionen EPxx in verschiedenen Projekten "
                                            "gefunden. Die Aufgabe kann daher nicht ausgeführt werden.");
constexpr int kError = 2;
constexpr int kStationDecimals = 3;
} // namespace kxprofilecodecheck

const QString& KxProfileCodeCheck::Module()
{
    static const QString module = QStringLiteral("ProfSet");
    return module;
}

int KxProfileCodeCheck::CheckUniqueHzCodes(const KxIntArray& horizons, const KxDoubleArray& stations,
                                           const QString& axisName, KxReports* reports)
{
    return Check(kHorizons, horizons, stations, axisName, reports);
}

int KxProfileCodeCheck::CheckUniqueEpCodes(const KxIntArray& positions, const KxDoubleArray& stations,
                                           const QString& axisName, KxReports* reports)
{
    return Check(kEllingPositions, positions, stations, axisName, reports);
}

// The return value is inverted against the error count: 1 means no duplicates, 0 at least one.
// Empty codes or stations give 1.
int KxProfileCodeCheck::Check(Kind kind, const KxIntArray& codes, const KxDoubleArray& stations,
                              const QString& axisName, KxReports* reports)
{
    using namespace kxprofilecodecheck;
    if (reports) reports->StartSumReport();
    std::int64_t errors = 0;
    {
        // The inner block ends the wait cursor before the summary report is closed.
        kxw::WaitCursor wait;
        // Collected once, because walking all profiles of all projects for each pair of code and
        // station would be slow.
        const std::vector<Sections> projects = CollectSections(axisName);
        for (std::int64_t c = 0; c < codes.GetSize(); ++c) {
            const int code = static_cast<int>(codes[c]);
            if (code == 0) continue;
            for (std::int64_t s = 0; s < stations.GetSize(); ++s)
                errors += CheckCode(kind, code, stations[s], projects, reports);
        }
    }
    // Called without errors too, then with an empty text, so that every started summary is ended.
    if (reports) reports->EndSumReport(errors ? (kind == kHorizons ? kHorizonsFound : kEllingFound) : QString());
    return errors ? 0 : 1;
}

// The entries point to projects and profiles they do not own, so the result is meant for the
// duration of one check. A project without a matching section still gets an entry, with an empty
// list.
std::vector<KxProfileCodeCheck::Sections> KxProfileCodeCheck::CollectSections(const QString& axisName)
{
    std::vector<Sections> projects;
    for (KxProject* project : KxProject::GetOpenProjects()) {
        // The cast yields null for a missing facade as well as for one of another type, so one
        // test covers both.
        const auto* profiles = dynamic_cast<const KxProfiles*>(project->GetFacade(KxCoorFacadeKind::Profiles));
        if (!profiles) continue;
        Sections sections;
        sections.project = project;
        for (std::int64_t i = 0; i < profiles->GetCount(); ++i) {
            KxProfile* profile = profiles->GetProfile(i);
            if (!profile || profile->GetType() != KxProfile::kCrossSection || profile->GetAxisName() != axisName)
                continue;
            sections.byStation.push_back({profile->GetStation(), i, profile});
        }
        // SectionAt searches by bisection and needs this order. The index as second key makes the
        // order of equal stations definite.
        std::sort(sections.byStation.begin(), sections.byStation.end(), [](const Section& a, const Section& b) {
            return a.station < b.station || (a.station == b.station && a.index < b.index);
        });
        projects.push_back(std::move(sections));
    }
    return projects;
}

// Bisects to the start of the tolerance window and scans to its end, both limits included. The
// lowest list index wins, not the nearest station: for station 100, a section at 99.99995 with
// index 7 loses to one at 100.00005 with index 2.
KxProfile* KxProfileCodeCheck::SectionAt(const Sections& sections, double station)
{
    auto it = std::lower_bound(sections.byStation.begin(), sections.byStation.end(), station - kStationTolerance,
                               [](const Section& section, double value) { return section.station < value; });
    const Section* first = nullptr;
    for (; it != sections.byStation.end() && it->station <= station + kStationTolerance; ++it)
        if (!first || it->index < first->index) first = &*it;
    return first ? first->profile : nullptr;
}

bool KxProfileCodeCheck::Holds(Kind kind, const KxProfile& profile, int code)
{
    return kind == kHorizons ? profile.HasHorizon(code) != 0 : profile.HasEllingPos(code, 0) != 0;
}

// Counts every holder after the first. A code held by three projects gives two lines, both naming
// the first project beside the second or third.
int KxProfileCodeCheck::CheckCode(Kind kind, int code, double station, const std::vector<Sections>& projects,
                                  KxReports* reports)
{
    using namespace kxprofilecodecheck;
    const KxProject* holder = nullptr;
    int lines = 0;
    for (const Sections& sections : projects) {
        const KxProfile* profile = SectionAt(sections, station);
        if (!profile || !Holds(kind, *profile, code)) continue;
        if (!holder) {
            holder = sections.project;
            continue;
        }
        // Counted before the test for a report writer, so the result is the same without one.
        ++lines;
        if (!reports) continue;
        const QString codeText =
            kind == kHorizons ? KxObjectTypes::GetHorizonCode(code, 0) : KxObjectTypes::GetEllingCode(code);
        // Written as a finished text, so that the summary keeps each duplicate on a line of its own.
        reports->WriteError(kError, Module(),
                            kxw::Format(kind == kHorizons ? kHorizonTwice : kEllingTwice,
                                        KxAxisTexts::FormatStation(station, kStationDecimals, 0), codeText,
                                        holder->GetNameAlias(), sections.project->GetNameAlias()));
    }
    return lines;
}
