// KxEllPosition: the computation of one position along the alignment with its lists, and its profile for the
// REB data file.

#include "profile_plans/KxEllPosition.h"

#include "api/KxProfile.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "profile_plans/KxEllingGeometry.h"
#include "api/KxProfileSet.h"
#include "profile_plans/KxEllingIntegration.h"
#include "profile_plans/KxEllingPlans.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxellpositioncompute
{
constexpr unsigned kWarningsPicture = 1090;
constexpr unsigned kWarningsHelp = 17910;
constexpr double kNoDistance = 0.0001;
// Smallest difference between the correction factors before and after a station that earns the
// station a second row.
constexpr double kFactorChange = 0.01;
constexpr int kWarning = 2;
// The answer that opens the error report; it corresponds to the second button label of
// kWarningsText.
constexpr std::int64_t kShowButton = 2;
constexpr double kRebTolerance = 5e-5;
/// The highest point number of a line; counter-clockwise lines are numbered down from it.
constexpr int kLastPointNumber = 99;

// A surface with "3a" gives "Profile.EllingSurf3a", a volume "Profile.Elling3a". Both arguments go
// into one arg call, so inserted text is not searched for placeholders again.
QString Template(int kind, const char* number)
{
    return QStringLiteral("Profile.Elling%1%2")
        .arg(kind == KxEllingGeometry::kSurface ? QStringLiteral("Surf") : QString(), QString::fromLatin1(number));
}

/// Loads the template (start 0); false when the data set has none (nothing is written then).
bool Load(KxReports* reports, const QString& name)
{
    // Null reports fail here too, so the callers that go through Load need no test of their own
    // before writing.
    return reports && reports->LoadTemplate(name, 0) == 1;
}

/// Writes a template without fields.
void Output(KxReports* reports, const QString& name)
{
    if (Load(reports, name)) reports->OutputList(1);
}

/// The point rows of one line (or a zero profile's points) in the detailed pass.
void WritePoints(KxReports* reports, const std::vector<double>& xs, const std::vector<double>& ys, int line)
{
    // The template is loaded only when there are points, so an empty line leaves no empty list
    // behind.
    if (xs.empty() || !Load(reports, QStringLiteral("Profile.Elling6"))) return;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        // The same three fields are set once per point and the list is put out once after the
        // loop, so each pass adds a row to the same list.
        reports->SetListValue(QStringLiteral("EAST"), xs[k]);
        reports->SetListValue(QStringLiteral("NORTH"), ys[k]);
        reports->SetListValue(QStringLiteral("LINE"), line);
    }
    reports->OutputList(1);
}
} // namespace kxellpositioncompute

double KxEllPosition::Radius(const KxAxis* axis, double station, KxReports* reports) const
{
    // A radius of 0 stands for no alignment, so the lists show 0 in that case.
    if (!axis) return 0.0;
    bool outside = false;
    const double radius = KxEllingGeometry::GetAxisRadius(axis, station, &outside);
    // The error is only a notice; the radius found is returned all the same. Each call outside the
    // alignment writes its own, so one station can bring two, one for each side.
    if (outside && reports) reports->WriteError(kxellpositioncompute::kWarning, Module(), kOutsideText, axis->GetName(), station);
    return radius;
}

KxProfileSet* KxEllPosition::PlanOf(std::int64_t i, const KxEllingPlans* plans, int firstPass,
                                    KxReports* reports) const
{
    const Station& station = m_stations[static_cast<std::size_t>(i)];
    // A zero profile is left out before the search, so it never causes the missing plan warning.
    if (!plans || station.zero) return nullptr;
    KxProfileSet* plan = plans->FindProfileSheet(*station.profile);
    if (plan && firstPass) plan->SetRedraw(0);
    // Limited to the first pass, so that a second pass over the same stations does not repeat the
    // warning.
    if (!plan && firstPass && reports)
        reports->WriteError(kxellpositioncompute::kWarning, Module(), kNoPlanText, GetName(), station.text);
    return plan;
}

KxEllPosition::SectionResult KxEllPosition::MeasureStation(std::int64_t i, const KxAxis* axis, int detailed,
                                                           Entries* entries, KxReports* reports, KxProfileSet* plan)
{
    using namespace kxellpositioncompute;
    // Taken through CurrentLines rather than straight from the list, because the profile's points
    // may have changed since the list was built without making it dirty.
    const Station& station = CurrentLines(static_cast<std::size_t>(i));
    KxProfile& profile = *station.profile;
    SectionResult result;
    if (detailed) Output(reports, QStringLiteral("Profile.Elling5"));
    const std::vector<int>& numbers = station.numbers;
    const std::vector<KxEllingGeometry::Line>& lines = station.lines;
    // A zero profile contributes only a centroid; its value stays 0. Without a complete point the
    // centroid stays (0, 0) and no neighbour is taken.
    if (station.zero) {
        double x = 0.0, y = 0.0;
        std::size_t count = 0;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            for (std::size_t j = 0; j < lines[k].xs.size(); ++j) {
                x += lines[k].xs[j];
                y += lines[k].ys[j];
                ++count;
            }
            if (detailed) WritePoints(reports, lines[k].xs, lines[k].ys, numbers[k]);
        }
        if (count > 0) result.centroid = KxPoint(x / static_cast<double>(count), y / static_cast<double>(count));
        // With a count of 1 the sum x is the point's own offset. An offset of 0.00005 asks the
        // integration for the neighbour's centroid, 0.00015 is set to exactly 0, and 3.2 is used
        // as it stands. This lets a true zero distance be told from one not given.
        if (count == 1 && x < kNoDistance) result.takesNeighbour = true;
        else if (count == 1 && x <= 2 * kNoDistance) result.centroid.x = 0.0;
        if (detailed) Output(reports, QStringLiteral("Profile.Elling4"));
        return result;
    }
    // With a single line its value equals that of the section, which WriteStationRows lists
    // anyway, so the rows per line are written only for two or more.
    const bool several = lines.size() > 1;
    // The alignment's curvature at the station, asked once for all its lines.
    const double curvature = axis ? axis->GetCurvature(profile.GetStation()) : 0.0;
    // The callback gets the index of the line, which also finds its range and number. It captures
    // by reference and relies on running while MeasureSection does.
    const KxEllingGeometry::Measure section = KxEllingGeometry::MeasureSection(
        lines, m_kind, [&](std::size_t k, const KxEllingGeometry::Measure& line) {
            double radius = 0.0;
            // A line that fails the radius check is reported but not taken out: its entry, its
            // rows and its share of the section remain.
            if (!KxEllingGeometry::CheckEllingRadius(curvature, station.ranges[k], &radius) && reports)
                reports->WriteError(kWarning, Module(), kRadiusText, profile.GetStation(), radius);
            // The entry holds a pointer to this position, so the position must outlive the
            // entries. Sections without a plan leave none.
            if (entries && plan) (*entries)[plan].push_back(EllPOS{this, line.value});
            if (!detailed) return;
            WritePoints(reports, lines[k].xs, lines[k].ys, numbers[k]);
            if (several && Load(reports, Template(m_kind, "7"))) {
                reports->SetListValue(m_kind == KxEllingGeometry::kSurface ? QStringLiteral("LENGTH")
                                                                             : QStringLiteral("AREA"),
                                      line.value);
                reports->OutputList(1);
            }
        });
    if (detailed) Output(reports, QStringLiteral("Profile.Elling4"));
    // takesNeighbour stays false here; only a zero profile can ask for it.
    result.value = section.value;
    result.centroid = section.centroid;
    return result;
}

// The fields move up one dimension for a volume: a surface lists LENGTH, DAREA and AREA where a
// volume lists AREA, DVOL and VOLUME. AREA is thus the running total in one form and the section's
// value in the other.
void KxEllPosition::WriteStationRows(const KxAxis* axis, double station, const SectionResult& section,
                                     double before, double after, double quantity, double total, double interval,
                                     KxReports* reports)
{
    using namespace kxellpositioncompute;
    if (!reports) return;
    const bool surface = m_kind == KxEllingGeometry::kSurface;
    if (Load(reports, Template(m_kind, "3"))) {
        reports->SetListValue(QStringLiteral("STAT"), station);
        reports->SetListValue(QStringLiteral("CEAST"), section.centroid.x);
        reports->SetListValue(QStringLiteral("CNORTH"), section.centroid.y);
        reports->SetListValue(surface ? QStringLiteral("LENGTH") : QStringLiteral("AREA"), section.value);
        reports->SetListValue(QStringLiteral("DSTAT"), interval);
        // The radius is taken a small step before the station, so that it matches the factor
        // before it where the curvature jumps at the station itself.
        reports->SetListValue(QStringLiteral("RADIUS"), Radius(axis, station - KxEllingIntegration::kFactorStep, reports));
        reports->SetListValue(QStringLiteral("KFACT"), before);
        reports->SetListValue(surface ? QStringLiteral("DAREA") : QStringLiteral("DVOL"), quantity);
        reports->SetListValue(surface ? QStringLiteral("AREA") : QStringLiteral("VOLUME"), total);
        reports->OutputList(1);
    }
    // Factors of 1.000 and 1.025 give a second row for the far side, 1.000 and 1.008 do not. Load
    // stands last so that the template is loaded only when the row is really written.
    if (!axis || std::fabs(after - before) <= kFactorChange || !Load(reports, Template(m_kind, "3a"))) return;
    reports->SetListValue(QStringLiteral("STAT"), station);
    reports->SetListValue(QStringLiteral("RADIUS"), Radius(axis, station + KxEllingIntegration::kFactorStep, reports));
    reports->SetListValue(QStringLiteral("KFACT"), after);
    reports->OutputList(1);
}

int KxEllPosition::Compute(const KxEllingPlans* plans, const KxAxis* axis, int pointStation, int detailed,
                           int firstPass, Entries* entries, KxReports* reports, const Progress& progress)
{
    using namespace kxellpositioncompute;
    // Another kind leaves before anything is changed, so earlier results stay as they were.
    if (m_kind != KxEllingGeometry::kVolume && m_kind != KxEllingGeometry::kSurface) return 0;
    // The reports are passed on here so that a rebuild can write its line errors; the later
    // queries find the list clean and do not rebuild it without them.
    UpdateStations(reports);
    // A reference to the member, so resetting and updating it below changes the result itself. It
    // is set to 0 before the count is tested, so too few stations give 0 and not an old total.
    double& total = m_kind == KxEllingGeometry::kSurface ? m_surface : m_volume;
    total = 0.0;
    if (GetSelectedCount() < 2) return 1;
    if (Load(reports, Template(m_kind, "2"))) {
        reports->SetListValue(QStringLiteral("$NAME"), m_projectName);
        reports->SetListValue(QStringLiteral("$POSNO"), GetCode());
        reports->SetListValue(QStringLiteral("$POSNAME"), GetName());
        reports->OutputList(1);
    }
    // Opens the count of messages for this position. EndSumReport must close it, which is why the
    // loop below is left by break and not by return.
    if (reports) reports->StartSumReport();
    KxEllingIntegration integration(axis, reports);
    for (std::size_t k = 0; k < m_stations.size(); ++k) {
        if (!m_stations[k].selected) continue;
        // The next section's lines (or its points, when they must be read anew) come while this one is measured.
        if (k + 1 < m_stations.size()) PrefetchStation(m_stations[k + 1]);
        const auto i = static_cast<std::int64_t>(k);
        const SectionResult section = MeasureStation(i, axis, detailed, entries, reports, PlanOf(i, plans, firstPass, reports));
        KxEllingIntegration::Section input;
        // Only the station used for integration and lists changes with the mode; the curvature for
        // the radius check is still asked at the profile's own station.
        input.station = pointStation ? GetMeanPointStation(*m_stations[k].profile) : m_stations[k].profile->GetStation();
        input.value = section.value;
        input.centroid = section.centroid;
        input.takesNeighbour = section.takesNeighbour;
        // The integration keeps a running state from section to section, so the stations must be
        // added in list order and each only once.
        const KxEllingIntegration::Row row = integration.Add(input);
        // The row's centroid replaces the measured one, because a section that takes its
        // neighbour's centroid should be listed with the one really used.
        SectionResult listed = section;
        listed.centroid = row.centroid;
        WriteStationRows(axis, input.station, listed, row.factorBefore, row.factorAfter, row.quantity, row.total,
                         row.interval, reports);
        // Stored after each station, so a cancelled run keeps the total of the sections done so
        // far.
        total = row.total;
        if (progress && !progress()) break;
    }
    Output(reports, QStringLiteral("Profile.Elling4"));
    if (!reports) return 1;
    // Read before EndSumReport closes the count. Only errors of kind 2 are included, so the notes
    // about mixed lines do not bring up the question.
    const std::int64_t warnings = reports->GetSumCount(kWarning);
    reports->EndSumReport(QString());
    if (warnings > 0 && m_feedback.Ask(Module(), kWarningsHelp, kWarningsPicture, 0, kWarningsText, m_projectName,
                                       GetCode(), warnings) == kShowButton)
        reports->ShowErrorReport(0);
    return 1;
}

std::unique_ptr<KxProfile> KxEllPosition::MakeRebProfile(std::int64_t i, bool firstLineOnly)
{
    using namespace kxellpositioncompute;
    UpdateStations();
    KxProfile& source = *m_stations.at(static_cast<std::size_t>(i)).profile;
    // Starts with the source's alignment, type and station but without its points; only the lines
    // of this position are added below.
    auto made = std::make_unique<KxProfile>(source.GetAxes(), source.GetAxisName(), source.GetType(),
                                            source.GetStation(), nullptr);
    KxUIntArray lineNumbers;
    source.GetEllingLineCount(m_position, &lineNumbers);
    std::vector<PTPROF> records;
    // The minimum covers a station without lines, where asking for the first one must still give
    // 0.
    const std::int64_t lines = firstLineOnly ? std::min<std::int64_t>(1, lineNumbers.GetSize()) : lineNumbers.GetSize();
    for (std::int64_t k = 0; k < lines; ++k) {
        const int line = static_cast<int>(lineNumbers[k]);
        source.GetEllingLine(m_position, line, records, 0);
        std::vector<double> xs, ys;
        for (const PTPROF& record : records) {
            xs.push_back(record.offset);
            ys.push_back(record.elevation);
        }
        KxPoint centroid;
        // Fewer than three points enclose no area and so have no direction; the 1.0 merely sends
        // them down the path that counts up from 1.
        const double area = records.size() < 3
                                ? 1.0
                                : KxEllingGeometry::GetPolygonArea(xs.data(), ys.data(), 0, xs.size() - 1, centroid);
        // The sign of the area gives the direction. The points keep their order and only their
        // numbers change: four points with a negative area get 99, 98, 97 and 96, with a positive
        // one 1 to 4.
        int number = area >= 0.0 ? 1 : kLastPointNumber;
        for (PTPROF& record : records) {
            // The new code goes into the copied record, so the source profile keeps its own
            // numbers.
            KxObjectTypes::GetEllingCode(m_position, line, number, &record.objInfo);
            number += area >= 0.0 ? 1 : -1;
            made->AddPoint(record, kRebTolerance);
        }
    }
    return made;
}
