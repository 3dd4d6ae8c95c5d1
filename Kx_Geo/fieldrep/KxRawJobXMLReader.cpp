/*
 * Walks the XML field book twice: StartReading first collects the names in the station records,
 * then opens a second reader that delivers the point records. NextPoint steps through that reader
 * and HandPoint sorts a point into station or target items. ReadNext catches the reader's errors,
 * and the end of the book, a failed start and an error all leave through End, which closes the
 * reader and blocks further reading until Open resets the state.
 */
#include "fieldrep/KxRawJobXMLReader.h"

#include "rawconv/KxRawJobXMLFile.h"

#include "stdfile/JobXMLPoint.h"
#include "stdfile/KxJobXMLFieldBook.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <QByteArray>

namespace
{
QString RawJobXmlReaderWide(const std::string& text)
{
    return GetGenericString(QByteArray::fromStdString(text));
}

// Leaves the reader inside FieldBook, so the loops that follow see the records as its direct
// children.
bool RawJobXmlReaderOpenBook(KxXMLReader& reader)
{
    QString message;
    reader.checkIntegrity(message);
    return reader.findElement("JOBFile", message) && reader.findElement("FieldBook", message);
}
} // namespace

KxRawJobXMLReader::KxRawJobXMLReader(KxFeedback& feedback) : KxRawFile(feedback), m_feedbackRef(feedback)
{
    SetType(static_cast<int>(KxRawJobXMLFile::kRawType));
}

KxRawJobXMLReader::~KxRawJobXMLReader() = default;

int KxRawJobXMLReader::Open(const QString& name, int mode)
{
    // All reading state is cleared before the checks, so a refused file leaves no reader, station
    // names or end mark from an earlier one.
    ResetData();
    SetCurrentLine(0);
    m_reader.reset();
    m_stations.clear();
    m_records = 0;
    m_ended = false;
    if (mode != 1 || KxRawJobXMLFile::GetRawTypeNew(name, true, m_feedbackRef) == 0)
        return 0;
    SetFileName(name);
    return KxFile::Open(name, 1, 13, 26);
}

std::set<std::string> KxRawJobXMLReader::CollectStationNames(const QString& path)
{
    std::set<std::string> names;
    KxXMLFileReader reader(path.toStdWString());
    if (!RawJobXmlReaderOpenBook(reader))
        return names;
    // Each pass opens one child and closes it at the bottom; the inner eOpen and eClose for
    // StationName must stay paired, or the outer close would end the wrong element.
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "StationRecord") {
            // The station's name is its first child.
            reader.eOpen("StationName");
            names.insert(reader.characterData());
            reader.eClose();
        }
        reader.eClose();
    }
    return names;
}

bool KxRawJobXMLReader::StartReading()
{
    // The complete name set is needed before the first point is judged, since a point is
    // recognised as a station only by its name.
    m_stations = CollectStationNames(GetName());
    m_reader = std::make_unique<KxXMLFileReader>(GetName().toStdWString());
    return RawJobXmlReaderOpenBook(*m_reader);
}

unsigned KxRawJobXMLReader::ReadNext(QString& name, int64_t* line)
{
    if (!IsOpen() || m_ended)
        return 0;
    try {
        // Counts calls and not points: it is 0 only on the first call after Open, so StartReading
        // runs once. It stands inside the try so that errors from opening the book are noted like
        // those from reading it.
        if (m_records == 0 && !StartReading())
            return End(name, line);
        ++m_records;
        TempToData();
        return NextPoint(name, line);
    } catch (const KxXMLError& error) {
        m_feedbackRef.Note(QStringLiteral("JobXML"), KxJobXMLFieldBook::ReadFailure(GetName(), error));
    } catch (int code) {
        m_feedbackRef.Note(QStringLiteral("JobXML"), KxJobXMLFieldBook::ReadFailure(GetName(), code));
    }
    return End(name, line);
}

unsigned KxRawJobXMLReader::NextPoint(QString& name, int64_t* line)
{
    while (m_reader->eOpenToEnd()) {
        if (m_reader->eName() != "PointRecord") {
            m_reader->eClose();
            continue;
        }
        // Taken before ReadPoint moves the reader on, so the line belongs to the start of the
        // record.
        SetCurrentLine(m_reader->pos().GetLine() + 1);
        JobXMLPoint point;
        point.ReadPoint(*m_reader, true, KxFeedback::Silent());
        // The record is closed before the deleted test; otherwise the continue would leave the
        // reader inside it and the next eOpenToEnd would look among its children.
        m_reader->eClose();
        if (point.deleted)
            continue;
        // A result of 0, for example for a point that is neither station nor stake-out, just moves
        // on to the next record.
        if (const unsigned kind = HandPoint(point, name, line))
            return kind;
    }
    return End(name, line);
}

unsigned KxRawJobXMLReader::HandPoint(const JobXMLPoint& point, QString& name, int64_t* line)
{
    // Position counts as valid when either of the two low bits is set, height when bit 4 is:
    // validity 4 fills only the heights, 7 fills both.
    const bool position = (point.validity & 3u) != 0;
    const bool height = (point.validity & 4u) != 0;
    // The station test comes first, so a point named like a station is handed over as a station
    // even if it carries stake-out data.
    if (m_stations.count(point.name)) {
        setTempText(10, RawJobXmlReaderWide(point.name));
        if (position) {
            setTempText(13, point.east);
            setTempText(14, point.north);
        }
        if (height)
            setTempText(15, point.elevation);
        return TryTempToData(10, name, line);
    }
    if (!point.isStakeout)
        return 0;
    setTempText(30, RawJobXmlReaderWide(point.name));
    if (position) {
        setTempText(50, point.east);
        setTempText(51, point.north);
        setTempText(53, RawJobXmlReaderWide(point.designName));
        setTempText(54, point.station);
        setTempText(55, point.offset);
        setTempText(56, point.designElevation);
        setTempText(57, point.linearDeltaStation);
        setTempText(58, point.linearDeltaOffset);
        setTempText(59, point.deltaEast);
        setTempText(60, point.deltaNorth);
    }
    if (height) {
        setTempText(52, point.elevation);
        setTempText(61, point.deltaElevation);
    }
    return TryTempToData(30, name, line);
}

unsigned KxRawJobXMLReader::End(QString& name, int64_t* line)
{
    // Set before the last hand-over: a target that ToUser still delivers is returned as 30, and
    // the next ReadNext call gives 0.
    m_ended = true;
    m_reader.reset();
    return ToUser(30, name, line) ? 30 : 0;
}
