#pragma once
// KxEllPosition: one Elling position (1 to 99) of one project and alignment - the cross sections that carry its
// lines, its zero profiles and the computation of its volume (kind 0, closed lines) or surface (kind 1, open
// lines) along the alignment.
//
// The station list (UpdateStations, rebuilt when dirty) holds, in the project's profile order, every cross section
// of the alignment with Elling points of the position: a section of one point is a zero profile (its offset the
// centroid distance); one of more points takes part when at least one of its lines suits the kind (the others are
// reported once: 17952 and an error per line), else its station is named in 17953. Rebuilding keeps each station's
// selection by its station text.
//
// Compute measures every selected station (KxEllingGeometry), integrates with the curvature correction
// (KxEllingIntegration) and writes the position's lists through the reports' templates ("Profile.Elling2" to
// "Profile.Elling7", "Profile.Elling3a", their "EllingSurf" forms; a template the data set lacks is skipped). Lines
// that reach across the alignment's centre of curvature go to the error file (17944); the warnings of a position
// are counted and told (17943).
//
//     KxEllPosition position(profiles, "A1", "", 3, KxEllingGeometry::kVolume, feedback, types);
//     position.Compute(&plans, axis, 0, 0, 1, &entries, &reports, nullptr);
//     position.GetVolume();
//
// UI thread only.

#include "profile_plans/KxEllingGeometry.h"
#include "profile_plans/KxPlanPositionEntry.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class KxAxis;
class KxFeedback;
class KxObjectType;
class KxObjectTypes;
class KxProfile;
class KxProfiles;
class KxProfileSet;
class KxEllingPlans;
class KxProject;
class KxReports;
class KxEllPosition;


class KxEllPosition
{
public:
    /// The module of the messages.
    static const QString& Module();
    /// The name of a zero point (right-aligned in the 16 name characters).
    static const QString& ZeroName();
    /// Station tolerance of the zero-profile edits and the plan match (m).
    static constexpr double kStationTolerance = 0.0001;
    /// A point of a line this near to the one before it is left out (m).
    static constexpr double kLineDuplicate = 0.001;

    static constexpr unsigned kZeroMarkText = 17914;   ///< " |x"
    static constexpr unsigned kOutsideText = 17942;    ///< station outside the alignment
    static constexpr unsigned kWarningsText = 17943;   ///< warnings of a position
    static constexpr unsigned kRadiusText = 17944;     ///< line across the centre of curvature
    static constexpr unsigned kExistsText = 17951;     ///< zero profile at a station with Elling points
    static constexpr unsigned kMixedText = 17952;      ///< open and closed lines in one station
    static constexpr unsigned kNotAddedText = 17953;   ///< stations without suitable lines
    static constexpr unsigned kDeselectedText = 17748; ///< stations inside the calculation limits
    static constexpr unsigned kNoPlanText = 17956;     ///< a station without a drawn plan

    /// The plan entries of a run by the plan that shows the profile they were measured in.
    using Entries = std::map<KxProfileSet*, std::vector<EllPOS>>;
    /// Called after each station; false stops the loop (cancelled).
    using Progress = std::function<bool()>;

    /// The object types (may be null) give the position's type of its Elling code.
    KxEllPosition(KxProfiles* profiles, const QString& axisName, const QString& axisDescription, int position, int kind,
                  KxFeedback& feedback, KxObjectTypes* types);
    ~KxEllPosition();
    KxEllPosition(const KxEllPosition&) = delete;
    KxEllPosition& operator=(const KxEllPosition&) = delete;

    // ---- The station list -------------------------------------------------------------------------------------
    /// Rebuilds the station list when dirty (the reports, when given, receive the line errors).
    void UpdateStations(KxReports* reports = nullptr);
    void SetDirty() { m_dirty = true; }
    std::int64_t GetStationCount();
    KxProfile* GetProfile(std::int64_t i);
    /// The index of the profile in the station list, or -1.
    std::int64_t FindProfile(const KxProfile* profile);
    QString GetStationText(std::int64_t i);
    bool IsZeroProfile(std::int64_t i);
    /// " " or "x" (string 17914) by the zero flag.
    QString GetZeroMark(std::int64_t i);
    /// The centroid distance with 4 decimals; empty for a zero profile whose distance is below 0.0001.
    QString GetCentroidText(std::int64_t i);
    double GetCentroidDistance(std::int64_t i);
    bool IsSelected(std::int64_t i);
    std::int64_t GetSelectedCount();
    void SetSelected(std::int64_t i, bool on);

    // ---- The position ------------------------------------------------------------------------------------------
    KxProject* GetCoorBase() const { return m_project; }
    KxProfiles* GetProfiles() const { return m_profiles; }
    const QString& GetProjectName() const { return m_projectName; }
    const QString& GetAxisName() const { return m_axisName; }
    const QString& GetAxisDescription() const { return m_axisDescription; }
    /// "EPnn".
    QString GetCode() const;
    /// The object type's description, or the code when it has none.
    QString GetName() const;
    int GetPosNo() const { return m_position; }
    int GetKind() const { return m_kind; }
    KxObjectType* GetObjectType() const { return m_objectType; }
    bool IsUsed() const { return m_used; }
    void SetUsed(bool on) { m_used = on; }
    double GetVolume() const { return m_volume; }
    double GetSurface() const { return m_surface; }

    // ---- Zero profiles -----------------------------------------------------------------------------------------
    /// A zero point at the station with the offset: into a copy of the cross section there (refused with 17951
    /// when it holds Elling points of the position), else into a new cross section; with undo. 1, or 0.
    int AddZeroProfile(double station, double offset);
    /// Zero profiles at both limits (the first removed again when the second fails); the stations strictly
    /// between them are deselected and named (17748). 1, or 0.
    int AddCalcLimits(double from, double to);
    /// Moves the single Elling point of every cross section at the station to the offset; 0 when one holds
    /// another number of them.
    int SetZeroCentroid(double station, double offset);
    /// Removes the position's points from the first cross section at the station (the profile, left empty, is
    /// deleted); with undo. 1, or 0 when none is there.
    int RemoveZeroProfile(double station);

    // ---- Computation -------------------------------------------------------------------------------------------
    /// Computes the position (kind 0 volume, 1 surface): the run's plans (null: none; a station whose section no
    /// plan shows is computed all the same and named in the error file, 17956, in the first pass), the alignment
    /// for the curvature correction (null: none), point-station mode, the detailed pass (point lists), the first
    /// pass (the plans of the measured sections need no redraw then), the plan entries (null: none), the reports
    /// of lists and errors (null: none) and the progress (null: none). 1 (also with fewer than two selected
    /// stations: nothing then), 0 for another kind.
    int Compute(const KxEllingPlans* plans, const KxAxis* axis, int pointStation, int detailed, int firstPass,
                Entries* entries, KxReports* reports, const Progress& progress);
    /// A new cross section with the Elling points of station i (only its first line when asked) renumbered so
    /// that every closed line runs clockwise by point number; null when the station has none.
    std::unique_ptr<KxProfile> MakeRebProfile(std::int64_t i, bool firstLineOnly);

    /// The mean station of the profile's complete points (its station without any).
    static double GetMeanPointStation(const KxProfile& profile);
    /// The lines of the position in the profile in Elling order (complete points), with their numbers; as
    /// KxProfile::GetEllingLineCount and GetEllingLine give them, in one walk of the points.
    static std::vector<KxEllingGeometry::Line> ReadLines(KxProfile& profile, int position, std::vector<int>* numbers);
    /// The same into the lines given, whose room is kept.
    static void ReadLines(KxProfile& profile, int position, std::vector<int>* numbers,
                          std::vector<KxEllingGeometry::Line>& lines);
    /// Asks the memory for all the profile's points at once (they are stored one after the other): read in
    /// Elling order, they would come one cache miss after the other.
    static void PrefetchPoints(const KxProfile& profile);
    /// The number of the profile's Elling points of the position; with zero points named "ZERO" or without.
    static std::int64_t CountEllingPoints(const KxProfile& profile, int position, bool withZero);

private:
    /// One entry of the station list.
    struct Station
    {
        KxProfile* profile = nullptr;
        QString text;
        bool zero = false;
        bool selected = true;
        double centroid = 0.0;
        /// The position's lines of the profile with their numbers and the range of their offsets (see
        /// KxEllingGeometry::GetRange; none for a line without points), read at the profile's change count linesOf
        /// (0: not read).
        std::vector<KxEllingGeometry::Line> lines;
        std::vector<int> numbers;
        std::vector<std::pair<double, double>> ranges;
        std::uint64_t linesOf = 0;
    };

    /// The measure of one station for the integration.
    struct SectionResult
    {
        double value = 0.0;
        KxPoint centroid{0.0, 0.0};
        bool takesNeighbour = false;
    };
    void BuildStation(KxProfile& profile, std::vector<Station>& stations, QStringList& notAdded,
                      KxReports* reports);
    /// Station i with the lines of its profile as the profile holds them now: those read before while the
    /// profile's change count is the same, else read anew.
    const Station& CurrentLines(std::size_t i);
    /// Asks the memory for what measuring the station will read: its lines, or its points when the lines must
    /// be read anew.
    static void PrefetchStation(const Station& station);
    /// Reads the lines of the station's profile into the station.
    void ReadStationLines(Station& station) const;
    SectionResult MeasureStation(std::int64_t i, const KxAxis* axis, int detailed, Entries* entries,
                                 KxReports* reports, KxProfileSet* plan);
    /// The plan that shows the section of station i (null: none), named in the error file when missing.
    KxProfileSet* PlanOf(std::int64_t i, const KxEllingPlans* plans, int firstPass, KxReports* reports) const;
    double Radius(const KxAxis* axis, double station, KxReports* reports) const;
    void WriteStationRows(const KxAxis* axis, double station, const SectionResult& section, double before,
                          double after, double quantity, double total, double interval, KxReports* reports);
    std::int64_t FindStation(double station) const;

    KxProfiles* m_profiles;
    KxProject* m_project = nullptr;
    QString m_axisName;
    QString m_axisDescription;
    QString m_projectName;
    int m_position;
    int m_kind;
    KxObjectType* m_objectType = nullptr;
    KxFeedback& m_feedback;
    double m_volume = 0.0;
    double m_surface = 0.0;
    bool m_used = true;
    bool m_warned = false;
    bool m_dirty = true;
    std::vector<Station> m_stations;
};
