// The evaluation of one levelling section: the checks of its sight distances, of the two scales of its staves
// and of its set-up count, its rows in the list file and its height-difference targets.

#include "niv/KxNivPart.h"

#include "app/KxReports.h"
#include "niv/KxNivEvaluateReport.h"
#include "niv/KxNivEvaluateTexts.h"
#include "niv/KxNivEvaluateTolerance.h"
#include "obs/KxObsTarget.h"
#include "points/KxPointArray.h"
#include "rawfile/KxNivFile.h"
#include "staves/KxStaffReading.h"
#include "staves/KxStaves.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace kxnivevaluatepart
{
/// Limits at or below this switch a check off.
constexpr double kNoLimit = 1e-6;
/// The station test: the two scales of a set-up may differ by three times the standard deviation of a set-up of
/// 100 m (sigma per square root of km times the square root of 0.1).
constexpr double kStationTestFactor = 3 * 0.31622776601683794;
/// The flags of a levelled target: distance, height difference and standard deviations.
constexpr std::uint32_t kTargetFlags = kxObsDistance | kxObsHeight | kxObsSigmas;

// Change points have no lasting name to refer to, so only sights that pass this test become
// targets.
bool IsNamed(const NIVSIGHT& sight)
{
    return KxNivFile::IsChangePoint(sight.name) == 0;
}

// The distance and dH count from the start of the section, not from the last set-up. sigmaE
// carries the set-up number instead of a deviation. sigmaDH grows with the root of the distance in
// kilometres: at 250 m it is half of sigmaKm.
KxObsTarget Target(const NIVSIGHT& sight, double distance, double dH, int setUps, double sigmaKm)
{
    KxObsTarget t;
    t.name = sight.name.trimmed();
    t.flags = kTargetFlags;
    t.e = distance;
    t.dH = dH;
    t.sigmaE = setUps;
    t.sigmaDH = sigmaKm * std::sqrt(distance / 1000);
    t.objInfo = sight.info;
    return t;
}
} // namespace kxnivevaluatepart

// The checks only warn and never stop the run. A return of 0 comes from BuildTargets alone, and
// the section is then not marked as evaluated and keeps its station targets.
int KxNivPart::Evaluate(double correction, int importDiffs, int reportType, KxFeedback* dialog, double progStart,
                        double progRange)
{
    CheckStationTest();
    // Keeps the index into maxSumDiff within 0 to 3; type 0 is checked with the limit of type 1.
    // The tests below use the type as it was passed, so type 0 writes no table, and neither do
    // types 3 and 4.
    const int type = std::clamp(reportType, 1, 4);
    CheckDistances(m_params.maxSetupDiff, m_params.maxSumDiff[std::size_t(type - 1)]);
    if (reportType >= 2) CheckSetupCount();
    if (KxReports* reports = GetReports()) {
        KxNivEvaluateReport report(*this, *reports);
        if (reportType == 2) report.ReportTwoScale(correction);
        if (reportType == 1) report.ReportSimple(correction);
    }
    if (importDiffs && !BuildTargets(dialog, progStart + 0.9 * progRange, 0.1 * progRange)) return 0;
    m_state = kEvaluated;
    RemoveStationTargets();
    return 1;
}

// Gives the misclosure with its sign reversed, per metre: +0.006 m over 1200 m yields -0.000005.
// The result is 0 for an empty section, for different end names, for no distance, which would
// otherwise divide by zero, and for a misclosure beyond the tolerance, which is left
// undistributed.
double KxNivPart::GetLoopCorrection() const
{
    if (m_sights.isEmpty() || KxPointArray::CompareName(GetFirstName(), GetLastName()) != 0) return 0;
    const double w = GetHeightDifference();
    const double distance = GetDistanceSum();
    if (distance <= 0 || std::fabs(w) > KxNivEvaluateTolerance(m_services.settings).Get(distance)) return 0;
    return -w / distance;
}

// Walks the sights once with two running values, g for the distance and d for the height, both
// from the first point. During a set-up d is the height of the line of sight; after the fore sight
// it is that of the new point. A cancelled run returns 0 and leaves the targets built so far.
int KxNivPart::BuildTargets(KxFeedback* dialog, double progStart, double progRange)
{
    m_record.targets.clear();
    ReleaseSort();
    if (m_sights.isEmpty()) return 1;
    const NIVSIGHT& first = m_sights.front();
    SetName(first.name.trimmed());
    SetInfo(first.info);
    // The loop correction goes with every back and fore sight distance, the first back sight's included, so that
    // a closed loop closes.
    const double x = GetLoopCorrection();
    // The first sight is taken as the opening back sight whatever its kind, which is why the loop
    // below starts at 1.
    double g = KxNivEvaluateReport::Levelled(first.distance);
    double d = ReducedReading(first) + g * x;
    // Set-ups are numbered downwards from -1, the opening one; each further back sight takes one
    // off. The lambda captures by reference and so sees the current number.
    int setUps = -1;
    const auto target = [&](const NIVSIGHT& s, double distance, double dH) {
        if (!kxnivevaluatepart::IsNamed(s)) return;
        // A repeated name is only warned of; the second target is appended all the same.
        if (FindTarget(s.name, false) >= 0) kxnivevaluate::Warn(GetReports(), 22421, GetName(), s.name.trimmed());
        m_record.targets.append(kxnivevaluatepart::Target(s, distance, dH, setUps, m_params.sigmaKm));
    };
    const qsizetype n = m_sights.size();
    for (qsizetype i = 1; i < n; ++i) {
        if (dialog && !dialog->Progress(progStart + progRange * double(i) / double(n))) return 0;
        const NIVSIGHT& s = m_sights[i];
        const double distance = KxNivEvaluateReport::Levelled(s.distance);
        switch (s.kind) {
        case kBack:
            // After a first set-up of 1.500 back and 1.200 fore at 30 m each, g is 60 and d 0.300
            // without correction. A back reading of 1.400 lifts d to 1.700, and a fore reading of
            // 1.100 brings it to 0.600.
            g += distance;
            d += ReducedReading(s) + distance * x;
            --setUps;
            break;
        case kFore:
            g += distance;
            d += distance * x - ReducedReading(s);
            target(s, g, d);
            break;
        case kSide:
            // A side sight leaves g and d untouched, so the next sights continue from the same
            // set-up. Its own distance enters the target's distance but not the loop correction.
            target(s, g + distance, d - ReducedReading(s));
            break;
        default:
            break;
        }
    }
    return 1;
}

// Works on the stored distances, without the substitute that Levelled gives for very short ones.
// Each fore sight is compared with the latest back sight, the sums once at the end.
void KxNivPart::CheckDistances(double maxSetup, double maxSum)
{
    double backSum = 0, foreSum = 0, back = 0;
    for (const NIVSIGHT& s : m_sights) {
        if (s.kind == kBack) {
            back = s.distance;
            backSum += s.distance;
        } else if (s.kind == kFore) {
            foreSum += s.distance;
            const double difference = std::fabs(s.distance - back);
            if (maxSetup > kxnivevaluatepart::kNoLimit && difference > maxSetup)
                kxnivevaluate::Warn(GetReports(), 22410, s.line, difference, maxSetup);
        }
    }
    const double difference = std::fabs(foreSum - backSum);
    if (maxSum > kxnivevaluatepart::kNoLimit && difference > maxSum)
        kxnivevaluate::Warn(GetReports(), 22411, GetFirstName(), GetLastName(), difference, maxSum);
}

// Compares the height difference of each set-up from the first scale with that from the second.
// Set-ups where either sight has only one scale are left out. With a sigmaKm of 0.001 m the limit
// is about 0.00095 m.
void KxNivPart::CheckStationTest()
{
    const double limit = kxnivevaluatepart::kStationTestFactor * m_params.sigmaKm;
    const NIVSIGHT* back = nullptr;
    for (qsizetype i = 0; i < m_sights.size(); ++i) {
        const NIVSIGHT& s = m_sights[i];
        if (s.kind == kBack) back = &s;
        if (s.kind != kFore || !back) continue;
        STAFFREDUCTION b, f;
        if (KxNivEvaluateReport::Reduce(*this, *back, b) != 2 || KxNivEvaluateReport::Reduce(*this, s, f) != 2)
            continue;
        // Each difference stays within one scale, so a constant offset between the two scales
        // cancels out.
        const double dL = b.LENL - f.LENL;
        const double dR = b.LENR - f.LENR;
        if (std::fabs(dL - dR) <= limit) continue;
        kxnivevaluate::Warn(GetReports(), 22416, GetDisplayName(back - m_sights.constData()).trimmed(),
                            GetDisplayName(i).trimmed(), b.OBSL, f.OBSL, dL, b.OBSR, f.OBSR, dR);
    }
}

void KxNivPart::CheckSetupCount()
{
    const auto setUps =
        std::count_if(m_sights.begin(), m_sights.end(), [](const NIVSIGHT& s) { return s.kind == kFore; });
    // Set-ups are counted by their fore sights; a section without any counts as even.
    if (setUps % 2 == 1) kxnivevaluate::Warn(GetReports(), 22419, GetFirstName(), GetLastName());
}

// Prints the heading once. KxNivData::Evaluate hands the flag on from line to line, so later lines
// skip it. The flag is set before the template is loaded, so a failed attempt is not repeated.
int KxNivPart::ListStartEvaluation(const QMap<int, QString>* labels)
{
    if (m_startListed) return 1;
    m_startListed = true;
    KxReports* reports = GetReports();
    if (!reports || !reports->LoadTemplate(QStringLiteral("Niv.StartEvaluation"), 1)) return 0;
    const QFileInfo file(m_fileName);
    reports->SetListValue(QStringLiteral("$PATH"), m_fileName.isEmpty() ? QString() : file.absolutePath());
    reports->SetListValue(QStringLiteral("$FILE"), file.fileName());
    KxNivEvaluateReport::SetReportLabels(*reports, labels);
    reports->OutputList(1);
    if (m_staves && m_usedStaves && m_usedStaves->GetSize() > 0) m_staves->ListStaves(*reports, m_usedStaves);
    return 1;
}
