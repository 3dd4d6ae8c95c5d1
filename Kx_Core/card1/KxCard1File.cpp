/*
 * Moves CARD/1 points and polylines between the file and the in-memory point stores, in both
 * directions. Open in mode 1 loads the whole file at once, and Read then hands out stored records
 * one after another by cursors that a record number of 1 or less rewinds. Saving differs by type:
 * points are collected by Write and reach the file in Close, because the header carries their
 * extent, while polygon records are written as they arrive. The pending arc, the refusal flag and
 * the list of alphanumeric codes are members that Write and the format methods fill and Close
 * evaluates, so Open resets them before anything else.
 */
#include "card1/KxCard1File.h"

#include "files/KxFile.h"
#include "platform/KxClock.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kCard1FileTooWideText = 6092;
constexpr unsigned kCard1FileNotePicture = 1050;
constexpr unsigned kCard1FileCodesPicture = 1085;
// Added by HeaderLines around the extent of the points, in the unit of the coordinates.
constexpr double kCard1FileMargin = 10.0;
/// Blocks of the point store.
constexpr std::int64_t kCard1FileBlock = 1000;

const QString& Card1FileModule()
{
    static const QString module = QStringLiteral("Card1File");
    return module;
}

void RegisterStringsCard1File(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxCard1File::kNoPointFileText,
                       QString::fromUtf8("Eine passende Punktdatei (%s) wurde nicht gefunden."));
    registry.AddString(module, KxCard1File::kNoCoordinatesText,
                       QString::fromUtf8("Zu Punkt %s wurden keine Koordinaten gefunden!"));
    // The two %Id places take the spline count first and the curve count second;
    // ReportPolygonReading passes them as qint64 in that order.
    registry.AddString(module, KxCard1File::kSplinesText,
                       QString::fromUtf8("Beim Einlesen konnten %Id Splines und %Id Kurven nicht eingelesen werden."));
    registry.AddString(module, KxCard1File::kAlphaCodesText,
                       QString::fromUtf8("Beim Speichern wurden folgende Objektarten mit alphanumerischen Zeichen "
                                         "gefunden:\n%s\nDa CARD/1 nur numerische Werte unterstützt, wurden diese "
                                         "Objektarten automatisch umgesetzt. Bitte kontrollieren Sie das Ergebnis."));
}

/// The record template: its fixed texts and the "#" places of the numbers.
QString Card1FileTemplate()
{
    // The lengths of the blank runs keep the later columns in place: the height ends in column 66,
    // 38 blanks lead to the "0" in 105, and the code starts in 113. The 46 blanks after column 129
    // put "305" in 176-178, and the last field ends in 212. Changing one run shifts every field
    // behind it.
    QString record = QStringLiteral("HS ################ ### ### #######.#### #######.#### #######.####") +
                     QString(38, u' ') + u'0' + QString(5, u' ') + QStringLiteral("0 #### ### ### ####") +
                     QString(46, u' ') + QStringLiteral("305") + QString(6, u' ') + u'0' + QString(6, u' ') + u'0' +
                     QString(6, u' ') + QStringLiteral("0 ############");
    return record;
}

/// Puts the text into the field (columns from 1), right- or left-justified; a longer text keeps the characters
/// nearest the field's aligned side.
void Card1FilePut(QString& record, int column, int width, const QString& text, bool right)
{
    // With width 3, "1234" becomes "234" when right-justified and "123" when left-justified. The
    // text is cut before padding, so exactly `width` characters are replaced and the columns
    // behind stay put.
    const QString cut = right ? text.right(width) : text.left(width);
    record.replace(column - 1, width, right ? cut.rightJustified(width, u' ') : cut.leftJustified(width, u' '));
}

/// A number field of the record: the value in its "#" places, or blanks. False when it does not fit.
bool Card1FileNumber(QString& record, int column, int width, double value, bool valid)
{
    // Without a value the "#" places themselves must be blanked, or they would stand in the file.
    // SetDouble works on the "#" pattern, so a field can be filled once per fresh template.
    if (!valid) {
        record.replace(column - 1, width, QString(width, u' '));
        return true;
    }
    return SetDouble(value, record, column - 1, width, 0) == 1;
}

/// The trimmed text of the columns (from 1) of the line.
QString Card1FileField(const QString& line, int column, int width)
{
    return line.mid(column - 1, width).trimmed();
}

/// True when the columns read as a number: digits, a sign, a decimal point and blanks around it.
bool Card1FileReadsNumber(const QString& line, int column, int width, double& value)
{
    int error = 0;
    value = GetDouble(line, column - 1, width, 0, &error);
    // Records are written without trailing blanks, so a line may end before the field begins; that
    // counts as no number, whatever GetDouble reports.
    return error == 0 && column - 1 < line.size();
}
} // namespace

KXW_REGISTER_RESOURCES(KxCard1File)
{
    RegisterStringsCard1File(r);
}

KxCard1File::KxCard1File(int type)
{
    // The type must be set before m_bUniqueNames is derived from GetType below. A type other than
    // the polygon type becomes the point type.
    SetType(type == kPolygonType ? kPolygonType : kPointType);
    m_nBatch = 3;
    m_bLoadDialog = 0;
    m_bSaveDialog = 0;
    m_bArcsInLines = 1;
    m_bUniqueNames = GetType() == kPolygonType ? 1 : 0;
    m_bInteractive = 0;
}

KxCard1File::~KxCard1File() = default;

// ---- Opening and closing ---------------------------------------------------------------------------

int KxCard1File::Open(const QString& path, int mode)
{
    // All state of an earlier load or save is dropped whatever the mode, so one object can open
    // several files in turn. m_tolerance is kept.
    SetFileName(path);
    m_cursor = 0;
    m_vertexCursor = -1;
    m_arcCursor = 0;
    m_alphaCodes.clear();
    m_points.reset();
    m_own.reset();
    m_polylines.clear();
    m_saving = false;
    m_refused = false;
    m_headerWritten = false;
    m_lineStarted = false;
    m_pendingKind = 1;
    m_pendingRadius = 0.0;
    if (mode == 0)
        return KxFile::Open(path, 0, 13, 26);
    if (mode == 1) {
        // PreScan opens and closes the file by itself before PrepareRead opens it for this object.
        // A header block that starts but does not end gives -1 and fails the open; a file without
        // a header gives 0 and is read from its first line.
        const std::int64_t headerEnd = PreScan(path);
        return headerEnd >= 0 && PrepareRead(path, headerEnd) ? 1 : 0;
    }
    if (!KxFile::Open(path, mode, 13, 26))
        return 0;
    // Mode 1 and mode 0 have returned by now, so other modes start a save. The store collects a
    // point file's points; for a polygon file it stays empty, since those records go straight to
    // the file.
    m_points = std::make_unique<KxPointArray>(kCard1FileBlock, 0);
    m_saving = true;
    return 1;
}

int KxCard1File::Close(int mode)
{
    if (!m_saving)
        return KxStdFile::Close(mode);
    // Cleared first, so that a second Close takes the plain path above and writes nothing again.
    m_saving = false;
    const bool points = GetType() == kPointType;
    // The order of the tests matters: a refused polygon record fails the save at once, and a
    // polygon file has nothing left to write here. A point file without points gets neither header
    // nor records and still counts as written.
    const bool written = !m_refused && (!points || m_points->GetCount() == 0 || (WriteHeader() && WritePoints()));
    // The base class must still close and discard the file, but the result is 0 whatever it
    // returns; "&& false" does both.
    if (!written)
        return KxStdFile::Close(KxFile::kDiscard) && false;
    // Asked after WritePoints, because CodeNumber fills the list while the records are formatted.
    if (!m_alphaCodes.isEmpty())
        GetFeedback().Ask(Card1FileModule(), 0, kCard1FileCodesPicture, 0, kAlphaCodesText,
                          m_alphaCodes.join(QStringLiteral(", ")));
    return KxStdFile::Close(mode);
}

// ---- Reading ---------------------------------------------------------------------------------------

std::int64_t KxCard1File::PreScan(const QString& path)
{
    KxFile file;
    file.SetFeedback(&GetFeedback());
    if (!file.Open(path, 1, 13, 26))
        return 0;
    bool started = false;
    std::int64_t end = 0;
    QString line;
    for (std::uint64_t n = 1; end == 0 && file.Read(line, n, 0) >= 0; ++n) {
        const QString trimmed = line.trimmed();
        if (!started)
            started = trimmed == QStringLiteral("DATEIHEADER-ANFANG");
        else if (trimmed == QStringLiteral("DATEIHEADER-ENDE"))
            end = static_cast<std::int64_t>(n);
    }
    file.Close(0);
    return started && end == 0 ? -1 : end;
}

bool KxCard1File::PrepareRead(const QString& path, std::int64_t headerEnd)
{
    m_points = std::make_unique<KxPointArray>(kCard1FileBlock, 0);
    if (!KxFile::Open(path, 1, 13, 26))
        return false;
    if (GetType() == kPointType)
        return ReadPointFile(path);
    // The point file of the same name beside the polygon file, its extension in the case of the polygon file's.
    const QFileInfo info(path);
    // "plan.v2.pol" leads to "plan.v2.asc" and "plan.v2.POL" to "plan.v2.ASC"; completeBaseName
    // cuts only the last extension. A mixed case such as "Pol" gives "ASC".
    const QString suffix = info.suffix() == info.suffix().toLower() ? QStringLiteral("asc") : QStringLiteral("ASC");
    const QString pointFile = info.dir().filePath(info.completeBaseName() + u'.' + suffix);
    // A failure here does not fail the open: vertices can carry their own coordinates, and
    // ReportPolygonReading names the file afterwards. The point file must be read before the
    // vertices, which look their points up in m_points.
    const bool pointFileRead = ReadPointFile(pointFile);
    m_own = std::make_unique<KxPointArray>(kCard1FileBlock, 0);
    PolygonReading reading;
    QString line;
    // KxFile::Read is named explicitly because this class's own Read hands out records, not lines.
    for (std::uint64_t n = static_cast<std::uint64_t>(headerEnd) + 1; KxFile::Read(line, n, 0) >= 0; ++n)
        ReadPolygonLine(line.left(kVertexLength), reading);
    // The last polyline may end with the file instead of an empty line; without this call it would
    // be lost.
    EndPolyline(reading);
    ReportPolygonReading(reading, pointFile, pointFileRead);
    return true;
}

bool KxCard1File::ReadPointFile(const QString& path)
{
    // A polygon file may stand without its point file: that is said once after reading, not by the file layer.
    KxFile file;
    file.SetFeedback(&GetFeedback());
    if (!QFileInfo::exists(path) || !file.Open(path, 1, 13, 26))
        return false;
    // The bulk load is finished below before ReadVertex searches the store by name or position; an
    // empty store skips that step.
    m_points->InitFastLoad();
    QString line;
    // Header lines need no special treatment, as they begin with neither "HS" nor "NK".
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n)
        if (line.startsWith(QStringLiteral("HS")) || line.startsWith(QStringLiteral("NK")))
            AddPointRecord(line.left(kRecordLength));
    file.Close(0);
    if (m_points->GetCount() > 0)
        m_points->FinishFastLoad(GetFeedback());
    return true;
}

void KxCard1File::AddPointRecord(const QString& line)
{
    // The file holds names left-justified, the store right-justified. ReadVertex pads its names
    // the same way, otherwise GetIndex would not find these points.
    const QString name = Card1FileField(line, 4, 16).rightJustified(kNameLength, u' ');
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::uint32_t validity = 0;
    // X alone decides about the position; an error in Y is not looked at.
    if (Card1FileReadsNumber(line, 29, 12, x)) {
        int error = 0;
        y = GetDouble(line, 41, 12, 0, &error);
        validity |= kValidPosition;
    } else {
        x = 0.0;
    }
    if (Card1FileReadsNumber(line, 55, 12, z))
        validity |= kValidHeight;
    else
        z = 0.0;
    if (!validity)
        return;
    // The object text is ordered code, attribute 1, 2, 3, 4, although attribute 1 stands last in
    // the record, in column 201. FormatPointRecord takes the attributes apart in the same order.
    const QString text = QStringList{Card1FileField(line, 113, 4), Card1FileField(line, 201, 12),
                                     Card1FileField(line, 118, 3), Card1FileField(line, 122, 3),
                                     Card1FileField(line, 126, 4)}
                             .join(u'|') +
                         QStringLiteral("||||");
    tag_OBJINFO info;
    KxObjInfoText::FromString(text, &info, 0);
    std::uint64_t userSlots[6] = {};
    // This form of AddPoint takes the validity after the coordinates, unlike the calls in Write
    // and ReadVertex. Numbers convert silently, so a mix-up may still compile.
    m_points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, z, validity, &info, userSlots);
}

std::int64_t KxCard1File::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                               double* z, tag_OBJINFO* info, QString*)
{
    if (validity)
        *validity = 0;
    // While saving, the store holds points still to be written, so nothing is handed out.
    if (!m_points || m_saving)
        return -1;
    // The record number serves only to restart; beyond 1 it does not select a record, and the
    // cursors decide what comes next.
    if (record <= 1) {
        m_cursor = 0;
        m_vertexCursor = -1;
        m_arcCursor = 0;
    }
    if (GetType() == kPolygonType)
        return ReadPolylineRecord(name, validity, x, y, z, info);
    if (m_cursor >= m_points->GetCount())
        return -1;
    return ReadPoint(*m_points, m_cursor++, name, validity, x, y, z, info);
}

// Every output pointer may be null. The name is copied as exactly kNameLength characters with no
// terminator, so the caller's buffer must hold that many.
std::int64_t KxCard1File::ReadPoint(const KxPointArray& store, std::int64_t index, char16_t* name,
                                    std::uint32_t* validity, double* x, double* y, double* z, tag_OBJINFO* info)
{
    tagPTITEM item;
    store.GetPoint(index, &item);
    if (name)
        std::copy(item.name, item.name + kNameLength, name);
    if (validity)
        *validity = item.validity;
    if (x)
        *x = item.x;
    if (y)
        *y = item.y;
    if (z)
        *z = item.z;
    if (info)
        KxObjectTypes::CopyObjInfo(info, item.info);
    return 1;
}

std::int64_t KxCard1File::ReadPolylineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y,
                                             double* z, tag_OBJINFO* info)
{
    // Entries {-1, 0, -2} with arcs {(-250, -2)} come out as four records over four calls: the
    // start record, point 0 of the point file, an arc with x -250 and y 1, and point 1. The next
    // call moves on to the next polyline, or returns -1 after the last.
    while (m_cursor < static_cast<std::int64_t>(m_polylines.size())) {
        const Polyline& line = m_polylines[static_cast<std::size_t>(m_cursor)];
        // A vertex cursor of -1 means that the start record of this polyline is still due. The
        // padding below guarantees kNameLength characters to copy.
        if (m_vertexCursor < 0) {
            m_vertexCursor = 0;
            m_arcCursor = 0;
            const QString header = line.name.rightJustified(kNameLength, u' ');
            if (name)
                std::copy(header.utf16(), header.utf16() + kNameLength, name);
            if (validity)
                *validity = kHeaderRecord;
            for (double* value : {x, y, z})
                if (value)
                    *value = 0.0;
            if (info)
                KxObjInfoText::FromString(line.code + u'|' + QString::number(line.number) + QStringLiteral("||||||||"),
                                          info, 0);
            return 1;
        }
        // The polyline is used up; the loop goes on, so that the caller gets the next start record
        // in this same call.
        if (m_vertexCursor >= static_cast<std::int64_t>(line.entries.size())) {
            ++m_cursor;
            m_vertexCursor = -1;
            continue;
        }
        const std::int64_t entry = line.entries[static_cast<std::size_t>(m_vertexCursor++)];
        // The n-th 0 among the entries belongs to arcs[n], as ReadVertex appends to both together.
        // The fallback pair keeps the access in range.
        if (entry == 0) {
            const std::pair<double, int> arc = m_arcCursor < line.arcs.size() ? line.arcs[m_arcCursor] : std::pair{0.0, -1};
            ++m_arcCursor;
            if (name)
                std::fill(name, name + kNameLength, u' ');
            if (validity)
                *validity = 1;
            if (x)
                *x = arc.first;
            if (y)
                *y = arc.second == -2 ? 1.0 : 0.0;
            if (z)
                *z = 0.0;
            if (info)
                KxObjectTypes::ResetObjInfo(info);
            return 1;
        }
        // Store indices are shifted by one so that 0 stays free for arcs: entry -5 is index 4 of
        // m_points, entry 5 is index 4 of m_own.
        return ReadPoint(entry < 0 ? *m_points : *m_own, entry < 0 ? -entry - 1 : entry - 1, name, validity, x, y, z,
                         info);
    }
    return -1;
}

// ---- The polygon file's lines ----------------------------------------------------------------------

void KxCard1File::ReadPolygonLine(const QString& line, PolygonReading& reading)
{
    if (line.trimmed().isEmpty()) {
        EndPolyline(reading);
        return;
    }
    // Length alone tells the two kinds of line apart: WritePolygonRecord pads its code line to 8
    // characters, while a vertex line reaches further.
    if (line.size() <= 8) {
        // A polyline line after vertex lines also stores the polyline before it.
        EndPolyline(reading);
        reading.line = Polyline();
        // EndPolyline has already stored the previous polyline, so the size counts it: with two
        // stored, this one becomes "L-000003".
        reading.line.name = QStringLiteral("L-%1").arg(m_polylines.size() + 1, 6, 10, QChar(u'0'));
        reading.line.code = line.section(u',', 0, 0).trimmed();
        reading.line.number = line.at(0).isDigit() ? line.at(0).digitValue() : 0;
        reading.open = true;
        return;
    }
    ReadVertex(line, reading);
}

void KxCard1File::ReadVertex(const QString& line, PolygonReading& reading)
{
    // Vertex lines before the first polyline line belong to no polyline.
    if (!reading.open)
        return;
    Polyline& polyline = reading.line;
    int error = 0;
    const std::int64_t kind = GetInt(line.mid(22, 4), 0, 0, &error);
    // The arc entry must precede the vertex it leads to. Kind 3 with radius 250 is kept as (-250,
    // -2) and read out as x -250, y 1; WritePolygonRecord turns that back into kind 3 with radius
    // 250. Kind 4 gives (250, -1) and y 0.
    if (error == 0 && kind >= 2 && kind <= 5) {
        double radius = 0.0;
        Card1FileReadsNumber(line, 33, 10, radius);
        polyline.entries.push_back(0);
        polyline.arcs.emplace_back(kind <= 3 ? -radius : radius, kind == 2 || kind == 4 ? -1 : -2);
    } else if (error == 0 && (kind == 6 || kind == 7)) {
        ++reading.splines;
    } else if (error == 0 && (kind == 8 || kind == 9)) {
        ++reading.curves;
    }
    const QString name = Card1FileField(line, 1, 16);
    double x = 0.0;
    const bool located = Card1FileReadsNumber(line, 44, 12, x);
    const QString stored = name.rightJustified(kNameLength, u' ');
    // Points into `stored`, which must therefore live as long as `chars` is used.
    const char16_t* chars = reinterpret_cast<const char16_t*>(stored.utf16());
    const std::int64_t known = name.isEmpty() ? -1 : m_points->GetIndex(chars);
    // A name known in the point file wins over coordinates in the vertex line, which are then
    // ignored.
    if (!name.isEmpty() && known >= 0) {
        polyline.entries.push_back(-(known + 1));
        return;
    }
    // Neither a known name nor a readable X: a named vertex is reported after reading, an unnamed
    // one is left out silently.
    if (!located) {
        if (!name.isEmpty())
            reading.missing.append(name);
        return;
    }
    int unused = 0;
    const double y = GetDouble(line, 56, 12, 0, &unused);
    double z = 0.0;
    // The height starts in column 70. A record without height ends in column 68 at the latest once
    // its trailing blanks are cut.
    const bool height = line.size() > 68 && Card1FileReadsNumber(line, 70, 12, z);
    if (name.isEmpty()) {
        // An unnamed vertex is tied to a point of the point file lying within m_tolerance, 0.001
        // m, so that the shared point is not stored a second time.
        const std::int64_t nearest = m_points->GetCount() > 0 ? m_points->GetNearestPoint(x, y, m_tolerance, false) : -1;
        if (nearest >= 0) {
            polyline.entries.push_back(-(nearest + 1));
            return;
        }
    }
    // The first unnamed vertex becomes "Unknown-0001"; the counter runs over the whole file, not
    // per polyline.
    const QString own = name.isEmpty()
                            ? QStringLiteral("Unknown-%1").arg(++reading.unknown, 4, 10, QChar(u'0')).rightJustified(kNameLength, u' ')
                            : stored;
    const QString code = Card1FileField(line, 18, 4);
    tag_OBJINFO info;
    // A vertex without a code of its own takes that of its polyline.
    KxObjInfoText::FromString(code.isEmpty() ? polyline.code : code, &info, 0);
    const std::int64_t index = m_own->AddPoint(reinterpret_cast<const char16_t*>(own.utf16()),
                                               kValidPosition | (height ? kValidHeight : 0), x, y, z, &info, nullptr,
                                               -1, nullptr, 1);
    if (index >= 0)
        polyline.entries.push_back(index + 1);
}

void KxCard1File::EndPolyline(PolygonReading& reading)
{
    // Makes repeated calls harmless: an empty line followed by a code line ends the same polyline
    // twice, but stores it once.
    if (!reading.open)
        return;
    m_polylines.push_back(std::move(reading.line));
    reading.line = Polyline();
    reading.open = false;
}

void KxCard1File::ReportPolygonReading(const PolygonReading& reading, const QString& pointFile, bool pointFileRead)
{
    if (!pointFileRead)
        GetFeedback().Ask(Card1FileModule(), 0, kCard1FileNotePicture, 0, kNoPointFileText, pointFile);
    if (!reading.missing.isEmpty())
        GetFeedback().Ask(Card1FileModule(), 0, kCard1FileNotePicture, 0, kNoCoordinatesText,
                          reading.missing.join(QStringLiteral(", ")));
    if (reading.splines > 0 || reading.curves > 0)
        GetFeedback().Ask(Card1FileModule(), 0, kCard1FileNotePicture, 0, kSplinesText,
                          static_cast<qint64>(reading.splines), static_cast<qint64>(reading.curves));
}

// ---- Writing ---------------------------------------------------------------------------------------

int KxCard1File::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                       const tag_OBJINFO* info, const QString*)
{
    // A single-byte file holds a surrogate pair as one byte: the name's field is formatted as the file holds it.
    char16_t held[kNameLength];
    name = InFileField(name, kNameLength, GetEncoding(), held);
    if (!m_saving)
        return 0;
    if (GetType() == kPolygonType)
        return WritePolygonRecord(name, x, y, z, validity, info);
    // Nothing reaches the file yet, so a value too wide for its field shows up only in Close.
    m_points->AddPoint(name, validity, x, y, z, info, nullptr, -1, nullptr, 1);
    return 1;
}

int KxCard1File::WritePolygonRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                    const tag_OBJINFO* info)
{
    if (m_refused)
        return 0;
    // The polygon header holds no extent and can be written with the first record, whatever its
    // kind.
    if (!m_headerWritten) {
        m_headerWritten = true;
        if (!WriteHeader())
            return 0;
    }
    // A start record and an arc are recognised by the exact validity value, so both tests must
    // come before the bit test for ordinary points further down.
    if (validity == kHeaderRecord) {
        // The empty line goes between polylines, not before the first; on reading it ends the
        // polyline before it.
        if (m_lineStarted && !WriteLine(QString()))
            return 0;
        m_lineStarted = true;
        m_pendingKind = 1;
        const QString code = info ? KxObjectTypes::CodeFromObjInfo(*info).trimmed() : QString();
        const QString number = code.isEmpty() ? QString() : QString::number(CodeNumber(code));
        // Code "12" gives "12,1" padded to 8 characters; without a code the line begins with the
        // comma.
        return WriteLine((number + QStringLiteral(",1")).leftJustified(8, u' '));
    }
    if (validity == 1) {
        // An arc record gives the element that leads to the next vertex.
        const bool second = y == 1.0;
        // Two facts are packed into one kind: a negative radius gives 2 or 3, another one 4 or 5,
        // and arc type 1 selects the odd kind. The radius itself is written without its sign.
        // Nothing goes to the file until the next vertex.
        m_pendingKind = second ? (x < 0 ? 3 : 5) : (x < 0 ? 2 : 4);
        m_pendingRadius = std::fabs(x);
        return 1;
    }
    // Skipped points count as success. A pending arc survives the skip and goes with the next
    // vertex that is written.
    if (!m_lineStarted || !(validity & (kValidPosition | kValidHeight)))
        return 1;
    const QString record = FormatPolygonRecord(name, x, y, z, validity, info, m_pendingKind, m_pendingRadius);
    // The arc belongs to one vertex; without this reset the following straight elements would be
    // written as arcs too.
    m_pendingKind = 1;
    m_pendingRadius = 0.0;
    if (record.isEmpty()) {
        // From here on further records return 0, and Close discards the file.
        m_refused = true;
        return RefusePoint(name) ? 1 : 0;
    }
    return WriteLine(record);
}

int KxCard1File::WriteLine(const QString& line)
{
    return KxStdFile::Write(reinterpret_cast<const char16_t*>(line.utf16()), line.size(), 0) > 0 ? 1 : 0;
}

std::int64_t KxCard1File::CodeNumber(const QString& code)
{
    int error = 0;
    const std::int64_t number = code.isEmpty() ? 0 : GetInt(code, 0, 0, &error);
    if (code.isEmpty() || (error == 0 && !code.contains(u'+') && !code.contains(u' ')))
        return number;
    // Code "12+3" becomes 123 and is remembered in its original spelling; a code left without
    // digits gives 0.
    QString digits;
    for (const QChar c : code)
        if (c.isDigit())
            digits += c;
    // The binary search needs the list sorted by the same case-insensitive comparison, which
    // inserting at this place preserves. "ab1" and "AB1" count as one code, kept in the spelling
    // met first.
    const auto at = std::lower_bound(m_alphaCodes.begin(), m_alphaCodes.end(), code, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    if (at == m_alphaCodes.end() || at->compare(code, Qt::CaseInsensitive) != 0)
        m_alphaCodes.insert(at, code);
    return digits.isEmpty() ? 0 : GetInt(digits, 0, 0, nullptr);
}

QString KxCard1File::FormatPointRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                       const tag_OBJINFO* info)
{
    if (!(validity & (kValidPosition | kValidHeight)))
        return QString();
    QString record = Card1FileTemplate();
    Card1FilePut(record, 4, kNameLength, QString::fromUtf16(name, kNameLength).trimmed(), false);
    const bool position = (validity & kValidPosition) == kValidPosition;
    const bool height = (validity & kValidHeight) != 0;
    Card1FilePut(record, 21, 3, position ? QStringLiteral("1") : QStringLiteral("0"), true);
    Card1FilePut(record, 25, 3, height ? QStringLiteral("2") : QStringLiteral("0"), true);
    // Blank fields count as fitting, so a missing position or height does not lead to a refusal
    // here.
    if (!Card1FileNumber(record, 29, 12, x, position) || !Card1FileNumber(record, 42, 12, y, position) ||
        !Card1FileNumber(record, 55, 12, z, height))
        return QString();
    const QString code = info ? KxObjectTypes::CodeFromObjInfo(*info).trimmed() : QString();
    // %4lld pads to at least four characters but does not cut: 7 gives three blanks and "7", while
    // 12345 gives five characters and refuses the point instead of shifting the columns behind.
    const QString number = QString::asprintf("%4lld", static_cast<long long>(CodeNumber(code)));
    if (number.size() > 4)
        return QString();
    record.replace(112, 4, number);
    const QString attributes = info ? info->attributes : QString();
    // Attributes are counted from 1, the sections of the text from 0, so attribute 1 stands before
    // the first bar.
    const auto attribute = [&](int k) { return attributes.section(u'|', k - 1, k - 1).trimmed(); };
    Card1FilePut(record, 118, 3, attribute(2), true);
    Card1FilePut(record, 122, 3, attribute(3), true);
    Card1FilePut(record, 126, 4, attribute(4), true);
    Card1FilePut(record, 201, 12, attribute(1), false);
    // The fixed "0" in column 199 stops the cut: with a blank attribute 1 the record has 199
    // characters. Reading copes, as a field beyond the end gives an empty text.
    while (record.endsWith(u' '))
        record.chop(1);
    return record;
}

QString KxCard1File::FormatPolygonRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                         const tag_OBJINFO* info, int kind, double radius)
{
    QString record = QStringLiteral("################ #### #### #### ######.### #######.#### #######.#### #######.####");
    Card1FilePut(record, 1, kNameLength, QString::fromUtf16(name, kNameLength).trimmed(), false);
    const QString code = info ? KxObjectTypes::CodeFromObjInfo(*info).trimmed() : QString();
    const QString number = QString::asprintf("%4lld", static_cast<long long>(CodeNumber(code)));
    if (number.size() > 4)
        return QString();
    record.replace(17, 4, number);
    record.replace(22, 4, QString::asprintf("%4d", kind));
    record.replace(27, 4, QStringLiteral("   0"));
    const bool position = (validity & kValidPosition) == kValidPosition;
    const bool height = (validity & kValidHeight) != 0;
    // Kind 1 leaves the radius columns blank, so the radius passed with it does not matter.
    if (!Card1FileNumber(record, 33, 10, radius, kind != 1) || !Card1FileNumber(record, 44, 12, x, position) ||
        !Card1FileNumber(record, 57, 12, y, position) || !Card1FileNumber(record, 70, 12, z, height))
        return QString();
    while (record.endsWith(u' '))
        record.chop(1);
    return record;
}

QStringList KxCard1File::HeaderLines()
{
    KxRect box;
    // HeaderLines is public and may run before a save has created the store; without points the
    // extent is four zeros.
    const bool any = m_points && m_points->GetCount() > 0 && m_points->GetMinMaxBox(&box, 1);
    if (!any)
        box.SetRect(0, 0, 0, 0);
    // The margin is added only if none of the four edges is exactly 0; the zero box of an empty
    // store thus stays zero.
    if (box.left != 0 && box.right != 0 && box.bottom != 0 && box.top != 0)
        box.InflateRect(kCard1FileMargin, kCard1FileMargin);
    QString extent = QStringLiteral("#######.####, #######.####, #######.####, #######.####");
    const double values[4] = {box.left, box.right, box.bottom, box.top};
    // Each number takes 12 places and the separator 2, so the fields start at 0, 14, 28 and 42.
    for (int k = 0; k < 4; ++k)
        SetDouble(values[k], extent, 14 * k, 12, 0);
    const QString title = GetProgramTitle();
    const QString program = GetProgramName();
    const QDateTime now = kxw::Clock::Current().Now();
    // The title is taken to begin with the program name: that many characters are cut from its
    // front. Both texts go into one arg call, so a "%2" inside the name is not replaced.
    const QString programLine =
        QStringLiteral("  PROGRAMM \"%1\", \"%2\"").arg(program, title.mid(program.size()).trimmed());
    const QString dateLine = QStringLiteral("  DATUM \"%1\",\"%2\"")
                                 .arg(now.toString(QStringLiteral("dd.MM.yy")), now.toString(QStringLiteral("HH:mm:ss")));
    if (GetType() == kPolygonType)
        return {
            QStringLiteral("DATEIHEADER-ANFANG"),
            QStringLiteral("  VERSION \"4\""),
            programLine,
            dateLine,
            QStringLiteral("  DATEIBEZEICHNUNG \"CARD/1-Polygondatei\""),
            QStringLiteral("  SCHICHT \"%1\"").arg(QFileInfo(GetFileName()).completeBaseName()),
            QStringLiteral("DATEIHEADER-ENDE"),
        };
    return {
        QStringLiteral("DATEIHEADER-ANFANG"),
        QStringLiteral("  VERSION \"3\""),
        programLine,
        dateLine,
        QStringLiteral("  DATEIBEZEICHNUNG \"CARD/1-Punktdaten\""),
        QStringLiteral("  KOORDINATENSYSTEM 1, \"\", \"Hauptlagesystem\", 1, ") + extent,
        QString::fromUtf8("  HÖHENSYSTEM 2, \"\", \"Haupthöhensystem\", 3, 0.0000, 0.0000, 0.0000, 0.0000"),
        QStringLiteral("DATEIHEADER-ENDE"),
    };
}

bool KxCard1File::WriteHeader()
{
    for (const QString& line : HeaderLines())
        if (KxStdFile::Write(reinterpret_cast<const char16_t*>(line.utf16()), line.size(), 0) <= 0)
            return false;
    return true;
}

bool KxCard1File::WritePoints()
{
    const std::int64_t count = m_points->GetCount();
    for (std::int64_t k = 0; k < count; ++k) {
        tagPTITEM item;
        m_points->GetPoint(k, &item);
        const QString record = FormatPointRecord(item.name, item.x, item.y, item.z, item.validity, &item.info);
        // FormatPointRecord also returns an empty record for a point with neither position nor
        // height; only a point that has one of them was too wide and ends the save.
        if (record.isEmpty() && (item.validity & (kValidPosition | kValidHeight)))
            return RefusePoint(item.name);
        if (KxStdFile::Write(reinterpret_cast<const char16_t*>(record.utf16()), record.size(), 0) <= 0)
            return false;
    }
    return true;
}

bool KxCard1File::RefusePoint(const char16_t* name)
{
    GetFeedback().Ask(Card1FileModule(), 0, kCard1FileNotePicture, 0, kCard1FileTooWideText,
                      QString::fromUtf16(name, kNameLength).trimmed());
    // The constant result lets callers report the point and fail in one return statement.
    return false;
}
