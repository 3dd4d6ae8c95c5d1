/*
 * Calibrates a distance meter by least squares from distances measured between pillars of known
 * position. LoadObservations collects the readings of one instrument and ends with
 * BuildLineSystem, which turns the pillars into a system along their longest connection. Compute
 * then forms and solves the normal equations for the unknowns marked as estimated, derives new
 * values, residuals and distance sigmas, reports them and writes the values to the instrument.
 * ColumnsOfUnknowns ties these steps together, as it says which matrix column belongs to which
 * unknown. StoreCalibration works only after a successful Compute.
 */
#include "calib/KxEdmCalibration.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "calib/KxCalibTexts.h"
#include "points/KxPointArray.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxPrisms.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxTachyTexts.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <QStringList>
#include <cmath>

namespace
{
// Used for the corrections themselves; the design rows in Compute take kTwoPiDesign. The two
// differ by 4e-9, or 4e-7 rad over 100 wave lengths.
constexpr double kTwoPi = 6.28318531;
constexpr double kTwoPiDesign = 6.283185306;
/// Report keys of the seven parameters: value, sigma, fixed or estimated.
constexpr const char16_t* kParamKeys[KxEdmCalibration::kParamCount][3] = {
    {u"ADD", u"SIGMA1", u"$KNOWN1"},     {u"SCALE", u"SIGMA2", u"$KNOWN2"},   {u"CORR", u"SIGMA3", u"$KNOWN3"},
    {u"CYC11", u"SIGMA11", u"$KNOWN11"}, {u"CYC21", u"SIGMA21", u"$KNOWN21"}, {u"CYC12", u"SIGMA12", u"$KNOWN12"},
    {u"CYC22", u"SIGMA22", u"$KNOWN22"}};
/// Factor of a parameter's unknown (m, m/m, m^2) to its unit (mm, mm/km, mm*km).
constexpr double kParamFactor[KxEdmCalibration::kParamCount] = {1000, 1000000, 1, 1000, 1000, 1000, 1000};

bool IsSlopeCentric(const KxRawReading& r)
{
    // Only readings with these two codes enter the adjustment. CheckPillars counts codes 50 and 60
    // just to report them.
    return r.code == 20 || r.code == 30;
}

bool IsPillarPoint(KxProject& project, const QString& name)
{
    const int64_t index = project.GetPointIndex(name.trimmed(), nullptr);
    // All three low validity bits must be set; a validity of 5 fails, since 5 & 7 is not 7.
    // AddPillar applies the same test.
    return index >= 0 && (project.GetPointValidity(index) & 7u) == 7u;
}

/// Adds the trimmed name once.
void CollectName(QStringList& names, const QString& name)
{
    const QString trimmed = name.trimmed();
    for (const QString& known : names)
        if (KxPointArray::CompareName(known, trimmed) == 0) return;
    names << trimmed;
}

/// The meteorological correction (mm) of a distance D (m) at temperature T and pressure B.
double MeteoCorrection(const KxInstrument::Values& v, double temp, double press, double dist)
{
    // A pressure that LoadObservations has set to 0 ends here, so such a distance gets no
    // correction. With BBI 280, 20 degrees and 1013.25 the bracket is 280.4 - 274.74 = 5.66, or
    // 5.66 mm for 1000 m.
    if (press < 500 || v[KxInstrument::kBbi] < 0.001) return 0;
    return (v[KxInstrument::kBbi] + 0.4 - 79.5 * press / (temp + 273.2)) / 1000 * dist;
}

/// The instrument correction (mm) of a distance D (m).
double InstrumentCorrection(const KxInstrument::Values& v, double dist)
{
    // One wave length is a full turn. At a quarter of it x is a quarter turn, so sin(x) is 1,
    // cos(2x) is -1 and the other two terms vanish: the cyclic part is CYC11 - CYC22. Both the
    // wave length and the distance must be non-zero.
    const double x = kTwoPi * dist / v[KxInstrument::kWave];
    return v[KxInstrument::kAdd] + v[KxInstrument::kPpm] * dist / 1000 + v[KxInstrument::kCorr] * 1000 / dist +
           v[KxInstrument::kCyc11] * std::sin(x) + v[KxInstrument::kCyc12] * std::sin(2 * x) +
           v[KxInstrument::kCyc21] * std::cos(x) + v[KxInstrument::kCyc22] * std::cos(2 * x);
}

double ClearIfNotGiven(double mm)
{
    // Values above the limit mark a height that was not given; it counts as 0.
    return mm > kxtachy::kHeightGivenBelow ? 0 : mm;
}
} // namespace

/// What one observation gives the adjustment: the factor k, the computed distance S0 and the differences of the
/// pillars (m), the corrections (mm) and the misclosure (m).
struct KxEdmCalibration::Terms
{
    double k = 0;
    double s0 = 0;
    double de = 0;
    double dn = 0;
    double meteo = 0;
    double instrument = 0;
    double prism = 0;
    // Corrected measured distance minus computed distance; this sign goes with the signs of the
    // design row in Compute.
    double misclosure = 0;
};

KxEdmCalibration::KxEdmCalibration(double earthRadius, double zeroLevel, KxFeedback& feedback)
    : m_radius(earthRadius), m_zeroLevel(zeroLevel), m_feedback(feedback)
{}

KxEdmCalibration::~KxEdmCalibration() = default;

// Drops pillars, observations and results but leaves m_instrument set. With m_computed false,
// MakeCalibratedRecord returns nothing until the next successful Compute.
void KxEdmCalibration::Clear()
{
    m_pillars.clear();
    m_observations.clear();
    m_pillarEstimated.clear();
    m_adjusted.clear();
    m_pillarSigma.clear();
    m_residuals.clear();
    m_diagramDist.clear();
    m_diagramDev.clear();
    m_computed = false;
}

// Checks the stations of instrument n before loading and tells the user what is wrong. Unknown or
// incomplete pillars are gathered over all these stations and named in one message, which ends the
// check. Horizontal distances only bring a notice. True needs at least one usable slope distance
// and no missing pillar.
bool KxEdmCalibration::CheckPillars(KxRawData& data, int n, KxProject& project)
{
    QStringList missing;
    int64_t slope = 0;
    int64_t horizontal = 0;
    for (int64_t s = 0; s < data.GetStationCount(); ++s) {
        KxRawStation* station = data.GetStation(s);
        if (station->GetFirstInstrument() != n) continue;
        // The station is tested before its readings, so it is reported even when it holds no
        // distance.
        if (!IsPillarPoint(project, station->GetName())) CollectName(missing, station->GetName());
        for (int64_t i = 0; i < station->GetReadingCount(); ++i) {
            const KxRawReading& r = *station->GetReadingPtr(i);
            if (r.dist <= 0.001) continue;
            if (IsSlopeCentric(r)) {
                if (IsPillarPoint(project, r.Name16()))
                    ++slope;
                else
                    CollectName(missing, r.Name16());
            } else if (r.code == 50 || r.code == 60) {
                ++horizontal;
            }
        }
    }
    using kxcalib::InstrModule;
    if (!missing.isEmpty()) {
        m_feedback.Ask(InstrModule(), kxcalib::kHelpId, kxcalib::kPicture, kxcalib::kFlags, 21794u,
                       missing.join(QStringLiteral(", ")));
        return false;
    }
    if (horizontal > 0)
        m_feedback.Ask(InstrModule(), kxcalib::kHelpId, kxcalib::kPicture, kxcalib::kFlags, 21795u, horizontal, slope);
    if (slope > 0) return true;
    m_feedback.Ask(InstrModule(), kxcalib::kHelpId, kxcalib::kPicture, kxcalib::kFlags, 21792u);
    return false;
}

// Returns the index of the pillar, adding it on first use, or a negative number: -2 for an unknown
// point, -1 for one whose coordinates are not all valid. Indices stay good until Clear because
// pillars are only appended.
int KxEdmCalibration::AddPillar(const QString& name, KxProject& project)
{
    for (size_t i = 0; i < m_pillars.size(); ++i)
        if (m_pillars[i].name == name) return static_cast<int>(i);
    const int64_t index = project.GetPointIndex(name.trimmed(), nullptr);
    if (index < 0) return -2;
    if ((project.GetPointValidity(index) & 7u) != 7u) return -1;
    const KxPoint3D p = project.GetPoint3D(index);
    m_pillars.push_back({name, p.x, p.y, p.z});
    return static_cast<int>(m_pillars.size() - 1);
}

// Replaces whatever was loaded before. On false the lists hold the part read so far, and the
// pillars are still in project coordinates because BuildLineSystem has not run; the adjustment
// needs a load that returned true.
bool KxEdmCalibration::LoadObservations(KxRawData& data, int n, KxProject& project)
{
    Clear();
    for (int64_t s = 0; s < data.GetStationCount(); ++s) {
        KxRawStation* station = data.GetStation(s);
        if (station->GetFirstInstrument() != n) continue;
        for (int64_t i = 0; i < station->GetReadingCount(); ++i) {
            const KxRawReading& r = *station->GetReadingPtr(i);
            // Near-zero distances are left out, as InstrumentCorrection and the design row of CORR
            // divide by the distance.
            if (!IsSlopeCentric(r) || std::fabs(r.dist) < 0.00005) continue;
            const int from = AddPillar(station->GetName(), project);
            const int to = AddPillar(r.Name16(), project);
            if (from < 0 || to < 0) return false;
            KxCalibObservation o;
            o.from = from;
            o.to = to;
            o.prism = r.prism;
            o.ih = ClearIfNotGiven(r.ih);
            o.th = ClearIfNotGiven(r.th);
            // Implausible weather values become 0. For the pressure this switches the
            // meteorological correction off; the temperature is used as 0 degrees.
            o.temp = r.temp < -100 || r.temp > 100 ? 0 : r.temp;
            o.press = r.press < 99.5 ? 0 : r.press;
            o.dist = r.dist;
            AddObservation(o);
        }
    }
    BuildLineSystem();
    return true;
}

// Puts the origin at one end of the longest pillar pair and the e axis along it, so that the
// adjustment can move a pillar along the line with the single unknown e. It also resets the choice
// of unknowns to ADD and SCALE with all pillars fixed. It overwrites the coordinates in place and
// may run only once per load: a second run would take m_e0 and m_n0 from turned coordinates, and
// ToProject would no longer lead back to the project.
void KxEdmCalibration::BuildLineSystem()
{
    m_pillarEstimated.assign(m_pillars.size(), 0);
    m_paramEstimated = {1, 1, 0, 0, 0, 0, 0};
    // These defaults remain for a single pillar or for pillars in one spot: a shift without a
    // turn.
    m_e0 = m_pillars.empty() ? 0 : m_pillars[0].e;
    m_n0 = m_pillars.empty() ? 0 : m_pillars[0].n;
    m_cos = 1;
    m_sin = 0;
    double longest = 0;
    for (size_t i = 0; i < m_pillars.size(); ++i)
        for (size_t j = i + 1; j < m_pillars.size(); ++j) {
            const double d = std::hypot(m_pillars[j].e - m_pillars[i].e, m_pillars[j].n - m_pillars[i].n);
            if (d <= longest) continue;
            longest = d;
            // The name order decides which end is the origin, so the direction of the axis does
            // not depend on which pillar was read first.
            const bool iFirst = KxPointArray::CompareName(m_pillars[i].name, m_pillars[j].name) <= 0;
            const KxCalibPillar& origin = iFirst ? m_pillars[i] : m_pillars[j];
            const KxCalibPillar& other = iFirst ? m_pillars[j] : m_pillars[i];
            m_e0 = origin.e;
            m_n0 = origin.n;
            m_cos = (other.e - origin.e) / d;
            m_sin = (other.n - origin.n) / d;
        }
    for (KxCalibPillar& p : m_pillars) {
        const double de = p.e - m_e0;
        const double dn = p.n - m_n0;
        // Pillars at (100, 200) and (103, 204) are 5 m apart, with cosine 0.6 and sine 0.8; the
        // second becomes e = 0.6 x 3 + 0.8 x 4 = 5 and n = -0.8 x 3 + 0.6 x 4 = 0.
        p.e = m_cos * de + m_sin * dn;
        p.n = -m_sin * de + m_cos * dn;
    }
}

std::array<double, 2> KxEdmCalibration::ToProject(double e, double n) const
{
    // Inverse of the turn in BuildLineSystem: with cosine 0.6, sine 0.8 and origin (100, 200), the
    // point (5, 0) returns to (103, 204).
    return {m_e0 + m_cos * e - m_sin * n, m_n0 + m_sin * e + m_cos * n};
}

// Gives each possible unknown its matrix column, or -1 if it is held fixed. Pillar k owns the
// slots 2k for e and 2k + 1 for n, and the seven parameters follow. The n slots stay -1, as
// pillars move only along the line. With three pillars, the second estimated, plus ADD and SCALE,
// slots 2, 6 and 7 get columns 0, 1 and 2.
std::vector<int> KxEdmCalibration::ColumnsOfUnknowns() const
{
    const size_t pillars = m_pillars.size();
    std::vector<int> columns(2 * pillars + kParamCount, -1);
    int column = 0;
    for (size_t k = 0; k < pillars; ++k)
        if (m_pillarEstimated[k]) columns[2 * k] = column++;
    for (int r = 0; r < kParamCount; ++r)
        if (m_paramEstimated[static_cast<size_t>(r)]) columns[2 * pillars + static_cast<size_t>(r)] = column++;
    return columns;
}

int KxEdmCalibration::CountUnknowns() const
{
    int count = 0;
    for (int c : ColumnsOfUnknowns())
        count += c >= 0 ? 1 : 0;
    return count;
}

// Evaluates one observation for the given pillars and instrument values. Compute calls it with the
// input values to set up the equations, MakeResiduals with the adjusted ones, so both follow the
// same model.
KxEdmCalibration::Terms KxEdmCalibration::ObservationTerms(const KxCalibObservation& o,
                                                           const std::vector<KxCalibPillar>& pillars,
                                                           const KxInstrument::Values& v, KxPrisms& prisms) const
{
    KxPrisms::Values prism{};
    prisms.GetPrismValues(o.prism, prism);
    const double hE = (v[KxInstrument::kH2] + o.ih) / 1000;
    const double hT = (prism[KxPrism::kT2] + o.th) / 1000;
    const double ecc = (prism[KxPrism::kT3] - v[KxInstrument::kH3]) / 1000;
    const KxCalibPillar& f = pillars.at(static_cast<size_t>(o.from));
    const KxCalibPillar& t = pillars.at(static_cast<size_t>(o.to));
    Terms terms;
    // Carries the plan distance from the zero level up to the mean height of the pillars, and k
    // adds the heights above them. It is squared because k multiplies a squared distance: 637 m
    // above the zero level with a radius of 6370000 m give 1.0001, so 1000 m become 1000.1 m.
    const double level = 1 + ((f.h + t.h) / 2 - m_zeroLevel) / m_radius;
    terms.k = (1 + (hE + hT) / m_radius) * level * level;
    terms.de = t.e - f.e;
    terms.dn = t.n - f.n;
    const double dh = t.h - f.h - hE + hT;
    // ecc is an offset at right angles to the line, so it enters as a square like the height
    // difference.
    terms.s0 = std::sqrt(terms.k * (terms.de * terms.de + terms.dn * terms.dn) + dh * dh + ecc * ecc);
    terms.meteo = MeteoCorrection(v, o.temp, o.press, o.dist);
    terms.instrument = InstrumentCorrection(v, o.dist);
    terms.prism = prism[KxPrism::kAddConst];
    // The corrections are in mm, the distances in m.
    terms.misclosure = (terms.meteo + terms.instrument + terms.prism) / 1000 + o.dist - terms.s0;
    return terms;
}

// Runs the whole adjustment. The instrument gets its new values only at the end; each early return
// leaves them as they were.
KxEdmCalibration::Status KxEdmCalibration::Compute(KxPrisms& prisms, KxReports& reports)
{
    using kxcalib::InstrModule;
    const std::vector<int> columns = ColumnsOfUnknowns();
    const int u = CountUnknowns();
    if (u == 0) {
        m_feedback.Ask(InstrModule(), 0, kxcalib::kPicture, kxcalib::kFlags, 21796u);
        return kNoUnknowns;
    }
    if (u > kMaxUnknowns) {
        m_feedback.Ask(InstrModule(), 0, 1105, kxcalib::kFlags, 21793u);
        return kTooMany;
    }
    if (!m_instrument) return kNoUnknowns;
    const auto count = static_cast<int64_t>(m_observations.size());
    // At least one observation more than unknowns is needed, since Solve divides by the
    // difference.
    if (count <= u) {
        m_feedback.Ask(InstrModule(), 0, kxcalib::kPicture, kxcalib::kFlags, 21798u, count, static_cast<int64_t>(u));
        return kNoRedundancy;
    }
    m_instrument->GetValues(m_input);
    // Only the upper triangle of the symmetric matrix is kept: 3 unknowns take 6 elements.
    m_normals.assign(static_cast<size_t>(u * (u + 1) / 2), 0.0);
    m_rhs.assign(static_cast<size_t>(u), 0.0);
    m_pll = 0;
    const size_t params = 2 * m_pillars.size();
    for (const KxCalibObservation& o : m_observations) {
        const Terms t = ObservationTerms(o, m_pillars, m_input, prisms);
        const double x = kTwoPiDesign * o.dist / m_input[KxInstrument::kWave];
        const double ge = t.k * t.de / t.s0;
        const double gn = t.k * t.dn / t.s0;
        // Derivatives of computed minus corrected distance, hence -1 for ADD, which lengthens the
        // corrected one. The parameter entries must keep the order of kParamKeys and kParamFactor:
        // ADD, SCALE, CORR, CYC11, CYC21, CYC12, CYC22. The n entries are formed but drop out, as
        // their columns are -1.
        const std::pair<size_t, double> row[] = {{2 * static_cast<size_t>(o.from), -ge},
                                                 {2 * static_cast<size_t>(o.from) + 1, -gn},
                                                 {2 * static_cast<size_t>(o.to), ge},
                                                 {2 * static_cast<size_t>(o.to) + 1, gn},
                                                 {params, -1.0},
                                                 {params + 1, -o.dist},
                                                 {params + 2, -1.0 / o.dist},
                                                 {params + 3, -std::sin(x)},
                                                 {params + 4, -std::cos(x)},
                                                 {params + 5, -std::sin(2 * x)},
                                                 {params + 6, -std::cos(2 * x)}};
        const double sd = m_input[KxInstrument::kSigma2] * o.dist / 1000;
        // The variance is in square millimetres: sigmas of 3 mm and 4 mm/km give 9 + 16 = 25 at
        // 1000 m. The constant in front changes neither the solution nor its sigmas, because the
        // inverse shrinks as sigma0 squared grows.
        const double w = 0.003 * 0.003 / (sd * sd + m_input[KxInstrument::kSigma1] * m_input[KxInstrument::kSigma1]);
        // A distance measured from a pillar to itself puts both terms on one unknown: they are summed.
        std::vector<double> a(static_cast<size_t>(u), 0.0);
        for (const auto& [unknown, coefficient] : row)
            if (columns[unknown] >= 0) a[static_cast<size_t>(columns[unknown])] += coefficient;
        for (int i = 0; i < u; ++i) {
            m_rhs[static_cast<size_t>(i)] += w * a[static_cast<size_t>(i)] * t.misclosure;
            for (int j = i; j < u; ++j)
                m_normals[static_cast<size_t>(KxTransformation::IndexOfMatrix(i, j, u))] +=
                    w * a[static_cast<size_t>(i)] * a[static_cast<size_t>(j)];
        }
        m_pll += w * t.misclosure * t.misclosure;
    }
    if (!Solve(u)) {
        m_feedback.Ask(InstrModule(), 0, kxcalib::kPicture, kxcalib::kFlags, 21797u);
        return kSingular;
    }
    // The order matters: residuals need the new values and moved pillars, the sigma fit needs the
    // residuals, and the report prints the fitted sigmas.
    NewValues(columns);
    MakeResiduals(prisms);
    FitDistanceSigmas();
    m_computed = true;
    Report(reports);
    for (int i = 0; i < KxInstrument::kValueCount; ++i)
        m_instrument->SetValue(i, m_output[static_cast<size_t>(i)]);
    return kComputed;
}

// Inverts a copy, so a singular matrix leaves m_normals and m_rhs as they were. On success
// m_normals holds the inverse and m_rhs the solution, which is what NewValues reads.
bool KxEdmCalibration::Solve(int u)
{
    std::vector<double> inverse = m_normals;
    if (KxTransformation::InvertMatrix(inverse.data(), u) != u) return false;
    std::vector<double> dx(static_cast<size_t>(u), 0.0);
    double dxb = 0;
    for (int i = 0; i < u; ++i) {
        // j also runs below i, so IndexOfMatrix has to give the same place for (i, j) and (j, i).
        for (int j = 0; j < u; ++j)
            dx[static_cast<size_t>(i)] +=
                inverse[static_cast<size_t>(KxTransformation::IndexOfMatrix(i, j, u))] * m_rhs[static_cast<size_t>(j)];
        dxb += dx[static_cast<size_t>(i)] * m_rhs[static_cast<size_t>(i)];
    }
    m_normals = std::move(inverse);
    m_rhs = std::move(dx);
    // The weighted square sum of the residuals comes from the misclosures without computing the
    // residuals; rounding can push it just below zero, which the square root would not take.
    const double pvv = std::max(0.0, m_pll - dxb);
    m_sigma0 = std::sqrt(pvv / static_cast<double>(static_cast<int64_t>(m_observations.size()) - u));
    return true;
}

// Adds the solution to the input values. An ADD unknown of 0.0021 m becomes 2.1 mm, a scale of
// 0.000003 becomes 3 mm/km. Fixed parameters and pillars keep their value and get sigma 0.
void KxEdmCalibration::NewValues(const std::vector<int>& columns)
{
    const auto u = static_cast<int64_t>(m_rhs.size());
    const auto sigmaOf = [this, u](int column) {
        return std::sqrt(m_normals[static_cast<size_t>(KxTransformation::IndexOfMatrix(column, column, u))]) * m_sigma0;
    };
    m_output = m_input;
    const size_t params = 2 * m_pillars.size();
    for (int r = 0; r < kParamCount; ++r) {
        const int column = columns[params + static_cast<size_t>(r)];
        m_paramSigma[static_cast<size_t>(r)] = 0;
        if (column < 0) continue;
        m_output[static_cast<size_t>(kParamValues[static_cast<size_t>(r)])] +=
            m_rhs[static_cast<size_t>(column)] * kParamFactor[r];
        m_paramSigma[static_cast<size_t>(r)] = sigmaOf(column) * kParamFactor[r];
    }
    m_adjusted = m_pillars;
    m_pillarSigma.assign(m_pillars.size(), 0.0);
    for (size_t k = 0; k < m_pillars.size(); ++k) {
        const int column = columns[2 * k];
        if (column < 0) continue;
        m_adjusted[k].e += m_rhs[static_cast<size_t>(column)];
        m_pillarSigma[k] = sigmaOf(column);
    }
    KxTime now;
    m_output[KxInstrument::kCalDate] = now.GetTime(0);
}

void KxEdmCalibration::MakeResiduals(KxPrisms& prisms)
{
    m_residuals.clear();
    m_diagramDist.clear();
    m_diagramDev.clear();
    for (const KxCalibObservation& o : m_observations) {
        const Terms t = ObservationTerms(o, m_adjusted, m_output, prisms);
        KxCalibResidual r;
        r.dist = o.dist;
        r.meteo = t.meteo / 1000;
        r.instrument = t.instrument / 1000;
        r.prism = t.prism / 1000;
        r.corrected = o.dist + r.meteo + r.instrument + r.prism;
        r.computed = t.s0;
        m_residuals.push_back(r);
        m_diagramDist.push_back(o.dist);
        // The deviation leaves out the instrument correction, which the diagram is meant to show.
        // Measured 500.000, other corrections 0.002 and computed 500.0045 give 2.5 mm, whatever
        // the instrument correction is.
        m_diagramDev.push_back((r.computed - r.corrected + r.instrument) * 1000);
    }
}

// Replaces the two distance sigmas by a straight line fitted to the sizes of the residuals. With
// equal weights, 0.002 m at 100 m and 0.004 m at 300 m give a = 0.001 and b = 0.00001, thus 1 mm
// and 10 mm/km.
void KxEdmCalibration::FitDistanceSigmas()
{
    // |residual| = a + b * distance, weighted by the a-priori sigmas.
    double w = 0, s1 = 0, s2 = 0, r0 = 0, r1 = 0;
    for (const KxCalibResidual& r : m_residuals) {
        const double sd = m_input[KxInstrument::kSigma2] * r.computed / 1000;
        const double weight = 10 / (sd * sd + m_input[KxInstrument::kSigma1] * m_input[KxInstrument::kSigma1]);
        const double v = std::fabs(r.Residual());
        w += weight;
        s1 += weight * r.computed;
        s2 += weight * r.computed * r.computed;
        r0 += weight * v;
        r1 += weight * v * r.computed;
    }
    const double det = s2 * w - s1 * s1;
    // All distances of one length leave the line undetermined: the a-priori sigmas stay.
    if (!(std::fabs(det) > 1e-9 * s2 * w)) return;
    // A fitted line may fall with the distance or start below zero; the absolute value keeps both
    // sigmas from turning negative.
    m_output[KxInstrument::kSigma1] = std::fabs((s2 * r0 - s1 * r1) / det) * 1000;
    m_output[KxInstrument::kSigma2] = std::fabs((w * r1 - s1 * r0) / det) * 1000000;
}

// Needs m_instrument, which Compute has checked. If the first template cannot be loaded, nothing
// is reported, yet the calibration itself still counts.
void KxEdmCalibration::Report(KxReports& reports) const
{
    if (!reports.LoadTemplate(QStringLiteral("Raw.CalibrateInstrument1"), 1)) return;
    reports.SetListValue(QStringLiteral("NUMBER"), m_instrument->GetNumber());
    reports.SetListValue(QStringLiteral("$NAME"), m_instrument->GetName());
    KxTime today;
    today.SetTime(m_output[KxInstrument::kCalDate], 0);
    reports.SetListValue(QStringLiteral("$DATE"), today.FormatDate());
    const std::pair<const char16_t*, int> values[] = {{u"WAVE", KxInstrument::kWave},   {u"BBI", KxInstrument::kBbi},
                                                      {u"INDEX", KxInstrument::kIndex}, {u"H1", KxInstrument::kH1},
                                                      {u"H2", KxInstrument::kH2},       {u"H3", KxInstrument::kH3}};
    for (const auto& [key, index] : values)
        reports.SetListValue(QString::fromUtf16(key), m_output[static_cast<size_t>(index)]);
    for (int r = 0; r < kParamCount; ++r) {
        const auto i = static_cast<size_t>(r);
        reports.SetListValue(QString::fromUtf16(kParamKeys[r][0]), m_output[static_cast<size_t>(kParamValues[i])]);
        reports.SetListValue(QString::fromUtf16(kParamKeys[r][1]), m_paramSigma[i]);
        reports.SetListValue(QString::fromUtf16(kParamKeys[r][2]), kxcalib::TextPart(21791, m_paramEstimated[i]));
    }
    reports.OutputList(1);
    ReportPillars(reports);
    ReportResiduals(reports);
    if (reports.LoadTemplate(QStringLiteral("Raw.CalibrateInstrument5"), 0)) {
        reports.SetListValue(QStringLiteral("SIGMA1"), m_output[KxInstrument::kSigma1]);
        reports.SetListValue(QStringLiteral("SIGMA2"), m_output[KxInstrument::kSigma2]);
        reports.OutputList(1);
    }
}

void KxEdmCalibration::ReportPillars(KxReports& reports) const
{
    if (!reports.LoadTemplate(QStringLiteral("Raw.CalibrateInstrument2"), 0)) return;
    reports.SetListValue(QStringLiteral("LEVEL"), m_zeroLevel);
    reports.SetListValue(QStringLiteral("RADIUS"), m_radius);
    for (size_t k = 0; k < m_adjusted.size(); ++k) {
        const KxCalibPillar& p = m_adjusted[k];
        const std::array<double, 2> position = ToProject(p.e, p.n);
        reports.SetListValue(QStringLiteral("$NAME"), p.name);
        reports.SetListValue(QStringLiteral("EAST"), position[0]);
        reports.SetListValue(QStringLiteral("NORTH"), position[1]);
        reports.SetListValue(QStringLiteral("HEIGHT"), p.h);
        // The sigma belongs to the direction of the line and is split into its east and north
        // parts: 0.001 m with cosine 0.6 and sine 0.8 gives 0.0006 and 0.0008.
        reports.SetListValue(QStringLiteral("ESIGMA"), std::fabs(m_pillarSigma[k] * m_cos));
        reports.SetListValue(QStringLiteral("NSIGMA"), std::fabs(m_pillarSigma[k] * m_sin));
        reports.SetListValue(QStringLiteral("$KNOWN"), m_pillarEstimated[k] ? kxcalib::TextPart(21791, 1) : QString());
    }
    reports.OutputList(1);
}

void KxEdmCalibration::ReportResiduals(KxReports& reports) const
{
    if (!reports.LoadTemplate(QStringLiteral("Raw.CalibrateInstrument3"), 0)) return;
    int from = -1;
    for (size_t i = 0; i < m_observations.size(); ++i) {
        const KxCalibObservation& o = m_observations[i];
        // A change of station closes the list before it and opens a new one; -1 makes the first
        // observation do so too. Observations are taken in loading order, so a pillar occupied
        // again later gets a second list.
        if (o.from != from) {
            reports.OutputList(1);
            if (!reports.LoadTemplate(QStringLiteral("Raw.CalibrateInstrument4"), 0)) return;
            from = o.from;
            reports.SetListValue(QStringLiteral("$SNAME"), m_adjusted[static_cast<size_t>(from)].name);
        }
        const KxCalibResidual& r = m_residuals[i];
        reports.SetListValue(QStringLiteral("$TNAME"), m_adjusted[static_cast<size_t>(o.to)].name);
        reports.SetListValue(QStringLiteral("DIST1"), r.dist);
        reports.SetListValue(QStringLiteral("CORR1"), r.meteo);
        reports.SetListValue(QStringLiteral("CORR2"), r.instrument);
        reports.SetListValue(QStringLiteral("CORR3"), r.prism);
        reports.SetListValue(QStringLiteral("DIST2"), r.corrected);
        reports.SetListValue(QStringLiteral("DIST3"), r.computed);
        reports.SetListValue(QStringLiteral("RESIDUAL"), r.Residual());
    }
    // Puts out the list of the last station, which no change of station has closed.
    reports.OutputList(1);
}

bool KxEdmCalibration::StoreCalibration(KxInstruments& table) const
{
    std::unique_ptr<KxInstrument> record = MakeCalibratedRecord();
    return record && StoreRecord(table, std::move(record));
}

// Returns a copy of the instrument with the adjusted values, or null before a successful Compute.
// The caller owns it and may change it before StoreRecord.
std::unique_ptr<KxInstrument> KxEdmCalibration::MakeCalibratedRecord() const
{
    if (!m_computed || !m_instrument) return nullptr;
    auto record = std::make_unique<KxInstrument>(1);
    m_instrument->CopyTo(*record);
    for (int i = 0; i < KxInstrument::kValueCount; ++i)
        record->SetValue(i, m_output[static_cast<size_t>(i)]);
    return record;
}

// Overwrites the entry with the same key, or adds the record as a new one, then saves the table.
// False means that the record was not accepted or the saving failed.
bool KxEdmCalibration::StoreRecord(KxInstruments& table, std::unique_ptr<KxInstrument> record)
{
    const QString key = record->GetKey();
    if (auto* existing = static_cast<KxInstrument*>(table.GetData(key, table.GetDefaultScope(0)))) {
        record->CopyTo(*existing);
        table.SetModified(1);
    } else if (table.AddInstrument(record.get())) {
        // The table has taken the pointer, so ownership is given up only now; if AddInstrument
        // refuses, the record is freed here.
        record.release();
    } else {
        return false;
    }
    return table.SaveData() != 0;
}
