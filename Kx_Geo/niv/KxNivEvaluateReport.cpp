/*
 * Turns the sights of a section into rows of the list file, either one row per sight or one per
 * set-up with both staff scales. Both tables collect the values of a row first and then write them
 * in a fixed field order, as the templates need it. The static helpers also serve the checks and
 * targets of the section and the header of the line, so readings, distances and labels are treated
 * alike in all of them. The loop correction is passed in per metre, and the tables neither change
 * the sights nor raise warnings.
 */
#include "niv/KxNivEvaluateReport.h"

#include "app/KxReports.h"
#include "rawfile/KxNivFile.h"
#include "staves/KxStaffReading.h"
#include "staves/KxStaves.h"
#include "utilities/KxStrings.h"

#include <QMap>
#include <QVariant>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace kxnivevaluatereport
{
/// Corrections and the rows' correction columns are left out below this (per metre).
constexpr double kNoCorrection = 1e-12;
/// Limits at or below this switch a check off.
constexpr double kNoLimit = 1e-6;
// The order here is the order of writing. A value set under a name that is missing from this list
// is dropped without notice.
constexpr const char* kSimpleFields[] = {"$NAME", "BACK", "FORE",    "INTER",    "STAFF",   "HDIFF", "DIST",
                                         "CORR",  "RISE", "DISTMAX", "$DISTREM", "HEIGHT1", "SHIFT", "HEIGHT2"};
constexpr const char* kTwoScaleFields[] = {"$NAME",  "STAFF1", "STAFF2", "DIST1",  "DIST2",  "LEFT1",   "LEFT2",
                                           "LCORR1", "LCORR2", "RIGHT1", "RCORR1", "RIGHT2", "RCORR2",  "LRISE",
                                           "RRISE",  "TCORR",  "HDIFF",  "CORR",   "RISE",   "DISTMAX", "$DISTREM"};

/// One row of a table template. Every field of the row is set exactly once, in the order given, since a field set
/// again begins the next row; a field without a value is set as an empty text.
class Row
{
public:
    // The three overloads keep the type of the value for Write. An int fits the double and the
    // 64-bit version equally well and does not compile, hence the casts of the staff numbers.
    // Setting a field twice here just replaces its value.
    void Set(const char* field, double value) { m_values[QLatin1String(field)] = value; }
    void Set(const char* field, std::int64_t value) { m_values[QLatin1String(field)] = qlonglong(value); }
    void Set(const char* field, const QString& text) { m_values[QLatin1String(field)] = text; }
    template <std::size_t N> void Write(KxReports& reports, const char* const (&fields)[N]) const
    {
        for (const char* name : fields) {
            const QString field = QLatin1String(name);
            // A field that was not set yields an invalid variant, whose text is empty; it ends in
            // the last branch and fills its column with nothing.
            const QVariant value = m_values.value(field);
            if (value.typeId() == QMetaType::Double)
                reports.SetListValue(field, value.toDouble());
            else if (value.typeId() == QMetaType::LongLong)
                reports.SetListValue(field, std::int64_t(value.toLongLong()));
            else
                reports.SetListValue(field, value.toString());
        }
    }

private:
    QMap<QString, QVariant> m_values;
};

bool IsChangePoint(const NIVSIGHT& sight)
{
    return KxNivFile::IsChangePoint(sight.name) != 0;
}

/// DISTMAX and "$DISTREM" of a fore sight: the limit of a set-up's distances and the mark of one beyond it.
void SetDistanceLimit(Row& row, const NIVPARAMS& params, double distance, double backDistance)
{
    // With the check off, both columns stay empty.
    if (params.maxSetupDiff <= kNoLimit) return;
    row.Set("DISTMAX", params.maxSetupDiff);
    if (std::fabs(distance - backDistance) > params.maxSetupDiff) row.Set("$DISTREM", QStringLiteral("!!!!"));
}
} // namespace kxnivevaluatereport

int KxNivEvaluateReport::Reduce(const KxNivPart& part, const NIVSIGHT& sight, STAFFREDUCTION& result)
{
    NIVREADING reading;
    reading.staff = sight.staff;
    reading.twoReadings = sight.twoScale;
    reading.first = sight.reading;
    reading.second = sight.reading2;
    reading.temperature = sight.temperature;
    if (KxStaves* staves = part.GetStaves()) return staves->ReduceReading(reading, result);
    const bool two = sight.twoScale != 0;
    const double mean = two ? (sight.reading + sight.reading2) * 0.5 : sight.reading;
    result = STAFFREDUCTION{sight.reading, sight.reading2, 0, 0, sight.reading, sight.reading2, mean, 0, mean};
    return two ? 2 : 1;
}

// Replaces a distance that is too short to be real by a fixed one, so that the sight still counts
// in the sums and the correction. The limits of the set-ups and the DIST columns use the stored
// value instead.
double KxNivEvaluateReport::Levelled(double distance)
{
    return distance < KxNivPart::kShortestDistance ? KxNivPart::kUnknownDistance : distance;
}

void KxNivEvaluateReport::SetReportLabels(KxReports& reports, const QMap<int, QString>* labels)
{
    // The keys are 11 to 16, 21 to 26 and 31 to 36. A map that is passed must hold all 18, or the
    // call throws; without a map the fields are set to empty texts.
    for (const int group : {10, 20, 30})
        for (int n = group + 1; n <= group + 6; ++n) {
            QString label, entry;
            if (labels) {
                const auto it = labels->constFind(n);
                if (it == labels->constEnd()) throw std::out_of_range("KxNivEvaluateReport::SetReportLabels");
                // An entry holds label and value, divided by a bar: "A|B" under 11 gives $LABEL11
                // = A and $ENTRY11 = B.
                label = StrPart(*it, 0, u'|');
                entry = StrPart(*it, 1, u'|');
            }
            reports.SetListValue(QStringLiteral("$LABEL%1").arg(n), label);
            reports.SetListValue(QStringLiteral("$ENTRY%1").arg(n), entry);
        }
}

// Writes a row for every sight except the profile sights. The height columns need a known height
// at both ends of the section.
int KxNivEvaluateReport::ReportSimple(double x)
{
    using namespace kxnivevaluatereport;
    if (!m_reports.LoadTemplate(QStringLiteral("Niv.EvaluateLine3"), 0)) return 0;
    const bool corrected = std::fabs(x) > kNoCorrection;
    const bool heights = m_part.GetStartLevel() > 0 && m_part.GetEndLevel() > 0;
    const double start = m_part.GetStartHeight();
    const double shift = m_part.GetShift();
    // The part of the known height difference that the levelling did not reach, per metre. Known
    // heights 2.010 apart, a levelled 2.000 and 500 m give 0.00002.
    const double k =
        heights ? (m_part.GetEndHeight() - start - m_part.GetHeightDifference()) / m_part.GetDistanceSum() : 0;
    // e and f hold the distance and reading of the current back sight, g the distance run so far.
    // eStored keeps the unreplaced distance for the limit check.
    double e = 0, eStored = 0, f = 0, g = 0, backSum = 0, foreSum = 0;
    for (std::int64_t n = 0; n < m_part.GetSightCount(); ++n) {
        const NIVSIGHT& s = *m_part.GetSightPtr(n);
        if (s.kind == NIVSIGHT::kProfile) continue;
        const double r = m_part.ReducedReading(s);
        const double d = Levelled(s.distance);
        Row row;
        row.Set("$NAME", m_part.GetDisplayName(n));
        row.Set("STAFF", std::int64_t(s.staff));
        row.Set("DIST", s.distance);
        if (s.kind == NIVSIGHT::kBack) {
            e = d;
            eStored = s.distance;
            f = r;
            g += d;
            backSum += r;
            row.Set("BACK", r);
            if (heights && m_part.IsFirstOfLine() && !IsChangePoint(s)) {
                row.Set("HEIGHT1", start - shift);
                row.Set("SHIFT", shift);
                row.Set("HEIGHT2", start);
            }
            row.Write(m_reports, kSimpleFields);
            continue;
        }
        const bool fore = s.kind == NIVSIGHT::kFore;
        if (fore) {
            g += d;
            foreSum += r;
            row.Set("FORE", r);
            row.Set("HDIFF", f - r);
            SetDistanceLimit(row, m_part.GetParameters(), s.distance, eStored);
        } else {
            row.Set("INTER", r);
        }
        if (corrected) {
            // The correction covers both sights: 30 m back and 20 m fore at -0.00001 per metre
            // give -0.0005.
            const double corr = (e + d) * x;
            row.Set("CORR", corr);
            if (fore) row.Set("RISE", corr + f - r);
        }
        if (heights && !IsChangePoint(s)) {
            // The reading of a side sight is taken off for its own row only and never enters
            // foreSum. From 100.000 without shift, 1.500 back and 0.900 to the side give 100.600.
            const double height1 = start - shift + backSum - foreSum - (fore ? 0 : r);
            // The shift grows with the distance run, so HEIGHT2 meets the known end height once g
            // has reached the distance sum.
            const double rowShift = k * g + shift;
            row.Set("HEIGHT1", height1);
            row.Set("SHIFT", rowShift);
            row.Set("HEIGHT2", height1 + rowShift);
        }
        row.Write(m_reports, kSimpleFields);
    }
    return m_reports.OutputList(1);
}

// Writes one row per set-up, under the name of its back sight, as soon as the fore sight is
// reached. Side sights and a fore sight without a back sight before it give no row.
int KxNivEvaluateReport::ReportTwoScale(double x)
{
    using namespace kxnivevaluatereport;
    if (!m_reports.LoadTemplate(QStringLiteral("Niv.EvaluateLine4"), 0)) return 0;
    const NIVSIGHT* back = nullptr;
    std::int64_t backIndex = 0;
    for (std::int64_t n = 0; n < m_part.GetSightCount(); ++n) {
        const NIVSIGHT& s = *m_part.GetSightPtr(n);
        if (s.kind == NIVSIGHT::kBack) {
            back = &s;
            backIndex = n;
        }
        if (s.kind != NIVSIGHT::kFore || !back) continue;
        STAFFREDUCTION b, f;
        const bool twoBack = Reduce(m_part, *back, b) == 2;
        const bool twoFore = Reduce(m_part, s, f) == 2;
        Row row;
        row.Set("$NAME", m_part.GetDisplayName(backIndex));
        row.Set("STAFF1", std::int64_t(back->staff));
        row.Set("STAFF2", std::int64_t(s.staff));
        row.Set("DIST1", back->distance);
        row.Set("DIST2", s.distance);
        row.Set("LEFT1", b.OBSL);
        row.Set("LEFT2", f.OBSL);
        row.Set("LCORR1", b.CORL);
        row.Set("LCORR2", f.CORL);
        // The columns of the second scale are filled for each sight on its own, but RRISE needs
        // both sights to have it.
        if (twoBack) {
            row.Set("RIGHT1", b.OBSR);
            row.Set("RCORR1", b.CORR);
        }
        if (twoFore) {
            row.Set("RIGHT2", f.OBSR);
            row.Set("RCORR2", f.CORR);
        }
        row.Set("LRISE", b.LENL - f.LENL);
        if (twoBack && twoFore) row.Set("RRISE", b.LENR - f.LENR);
        row.Set("TCORR", b.TEMP - f.TEMP);
        row.Set("HDIFF", b.LENO - f.LENO);
        // RISE starts from the final reduced lengths and takes in the loop correction of both
        // sight distances, while HDIFF above stays free of it.
        double rise = b.LEN - f.LEN;
        if (std::fabs(x) > kNoCorrection) {
            const double corr = (Levelled(back->distance) + Levelled(s.distance)) * x;
            row.Set("CORR", corr);
            rise += corr;
        }
        row.Set("RISE", rise);
        SetDistanceLimit(row, m_part.GetParameters(), s.distance, back->distance);
        row.Write(m_reports, kTwoScaleFields);
    }
    return m_reports.OutputList(1);
}
