#include "profile/KxProfileNewPlans.h"

#include "api/KxAxes.h"
#include "api/KxAxisLink.h"
#include "api/KxLineAxis.h"
#include "api/KxProfile.h"
#include "api/KxProfilePool.h"
#include "api/KxProfileSet.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "document/KxDrawDoc.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kxprofilenewplans
{
/// Alignment names are told apart by their first 16 characters.
constexpr int kNameLength = 16;
constexpr int kCrossSection = 3;
/// The layout numbers the plans are given.
constexpr int kLayoutValues = 23;
constexpr int kScaleIndex = 0;
constexpr int kHeightScaleIndex = 1;
constexpr int kRefHeightIndex = 5;
constexpr int kRefHeightFixedIndex = 6;
constexpr int kOutputKindIndex = 9;

std::unique_ptr<KxLineAxis> LineAxisOf(const KxAxis& axis)
{
    const KxAxisLink* link = KxAxisLink::Get();
    return link ? link->GetLineAxis(axis) : nullptr;
}

/// Whether the new alignment takes the place of the listed one of its name.
bool IsRicher(const KxAxis& candidate, const KxAxis& listed)
{
    const std::unique_ptr<KxLineAxis> a = LineAxisOf(candidate);
    const std::unique_ptr<KxLineAxis> b = LineAxisOf(listed);
    return a && b && a->GetHzElementCount() > b->GetHzElementCount() &&
           a->GetVtElementCount() > b->GetVtElementCount();
}

void Offer(std::vector<KxProfileNewPlans::Axis>& list, KxAxis* axis, KxProject* project)
{
    const std::unique_ptr<KxLineAxis> line = LineAxisOf(*axis);
    if (!line) return;
    const QString name = line->GetName();
    const auto same = [&name](const KxProfileNewPlans::Axis& entry) {
        return entry.name.left(kNameLength) == name.left(kNameLength);
    };
    const auto listed = std::find_if(list.begin(), list.end(), same);
    if (listed == list.end()) {
        list.push_back({axis, project, name});
        return;
    }
    if (IsRicher(*axis, *listed->axis)) *listed = {axis, project, name};
}
} // namespace kxprofilenewplans

KXW_REGISTER_RESOURCES(KxProfileNewPlans)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxProfileNewPlans::kNoAxisText, QString::fromUtf8("Bitte wählen Sie eine Bezugsachse aus."));
    r.AddString(module, KxProfileNewPlans::kOutsideText,
                QString::fromUtf8("Die neuen Stationen %s liegen außerhalb des Stationsbereichs der Achse '%s'."));
    r.AddString(module, KxProfileNewPlans::kExistingText,
                QString::fromUtf8("Die Profile\n\n%s\nsind bereits in den Projekten oder als Pläne vorhanden.\n\nBitte "
                                  "zeichnen Sie diese Profile ggf. und bearbeiten diese anschließend."));
    r.AddString(module, KxProfileNewPlans::kScaleText,
                QString::fromUtf8("Bitte geben Sie sinnvolle Maßstäbe für den Profilplan ein."));
    r.AddString(module, KxProfileNewPlans::kPlanRefusedText,
                QString::fromUtf8("Der Profilplan an Station %1 der Achse '%2' konnte nicht angelegt werden."));
    r.AddString(module, KxProfileNewPlans::kInterRefusedText,
                QString::fromUtf8("Das Zwischenprofil an Station %1 konnte nicht angelegt werden."));
}

QString KxProfileNewPlans::Module()
{
    return QStringLiteral("DrawProf");
}

std::vector<KxProfileNewPlans::Axis> KxProfileNewPlans::ListAxes(const KxProfilePool* pool)
{
    std::vector<Axis> list;
    for (KxProject* project : KxProject::GetOpenProjects()) {
        const auto* axes = project ? dynamic_cast<const KxAxes*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
        for (std::int64_t i = 0; axes && i < axes->GetCount(); ++i)
            if (KxAxis* axis = axes->GetAxis(i)) kxprofilenewplans::Offer(list, axis, project);
    }
    for (std::int64_t i = 0; pool && i < pool->GetAxisCount(); ++i)
        kxprofilenewplans::Offer(list, pool->GetAxis(i), nullptr);
    return list;
}

std::vector<double> KxProfileNewPlans::ParseStations(const QString& text)
{
    std::vector<double> stations;
    for (const QString& part : text.split(u';')) {
        if (part.trimmed().isEmpty()) continue;
        stations.push_back(GetDouble(part));
    }
    return stations;
}

double KxProfileNewPlans::RefHeightOf(double elevation, double heightScale)
{
    return std::trunc(elevation - (2.0 * heightScale / 100.0 + 2.0) + 0.5);
}

bool KxProfileNewPlans::SuggestRefHeight(const KxAxis& axis, const std::vector<double>& stations, double heightScale,
                                         double& height)
{
    const std::unique_ptr<KxLineAxis> line = kxprofilenewplans::LineAxisOf(axis);
    if (!line) return false;
    bool found = false;
    double lowest = 0.0;
    for (double station : stations) {
        double elevation = 0.0;
        if (!line->GetElevation(station, &elevation)) continue;
        lowest = found ? std::min(lowest, elevation) : elevation;
        found = true;
    }
    if (found) height = RefHeightOf(lowest, heightScale);
    return found;
}

bool KxProfileNewPlans::GetStationRange(const KxAxis& axis, double& first, double& last)
{
    const std::unique_ptr<KxLineAxis> line = kxprofilenewplans::LineAxisOf(axis);
    return line && line->GetMinMaxStation(&first, &last, 1);
}

QString KxProfileNewPlans::FormatStation(double station, int decimals)
{
    const KxAxisLink* link = KxAxisLink::Get();
    return link ? link->FormatStation(station, decimals) : QString::number(station, 'f', decimals);
}

QString KxProfileNewPlans::FindExistingProfile(double station, const QString& axisName, const KxProfilePool* pool)
{
    const QString at = FormatStation(station, 3);
    // Every open project counts, not only those whose alignment is listed: a cross section of a project whose
    // alignment of the name lost to a richer one exists all the same.
    for (KxProject* project : KxProject::GetOpenProjects()) {
        auto* profiles = project ? dynamic_cast<KxProfiles*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
        if (profiles && profiles->GetProfileOf(axisName, kxprofilenewplans::kCrossSection, station, 0))
            return QStringLiteral("%1 / %2 / %3").arg(at, axisName, project->GetNameAlias());
    }
    if (pool && pool->IsExistingStation(station, axisName)) return QStringLiteral("%1 / %2").arg(at, axisName);
    return QString();
}

bool KxProfileNewPlans::Check(const KxProfilePool* pool, const Request& request, KxFeedback& feedback)
{
    const KxAxis* axis = request.axis.axis;
    if (!axis) {
        feedback.Ask(Module(), kHelpId, kPicture, 0, kNoAxisText);
        return false;
    }
    if (request.stations.empty()) return false;
    double first = 0.0;
    double last = 0.0;
    GetStationRange(*axis, first, last);
    QStringList outside;
    for (double station : request.stations)
        if (station < first - kRangeTolerance || station > last + kRangeTolerance)
            outside << FormatStation(station, 3);
    if (!outside.isEmpty()) {
        feedback.Ask(Module(), kHelpId, kPicture, 0, kOutsideText, outside.join(QStringLiteral("; ")),
                     request.axis.name);
        return false;
    }
    QString existing;
    for (double station : request.stations) {
        const QString found = FindExistingProfile(station, request.axis.name, pool);
        if (!found.isEmpty()) existing += found + u'\n';
    }
    if (!existing.isEmpty()) {
        feedback.Ask(Module(), kHelpId, kPicture, 0, kExistingText, existing);
        return false;
    }
    if (request.scale < kSmallestScale || request.heightScale < kSmallestScale) {
        feedback.Ask(Module(), kHelpId, kPicture, 0, kScaleText);
        return false;
    }
    return true;
}

int KxProfileNewPlans::MakePlan(KxDrawDoc& doc, const Request& request, double station, int id, KxFeedback& feedback)
{
    using namespace kxprofilenewplans;
    double refHeight = request.refHeight;
    if (request.fromGradient) {
        const std::unique_ptr<KxLineAxis> line = LineAxisOf(*request.axis.axis);
        double elevation = 0.0;
        if (line && line->GetElevation(station, &elevation)) refHeight = RefHeightOf(elevation, request.heightScale);
    }
    double layout[kLayoutValues] = {};
    layout[kScaleIndex] = request.scale;
    layout[kHeightScaleIndex] = request.heightScale;
    layout[kRefHeightIndex] = refHeight;
    layout[kRefHeightFixedIndex] = 1.0;
    layout[kOutputKindIndex] = request.outputKind;
    KxProfileSetRequest plan;
    plan.name = request.axis.name;
    plan.type = kCrossSection;
    plan.value = station;
    plan.layoutFile = request.controlFile;
    plan.layout = layout;
    plan.empty = 1;
    KxProfilePool* pool = doc.GetProfilePool(true);
    std::unique_ptr<KxProfileSet> set(pool->NewProfileSet(plan));
    if (!set) return 0;
    set->SetFromProject(0);
    set->SetLayout(layout, nullptr, nullptr, nullptr, nullptr);
    KxAxes* axes = request.axis.project
                       ? dynamic_cast<KxAxes*>(request.axis.project->GetFacade(KxCoorFacadeKind::Axes))
                       : nullptr;
    auto profile = std::make_unique<KxProfile>(axes, request.axis.name, kCrossSection, station,
                                               axes ? nullptr : request.axis.axis);
    set->AddProfPtr(profile.get());
    // The pool makes the plan's own copy of the profile; the one made here goes in any case.
    if (!pool->AddProfileSet(set.get())) {
        set.reset();
        feedback.Note(Module(), kxw::LoadString(kPlanRefusedText).arg(FormatStation(station, 3), request.axis.name));
        return 0;
    }
    KxProfileSet* held = set.release();
    held->SetID(id);
    if (doc.StartProfile(held, feedback)) return 1;
    pool->DeleteProfileSet(held);
    return 0;
}

int KxProfileNewPlans::Make(KxDrawDoc& doc, const Request& request, KxFeedback& feedback)
{
    if (!Check(doc.GetProfilePool(true), request, feedback)) return -1;
    const int id = doc.GetID();
    const int before = doc.GetSheetCount();
    int made = 0;
    for (double station : request.stations) made += MakePlan(doc, request, station, id, feedback);
    const int after = doc.GetSheetCount();
    if (after > before) doc.SetSheetSelection(before, after, 1);
    return made;
}
