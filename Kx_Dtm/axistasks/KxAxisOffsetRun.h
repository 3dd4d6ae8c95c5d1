#pragma once
// KxAxisOffsetRun: one computation of the point offsets task ("Punkte auf Achse loten"): it checks the inputs
// (selected points when only those are asked for, 16762; an ordered search window, 16763) and drops the points onto
// the reference alignment through KxAxis::OffsetPoints, which lists them ("Axis.OffsetPoints1", "...1Ref" with a
// stationing alignment, "...3" in the 3D mode) and writes the attributes; it keeps the stations and the point
// indices of the listed points for the station file and the foot points. Nothing listed: message 1004. Each listed
// point's own station, which only the foot points need, is searched again when they first ask for it (a run
// searches every point once).
//
// Questions go through the feedback handed in (module tag "AxisDlg", help id 16760). Stations and offsets in
// metres; offsets left negative. UI thread only.

#include "objects/KxObjectType.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxAxis;
class KxDatum;
class KxFeedback;
class KxProject;
class KxReports;

/// The inputs of one computation.
struct KxAxisOffsetInput
{
    int selectedOnly = 0;
    double stationFrom = 0.0, stationTo = 0.0; ///< in the reference's own stationing
    double left = -60.0, right = 60.0;
    double parallel = 0.0;
    int spatial = 0;     ///< the 3D mode
    int stationSort = 0; ///< rows by station instead of point order
    int writeAttributes = 0;
    std::vector<tag_ATTRIB>* attributes = nullptr;
    int reduce = 0;
    KxDatum* datum = nullptr;
    const KxAxis* stationAxis = nullptr; ///< the stationing alignment (null: none)
    int stationMode = 0;                 ///< 0 the foot point, 1 the point itself on the stationing alignment
};

class KxAxisOffsetRun
{
public:
    static constexpr unsigned kHelpId = 16760;
    static constexpr unsigned kModesText = 16761;
    static constexpr unsigned kNoSelectionText = 16762;
    static constexpr unsigned kBadWindowText = 16763;
    static constexpr unsigned kSortText = 16764;
    static constexpr unsigned kAttributesText = 16765;
    /// What Check found.
    enum Check : int
    {
        kValid = 0,
        kNoSelection = 1,
        kBadStations = 2,
        kBadOffsets = 3,
    };

    explicit KxAxisOffsetRun(KxFeedback& feedback) : m_feedback(&feedback) {}
    /// Whom the messages go to from now on (not owned).
    void SetFeedback(KxFeedback& feedback) { m_feedback = &feedback; }

    static const QString& Module();
    /// Part `part` of a "|"-separated text of the task (the whole text for -1).
    static QString Text(unsigned id, int part = -1);
    /// The number of the project's selected points.
    static std::int64_t SelectedCount(const KxProject& project);
    /// The point a click at (x, y) picks: the nearest with a position within the tolerance (m) among the points
    /// the view shows (the first of equals); -1 when none.
    static std::int64_t NearestShownPoint(KxProject& project, double x, double y, double tolerance);

    /// The inputs' fault, asked as its message (kValid: none).
    Check CheckInput(const KxProject& project, const KxAxisOffsetInput& input);
    /// Lists the points of the window into the reports' open list: 1 when at least one point was listed (its
    /// stations and point indices are kept), 0 after message 1004.
    int Run(const KxAxis& axis, KxProject& project, const KxAxisOffsetInput& input, KxReports& reports);

    /// The stations of the last run, ascending (reduced when reducing), as the station file takes them.
    const KxDoubleArray& Stations() const { return m_stations; }
    /// The indices of the points of the last run in list order, and the station of each (as Stations holds it)
    /// at the same position, as the foot points take them: searched on the alignment of the run with its window
    /// at the first call after it.
    const KxIntArray& PointIndices() const { return m_indices; }
    const KxDoubleArray& PointStations(const KxAxis& axis, const KxProject& project);

private:
    /// The window of the last run that the point stations are searched in.
    struct Window
    {
        double stationFrom = 0.0, stationTo = 0.0, left = 0.0, right = 0.0;
        KxDatum* datum = nullptr;
    };

    KxFeedback* m_feedback;
    KxDoubleArray m_stations;
    KxIntArray m_indices;
    KxDoubleArray m_pointStations;
    Window m_window;
    bool m_pointStationsKept = false;
};
