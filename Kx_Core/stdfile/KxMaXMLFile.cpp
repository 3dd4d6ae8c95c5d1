/*
 * Reads a MAXML document in several passes over the same path: a root check, a scan for the code
 * catalogue and the sections present, the choice of settings, and then the full read into m_points
 * and m_lines. Lines hold point ids rather than coordinates, so a point must be in the map before
 * a line can name it. XML errors arrive as exceptions and are caught in the two methods that own a
 * reader, while a bad element hands its reason up as a text and costs just that element. A cancel
 * is passed through m_cancelled, which the outer reading loops test.
 */
#include "stdfile/KxMaXMLFile.h"

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxMaXMLDecision.h"
#include "stdfile/KxStdFileTexts.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QByteArray>
#include <QFile>

#include <cmath>

namespace
{
const QString kMaXmlFileModule = QStringLiteral("MaXML");
constexpr unsigned kMaXmlFileHelp = 7602;
constexpr unsigned kMaXmlFilePicture = 1085;

// Trimming removes the indents and line breaks around the content, so an element holding nothing
// but blanks gives an empty text, which the callers treat as no name.
QString MaXmlFileText(KxXMLReader& reader)
{
    return GetGenericString(QByteArray::fromStdString(reader.characterData())).trimmed();
}

QString MaXmlFileWide(const std::string& text)
{
    return GetGenericString(QByteArray::fromStdString(text));
}

/// The reader's error with its line counted from 1, as an editor shows it.
QString MaXmlFileXmlReason(const KxXMLError& error)
{
    const QString format = kxw::LoadString(static_cast<unsigned>(error.GetMessage()));
    // The message number selects a text that takes the argument; the finished message then becomes
    // the last part of the full text, after line and column.
    const QString message = kxw::Format(format, MaXmlFileWide(error.GetArgument()));
    return kxw::Format(kxw::LoadString(KxXMLError::kFullText), error.GetPos().GetLine() + 1, error.GetPos().GetColumn(),
                       message);
}

/// The lines of the file, for the progress; at least 1.
std::int64_t MaXmlFileLineCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    // Starts at 1 because the last line needs no line feed: "a\nb" has one '\n' and counts as 2
    // lines.
    std::int64_t lines = 1;
    while (!file.atEnd()) {
        // QIODevice::read takes the size asked for before it reads: a short file is read in one piece of its size.
        const qint64 left = file.size() - file.pos();
        const QByteArray block = file.read(left > 0 && left < (1 << 20) ? left : (1 << 20));
        lines += block.count('\n');
    }
    return lines;
}
} // namespace

KxMaXMLFile::KxMaXMLFile(int type, KxPointArray* documentPoints, int lineMode)
    : KxTachyFile(type, documentPoints, lineMode)
{
    m_nBatch = 1;
    m_bLoadDialog = 1;
    m_bSaveDialog = 0;
    m_bUniqueNames = lineMode ? 1 : 0;
    // A valid position in the empty map, so that a Read before Open finds the end instead of using
    // an unset iterator.
    m_pointCursor = m_points.cbegin();
}

// Defined here because the header merely declares KxObjectTypes, and destroying m_ownTypes needs
// the complete type.
KxMaXMLFile::~KxMaXMLFile() = default;

// A table set from outside wins and is not owned; otherwise an own one is made at the first call
// and kept. Settings stored in the own table are no longer consulted once another is set, so
// SetObjectTypes belongs before Open.
KxObjectTypes& KxMaXMLFile::Types()
{
    if (m_types)
        return *m_types;
    if (!m_ownTypes)
        m_ownTypes = std::make_unique<KxObjectTypes>(0);
    return *m_ownTypes;
}

KxMaXMLCodes::Context KxMaXMLFile::CodeContext()
{
    return {m_catalogue, m_entries, m_lineAttribute, m_lineMethod, Types(), m_attributeCount};
}

// ---- Open ----------------------------------------------------------------------------------------------------

int KxMaXMLFile::Open(const QString& path, int mode)
{
    if (mode != 1) {
        GetFeedback().Ask(kMaXmlFileModule, 0, 1065, 0, kxstdfile::Text(5734));
        return 0;
    }
    SetFileName(path);
    m_path = path;
    m_points.clear();
    // Clearing the map invalidates the cursor, and the method may return before the reading, so it
    // is reset right here.
    m_pointCursor = m_points.cbegin();
    m_lines.clear();
    m_catalogue.clear();
    m_entries.clear();
    // The order matters: the sheet offers the entries that the scan collected, and the reading
    // needs the scan's section flags. A refusal or a cancelled sheet leaves the file without
    // points and lines.
    if (!CheckIntegrity(path, GetShowDialog()) || !PreScan(path) || !RunSheet())
        return 0;
    // Fetched after the sheet, because ApplyDecision may just have stored another link method in
    // the types. With 0 no lines are built from codes.
    m_lineMethod = GetLineMode() ? Types().GetLinkMethod(&m_divide, &m_equal, &m_lineCodes) : 0;
    m_lineCount = MaXmlFileLineCount(path);
    const int read = ReadXMLData(path);
    // Set again after the reading: the position taken from the empty map is its end and would stay
    // there, hiding the points inserted since.
    m_pointCursor = m_points.cbegin();
    return read;
}

int KxMaXMLFile::CheckIntegrity(const QString& path, int messages)
{
    QString message;
    const KxXMLFileReader::RootCheck check = KxXMLFileReader::CheckRoot(path, "tps:MAXML", message);
    if (check == KxXMLFileReader::RootCheck::Found)
        return 1;
    if (!messages) {
        IntegrityFailed();
        return 0;
    }
    if (check == KxXMLFileReader::RootCheck::NotXml)
        GetFeedback().Ask(kMaXmlFileModule, kMaXmlFileHelp, kMaXmlFilePicture, 1, 7400u, path, message);
    else
        GetFeedback().Ask(kMaXmlFileModule, kMaXmlFileHelp, kMaXmlFilePicture, 1, 7601u, path);
    return 0;
}

bool KxMaXMLFile::PreScan(const QString& path)
{
    m_hasSession = false;
    m_hasPlan = false;
    try {
        KxXMLFileReader reader(path.toStdWString());
        reader.eIgnore();
        reader.eOpen("tps:MAXML");
        // Every child that eOpenToEnd() opens is closed at the end of the pass, also one of no
        // interest; without that eClose() the walk would go on inside the child.
        while (reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            if (name == "tps:CodeDescriptions")
                KxMaXMLCodes::ReadMaXMLCodeDescriptions(reader, m_catalogue, true);
            else if (name == "tps:ObservationSession")
                m_hasSession = true;
            else if (name == "tps:PlanEntities")
                m_hasPlan = true;
            reader.eClose();
        }
    } catch (const KxXMLError& error) {
        ReadingFailed(MaXmlFileXmlReason(error));
        return false;
    } catch (int code) {
        // A thrown int is the number of a text in the string table.
        ReadingFailed(kxw::LoadString(static_cast<unsigned>(code)));
        return false;
    }
    KxMaXMLCodes::AddMaXMLAttributeEntries(m_catalogue, m_entries);
    return true;
}

// The answer starts with the stored line settings, so without the sheet they are written back as
// they were. ApplyDecision runs in both cases; a cancelled sheet changes nothing in the types.
bool KxMaXMLFile::RunSheet()
{
    KxMaXMLDecision decision(GetLineMode() != 0);
    decision.file = this;
    decision.offered = m_entries;
    decision.answer.lineMethod = Types().GetLinkMethod(&decision.answer.lineDivide, &decision.answer.lineEqual, &decision.answer.lineCodes);
    decision.answer.lineAttribute = m_lineAttribute;
    if (GetShowDialog() && !GetFeedback().Decide(decision))
        return false;
    ApplyDecision(decision);
    return true;
}

void KxMaXMLFile::ApplyDecision(const KxMaXMLDecision& decision)
{
    SetPointCodeConversion(decision.answer.pointCode);
    // Up to here m_entries held all attributes on offer; from now on it holds the chosen ones,
    // which the code reading gets through CodeContext().
    m_entries = decision.answer.chosen;
    if (!decision.HasLines())
        return;
    m_lineAttribute = decision.answer.lineAttribute;
    Types().SetLinkMethod(decision.answer.lineMethod, decision.answer.lineDivide, decision.answer.lineEqual, &decision.answer.lineCodes);
}

// ---- Reading the document ---------------------------------------------------------------------------------------

int KxMaXMLFile::ReadXMLData(const QString& path)
{
    m_cancelled = false;
    // No percentage equals -1, so the first call of ShowProgress reports even 0.
    m_shownPercent = -1;
    GetFeedback().Progress(kxw::LoadString(7603));
    try {
        KxXMLFileReader reader(path.toStdWString());
        reader.eIgnore();
        reader.eOpen("tps:MAXML");
        while (!m_cancelled && reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            // The scan has to supply m_hasPlan beforehand, since a session may stand ahead of the
            // plan in the document. If both were read, InsertPoint would keep whichever came first
            // for a shared id.
            if (name == "tps:PlanEntities" || (name == "tps:ObservationSession" && !m_hasPlan))
                ReadSection(reader);
            reader.eClose();
        }
    } catch (const KxXMLError& error) {
        // Malformed XML or a number that does not read ends the reading; what was read before stays.
        ReadingFailed(MaXmlFileXmlReason(error));
    } catch (int code) {
        ReadingFailed(kxw::LoadString(static_cast<unsigned>(code)));
    }
    // Done after the whole document, as a line may join points from anywhere in it. A caught error
    // does not prevent it: the points read so far still give lines, and the result is still 1.
    if (!m_cancelled && GetLineMode() && m_lineMethod != 0)
        BuildLinesFromCodes();
    GetFeedback().EndProgress();
    return m_cancelled ? 0 : 1;
}

void KxMaXMLFile::ReadSection(KxXMLReader& reader)
{
    while (!m_cancelled && reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        // With points only, polylines and areas are passed over whole, together with the stations
        // inside them.
        if (name == "tps:DesignPoint" || name == "tps:GPSBaseStation" || name == "tps:GPSPosition")
            ReadPointElement(reader);
        else if (GetLineMode() && (name == "tps:Polyline" || name == "tps:Area"))
            ReadLineElement(reader, name == "tps:Area");
        reader.eClose();
    }
}

void KxMaXMLFile::ReadPointElement(KxXMLReader& reader)
{
    // Position and id are taken before the children are walked, because the reader moves on with
    // each of them; a failure is to name the line where the element was met.
    const int line = reader.pos().GetLine() + 1;
    const std::string id = reader.eAttribute("id");
    tag_LINEINFO info;
    KxObjectTypes::ResetLineInfo(&info);
    Station station;
    QString failure;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        // After a failed code further codes are skipped, but the loop runs on so that all children
        // are opened and closed in pairs.
        if (name == "tps:Code" && failure.isEmpty()) {
            KxMaXMLCodes::ReadMaXMLCode(reader, info, CodeContext(), failure);
        } else if (name == "tps:Station" || name == "tps:PlaneStation") {
            // A fresh Station each time, so the last one replaces an earlier one as a whole. If
            // the first gave east, north and height and the second just east and north, the point
            // has no height.
            Station read;
            ReadXMLStation(reader, read);
            station = read;
        }
        reader.eClose();
    }
    if (!failure.isEmpty()) {
        ElementFailed(line, failure);
        return;
    }
    if (!station.named)
        station.name = MaXmlFileWide(id).left(kNameLength);
    InsertPoint(id, station, info);
    ShowProgress(line);
}

// The flags tell which coordinates count: 3 for east and north together, 4 for the height. All
// three give 7, a height alone 4; an east without north counts for nothing, and a point with flags
// 0 is not stored.
void KxMaXMLFile::InsertPoint(const std::string& id, const Station& station, const tag_LINEINFO& info)
{
    std::uint32_t flags = 0;
    if (station.east != MaXMLPoint::kNoValue && station.north != MaXMLPoint::kNoValue)
        flags = 3;
    if (station.height != MaXMLPoint::kNoValue)
        flags |= 4;
    if (flags == 0)
        return;
    // try_emplace leaves an existing point untouched, so the first element with an id decides its
    // name, coordinates and codes.
    m_points.try_emplace(id, station.name, station.east, station.north, station.height, flags, info, 0);
}

void KxMaXMLFile::ReadXMLStation(KxXMLReader& reader, Station& station)
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "tps:Name") {
            const QString text = MaXmlFileText(reader);
            // A blank name leaves `named` false, and the callers then use the id.
            if (!text.isEmpty()) {
                station.name = text.left(kNameLength);
                station.named = true;
            }
        } else if (name == "tps:Position") {
            ReadPosition(reader, station);
        }
        reader.eClose();
    }
}

void KxMaXMLFile::ReadPosition(KxXMLReader& reader, Station& station)
{
    while (reader.eOpenToEnd()) {
        // Coordinates of any other kind leave the values at kNoValue, and InsertPoint then drops
        // the point.
        if (reader.eName() == "tps:NEH") {
            while (reader.eOpenToEnd()) {
                const std::string name = reader.eName();
                if (name == "tps:North")
                    station.north = reader.f();
                else if (name == "tps:East")
                    station.east = reader.f();
                else if (name == "tps:Height")
                    station.height = reader.f();
                reader.eClose();
            }
        }
        reader.eClose();
    }
}

// The line is put together in `built` and stored at the very end, so a failure leaves no partial
// line. Points its stations have inserted stay in the map without the inLine mark and are handed
// out as single points.
void KxMaXMLFile::ReadLineElement(KxXMLReader& reader, bool area)
{
    const int line = reader.pos().GetLine() + 1;
    const std::string id = reader.eAttribute("id");
    MaXMLLine built;
    std::vector<std::string> used;
    bool closed = false;
    QString failure;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "tps:Layer") {
            // Has to come before the stations: they take their object type from this code while
            // they are read.
            built.code = LayerCode(reader.eAttribute("idRef"));
        } else if (name == "tps:Name") {
            const QString text = MaXmlFileText(reader);
            if (!text.isEmpty())
                built.name = text;
        } else if (name == "tps:Station") {
            ReadLineStation(reader, built, used, failure);
        } else if (name == "tps:PointRef") {
            ReadPointRef(reader, built, used, failure);
        } else if (name == "tps:Closed") {
            closed = MaXmlFileText(reader) == QStringLiteral("true");
        }
        reader.eClose();
        ShowProgress(reader.pos().GetLine() + 1);
    }
    // Waits for the end of the element, when all vertices are known. A, B, C becomes A, B, C, A;
    // with references the marker after C thereby gets the end point of its segment.
    if (failure.isEmpty() && area && closed) {
        if (built.vertices.empty())
            failure = QStringLiteral("Die Fläche %1 hat keine Punkte.").arg(MaXmlFileWide(id));
        else
            built.vertices.push_back(built.vertices.front());
    }
    if (!failure.isEmpty()) {
        ElementFailed(line, failure);
        return;
    }
    if (built.name.isEmpty())
        built.name = MaXmlFileWide(id);
    // Marked once the line is certain, since Read leaves marked points out of the single ones.
    // at() finds them all: `used` takes ids that were found in the map.
    for (const std::string& vertex : used)
        m_points.at(vertex).inLine = 1;
    m_lines.push_back(std::move(built));
}

// The first catalogue entry with this layer reference gives its name; without a match the
// reference itself serves as the code.
QString KxMaXMLFile::LayerCode(const std::string& layerRef) const
{
    for (const auto& [id, description] : m_catalogue) {
        if (description.layerRef == layerRef)
            return description.name;
    }
    return MaXmlFileWide(layerRef);
}

void KxMaXMLFile::ReadLineStation(KxXMLReader& reader, MaXMLLine& line, std::vector<std::string>& used,
                                  QString& failure)
{
    const std::string id = reader.eAttribute("id");
    tag_LINEINFO info;
    KxObjectTypes::ResetLineInfo(&info);
    if (!line.code.isEmpty())
        info.pObjType = Types().GetObjectType(line.code, 1, 1);
    Station station;
    ReadXMLStation(reader, station);
    if (!station.named)
        station.name = MaXmlFileWide(id).left(kNameLength);
    InsertPoint(id, station, info);
    // Tested after the insertion, so that stations of a line that has already failed still become
    // points.
    if (!failure.isEmpty())
        return;
    if (!m_points.count(id)) {
        failure = QStringLiteral("Der Punkt %1 der Linie hat keine Koordinaten.").arg(MaXmlFileWide(id));
        return;
    }
    line.vertices.push_back(id);
    used.push_back(id);
}

void KxMaXMLFile::ReadPointRef(KxXMLReader& reader, MaXMLLine& line, std::vector<std::string>& used,
                               QString& failure)
{
    if (!failure.isEmpty())
        return;
    const std::string id = reader.eAttribute("idRef");
    if (!m_points.count(id)) {
        failure = QStringLiteral("Der Punkt %1 ist noch nicht gelesen.").arg(MaXmlFileWide(id));
        return;
    }
    const QString bulge = MaXmlFileWide(reader.eAttribute("bulge")).trimmed();
    line.vertices.push_back(id);
    // The marker stands for the segment after its point and has one entry in `bulges`. References
    // A and B with bulges 0.5 and none give A, marker, B, marker and the bulges 0.5, 0.0;
    // MarkerOut counts on this pairing.
    line.vertices.push_back(MaXMLLine::kBulgeMarker);
    int error = 0;
    line.bulges.push_back(bulge.isEmpty() ? 0.0 : GetDouble(bulge, 0, 0, 1, &error));
    used.push_back(id);
}

void KxMaXMLFile::ElementFailed(int line, const QString& reason)
{
    ReadingFailed(QStringLiteral("Zeile %1: %2").arg(line).arg(reason));
}

void KxMaXMLFile::ReadingFailed(const QString& reason)
{
    GetFeedback().Note(kMaXmlFileModule, kxw::Format(kxw::LoadString(7602), m_path, reason));
}

void KxMaXMLFile::ShowProgress(int line)
{
    const int percent = static_cast<int>(100.0 * line / static_cast<double>(m_lineCount));
    if (percent == m_shownPercent)
        return;
    m_shownPercent = percent;
    if (!GetFeedback().Progress(static_cast<double>(percent)))
        m_cancelled = true;
}
