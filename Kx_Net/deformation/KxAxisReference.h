#pragma once
// KxAxisReference: an alignment with a window around it through which the comparison wizards describe a point by its
// station and its offset (or its height) instead of grid coordinates; only points inside the window take part. The
// corridor window spans the alignment's stations and an offset range, the cross-section window a station range
// around one station and an offset range.
//
// The swap flag orders the two outputs as lists (off) and diagrams (on) need them: corridor with offsets: station,
// offset (on: station, -offset); corridor with heights: station, z; cross section: station, offset (on: offset,
// station). The deformation wizard's form has the corridor only, with heights at first, and always orders as with the
// swap flag on.
//
// Stations and offsets in metres, offsets positive to the right of the alignment's direction. UI thread only.

#include "deformation/KxCompareLists.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxAxes;
class KxEpochSet;
class KxLineAxis;
class KxProfile;
class KxProject;
class KxRect;

class KxAxisReference
{
public:
    enum class Form
    {
        kComparison,
        kDeformation,
    };
    enum Kind
    {
        kCorridor = 0,
        kCrossSection = 1,
    };

    /// Over the alignment and the wizard's epoch set (both must outlive the reference), in the wizard's units.
    KxAxisReference(const KxLineAxis& axis, const KxEpochSet& set, Form form, const KxCompareLists::Units& units);

    /// The alignment of the collection whose foot of (x, y) lies nearest across it (the click's offset), among those
    /// that give a station there; -1 when none does.
    static std::int64_t NearestAxis(const KxAxes& axes, double x, double y);

    void SetWindow(int kind, double offsetLeft, double offsetRight, double crossStation, double crossHalfWidth,
                   double crossLeft, double crossRight);
    int GetKind() const { return m_kind; }
    /// The corridor offset: side 1 the right one, else the left one.
    double GetOffset(int side) const { return side == 1 ? m_offsetRight : m_offsetLeft; }
    void GetCrossWindow(double& station, double& halfWidth, double& left, double& right) const;
    void GetStationRange(double& from, double& to) const;
    QString GetAxisName() const;
    const KxLineAxis& GetAxis() const { return m_axis; }
    /// 0 offsets, 1 heights as the second output of a corridor projection. With 1 the alignment's longitudinal
    /// section is looked up in the first epoch's project (its profile of kind 2 at axis distance 0); a section
    /// found before stays when that project has none.
    void SetProfileMode(int mode);
    int GetProfileMode() const { return m_profileMode; }
    /// The longitudinal section found by SetProfileMode, or null; it belongs to the project.
    const KxProfile* GetProfile() const { return m_profile; }

    /// Adds the row to the rows served (every row until the first is added).
    void SelectRow(std::int64_t row);
    bool IsRowSelected(std::int64_t row) const;
    /// The epoch set's point index of a selected row, else -1.
    std::int64_t GetPointIndex(std::int64_t row, int epoch) const;

    /// The outputs of (x, y, z) (any may be null); 1 when the point lies in the window.
    int Project(double x, double y, double z, double* first, double* second, bool swap) const;
    /// The point's validity when it projects, else 0; z (may be null) only on success.
    std::uint32_t GetPoint(KxProject* project, std::int64_t index, double* first, double* second, double* z,
                           bool swap) const;
    /// The row in its first epoch: its validity and project when selected and projecting, else 0 (and a null
    /// project when it does not project).
    std::uint32_t GetFirstPoint(std::int64_t row, double* first, double* second, double* z, KxProject** project,
                                bool swap) const;
    /// The row in the nearest epoch before the given one that holds it, when that one projects: its project.
    KxProject* GetPreviousPoint(std::int64_t row, int epoch, std::uint32_t* validity, double* first, double* second,
                                double* z, bool swap) const;
    /// The extent of the selected rows' first epochs (swap on), the cross-section station included; with a long
    /// section found the section's extent too.
    int GetExtent(KxRect& extent) const;
    /// The rectangle of the row's cumulated movement in the wizard's units from the origin (swap on); with
    /// alongOnly only the second output's sum widens it.
    int GetPathExtent(std::int64_t row, KxRect& extent, bool alongOnly) const;

private:
    bool Swapped(bool swap) const { return m_form == Form::kDeformation || swap; }

    const KxLineAxis& m_axis;
    const KxEpochSet& m_set;
    Form m_form;
    KxCompareLists::Units m_units;
    std::vector<std::int64_t> m_rows;
    bool m_hasRows = false;
    int m_kind = kCorridor;
    double m_stationFrom = 0;
    double m_stationTo = 0;
    int m_profileMode = 0;
    const KxProfile* m_profile = nullptr;
    double m_offsetLeft = 0;
    double m_offsetRight = 0;
    double m_crossStation = 0;
    double m_crossHalfWidth = 0;
    double m_crossLeft = 0;
    double m_crossRight = 0;
};
