#pragma once
// KxGpsWgsNet: the WGS 84 network of a project's GNSS baselines. Stations without a position get one from their
// project point or a rover's; the baselines are chained outward from central stations (one chain per connected
// network: first the station with the most baselines, then always the station touching most points already
// placed), repeated determinations of a point are merged, and on request each network is fitted to the project's
// points: a plane rotation and shifts from point pairs, a weighted L1 fit of each component (KxSimplex) and a final
// least-squares adjustment handed in by the caller (the network library's). Positions are WGS 84 geocentric
// cartesian (m).
//
// Positions derived for stations are stored into the stations of a writable data (no undo record; the data is
// marked modified); a build on const data only uses them. The lines of the build lists come back as rows.
// Central stations are found through counters kept current and names through hashes, so the chaining grows with
// the number of baselines.

#include "api/KxNetObs.h"
#include "gps/KxGpsData.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class KxDatum;
class KxFeedback;
class KxPointArray;
class KxReports;

/// One point of the WGS network.
struct KxGpsWgsPoint
{
    QString name;
    std::array<double, 3> xyz{0, 0, 0}; ///< WGS 84 geocentric X, Y, Z (m)
    int network = 0;                    ///< 1-based network number
    QString objInfo;                    ///< after refinement the object info the GNSS data holds for the name
};

/// One line of the build lists ("Gps.BuildNet1" heads a network, "Gps.BuildNet2" lists its central stations and
/// rovers).
struct KxGpsWgsNetRow
{
    int network = 0;
    bool central = false;        ///< a central station line ($NAME1, XREF.., INDEX1, $REMARK), else a rover line
    QString name;                ///< $NAME1 or $NAME2
    std::array<double, 3> xyz{}; ///< XREF.. or XWGS..
    int index = 0;               ///< INDEX1 or INDEX2: the number of the central station in its network
    QString remark;              ///< "Erste Zentrale" / "Neue Zentrale" for central lines
    QString ok;                  ///< "??" when a rover lands more than 0.5 m from its earlier position
    bool hasDiff = false;        ///< DIFF given (the rover was placed before)
    double diff = 0;             ///< distance to the earlier position (m)
};

class KxGpsWgsNet
{
public:
    /// A rover landing farther than this from its earlier position becomes a further point (m).
    static constexpr double kRepeatLimit = 0.5;
    /// Candidate station positions within this of each other per component pool together (m).
    static constexpr double kStationPool = 1.0;
    /// Tableaux of the L1 stage larger than this (bytes) skip that stage.
    static constexpr std::size_t kTableauLimit = std::size_t(512) << 20;

    /// The least-squares stage: adjusts the positions of the working points in place from the kind-9 records
    /// (from and to are positions in the working array + 1); 1 when it adjusted.
    using Adjuster = std::function<int(std::vector<KxGpsWgsPoint>& points, const std::vector<KxNetObs>& baselines)>;

    struct Options
    {
        bool refine = false; ///< fit each network to the project's points (needs a valid datum)
        int heightMode = 0;  ///< passed to every conversion between the project and WGS 84
        Adjuster adjust;     ///< the least-squares stage; none: the refinement ends after the L1 fit
        std::size_t tableauLimit = kTableauLimit;
        KxReports* reports = nullptr; ///< lists "Gps.BuildNet1" and "Gps.BuildNet2" there
    };

    /// Stores derived station positions into the data and marks it modified.
    KxGpsWgsNet(KxGpsData& data, KxFeedback& feedback);
    /// Uses derived station positions without storing them.
    KxGpsWgsNet(const KxGpsData& data, KxFeedback& feedback);

    /// Builds the networks into out (cleared first); the number of networks, 0 when no station has a position or,
    /// with reports, when a list template is missing (the derived station positions stay).
    int Build(std::vector<KxGpsWgsPoint>& out, const Options& options);

    const QList<KxGpsWgsNetRow>& GetRows() const;
    /// Notes of the refinement for the list (an L1 stage skipped for its size).
    const QStringList& GetNotes() const { return m_notes; }

    /// The points as WGS points of a point array (validity 7, user slot 0 = the network number).
    static void ToPointArray(const std::vector<KxGpsWgsPoint>& points, KxPointArray& out);
    /// The first position of every name.
    static KxGpsData::WgsPositions ToPositions(const std::vector<KxGpsWgsPoint>& points);
    /// A builder for KxGpsData::SetWgsNetBuilder (derived station positions are used, not stored).
    static KxGpsData::WgsNetBuilder Builder(Adjuster adjust = {});

    /// Fits the points of one network (one per name) component by component in the L1 sense to the baselines
    /// (weight 0.1) and to the given points (fixed: weight 1, correction 0); false when the tableau would exceed
    /// the limit. Exposed for the tests.
    static bool FitL1(std::vector<KxGpsWgsPoint>& points, const std::vector<KxNetObs>& baselines,
                      const std::vector<bool>& fixed, std::size_t tableauLimit);

private:
    struct Chain;
    /// A line of the build lists as the chaining records it (the rows are made of them when first asked for).
    struct Line
    {
        enum Kind : std::uint8_t
        {
            kRover,
            kFirstCentral,
            kNewCentral
        };
        QString name;
        std::array<double, 3> xyz{};
        double diff = 0;
        int network = 0;
        int index = 0;
        Kind kind = kRover;
        bool hasDiff = false;
        bool repeat = false; ///< the rover landed more than the limit from its earlier position
    };

    const KxDatum* Datum() const;
    void DeriveStationPositions();
    bool ProjectWgs(std::int64_t point, std::array<double, 3>& wgs, bool needHeight) const;
    /// Chains the networks into out; names holds the number of each point's name (equal names, equal numbers).
    void Chain(std::vector<KxGpsWgsPoint>& out, std::vector<int>& names);
    bool WriteLists(KxReports& reports) const;
    static std::vector<KxGpsWgsPoint> MergeRepeats(std::vector<KxGpsWgsPoint> points, const std::vector<int>& names);
    void Refine(std::vector<KxGpsWgsPoint>& out, const Options& options);
    std::vector<KxGpsWgsPoint> RefineNetwork(const std::vector<KxGpsWgsPoint>& points, int network,
                                             const Options& options);
    std::array<double, 8> FitParameters(const std::vector<KxGpsWgsPoint>& points, int heightMode) const;
    std::vector<KxNetObs> NetworkBaselines(const QHash<QString, qsizetype>& index) const;

    const KxGpsData& m_data;
    KxGpsData* m_writable = nullptr;
    KxFeedback& m_feedback;
    int m_heightMode = 0;
    std::vector<std::optional<std::array<double, 3>>> m_station;
    std::vector<Line> m_lines;
    mutable QList<KxGpsWgsNetRow> m_rows; ///< made of the lines when first asked for
    mutable bool m_rowsMade = false;
    QStringList m_notes;
};
