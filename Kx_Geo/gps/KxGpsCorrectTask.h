#pragma once
// KxGpsCorrectTask: the working copy behind the correction of GNSS baselines. The project's GNSS data are copied
// (KxGpsData::Copy) and the copy's stations placed (UpdatePositions with the network build for stations without a
// plan position) so that they can be drawn and picked; every correction changes only a baseline of the copy. Apply
// hands the corrected baselines to the project's data as one undo group: each station whose baselines differ is
// replaced by the project's station carrying the corrected baselines (positions the copy got for drawing stay
// out), then the stations are sorted by name. The corrections' list is written through the task's report.

#include "gps/KxGpsCorrectReport.h"
#include "gps/KxGpsStation.h"

#include <cstdint>
#include <memory>

class KxFeedback;
class KxGpsData;
class KxReports;

class KxGpsCorrectTask
{
public:
    /// The module tag and help id of the task's messages.
    static const QString& Module();
    static constexpr unsigned kHelpId = 21490;
    /// "Diese Basislinie kann nicht korrigiert werden, da die Position nicht bekannt ist. ..."
    static constexpr unsigned kNoPositionText = 21513;
    /// "Die Basislinie kann nicht in das Koordinatensystem des Projekts umgerechnet werden. ..."
    static constexpr unsigned kNoConversionText = 21519;
    static constexpr unsigned kErrorPicture = 1095;

    /// Copies the data (not owned; it must outlive the task); the corrections are listed into `reports`.
    KxGpsCorrectTask(KxGpsData& data, KxReports* reports);
    ~KxGpsCorrectTask();

    KxGpsData& Work() { return *m_work; }
    const KxGpsData& Work() const { return *m_work; }
    /// The baseline of the copy, null outside the lists.
    const KxGpsTarget* Target(std::int64_t station, std::int64_t target) const;
    /// The station's WGS position as seen from the baseline; false (after message 21513 to the feedback) when
    /// there is none.
    bool StationWgsPos(std::int64_t station, std::int64_t target, double out[3], KxFeedback& feedback) const;
    /// The baseline of the copy takes the vector and the antenna heights (reference, rover); its other fields stay.
    void Correct(std::int64_t station, std::int64_t target, const double vector[3], double referenceHeight,
                 double roverHeight);
    /// A correction was made (also one that left the baseline as it was).
    bool IsChanged() const { return m_changed; }
    KxGpsCorrectReport& Report() { return m_report; }

    /// Binds the copy's names to the project's points; when no station keeps a rover of its own name (else the
    /// message of the name check, nothing applied, false), replaces the changed stations in one undo group.
    bool Apply(KxFeedback& feedback);

private:
    KxGpsData& m_data;
    std::unique_ptr<KxGpsData> m_work;
    KxGpsCorrectReport m_report;
    bool m_changed = false;
};
