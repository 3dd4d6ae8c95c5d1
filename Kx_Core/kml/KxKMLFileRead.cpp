// Reading KML documents: the check of a file, the placemarks into points and lines, and the pre-scan.

#include "kml/KxKMLFile.h"

#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>

#include <cmath>

namespace
{
// The string is built on the first call and kept for the rest of the run. PreScan hands it to the
// feedback as the source of its note.
const QString& KmlReadModule()
{
    static const QString module = QStringLiteral("KMLFile");
    return module;
}

constexpr unsigned kKmlReadPicture = 1085;
// Handed to each point array that this file creates, for an empty document as for a full one, so
// that both start out alike.
constexpr std::int64_t kKmlReadBlock = 1000;
/// Horizontal tolerance of a line vertex in the packed degrees; the height tolerance with and without a height.
constexpr double kKmlReadPlanTolerance = 1e-9;
constexpr double kKmlReadHeightTolerance = 1e-6;
// So large that any real height difference passes, which leaves the choice of a vertex without a
// height to the plan distance alone.
constexpr double kKmlReadNoHeightTolerance = 1e20;

QString KmlReadText(const std::string& text)
{
    return GetGenericString(QByteArray::fromStdString(text));
}

/// The first word of the current element's text; empty when it has none.
QString KmlReadFirstWord(KxXMLReader& reader)
{
    std::string value;
    if (!reader.read(value))
        return QString();
    return KmlReadText(value);
}

/// The whole text of an element that holds a keyword ("absolute").
bool KmlReadIsAbsolute(KxXMLReader& reader)
{
    std::string value;
    // The comparison is exact and case-sensitive. Any other mode, such as "relativeToGround",
    // counts as not absolute, and its heights are dropped later.
    return reader.read(value) && value == "absolute";
}

/// The reader's progress as the per cent of the file read; 0 when the user stopped.
int KmlReadProgress(KxXMLReader& reader, KxFeedback& feedback)
{
    const std::uint64_t size = reader.size();
    // Guards the division below. An empty size reports "go on", not "stopped".
    if (size == 0)
        return 1;
    const double percent = 100.0 * static_cast<double>(reader.pos().GetOffset()) / static_cast<double>(size);
    // The two decimals of the per cent decide whether the feedback is asked at all: 12.04 gives
    // 1204 % 100 = 4 and is reported, 12.40 gives 40 and returns at once. A stop by the user is
    // therefore noticed at the next reported step, not at each element.
    if (static_cast<std::int64_t>(percent * 100.0) % 100 >= 5)
        return 1;
    return feedback.Progress(percent) ? 1 : 0;
}

/// The key of the cell of the vertex tolerance that holds (cx, cy).
std::uint64_t KmlReadCellKey(std::int64_t cx, std::int64_t cy)
{
    // The product is taken before the exclusive or, and unsigned arithmetic wraps without harm.
    // Two different cells may share a key, so a key match is merely a candidate: FindVertex still
    // has to measure the distance.
    return static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(cy);
}

/// The cell of a coordinate; a coordinate beyond the cells' range (or none) falls in the outermost cell, which its
/// neighbours' keys still bound, so that the vertex search compares it by its distance as any other.
std::int64_t KmlReadCell(double value)
{
    // Below the limit of a signed 64-bit integer (about 9.22e18), so the casts are defined and the
    // search can still step one cell to either side without overflow.
    constexpr double kOutermost = 4e18;
    // Rounding down, not towards zero, keeps all cells equally wide: -0.5e-9 falls in cell -1 and
    // 0.5e-9 in cell 0, where truncation would put both in cell 0.
    const double cell = std::floor(value / kKmlReadPlanTolerance);
    // Written as a negated comparison because a value that is not a number fails every comparison.
    // It ends here and does not reach the last cast, which would be undefined for it.
    if (!(cell > -kOutermost))
        return static_cast<std::int64_t>(-kOutermost);
    if (!(cell < kOutermost))
        return static_cast<std::int64_t>(kOutermost);
    return static_cast<std::int64_t>(cell);
}

// The message bytes are taken as UTF-8, so error texts reach the user by another route than the
// document's own text, which goes through KmlReadText.
QString KmlReadErrorText(const KxXMLError& error)
{
    return QString::fromUtf8(error.what());
}
} // namespace

// ---- Opening ----------------------------------------------------------------------------------------------------

int KxKMLFile::RefuseDocument(unsigned textId, const QString& path, const QString& error)
{
    // Without a dialog no message is shown and IntegrityFailed is called in its place. The result
    // is 0 on both paths, so that a caller can refuse and return in one statement.
    if (!GetShowDialog()) {
        IntegrityFailed();
        return 0;
    }
    // The text for a document that is not KML is given the path alone; the XML error text is given
    // the path and the error as well.
    if (textId == kNoKmlText)
        Say(textId, kKmlReadPicture, 1, path);
    else
        Say(textId, kKmlReadPicture, 1, path, error);
    return 0;
}

// Works with a reader of its own, before any table is touched, and lets a document pass by three
// gates: the reader's own check, no declared entity, and a root named "kml". Each failure goes
// through RefuseDocument, so the user has been told by the time 0 is returned and the caller adds
// no message.
int KxKMLFile::CheckIntegrity(const QString& path)
{
    try {
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        if (!reader.checkIntegrity(message))
            return RefuseDocument(kXmlErrorText, path, message);
        // The root is opened before its name and the declared entity are asked for. A fault met
        // while opening throws and is reported by the handler below.
        reader.eOpen();
        // A document that declares entities is refused whole: nothing of it is read.
        const std::string entity = reader.declaredEntity();
        if (!entity.empty())
            return RefuseDocument(kXmlErrorText, path,
                                  KmlReadErrorText(KxXMLError(KxXMLError::kUnresolvedEntity, reader.pos(), entity)));
        // An exact comparison: a well-formed XML document with another root gets its own text, not
        // the XML error.
        if (reader.eName() != "kml")
            return RefuseDocument(kNoKmlText, path, QString());
        return 1;
    } catch (const KxXMLError& error) {
        return RefuseDocument(kXmlErrorText, path, KmlReadErrorText(error));
    }
}

// Returns 1 when the tables are filled or the file is empty, and 0 when the file is unreadable,
// refused or stopped by the user. An unreadable file gets no message here; a refused one has been
// reported by RefuseDocument.
int KxKMLFile::OpenForReading(const QString& path)
{
    m_import = 1;
    if (!QFileInfo(path).isReadable())
        return 0;
    // An empty file holds nothing to load and is no fault.
    if (QFileInfo(path).size() == 0) {
        // An array without points, not a null pointer, so that users of m_points find the same
        // object as after a normal load.
        m_points = std::make_unique<KxPointArray>(kKmlReadBlock, 0);
        return 1;
    }
    // Comes before the sum report is started, so a document refused here leaves no report to be
    // ended.
    if (!CheckIntegrity(path))
        return 0;
    // m_sumReport records that a report was started. A failed load ends it below, while a
    // successful one leaves it open with the flag set.
    if (GetShowDialog() && m_pReports) {
        m_pReports->StartSumReport();
        m_sumReport = true;
    }
    int result = 0;
    try {
        // Gives 0 when the user stops the load. An XML error in the middle of the document arrives
        // as an exception and is brought to the same result.
        result = PrepareTables(path);
    } catch (const KxXMLError& error) {
        RefuseDocument(kXmlErrorText, path, KmlReadErrorText(error));
        result = 0;
    }
    // Stands after the handler so that the progress display is closed on success, on a stop and on
    // an XML error alike.
    GetFeedback().EndProgress();
    if (!result) {
        // Nothing of a refused or cancelled document is handed out.
        m_points.reset();
        m_lines.clear();
        if (m_sumReport) {
            m_sumReport = false;
            m_pReports->EndSumReport(QString());
        }
    }
    return result;
}

// ---- The document -----------------------------------------------------------------------------------------------

int KxKMLFile::ShowReadProgress(KxXMLReader& reader)
{
    // Without a dialog nothing is displayed and nobody can stop the load, so the answer is a
    // constant 1.
    return GetShowDialog() ? KmlReadProgress(reader, GetFeedback()) : 1;
}

// Empties all the tables and then walks the document. The result is 0 only after a stop by the
// user; placemarks have no result of their own and cannot end the walk.
int KxKMLFile::PrepareTables(const QString& path)
{
    GetFeedback().Progress(kxw::LoadString(kLoadText));
    m_points = std::make_unique<KxPointArray>(kKmlReadBlock, 0);
    m_points->SetFeedback(&GetFeedback());
    m_lines.clear();
    // The cells hold indices into the point array, so they must be emptied together with it.
    // Entries of an earlier load would lead FindVertex to points of the array just replaced.
    m_readCells.clear();
    KxXMLFileReader reader(path.toStdWString());
    QString message;
    if (!reader.checkIntegrity(message))
        return 1;
    int result = 1;
    // Each successful eOpenToEnd is matched by one eClose, here and in the readers below. The
    // close also runs after a stop, so that every level leaves its element as it found it.
    while (result && reader.eOpenToEnd()) {
        if (reader.eName() == "kml") {
            while (result && reader.eOpenToEnd()) {
                const std::string child = reader.eName();
                if (child == "Document")
                    result = ReadKMLDocument(reader);
                else if (child == "Folder")
                    result = ReadKMLFolder(reader);
                else if (child == "Placemark")
                    ReadKMLPlacemark(reader);
                reader.eClose();
                // The order of the two operands matters: once a child has returned 0 the progress
                // is not asked again, and its answer cannot turn the stop back into 1.
                result = result && ShowReadProgress(reader);
            }
        }
        reader.eClose();
    }
    return result;
}

// With false, a Document directly inside a Document is passed over and closed unread.
int KxKMLFile::ReadKMLDocument(KxXMLReader& reader)
{
    return ReadKMLChildren(reader, false);
}

// With true, a Document inside a Folder is read as well.
int KxKMLFile::ReadKMLFolder(KxXMLReader& reader)
{
    return ReadKMLChildren(reader, true);
}

// Shared by documents and folders and recursive through both, so the depth of the calls follows
// the nesting of the file. Elements with other names are closed without being read.
int KxKMLFile::ReadKMLChildren(KxXMLReader& reader, bool inFolder)
{
    int result = 1;
    while (result && reader.eOpenToEnd()) {
        const std::string child = reader.eName();
        // A folder's own result does not end its parent; only a document inside a folder hands its result on.
        if (child == "Folder")
            ReadKMLFolder(reader);
        else if (child == "Placemark")
            ReadKMLPlacemark(reader);
        else if (child == "Document" && inFolder)
            result = ReadKMLDocument(reader);
        reader.eClose();
        result = result && ShowReadProgress(reader);
    }
    return result;
}

// A geometry gets the name and description read so far, so these must precede it in the placemark.
// Both keep their value for all later geometries of the same placemark.
void KxKMLFile::ReadKMLPlacemark(KxXMLReader& reader)
{
    QString name;
    QString description;
    while (reader.eOpenToEnd()) {
        const std::string child = reader.eName();
        if (child == "name") {
            name = KmlReadFirstWord(reader);
        } else if (child == "description") {
            description = KmlReadFirstWord(reader);
        } else if (child == "MultiGeometry") {
            // One level is unpacked: each child becomes a point or line of its own with the same
            // name and description. A MultiGeometry inside this one is passed over, because the
            // geometry reader does not know its name.
            while (reader.eOpenToEnd()) {
                ReadKMLPlacemarkGeometry(reader, name, description);
                reader.eClose();
            }
        } else {
            // Every other child is offered as a geometry. The callee returns at once for names it
            // does not handle, so no list of such names is needed here.
            ReadKMLPlacemarkGeometry(reader, name, description);
        }
        reader.eClose();
    }
}

// The element has been opened by the caller, who also closes it; that is why the early returns
// below need no eClose.
void KxKMLFile::ReadKMLPlacemarkGeometry(KxXMLReader& reader, const QString& name, const QString& description)
{
    const std::string element = reader.eName();
    if (element == "Point") {
        double x = 0, y = 0, z = 0;
        const std::uint32_t validity = ReadKMLPoint(reader, x, y, z);
        // Zero means that no coordinates were found. Nothing is stored for such a point.
        if (!validity)
            return;
        AddReadPoint(name, validity, x, y, z, description);
        return;
    }
    if (element != "LineString" && element != "Polygon")
        return;
    tagKMLLINE line;
    line.name = name;
    // The description serves as the object code, both for the line and for the vertices created
    // along it.
    line.code = description;
    const std::int64_t entries = element == "LineString" ? ReadKMLLineString(reader, line) : ReadKMLPolygon(reader, line);
    // A line needs two entries. A LineString with a single tuple is dropped here, but a vertex
    // already added for it stays in the point array.
    if (entries >= 2)
        m_lines.push_back(std::move(line));
}

// The first coordinates element that yields a tuple counts; later ones are ignored.
std::uint32_t KxKMLFile::ReadKMLPoint(KxXMLReader& reader, double& x, double& y, double& z)
{
    bool absolute = false;
    std::uint32_t validity = 0;
    while (reader.eOpenToEnd()) {
        const std::string child = reader.eName();
        if (child == "altitudeMode")
            absolute = KmlReadIsAbsolute(reader);
        else if (child == "coordinates" && !validity)
            validity = ReadKMLCoords(reader, x, y, z);
        reader.eClose();
    }
    // Decided after the loop because altitudeMode may stand before or after the coordinates.
    // Without "absolute" the height is set to 0 and its bit cleared, so a point at 7.5,46.9,430
    // keeps its position only.
    if (validity && !absolute) {
        z = 0;
        validity &= ~kValidHeight;
    }
    return validity;
}

// Takes one tuple per call, the next word of the text, and returns 0 when no word is left.
// ReadKMLRing relies on this to walk through a whole list.
std::uint32_t KxKMLFile::ReadKMLCoords(KxXMLReader& reader, double& x, double& y, double& z)
{
    std::string value;
    if (!reader.read(value) || value.empty())
        return 0;
    const QString tuple = KmlReadText(value);
    // The tuple holds the longitude first, then the latitude. Both are converted from decimal to
    // packed degrees, the form in which points are stored and compared.
    x = DecToHex(GetDouble(StrPart(tuple, 0, u',')), 2, 9, 360);
    y = DecToHex(GetDouble(StrPart(tuple, 1, u',')), 2, 9, 360);
    z = GetDouble(StrPart(tuple, 2, u','));
    // Both bits are set for each tuple read. The callers take the height bit away again unless the
    // altitude mode is absolute.
    return kValidPosition | kValidHeight;
}

// Appends to the two lists without clearing them. They must grow in step, three numbers and one
// validity per vertex, since AddLineTuples finds vertex k at 3k, 3k + 1 and 3k + 2.
void KxKMLFile::ReadKMLRing(KxXMLReader& reader, bool& absolute, std::vector<double>& tuples,
                            std::vector<std::uint32_t>& validities)
{
    while (reader.eOpenToEnd()) {
        const std::string child = reader.eName();
        if (child == "altitudeMode") {
            // The text is read first and then joined with the earlier state, so an "absolute" once
            // seen, on the polygon or on a ring, is not undone by a later mode.
            absolute = KmlReadIsAbsolute(reader) || absolute;
        } else if (child == "coordinates") {
            double x = 0, y = 0, z = 0;
            for (std::uint32_t validity = ReadKMLCoords(reader, x, y, z); validity;
                 validity = ReadKMLCoords(reader, x, y, z)) {
                tuples.insert(tuples.end(), {x, y, z});
                validities.push_back(validity);
            }
        }
        reader.eClose();
    }
}

std::int64_t KxKMLFile::ReadKMLLineString(KxXMLReader& reader, tagKMLLINE& line)
{
    bool absolute = false;
    std::vector<double> tuples;
    std::vector<std::uint32_t> validities;
    // All tuples are collected before any point is made, because the altitude mode that decides
    // about their heights may follow them.
    ReadKMLRing(reader, absolute, tuples, validities);
    return AddLineTuples(line, tuples, validities, absolute);
}

// A polygon is stored as a line along its outer boundary; inner boundaries are passed over. The
// closing tuple repeats the first and finds the same vertex again, so a square of five tuples
// gives four new points and a line of five entries whose first and last are equal.
std::int64_t KxKMLFile::ReadKMLPolygon(KxXMLReader& reader, tagKMLLINE& line)
{
    bool absolute = false;
    std::vector<double> tuples;
    std::vector<std::uint32_t> validities;
    while (reader.eOpenToEnd()) {
        const std::string child = reader.eName();
        if (child == "altitudeMode") {
            absolute = KmlReadIsAbsolute(reader) || absolute;
        } else if (child == "outerBoundaryIs") {
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "LinearRing")
                    ReadKMLRing(reader, absolute, tuples, validities);
                reader.eClose();
            }
        }
        reader.eClose();
    }
    return AddLineTuples(line, tuples, validities, absolute);
}

// Turns tuples into point indices, reusing a stored point where one lies within the tolerance.
// Lines thus share their common vertices, and also the points of earlier Point placemarks.
std::int64_t KxKMLFile::AddLineTuples(tagKMLLINE& line, const std::vector<double>& tuples,
                                      std::vector<std::uint32_t>& validities, bool absolute)
{
    std::int64_t created = 0;
    for (std::size_t k = 0; k < validities.size(); ++k) {
        // Without "absolute" the height bit goes, z becomes 0, and the search accepts a stored
        // point of any height.
        std::uint32_t validity = absolute ? validities[k] : (validities[k] & ~kValidHeight);
        const double x = tuples[3 * k], y = tuples[3 * k + 1];
        const double z = (validity & kValidHeight) ? tuples[3 * k + 2] : 0.0;
        std::int64_t index =
            FindVertex(x, y, z, (validity & kValidHeight) ? kKmlReadHeightTolerance : kKmlReadNoHeightTolerance);
        if (index < 0) {
            // The counter rises for new vertices only: if the second of three vertices of "Road"
            // exists already, the new ones are Road-1 and Road-2. A name that is too long is cut
            // at the front, so that the number at its end survives.
            const QString name = (line.name + QStringLiteral("-%1").arg(++created)).right(kNameLength);
            index = AddReadPoint(name, validity, x, y, z, line.code);
        }
        // The array gave no index for this vertex. It is left out and the line goes on with the
        // next one.
        if (index < 0)
            continue;
        line.points.push_back(index);
        m_points->SetUserData(index, 1, 0);
    }
    // Counts entries, not distinct points, so a line that returns to its start counts that point
    // twice.
    return static_cast<std::int64_t>(line.points.size());
}

std::int64_t KxKMLFile::AddReadPoint(const QString& name, std::uint32_t validity, double x, double y, double z,
                                     const QString& code)
{
    tag_OBJINFO info;
    InfoFromText(code, &info);
    const std::int64_t before = m_points->GetCount();
    const std::int64_t index = m_points->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), validity, x, y, z,
                                                  &info, nullptr, -1, nullptr, 0);
    // Comparing the counts tells a point that was really added from an index returned without
    // growth. Only an added point enters the cells, so the same index is not registered twice.
    if (index >= 0 && m_points->GetCount() > before)
        m_readCells.emplace(KmlReadCellKey(KmlReadCell(x), KmlReadCell(y)), index);
    return index;
}

std::int64_t KxKMLFile::FindVertex(double x, double y, double z, double heightTolerance) const
{
    // As the store's nearest-point search: the nearest within the tolerance whose height agrees, else the nearest.
    double bestWithHeight = 1e20, bestInPlan = 1e20;
    std::int64_t withHeight = -1, inPlan = -1;
    // A cell is as wide as the tolerance, so a point within reach lies in the same cell or in one
    // of its eight neighbours. Looking in one cell would miss a match just across a border.
    const std::int64_t cx = KmlReadCell(x), cy = KmlReadCell(y);
    for (std::int64_t i = cx - 1; i <= cx + 1; ++i) {
        for (std::int64_t j = cy - 1; j <= cy + 1; ++j) {
            const auto [first, last] = m_readCells.equal_range(KmlReadCellKey(i, j));
            for (auto it = first; it != last; ++it) {
                double px = 0, py = 0, pz = 0;
                const std::uint32_t validity = m_points->GetPoint(it->second, &px, &py, &pz);
                const double distance = std::hypot(px - x, py - y);
                // Drops empty points and also those found merely because two cells share a key. A
                // distance that is not a number gets past this test but fails both comparisons
                // below, so it gives no match.
                if (validity == 0 || distance > kKmlReadPlanTolerance)
                    continue;
                // A candidate counts for the height match only when all three low validity bits
                // are set. Both bests use a strict comparison, so of equally near points the first
                // one met stays.
                if ((validity & 7u) == 7u && std::fabs(pz - z) <= heightTolerance && distance < bestWithHeight) {
                    bestWithHeight = distance;
                    withHeight = it->second;
                }
                if (distance < bestInPlan) {
                    bestInPlan = distance;
                    inPlan = it->second;
                }
            }
        }
    }
    // Agreement in height wins over nearness in plan. With stored points of heights 10 and 12 at
    // one position, a vertex at 12 takes the second, while one at 15 takes whichever was met
    // first. The result is -1 when nothing lies within the tolerance.
    return withHeight >= 0 ? withHeight : inPlan;
}

// ---- The pre-scan -----------------------------------------------------------------------------------------------

int KxKMLFile::PreScan(const QString& path, std::vector<QString>* elements, std::vector<QString>* projects,
                       std::int64_t counts[3], KxFeedback& feedback)
{
    feedback.Progress(kxw::LoadString(kScanText));
    // Set before the file is opened, so the caller has defined values even when reading fails.
    // Only the first count is filled below.
    if (counts)
        counts[0] = counts[1] = counts[2] = 0;
    int result = 1;
    try {
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        // The conditions are tested in this order and stop at the first that fails. Such a file
        // leaves the lists as they were and the result at 1; 0 is kept for a stop or a thrown
        // error.
        if (reader.checkIntegrity(message) && reader.eOpenToEnd() && reader.eName() == "kml") {
            while (result && reader.eOpenToEnd()) {
                const std::string child = reader.eName();
                feedback.Progress(kxw::Format(kxw::LoadString(kSectionText), KmlReadText(child)));
                // Either list may be null. When both are given, one entry goes to each per
                // project, so equal positions belong together as long as the lists started equally
                // long.
                if (child == "Project") {
                    if (elements)
                        elements->push_back(KmlReadText(child));
                    if (projects)
                        projects->push_back(KmlReadText(reader.eAttribute("name")));
                } else if (child == "Document") {
                    std::int64_t placemarks = 0;
                    while (result && reader.eOpenToEnd()) {
                        // Counts the direct children only and closes them unread, which keeps the
                        // scan cheap. Placemarks inside folders are not included.
                        placemarks += reader.eName() == "Placemark" ? 1 : 0;
                        reader.eClose();
                        result = KmlReadProgress(reader, feedback);
                    }
                    if (counts)
                        counts[0] = placemarks;
                }
                reader.eClose();
            }
        }
    } catch (const KxXMLError& error) {
        // The error becomes a note with the path, the text and the line and column of the fault,
        // not a question to the user. The progress display is closed afterwards in any case.
        feedback.Note(KmlReadModule(),
                      kxw::Format(kxw::LoadString(kReadErrorText), path,
                                  kxw::LoadString(static_cast<unsigned>(error.GetMessage())),
                                  static_cast<int>(error.GetPos().GetLine()),
                                  static_cast<int>(error.GetPos().GetColumn())));
        result = 0;
    }
    feedback.EndProgress();
    return result;
}
