#pragma once
// KxEdmCalibration: the calibration of a distance meter on a pillar baseline. Slope distances measured between
// pillars whose positions and heights are project points are adjusted by least squares together with the
// instrument's distance parameters - addition constant ADD (mm), scale PPM (mm/km), short-range constant CORR
// (mm*km) and the cyclic amplitudes CYC11, CYC21, CYC12, CYC22 (mm, period WAVE) - each estimated or held fixed,
// and with the positions along the baseline of chosen pillars.
//
// The pillars are turned into a line system: E' along the longest horizontal pillar distance (origin the pillar
// whose name sorts first), N' across it; heights stay. Unknowns: pillar k (from 1) owns 2k-1 (E') and 2k (N'),
// the parameters follow as 2P+1 .. 2P+7; at most 8 are estimated. The observation equation of a slope distance D
// between pillars f and t, with EDM axis hE and prism pivot hT above the marks and the lateral offset e (m):
//   S0 = sqrt(k ((E't - E'f)^2 + (N't - N'f)^2) + (Ht - Hf - hE + hT)^2 + e^2),
//   k  = (1 + (hE + hT) / R) (1 + ((Hf + Ht) / 2 - H0) / R)^2,
//   D + (meteorological + instrument correction + prism constant) / 1000 = S0,
// the instrument correction ADD + PPM D/1000 + CORR 1000/D + CYC11 sin x + CYC12 sin 2x + CYC21 cos x +
// CYC22 cos 2x with x = 2 pi D / WAVE; the meteorological correction (BBI + 0.4 - 79.5 B / (T + 273.2)) D / 1000
// (mm) from B = 500 hPa on when the instrument has a BBI. Weights 0.003^2 / ((SIGMA2 D/1000)^2 + SIGMA1^2).
// One linearised step (the parameters enter linearly; the pillars are close to their project positions).
//
// Messages (module "Instr") through the feedback; the protocol through the report templates
// "Raw.CalibrateInstrument1" to "...5". UI thread only.

#include "tachy/KxInstrument.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class KxFeedback;
class KxInstruments;
class KxPrisms;
class KxProject;
class KxRawData;
class KxReports;

/// A pillar: its 16-character name and its position in the line system (m; the height as in the project).
struct KxCalibPillar
{
    QString name;
    double e = 0;
    double n = 0;
    double h = 0;
};

/// A slope distance between two pillars (indexes into the pillars), with its prism, instrument and target
/// height (mm, 0 when not given), temperature (degrees C, 0 when none), pressure (hPa, 0 when none) and D (m).
struct KxCalibObservation
{
    int from = 0;
    int to = 0;
    int prism = 0;
    double ih = 0;
    double th = 0;
    double temp = 0;
    double press = 0;
    double dist = 0;
};

/// One listed distance after the computation: D, its corrections (m) and the distance between the adjusted
/// pillars (m).
struct KxCalibResidual
{
    double dist = 0;
    double meteo = 0;
    double instrument = 0;
    double prism = 0;
    double corrected = 0;
    double computed = 0;
    double Residual() const { return corrected - computed; }
};

class KxEdmCalibration
{
public:
    static constexpr int kParamCount = 7;
    static constexpr int kMaxUnknowns = 8;
    /// The instrument values of the seven parameters, in unknown order.
    static constexpr std::array<int, kParamCount> kParamValues = {
        KxInstrument::kAdd,   KxInstrument::kPpm,   KxInstrument::kCorr, KxInstrument::kCyc11,
        KxInstrument::kCyc21, KxInstrument::kCyc12, KxInstrument::kCyc22};
    enum Status : int
    {
        kComputed = 1,
        kNoUnknowns = 0,    ///< message 21796
        kTooMany = -1,      ///< message 21793
        kSingular = -2,     ///< message 21797: the chosen unknowns are not determined by the distances
        kNoRedundancy = -3, ///< message 21798: no more distances than unknowns
    };

    /// Earth radius R and the zero level H0 of the projection (m).
    KxEdmCalibration(double earthRadius, double zeroLevel, KxFeedback& feedback);
    ~KxEdmCalibration();
    KxEdmCalibration(const KxEdmCalibration&) = delete;
    KxEdmCalibration& operator=(const KxEdmCalibration&) = delete;

    /// The instrument being calibrated (none before one was chosen).
    KxInstrument* GetInstrument() const { return m_instrument.get(); }
    void SetInstrument(std::unique_ptr<KxInstrument> instrument) { m_instrument = std::move(instrument); }

    /// The stations of instrument n must stand on project points with position and height, and so must the
    /// targets of their centric slope distances; true when there is at least one slope distance. Missing pillars,
    /// ignored horizontal distances and no distance at all are told through the feedback.
    bool CheckPillars(KxRawData& data, int n, KxProject& project);
    /// The pillars and slope distances of instrument n, then the line system; false when a pillar is missing
    /// (the loading stops there). The unknowns start at their defaults (ADD and PPM estimated).
    bool LoadObservations(KxRawData& data, int n, KxProject& project);
    /// Index of the pillar of that 16-character name, appended from the project when new: -2 not a project
    /// point, -1 without position and height.
    int AddPillar(const QString& name, KxProject& project);
    void AddObservation(const KxCalibObservation& observation) { m_observations.push_back(observation); }
    void Clear();

    const std::vector<KxCalibPillar>& GetPillars() const { return m_pillars; }
    const std::vector<KxCalibObservation>& GetObservations() const { return m_observations; }
    /// The line system of the pillars: origin (E0, N0) and direction (c, s) of the baseline in the project.
    void BuildLineSystem();
    /// Project position (m) of a line-system position.
    std::array<double, 2> ToProject(double e, double n) const;

    void SetPillarEstimated(int k, bool estimated) { m_pillarEstimated.at(k) = estimated ? 1 : 0; }
    bool IsPillarEstimated(int k) const { return m_pillarEstimated.at(k) != 0; }
    /// Parameter r (0 ADD .. 6 CYC22).
    void SetParamEstimated(int r, bool estimated) { m_paramEstimated.at(r) = estimated ? 1 : 0; }
    bool IsParamEstimated(int r) const { return m_paramEstimated.at(r) != 0; }
    /// The number of unknowns the check boxes give.
    int CountUnknowns() const;

    /// The adjustment from the loaded line-system positions (a repeated computation starts afresh), then the
    /// new values, the residuals, the diagram and the accuracy of the distances; the protocol goes to
    /// `reports`. Refusals are told through the feedback.
    Status Compute(KxPrisms& prisms, KxReports& reports);

    /// After Compute: the 20 values of the calibrated instrument (CALDATE now), the sigmas of the seven
    /// parameters (in their units; 0 when fixed), the sigma of unit weight, the adjusted pillars and the rows.
    const KxInstrument::Values& GetOutput() const { return m_output; }
    const std::array<double, kParamCount>& GetParamSigmas() const { return m_paramSigma; }
    double GetSigma0() const { return m_sigma0; }
    const std::vector<KxCalibPillar>& GetAdjustedPillars() const { return m_adjusted; }
    /// Sigma along the baseline of each adjusted pillar (m; 0 when fixed).
    const std::vector<double>& GetPillarSigmas() const { return m_pillarSigma; }
    const std::vector<KxCalibResidual>& GetResiduals() const { return m_residuals; }
    /// The diagram: measured distances (m) and their deviations before the instrument correction (mm).
    const std::vector<double>& GetDiagramDistances() const { return m_diagramDist; }
    const std::vector<double>& GetDiagramDeviations() const { return m_diagramDev; }

    /// The calibrated instrument as a new record of `table` (key: number and calibration month), saved. A record
    /// of the same key in the table's default scope takes the new values instead. False when nothing was computed
    /// or the table could not be saved.
    bool StoreCalibration(KxInstruments& table) const;
    /// A copy of the instrument with the computed values; null when nothing was computed.
    std::unique_ptr<KxInstrument> MakeCalibratedRecord() const;
    /// Stores the record in `table` and saves, as StoreCalibration does; false when it could not be saved.
    static bool StoreRecord(KxInstruments& table, std::unique_ptr<KxInstrument> record);

private:
    struct Terms;
    Terms ObservationTerms(const KxCalibObservation& o, const std::vector<KxCalibPillar>& pillars,
                           const KxInstrument::Values& v, KxPrisms& prisms) const;
    std::vector<int> ColumnsOfUnknowns() const;
    bool Solve(int unknowns);
    void NewValues(const std::vector<int>& columns);
    void MakeResiduals(KxPrisms& prisms);
    void FitDistanceSigmas();
    void Report(KxReports& reports) const;
    void ReportPillars(KxReports& reports) const;
    void ReportResiduals(KxReports& reports) const;

    double m_radius;
    double m_zeroLevel;
    KxFeedback& m_feedback;
    std::unique_ptr<KxInstrument> m_instrument;
    std::vector<KxCalibPillar> m_pillars;
    std::vector<KxCalibObservation> m_observations;
    double m_e0 = 0;
    double m_n0 = 0;
    double m_cos = 1;
    double m_sin = 0;
    std::vector<int> m_pillarEstimated;
    std::array<int, kParamCount> m_paramEstimated{1, 1, 0, 0, 0, 0, 0};

    std::vector<double> m_normals; ///< packed upper triangle, then the inverse
    std::vector<double> m_rhs;     ///< right-hand side, then the solution
    double m_pll = 0;
    double m_sigma0 = 0;
    bool m_computed = false;
    KxInstrument::Values m_input{};
    KxInstrument::Values m_output{};
    std::array<double, kParamCount> m_paramSigma{};
    std::vector<KxCalibPillar> m_adjusted;
    std::vector<double> m_pillarSigma;
    std::vector<KxCalibResidual> m_residuals;
    std::vector<double> m_diagramDist;
    std::vector<double> m_diagramDev;
};
