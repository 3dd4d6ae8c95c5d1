/*
 * Computes a tide correction for each placed point from the levels of several gauges, weighting a
 * gauge by the inverse of its distance to the point. The gauges are held as plain pointers, so
 * they must outlive their use here. The two checks talk to the user and return 0 to stop; Compute
 * does not call them, so the caller has to run them first. Compute reads a point's time, passes it
 * to TideAt and collects the outcomes in lists that run in step.
 */
#include "tide/KxTideCorrection.h"

#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "tide/KxGauge.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <cmath>

namespace kxtidecorrection
{
constexpr unsigned kSameAttribute = 17507;
constexpr unsigned kNoDate = 17508;
constexpr unsigned kNoTime = 17509;
constexpr unsigned kNoGauge = 17511;
constexpr unsigned kBadPointTime = 17513;
constexpr unsigned kFarGauge = 17514;
constexpr unsigned kSameGauge = 17515;
constexpr unsigned kWarning = 1085;
// The one answer that stops the evaluation in CheckGauges; any other lets it go on.
constexpr std::int64_t kNo = -2;
// A time later than any reading, used by MergedTimes for "no reading left" and, negated, as the
// start of its search for the last time.
constexpr double kNoneLeft = 1e20;
constexpr double kMicrometres = 1e6;

struct Entry
{
    unsigned id;
    const char* text;
};

// Used twice: to register the resources, and by Text as a fallback when the string table gives an
// empty text. An id found in neither place gives an empty string.
constexpr Entry kTexts[] = {
    {kSameAttribute, "Datum und Zeit können nicht auf demselben Info-Feld gespeichert werden."},
    {kNoDate, "Die Infobreite zur Aufnahme des Datums muss mindestens 8 betragen."},
    {kNoTime, "Die Infobreite zur Aufnahme der Zeit muss mindestens 5 betragen."},
    {kNoGauge, "Es muss mindstens eine Pegelstation geladen und aktiviert werden."},
    {kBadPointTime, "Punkt %s: Aufnahmedatum und Zeit %s ungültig."},
    {kFarGauge, "Der Pegel %s ist ca. %.3f km entfernt vom Projekt-Zentrum.\n\nSoll trotzdem ausgewertet "
                "werden?|&Ja|&Nein"},
    {kSameGauge, "Zwei identische Pegel (Datei %s) gefunden."},
};

QString Text(unsigned id)
{
    const QString loaded = kxw::LoadString(id);
    if (!loaded.isEmpty()) return loaded;
    for (const Entry& entry : kTexts)
        if (entry.id == id) return QString::fromUtf8(entry.text);
    return QString();
}

const QString& Module()
{
    static const QString module = QStringLiteral("Sonar");
    return module;
}
} // namespace kxtidecorrection

KXW_REGISTER_RESOURCES(KxTideCorrection)
{
    for (const kxtidecorrection::Entry& entry : kxtidecorrection::kTexts)
        r.AddString(QStringLiteral(KXW_MODULE_NAME), int(entry.id), QString::fromUtf8(entry.text));
}

KxTideCorrection::KxTideCorrection(KxFeedback& feedback) : m_feedback(feedback) {}

// The date part is three letters in each case, and ReadPointTime depends on that when it splits
// the order. Formats 0 and 1 give "dmyHMS"; a value other than 0 or 1 selects "ymd" for the date
// and "H" for the time.
QString KxTideCorrection::FieldOrder(int dateFormat, int timeFormat)
{
    const QString date = dateFormat == 0   ? QStringLiteral("dmy")
                         : dateFormat == 1 ? QStringLiteral("mdy")
                                           : QStringLiteral("ymd");
    const QString time = timeFormat == 0   ? QStringLiteral("HM")
                         : timeFormat == 1 ? QStringLiteral("HMS")
                                           : QStringLiteral("H");
    return date + time;
}

int KxTideCorrection::CheckAttributes(const QString& dateAttribute, const QString& timeAttribute)
{
    using namespace kxtidecorrection;
    unsigned message = 0;
    // Equality is tested first, so two empty names give the message about the same attribute and
    // not the one about a missing date.
    if (dateAttribute == timeAttribute)
        message = kSameAttribute;
    else if (dateAttribute.isEmpty())
        message = kNoDate;
    else if (timeAttribute.isEmpty())
        message = kNoTime;
    if (!message) return 1;
    m_feedback.Ask(Module(), kHelpId, kWarning, 0, Text(message));
    return 0;
}

// ---- Gauges ---------------------------------------------------------------------------------------------------

void KxTideCorrection::SetGauges(const std::vector<const KxGauge*>& gauges)
{
    // Null entries are left out and the rest close up, so a gauge's number counts the kept gauges:
    // of A, null, B the gauge B is number 2. Gauges beyond kMaxGauges are dropped without a
    // message.
    m_gauges.clear();
    for (const KxGauge* gauge : gauges)
        if (gauge && m_gauges.size() < kMaxGauges) m_gauges.push_back(gauge);
}

double KxTideCorrection::GaugeDistance(std::size_t number, double x, double y) const
{
    // Gauge numbers start at 1. A negative result means that there is no distance, either because
    // the number is out of range or because the gauge lacks a bit of its position validity.
    if (number < 1 || number > m_gauges.size()) return -1.0;
    double gx = 0.0;
    double gy = 0.0;
    const std::uint32_t validity = m_gauges[number - 1]->GetPosition(&gx, &gy);
    if ((validity & KxGauge::kValidPosition) != KxGauge::kValidPosition) return -1.0;
    return std::hypot(gx - x, gy - y);
}

int KxTideCorrection::CheckGauges(double centreX, double centreY)
{
    using namespace kxtidecorrection;
    if (m_gauges.empty()) {
        m_feedback.Ask(Module(), kHelpId, kWarning, 0, Text(kNoGauge));
        return 0;
    }
    // Compares each pair once. Gauges without a file name are not taken for duplicates of one
    // another.
    for (std::size_t a = 0; a < m_gauges.size(); ++a)
        for (std::size_t b = a + 1; b < m_gauges.size(); ++b)
            if (!m_gauges[a]->GetFileName().isEmpty() && m_gauges[a]->GetFileName() == m_gauges[b]->GetFileName()) {
                m_feedback.Ask(Module(), kHelpId, kWarning, 0, Text(kSameGauge), m_gauges[a]->GetFileName());
                return 0;
            }
    // With one gauge its distance cancels out of the weighted mean, so there is nothing to ask
    // about.
    if (m_gauges.size() < 2) return 1;
    for (std::size_t number = 1; number <= m_gauges.size(); ++number) {
        const double distance = GaugeDistance(number, centreX, centreY);
        // An unplaced gauge passes here too, as its distance is -1. The first gauge beyond the
        // limit settles the result, so at most one question is asked.
        if (distance <= kFarDistance) continue;
        const std::int64_t answer = m_feedback.Ask(Module(), kHelpId, kWarning, 0, Text(kFarGauge),
                                                   m_gauges[number - 1]->GetName(), distance / 1000.0);
        return answer == kNo ? 0 : 1;
    }
    return 1;
}

std::vector<KxTideCorrection::TimeRow> KxTideCorrection::MergedTimes() const
{
    std::vector<TimeRow> rows;
    // One cursor per gauge, pointing at its next reading not yet put into a row.
    std::array<std::int64_t, kMaxGauges> next{0, 0, 0};
    double time = kxtidecorrection::kNoneLeft;
    double last = -kxtidecorrection::kNoneLeft;
    for (const KxGauge* gauge : m_gauges) {
        if (gauge->GetCount() == 0) continue;
        time = std::min(time, gauge->GetFirstTime());
        last = std::max(last, gauge->GetLastTime());
    }
    // The strict comparison needs kSameRow added, or the row at the last time would be missing.
    // Without readings the time stays at 1e20 and the loop does not start; after the last reading
    // the following time is 1e20 and ends it.
    while (time < last + kSameRow) {
        TimeRow row;
        row.time = time;
        double following = kxtidecorrection::kNoneLeft;
        for (std::size_t k = 0; k < m_gauges.size(); ++k) {
            const KxGauge& gauge = *m_gauges[k];
            // Takes at most one reading per gauge and row. For times further apart than kSameRow,
            // a gauge with 1.0 and 2.0 and another with 1.0 and 1.5 give the rows 1.0 with both,
            // 1.5 with the second and 2.0 with the first.
            if (next[k] < gauge.GetCount() && std::fabs(gauge.GetTime(next[k]) - time) <= kSameRow)
                row.reading[k] = next[k]++;
            // Looks at the cursor after it may have moved, so a reading just taken is not offered
            // again as the next time.
            if (next[k] < gauge.GetCount()) following = std::min(following, gauge.GetTime(next[k]));
        }
        rows.push_back(row);
        time = following;
    }
    return rows;
}

// ---- Points ---------------------------------------------------------------------------------------------------

KxTideCorrection::PointTide KxTideCorrection::TideAt(double x, double y, double time) const
{
    PointTide result;
    result.timeRead = true;
    result.time = time;
    // Sums for the weighted mean. Levels 1.0 at 1000 and 2.0 at 3000, both beyond the minimum
    // distance, give 0.0016667 / 0.0013333 = 1.25.
    double weighted = 0.0;
    double weights = 0.0;
    for (std::size_t number = 1; number <= m_gauges.size(); ++number) {
        const double level = m_gauges[number - 1]->GetValueAt(time);
        // A gauge without a level at this time drops out, and the others share the whole weight.
        if (level <= -9999.0) continue;
        result.level[number - 1] = level;
        double distance = GaugeDistance(number, x, y);
        if (distance < 0.0) {
            // An unplaced gauge still counts, with a fixed substitute distance that is not stored
            // in the result.
            distance = kUnplacedDistance;
        } else {
            // Keeps the divisor away from 0 for a point that stands at the gauge.
            distance = std::max(distance, kMinimumDistance);
            result.distance[number - 1] = distance;
        }
        weighted += level / distance;
        weights += 1.0 / distance;
    }
    // The sum stays 0 when no gauge had a level, and the division would then be 0 by 0.
    if (weights > 1e-8) {
        result.tide = weighted / weights;
        result.counted = true;
    }
    // Truncated to micrometres after the rounding noise of the weighting is taken off (a single gauge's 1.5 m must
    // not come out as 1.499999 m).
    const double nanometres = std::round(result.tide * kxtidecorrection::kMicrometres * 1e3);
    // A tide of 1.2345678 becomes 1234567800 nanometres, is cut to 1234567 micrometres and gives
    // 1.234567. Negative values are cut towards zero.
    result.correction = std::trunc(nanometres / 1e3) / kxtidecorrection::kMicrometres;
    return result;
}

bool KxTideCorrection::ReadPointTime(const Point& point, const QString& order, double& time) const
{
    const qsizetype split = std::min<qsizetype>(3, order.size());
    // Copies, so the two Prepare calls work on these and not on the caller's point. The output
    // time is written only on success.
    QString date = point.date;
    QString hour = point.time;
    KxTime::PrepareDate(date, order.left(split));
    KxTime::PrepareHour(hour, order.mid(split));
    const QString text = date + u' ' + hour;
    KxTime when;
    if (!when.SetTime(text, order)) {
        m_feedback.Note(kxtidecorrection::Module(), kxw::Format(kxtidecorrection::Text(kxtidecorrection::kBadPointTime),
                                                                point.name.trimmed(), text));
        return false;
    }
    time = when.GetTime(0);
    return true;
}

QString KxTideCorrection::PointTide::LevelText(std::size_t k) const
{
    // The same limit of -9999 that TideAt uses for a missing level; k starts at 0 here, unlike the
    // gauge numbers.
    return k < kMaxGauges && level[k] > -9999.0 ? QString::asprintf("%.4f", level[k]) : QString();
}

QString KxTideCorrection::PointTide::DistanceText(std::size_t k) const
{
    return k < kMaxGauges && distance[k] >= 0.0 ? QString::asprintf("%.3f", distance[k]) : QString();
}

QString KxTideCorrection::PointTide::Status() const
{
    QString status;
    for (std::size_t k = 0; k < kMaxGauges; ++k) {
        if (level[k] <= -9999.0) continue;
        if (!status.isEmpty()) status += u',';
        // Gives the gauge numbers from 1: levels from the first and third gauge make "1,3".
        status += QString::number(k + 1);
    }
    return status;
}

KxTideCorrection::Result KxTideCorrection::Compute(const std::vector<Point>& points, const QString& order) const
{
    constexpr std::uint32_t kPlacedWithHeight = KxGauge::kValidPosition | KxGauge::kValidHeight;
    Result result;
    for (const Point& point : points) {
        // Skipped points get no entry at all, so the lists can be shorter than the input and are
        // matched to it through indices.
        if ((point.validity & kPlacedWithHeight) != kPlacedWithHeight) continue;
        double time = 0.0;
        PointTide tide;
        // A point whose time cannot be read keeps a fresh PointTide and is still appended, which
        // keeps the three lists the same length.
        if (ReadPointTime(point, order, time)) tide = TideAt(point.x, point.y, time);
        result.indices.push_back(point.index);
        result.corrections.push_back(tide.correction);
        if (tide.counted) ++result.counted;
        // Moved last, after its correction and counted flag have been read.
        result.tides.push_back(std::move(tide));
    }
    return result;
}
