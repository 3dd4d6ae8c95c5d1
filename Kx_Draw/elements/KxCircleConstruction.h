#pragma once
// KxCircleConstruction: the eleven constructions of a circle or circular arc on a drawing sheet and the polyline
// that stands for the result.
//
// Each construction turns the entries of the circle dialog (points, lengths and angles in plan units and degrees,
// counter-clockwise from plan +x) into one record: centre, radius, start and end angle, the arc running
// counter-clockwise from start to end, a full circle 0 to 360. A construction that cannot be made is refused;
// with `ask` set the refusal is shown through the feedback (module "DrawEdit"), without it the construction
// fails silently (the preview just disappears). The refusal also names the entry the user should correct.
//
//     KxCircleConstruction construction(feedback);
//     KxCircleConstruction::Entries entries;
//     entries.point1 = KxPoint(0, 0); entries.point2 = KxPoint(2, 0); entries.point3 = KxPoint(1, 1);
//     KxCircleConstruction::Record record;
//     if (construction.Construct(KxCircleConstruction::kCircle3Points, entries, true, &record))
//         tagDRAWDESC* circle = KxCircleConstruction::BuildPolyline(record, task, z, xScale);
//
// Lengths may be reduced with the sheet's reference system (SetReduction); the reduction works in world units.

#include "geometry/KxPoint.h"

class KxDatum;
class KxDrawBase;
class KxFeedback;
struct tagDRAWDESC;

class KxCircleConstruction
{
public:
    /// The constructions: three circles, then eight arcs.
    enum Task
    {
        kCircleCentreRadius = 0,
        kCircle3Points = 1,
        kCircle2Points = 2,
        kArcCentreRadiusAngles = 3,
        kArc3Points = 4,
        kArcCentreStartEnd = 5,
        kArcCentreStartAngle = 6,
        kArcCentreStartChord = 7,
        kArcStartEndAngle = 8,
        kArcStartEndTangent = 9,
        kArcStartEndRadius = 10,
        kTaskCount = 11
    };
    /// The entry a refusal points at.
    enum class Entry
    {
        None,
        Point1,
        Point2,
        Point3,
        Angle1,
        Chord
    };
    /// Messages of the constructions (string numbers of the drawing library).
    static constexpr unsigned kRadiusTooSmall = 12043;
    static constexpr unsigned kPointMissing = 12044;
    static constexpr unsigned kIdenticalPoints = 12045;
    static constexpr unsigned kNoCircle = 12046;
    static constexpr unsigned kTwoRadii = 12047;
    static constexpr unsigned kAngleTooSmall = 12048;
    static constexpr unsigned kChordZero = 12049;
    static constexpr unsigned kChordTooLong = 12050;
    static constexpr unsigned kNoCentre = 12051;

    /// The dialog's entries in plan units: points unset when their fields are empty; radius (12040), chord or
    /// signed radius (12044), first and second angle (12045, 12046: directions in tasks 3 and 9, the opening angle
    /// in tasks 6 and 8), the large-arc check box (task 10).
    struct Entries
    {
        KxPoint point1;
        KxPoint point2;
        KxPoint point3;
        double radius = 0.0;
        double chord = 0.0;
        double angle1 = 0.0;
        double angle2 = 0.0;
        bool largeArc = false;
    };
    /// The construction's result.
    struct Record
    {
        double centreX = 0.0;
        double centreY = 0.0;
        double radius = 0.0;
        double startAngle = 0.0;
        double endAngle = 360.0;
    };

    /// Questions and refusals go to the feedback.
    explicit KxCircleConstruction(KxFeedback& feedback) : m_feedback(feedback) {}

    /// Lengths are reduced with the datum (not owned) of the frame (the sheet, for its world conversion) at the
    /// elevation (0: the datum's site level); a null datum or frame switches reduction off.
    void SetReduction(KxDatum* datum, const KxDrawBase* frame, double elevation);

    /// Runs the construction `task` on the entries; 1 with the record filled, else 0 (RefusedEntry and Message tell
    /// why). With ask set refusals and the question of task 5 are shown.
    int Construct(int task, const Entries& entries, bool ask, Record* record);
    /// The entry the last refusal points at (None when there was none).
    Entry RefusedEntry() const { return m_refused; }
    /// The message of the last refusal (0 when there was none or it had no message).
    unsigned Message() const { return m_message; }
    /// 1 when the last construction cut an entry it could not use (the chord of task 7 to the diameter, the radius
    /// of task 10 to half the chord); the value to show in that field, with the entry's sign.
    int HasCutValue() const { return m_bCut; }
    double CutValue() const { return m_dCut; }

    /// The plan length reduced at the plan point (toGrid 1: natural to grid; 0 back); the sign is kept. Unchanged
    /// without reduction.
    double ReduceLength(const KxPoint& reference, double length, int toGrid) const;

    /// The polyline of the record: a circle (tasks 0 to 2, or a sweep above 359.9 degrees) of two half circles
    /// closed at the western point, else one arc; each vertex at the elevation; approximated with the x scale.
    /// Null for a sweep below 1e-4 or when the arc cannot be made. The caller owns the element.
    static tagDRAWDESC* BuildPolyline(const Record& record, int task, double elevation, double xScale);

private:
    int CircleCentreRadius(const Entries& e, bool ask, Record* r);
    int Circle3Points(const KxPoint& p1, const KxPoint& p2, const KxPoint& p3, bool ask, Record* r);
    int Circle2Points(const Entries& e, bool ask, Record* r);
    int ArcCentreRadiusAngles(const Entries& e, bool ask, Record* r);
    int Arc3Points(const Entries& e, bool ask, Record* r);
    int ArcCentreStartEnd(const Entries& e, bool ask, Record* r);
    int ArcCentreStartAngle(const Entries& e, bool ask, Record* r);
    int ArcCentreStartChord(const Entries& e, bool ask, Record* r);
    int ArcStartEndAngle(const Entries& e, bool ask, Record* r);
    int ArcStartEndTangent(const Entries& e, bool ask, Record* r);
    int ArcStartEndRadius(const Entries& e, bool ask, Record* r);

    /// 1 when the points are all set, else the refusal 12044 pointing at the first one missing.
    int PointsGiven(const Entries& e, int count, bool ask);
    /// Records the refusal, shows the message when asked (0: no message) and returns 0.
    int Refuse(Entry entry, unsigned message, bool ask);

    KxFeedback& m_feedback;
    KxDatum* m_pDatum = nullptr;
    const KxDrawBase* m_pFrame = nullptr;
    double m_dElevation = 0.0;
    Entry m_refused = Entry::None;
    unsigned m_message = 0;
    int m_bCut = 0;
    double m_dCut = 0.0;
};
