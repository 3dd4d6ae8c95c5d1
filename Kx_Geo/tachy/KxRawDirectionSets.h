#pragma once
// KxRawDirectionSets: the working values of one station's direction reduction (KxRawStation::ProcessAzimuths)
// and its steps. Per target its mean distance (m), the weight and the mean, reduced and accumulated directions
// (gon); per circle (a run of readings with one orientation of the horizontal circle) its orientation (gon) and
// its stretch of readings. The steps leave the reduced direction, its sigma and the direction flag in the
// station's target records.

#include "obs/KxObsSet.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxRawStation;
struct KxRawReading;

class KxRawDirectionSets
{
public:
    explicit KxRawDirectionSets(KxRawStation& station);

    /// Mean distances, sigmas and weights of the targets.
    void GatherTargets();
    /// Cuts the direction readings into circles and orients each on the targets it shares with the earlier ones
    /// (progress from start over range). 1 done, 0 cancelled or at the circle limit.
    int FindCircles(double start, double range);
    /// Whether the station has any direction reading (FindCircles first).
    bool HasDirections() const { return !m_circles.empty(); }
    /// Warnings about rotations that rest on one target and circles of one reading.
    void CheckRotations() const;
    /// Reduces every circle again, face I and face II apart; `list` non-zero writes the direction-set list.
    void ReduceCircles(int list);
    /// The reduced directions and their sigmas into the station's target records.
    void StoreDirections();

private:
    struct Circle
    {
        double orientation = 0;
        int64_t first = 0;
        int64_t end = 0;
        int linked = 0;
        QString firstName;
        bool zenithKnown = false;
    };
    /// Working values of a target while the directions are processed.
    struct Target
    {
        double distance = 100; ///< mean distance (m), 100 without one
        double sigma = 0;      ///< sigma of its last direction reading (gon)
        double weight = 0;
        double mean = 0;       ///< mean direction in the current circle or pass
        int count = 0;         ///< its readings in the current circle or pass
        double accumulated = 0;
        double reduced = 0;
    };
    /// One face pass over a circle: face 0 (face I) or 1 (face II).
    struct Pass
    {
        int face = 0;
        bool used = false;     ///< readings other than the control direction took part
        bool missed = false;   ///< a reading did not fit this face
        int64_t control = -1;  ///< the control direction of the pass
        double rotation = 0;
        double rotationSigma = 0;
        qsizetype links = 0;   ///< targets the rotation rests on
        bool noCommonTarget = false;
    };

    double FaceCorrected(const KxRawReading& r, bool first, bool& known);
    bool FitsCircle(const KxRawReading& r, Target& h, double& x, bool known);
    int StartCircle(const KxRawReading& r, int64_t i, bool first);
    void AddToCircle(const KxRawReading& r, int64_t i, Target& h, double x, bool known);
    void CloseCircle(int64_t end);
    void ListStart();
    void ReduceCircle(int b);
    void CollectPass(const Circle& circle, Pass& pass);
    void RotatePass(const Circle& circle, Pass& pass, bool faceOneHadReadings) const;
    bool NeighboursAgree(int b) const;
    void AccumulatePass(const Pass& pass, bool neighboursAgree);
    void ListTarget(size_t j, const Pass& pass, double v, bool linkedBefore, bool neighboursAgree);
    void ListControl(const Pass& pass);
    void ListSigma(const Pass& pass);
    double ProbableSigma(const QString& name16, double reduced) const;

    KxRawStation& m_station;
    const std::vector<KxRawReading>& m_readings;
    double m_q = 0;          ///< the general angular tolerance (gon)
    bool m_newFaceOne = false;
    int m_list = 0;
    std::vector<Target> m_targets;
    std::vector<int64_t> m_targetOf; ///< the target of each reading, -1 none
    std::vector<Circle> m_circles;
    KxObsSet m_orientationSet{400};
    double m_offset = 0;     ///< the face offset of the readings (gon)
    int m_setup = 1;
};
