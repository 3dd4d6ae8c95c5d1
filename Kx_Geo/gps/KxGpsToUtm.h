#pragma once
// KxGpsToUtm: the points of a project's GNSS baselines as map points. The WGS network build gives every point a
// WGS 84 position and the number of its network (networks that no baseline joins are numbered 1, 2, ...); the
// project's reference system converts each position into the map system; then every network is fitted onto the
// project's known points, in position by a plane Helmert transformation (from two control points on) and in
// height by a shift (from one on); a network with a single control point in position is shifted onto it. The fits are
// computed automatically at the preparation and may be replaced by the caller. The GNSS data is only read: positions
// the build derives for stations are used, not stored. Project points are found by name through the project's lookup,
// map points through a hash.
//
// Lists (temporary lists of the report writer): 2 the network build, 3 "Gps.ToUtm2" with the reference system
// used; the result: 1 "Gps.ToUtm1" (a new list), 5 "Gps.ToUtm3" with one "Gps.ToUtm4" block per network.

#include "ctrltrans/KxCtrlTolerances.h"
#include "gps/KxGpsWgsNet.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class KxDatum;
class KxFeedback;
class KxGpsData;
class KxReports;
class KxTransformation;
struct KxCtrlReview;

class KxGpsToUtm
{
public:
    /// How a network's fit came about.
    enum FitKind : unsigned
    {
        kNoFit = 0,
        kAutomatic = 1,
        kByDialog = 2
    };
    /// Within this (m) of the existing project point a new point counts as the same.
    static constexpr double kTakeTolerance = 0.1;

    /// A network point converted into the map system (x east, y north, height; m).
    struct MapPoint
    {
        QString name;
        double x = 0, y = 0, h = 0;
        QString objInfo;
        int network = 0; ///< 1-based
    };
    /// One network: its fit, how the fit came about and its control points.
    struct Network
    {
        Network();
        ~Network();
        Network(Network&&) noexcept;
        Network& operator=(Network&&) noexcept;
        std::unique_ptr<KxTransformation> fit; ///< identity until computed
        unsigned hzKind = kNoFit;
        unsigned vtKind = kNoFit;
        int hzCount = 0; ///< map points of the network that are project points with a position
        int vtCount = 0; ///< ... with a height
    };
    /// A fitted map point against the project point of its name (project − fitted; m).
    struct Residual
    {
        std::array<double, 3> fitted{};
        bool hz = false; ///< dE, dN computed (the project point has a position)
        bool vt = false; ///< dZ computed (the project point has a height)
        double dE = 0, dN = 0, dZ = 0;
    };

    /// The datum (not owned, may be null: no map points) converts into the map system; the feedback hears the
    /// messages of the network build.
    KxGpsToUtm(const KxGpsData& data, KxDatum* datum, KxFeedback& feedback);
    ~KxGpsToUtm();
    KxGpsToUtm(const KxGpsToUtm&) = delete;
    KxGpsToUtm& operator=(const KxGpsToUtm&) = delete;

    /// The least-squares stage of the network refinement; none: the refinement ends after the robust fit.
    void SetAdjuster(KxGpsWgsNet::Adjuster adjust) { m_adjust = std::move(adjust); }
    /// The tolerances the fits compare against (the standard level's until set).
    void SetTolerances(const KxCtrlTolerances& tolerances) { m_tolerances = tolerances; }

    /// Builds the networks (refined, height mode 0), converts their points, counts the control points and
    /// computes the automatic fits; with reports the lists 2 and 3. False when no network could be built.
    bool Prepare(KxReports* reports);
    /// The same from network points built elsewhere (no lists of the build).
    bool PrepareFrom(const std::vector<KxGpsWgsPoint>& points, KxReports* reports);

    const std::vector<KxGpsWgsPoint>& GetWgsPoints() const { return m_points; }
    const std::vector<MapPoint>& GetMapPoints() const { return m_map; }
    int GetNetworkCount() const { return static_cast<int>(m_networks.size()); }
    /// The network of the 1-based number; throws std::out_of_range outside.
    const Network& GetNetwork(int network) const { return m_networks.at(static_cast<std::size_t>(network - 1)); }
    /// The indices of the network's map points in map-point order.
    std::vector<std::size_t> NetPointIndices(int network) const;
    /// The index of the first map point of the name, none when there is none.
    std::optional<std::size_t> FindMapPoint(const QString& name) const;

    /// The control pairs of a network: its map points that are project points (source, validity 7) and those
    /// project points (target); pair i is sourceIndices[i] with targetIndices[i].
    struct ControlSet
    {
        KxPointArray source{1000, 0};
        KxPointArray target{1000, 0};
        KxIntArray sourceIndices;
        KxIntArray targetIndices;
    };
    /// The review of a network's fit in the control-point fit dialogs: kind 3 the position pairs (with two control
    /// points or more), 4 the height pairs (with one or more), into stores (which must outlive the review), with the
    /// network's current fit. False when the network has too few control points for the kind.
    bool PrepareReview(int network, unsigned kind, ControlSet& stores, KxCtrlReview& review) const;

    /// Replaces the position fit (the 8-parameter block of the control-point fits) and sets its kind to 2.
    void SetHzParams(int network, const double params[8]);
    /// Replaces the height fit and sets its kind to 2.
    void SetVtParams(int network, const double params[8]);

    /// The map point carried by its network's fit, against the project point of its name.
    Residual ResidualOf(std::size_t mapIndex) const;
    /// The text of the position fit: "Parallelverschiebung" with one control point, with more "Automatisch" or
    /// "Helmert 2D" by its kind, else empty.
    QString HzFitText(int network) const;
    /// The text of the height fit: with a control point "Automatisch" or "Höheneinpassung" by its kind.
    QString VtFitText(int network) const;
    /// The warning before the points are stored (empty when every network is fitted in position and height):
    /// the networks without a position control point, with only one and without a height control point.
    QString FitWarning() const;

    /// Every map point, network by network, carried by its network's fit (validity 7, user slot 0 the network
    /// number) into out. False when the store refused a point (the rest of that network is left out).
    bool FillNewPoints(KxPointArray& out, unsigned which = kAllPoints) const;
    /// Which points FillNewPoints gives: all, those that are new or differ from the project point of their name
    /// (beyond kTakeTolerance in position or height, or lacking there), or the others.
    enum Which : unsigned
    {
        kAllPoints = 0,
        kChangedPoints = 1,
        kUnchangedPoints = 2
    };
    /// Whether the map point, carried by its fit, is new or differs from the project point of its name.
    bool IsNewOrChanged(std::size_t mapIndex) const;
    /// The result: list 1 "Gps.ToUtm1" (a new list), list 5 "Gps.ToUtm3" and a "Gps.ToUtm4" block per network
    /// as long as it loads; both lists restarted. False when a list cannot be opened.
    bool WriteResult(KxReports& reports) const;

private:
    void ConvertToMap(KxReports* reports);
    void ComputeAutomaticFits();
    /// With one control point in position the network is shifted onto it (the fit's kind stays "none").
    void ShiftOntoSingleControl(int network, KxTransformation& fit) const;
    void ControlPairs(int network, unsigned kind, ControlSet& pairs) const;
    std::int64_t ProjectIndex(const QString& name) const;
    void WriteNetworkBlock(KxReports& reports, int network) const;

    const KxGpsData& m_data;
    KxDatum* m_datum = nullptr;
    KxFeedback& m_feedback;
    KxGpsWgsNet::Adjuster m_adjust;
    KxCtrlTolerances m_tolerances = KxCtrlTolerances::Standard();
    std::vector<KxGpsWgsPoint> m_points;
    std::vector<MapPoint> m_map;
    QHash<QString, std::size_t> m_mapIndex;
    std::vector<Network> m_networks;
};
