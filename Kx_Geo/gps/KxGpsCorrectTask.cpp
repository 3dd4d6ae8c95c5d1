/*
 * Corrections gather on a private copy of the GNSS data, and the project's own stations stay
 * untouched until Apply. The constructor copies the data and positions the copy, Correct
 * overwrites one baseline of it, and Apply compares copy and project station by station and
 * replaces those that differ. The two lists are matched by index, so neither may be reordered
 * between construction and Apply.
 */
#include "gps/KxGpsCorrectTask.h"

#include "gps/KxGpsData.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace kxgpscorrecttask
{
/// The network build places stations without a plan position.
constexpr int kPlaceMode = 3;
} // namespace kxgpscorrecttask

KXW_REGISTER_RESOURCES(KxGpsCorrectTask)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(KxGpsCorrectTask::kNoPositionText),
                QStringLiteral("Diese Basislinie kann nicht korrigiert werden, da die Position nicht bekannt ist.\n\n"
                               "Geben Sie dem Referenzpunkt ungefähre WGS-Koordinaten oder geben Sie einem der "
                               "Basisendpunkte 3D Koordinaten."));
    r.AddString(module, int(KxGpsCorrectTask::kNoConversionText),
                QStringLiteral("Die Basislinie kann nicht in das Koordinatensystem des Projekts umgerechnet werden. "
                               "Prüfen Sie das Koordinatensystem."));
}

const QString& KxGpsCorrectTask::Module()
{
    static const QString module = QStringLiteral("GpsDlgs");
    return module;
}

KxGpsCorrectTask::KxGpsCorrectTask(KxGpsData& data, KxReports* reports)
    : m_data(data), m_work(data.Copy()), m_report(reports)
{
    // The copy has no undo log, so the SetModified call inside UpdatePositions has no effect and
    // the project is not marked modified. The non-zero mode merely permits the network build,
    // which runs when at least one station fails to get its position.
    m_work->UpdatePositions(kxgpscorrecttask::kPlaceMode);
}

KxGpsCorrectTask::~KxGpsCorrectTask() = default;

const KxGpsTarget* KxGpsCorrectTask::Target(std::int64_t station, std::int64_t target) const
{
    // GetStation throws on a negative index but returns null beyond the list, so the sign is
    // tested first and both cases end in null.
    const KxGpsStation* s = station >= 0 ? m_work->GetStation(station) : nullptr;
    if (!s || target < 0 || target >= s->GetTargetCount()) return nullptr;
    return &s->GetTargetPtr(target);
}

bool KxGpsCorrectTask::StationWgsPos(std::int64_t station, std::int64_t target, double out[3],
                                     KxFeedback& feedback) const
{
    const KxGpsStation* s = station >= 0 ? m_work->GetStation(station) : nullptr;
    if (s && s->GetStationWgsPos(target, out)) return true;
    feedback.Ask(Module(), kHelpId, kErrorPicture, 0, kNoPositionText);
    return false;
}

void KxGpsCorrectTask::Correct(std::int64_t station, std::int64_t target, const double vector[3],
                               double referenceHeight, double roverHeight)
{
    KxGpsStation* s = station >= 0 ? m_work->GetStationPtr(station) : nullptr;
    if (!s || target < 0 || target >= s->GetTargetCount()) return;
    // Starting from the held record keeps the fields that are not corrected.
    KxGpsTarget record = s->GetTarget(target);
    record.heights[0] = referenceHeight;
    record.heights[1] = roverHeight;
    for (int c = 0; c < 3; ++c)
        record.d[c] = vector[c];
    s->ReplaceTarget(target, 0, record);
    m_changed = true;
}

bool KxGpsCorrectTask::Apply(KxFeedback& feedback)
{
    m_work->AssignIndices();
    // The check precedes the undo group and the first write to the project, so a refusal leaves
    // neither changes nor an empty group behind.
    if (!m_work->UpdateNames(true, feedback)) return false;
    KxGpsDataUndo* undo = m_data.GetUndo();
    if (undo) undo->StartGroup();
    // The smaller count keeps both GetStation calls below from returning null.
    const std::int64_t count = std::min(m_data.GetStationCount(), m_work->GetStationCount());
    for (std::int64_t s = count - 1; s >= 0; --s) {
        const KxGpsStation& project = *m_data.GetStation(s);
        const KxGpsStation& work = *m_work->GetStation(s);
        if (project.IsEqual(&work, false)) continue;
        // Only the baselines were corrected: the project's station record (and its position) stays.
        KxGpsStation corrected = project;
        corrected.RemoveAllTargets();
        for (const KxGpsTarget& t : work.GetTargets())
            corrected.AppendTarget(t);
        m_data.ReplaceStation(s, std::move(corrected), -1, true);
    }
    // Sorting inside the loop would break the pairing by index. It also renumbers the undo records
    // just saved, so they still point at their stations.
    m_data.SortStations();
    m_data.AssignIndices();
    if (undo) undo->CloseGroup();
    return true;
}
