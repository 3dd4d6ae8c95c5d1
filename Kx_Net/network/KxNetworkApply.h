#pragma once
// KxNetworkApply: what follows an adjustment in the project - the test whether the adjusted coordinates (m) differ
// from the point store's, their writing into the store rounded to the project's decimals as one undo step (control
// components kept on request, the points outside the network losing what the network changed), the list of what was
// written, the displacement vectors of the weighted control for the geodetic library, and the accuracy list of the new
// standard deviations (mm) that the points' object types can hold. It keeps no state of its own: it works on the
// network's working coordinates, control records and adjustment engine.
//
// A public base of KxNetwork: the adjustment wizard, the facade and the tests call these members on the network.
//
// UI thread only.

#include "network/KxNetLists.h"

#include <cstdint>
#include <vector>

class KxFeedback;
class KxNetwork;
class KxReports;

class KxNetworkApply
{
public:
    /// The family of the network (which must outlive it).
    explicit KxNetworkApply(KxNetwork& network) : m_network(network) {}
    KxNetworkApply(const KxNetworkApply&) = delete;
    KxNetworkApply& operator=(const KxNetworkApply&) = delete;

    /// 1 when an adjusted easting or northing (height) of a network point differs from the point store's by at least
    /// half the project's position (height) tolerance; with keep the kept components do not count.
    int PositionsChanged(int keep) const;
    int HeightsChanged(int keep) const;
    /// Writes the adjusted coordinates, rounded to the project's decimals, into the point store as one undo step.
    /// keep: the control components (a free network's datum points when fewer than all) keep their stored values;
    /// invalidate: the points outside the network lose the components the network changed. 1 also when nothing
    /// changed (state 6 either way); 0 when there are no adjusted coordinates or a removal failed. What was written
    /// is listed in the program's list file (ListAppliedCoordinates).
    int ApplyCoordinates(int keep, int invalidate, KxFeedback& feedback);
    /// "Network.ListAppliedCoor": every network point as the point store holds it (m, 8 decimals; the components of
    /// the network's kind), a weighted control component marked "*" (without control records every component of
    /// the engine's datum points); then, with weighted control, "Network.ListAppliedCoorCP2" (kept) or "...CP1".
    void ListAppliedCoordinates(KxReports& reports, int keep) const;
    /// Hands the displacements (adjusted less stored, m) of the weighted control components to the project's
    /// geodetic library as its displacement vectors (cleared first); a levelling network's as (0, dH, 0), drawn
    /// up or down the plan. Nothing without adjusted coordinates or a geodetic part.
    void SetControlVectors();

    /// The attribute type of a standard deviation of component c (0 easting or the vertical network's height, 1
    /// northing, 2 height): 5, 6 or 7.
    int AccuracyAttributeType(int c) const;
    /// Whether the object type of at least one network point has a standard-deviation attribute of a component of
    /// the network; when none has, the trace line "AdjDlg.CanSaveAccuracy: No".
    bool CanSaveAccuracy() const;
    /// The accuracy list after an adjustment, by network point and component: the rows whose component the point's
    /// object type can hold. The new values are sqrt(q) x s in mm to the project's position decimals less 2, s the
    /// a-posteriori standard error of unit weight when the last loop chose it, else sigma0. Empty before an
    /// adjustment.
    std::vector<KxNetAccuracyRow> AccuracyRows(KxFeedback& feedback) const;

protected:
    ~KxNetworkApply() = default;

private:
    /// The datum points (network indices) of the engine's last run, or null.
    const std::vector<std::int64_t>* DatumPointList() const;
    /// Per network point its components with a weighted control record: 1 easting, 2 northing, 4 height.
    std::vector<unsigned> WeightedControlComponents() const;
    /// Per network point the components kept by ApplyCoordinates: 1 easting, 2 northing, 4 height.
    std::vector<unsigned> KeptComponents(int keep) const;
    /// 1 when one of the components (1 east, 2 north, 4 height) of a network point would change.
    int ComponentsChanged(unsigned components, int keep) const;
    /// Removes from the points outside the network what the network changes; false when a removal failed.
    bool InvalidateOutsidePoints(bool positions, bool heights);
    /// Gives the network points their adjusted, rounded components but the kept ones (in the open undo group);
    /// false when the project refused a point.
    bool WriteAdjustedCoordinates(const std::vector<unsigned>& kept, KxFeedback& feedback);

    KxNetwork& m_network;
};
