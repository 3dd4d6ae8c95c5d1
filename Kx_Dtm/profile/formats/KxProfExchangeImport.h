#pragma once
// KxProfExchangeImport: the filing of imported points into the profiles of one alignment name, as the import
// dialogs share it - the cross section of a station is selected or created (records of an existing cross section
// add to it), points are added complete (flags 7) with the import's point type, blank-named points are numbered by
// KxProfile::RenamePoints after each addition, and the near-axis rule (when on) copies a cross-section point with
// |offset| < d into the longitudinal profile (axis distance 0) unless that one has a point within d of the station
// and of offset 0. Finish numbers the longitudinal profile's points when some were added, or deletes it again
// when Begin made it and it got none (a longitudinal profile that was there before stays, even when empty).
//
// Use: Begin (gets the longitudinal profile), CrossSection / AddPoint per record, Finish. Importing adds: nothing
// that was in the profiles is removed.

#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>

class KxFeedback;
class KxProfile;
class KxProfilesFacade;

class KxProfExchangeImport
{
public:
    /// The points of the named alignment's profiles in the collection; the feedback gets the messages.
    KxProfExchangeImport(KxProfilesFacade& profiles, const QString& axisName, KxFeedback& feedback);

    /// The point type of the added points (null: the default type); copied.
    void SetPointType(const tag_OBJINFO* info);
    /// The near-axis rule: on or off and its distance (its absolute value is used).
    void SetNearAxis(bool add, double distance);
    /// The near-axis distance text read as a number (point or comma); 0 for text that is no number.
    static double ReadDistance(const QString& text);

    /// Gets (creates) the alignment's longitudinal profile at axis distance 0 for the near-axis rule and remembers
    /// its point count; false when it cannot be had (then nothing should be imported).
    bool Begin();
    /// The cross section of the alignment at the station, created when missing; null when it cannot be.
    KxProfile* CrossSection(double station);
    /// Adds the point to the cross section (an empty or blank name: 16 blanks, and the cross section's points are
    /// numbered after it); the near-axis rule applies. The index of AddPoint, negative when the point was refused.
    std::int64_t AddPoint(KxProfile& section, const QString& name, double offset, double elevation);
    /// Adds a point to any profile without numbering or near-axis rule (the formats that file points into a
    /// longitudinal profile themselves); the index of AddPoint.
    std::int64_t AddRawPoint(KxProfile& profile, const QString& name, double offset, double station, double elevation);
    /// Numbers or drops the longitudinal profile (see above).
    void Finish();

    KxProfilesFacade& Profiles() const { return m_profiles; }
    KxFeedback& Feedback() const { return m_feedback; }
    const QString& AxisName() const { return m_axisName; }
    /// The points added (near-axis copies not counted).
    std::int64_t AddedPoints() const { return m_added; }

private:
    void CopyNearAxis(const KxProfile& section, std::int64_t index);

    KxProfilesFacade& m_profiles;
    QString m_axisName;
    KxFeedback& m_feedback;
    tag_OBJINFO m_info;
    bool m_hasInfo = false;
    bool m_add = false;
    double m_distance = 0.0;
    KxProfile* m_longSection = nullptr;
    std::int64_t m_longCountBefore = 0;
    bool m_longCreated = false;
    std::int64_t m_added = 0;
};
