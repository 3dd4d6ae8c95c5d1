// KxProfReb54File: reading and writing cross sections as REB records of data type 054 (with the descriptions of
// the 053 records).

#include "profile/formats/KxProfReb54File.h"

#include "api/KxProfile.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "profile/formats/KxProfReb66File.h"
#include "profile/formats/KxProfRebFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <array>
#include <cmath>
#include <optional>

namespace kxprofreb54file
{
// Converts REB records of type 054 into Elling points of cross sections and back. An import takes
// two passes: ReadPositions fills a table of positions with proposed codes, the caller settles
// them through SetPositionCode, and Import reads the file again and takes only the chosen ones.
// The nested Reading carries the state from record to record, since a line may run over several
// records and ends only at an empty pair, a change of station or position, or the end of the file.
// MakeDa54Records does the reverse and breaks the ordered points of a section into records.
constexpr int kDataType = 54;
constexpr int kDescriptionType = 53;
constexpr int kTypeLength = 2;
constexpr int kPositionStart = 2;
constexpr int kPositionLength = 7;
// One column less than is read: reading takes columns 3 to 9, writing fills columns 3 to 8.
constexpr int kWrittenPositionLength = 6;
constexpr int kDescriptionStart = 20;
constexpr int kDescriptionLength = 40;
// Also sets the size of m_described, which is indexed by code from 0 to 99.
constexpr int kLastCode = 99;
/// Two lines belong to one run of Elling lines while their stations lie within this (m).
constexpr double kSameStation = 5e-4;

// The first 20 characters of a record: the type, 7 blanks that take the position, and 11 places
// for station and number, which PutStationAndNumber fills in.
const QString& Head()
{
    static const QString head = QStringLiteral("54       ###########");
    return head;
}

QString PositionOf(const QString& line)
{
    // A record starting with "54     12" gives "12".
    return line.mid(kPositionStart, kPositionLength).trimmed();
}

/// A name right-aligned in the 16 characters of a point name.
QString PointName(const QString& text)
{
    // The last argument cuts longer text to the field width and keeps its beginning.
    return text.rightJustified(KxProfile::kNameLength, u' ', true);
}

// Folding the case makes "a1" and "A1" the same position; the index must be filled and searched
// with this key only.
QString Key(const QString& position)
{
    return position.toCaseFolded();
}
} // namespace kxprofreb54file

// ---- The reading of one file -------------------------------------------------------------------------------------

/// The state of one import: the run of Elling lines of the current position and cross section, its open line and
/// the longitudinal profile of the near-axis rule.
class KxProfReb54File::Reading
{
public:
    // The sign of the distance is dropped, so -0.5 works like 0.5.
    Reading(KxProfReb54File& file, KxProfExchangeImport& import, bool close, bool add, double distance)
        : m_file(file), m_import(import), m_close(close), m_add(add), m_distance(std::fabs(distance))
    {
        // May be null when the axis has no such profile; CopyNearAxis then does nothing.
        m_long = import.Profiles().GetProfile(import.AxisName(), KxProfile::kLongSection, 0.0, 0);
    }

    /// One 054 record; false when it stops the reading (reported).
    bool Record(const QString& line, KxProfExchangeReader& reader)
    {
        using namespace kxprofreb54file;
        const QString position = PositionOf(line);
        bool chosen = false;
        QString description;
        const int code = m_file.FindPosition(position, &chosen, &description);
        // Skipping counts as success, so reading goes on and the current run stays as it is. The
        // check also keeps the -1 of an unknown position away from the array index in Describe.
        if (!chosen || !KxObjectTypes::IsValidEllingPos(code)) return true;
        Describe(code, position, description);
        double station = 0.0;
        if (!KxProfReb66File::ReadStation(line, station))
            return reader.Fail(QStringLiteral("Die Station (Spalten 10-18) ist keine Zahl."));
        // The numbering starts again at a new station or code. The first record always gets here,
        // as m_code starts at -1.
        if (std::fabs(station - m_station) > kSameStation || code != m_code) {
            m_lineNumber = 1;
            m_pointNumber = 1;
        }
        KxProfile* section = m_import.CrossSection(station);
        if (!section) return reader.Fail(QStringLiteral("Das Querprofil kann nicht angelegt werden."));
        // Must run before the three assignments below, because it closes the line in the old
        // section under the old code.
        if (m_section && (section != m_section || code != m_code)) EndRun();
        m_section = section;
        m_code = code;
        m_station = station;
        for (int pair = 0; pair < kPairs; ++pair) {
            // An empty pair is a line change, not an error, so it is tested before the numbers are
            // read.
            if (!KxProfReb66File::PairPresent(line, pair)) {
                EmptyPair();
                continue;
            }
            double offset = 0.0;
            double elevation = 0.0;
            if (!KxProfReb66File::ReadPair(line, pair, offset, elevation))
                return reader.Fail(QStringLiteral("Abstand oder Höhe des %1. Punktes ist keine Zahl.").arg(pair + 1));
            // A point that is not accepted ends this record only; the remaining pairs are dropped
            // and reading continues with the next record.
            if (!AddLinePoint(offset, elevation)) break;
        }
        return true;
    }

    /// The end of the file.
    void End()
    {
        // No section is set when no record was taken, and then there is nothing to close.
        if (m_section) EndRun();
    }

private:
    // Keeps its own code and numbers, because Record has already reset the running counters when
    // EndRun closes the line.
    struct OpenLine
    {
        bool hasPoints = false;
        int code = 0;
        int lineNumber = 0;
        int lastPointNumber = 0;
        double firstOffset = 0.0;
        double firstElevation = 0.0;
        double lastOffset = 0.0;
        double lastElevation = 0.0;
        // The number of points in the section before this line, the base for the names of its
        // points.
        std::int64_t countBefore = 0;
    };

    /// The object type of the position gets the position text and its description once.
    void Describe(int code, const QString& position, const QString& description)
    {
        // When several positions share a code, the first one read gives the object type its texts
        // and later ones are ignored.
        if (m_described[static_cast<std::size_t>(code)]) return;
        m_described[static_cast<std::size_t>(code)] = true;
        tag_OBJINFO info;
        KxObjectTypes::GetEllingCode(code, 1, 1, &info);
        if (!info.pObjType) return;
        info.pObjType->SetShortDesc(position);
        if (!description.isEmpty()) info.pObjType->SetDescription(description);
    }

    // Adds the point under the current code, line and point number, and opens a line if none is
    // open. False when the import did not accept the point.
    bool AddLinePoint(double offset, double elevation)
    {
        if (!m_line.hasPoints) {
            m_line = OpenLine();
            m_line.code = m_code;
            m_line.lineNumber = m_lineNumber;
            m_line.firstOffset = offset;
            m_line.firstElevation = elevation;
            // A line that starts in a section of 5 points gets 5 here, so its points are named 6,
            // 7 and so on.
            m_line.countBefore = m_section->GetPointCount() - (m_pointNumber - 1);
        }
        tag_OBJINFO info;
        KxObjectTypes::GetEllingCode(m_code, m_lineNumber, m_pointNumber, &info);
        // Has to precede AddRawPoint, which takes no type of its own.
        m_import.SetPointType(&info);
        const QString name = kxprofreb54file::PointName(QString::number(m_line.countBefore + m_pointNumber));
        if (m_import.AddRawPoint(*m_section, name, offset, m_section->GetStation(), elevation) < 0) return false;
        // The line's state moves on only after the point is accepted, so a rejected point uses up
        // no number.
        m_line.hasPoints = true;
        m_line.lastPointNumber = m_pointNumber++;
        m_line.lastOffset = offset;
        m_line.lastElevation = elevation;
        CopyNearAxis(name, offset, elevation);
        return true;
    }

    /// An empty pair ends the Elling line once the cross section has points; each further one skips a number.
    void EmptyPair()
    {
        if (m_section->GetPointCount() == 0) return;
        CloseLine();
        ++m_lineNumber;
        m_pointNumber = 1;
    }

    /// The cross section or the position changes (or the file ends): the open line is closed and a position
    /// without points gets its zero point.
    void EndRun()
    {
        CloseLine();
        AddZeroPoint(*m_section, m_code);
    }

    // Ends the open line and, when closing is wanted, repeats its first point. Without an open
    // line it does nothing, so repeated calls do no harm.
    void CloseLine()
    {
        const OpenLine line = m_line;
        // Reset before the early returns, so that the next point starts a new line even when
        // closing is off.
        m_line = OpenLine();
        if (!m_close || !line.hasPoints) return;
        // A line that already ends where it began needs no closing point, and neither does one of
        // a single point, whose distance is 0. From 0/100 to 3/104 the distance is 5.
        if (std::hypot(line.lastOffset - line.firstOffset, line.lastElevation - line.firstElevation) <= kCloseDistance)
            return;
        // Counted in the outer object, where Import finds the number for its note.
        if (AddClosingPoint(*m_section, line)) ++m_file.m_closed;
    }

    /// The line's first point again, two numbers above its last point, named as the next point of the section.
    bool AddClosingPoint(KxProfile& section, const OpenLine& line)
    {
        tag_OBJINFO info;
        // A line whose last point has number 4 gets its closing point with number 6.
        KxObjectTypes::GetEllingCode(line.code, line.lineNumber, line.lastPointNumber + 2, &info);
        m_import.SetPointType(&info);
        const QString name = kxprofreb54file::PointName(QString::number(section.GetPointCount() + 1));
        return m_import.AddRawPoint(section, name, line.firstOffset, section.GetStation(), line.firstElevation) >= 0;
    }

    /// A position that got no point in the cross section is marked by a point "ZERO" at 0/0.
    void AddZeroPoint(KxProfile& section, int code)
    {
        // A single existing point of the code is enough to leave the section unmarked.
        if (section.HasEllingPos(code, 0)) return;
        tag_OBJINFO info;
        KxObjectTypes::GetEllingCode(code, 1, 1, &info);
        m_import.SetPointType(&info);
        m_import.AddRawPoint(section, kxprofreb54file::PointName(QStringLiteral("ZERO")), 0.0, section.GetStation(),
                             0.0);
    }

    // Copies a point close to the axis into the longitudinal profile, under the horizon that has
    // the same number as the Elling code.
    void CopyNearAxis(const QString& name, double offset, double elevation)
    {
        // The comparison is strict, so a distance of 0 copies nothing.
        if (!m_add || !m_long || !(std::fabs(offset) < m_distance)) return;
        const double station = m_section->GetStation();
        // A point already found around this station is kept, so of several candidates at one
        // station the first to arrive wins.
        if (m_long->GetPointAt(station, 0.0, m_distance, m_distance) >= 0) return;
        tag_OBJINFO info;
        KxObjectTypes::GetHorizonCode(m_code, &info, 1);
        // Goes straight to the profile rather than through the import, and keeps the point's own
        // offset instead of 0.
        m_long->AddPoint(name, offset, station, elevation, &info, 7);
    }

    // Provides the position table and takes the count of closed lines.
    KxProfReb54File& m_file;
    KxProfExchangeImport& m_import;
    bool m_close;
    bool m_add;
    double m_distance;
    KxProfile* m_long = nullptr;
    KxProfile* m_section = nullptr;
    // No valid code is -1, so the first record always counts as a change.
    int m_code = -1;
    double m_station = 0.0;
    int m_lineNumber = 1;
    int m_pointNumber = 1;
    OpenLine m_line;
    std::array<bool, kxprofreb54file::kLastCode + 1> m_described{};
};

// ---- File check and position table -------------------------------------------------------------------------------

bool KxProfReb54File::CheckFile(const QString& path) const
{
    using namespace kxprofreb54file;
    // Only 054 records count here; a file with nothing but 053 descriptions does not pass.
    if (KxProfRebFile::HasDataType(path, kDataType, kTypeLength, m_feedback)) return true;
    KxProfExchange::ReportNoRecords(m_feedback, kNoRecordsText, path);
    return false;
}

bool KxProfReb54File::ReadPositions(const QString& path)
{
    using namespace kxprofreb54file;
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(path)) return false;
    QString line;
    while (reader.Next(line, KxProfRebFile::kWidth, true)) {
        const int type = KxProfRebFile::DataType(line, kTypeLength);
        if (type != kDataType && type != kDescriptionType) continue;
        // Only 053 records bring a description; a 054 record passes an empty one, which
        // AddPosition never puts over an existing text.
        const QString description =
            type == kDescriptionType ? line.mid(kDescriptionStart, kDescriptionLength).trimmed() : QString();
        // Positions already in the table keep their code and choice, so reading another file adds
        // to the table without undoing what was set.
        AddPosition(PositionOf(line), description);
    }
    return true;
}

int KxProfReb54File::IndexOf(const QString& position) const
{
    return m_index.value(kxprofreb54file::Key(position), -1);
}

int KxProfReb54File::AddPosition(const QString& position, const QString& description)
{
    const int known = IndexOf(position);
    if (known >= 0) {
        Position& entry = m_positions[static_cast<std::size_t>(known)];
        // The first description that is not empty stays, so it does not matter whether the 053
        // record comes before or after the 054 records.
        if (entry.description.isEmpty()) entry.description = description;
        return known;
    }
    Position entry;
    entry.text = position;
    entry.description = description;
    entry.code = ProposedCode(position);
    m_positions.push_back(entry);
    const int index = static_cast<int>(m_positions.size()) - 1;
    // The index stores places in m_positions, so entries must not be removed or reordered without
    // rebuilding it.
    m_index.insert(kxprofreb54file::Key(position), index);
    return index;
}

int KxProfReb54File::FindPosition(const QString& position, bool* chosen, QString* description) const
{
    const int index = IndexOf(position);
    // Set first, so that an unknown position reports as not chosen; the description is left
    // untouched in that case.
    if (chosen) *chosen = false;
    if (index < 0) return -1;
    const Position& entry = m_positions[static_cast<std::size_t>(index)];
    if (chosen) *chosen = entry.chosen;
    if (description) *description = entry.description;
    return entry.code;
}

void KxProfReb54File::SetPositionCode(const QString& position, int code, bool chosen)
{
    const int index = IndexOf(position);
    if (index < 0) return;
    // The code is stored unchecked; Record skips the position if it is not a valid Elling
    // position.
    m_positions[static_cast<std::size_t>(index)].code = code;
    m_positions[static_cast<std::size_t>(index)].chosen = chosen;
}

int KxProfReb54File::ProposedCode(const QString& position)
{
    std::int64_t value = GetInt(position, 0, position.size(), nullptr);
    // Keeps the last two digits: "1205" proposes 5. A result that is not valid falls back to 1.
    if (value >= 100) value %= 100;
    return KxObjectTypes::IsValidEllingPos(static_cast<int>(value)) ? static_cast<int>(value) : 1;
}

QString KxProfReb54File::CheckEllingPosText(const QString& text)
{
    int error = 0;
    const std::int64_t value = GetInt(text, 0, text.size(), &error);
    // Negative values are turned away before the remainder, which would keep their sign. "107"
    // becomes "7", and unlike ProposedCode there is no fallback, only an empty text.
    if (error != 0 || value < 0) return QString();
    const int code = static_cast<int>(value % 100);
    return KxObjectTypes::IsValidEllingPos(code) ? QString::number(code) : QString();
}

// ---- Reading -----------------------------------------------------------------------------------------------------

KxProfReb54File::Result KxProfReb54File::Import(const QString& path, KxProfExchangeImport& import, bool close, bool add,
                                                double distance)
{
    using namespace kxprofreb54file;
    // The count belongs to one import and would otherwise carry over into the next note.
    m_closed = 0;
    KxProfExchangeReader reader(m_feedback);
    // The file is opened first, so an unreadable one never begins an import. Once Begin has
    // succeeded, every path below reaches Finish.
    if (!reader.Open(path) || !import.Begin()) return kNotRead;
    Reading reading(*this, import, close, add, distance);
    Result result = kRead;
    QString line;
    while (reader.Next(line, KxProfRebFile::kWidth, true)) {
        // Descriptions come from the position table, not from here. Without an earlier
        // ReadPositions and chosen positions, every 054 record would be skipped.
        if (KxProfRebFile::DataType(line, kTypeLength) != kDataType) continue;
        if (!reading.Record(line, reader)) {
            // Only the loop stops; points read so far are kept and the last line is still ended
            // below.
            result = kStopped;
            break;
        }
    }
    reader.Close();
    // Must come before Finish, because it can still add a closing point or a zero point.
    reading.End();
    import.Finish();
    if (m_closed > 0)
        m_feedback.Ask(KxProfExchange::Module(), 0, KxProfRebFile::kNotePicture, 0, KxProfRebFile::kClosedLinesText,
                       m_closed);
    return result;
}

// ---- Writing -----------------------------------------------------------------------------------------------------

bool KxProfReb54File::MakeDa54Records(KxProfile& section, const QString& defaultPosition, QStringList& records)
{
    using namespace kxprofreb54file;
    const std::int64_t count = section.GetPointCount();
    const double station = section.GetStation();
    QString record;
    int usedPairs = 0;
    int number = 0;
    // No point has this code, so the first point written always starts a new position.
    int code = -1;
    int previousLine = 0;
    // Does nothing while the record has no pairs, so it can be called at every change without
    // producing empty records.
    auto flush = [&]() {
        if (usedPairs > 0) records.append(KxProfExchange::Trimmed(record));
        usedPairs = 0;
    };
    auto startRecord = [&]() {
        record = Head();
        // Points with code 0 go out under the caller's default position instead of "0".
        const QString text = code == 0 ? KxProfExchange::Trimmed(defaultPosition) : QString::number(code);
        KxProfExchange::PutText(record, kPositionStart, kWrittenPositionLength, text, true);
        // The record number counts up within one position and starts at 1 again for the next.
        return KxProfReb66File::PutStationAndNumber(record, station, ++number);
    };
    // One slot of a record: a pair, or an empty pair (a line change, a point at exactly 0/0).
    auto addSlot = [&](const PTPROF* point) {
        // A full record goes out only when another slot is needed, so a run that exactly fills its
        // record leaves no empty one behind.
        if (usedPairs == kPairs) flush();
        if (usedPairs == 0 && !startRecord()) return false;
        ++usedPairs;
        if (!point || (point->offset == 0.0 && point->elevation == 0.0)) {
            record += QString(15, u' ');
            return true;
        }
        return KxProfReb66File::AppendPair(record, point->offset, point->elevation);
    };
    for (std::int64_t place = 0; place < count; ++place) {
        // Walks in the order of GetEllingIndex, not in storage order; the grouping below relies on
        // the points of one position and line coming together.
        const std::int64_t index = section.GetEllingIndex(place);
        const PTPROF& point = section.GetPoint(index);
        int lineNumber = 0;
        const int position = section.GetPointEllingPos(index, &lineNumber, nullptr);
        // Incomplete points and points without a usable position are left out and cause no line
        // change.
        if (point.flags != 7 || position < 0 || position > kLastCode) continue;
        if (position != code) {
            // A new position starts its own record, so no empty pair is needed to separate it from
            // the line before.
            flush();
            code = position;
            number = 0;
        } else if (lineNumber != previousLine && !addSlot(nullptr)) {
            return false;
        }
        // Line numbers 1, 1, 3 give two pairs, an empty pair and a third pair; the size of the
        // jump is not written.
        previousLine = lineNumber;
        if (!addSlot(&point)) return false;
    }
    // Brings out the last record, which is usually only partly filled.
    flush();
    return true;
}

int KxProfReb54File::WriteDa54Profile(KxProfile& section, const QString& defaultPosition, KxProfExchangeWriter& file)
{
    QStringList records;
    // The records are complete before the first is written, so a value that does not fit leaves
    // nothing of this section in the file.
    return MakeDa54Records(section, defaultPosition, records) && KxProfRebFile::WriteRecords(records, file) ? 1 : 0;
}

bool KxProfReb54File::Export(const KxProfilesFacade& profiles, const QString& path, int openMode,
                             const QString& defaultPosition, bool endRecord) const
{
    // The function passed in keeps only a reference to the default position, so it must not be
    // used after this call returns.
    return KxProfRebFile::ExportSections(
        profiles, path, openMode,
        [&defaultPosition](KxProfile& section, QStringList& records) {
            return MakeDa54Records(section, defaultPosition, records);
        },
        QStringLiteral("054"), endRecord, m_feedback);
}
