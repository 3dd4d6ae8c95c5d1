// KxProfRebFile: the shared parts of the REB profile records - pair test, data-type scan, the export loop and the
// messages of the 055, 066 and 054 readers and writers.

#include "profile/formats/KxProfRebFile.h"

#include "api/KxProfile.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxprofrebfile
{
/// Progress is told every so many cross sections.
constexpr std::int64_t kProgressStep = 256;
/// The largest magnitude (thousandths) that a REB field can take at all.
constexpr double kLargestThousandths = 1e15;

/// The bytes the processor reads from memory at once.
constexpr std::size_t kCacheLine = 64;

/// The first character of a provisional point name: no name of a file or of the numbering starts with it.
constexpr char16_t kProvisional = 0x1f;

// A position outside the line counts as blank, so a line shorter than the record width can be
// tested without padding it first.
bool IsFilled(const QString& line, int position)
{
    return position >= 0 && position < line.size() && line[position] != u' ' && line[position] != u'\t';
}

/// Starts reading a cross section that is written next: its object, and its points, which the writing of the one
/// before gives the time to come in from memory (a large collection lies far beyond the processor's cache).
void PrefetchSection(const KxProfilesFacade& profiles, std::int64_t index)
{
    // ExportSections passes k + 1 while it works on section k, so this asks for the object of
    // section k + 2 and, further down, for the points of section k + 1. The object of k + 1 was
    // already asked for one round earlier, which keeps reading its point count cheap. Prefetching
    // changes no data, so it has no bearing on the records.
    if (index + 1 < profiles.GetCount()) {
        const char* ahead = reinterpret_cast<const char*>(profiles.GetProfile(index + 1));
        for (std::size_t at = 0; at < sizeof(KxProfile); at += kCacheLine)
            __builtin_prefetch(ahead + at);
    }
    if (index >= profiles.GetCount()) return;
    const KxProfile& section = *profiles.GetProfile(index);
    const auto count = static_cast<std::size_t>(section.GetPointCount());
    // Without points there is no first element whose address could be taken.
    if (count == 0) return;
    const char* points = reinterpret_cast<const char*>(&section.GetPoint(0));
    // This walks the points as one block from the first point on, so it relies on their lying next
    // to each other in memory.
    for (std::size_t at = 0; at < count * sizeof(PTPROF); at += kCacheLine)
        __builtin_prefetch(points + at);
}

bool Fail(const KxProfile& section, const QString& dataTypeText, KxFeedback& feedback)
{
    // The three values fill the %s places of the message in order: alignment name, station with
    // three decimals, data type.
    feedback.Ask(KxProfExchange::Module(), 0, KxProfExchange::kPicture, 0, KxProfRebFile::kNotFittingText,
                 section.GetAxisName().trimmed(), QString::number(section.GetStation(), 'f', 3), dataTypeText);
    return false;
}
} // namespace kxprofrebfile

KXW_REGISTER_RESOURCES(KxProfRebFile)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 17002, QStringLiteral("Die Datei %s enthält keine Zeilen mit Datenart 055"));
    r.AddString(module, 17020, QStringLiteral("Die Datei %s enthält keine Zeilen mit Datenart 66"));
    r.AddString(module, 17030, QStringLiteral("Die Datei %s enthält keine Zeilen mit Datenart 54"));
    r.AddString(module, KxProfRebFile::kClosedLinesText,
                QStringLiteral("%Id offene Elling-Linien wurden automatisch geschlossen."));
    r.AddString(module, KxProfRebFile::kNotFittingText,
                QStringLiteral("Das Querprofil der Achse %s bei Station %s lässt sich nicht in Datenart %s "
                               "schreiben: ein Wert passt nicht in seine Spalten.\n\nDer Export wurde abgebrochen."));
}

const QString& KxProfRebFile::EndRecord()
{
    static const QString record = QStringLiteral("99");
    return record;
}

bool KxProfRebFile::PairPresent(const QString& line, int offsetStart, int offsetLength, int elevationStart,
                                int elevationLength)
{
    // Only the last column of a field decides, so a number has to be set flush right to count. For
    // pair 0 of data type 066 the offset as written (start 20, length 8) and as read (start 21,
    // length 7) both lead to column 27, and the elevation (start 28, length 7) to column 34.
    return kxprofrebfile::IsFilled(line, offsetStart + offsetLength - 1) &&
           kxprofrebfile::IsFilled(line, elevationStart + elevationLength - 1);
}

int KxProfRebFile::DataType(const QString& line, int length)
{
    std::int64_t type = 0;
    // A number outside 0 to 999 gives -1 just like text that is no number, and the check comes
    // before the narrowing to int.
    if (!KxProfExchange::ReadInt(line, 0, length, type) || type < 0 || type > 999) return -1;
    return static_cast<int>(type);
}

bool KxProfRebFile::HasDataType(const QString& path, int dataType, int length, KxFeedback& feedback)
{
    KxProfExchangeReader reader(feedback);
    // A file that cannot be opened gives the same false as a file without the data type; the
    // return value does not tell the two apart.
    if (!reader.Open(path)) return false;
    QString line;
    while (reader.Next(line, kWidth, false)) {
        if (DataType(line, length) == dataType) return true;
    }
    return false;
}

bool KxProfRebFile::ExportSections(const KxProfilesFacade& profiles, const QString& path, int openMode,
                                   const RecordMaker& maker, const QString& dataTypeText, bool endRecord,
                                   KxFeedback& feedback)
{
    KxProfExchangeWriter file(feedback);
    if (!file.Open(path, openMode)) return false;
    const std::int64_t count = profiles.GetCount();
    QStringList records;
    for (std::int64_t k = 0; k < count; ++k) {
        // With 1000 sections progress is told at k = 0, 256, 512 and 768, that is 0, 25.6, 51.2
        // and 76.8 percent. A false answer cancels the export, and the output is abandoned. The
        // division cannot meet a count of 0, because the loop body would not run then.
        if (k % kxprofrebfile::kProgressStep == 0 && !feedback.Progress(100.0 * static_cast<double>(k) / count)) {
            file.Abandon();
            return false;
        }
        // The index may lie past the end for the last sections; PrefetchSection checks it against
        // the count itself.
        kxprofrebfile::PrefetchSection(profiles, k + 1);
        KxProfile& section = *profiles.GetProfile(k);
        if (section.GetType() != KxProfile::kCrossSection || section.GetPointCount(1) == 0) continue;
        // The list is reused for each section; without clearing it the records of the section
        // before would be handed to the writer again.
        records.clear();
        if (!maker(section, records)) {
            file.Abandon();
            return kxprofrebfile::Fail(section, dataTypeText, feedback);
        }
        // A write error only leaves the loop; what the export returns then comes from Close.
        if (!WriteRecords(records, file)) break;
    }
    if (endRecord) file.Write(EndRecord());
    return file.Close();
}

bool KxProfRebFile::WriteRecords(const QStringList& records, KxProfExchangeWriter& file)
{
    for (const QString& record : records) {
        if (!file.Write(record)) return false;
    }
    return true;
}

std::int64_t KxProfRebFile::CountSections(const KxProfilesFacade& profiles)
{
    std::int64_t sections = 0;
    for (std::int64_t k = 0; k < profiles.GetCount(); ++k) {
        // Sections without complete points are counted here although ExportSections skips them, so
        // the count can be higher than the number of sections written.
        if (profiles.GetProfile(k)->GetType() == KxProfile::kCrossSection) ++sections;
    }
    return sections;
}

bool KxProfRebFile::Thousandths(double value, std::int64_t& result)
{
    const double scaled = value * 1000.0;
    // The range is checked before rounding because llround gives no defined result for a value
    // that does not fit its type; infinity and NaN are refused too. For example 12.3456 becomes
    // 12345.6 and is rounded to 12346.
    if (!std::isfinite(scaled) || std::fabs(scaled) > kxprofrebfile::kLargestThousandths) return false;
    result = std::llround(scaled);
    return true;
}

// ---- Filing ------------------------------------------------------------------------------------------------------

KxProfRebFile::Filing::Filing(KxProfExchangeImport& import, bool add, double distance)
    : m_import(import), m_add(add), m_distance(std::isfinite(distance) ? std::fabs(distance) : 0.0)
{
    // The longitudinal profile is looked up once, and a null result simply turns the near-axis
    // copying off. The import is held by reference and must outlive this object.
    m_long = import.Profiles().GetProfile(import.AxisName(), KxProfile::kLongSection, 0.0, 0);
}

KxProfRebFile::Filing::~Filing()
{
    // A reading that returns early still gets its last section numbered. After an explicit End
    // this does nothing more.
    End();
}

KxProfile* KxProfRebFile::Filing::Section(double station)
{
    KxProfile* section = m_import.CrossSection(station);
    // Leave works on m_section, so it must run before the pointer moves on. Records in a row for
    // the same section do not trigger it, and a section that is returned to later is numbered
    // again if it gained points.
    if (section != m_section) Leave();
    m_section = section;
    return section;
}

std::int64_t KxProfRebFile::Filing::AddPoint(double offset, double elevation)
{
    if (!m_section) return -1;
    // The serial runs on across sections and is not reset, so the third point filed is named with
    // the control character and "3" whichever section it belongs to.
    const QString name = QString(kxprofrebfile::kProvisional) + QString::number(++m_serial);
    const std::int64_t index = m_import.AddRawPoint(*m_section, name, offset, m_section->GetStation(), elevation);
    if (index < 0) return index;
    m_pending = true;
    CopyNearAxis(index);
    return index;
}

void KxProfRebFile::Filing::End()
{
    Leave();
    m_section = nullptr;
}

void KxProfRebFile::Filing::Leave()
{
    // A section that was only looked up and got no point keeps its names.
    if (m_section && m_pending) m_section->RenamePoints();
    m_pending = false;
}

void KxProfRebFile::Filing::CopyNearAxis(std::int64_t index)
{
    if (!m_add || !m_long) return;
    const PTPROF& point = m_section->GetPoint(index);
    // Written as a negated comparison so that a NaN offset is not copied either. The limit itself
    // is excluded: with a distance of 0.5 an offset of -0.49 is copied and 0.5 is not, and a
    // distance of 0 copies nothing.
    if (!(std::fabs(point.offset) < m_distance)) return;
    // A point already found there keeps its place, so the first point near the axis wins over
    // later ones.
    if (m_long->GetPointAt(point.station, 0.0, m_distance, m_distance) >= 0) return;
    m_long->AddPoint(point.name, point.offset, point.station, point.elevation, &point.objInfo, 7);
}
