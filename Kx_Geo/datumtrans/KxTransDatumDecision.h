#pragma once
// KxTransDatumDecision: the choice of the target reference system of a project's datum change (the datum
// transformation dialog of the user interface): the start is the project's system, the target is defined in the
// definition sheet (KxDatum::Query); a change of zone proposes the start with the neighbouring zone. The answer is
// the target (owned by the decision until the caller takes it), what happens to the heights and the report switch.
// Nobody deciding leaves no target and counts as cancelled.

#include "utilities/KxDecision.h"

#include <memory>

class KxDatum;
class KxFeedback;

class KxTransDatumDecision : public KxDecision
{
public:
    static constexpr unsigned kTemplateId = 23670;
    /// Height modes: kept, transformed with the positions, shifted by the fixed value.
    static constexpr int kHeightsKept = 0;
    static constexpr int kHeightsTransformed = 1;
    static constexpr int kHeightsShifted = 2;

    /// start: the project's reference system (not owned, may be null); zoneChange: only the zone changes; the
    /// dialog's questions and the definition sheet go through feedback.
    KxTransDatumDecision(const KxDatum* start, bool zoneChange, KxFeedback& feedback);
    ~KxTransDatumDecision() override;

    const KxDatum* GetStart() const { return m_start; }
    bool IsZoneChange() const { return m_zoneChange; }
    KxFeedback& GetFeedback() const { return m_feedback; }
    /// The start can be transformed from (a complete definition).
    bool HasValidStart() const;

    /// A new target for the definition sheet: a copy of the start; for a change of zone its reference longitude
    /// one strip further east, or west when the project's centre lies west of the start's false easting. Null
    /// without a valid start.
    std::unique_ptr<KxDatum> ProposeTarget() const;
    /// Whether the height mode can be chosen for the target: kept and shifted always, transformed only when the
    /// target lies on another reference system or geoid.
    bool OffersHeightMode(const KxDatum& target, int mode) const;
    /// A shift in metres as the whole micrometres the project takes; false outside their integer range.
    static bool ShiftMicrometres(double metres, int* micrometres);

    /// The answer.
    std::unique_ptr<KxDatum> target;
    int heightMode = kHeightsKept;
    int heightShift = 0; ///< micrometres, for kHeightsShifted
    int report = 1;

private:
    const KxDatum* m_start;
    bool m_zoneChange;
    KxFeedback& m_feedback;
};
