// KxDtmProfileSet: the insertion of a standard cross section. Its lines are hung at one point of the plan and go
// each into the plan profile of the project that the line names; the projects (and their alignments) are found or
// made before the plan is touched, so that an insertion that cannot be made leaves the plan as it was.

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxAxes.h"
#include "api/KxAxisLink.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "api/KxSCS.h"
#include "api/KxSCSP.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint.h"
#include "objects/KxObjectTypes.h"
#include "profile_plans/KxHorizonUsage.h"
#include "profile_plans/KxProfUndo.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace kxdtmprofilesetscs
{
/// A point added to a line is one with an existing point within this (m).
constexpr double kSamePoint = 5e-5;

/// The line of the standard cross section: a horizon number, or an Elling position (elling set).
struct SectionLine
{
    const KxSCSP* part = nullptr;
    KxProject* project = nullptr;
    KxAxes* axes = nullptr;
    int number = 0;
    bool elling = false;
};

/// The open project that goes by the name (alias, or name without one).
KxProject* OpenProjectNamed(const QString& name)
{
    for (KxProject* project : KxProject::GetOpenProjects())
        if (project && project->GetNameAlias() == name) return project;
    return nullptr;
}

/// The open project of the name, or a new empty one named so; null when none can be made.
KxProject* ProjectNamed(const QString& name)
{
    if (KxProject* open = OpenProjectNamed(name)) return open;
    KxProject* made = KxProject::MakeEmptyProject();
    if (!made || made->GetPointCount() > 0) return nullptr;
    made->SetNameExt(name, 1, 1);
    return made;
}

/// The project's alignment collection with the alignment of the plan and its profile collection; null when they
/// cannot be had.
KxAxes* PrepareProject(KxProject& project, const KxAxis& axis)
{
    auto* axes = dynamic_cast<KxAxes*>(project.MakeFacade(KxCoorFacadeKind::Axes));
    if (!axes || !dynamic_cast<KxProfiles*>(project.MakeFacade(KxCoorFacadeKind::Profiles))) return nullptr;
    if (axes->GetAxis(axis.GetName())) return axes;
    const KxAxisLink* link = KxAxisLink::Get();
    return link && link->AppendCopy(*axes, axis, 1) ? axes : nullptr;
}

/// An earlier line of the same project name whose project was open already: it serves this line as well.
const SectionLine* OpenProjectLineNamed(const std::vector<SectionLine>& lines, const std::vector<char>& wasOpen,
                                        const QString& name)
{
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (wasOpen[k] && lines[k].part->GetName() == name) return &lines[k];
    return nullptr;
}

/// The lines of the section with their projects; false when a project cannot be had. The projects are looked up
/// once per name among the open ones.
bool ResolveLines(const KxSCS& scs, const KxAxis& axis, std::vector<SectionLine>& lines)
{
    lines.reserve(static_cast<std::size_t>(std::max(scs.GetProfileCount(), 0)));
    std::vector<char> wasOpen;
    wasOpen.reserve(lines.capacity());
    for (int i = 0; i < scs.GetProfileCount(); ++i) {
        SectionLine line;
        line.part = scs.GetProfile(i);
        line.elling = KxObjectTypes::IsEllingCode(line.part->GetKey(), 0) != 0;
        line.number = line.elling ? KxObjectTypes::GetEllingPos(line.part->GetKey())
                                  : KxObjectTypes::GetHorizon(line.part->GetKey());
        const SectionLine* same = OpenProjectLineNamed(lines, wasOpen, line.part->GetName());
        KxProject* open = same ? same->project : OpenProjectNamed(line.part->GetName());
        line.project = open ? open : ProjectNamed(line.part->GetName());
        line.axes = same ? same->axes : line.project ? PrepareProject(*line.project, axis) : nullptr;
        if (!line.axes) return false;
        lines.push_back(line);
        wasOpen.push_back(open ? 1 : 0);
    }
    return true;
}

/// The copy of the profile without the section's lines; null when it has none of them.
std::unique_ptr<KxProfile> WithoutLines(const KxProfile& profile, const std::vector<SectionLine>& lines)
{
    std::unique_ptr<KxProfile> copy;
    for (const SectionLine& line : lines) {
        const bool has = line.elling ? profile.HasEllingPos(line.number, 0) : profile.HasHorizon(line.number);
        if (!has) continue;
        if (!copy) copy = KxProfile::CopyProfile(profile, -1);
        if (!copy) return nullptr;
        if (line.elling)
            copy->RemoveEllingPos(line.number, 0);
        else
            copy->RemoveHorizon(line.number);
    }
    return copy;
}

/// The names of the points by their number (from 1) at the station, made once for all lines of an insertion: the
/// first from the station, the others numbered anew from it.
class NumberNames
{
public:
    NumberNames(const KxProfile& namer, double station) : m_namer(namer), m_station(station) {}
    const QString& Name(std::int64_t index)
    {
        while (static_cast<std::int64_t>(m_names.size()) <= index) {
            const int number = static_cast<int>(m_names.size()) + 1;
            QString name;
            if (m_names.empty()) {
                m_namer.SetPointName(number, name, m_station);
            } else {
                name = m_names.front();
                m_namer.NumberPointName(number, name);
            }
            m_names.push_back(std::move(name));
        }
        return m_names[static_cast<std::size_t>(index)];
    }

private:
    const KxProfile& m_namer;
    double m_station;
    std::vector<QString> m_names;
};

/// Adds the points of the line, hung at the point, to the target; false when a point cannot be stored.
bool AddLinePoints(const SectionLine& line, const KxPoint& at, double station, bool replace, NumberNames& names,
                   KxProfile& target)
{
    const KxProfile* source = line.part->GetProfile();
    if (!source) return true;
    const int shift = line.elling && !replace ? target.GetEllingLineCount(line.number, nullptr) + 1 : 0;
    for (std::int64_t j = 0; j < source->GetPointCount(); ++j) {
        PTPROF record = source->GetPoint(j);
        record.name = names.Name(j);
        record.offset += at.x;
        record.elevation += at.y;
        record.station = station;
        if (line.elling) {
            int oldLine = 1;
            int oldNumber = 1;
            KxObjectTypes::GetEllingPos(record.objInfo, &oldLine, &oldNumber);
            KxObjectTypes::SetValueOfAtt(&record.objInfo, 0, QStringLiteral("%1-%2").arg(shift + oldLine).arg(oldNumber));
        }
        if (target.AddPoint(record, kSamePoint) < 0) return false;
    }
    return true;
}
} // namespace kxdtmprofilesetscs

int KxDtmProfileSet::AddSCSProfile(KxSCS* scs, double dist, double elev, int offsetRef, int heightRef,
                                   KxProfile* reference, int refH, int refL, const QString& refMask, int replace,
                                   std::uint64_t undoId, KxReports* reports, int recordUndo)
{
    using namespace kxdtmprofilesetscs;
    KxAxis* axis = GetBestAxis();
    if (!axis || !scs) return 0;
    KxProfile* planReference = nullptr;
    if (!NewPointReference(reference, offsetRef, heightRef, refH, refL, &planReference)) return 1;
    const KxPoint at = CalcNewPoint(dist, elev, offsetRef, heightRef, planReference, refH, refL, refMask, reports);
    if (!at.Valid()) return 1;
    std::vector<SectionLine> lines;
    if (!ResolveLines(*scs, *axis, lines)) return 0;
    KxProfUndo* undo = recordUndo ? GetProfUndo() : nullptr;
    if (undo && !undo->StartGroup(0, undoId)) return 0;
    int replaced = 0;
    if (replace) {
        for (std::int64_t i = 0; i < GetProfileCount(); ++i) {
            std::unique_ptr<KxProfile> cleared = WithoutLines(*m_profiles[static_cast<std::size_t>(i)], lines);
            if (!cleared) continue;
            ReplaceProfile(i, cleared.release(), -1, recordUndo);
            ++replaced;
        }
    }
    // The lines of one project go into one copy of its plan profile, stored once after all lines.
    std::vector<std::pair<const KxAxes*, std::unique_ptr<KxProfile>>> targets;
    std::unique_ptr<NumberNames> names;
    bool stored = true;
    for (std::size_t k = 0; k < lines.size() && stored; ++k) {
        auto target = std::find_if(targets.begin(), targets.end(),
                                   [&](const auto& entry) { return entry.first == lines[k].axes; });
        if (target == targets.end()) {
            const std::int64_t index = GetProfileIndex(lines[k].axes);
            targets.emplace_back(lines[k].axes,
                                 index >= 0 ? KxProfile::CopyProfile(*m_profiles[static_cast<std::size_t>(index)], -1)
                                            : std::make_unique<KxProfile>(lines[k].axes, m_axisName,
                                                                          KxProfile::kCrossSection, m_station));
            target = targets.end() - 1;
        }
        if (target->second && !names) names = std::make_unique<NumberNames>(*target->second, m_station);
        stored = target->second && AddLinePoints(lines[k], at, m_station, replace != 0, *names, *target->second);
    }
    for (auto& [axes, target] : targets) {
        if (!stored) break;
        ReplaceProfile(GetProfileIndex(axes), target.release(), -1, recordUndo);
        ++replaced;
    }
    if (undo) undo->CloseGroup();
    // A line that could not be stored leaves the plan as it was: the removals of overwriting are taken back.
    if (!stored && undo && replaced > 0) UndoStep();
    return stored ? 1 : 0;
}
