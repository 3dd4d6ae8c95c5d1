// KxRebNameListFile: reading and writing the polylines of the REB name-list data types 048 and 049.

#include "reb/KxRebNameListFile.h"

#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <string_view>

namespace
{
// Validity bit that marks a polyline start: Read hands it out alone, Write tests for it among
// other bits.
constexpr std::uint32_t kNameListPolylineStart = 0x20;

const QString& NameListModule()
{
    static const QString module = QStringLiteral("Da1File");
    return module;
}

void NameListEnter(char16_t* target, const QString& name)
{
    // With truncation on, the result is exactly kNameLength characters: a shorter name gets blanks
    // in front, a longer one loses its end. The copy below therefore never reads past the text,
    // and it writes no terminator.
    const QString padded = name.rightJustified(KxStdFile::kNameLength, u' ', true);
    std::copy_n(reinterpret_cast<const char16_t*>(padded.constData()), KxStdFile::kNameLength, target);
}

} // namespace

KxRebNameListFile::KxRebNameListFile(int type, int recordCode) : m_recordCode(recordCode)
{
    SetType(type);
    m_bExtraText = 0;
    m_nBatch = 3;
    m_bLoadDialog = 0;
    m_bSaveDialog = 0;
    m_bArcsInLines = 1;
    m_bUniqueNames = 1;
}

int KxRebNameListFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    m_polylines.clear();
    m_nPolyline = 0;
    m_nVertex = -1;
    // Any mode other than 0 and 1 counts as writing. The flag decides whether Read or Write is
    // served and whether Close has polylines to save.
    m_bWriting = mode != 0 && mode != 1;
    if (!KxFile::Open(path, mode, 13, 26)) {
        // A failed open must not leave the object in writing state.
        m_bWriting = false;
        return 0;
    }
    // Read never touches the file itself, it only walks the list loaded here.
    if (!m_bWriting) LoadPolygons();
    return 1;
}

void KxRebNameListFile::LoadPolygons()
{
    char16_t record[kRecordLength];
    for (std::uint64_t line = 1;; ++line) {
        std::u16string_view view;
        if (ReadFixed(line, kRecordLength, view) < 0) break;
        // A line may be shorter than a record; the blanks let LoadRecord address every column up
        // to 80, and a longer line is cut there.
        std::fill_n(record, kRecordLength, u' ');
        std::copy_n(view.data(), std::min<std::size_t>(view.size(), kRecordLength), record);
        // Records with another code are skipped without a message.
        if (GetInt(record, 0, 2) == m_recordCode) LoadRecord(record);
    }
}

QString KxRebNameListFile::NameField(const char16_t* record, int start, int width)
{
    QString name = QString::fromUtf16(record + start, width);
    for (QChar& c : name) {
        if (c.unicode() < 0x20) c = u' ';
    }
    return name.trimmed();
}

void KxRebNameListFile::AddName(const QString& name)
{
    if (m_polylines.empty()) BeginPolyline();
    m_polylines.back().names.append(name);
}

std::int64_t KxRebNameListFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x,
                                     double* y, double* z, tag_OBJINFO* info, QString*)
{
    if (validity) *validity = 0;
    if (!IsOpen() || m_bWriting) return -1;
    // Apart from this restart the record number is not used: each call delivers the item at the
    // cursor. A polyline with names A and B takes three calls: POL_0001, A, B.
    if (record <= 1) {
        m_nPolyline = 0;
        m_nVertex = -1;
    }
    if (x) *x = 0;
    if (y) *y = 0;
    if (z) *z = 0;
    if (info) *info = tag_OBJINFO();
    // Leaving the loop body means that the names of this polyline are used up; the step then moves
    // on and sets -1, so that the next start record is due. A polyline without names still
    // delivers its start.
    for (; m_nPolyline < m_polylines.size(); ++m_nPolyline, m_nVertex = -1) {
        const QStringList& names = m_polylines[m_nPolyline].names;
        if (m_nVertex < 0) {
            if (validity) *validity = kNameListPolylineStart;
            // The name comes from the position in the list, not from Polyline::name: index 0 gives
            // POL_0001, index 11 gives POL_0012.
            if (name) NameListEnter(name, QStringLiteral("POL_%1").arg(m_nPolyline + 1, 4, 10, QLatin1Char('0')));
            m_nVertex = 0;
            return 1;
        }
        if (m_nVertex < names.size()) {
            if (validity) *validity = kValidHeight;
            if (name) NameListEnter(name, names[m_nVertex]);
            ++m_nVertex;
            return 1;
        }
    }
    return -1;
}

int KxRebNameListFile::Write(const char16_t* name, double, double, double, std::uint32_t validity,
                             const tag_OBJINFO*, const QString*)
{
    if (!IsOpen() || !m_bWriting) return 0;
    const QString text = name ? QString::fromUtf16(name, kNameLength).trimmed() : QString();
    // The start is tested first, so its name becomes the polyline's own name and is not added to
    // the point names.
    if (validity & kNameListPolylineStart) {
        m_polylines.push_back({text, {}});
        return 1;
    }
    // A name that comes before any polyline start is passed over as well; the caller gets 1 in
    // both cases.
    if ((validity & kValidPosition) == 1 || m_polylines.empty()) return 1;
    m_polylines.back().names.append(text);
    return 1;
}

// The base accepts every polyline; a derived type overrides this to refuse one.
QString KxRebNameListFile::RefusalOf(const Polyline&) const
{
    return QString();
}

bool KxRebNameListFile::SavePolygons()
{
    // All polylines are checked before the first line is written, so a refusal of the last one
    // leaves nothing half written.
    for (const Polyline& polyline : m_polylines) {
        const QString refusal = RefusalOf(polyline);
        if (refusal.isEmpty()) continue;
        if (m_bInteractive)
            GetFeedback().Ask(NameListModule(), 0, 1090, 0, refusal);
        else
            GetFeedback().Note(NameListModule(), refusal);
        return false;
    }
    // The old content stays until new content is written: a save of no polylines must empty the file itself.
    if (m_polylines.empty()) return KxFile::SetEOF() != 0;
    for (const Polyline& polyline : m_polylines) {
        // The names are converted in a copy before FormatPolyline lays them out; the collected
        // list stays unchanged.
        QStringList names = polyline.names;
        for (QString& name : names)
            name = InFileUnits(name, GetEncoding());
        for (const QString& line : FormatPolyline(names))
            if (!KxFile::Write(line, 0)) return false;
    }
    return true;
}

int KxRebNameListFile::Close(int mode)
{
    // The flag is cleared at once, so a second Close does not save the polylines again.
    const bool writing = m_bWriting && IsOpen();
    m_bWriting = false;
    if (writing && !SavePolygons()) {
        m_polylines.clear();
        // A write that failed midway has already put out lines; closing with kDiscard drops them.
        KxStdFile::Close(KxFile::kDiscard);
        return 0;
    }
    m_polylines.clear();
    return KxStdFile::Close(mode);
}
