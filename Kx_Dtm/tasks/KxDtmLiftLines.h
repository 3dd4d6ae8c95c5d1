#pragma once
// KxDtmLiftLines: gives polylines of the project the shape of its terrain model. Each line is followed along a
// temporary alignment made from it ("Test"); a long profile of the model at offset 0 (KxDtmFacade::
// InterpolateProfile) gives the heights at the line's vertices, at the crossings with the chosen model lines and,
// on request, every interval metres. The vertices keep their points where these already have the model's height
// (or take an existing point at the place with that height), else get new points; the profile's points inside
// each segment become new vertices. Where the model gives no height, a vertex is dropped ("only on the model") or
// kept as it is. Arcs are divided into pieces on the same circle.
//
// PlanLine computes one line without touching the project (what a new line would be); Run lifts the chosen lines
// in one undo group of the project: new points and lines under the name patterns, with unique point names
// (core setting 50) off meanwhile, and optionally the old lines and the points no line or model needs any more
// deleted. The project's edit lock and setting 50 are restored on every exit. UI thread only.

#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxAxis;
class KxCoreServices;
class KxDtmFacade;
class KxFeedback;
class KxProfile;
class KxProject;

/// What the user chose for a run.
struct KxDtmLiftOptions
{
    /// Vertices where the line crosses outer borders, holes, breaklines and other model lines.
    int kinds[4] = {0, 0, 0, 1};
    /// Heights only where the model is visible.
    int hidden = 0;
    /// A vertex every interval metres (below 0.001: 0.1 m).
    bool regular = false;
    double interval = 5.0;
    /// Parts of the line outside the model are dropped (else they keep their points).
    bool dtmOnly = false;
    /// The old lines are deleted with the points that no line and no model needs.
    bool deleteOld = false;
    /// Name patterns: the first "*" the old line's name, the first "#" the counter.
    QString linePattern = QStringLiteral("L*");
    QString pointPattern = QStringLiteral("P#");
};

class KxDtmLiftLines
{
public:
    /// One vertex of a lifted line: an existing point (point >= 0) or a new one at the position; the arc that ends
    /// at it (radius 0: a straight; positive clockwise, as the project keeps it) and the object type of a new point.
    struct Vertex
    {
        std::int64_t point = -1;
        KxPoint3D position;
        double radius = 0.0;
        bool longArc = false;
        tag_OBJINFO info;
    };
    /// What a line becomes; empty when the model gives it no height at all.
    struct Plan
    {
        std::vector<Vertex> vertices;
        /// The line ends on its first vertex.
        bool closed = false;
    };

    /// The services give the position and height tolerances and hold the unique-names setting, which a run
    /// switches off while it adds points.
    KxDtmLiftLines(KxProject& project, KxDtmFacade& dtm, const KxDtmLiftOptions& options, KxCoreServices& services,
                   KxFeedback& feedback);

    /// The lifted form of the project's polyline; false without a profile (the line cannot be followed, the model
    /// gives it no height, or the run was stopped).
    bool PlanLine(std::int64_t line, Plan& plan);
    /// Lifts the lines (project indices) in one undo group; the number of new lines.
    int Run(const std::vector<std::int64_t>& lines);

    /// The name from the pattern: its first "*" the old name, its first "#" the counter (decimal); a pattern
    /// without either counted up counter - 1 times.
    static QString MakeName(const QString& pattern, const QString& oldName, long long counter);
    /// Whether the pattern holds a placeholder.
    static bool HasPlaceholder(const QString& pattern);
    /// The pattern after a run: one without placeholder counted up counter - 1 times (the last name used, or the
    /// next free one), else unchanged.
    static QString Advance(const QString& pattern, long long counter);

    /// The counters after a run (the point counter starts at 1).
    long long PointCounter() const { return m_pointCounter; }
    long long LineCounter() const { return m_lineCounter; }
    void SetPointCounter(long long counter) { m_pointCounter = counter; }

private:
    /// The stations of the profile: the elements' starts, the alignment's end and the regular ones.
    std::vector<double> ProfileStations(const KxAxis& axis) const;
    /// The station of every vertex of the line on the alignment, searched segment by segment.
    std::vector<double> VertexStations(const KxAxis& axis, const std::vector<std::int64_t>& points, bool closed) const;
    /// The profile's elevation at the station (within the position tolerance), found from the cursor on.
    bool ElevationAt(const KxProfile& profile, double station, std::size_t& cursor, double* elevation) const;
    /// A vertex of the old line at its profile height: its own point, an existing point there, or a new one.
    Vertex LiftVertex(std::int64_t point, double elevation) const;
    /// The project's polyline split into vertex points and the arcs ending at them.
    void ReadLine(std::int64_t line, std::vector<std::int64_t>& points, std::vector<double>& radii,
                  std::vector<bool>& longArcs) const;
    /// Adds the new points of the plan under the point pattern; false when a vertex is left without a point.
    void AddPoints(Plan& plan, const QString& oldName);
    /// Appends the plan as a polyline named from the pattern; its index, -1 when refused.
    std::int64_t AddLine(const Plan& plan, std::int64_t oldLine);
    /// Deletes the old lines and their points that no other line and no model uses.
    void DeleteOld(const std::vector<std::int64_t>& oldLines, const std::vector<Plan>& plans);

    KxProject& m_project;
    KxDtmFacade& m_dtm;
    KxDtmLiftOptions m_options;
    KxCoreServices& m_services;
    KxFeedback& m_feedback;
    long long m_pointCounter = 1;
    long long m_lineCounter = 0;
    double m_positionTolerance = 0.0;
    double m_heightTolerance = 0.0;
};
