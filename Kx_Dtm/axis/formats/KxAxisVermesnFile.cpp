/*
 * Loads a horizontal alignment from a .TRA file and its gradient from the .GRA file beside it;
 * both consist of little-endian records of fixed length, with a count in record 1 and the data
 * from record 2 on. Read derives both paths and creates one axis, LoadVermesn chains the
 * horizontal elements and passes the axis on to LoadVermesnVt, which is also registered as a
 * gradient reader of its own. Station gaps and superelevations collect in m_extras under the axis
 * pointer, so they must be fetched with TakeExtras before the next Read clears them.
 */
#include "axis/formats/KxAxisVermesnFile.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisReferenceDecision.h"
#include "axis/formats/KxAxisVerticalLoad.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstring>

namespace kxaxisvermesnfile
{
constexpr int kWarning = 1;
constexpr int kError = 2;
// In millimetres, as stored in the file; a larger amount is read as no superelevation.
constexpr double kMaxSuperElevation = 100000.0;
// Compared with the tangent length of the previous gradient point: above it, the next point
// continues at that point's station.
constexpr double kStationJump = 999.99;
constexpr double kNoStation = 1e99;
constexpr unsigned kInformationPicture = 1050;
constexpr unsigned kNothingDone = 1004;
constexpr unsigned kUnknownText = 16034;
constexpr unsigned kOffsetText = 16036;
constexpr unsigned kCrossoverText = 16037;
constexpr unsigned kBackwardsText = 16038;

const QString& Module()
{
    static const QString module = QStringLiteral("Axis");
    return module;
}

/// The records of a binary file: record n (from 1) is the n-th block of the record length.
struct Records
{
    QByteArray bytes;
    // Must be set above zero before Available is called, which divides by it.
    int length = 0;

    // Integer division leaves out an incomplete block at the end: 200 bytes with length 78 give 2
    // records.
    std::int64_t Available() const { return bytes.size() / length; }
    bool Has(std::int64_t n) const { return n >= 1 && n <= Available(); }
    // Neither this nor the field readers check bounds: n must have passed Has, and offset plus
    // field size must stay within the record length.
    const char* At(std::int64_t n) const { return bytes.constData() + (n - 1) * length; }
    double Double(std::int64_t n, int offset) const
    {
        std::uint64_t raw = 0;
        // Copied bytewise because fields need not be aligned, such as the doubles at offset 50 of
        // a horizontal record.
        std::memcpy(&raw, At(n) + offset, sizeof raw);
        return std::bit_cast<double>(qFromLittleEndian(raw));
    }
    float Float(std::int64_t n, int offset) const
    {
        std::uint32_t raw = 0;
        std::memcpy(&raw, At(n) + offset, sizeof raw);
        return std::bit_cast<float>(qFromLittleEndian(raw));
    }
    std::int32_t Int32(std::int64_t n, int offset) const
    {
        std::int32_t raw = 0;
        std::memcpy(&raw, At(n) + offset, sizeof raw);
        return qFromLittleEndian(raw);
    }
    std::int16_t Int16(std::int64_t n, int offset) const
    {
        std::int16_t raw = 0;
        std::memcpy(&raw, At(n) + offset, sizeof raw);
        return qFromLittleEndian(raw);
    }
};

bool ReadRecords(const QString& path, int length, Records& records)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    records.bytes = file.readAll();
    records.length = length;
    return true;
}

/// The model type of a file type; 0 for a station gap, -1 for a type the model does not know.
int ModelType(int type)
{
    // LoadVermesn tells gaps and unknown types from elements by 0 and negative values, so no kHz
    // constant returned here may be 0 or below.
    switch (type) {
    case 0:
    case 5:
    case 1:
    case 2:
        return kHzLinear;
    case 3:
    case 7:
        return kHzSShape;
    case 4:
    case 8:
        return kHzBloss;
    case 11:
        return kHzCubicArc;
    case 6:
        return 0;
    default:
        return -1;
    }
}

// Signed curvature in 1/m: radius -500 gives -0.002. Types 0 and 5 are straight whatever radius
// the record holds, and a radius of practically zero also means straight instead of a division by
// zero.
double Curvature(double radius, int type)
{
    if (type == 0 || type == 5) return 0.0;
    return std::fabs(radius) > 1e-9 ? 1.0 / radius : 0.0;
}

// Converts to metres: 150 becomes 0.15.
double SuperElevation(double millimetres)
{
    return std::fabs(millimetres) > kMaxSuperElevation ? 0.0 : millimetres / 1000.0;
}

/// A finding of the string in the error file.
template <class... A>
void Report(KxReports* reports, int type, unsigned textId, const A&... args)
{
    // The arguments must follow the order and kinds of the placeholders in the registered German
    // text, since they are formatted into it directly.
    if (reports) reports->WriteError(type, Module(), kxw::Format(kxw::StringTable::Load(textId), args...));
}

/// The warning about a header whose count the file does not hold.
void NoteShortFile(KxReports* reports, const QString& path, std::int64_t claimed, std::int64_t present)
{
    if (!reports) return;
    reports->WriteError(kWarning, Module(),
                        kxw::Format(QStringLiteral("Die Datei %s gibt %Id Datensätze an, enthält aber nur %Id. Es "
                                                   "werden die vorhandenen gelesen."),
                                    path, claimed, present));
}

/// Whether the station lies within the alignment's stationing (a station off it is not converted).
bool Covers(const KxAxis& reference, double station)
{
    double first = 0.0, last = 0.0;
    // The tolerance of 1e-6 keeps points lying exactly on the first or last station from being
    // lost to rounding. A reference without a station range covers nothing.
    return reference.GetMinMaxStation(&first, &last, 1) && station >= first - 1e-6 && station <= last + 1e-6;
}

/// One horizontal record as it is read: its fields.
struct HzRecord
{
    double r1, r2, x, y, bearing, station, length, super1, super2;
    int type;
    float offset;
};

// The initialisers follow the member order of HzRecord, not the file order: the 16-bit type sits
// at 48 between station and length, which is why the later doubles start at 50. The float at 74
// makes 78 bytes the least record length.
HzRecord HzAt(const Records& records, std::int64_t n)
{
    return {records.Double(n, 0),  records.Double(n, 8),  records.Double(n, 16),
            records.Double(n, 24), records.Double(n, 32), records.Double(n, 40),
            records.Double(n, 50), records.Double(n, 58), records.Double(n, 66),
            records.Int16(n, 48),  records.Float(n, 74)};
}

// Lists the fields as read, except for the bearing, turned from radians into gon (pi/2 gives 100),
// and the superelevations in metres.
void ListHz(KxReports* list, const HzRecord& r)
{
    if (!list) return;
    list->SetListValue(QStringLiteral("RADIUS1"), r.r1);
    list->SetListValue(QStringLiteral("RADIUS2"), r.r2);
    list->SetListValue(QStringLiteral("EAST"), r.x);
    list->SetListValue(QStringLiteral("NORTH"), r.y);
    list->SetListValue(QStringLiteral("BEARING"), r.bearing * 200.0 / M_PI);
    list->SetListValue(QStringLiteral("STATION"), r.station);
    list->SetListValue(QStringLiteral("TYPE"), static_cast<std::int64_t>(r.type));
    list->SetListValue(QStringLiteral("LENGTH"), r.length);
    list->SetListValue(QStringLiteral("SUPER1"), SuperElevation(r.super1));
    list->SetListValue(QStringLiteral("SUPER2"), SuperElevation(r.super2));
    list->SetListValue(QStringLiteral("OFFSET"), static_cast<double>(r.offset));
}

/// The report list of the template with "$FILE" set, or null when it does not exist.
KxReports* StartList(KxReports* reports, const QString& name, const QString& path)
{
    if (!reports || !reports->LoadTemplate(name, 1)) return nullptr;
    reports->SetListValue(QStringLiteral("$FILE"), path);
    return reports;
}
} // namespace kxaxisvermesnfile

KXW_REGISTER_RESOURCES(KxAxisVermesnFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {16034, "Das Achselement mit Kennzeichen %d in Zeile %d der Datei %s kann nicht geladen werden."},
        {16036, "Der Trassenabstand des Achselementes in Zeile %d der Datei %s wird nicht berücksichtigt."},
        {16037, "Die Gradiente von Datei %s wird überlagert von %d Gleisscheren. Diese können nicht geladen werden."},
        {16038, "Die Station %.3f des Gradienten-Elementes in Zeile %d von Datei %s ist kleiner als die "
                "vorhergehende Station %.3f."},
        {16039, "Beim Einlesen der Achse im Verm.esn-Format wurden Fehler gemeldet."},
        {16040, "Stationierungsachse wählen"},
    };
    for (const auto& s : strings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    // Lets a gradient be loaded onto an existing axis without a .TRA file. The path is opened as
    // given, and CheckLoaded is not called here as it is in LoadVermesn.
    KxAxisVerticalLoad::SetReader(KxAxisVerticalLoad::kVermEsn,
                                  [](KxAxis& axis, const QString& path, unsigned, KxFeedback& feedback) {
                                      KxAxisVermesnFile file;
                                      return file.LoadVermesnVt(axis, path, feedback);
                                  });
}

int KxAxisVermesnFile::Read(const QString& path, const int* /*options*/, KxFeedback& feedback,
                            std::vector<std::unique_ptr<KxAxis>>& axes)
{
    using namespace kxaxisvermesnfile;
    m_extras.Clear();
    const QFileInfo info(path);
    // Keeps the trailing separator, so names can be appended directly; it is empty for a bare file
    // name.
    const QString folder = path.left(path.size() - info.fileName().size());
    // Only the last suffix is removed, so "A.1.GRA" leads to "A.1.TRA" and either file of the pair
    // may be the one selected.
    const QString base = info.completeBaseName();
    const QString tra = folder + base + QStringLiteral(".TRA");
    const QString gra = folder + base + QStringLiteral(".GRA");
    auto pick = [](const QString& upper, const QString& lower) {
        // The lower-case path is returned even if it does not exist; the size tests treat a
        // missing file like an empty one.
        return QFileInfo::exists(upper) ? upper : lower;
    };
    const QString traPath = pick(tra, folder + base + QStringLiteral(".tra"));
    const QString graPath = pick(gra, folder + base + QStringLiteral(".gra"));
    // Without horizontal data the result is 0 with no message, unlike a failed load below.
    if (QFileInfo(traPath).size() < 1) return 0;
    auto axis = std::make_unique<KxAxis>(base.left(KxAxis::kNameLength));
    std::vector<KxAxesFacade::StationGap> gaps;
    KxAxisLoadExtras::SuperElevations table;
    if (!LoadVermesn(*axis, traPath, graPath, gaps, table, feedback) || axis->GetHzElementCount() == 0) {
        feedback.Ask(QStringLiteral("Axes"), 0, kInformationPicture, 0, kNothingDone);
        return 0;
    }
    // Has to come before the axis is moved into the list, which leaves this pointer null. The axis
    // itself stays at its address, so the key remains valid.
    m_extras.Add(axis.get(), std::move(gaps), std::move(table));
    axes.push_back(std::move(axis));
    return 1;
}

void KxAxisVermesnFile::TakeExtras(KxAxisLoadExtras& extras)
{
    extras = std::move(m_extras);
    // A moved-from object has no guaranteed content, so it is emptied explicitly.
    m_extras.Clear();
}

// Returns 0 when a file cannot be opened or CheckLoaded fails. Without a gradient file the result
// is 1 with no check of the elements, so Read tests the element count itself.
int KxAxisVermesnFile::LoadVermesn(KxAxis& axis, const QString& traPath, const QString& graPath,
                                   std::vector<KxAxesFacade::StationGap>& gaps,
                                   KxAxisLoadExtras::SuperElevations& table, KxFeedback& feedback)
{
    using namespace kxaxisvermesnfile;
    Records records;
    if (!ReadRecords(traPath, kHzRecord, records)) return 0;
    KxReports* reports = m_reports;
    KxReports* list = StartList(reports, QStringLiteral("Axis.LoadVermESN_Hz"), traPath);
    // In record 1 the place of the type holds the number of data records.
    const std::int64_t count = records.Has(1) ? records.Int16(1, 48) : 0;
    // Record 1 is the header, so a count of 3 means records 2 to 4. If the file holds only 3
    // records, reading ends at 3 and 2 are reported as present.
    const std::int64_t last = std::min<std::int64_t>(count + 1, records.Available());
    if (count >= 1 && last < count + 1) NoteShortFile(reports, traPath, count, std::max<std::int64_t>(last - 1, 0));
    table.mode = 0;
    table.width = 0.75;
    double running = 0.0;
    double shift = 0.0;
    for (std::int64_t n = 2; n <= last; ++n) {
        const HzRecord r = HzAt(records, n);
        ListHz(list, r);
        // Only the first data record sets the station; after it, elements are chained by length.
        // Station 1000 with lengths 120 and 80 gives 1000 to 1120 and 1120 to 1200.
        if (n == 2) running = r.station + shift;
        const int type = ModelType(r.type);
        if (type == 0) {
            // A gap is kept as a point with the station reached after it; it adds no element and
            // does not advance the running station.
            gaps.push_back({r.x, r.y, r.station + r.length});
            shift -= r.length;
            continue;
        }
        if (type < 0) {
            Report(reports, kError, kUnknownText, r.type, static_cast<std::int64_t>(n), traPath);
            continue;
        }
        // A rejected record leaves the running station and the table untouched, so the next
        // element joins the last accepted one.
        if (!std::isfinite(r.length) ||
            !axis.AddHzElement(r.x, r.y, r.bearing * 200.0 / M_PI, running, running + r.length,
                               Curvature(r.r1, r.type), Curvature(r.r2, r.type), type))
            continue;
        running += r.length;
        // The element is already added without its offset; this is only a warning.
        if (std::fabs(r.offset) > 0.001) Report(reports, kWarning, kOffsetText, static_cast<std::int64_t>(n), traPath);
        // The five lists share one index per accepted element and must grow together. The running
        // station has already advanced, hence the subtraction for the start.
        table.starts.push_back(running - r.length);
        table.ends.push_back(running);
        table.startValues.push_back(SuperElevation(r.super1));
        table.endValues.push_back(SuperElevation(r.super2));
        // One positive radius is enough for side 1; a straight with both radii 0 gets -1.
        table.sides.push_back(r.r1 > 0.0 || r.r2 > 0.0 ? 1 : -1);
    }
    if (list) list->OutputList(1);
    if (QFileInfo(graPath).size() < 1) return 1;
    axis.SetReports(reports);
    const int result = LoadVermesnVt(axis, graPath, feedback) ? axis.CheckLoaded(0) : 0;
    // The axis outlives this call, so it must not keep the pointer to the reports.
    axis.SetReports(nullptr);
    return result;
}

// Each record is a point of the gradient, and each element joins a point to the one before it.
// Returns 0 only when the file cannot be opened; an empty file or reported points still give 1.
int KxAxisVermesnFile::LoadVermesnVt(KxAxis& axis, const QString& graPath, KxFeedback& feedback)
{
    using namespace kxaxisvermesnfile;
    Records records;
    if (!ReadRecords(graPath, kVtRecord, records)) return 0;
    const KxAxis* reference = nullptr;
    if (m_axes && m_axes->GetCount() > 0) {
        QStringList rows;
        for (std::int64_t i = 0; i < m_axes->GetCount(); ++i)
            rows << m_axes->GetAxis(i)->GetName() + u'|' + m_axes->GetAxis(i)->GetDescription();
        KxAxisReferenceDecision decision(rows);
        // If the choice is declined or out of range, no reference is set and the stations are used
        // as they stand in the file.
        if (feedback.Decide(decision) && decision.row >= 0 && decision.row < m_axes->GetCount())
            reference = m_axes->GetAxis(decision.row);
    }
    KxReports* reports = m_reports;
    KxReports* list = StartList(reports, QStringLiteral("Axis.LoadVermESN_Vt"), graPath);
    if (!records.Has(1)) {
        if (list) list->OutputList(1);
        return 1;
    }
    const std::int32_t crossovers = records.Int32(1, 32);
    // The crossovers are only reported; the gradient itself is still read.
    if (crossovers > 0) Report(reports, kError, kCrossoverText, graPath, static_cast<std::int64_t>(crossovers));
    const double claimed = records.Double(1, 0);
    // The count is stored as a double: 12.0 means records 2 to 13, while a value that is not
    // finite or lies below 0.5 means none.
    const std::int64_t count =
        std::isfinite(claimed) && claimed >= 0.5 ? static_cast<std::int64_t>(std::min(std::llround(claimed), 1LL << 40))
                                                  : 0;
    const std::int64_t last = std::min<std::int64_t>(count + 1, records.Available());
    if (count >= 1 && last < count + 1) NoteShortFile(reports, graPath, count, std::max<std::int64_t>(last - 1, 0));
    double shift = 0.0;
    bool started = false;
    double s0 = 0.0, h0 = 0.0, k0 = 0.0, t0 = 0.0;
    for (std::int64_t n = 2; n <= last; ++n) {
        double station = records.Double(n, 0);
        const double elevation = records.Double(n, 8);
        const double radius = records.Double(n, 16);
        const double tangent = records.Double(n, 24);
        if (reference) {
            const double converted = Covers(*reference, station) ? axis.GetStationFromRefStation(reference, station)
                                                                 : kxUnset;
            // The negated comparison also catches NaN, which any direct comparison would let
            // through as a station.
            if (!(converted < kNoStation)) {
                s0 = station;
                h0 = elevation;
                k0 = 0.0;
                t0 = tangent;
                started = true;
                continue;
            }
            station = converted;
        }
        if (list) {
            list->SetListValue(QStringLiteral("STATION"), station);
            list->SetListValue(QStringLiteral("HEIGHT"), elevation);
            list->SetListValue(QStringLiteral("RADIUS"), radius);
            list->SetListValue(QStringLiteral("TLENGTH"), tangent);
        }
        // s0 is already shifted, so the new shift replaces the old one rather than adding to it.
        // With s0 = 1200 and a file station of 1500 the shift is -300: this point falls on 1200,
        // and a following 1600 becomes 1300.
        if (started && t0 > kStationJump) shift = -(station - s0);
        station += shift;
        // The sign of the radius is dropped, so the curvature passed on is never negative.
        const double k = std::fabs(radius) > 1e-9 ? 1.0 / std::fabs(radius) : 0.0;
        if (started) {
            // Points need more than a millimetre between them to form an element, which rules out
            // elements of zero or negative length.
            if (station > s0 + 0.001)
                axis.AddVtElement(h0, elevation, s0, station, k0, k);
            else
                Report(reports, kError, kBackwardsText, station, static_cast<std::int64_t>(n), graPath, s0);
        }
        kxw::Trace(QStringLiteral("Axis.LoadVermesnVt: i=%Id Station=%.4f Height=%.4f Radius=%.4f TLength=%.4f"),
                   static_cast<std::int64_t>(n - 1), station, elevation, radius, tangent);
        // Remembered even when no element was added, so the next element starts from this point.
        s0 = station;
        h0 = elevation;
        k0 = k;
        t0 = tangent;
        started = true;
    }
    if (list) list->OutputList(1);
    return 1;
}
