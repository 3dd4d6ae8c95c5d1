#pragma once
// KxPointComparison: compares the points of a project with those of a second project. The points are paired by
// equal names (the nearest of equally named points) or by equal or best position within tolerances
// (KxPointArray::AttachPoints, the pairing kept in a user slot of both stores); then, as the options say, every
// pair is listed with its differences (template "Geo.ComparePoints"), drawn as a difference vector of the
// geodetic facade and selected; with the position method the paired points may take their partners' names
// (KxPointChanges, applied here, handed out for the undo memory), and a new project may receive the points with
// a chosen difference or velocity as their height.
//
//     KxPointComparison comparison(project, geo, 2);
//     comparison.Run(second, options, feedback);          // progress and questions through the feedback
//     std::int64_t n = comparison.GetChanges().GetCount();

#include "ptcompare/KxPointChanges.h"

#include <cstdint>

class KxCoorBase;
class KxFeedback;
class KxGeo;
class KxPointArray;
class KxReports;

class KxPointComparison
{
public:
    /// What the comparison does (the values of dialog 12900).
    struct Options
    {
        int method = 0;              ///< 0 equal names, 1 equal or best position
        double hzTolerance = 0.02;   ///< position tolerance (m), method 1
        double vtTolerance = 0.05;   ///< height tolerance (m), method 1 with useHeightTolerance
        int useHeightTolerance = 1;
        int rename = 0;              ///< give the paired points their partners' names (method 1 only)
        int list = 1;                ///< write the list
        int listPairedOnly = 0;      ///< list the paired points only
        int vectors = 0;             ///< keep the differences as vectors of the geodetic facade
        int heightVectors = 0;       ///< vectors of the height (1) or of the position (0)
        int select = 0;              ///< select the paired points
        int differenceProject = 0;   ///< build the difference project
        int source = 0;              ///< its Z: 0 dH, 1 dE, 2 dN, 3 plan distance, 4 3D distance, 5 height sum
        int dimension = 0;           ///< 0 length, 1 velocity
        int lengthUnit = 0;          ///< 0 mm, 1 cm, 2 dm, 3 m, 4 km, 5 inch, 6 foot, 7 yard
        int timeUnit = 5;            ///< 0 s, 1 min, 2 h, 3 days, 4 weeks, 5 months, 6 years
    };
    /// How a run ended.
    enum class Outcome : int
    {
        Done,             ///< compared (possibly without a pair)
        PairingCancelled, ///< stopped while pairing: nothing listed, nothing changed
        Cancelled,        ///< stopped later: the list discarded, neither names nor a difference project
        NoSurveyTime      ///< a velocity needs survey times in both projects (message 12907); nothing done
    };

    /// The project compared, its geodetic facade (may be null: no vectors) and the user slot of the pairing.
    KxPointComparison(KxCoorBase& project, KxGeo* geo, int slot);

    Outcome Run(KxCoorBase& second, const Options& options, KxFeedback& feedback);

    std::int64_t GetPairCount() const { return m_nPairs; }
    /// The new names given (empty unless renamed).
    const KxPointChanges& GetChanges() const { return m_changes; }
    /// Whether a list was written that the caller should show.
    bool HasList() const { return m_bListed; }

    /// The difference project's value of a pair: the difference of the source kind (0 dH, 1 dE, 2 dN, 3 plan
    /// distance, 4 3D distance, 5 z1 + z2) converted by the dimension and units; days is the time from the
    /// current to the second project's survey.
    static double DifferenceValue(const Options& options, double dE, double dN, double dH, double z1, double z2,
                                  bool bothPositions, bool bothHeights, double days);
    /// The length (m) in the unit, the time (days) in the unit.
    static double ConvertLength(double metres, int unit);
    static double ConvertTime(double days, int unit);

private:
    bool ListPairs(KxCoorBase& second, const Options& options, KxReports* reports, KxFeedback& feedback);
    bool ListPair(KxPointArray& second, std::int64_t i, std::int64_t j, const Options& options, KxReports* reports);
    bool ListUnpaired(KxPointArray& store, bool first, KxReports& reports, double progressStart,
                      KxFeedback& feedback);
    void Rename(KxPointArray& second);
    void BuildDifferenceProject(KxCoorBase& second, const Options& options, KxFeedback& feedback);

    KxCoorBase& m_project;
    KxGeo* m_pGeo = nullptr;
    int m_nSlot = 2;
    std::int64_t m_nPairs = 0;
    KxPointChanges m_changes;
    bool m_bListed = false;
};
