#pragma once
// KxDtmFlowLineTask: the flow line of the task "Fließlinie..." - the path water takes downhill over the terrain
// model from a start position, step by step along the steepest descent (KxDtmFlowLine::GetSteepestDescent) until a
// pit, the outer border, a hidden line or the edge of the model; its points named on from the start name, its list
// "Dtm.ListGradient" (distance, rise and grade of each leg) and its hand-over to the project: the points and a
// polyline through them in one undo group. Plan coordinates and heights in metres, grades in percent. UI thread only.

#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxDtmBase;
class KxFeedback;
class KxProject;
class KxReports;

/// One point of a flow line: its trimmed name, east, north and height (m).
struct KxDtmFlowPoint
{
    QString name;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

class KxDtmFlowLineTask
{
public:
    /// The messages of the task (module "DtmDlgs").
    static constexpr unsigned kEmptyPointName = 16381;
    static constexpr unsigned kEmptyLineName = 16382;
    /// The validity of the points: position and height.
    static constexpr std::uint32_t kValidity = 7;
    /// The longest name of a point or line.
    static constexpr int kNameLength = 16;
    /// The most steps a flow line takes (a guard against a descent that would circle on a faulty model).
    static constexpr std::int64_t kMaxSteps = 100000;

    /// How the hand-over to the project ended.
    enum class Stored
    {
        kDone,         ///< every point and the polyline are in the project
        kTooFewPoints, ///< fewer than two points: nothing was stored
        kNoLineName,   ///< an empty line name (message 16382): nothing was stored
        kNoUndoGroup,  ///< the user declined the undo group: nothing was stored
        kPointRefused, ///< the project refused a point: the points before it stay, no polyline
        kLineRefused,  ///< the project refused the polyline: the points stay, no polyline
    };

    /// The feedback asks the task's messages.
    KxDtmFlowLineTask(KxDtmBase& model, KxFeedback& feedback);

    /// Traces the flow line from (x, y), its points named from startName on with the object type: false with an
    /// empty name (message 16381; the points are emptied all the same). nextName (may be null) becomes the name
    /// after the last point, so that the next flow line continues the numbering.
    bool Compute(double x, double y, const QString& startName, const tag_OBJINFO& info, QString* nextName);
    const std::vector<KxDtmFlowPoint>& Points() const { return m_points; }
    const tag_OBJINFO& Info() const { return m_info; }

    /// The name the project gives its next polyline: the greatest line name (from "L-000000" on, compared
    /// right-aligned without regard to case) counted up by one.
    static QString ProposeLineName(const KxProject& project);
    /// The name after `name` in a field of kNameLength characters, trimmed (GL0009 -> GL0010).
    static QString NextName(const QString& name);
    /// The texts of the leg to point k (3 decimals): the plan distance, the rise (this minus previous height) and
    /// the grade (rise x 100 / distance); empty for the first point.
    struct Leg
    {
        QString distance;
        QString rise;
        QString grade;
    };
    Leg LegTo(std::size_t k) const;
    /// The sums of the plan distances and of the spatial distances of the legs (m).
    double Length() const;
    double Length3D() const;

    /// Writes the list into temporary list 1 of the reports, opened anew: the head ($LINE, $LAYER, COUNT), a row of
    /// each point (INDEX, $NAME, EAST, NORTH, HEIGHT, DIST, RISE, GRADE) and LENGTH and LEN3D. False when the
    /// template "Dtm.ListGradient" cannot be loaded (nothing is written then).
    bool WriteList(KxReports& reports, const QString& lineName) const;

    /// Adds the points in order and then the polyline through them with the object type to the project, all in
    /// one undo group with the task's edit lock released meanwhile. The first refused point ends the adding; the
    /// polyline is handed over only when every point went in, so that no empty line is stored. A polyline without
    /// object type takes the line name; one with a type the project's next line name (its typed hand-over takes
    /// no name).
    Stored Store(KxProject& project, const QString& lineName) const;

private:
    KxDtmBase& m_model;
    KxFeedback& m_feedback;
    std::vector<KxDtmFlowPoint> m_points;
    tag_OBJINFO m_info;
};
