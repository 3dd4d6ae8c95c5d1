#pragma once
// KxLane: one lane of a pavement book - a strip along the book's alignment, right of it for a positive index and
// left of it for a negative one (1, 2, ... and -1, -2, ... counted outward), described by station points (PTSURF).
// A point may carry a width (flag 1), a crossfall (flag 4) and a rounding radius for each; flag 2 marks every
// point of a pavement book. Between the points of a kind the values run linearly; at an inner point the two runs
// are joined by a circular arc of the point's radius. Crossfalls are percent (positive: the outer edge is
// higher), or height differences in metres for crossfall unit 0 and for kerbs ("Hochbord", type 1).
//
// An index outside the points raises std::invalid_argument. UI thread only.

#include "surface/KxLanePoints.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class KxAxis;
class KxDoubleArray;
class KxFeedback;
class KxStdFile;
class KxSurface;
namespace kxw
{
class DC;
}

class KxLane
{
public:
    /// Flags of a lane point.
    static constexpr unsigned kWidth = 1;
    static constexpr unsigned kStation = 2;
    static constexpr unsigned kCrossfall = 4;
    /// Lane types: a normal lane and a high kerb ("Hochbord").
    static constexpr int kNormal = 0;
    static constexpr int kKerb = 1;
    /// The tolerance within which two points are one.
    static constexpr double kTolerance = 0.00005;

    /// Texts of the lane: its types ("Normal|Hochbord") and the overlapping roundings of its check.
    static constexpr unsigned kTypeTexts = 18122;
    static constexpr unsigned kSideTexts = 18109;
    static constexpr unsigned kCheckQuestion = 18147;
    static constexpr unsigned kWidthOverlap = 18148;
    static constexpr unsigned kCrossfallOverlap = 18149;

    /// An empty normal lane of the index with crossfalls in percent, outside any book.
    explicit KxLane(int index);
    /// The same in the book that owns it (not owned by the lane).
    KxLane(KxSurface* owner, int index);

    /// A new lane with the lane's index, name, unit, link, type and points in the owner (the lane's own book when
    /// null); mirrored, a normal lane's crossfalls change their sign (a kerb keeps its height).
    static std::unique_ptr<KxLane> Copy(const KxLane& lane, KxSurface* owner, int mirror);
    KxSurface* GetOwner() const { return m_pOwner; }
    void SetOwner(KxSurface* owner) { m_pOwner = owner; }

    int GetIndex() const { return m_index; }
    /// The index on the other side (a reversed alignment); the lane does not move in its book.
    void SetIndex(int number) { m_index = number; }
    bool IsLeft() const { return m_index < 0; }
    /// The lane's own name, or its code ("R  1") when it has none.
    QString GetName() const;
    /// Stores the name trimmed, the crossfall unit (0 for a kerb), the vertical alignment and the type.
    void SetName(const QString& name, int crossfallUnit, int vtAlignment, int type);
    int GetType() const { return m_type; }
    /// The unit of the lane's crossfall values: "m" for a kerb, else "%".
    /// "Normal" or "Hochbord".
    QString GetTypeDescription() const;
    QString GetTypeUnit() const { return m_type == kKerb ? QStringLiteral("m") : QStringLiteral("%"); }
    /// Types other than 0 and 1 become 0; a kerb has crossfall unit 0.
    void SetType(int type);
    int GetCrossfallUnit() const { return m_crossfallUnit; }
    void SetCrossfallUnit(int unit) { m_crossfallUnit = unit; }
    int GetVtAlignment() const { return m_vtAlignment; }
    void SetVtAlignment(int number) { m_vtAlignment = number; }
    /// "R" or "L" with the number as "%3d" ("R  1"); compact: the digits behind the letter, blanks after ("R1  ").
    static QString GetCode(int index, int compact);
    QString GetCode(int compact) const { return GetCode(m_index, compact); }

    // ---- Points -----------------------------------------------------------------------------------------
    /// Files the point before the first one of a greater station with the absolute values of the radii; its index,
    /// the index of an equal stored point, or -1 for a value that is no number.
    int AddPoint(double width, double station, double crossfall, unsigned flags, double widthRounding,
                 double crossfallRounding);
    void GetPoint(int index, PTSURF& point) const;
    const PTSURF& GetPoint(int index) const;
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    void RemovePoint(int index);
    void RemoveAll();
    /// The first point within 0.001 of the station, -1 for none.
    int GetPointIndex(double station) const;
    /// 1 with the stations of the first and the last point, 0 for a lane without points.
    int GetMinMaxStation(double& first, double& last) const;
    /// Turns the height differences of a normal lane of crossfall unit 0 into percent; the unit becomes 1.
    void UpdateCrossfalls();
    /// Every station s becomes first + last - s; the points keep their values and stand in station order again.
    void ReverseStations(double first, double last);
    void ShiftStations(double shift);
    static int IsEqualPoint(const PTSURF& a, const PTSURF& b);
    /// Same index, name, type, vertical alignment and equal points (the crossfall unit is not compared).
    bool IsEqual(const KxLane& other) const;

    // ---- Values along the lane --------------------------------------------------------------------------
    /// The width at the station over the width points (signed: negative for a left lane; noRounding: without
    /// the arcs); 0 outside them.
    double GetWidth(double station, int signedWidth, int noRounding) const;
    /// The offset of the outer edge from the alignment: the widths of the lanes of the owning book inward of it
    /// and its own (signed: negative on the left); exact: at a width point its stored width without rounding.
    double GetOffset(double station, int signedOffset, int exact) const;
    /// The crossfall at the station over the crossfall points: a fraction, or percent with the switch; a kerb's
    /// height in metres. 0 outside them.
    double GetCrossfall(double station, int percent, int noRounding) const;
    /// The height difference between the inner and the outer edge at the station.
    double GetRise(double station, int noRounding) const;
    /// Point i of the run (i, next): its station; its crossfall (crossfall set) or width into value, the tangent
    /// length and the radius of its rounding (0 for the first point) into the outputs that are given.
    double GetStart(int i, int next, double* value, double* tangent, double* radius, int crossfall) const;
    /// The same for point next (tangent length and radius 0 for the last point).
    double GetEnd(int i, int next, double* value, double* tangent, double* radius, int crossfall) const;
    /// The slope of the width between the points i and j.
    double GetWidth(int i, int j) const;
    /// The slope of the crossfall quantity between the points i and j: of the rise (a kerb: its height).
    double GetGradient(int i, int j) const;
    /// The radii of the inner points from tangent lengths entered by point index (width and crossfall); the sums
    /// of the radius changes into the outputs. 0, or the index of the first point whose tangents do not fit its
    /// runs (the points before it keep their new radii).
    int ApplyTangents(const KxDoubleArray& widthTangents, const KxDoubleArray& crossfallTangents, double& widthChange,
                      double& crossfallChange);
    /// Checks that the roundings of each run leave room for each other; every overlap goes to the error file and,
    /// asked, the counts to a question. 0 when strict and a run other than the first overlaps, else 1.
    int CheckLane(int strict, int ask, KxFeedback& feedback) const;

    // ---- Plan drawing -----------------------------------------------------------------------------------
    /// Draws the outer edge along the alignment: plan point (x, y) goes to pixel ((x - xLeft) xScale + 0.5,
    /// (yTop - y) yScale + 0.5). `stations` (ascending) is shared by the lanes of one side: the lane's first point
    /// and the steps of its width roundings within firstStation..lastStation are added to it (chords within
    /// 0.0001 / yScale), so the lanes drawn after it follow them too. 0 for a lane of fewer than 2 points.
    int Draw(kxw::DC& dc, double xScale, double xLeft, double yScale, double yTop, const KxAxis& axis,
             double firstStation, double lastStation, std::vector<double>& stations) const;

    // ---- The native profile file ------------------------------------------------------------------------
    /// Writes the lane header (the compact code and the name as its text) and the points, each point with a
    /// rounding followed by its radius record; nothing for a lane without points. 1, or 0 when a record could
    /// not be written.
    int Save(KxStdFile& file, const QString& axisName) const;

private:
    /// The neighbouring points of the kind (flag mode) around the station; false outside them.
    bool GetNeighbours(double station, unsigned mode, int& left, int& right) const;
    /// The rounded quantity of the kind between its neighbours: width, or rise (a kerb: its height).
    double Quantity(const PTSURF& point, int crossfall) const;
    double Slope(int i, int j, int crossfall) const;
    double RadiusOf(const PTSURF& point, int crossfall) const;
    /// The tangent length of point i between the runs (i - 1, i) and (i, j).
    double TangentIn(int i, int j, int crossfall) const;
    /// The tangent length of point j between the runs (i, j) and (j, j + 1).
    double TangentOut(int i, int j, int crossfall) const;
    /// The change of the quantity by the arcs at the ends of the run (i, j) at the station.
    double ArcCorrection(int i, int j, double station, int crossfall) const;
    void CheckIndex(int index) const;
    /// The overlaps of the roundings of one kind (error-file notes); the inner ones (not in the first run) counted.
    int CountOverlaps(int crossfall, int& inner, KxFeedback& feedback) const;
    /// The stations of the first point and of the steps through the width runs within first..last, ascending.
    std::vector<double> DrawStations(double first, double last, double tolerance) const;
    /// The radius that gives the tangent length at point i between its runs of the kind.
    double RadiusFor(int i, double tangent, int crossfall) const;

    /// The indices of the width points and of the crossfall points, in station order, with their stations for the
    /// binary point search; made at the first search after the points changed.
    const std::vector<int>& PointsOfKind(unsigned mode) const;
    /// Adds point k, the lane's last, to the lists of its kinds.
    void AppendToKinds(int k) const;
    void PointsChanged()
    {
        m_bKindsMade = false;
        ForgetSearches();
    }
    void ForgetSearches() const
    {
        m_lastSearch = {};
        m_lastWidth = {};
    }
    /// The width, not signed, with its roundings unless told otherwise; false where the lane has no run.
    bool WidthAt(double station, int noRounding, double& width) const;

    /// The answer of the last point search of a kind: callers ask one station many times over (a book's width,
    /// rise and lane of one point), and the same station gives the same neighbours while the points stay.
    struct LastSearch
    {
        double station = 0.0;
        int left = -1;
        int right = -1;
        bool valid = false;
    };
    /// The rounded width at the station of the last such question.
    struct LastWidth
    {
        double station = 0.0;
        double width = 0.0;
        bool found = false;
        bool valid = false;
    };

    KxSurface* m_pOwner = nullptr;
    mutable std::array<std::vector<int>, 2> m_kinds;
    mutable std::array<std::vector<double>, 2> m_kindStations;
    mutable bool m_bKindsMade = false;
    /// Whether the width and the crossfall points are the same points.
    mutable bool m_bKindsAlike = true;
    mutable std::array<LastSearch, 2> m_lastSearch;
    mutable LastWidth m_lastWidth;
    int m_index = 0;
    QString m_name;
    int m_type = kNormal;
    int m_crossfallUnit = 1;
    int m_vtAlignment = 0;
    KxLanePoints m_points;
};
