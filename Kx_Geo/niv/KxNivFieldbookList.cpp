/*
 * Turns the stored sights of a levelling line into list rows by filling the fields of report
 * templates. ListLine runs the whole sequence: the header, then the rows of one section after the
 * other, then the sums. Each step loads its own template, sets the fields and sends them off with
 * OutputList, so the three calls have to stay in that order. The rows take their readings from
 * KxNivPart::ReducedReading, while the closing sums come from the section and the line themselves.
 * A missing template ends the run with 0.
 */
#include "niv/KxNivFieldbookList.h"

#include "niv/KxNivLine.h"
#include "niv/KxNivPart.h"

#include "app/KxReports.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "staves/KxStaves.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QStringList>
#include <vector>

namespace kxnivfieldbooklist
{
constexpr int kReadingDecimals = 7;
constexpr int kDistanceDecimals = 4;
constexpr int kCorrectionDecimals = 3;
constexpr int kWeatherDecimals = 3;
/// The first back sight of a section: its running distance sum is still below this.
constexpr double kFirstSightSum = 0.1;
/// Pressures above this are listed.
constexpr double kListedPressure = 100.0;
/// A time above this is a date.
constexpr double kSomeTime = 0.5;

QString Reading(double value)
{
    return FormatDouble(value, kReadingDecimals);
}

QString Distance(double value)
{
    return FormatDouble(value, kDistanceDecimals);
}

QString Correction(double value)
{
    return FormatDouble(value, kCorrectionDecimals);
}

/// Whether the sight's reading reduces on two scales: a two-scale reading, or a staff with two scales.
bool OnTwoScales(const KxNivPart& part, const NIVSIGHT& sight)
{
    // The flag of the reading decides first and needs no staff. Otherwise the staff table is
    // asked, and a section without a table or a number without a staff counts as one scale.
    if (sight.twoScale) return true;
    KxStaves* staves = part.GetStaves();
    const KxStaff* staff = staves ? staves->GetStaff(sight.staff) : nullptr;
    return staff && staff->GetScales() == 2;
}

// Counts the fore sights of all sections for the ICOUNT field of the header. A fore sight with no
// back sight before it is counted too, although the two-scale list gives it no row.
std::int64_t ForeSightCount(const KxNivLine& line)
{
    std::int64_t count = 0;
    for (std::int64_t p = 0; p < line.GetPartCount(); ++p)
        for (const NIVSIGHT& s : line.GetPart(p)->GetSights())
            count += s.kind == NIVSIGHT::kFore ? 1 : 0;
    return count;
}

/// What the header shows of the sections' first sights; a later section overrides an earlier one.
struct HeaderContext
{
    QString date;
    QString time;
    QString temperature;
    QString pressure;
};

// Each field is overridden on its own: the date can come from the second section and the
// temperature from the first, when the second one has no temperature. A field that no section
// fills stays empty and is listed empty.
HeaderContext ContextOf(const KxNivLine& line, int withTime)
{
    HeaderContext context;
    for (std::int64_t p = 0; p < line.GetPartCount(); ++p) {
        const KxNivPart& part = *line.GetPart(p);
        if (part.GetSightCount() == 0) continue;
        const NIVSIGHT& first = *part.GetSightPtr(0);
        // Date and time are set together, so they belong to the same sight. Without withTime both
        // stay empty, while temperature and pressure are still listed.
        if (withTime && first.time > kSomeTime) {
            KxTime time;
            time.SetTime(first.time, 0);
            context.date = time.FormatDate();
            context.time = time.FormatTime();
        }
        if (first.HasTemperature()) context.temperature = FormatDouble(first.temperature, kWeatherDecimals);
        if (first.pressure > kListedPressure) context.pressure = FormatDouble(first.pressure, kWeatherDecimals);
    }
    return context;
}

} // namespace kxnivfieldbooklist

KxReports* KxNivFieldbookList::ReportsOf(const KxNivLine& line)
{
    return line.GetPartCount() > 0 ? line.GetPart(0)->GetReports() : nullptr;
}

// The return value covers the whole run, but the output is written step by step: if a later
// template is missing, the header and the sections listed up to then have already gone out.
int KxNivFieldbookList::ListLine(const KxNivLine& line, KxReports& reports, int twoScale, int withTime)
{
    if (!ListHeader(line, reports, twoScale, withTime)) return 0;
    double backSum = 0;
    double foreSum = 0;
    for (std::int64_t p = 0; p < line.GetPartCount(); ++p) {
        const KxNivPart& part = *line.GetPart(p);
        if (!ListPart(part, reports, twoScale)) return 0;
        double back = 0;
        double fore = 0;
        // Hands back the back and the fore part of the section separately. They are added up over
        // the sections and subtracted only at the end: 3.2 and 1.5 back against 2.0 and 1.1 fore
        // give 4.7 - 3.1 = 1.6 for HDIFF.
        part.GetHeightDifference(&back, &fore);
        backSum += back;
        foreSum += fore;
    }
    // Loaded only after the loop, because ListPart loads the row template of each section in
    // between.
    if (!reports.LoadTemplate(twoScale ? QStringLiteral("Niv.ListLine6") : QStringLiteral("Niv.ListLine5"), 1))
        return 0;
    using namespace kxnivfieldbooklist;
    reports.SetListValue(QStringLiteral("$NAME"), line.GetLastName());
    reports.SetListValue(QStringLiteral("DSUM"), Distance(line.GetDistanceSum()));
    reports.SetListValue(QStringLiteral("DSUMBACK"), Distance(line.GetBackDistanceSum()));
    reports.SetListValue(QStringLiteral("DSUMFORE"), Distance(line.GetForeDistanceSum()));
    reports.SetListValue(QStringLiteral("BSUM"), Reading(backSum));
    reports.SetListValue(QStringLiteral("FSUM"), Reading(foreSum));
    reports.SetListValue(QStringLiteral("HDIFF"), Reading(backSum - foreSum));
    reports.OutputList(1);
    return 1;
}

int KxNivFieldbookList::ListHeader(const KxNivLine& line, KxReports& reports, int twoScale, int withTime)
{
    if (!reports.LoadTemplate(twoScale ? QStringLiteral("Niv.ListLine2") : QStringLiteral("Niv.ListLine1"), 1))
        return 0;
    using namespace kxnivfieldbooklist;
    reports.SetListValue(QStringLiteral("$NAME"), line.GetName().trimmed());
    reports.SetListValue(QStringLiteral("$NAME1"), line.GetFirstName());
    reports.SetListValue(QStringLiteral("$NAME2"), line.GetLastName());
    reports.SetListValue(QStringLiteral("$INSTR"), line.GetInstrument());
    const HeaderContext context = ContextOf(line, withTime);
    reports.SetListValue(QStringLiteral("$DATE"), context.date);
    reports.SetListValue(QStringLiteral("$TIME"), context.time);
    reports.SetListValue(QStringLiteral("TEMP"), context.temperature);
    reports.SetListValue(QStringLiteral("PRESS"), context.pressure);
    reports.SetListValue(QStringLiteral("ICOUNT"), ForeSightCount(line));
    reports.OutputList(1);
    return 1;
}

int KxNivFieldbookList::ListPart(const KxNivPart& part, KxReports& reports, int twoScale)
{
    // An empty section counts as listed; a 0 here would make ListLine stop before the remaining
    // sections and the sums.
    if (part.GetSightCount() == 0) return 1;
    return twoScale ? ListTwoScale(part, reports) : ListSimple(part, reports);
}

void KxNivFieldbookList::SetPointCode(KxReports& reports, const NIVSIGHT& sight, KxObjectTypes* types)
{
    // The text before the first bar is the code, the rest holds the attributes: "AB|1|2" gives the
    // code AB and the attribute text "1|2". Without a bar the whole text is the code and the
    // attribute text is empty.
    const qsizetype bar = sight.info.indexOf(u'|');
    const QString code = (bar < 0 ? sight.info : sight.info.left(bar)).trimmed();
    const KxObjectType* type = nullptr;
    if (!code.isEmpty() && types) type = types->GetObjectType(code, 0, 1);
    // Set even without a type, as empty text, so that every row sets these fields. The code itself
    // appears in $INFO1 whether or not a type was found for it.
    reports.SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
    reports.SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
    reports.SetListValue(QStringLiteral("$INFO1"), code);
    std::vector<QString> attributes;
    KxObjectType::AttributesToStrings(bar < 0 ? QString() : sight.info.mid(bar + 1), attributes);
    // The first attribute goes to $INFO2 because $INFO1 holds the code; the number of fields set
    // therefore varies with the sight.
    for (std::size_t a = 0; a < attributes.size(); ++a)
        reports.SetListValue(QStringLiteral("$INFO%1").arg(a + 2), attributes[a]);
}

int KxNivFieldbookList::ListSimple(const KxNivPart& part, KxReports& reports)
{
    if (!reports.LoadTemplate(QStringLiteral("Niv.ListLine3"), 1)) return 0;
    using namespace kxnivfieldbooklist;
    double distanceSum = 0;
    double backSum = 0;
    double foreSum = 0;
    double lastBack = 0;
    for (std::int64_t i = 0; i < part.GetSightCount(); ++i) {
        const NIVSIGHT& s = *part.GetSightPtr(i);
        // Skipped before anything is reduced or summed, so a profile point affects neither the
        // rows nor the running height.
        if (s.kind == NIVSIGHT::kProfile) continue;
        const double reduced = part.ReducedReading(s);
        const bool back = s.kind == NIVSIGHT::kBack;
        const bool fore = s.kind == NIVSIGHT::kFore;
        // The height is the instrument horizon minus the reading. After a back sight of 1.5 a fore
        // sight of 0.9 gives 1.5 - 0 - 0.9 = 0.6; after the next back sight of 1.2 an intermediate
        // sight of 1.0 gives 2.7 - 0.9 - 1.0 = 0.8.
        QString height;
        if (!back)
            height = Reading(backSum - foreSum - reduced);
        else if (distanceSum < kFirstSightSum)
            height = QStringLiteral("0.00000");
        // Each field once per row: a field set again starts the next row.
        reports.SetListValue(QStringLiteral("$NAME"), part.GetDisplayName(i));
        // Just one of the three reading fields is filled per row, the others are set empty.
        // Whatever is neither back nor fore sight lands in INTER.
        reports.SetListValue(QStringLiteral("BACK"), back ? Reading(reduced) : QString());
        reports.SetListValue(QStringLiteral("FORE"), fore ? Reading(reduced) : QString());
        reports.SetListValue(QStringLiteral("INTER"), !back && !fore ? Reading(reduced) : QString());
        reports.SetListValue(QStringLiteral("HDIFF"), fore ? Reading(lastBack - reduced) : QString());
        reports.SetListValue(QStringLiteral("HEIGHT"), height);
        reports.SetListValue(QStringLiteral("DIST"), Distance(s.distance));
        SetPointCode(reports, s, part.GetServices().objectTypes);
        // The sums move on only after the row is set, since the height above needs their state
        // before this sight; adding a fore reading earlier would subtract it twice. Intermediate
        // sights change no sum.
        if (s.kind == NIVSIGHT::kBack) {
            backSum += reduced;
            lastBack = reduced;
            distanceSum += s.distance;
        } else if (s.kind == NIVSIGHT::kFore) {
            foreSum += reduced;
            distanceSum += s.distance;
        }
    }
    reports.OutputList(1);
    return 1;
}

int KxNivFieldbookList::ListTwoScale(const KxNivPart& part, KxReports& reports)
{
    if (!reports.LoadTemplate(QStringLiteral("Niv.ListLine4"), 1)) return 0;
    using namespace kxnivfieldbooklist;
    double height = 0;
    std::int64_t back = -1;
    for (std::int64_t i = 0; i < part.GetSightCount(); ++i) {
        const NIVSIGHT& s = *part.GetSightPtr(i);
        if (s.kind == NIVSIGHT::kBack) back = i;
        // The back sight is kept after its row, so with a back sight at 0 and fore sights at 1 and
        // 2 the rows pair 0 with 1 and 0 with 2. Fore sights ahead of the first back sight and
        // intermediate sights give no row.
        if (s.kind != NIVSIGHT::kFore || back < 0) continue;
        const NIVSIGHT& b = *part.GetSightPtr(back);
        STAFFREDUCTION rb;
        STAFFREDUCTION rf;
        part.ReducedReading(b, &rb);
        part.ReducedReading(s, &rf);
        const bool twoBack = OnTwoScales(part, b);
        const bool twoFore = OnTwoScales(part, s);
        // The running height adds up the LEN differences, while HDIFF below shows the LENO
        // difference; neither column should be derived from the other. The height starts at 0 in
        // each section.
        height += rb.LEN - rf.LEN;
        reports.SetListValue(QStringLiteral("$NAME"), part.GetDisplayName(back));
        reports.SetListValue(QStringLiteral("STAFF1"), std::int64_t(b.staff));
        reports.SetListValue(QStringLiteral("STAFF2"), std::int64_t(s.staff));
        reports.SetListValue(QStringLiteral("DIST1"), Distance(b.distance));
        reports.SetListValue(QStringLiteral("DIST2"), Distance(s.distance));
        reports.SetListValue(QStringLiteral("LEFT1"), Reading(rb.OBSL));
        reports.SetListValue(QStringLiteral("LEFT2"), Reading(rf.OBSL));
        reports.SetListValue(QStringLiteral("LCORR1"), Correction(rb.CORL));
        reports.SetListValue(QStringLiteral("LCORR2"), Correction(rf.CORL));
        // The right scale is left empty for a sight with one scale. The two sights are judged
        // separately, so a row may show RIGHT1 and no RIGHT2; RRISE needs both.
        reports.SetListValue(QStringLiteral("RIGHT1"), twoBack ? Reading(rb.OBSR) : QString());
        reports.SetListValue(QStringLiteral("RCORR1"), twoBack ? Correction(rb.CORR) : QString());
        reports.SetListValue(QStringLiteral("RIGHT2"), twoFore ? Reading(rf.OBSR) : QString());
        reports.SetListValue(QStringLiteral("RCORR2"), twoFore ? Correction(rf.CORR) : QString());
        reports.SetListValue(QStringLiteral("LRISE"), Reading(rb.LENL - rf.LENL));
        reports.SetListValue(QStringLiteral("RRISE"), twoBack && twoFore ? Reading(rb.LENR - rf.LENR) : QString());
        reports.SetListValue(QStringLiteral("TCORR"), Reading(rb.TEMP - rf.TEMP));
        reports.SetListValue(QStringLiteral("HDIFF"), Reading(rb.LENO - rf.LENO));
        reports.SetListValue(QStringLiteral("HEIGHT"), Reading(height));
        SetPointCode(reports, s, part.GetServices().objectTypes);
    }
    reports.OutputList(1);
    return 1;
}

int KxNivLine::ListFieldbook(int twoScale, int withTime)
{
    KxReports* reports = KxNivFieldbookList::ReportsOf(*this);
    return reports ? KxNivFieldbookList::ListLine(*this, *reports, twoScale, withTime) : 0;
}

// Lists the rows of this section alone, without the header and the sums of the line; 0 when the
// section has no reports.
int KxNivPart::ListFieldbook(int twoScale)
{
    KxReports* reports = GetReports();
    return reports ? KxNivFieldbookList::ListPart(*this, *reports, twoScale) : 0;
}
