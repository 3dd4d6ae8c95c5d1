#pragma once
// KxAxisChanges: the copies, reversals and cuts of whole alignments that the changes of the collection make
// (KxAxesFacadeChanges.cpp): a copy with or without gradient and the alignment run the other way (both through
// KxAxisCopies), and the cut at a station gap. Plain computations on KxAxis; UI thread only.

#include <QString>

#include <memory>
#include <vector>

class KxAxis;
class KxProfiles;
class KxTransformation;

/// What the changes of alignments need of the profiles and pavement books that refer to alignments by name. The
/// profile collection installs it when it registers (the alignments do not know the collection's class); without
/// it the profiles do not follow.
struct KxAxisLoadAddition;

struct KxAxisFollowing
{
    /// The profiles and pavement books of the old name take the new one.
    void (*rename)(KxProfiles& profiles, const QString& oldName, const QString& newName);
    /// The cached alignment data of the profiles is dropped.
    void (*invalidate)(KxProfiles& profiles);
    /// The profiles of the alignment's name turn with its direction (its pavement books too).
    void (*reverse)(KxProfiles& profiles, const KxAxis* axis, int undo);
    /// The profiles of the alignment's name move by the shift (m) along it (its pavement books too).
    void (*shift)(KxProfiles& profiles, const KxAxis* axis, double shift, int undo);
    /// Whether a longitudinal profile, a cross section or a pavement book refers to the alignment's name.
    bool (*refersTo)(const KxProfiles& profiles, const KxAxis* axis);
    /// The pavement book of the first alignment is split at the station gap; the second part goes to the second.
    void (*splitSurface)(KxProfiles& profiles, const KxAxis* first, const KxAxis* second, double gapStation,
                         double newStation);
    /// A pavement book of the alignment name from a superelevation table (stretch start and end stations, m; start
    /// and end values, m; sides; mode 0 one-sided by the side, 1 rotated about the axis; half width, m).
    void (*addSuperElevations)(KxProfiles& profiles, const QString& name, const std::vector<double>& starts,
                               const std::vector<double>& ends, const std::vector<double>& startValues,
                               const std::vector<double>& endValues, const std::vector<int>& sides, unsigned mode,
                               double width);
};

class KxAxisChanges
{
public:
    /// A copy of name, description and horizontal table, with withGradient also of the gradient (KxAxisCopies);
    /// null when it cannot be made.
    static std::unique_ptr<KxAxis> Copy(const KxAxis& axis, bool withGradient);
    /// A copy with gradient run the other way (KxAxisCopies::Reverse: the station range stays); null when the copy
    /// cannot be made.
    static std::unique_ptr<KxAxis> Reversed(const KxAxis& axis);
    /// Cuts the alignment at station c: what lies after c moves into the returned part (same name and
    /// description), an element containing c is divided into two of law 1; the gradient elements around c are
    /// shared as the cut at a station gap needs them. Null when c lies on no element.
    static std::unique_ptr<KxAxis> CutAt(KxAxis& axis, double c);
    /// A copy with gradient moved by the transformation: each element's start point mapped by the plan part, its
    /// start direction turned by the rotation of the plan part. With scaleStations the stations are scaled by the
    /// plan scale about the first element's start station and the curvatures divided by it; without, the mapped
    /// start points are scaled back by 1 / scale about the first mapped start point, so the alignment keeps its
    /// stations and its shape. A height transformation (types 1, 3 and 9) maps the gradient's elevations by the
    /// height scale and shift. Null when the copy cannot be made or an element refuses its new values.
    static std::unique_ptr<KxAxis> Transformed(const KxAxis& axis, const KxTransformation& transformation,
                                               bool scaleStations);

    /// The profile side of the changes (not owned; null: none).
    static void SetFollowing(const KxAxisFollowing* following);
    static const KxAxisFollowing* Following();
};
