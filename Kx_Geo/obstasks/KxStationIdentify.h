#pragma once
// KxStationIdentify: ties polar stations measured with local point names to the points of the project. Each
// station's polar points are worked out in a local plane system (the station at the origin, directions as bearings,
// horizontal distances reduced into the projection where the store can), and the placement - rotation and shift,
// without scale - under which at least three of them coincide with candidate points within the tolerances is
// searched by KxPointArray::IdentifyPoints. The station and each target are then proposed the candidate they
// coincide with; the caller may change any proposal by name (Assign) and applies them (Apply).
//
// Candidates are the project's points in project order (so a candidate index below the project's point count is
// that point's index) followed, with `takePolar`, by the polar points of every placed station that met no
// candidate; stations that see too few project points can then be placed through other stations' points in
// further passes. A pass that places no station ends the search, and so does a stop asked through the feedback.
//
// Units: metres; the height tolerance negative means heights are not compared.

#include "points/KxPointArray.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>

class KxFeedback;
class KxObsData;
class KxObsUndoLog;
class KxReports;
struct KxObsStationRecord;

class KxStationIdentify
{
public:
    struct Options
    {
        double hzTolerance = 0.05; ///< m
        double vtTolerance = -1;   ///< m; negative: heights are not compared
        bool takePolar = false;    ///< add the polar points of placed stations to the candidates
    };
    /// A station (target -1) or one of its targets: the station's index in the store and the target's index.
    struct Key
    {
        std::int64_t station = -1;
        qsizetype target = -1;
        auto operator<=>(const Key&) const = default;
    };
    /// A point as the search placed it: observed name, project coordinates (m) and validity.
    struct Observed
    {
        QString name;
        double x = 0, y = 0, z = 0;
        std::uint32_t validity = 0;
    };
    /// A candidate: a project point (station -1) or the polar point of the station with that index.
    struct Candidate
    {
        QString name;
        double x = 0, y = 0, z = 0;
        std::uint32_t validity = 0;
        std::int64_t station = -1;
    };

    /// The observations and the project's points (neither owned; both must outlive the object).
    KxStationIdentify(const KxObsData& observations, KxPointArray& project);

    /// Searches the stations of `stations` (indices into the store) in their order, after dropping every result
    /// of an earlier search. Progress goes from 0 to 100 over the stations. Returns the number of stations placed.
    qsizetype Search(const QList<std::int64_t>& stations, const Options& options, KxFeedback& feedback);

    /// A manual assignment: the candidate of that name (the first one), or none for an empty or unknown name.
    /// Drops the key's polar match either way; true when a candidate was found.
    bool Assign(const Key& key, const QString& name);

    /// Gives each station of `stations` its assignments: the station and each target get the point index of a
    /// project point assigned to them (-1 for none or a polar candidate) and that point's name; a key that the
    /// search matched with a polar candidate takes the candidate's name. One undo group when a log is given.
    void Apply(KxObsData& observations, const QList<std::int64_t>& stations, KxObsUndoLog* undo) const;

    /// Lists the assignments of `stations` ("Obs.MatchPolarPoints"): per station first the station, then its
    /// targets, each assigned key with its observed position against its candidate's. `vtTolerance` empty: heights
    /// were not compared. False when the template does not load.
    bool Report(KxReports& reports, const QList<std::int64_t>& stations, const QString& hzTolerance,
                const QString& vtTolerance) const;

    const std::map<Key, std::int64_t>& Assignments() const { return m_assigned; }
    const std::map<Key, Observed>& ObservedPoints() const { return m_observed; }
    /// The polar candidate each key coincided with (index into Candidates()).
    const std::map<Key, std::int64_t>& PolarMatches() const { return m_polar; }
    const QList<Candidate>& Candidates() const { return m_candidates; }
    /// The local plane array of a station: entry 0 the station at the origin, entry i target i - 1 (validity 0
    /// when it has no horizontal distance and direction); heights (validity 4) with `heights`.
    std::unique_ptr<KxPointArray> LocalArray(const KxObsStationRecord& station, bool heights) const;

private:
    void LoadProject();
    void AddCandidate(const Candidate& candidate);
    bool PlaceStation(std::int64_t station, const Options& options, KxFeedback& feedback, double start, double span);

    const KxObsData& m_observations;
    KxPointArray& m_project;
    KxPointArray m_candidateArray{1000, 1000};
    QList<Candidate> m_candidates;
    std::int64_t m_projectCount = 0;
    std::map<Key, std::int64_t> m_assigned;
    std::map<Key, Observed> m_observed;
    std::map<Key, std::int64_t> m_polar;
};
