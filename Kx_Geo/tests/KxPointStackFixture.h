#pragma once
// KxPointStackFixture: a small field day for the tests of the point stack (its model, its runs and its dialogs).
// Four given points A, B, C, D; stations on A, B and C and on the new points N2, T1 and T2 with directions,
// distances and height differences; N1 seen from A and B, P1 and P2 from C only (polar points), N2 a free station
// on B, C and D, T1 and T2 on a traverse A - T1 - T2 - C, L1 on a levelling line D - L1 - C. The observations are
// exact values of the true coordinates; their provenance and the reference solution of every new point
// (Reference) come from tests/data/pointstack/pointstack_fixture.py (numpy/scipy least squares, see the README
// there).
//
// The project is a KxMultiPtProjectDouble with the corrections of moved points; the geodetic facade holds the
// observations; feedback and reports record what the model asks and lists.

#include "KxMultiPtProjectDouble.h"
#include "facade/KxGeoFacade.h"
#include "ptcalc/KxMultiPtMerge.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class KxPointStackCalc;

/// The project double with the corrections of the point stack's OK: the corrections are added to the store and
/// recorded (in the undo group) so that a test can check them.
class KxPointStackProject : public KxMultiPtProjectDouble
{
public:
    int CorrectTaskPoints(const std::vector<double>& east, const std::vector<double>& north, KxFeedback&) override;
    int CorrectZvalues(const std::int64_t* points, const double* corrections, std::int64_t count, int apply,
                       int undo) override;
    std::int64_t GetActiveItem(unsigned* kind) const override
    {
        if (kind) *kind = 0;
        return active;
    }
    int CanReduceObs() const override { return canReduce; }

    std::int64_t active = -1;
    int canReduce = 0;
    int corrections = 0;      ///< calls of CorrectTaskPoints and CorrectZvalues
    int correctedInGroup = 0; ///< of them inside an open undo group
    int openGroups = 0;
    int StartUndoGroup(std::int64_t size, std::uint64_t id) override
    {
        ++openGroups;
        return KxMultiPtProjectDouble::StartUndoGroup(size, id);
    }
    int CloseUndoGroup() override
    {
        --openGroups;
        return KxMultiPtProjectDouble::CloseUndoGroup();
    }
};

struct KxPointStackFixture
{
    /// Parts of the survey.
    enum Part : unsigned
    {
        kPolar = 1,     ///< stations A, B, C, N2: N1, N2, P1, P2
        kTraverse = 2,  ///< stations T1, T2 and the legs A - T1, C - T2
        kLevelling = 4, ///< the levelling line D - L1 - C
        kAll = 7,
    };
    /// A point of the survey (m).
    struct Point
    {
        const char* name;
        double x, y, z;
    };
    /// The given points.
    static const std::array<Point, 4>& Given();
    /// The reference solution of the new points (L1: height only, x and y 1e100).
    static const std::array<Point, 7>& Reference();
    static Point ReferenceOf(const char* name);

    /// The given points into the project (with heights unless `heights` is false; `positions` false: heights
    /// only), the stations of the parts into the facade.
    explicit KxPointStackFixture(unsigned parts = kAll, bool heights = true, bool positions = true);
    ~KxPointStackFixture();

    /// The given points into `points` and the stations of the parts into `facade` (for a project of another kind).
    static void Fill(KxPointArray& points, KxGeoFacade& facade, unsigned parts, bool heights, bool positions);

    /// The model on the fixture (merge, recording reports and feedback), rows built.
    std::unique_ptr<KxPointStackCalc> MakeCalc(bool build = true);

    /// A station of the fixture's facade.
    void Station(const QString& name, const QList<KxObsTarget>& targets);
    /// A target with distance, direction and height difference as measured ("d", "r", "h" in `what`).
    static KxObsTarget Target(const QString& name, const char* what, double distance, double direction, double rise);
    /// A levelled height difference over the sight length.
    static KxObsTarget Levelled(const QString& name, double sight, double rise);

    /// The coordinates of the named point in an array (1e100 where the validity has none); validity out.
    static std::array<double, 3> Coordinates(KxPointArray& array, const QString& name, std::uint32_t* validity);

    KxPointStackProject project;
    KxGeoFacade geo{project};
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    KxMultiPtMerge merge{project, feedback};
};
