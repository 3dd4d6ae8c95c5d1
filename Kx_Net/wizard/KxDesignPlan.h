#pragma once
// KxDesignPlan: the computations behind the network design dialog - which network types the project's points
// allow, the weighting rules of a planned network, the standard error of each planned observation from those rules
// and the geometry of the points, the target rows of the dialog's list (text form, reading back, validity), the
// checks of a station before it joins the plan, and the design stations of an existing network.
//
// A target row holds twelve cells separated by "|": target name, group, then the standard errors E, R, K, L, H, D,
// V, dX, dY, dZ, each empty when the kind is not planned. Lengths show in millimetres; angles in mgon when the
// suite's angle unit is gon, otherwise in arc seconds (the gon value as D.MMSS times 10000). Standard errors are
// held in metres and gon.
//
// Messages go through the feedback handed in (module "Design"). UI thread only.

#include "network/KxDesignStation.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class KxFeedback;
class KxCoreServices;
class KxNetwork;
class KxProject;

class KxDesignPlan
{
public:
    /// The cells of a target row after name and group, in their order.
    static constexpr std::array<KxDesignTarget::Planned, 10> kRowSlots = {
        KxDesignTarget::kDistance, KxDesignTarget::kDirection, KxDesignTarget::kBearing,
        KxDesignTarget::kLevelled, KxDesignTarget::kHeight,    KxDesignTarget::kSlopeDistance,
        KxDesignTarget::kZenith,   KxDesignTarget::kBaselineX, KxDesignTarget::kBaselineY,
        KxDesignTarget::kBaselineZ};

    /// A station built from the controls: failed when a check refused it (the row that failed, -1 for the station
    /// itself); without failure the station is present when it has at least one target.
    struct Built
    {
        bool failed = false;
        int failedRow = -1;
        std::optional<KxDesignStation> station;
    };

    KxDesignPlan(KxProject& project, KxFeedback& feedback);
    /// The services whose precision level decides which standard errors of the rows plan their observation (not
    /// owned; null: the standard level).
    void SetServices(KxCoreServices* services) { m_services = services; }

    KxProject& Project() const { return m_project; }
    static const QString& Module();

    // ---- Network types -------------------------------------------------------------------------------------

    /// Whether the project's points allow the type: vertical more than one point with a height, plan more than
    /// one with a position, spatial more than two with both.
    bool IsPossible(unsigned type) const;
    /// The project's reference system is valid (GNSS vectors can be planned).
    bool HasValidDatum() const;
    /// The validity bits a point needs for the type (4; 1 and 2; 1, 2 and 4).
    static std::uint32_t Mask(unsigned type);

    // ---- Weighting rules -----------------------------------------------------------------------------------

    /// Reads the six weighting rules (always their parameters) and the gyro (mgon or arc seconds) and slope-distance
    /// (mm) texts. False with the type message when the points do not allow the type.
    bool ReadRules(unsigned type, const QString& gyroText, const QString& slopeText);
    unsigned Type() const { return m_type; }
    double GyroSigma() const { return m_gyro; }
    double SlopeSigma() const { return m_slope; }

    // ---- Standard errors ------------------------------------------------------------------------------------

    /// The standard error (m or gon) of the planned observation of the slot from station to target; empty when
    /// a point is missing or both are the same, and for the GNSS components without a valid reference system.
    std::optional<double> Sigma(std::int64_t station, std::int64_t target, KxDesignTarget::Planned slot) const;
    /// Sigma as the cell text of a computed row (empty when there is none).
    QString SigmaText(std::int64_t station, std::int64_t target, KxDesignTarget::Planned slot) const;

    // ---- Target rows ---------------------------------------------------------------------------------------

    /// The cell text of a standard error; stored is the form of a stored target (GNSS with one decimal more).
    static QString CellText(double sigma, KxDesignTarget::Planned slot, bool stored);
    /// The standard error of a cell text (m or gon).
    static double CellValue(const QString& text, KxDesignTarget::Planned slot);
    QString FormatTarget(const KxDesignTarget& target) const;
    KxDesignTarget ParseTarget(const QString& row) const;
    /// The target is a project point, the group lies in 0..9 and the standard errors the type uses sum above the
    /// tolerance of height differences.
    bool IsValidRow(const QString& row) const;
    /// No target name and no standard error (the group alone does not count).
    static bool IsEmptyRow(const QString& row);
    /// The row with every filled standard error computed anew from the station (none when the target is no
    /// project point).
    QString Recalculate(const QString& row, std::int64_t station) const;

    // ---- Stations ------------------------------------------------------------------------------------------

    /// The point-store index of a name (trimmed); -1 when there is none.
    std::int64_t PointOf(const QString& name) const;
    /// The point's trimmed name cut to 16 characters.
    QString NameOf(std::int64_t point) const;
    /// The point exists and carries the coordinates of the type; with messages the refusal is told.
    bool CheckPoint(std::int64_t point, const QString& text, bool station, bool messages) const;
    /// The station of the field's name with the non-empty rows; with checks each target must be a point of
    /// sufficient coordinates, differ from the station and plan an observation, and the station's directions
    /// must belong to one group.
    Built BuildStation(const QString& stationText, const QStringList& rows, bool checks) const;

    // ---- Existing networks ---------------------------------------------------------------------------------

    /// The design stations of the network's observations for the current type: direction sets first, then the
    /// other kinds the type uses, each joining the first fitting station of its point.
    std::vector<KxDesignStation> ImportNetwork(const KxNetwork& network) const;

private:
    struct Rule
    {
        std::int64_t mode = 0;
        double values[15] = {};
    };
    void Ask(const QString& text, const QString& argument) const;
    std::uint32_t Validity(std::int64_t point) const;
    /// The points of the project's store.
    std::int64_t PointCount() const;
    void ImportObservation(std::vector<KxDesignStation>& stations, const KxNetwork& network, std::int64_t first,
                           int components) const;
    std::optional<double> BaselineSigma(const double station[3], const double delta[3], int component) const;

    KxProject& m_project;
    KxFeedback& m_feedback;
    KxCoreServices* m_services = nullptr;
    unsigned m_type = 2;
    std::array<Rule, 10> m_rules{};
    double m_gyro = 0.001;
    double m_slope = 0.003;
};
