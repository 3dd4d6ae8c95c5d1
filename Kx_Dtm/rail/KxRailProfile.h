#pragma once
// KxRailProfile: one measuring profile of a rail track surveyed with a track measuring staff. The staff lies across
// both rails, pressed against one of them; a prism stands above each end and, optionally, one in the middle. A
// profile holds the project points of the contact point ("Anlegepunkt", the prism over the rail the staff is
// pressed against), the counter point ("Gegenpunkt") and the axis point ("Achspunkt", the middle prism), and
// evaluates them with the staff's dimensions: the staff's bearing and cant, the superelevation over a reference
// distance, a check of the staff length, the new axis point and, with a measured axis point, its deviations.
//
//     KxRailProfile profile(project, feedback);
//     profile.SetPoint(contact, KxRailProfile::kContact);
//     profile.SetPoint(counter, KxRailProfile::kCounter);
//     tagRAILRESULT result;
//     if (profile.Evaluate(staff, result, 1500.0, KxRailProfile::kMeanRail, 1)) profile.WriteList(reports, 1);
//
// Every message goes into the error file through the feedback it was handed (module "RailDlgs"); none is shown
// in a box. The profile borrows the project and does not own its points.

#include <QString>

#include <array>
#include <cstdint>

class KxFeedback;
class KxProject;
class KxReports;

/// The dimensions of a track measuring staff, in millimetres.
struct tagRAILSTAFF
{
    double length = 1436.0;       ///< distance of the two end prisms L
    double contactHeight = 160.0; ///< prism height over the contact point r
    double counterHeight = 160.0; ///< prism height over the counter point t
    double middleHeight = 160.0;  ///< height of the middle prism m
    double eccentricity = 0.0;    ///< distance of the middle prism from the staff's line, along the track e
};

/// The twelve results of one evaluated profile.
struct tagRAILRESULT
{
    double east = 0.0;           ///< new axis point (m)
    double north = 0.0;          ///< new axis point (m)
    double height = 0.0;         ///< new axis point (m)
    double bearing = 0.0;        ///< of the staff from the contact to the counter end (gon)
    double cant = 0.0;           ///< cant angle of the staff (gon)
    double superelevation = 0.0; ///< over the reference distance (mm), positive when the contact end is higher
    double lateral1 = 0.0;       ///< lateral deviation 1 of a measured axis point (m)
    double lateral2 = 0.0;       ///< lateral deviation 2 of a measured axis point (m)
    double heightDiff = 0.0;     ///< height difference at the middle prism (m)
    double lengthDiff = 0.0;     ///< longitudinal difference at the middle prism (m)
    double length1 = 0.0;        ///< (m)
    double length2 = 0.0;        ///< (m)
};

class KxRailProfile
{
public:
    /// The kinds of the three points.
    enum Kind
    {
        kAxis = 0,
        kContact = 1,
        kCounter = 2
    };
    /// The height reference of the new axis point.
    enum HeightReference
    {
        kLowerRail = 0,
        kHigherRail = 1,
        kMeanRail = 2
    };
    /// A staff whose end prisms lie farther than this from the staff length apart is refused (m).
    static constexpr double kStaffTolerance = 0.02;
    /// The counter end must lie this much higher than the contact end before the two are swapped (m).
    static constexpr double kSwapHeight = 1e-5;

    KxRailProfile(KxProject& project, KxFeedback& feedback);

    /// Sets the project point into the slot of its kind: 1 when taken (or when it is the slot's point already);
    /// 0 with error 17994 when it lacks position and height (an axis point may lack the height) and with error
    /// 17993 when the slot holds another point, which stays.
    int SetPoint(std::int64_t index, int kind);
    /// Evaluates the profile with the staff, the reference distance (mm) and the height reference; the profile
    /// number appears in the messages. 1 when evaluated; 0 (with its message unless neither end was measured)
    /// when an end is missing or the staff length is off. A counter end that lies higher swaps the two ends.
    int Evaluate(const tagRAILSTAFF& staff, tagRAILRESULT& result, double distance, int reference, int number);
    /// The results of the last evaluation; the evaluated flag.
    int GetResults(tagRAILRESULT& result) const;
    std::int64_t GetPointIndex(int kind) const;
    int IsEvaluated() const { return m_evaluated; }
    void SetName(const QString& name) { m_name = name; }
    const QString& GetName() const { return m_name; }

    /// The profile's row ("Rail.ByProfiles3" with an axis point, else "Rail.ByProfiles4") with the number as its
    /// station; 0 when the profile was not evaluated or the template does not load.
    int WriteList(KxReports& reports, int number) const;

    /// The kind's name in messages: "Achspunkt", "Anlegepunkt", "Gegenpunkt".
    static QString KindName(int kind);

private:
    struct Measured
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::uint32_t validity = 0;
        QString name;
    };
    Measured Read(std::int64_t index) const;
    bool HasBothEnds();
    void Note(const QString& text) const;
    void WritePoint(KxReports& reports, int slot, int kind) const;

    KxProject& m_project;
    KxFeedback& m_feedback;
    std::array<std::int64_t, 3> m_points{-1, -1, -1};
    tagRAILRESULT m_results;
    int m_evaluated = 0;
    QString m_name;
};
