#pragma once
// KxAxisCorridor: one alignment of the pipe comparison's section order with its corridor (a left and a right offset)
// and the point and pipe rows chosen in it. It describes a position by its station s along the alignment and an
// ordinate o: the negated offset in the plan view, the height in the section view; positions outside the corridor
// take no part. The points go through the comparison wizards' alignment reference (KxAxisReference); the pipes pass
// only when both their ends lie in the corridor.
//
// Both filters let every row pass until the first row is added. Stations and offsets in metres, offsets positive to
// the right of the alignment's direction; azimuths in gon. UI thread only.

#include "deformation/KxAxisReference.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxLineAxis;
class KxPipeComparison;
class KxPipeFace;
class KxProfile;
class KxProject;
class KxRect;

class KxAxisCorridor
{
public:
    enum View
    {
        kPlanView = 0,
        kSectionView = 1,
    };

    /// The corridor of the alignment over the comparison (which must outlive it), in the section view, without
    /// offsets and filters.
    KxAxisCorridor(std::unique_ptr<KxLineAxis> axis, KxPipeComparison& data);
    ~KxAxisCorridor();
    KxAxisCorridor(const KxAxisCorridor&) = delete;
    KxAxisCorridor& operator=(const KxAxisCorridor&) = delete;

    const KxLineAxis& GetCorridorAxis() const { return *m_axis; }
    /// In the section view the longitudinal profile found in the first epoch's project, else null.
    const KxProfile* GetCorridorProfile() const { return m_view == kSectionView ? m_reference.GetProfile() : nullptr; }
    QString GetCorridorName() const { return m_reference.GetAxisName(); }
    void GetCorridorStations(double& from, double& to) const { m_reference.GetStationRange(from, to); }
    /// The section view also looks up the alignment's profile of kind 2 in the first epoch's project.
    void SetCorridorView(int view);
    int GetCorridorView() const { return m_view; }
    void SetCorridorOffsets(double left, double right);
    /// side 0 the left offset, 1 the right one.
    double GetCorridorOffset(int side) const { return m_reference.GetOffset(side); }
    void AddCorridorPoint(std::int64_t row) { m_reference.SelectRow(row); }
    void AddCorridorPipe(int row);
    bool CorridorHasPoint(std::int64_t row) const { return m_reference.IsRowSelected(row); }
    bool CorridorHasPipe(int row) const;

    /// The (s, o) of the plan position (x, y, z) and, when asked, the alignment's azimuth at s; false outside.
    bool ToCorridor(double x, double y, double z, double* s, double* o, double* azimuth) const;
    /// The alignment's azimuth (gon) at the station.
    double AzimuthAt(double station) const;
    /// The row's point index in the epoch when the row passes, else -1.
    std::int64_t GetCorridorPointIndex(std::int64_t row, int epoch) const
    {
        return m_reference.GetPointIndex(row, epoch);
    }
    /// The project's point mapped; false when it lies outside.
    bool GetCorridorPoint(KxProject* project, std::int64_t index, double* s, double* o) const;
    /// The row's first position mapped and its project; false (no project) when filtered out or outside.
    bool GetCorridorFirstPoint(std::int64_t row, double* s, double* o, KxProject** project) const;
    /// The row in the nearest epoch before the given one that holds it, mapped: its project, or null.
    KxProject* GetCorridorPreviousPoint(std::int64_t row, int epoch, double* s, double* o) const;
    QString GetCorridorRowName(std::int64_t row) const;

    /// The epoch's pipe of the row when the row passes and both pipe ends lie in the corridor, else null.
    KxPipeFace* GetCorridorPipe(int epoch, int row) const;
    /// The first occurrence of the pipe row, the same way, with the (s, o) of its end 1.
    KxPipeFace* GetCorridorFirstPipe(int row, double* s, double* o) const;
    /// The (s, o) of record i of the pipe (placed on the base pipe's geometry when there is one) displaced in the
    /// mode (0 the axis point, 1 3D, 2 lateral, 3 longitudinal, 4 vector length, along the azimuth); false when
    /// the record does not exist or lies outside.
    bool GetCorridorShiftPoint(int record, KxPipeFace& pipe, KxPipeFace* base, int mode, const double* azimuth,
                               double out[2]) const;
    /// Record i of pipe P on the axis of the base B (P itself without one) from its end 1 to its end 0 in (s, o):
    /// the undisplaced point's position along it (m), the displacement in the mode along it and across it (mm).
    /// false when the record does not exist or a point lies outside.
    bool GetCorridorShiftValues(KxPipeFace& pipe, KxPipeFace* base, int record, double* along, double* alongShift,
                                double* crossShift, int mode) const;

    /// The profile's value range, the first (s, o) of every passing point row and both ends of the first occurrence
    /// of every passing pipe row.
    KxRect GetCorridorExtent() const;
    /// From (0, 0) the summed converted changes of the row's (s, o) between consecutive epochs in the corridor.
    KxRect GetCorridorPointPathExtent(std::int64_t row) const;
    /// The same for the records of the pipe row placed on its first occurrence, displaced in the mode; with start
    /// the first epoch's displaced points are the base.
    KxRect GetCorridorPipePathExtent(int row, int mode, bool start) const;

private:
    bool PipeInside(KxPipeFace& pipe) const;

    std::unique_ptr<KxLineAxis> m_axis;
    KxPipeComparison& m_data;
    KxAxisReference m_reference;
    std::vector<int> m_pipes;
    bool m_hasPipes = false;
    int m_view = kSectionView;
};
