// KxProfDcFile: the template assignments and templates of Trimble DC files turned into cross sections and back.

#include "profile/formats/KxProfDcFile.h"

#include "api/KxProfile.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisFormats.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <cmath>

namespace kxprofdcfile
{
// The column numbers in the readers and the record builders both follow from this width: a "B9"
// record is 4 characters, a field at index 4, a mark at 20, a field at 21, a mark at 37 and a
// field at 38. Changing the width means moving every one of these.
constexpr int kFieldWidth = 16;
/// The tolerance of stations on an assignment and of points on the alignment.
constexpr double kStationTolerance = 0.0001;
constexpr double kAxisTolerance = 0.0001;
constexpr double kPointTolerance = 5e-5;
// Mask of the three lowest point flags. Export takes only points that have all three set, and
// import gives all three to the template points it builds.
constexpr unsigned kComplete = 7;
/// The answer "&Ja" of the version question.
constexpr std::int64_t kYes = 1;
// The fixed columns matter, because UnitOf and VersionOf read them back. With each placeholder as
// wide as its number says, index 41 falls on the "1" that follows the first "2", which UnitOf
// reads as metres.
const QString kHeaderPattern = QStringLiteral("00NMSC       V10-70 0000%2d-%3B-%2y %2H:%2M 211121");

KxProfDcFile::AxisReader& Reader()
{
    // Created at the first call, so a reader can be installed before this file's own statics
    // exist. All instances share it.
    static KxProfDcFile::AxisReader reader;
    return reader;
}

KxProfDcFile::AxisWriter& Writer()
{
    static KxProfDcFile::AxisWriter writer;
    return writer;
}

bool Is(const QString& line, const char* tag)
{
    return line.startsWith(QLatin1String(tag));
}

QString Field(const QString& text)
{
    // Cutting and padding give exactly 16 characters; a longer name would otherwise push the
    // fields behind it out of their columns.
    return KxProfExchange::Padded(text.left(kFieldWidth), kFieldWidth);
}

QString NameAt(const QString& line, int start)
{
    // A line that ends before the start column gives an empty name.
    return line.mid(start, kFieldWidth).trimmed();
}

/// The alignments of the file through the installed reader, else the installed alignment formats.
int ReadAxes(const QString& path, KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& axes)
{
    // An installed reader takes full precedence; its result is final and the alignment formats are
    // not tried after it. CheckFile takes any result other than 1 as a failure, so the 0 without
    // formats ends the check.
    if (Reader()) return Reader()(path, feedback, axes);
    KxAxisFormats* formats = KxAxesFacade::GetFormats();
    if (!formats) return 0;
    const int options[3] = {0, 0, 0};
    return formats->ReadFile(path, KxProfDcFile::kAxisFormat, options, feedback, axes);
}

/// The alignment's records through the installed writer, else its name record alone.
int AxisRecords(const KxAxis& axis, QStringList& records)
{
    if (Writer()) return Writer()(axis, records);
    if (axis.GetHzElementCount() > 0) records.append(KxProfDcFile::AxisNameRecord(axis.GetName()));
    return 1;
}

// The side test works on the sign of the offset with a dead band: -0.00005 belongs to neither
// side, -0.5 to the left and 0.5 to the right.
bool IsTaken(const PTPROF& point, bool left)
{
    if ((point.flags & kComplete) != kComplete) return false;
    return left ? point.offset < -kAxisTolerance : point.offset > kAxisTolerance;
}

/// The template of one side of the cross section as records ("39" and its "46" steps); none without points.
QStringList TemplateRecords(const KxProfile& section, double h0, bool left)
{
    QStringList records;
    const std::int64_t count = section.GetPointCount();
    double lastDistance = 0.0;
    double lastHeight = 0.0;
    for (std::int64_t k = 0; k < count; ++k) {
        // The left side is walked from the last point to the first. With points held by ascending
        // offset, both sides then run from the alignment outwards.
        const PTPROF& point = section.GetPoint(left ? count - 1 - k : k);
        if (!IsTaken(point, left)) continue;
        // The name record waits for the first point taken, so a side without points gives an empty
        // list instead of a template without steps.
        if (records.isEmpty())
            records.append(
                KxProfDcFile::TemplateRecord(KxProfDcFile::TemplateName(left ? u'L' : u'R', section.GetStation())));
        const double distance = left ? -point.offset : point.offset;
        const double height = point.elevation - h0;
        // The first step starts at the alignment at gradient height, as both last values begin at
        // 0. With h0 100, points at offset 2 and elevation 99.9, then 5 and 100.2, give run 2,
        // rise -0.1, grade -5 and then run 3, rise 0.3, grade 10.
        const double run = distance - lastDistance;
        const double rise = height - lastHeight;
        // Two points at one distance have no grade; the reader never uses it.
        const double grade = run != 0.0 ? rise * 100.0 / run : 0.0;
        records.append(KxProfDcFile::StepRecord(grade, run, rise, distance, height));
        lastDistance = distance;
        lastHeight = height;
    }
    return records;
}
} // namespace kxprofdcfile

KXW_REGISTER_RESOURCES(KxProfDcFile)
{
    // The placeholder takes the version text, and the parts behind the bars are the answers. Their
    // order has to fit kYes, which ReadOffers compares with the reply.
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxProfDcFile::kVersionText,
                QStringLiteral("Die vorliegende Formatversion %s wird nicht unterstützt (nur V10-7). Wollen Sie die "
                               "Profile trotzdem laden?|&Ja|&Lieber nicht"));
}

void KxProfDcFile::SetAxisRecords(AxisReader reader, AxisWriter writer)
{
    // Both are replaced together for the whole process. An empty function brings back the fallback
    // in ReadAxes or AxisRecords.
    kxprofdcfile::Reader() = std::move(reader);
    kxprofdcfile::Writer() = std::move(writer);
}

const KxProfDcFile::AxisReader& KxProfDcFile::GetAxisReader()
{
    return kxprofdcfile::Reader();
}

const KxProfDcFile::AxisWriter& KxProfDcFile::GetAxisWriter()
{
    return kxprofdcfile::Writer();
}

// The feedback is kept as a reference and must outlive this object.
KxProfDcFile::KxProfDcFile(KxFeedback& feedback) : m_feedback(feedback) {}

// Defined here because the header only declares KxAxis and KxProfile, and the unique_ptr members
// need the complete types to delete them.
KxProfDcFile::~KxProfDcFile() = default;

// ---- Import ------------------------------------------------------------------------------------------------

bool KxProfDcFile::CheckFile(const QString& path)
{
    // Offers hold plain pointers into m_axes, so both lists are emptied together; pointers and
    // offers taken from an earlier check are no longer valid after this.
    m_axes.clear();
    m_offers.clear();
    m_unit = 1.0;
    m_path.clear();
    if (kxprofdcfile::ReadAxes(path, m_feedback, m_axes) != 1 || m_axes.empty()) return false;
    // Has to be set before ReadOffers, which opens m_path itself.
    m_path = path;
    // Declining the version question ends the reading without an error, so the test for an empty
    // list is what turns it into a failed check.
    if (!ReadOffers() || m_offers.empty()) {
        m_offers.clear();
        m_path.clear();
        return false;
    }
    return true;
}

KxAxis* KxProfDcFile::FindAxis(const QString& name) const
{
    for (const auto& axis : m_axes) {
        // Blanks around the name are ignored, as NameAt has trimmed the name it is compared with.
        // The first of several alignments with the same name wins.
        if (axis && axis->GetName().trimmed() == name) return axis.get();
    }
    return nullptr;
}

bool KxProfDcFile::ReadOffers()
{
    using namespace kxprofdcfile;
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(m_path)) return false;
    QString pending;
    bool isPending = false;
    Offer* current = nullptr;
    QString line;
    while (reader.Next(line, kLineWidth, true)) {
        if (line.startsWith(u'0') && line[1] == u'0' && line.mid(4, 2) == QLatin1String("SC")) {
            const QString version = VersionOf(line);
            // The question is only put for other versions, since the first test already settles
            // the supported ones.
            if (!version.startsWith(QLatin1String("V10-7")) &&
                m_feedback.Ask(KxProfExchange::Module(), 0, KxProfExchange::kPicture, 0, kVersionText, version) != kYes)
                break;
            // The factor is applied while the stations are read, so it counts for the "B9" records
            // that come after this header.
            m_unit = UnitOf(line);
        } else if (Is(line, "28")) {
            // The name is only remembered here and looked up at the first "B9", so an alignment
            // without assignments makes no offer. Resetting current keeps later stations from
            // going to the alignment before.
            pending = NameAt(line, 4);
            isPending = true;
            current = nullptr;
        } else if (Is(line, "B9")) {
            if (isPending) {
                isPending = false;
                KxAxis* axis = FindAxis(pending);
                // Without a gradient there is no elevation to hang the templates at. Current then
                // stays null and the block's "B9" records are passed over.
                if (axis && axis->GetVtElementCount() > 0) {
                    axis->Select(1);
                    m_offers.push_back(Offer{axis, {}, {}});
                    // Adding an offer can move the vector's elements, so the pointer is taken anew
                    // after each push_back.
                    current = &m_offers.back();
                }
            }
            if (!current) continue;
            double station = 0.0;
            if (!KxProfExchange::ReadDouble(line, 4, kFieldWidth, station))
                return reader.Fail(QStringLiteral("Die Station ist keine Zahl."));
            station *= m_unit;
            // Keeps the stations ascending whatever their order in the file: 20 read after 10 and
            // 30 goes to index 1. Equal stations are both kept.
            const auto at = std::upper_bound(current->stations.begin(), current->stations.end(), station);
            // The flag goes in first, because inserting into stations makes the iterator invalid.
            current->flags.insert(current->flags.begin() + (at - current->stations.begin()), 1);
            current->stations.insert(at, station);
        }
    }
    // Offered in the order of the file's alignments.
    std::stable_sort(m_offers.begin(), m_offers.end(), [this](const Offer& a, const Offer& b) {
        // The rank is the alignment's position in m_axes. If one name heads two blocks, both
        // offers have the same rank and the stable sort leaves them in file order.
        const auto index = [this](const KxAxis* axis) {
            return std::find_if(m_axes.begin(), m_axes.end(), [axis](const auto& p) { return p.get() == axis; }) -
                   m_axes.begin();
        };
        return index(a.axis) < index(b.axis);
    });
    return true;
}

int KxProfDcFile::ImportAll(KxProfilesFacade& profiles)
{
    for (const Offer& offer : m_offers) {
        if (ImportAxis(profiles, offer) == 0) return 0;
    }
    return 1;
}

bool KxProfDcFile::ReadSection(const KxAxis& axis)
{
    using namespace kxprofdcfile;
    // Both lists hold one alignment at a time, so template names that recur under another
    // alignment cannot be mixed up. Pointers from FindTemplate, Previous and Next are valid until
    // the next call.
    m_assignments.clear();
    m_templates.clear();
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(m_path)) return false;
    const QString name = axis.GetName().trimmed();
    bool inside = false;
    KxProfile* current = nullptr;
    QString line;
    while (reader.Next(line, kLineWidth, true)) {
        if (Is(line, "28")) {
            // The next name record ends the wanted block; what follows belongs to other
            // alignments.
            if (inside) break;
            inside = NameAt(line, 4) == name;
            continue;
        }
        if (!inside) continue;
        // Only records with "0" in front of both template names count, the form AssignmentRecord
        // writes.
        if (Is(line, "B9") && line[20] == u'0' && line[37] == u'0') {
            double station = 0.0;
            if (!KxProfExchange::ReadDouble(line, 4, kFieldWidth, station))
                return reader.Fail(QStringLiteral("Die Station ist keine Zahl."));
            m_assignments.push_back(Assignment{station * m_unit, NameAt(line, 21), NameAt(line, 38)});
        } else if (Is(line, "39")) {
            // The template name is stored as the profile's axis name, which is what FindTemplate
            // compares.
            auto templ = std::make_unique<KxProfile>(NameAt(line, 4));
            // Every template starts with a point on the alignment at gradient height, since the
            // "46" records only describe the points further out.
            if (templ->AddPoint(QStringLiteral("1"), 0.0, 0.0, 0.0, nullptr, kComplete) < 0) break;
            current = templ.get();
            m_templates.push_back(std::move(templ));
        } else if (Is(line, "46") && current) {
            double distance = 0.0;
            double height = 0.0;
            // Grade, run and rise are skipped and the totals from the alignment are read: after 5
            // leading characters and three fields of 16, distance starts at 53 and height at 69.
            // Errors of single steps therefore cannot add up.
            if (!KxProfExchange::ReadDouble(line, 53, kFieldWidth, distance) ||
                !KxProfExchange::ReadDouble(line, 69, kFieldWidth, height))
                return reader.Fail(QStringLiteral("Abstand oder Höhe ist keine Zahl."));
            if (current->AddPoint(QStringLiteral("2"), distance * m_unit, 0.0, height * m_unit, nullptr, kComplete) < 0)
                break;
        }
    }
    return true;
}

const KxProfile* KxProfDcFile::FindTemplate(const QString& name) const
{
    for (const auto& templ : m_templates) {
        if (templ->GetAxisName() == name) return templ.get();
    }
    return nullptr;
}

const KxProfDcFile::Assignment* KxProfDcFile::Previous(double station) const
{
    const Assignment* best = nullptr;
    for (const Assignment& a : m_assignments) {
        // Takes the nearest assignment at or before the station. With assignments at 100 and 120,
        // station 110 gives 100 here and 120 in Next, while station 100 gives the one at 100 in
        // both.
        if (a.station < station + kxprofdcfile::kStationTolerance && (!best || a.station > best->station)) best = &a;
    }
    return best;
}

const KxProfDcFile::Assignment* KxProfDcFile::Next(double station) const
{
    const Assignment* best = nullptr;
    for (const Assignment& a : m_assignments) {
        if (a.station > station - kxprofdcfile::kStationTolerance && (!best || a.station < best->station)) best = &a;
    }
    return best;
}

int KxProfDcFile::ImportAxis(KxProfilesFacade& profiles, const Offer& offer)
{
    if (!offer.axis || !ReadSection(*offer.axis)) return 0;
    for (std::size_t i = 0; i < offer.stations.size(); ++i) {
        // A station without a flag of its own counts as checked, so a shorter flag list does not
        // drop stations.
        if (i < offer.flags.size() && offer.flags[i] == 0) continue;
        if (BuildStation(profiles, *offer.axis, offer.stations[i]) == 0) return 0;
    }
    return 1;
}

int KxProfDcFile::BuildStation(KxProfilesFacade& profiles, const KxAxis& axis, double station)
{
    const Assignment* previous = Previous(station);
    const Assignment* next = Next(station);
    // A skipped station returns 1, because ImportAxis stops the whole import on 0. These tests
    // come before GetProfile, so a skipped station leaves the project's profiles untouched.
    if (!previous || !next) return 1;
    const KxProfile* previousLeft = FindTemplate(previous->left);
    const KxProfile* previousRight = FindTemplate(previous->right);
    const KxProfile* nextLeft = FindTemplate(next->left);
    const KxProfile* nextRight = FindTemplate(next->right);
    double h0 = 0.0;
    if (!previousLeft || !previousRight || !nextLeft || !nextRight || axis.GetElevation(station, &h0) != 1) return 1;
    KxProfile* section = profiles.GetProfile(axis.GetName(), KxProfile::kCrossSection, station, 1);
    if (!section) return 0;
    KxProfile left(QStringLiteral("L"));
    KxProfile right(QStringLiteral("R"));
    // Each half is interpolated on its own between the two assignment stations, still as distance
    // and height relative to the gradient.
    if (left.Interpolate(station, *previousLeft, previous->station, *nextLeft, next->station) == 0 ||
        right.Interpolate(station, *previousRight, previous->station, *nextRight, next->station) == 0)
        return 0;
    for (const KxProfile* side : {&left, &right}) {
        for (std::int64_t k = 0; k < side->GetPointCount(); ++k) {
            PTPROF record;
            // The last argument is 1 for the left half only, whose distances are positive in the
            // template and must become negative offsets.
            side->GetPoint(k, record, side == &left ? 1 : 0);
            record.station = station;
            // Turns the relative height into an elevation: -0.12 at a gradient elevation of 250
            // becomes 249.88.
            record.elevation += h0;
            if (section->AddPoint(record, kxprofdcfile::kPointTolerance) < 0) return 0;
        }
    }
    // Needed after both halves are in, as the template points are all named "1" or "2".
    section->RenamePoints();
    return 1;
}

// ---- Export ------------------------------------------------------------------------------------------------

std::int64_t KxProfDcFile::CountCrossSections(const KxProfilesFacade& profiles)
{
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i) {
        const KxProfile* profile = profiles.GetProfile(i);
        if (profile->GetType() == KxProfile::kCrossSection && profile->GetAxis()) ++count;
    }
    return count;
}

int KxProfDcFile::Write(const KxProfilesFacade& profiles, const QString& path, int openMode, KxTime& time)
{
    KxProfExchangeWriter writer(m_feedback);
    if (!writer.Open(path, openMode)) return 0;
    const KxAxis* previous = nullptr;
    for (std::int64_t i = 0; i < profiles.GetCount(); ++i) {
        const KxProfile* profile = profiles.GetProfile(i);
        const KxAxis* axis = profile->GetType() == KxProfile::kCrossSection ? profile->GetAxis() : nullptr;
        // An alignment is written when it differs from the one written last, so the collection
        // must keep the cross sections of one alignment together. Other profiles in between do no
        // harm, as they leave previous unchanged.
        if (!axis || axis == previous) continue;
        QStringList records;
        // Must stand before previous is set, since a null previous marks the first alignment and
        // so the single header.
        if (!previous) records.append(HeaderRecord(time));
        previous = axis;
        if (kxprofdcfile::AxisRecords(*axis, records) != 1) return 0;
        std::vector<const KxProfile*> sections;
        for (std::int64_t k = 0; k < profiles.GetCount(); ++k) {
            const KxProfile* section = profiles.GetProfile(k);
            if (section->GetType() == KxProfile::kCrossSection && section->GetAxis() == axis)
                sections.push_back(section);
        }
        // All assignments of the alignment come before its templates, hence two passes over the
        // same sections.
        for (const KxProfile* section : sections) {
            const double station = section->GetStation();
            records.append(AssignmentRecord(station, TemplateName(u'L', station), TemplateName(u'R', station)));
        }
        for (const KxProfile* section : sections) {
            double h0 = 0.0;
            if (axis->GetElevation(section->GetStation(), &h0) != 1) continue;
            records.append(kxprofdcfile::TemplateRecords(*section, h0, true));
            records.append(kxprofdcfile::TemplateRecords(*section, h0, false));
        }
        for (const QString& record : records) {
            if (!writer.Write(record)) return 0;
        }
    }
    // The result of Close decides, as an export whose records were all accepted can still fail
    // here.
    return writer.Close() ? 1 : 0;
}

// ---- Records ---------------------------------------------------------------------------------------------

QString KxProfDcFile::HeaderRecord(KxTime& time)
{
    return time.Format(kxprofdcfile::kHeaderPattern);
}

QString KxProfDcFile::FormatField(double value, int decimals)
{
    QString mask = QString(kxprofdcfile::kFieldWidth, u'#') + u'.' + QString(decimals, u'#');
    SetDouble(value, mask, 0, mask.size());
    // The cut takes the last decimals first. With 6 decimals, 9 digits before the point just fit
    // (9 + 1 + 6 = 16); a minus sign takes one of them.
    return mask.trimmed().left(kxprofdcfile::kFieldWidth);
}

QString KxProfDcFile::TemplateName(QChar side, double station)
{
    // Station 1234.56 gives "L1234560". Assignment and template records both get their names here
    // from the same station, which is what links them in the file.
    return QString(side) + FormatDouble(station * 1000.0, 0);
}

QString KxProfDcFile::AssignmentRecord(double station, const QString& left, const QString& right)
{
    using kxprofdcfile::Field;
    return QStringLiteral("B9NM") + Field(FormatField(station, 6)) + u'0' + Field(left) + u'0' + Field(right);
}

QString KxProfDcFile::TemplateRecord(const QString& name)
{
    return QStringLiteral("39KI") + kxprofdcfile::Field(name) + u'1';
}

QString KxProfDcFile::AxisNameRecord(const QString& name)
{
    return QStringLiteral("28KI") + kxprofdcfile::Field(name.trimmed()) + u'1';
}

QString KxProfDcFile::StepRecord(double grade, double run, double rise, double distance, double height)
{
    using kxprofdcfile::Field;
    return QStringLiteral("46KI3") + Field(FormatField(grade, 10)) + Field(FormatField(run, 6)) +
           Field(FormatField(rise, 6)) + Field(FormatField(distance, 6)) + Field(FormatField(height, 6)) +
           QStringLiteral("11");
}

QString KxProfDcFile::VersionOf(const QString& header)
{
    // The exporter's own header has 7 blanks, "V10-70" and a blank in these 14 characters, which
    // leaves "V10-70".
    QString version = header.mid(6, 14);
    qsizetype start = 0;
    while (start < version.size() && (version[start] == u' ' || version[start] == u'0'))
        ++start;
    return KxProfExchange::Trimmed(version.mid(start));
}

double KxProfDcFile::UnitOf(const QString& header)
{
    // A header too short to have the column is treated as metric.
    const QChar unit = header.size() > 41 ? header[41] : QChar(u' ');
    if (unit == u'2') return kFeet;
    if (unit == u'3') return kSurveyFeet;
    return 1.0;
}
