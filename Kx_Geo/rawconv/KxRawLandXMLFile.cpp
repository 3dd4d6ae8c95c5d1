/*
 * Recognises a LandXML document and reads its station and stake-out points as records. Detect
 * scans the document, refuses what cannot be read and collects the property keys found in it. Open
 * runs that detection again, and the first ReadNext then builds a queue in document order. The
 * queue entries point into m_points, so that map must outlive them. Each further ReadNext turns
 * entries into items until one completes a record.
 */
#include "rawconv/KxRawLandXMLFile.h"

#include "rawconv/KxLandXMLSurveyTables.h"

#include "platform/KxStringTable.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxFeedback.h"

namespace
{
/// The errors of the reader that say the file is no readable XML.
bool RawLandXmlStructural(int message)
{
    // CollectKeys passes these on, so that Scan refuses the document; with other errors the
    // document is still accepted.
    return message == 7350 || message == 7365 || message == 7366 || (message >= 7373 && message <= 7377);
}
} // namespace

KxRawLandXMLFile::KxRawLandXMLFile(KxFeedback& feedback) : KxRawFile(feedback)
{
    SetType(kRawType);
}

KxRawLandXMLFile::~KxRawLandXMLFile() = default;

int KxRawLandXMLFile::Detect(const QString& path, bool messages, KxFeedback& feedback)
{
    feedback.Progress(kxw::LoadString(7404));
    QString reason;
    const bool accepted = Scan(path, reason);
    feedback.EndProgress();
    if (accepted) {
        // Both keys are offered for every accepted document, whether or not the scan met them.
        // They have the same "group|label|" form as the collected ones.
        m_propertyNames.insert(QStringLiteral(".|targetHeight|"));
        m_propertyNames.insert(QStringLiteral(".|prismConstant|"));
        return kRawType;
    }
    if (messages)
        feedback.Ask(QStringLiteral("LandXML"), 7400, 1090, 0, 7400u, path, reason);
    return 0;
}

unsigned KxRawLandXMLFile::GetRawTypeNew(const QString& file, int flag)
{
    // A flag of 0 makes the detection silent, which suits trying a file against this type.
    return static_cast<unsigned>(Detect(file, flag != 0, m_feedback));
}

bool KxRawLandXMLFile::Scan(const QString& path, QString& reason)
{
    try {
        KxXMLFileReader reader(path.toStdWString());
        if (!reader.checkIntegrity(reason))
            return false;
        if (!reader.findElement("LandXML", reason)) {
            // A document without the LandXML root is refused without a reason text, unlike the
            // other refusals here.
            reason.clear();
            return false;
        }
        // An entity declared by the document is never resolved: such a document is refused whole.
        if (!reader.declaredEntity().empty()) {
            reason = QString::fromUtf8(KxXMLError(KxXMLError::kUnresolvedEntity, reader.pos(),
                                                  reader.declaredEntity()).what());
            return false;
        }
        // An error that CollectKeys throws again lands in the handler below and turns acceptance
        // into refusal.
        CollectKeys(reader);
    } catch (const KxXMLError& error) {
        reason = QString::fromUtf8(error.what());
        return false;
    }
    return true;
}

void KxRawLandXMLFile::CollectKeys(KxXMLFileReader& reader)
{
    KxLandXMLScan scan;
    try {
        while (reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            if (name == "CgPoints")
                KxLandXMLFile::PreScanCgPoints(reader, nullptr, scan);
            else if (name == "HexagonLandXML")
                KxLandXMLFile::PreScanHeXMLPoints(reader, nullptr, &scan.keys);
            // Closing the child moves on to its next sibling; children other than the two above
            // are skipped whole.
            reader.eClose();
        }
    } catch (const KxXMLError& error) {
        if (RawLandXmlStructural(error.GetMessage()))
            throw;
    } catch (int) {
        // A value the reader cannot convert ends the collecting only.
    }
    // This also runs after an error that was not passed on, so the keys gathered up to that place
    // are kept.
    m_propertyNames.insert(scan.keys.begin(), scan.keys.end());
}

int KxRawLandXMLFile::Open(const QString& name, int mode)
{
    ResetData();
    // A count of 0 is what makes the next ReadNext build the queue for the new document.
    m_records = 0;
    // The queue goes before the points because its entries hold pointers into m_points.
    m_queue.clear();
    m_cursor = 0;
    // No point of a document read before may be listed for this one.
    m_points.clear();
    // Detection runs with messages, so the user learns why a file does not open; the base class is
    // not asked to open a refused one.
    if (!Detect(name, true, m_feedback))
        return 0;
    SetFileName(name);
    return KxFile::Open(name, mode, 13, 26);
}

void KxRawLandXMLFile::BuildQueue()
{
    m_queue.clear();
    m_units = KxLandXMLUnits();
    // The tables refer to m_units itself, so a Units element read below takes effect for the
    // points that follow it.
    KxLandXMLSurveyTables tables(&m_units);
    KxXMLFileReader reader(GetName().toStdWString());
    QString message;
    reader.checkIntegrity(message);
    if (!reader.findElement("LandXML", message))
        return;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "Units") {
            m_units.Read(reader);
        } else if (name == "CgPoints") {
            tables.ReadXMLCgPoints(reader, nullptr);
            // A key met again has its point replaced within the same map entry, so pointers
            // already in the queue stay valid.
            for (auto& [key, point] : tables.points)
                m_points[key] = std::move(point);
            // The points were moved from. If they stayed, the next CgPoints group would move their
            // emptied remains over the good entries in m_points.
            tables.points.clear();
        } else if (name == "Survey") {
            ReadSurveyRecords(reader);
        }
        reader.eClose();
    }
}

void KxRawLandXMLFile::ReadSurveyRecords(KxXMLFileReader& reader)
{
    // Only the first set-up of a Survey, and only its own children, carry stake-out records.
    QString message;
    if (!reader.findElement("InstrumentSetup", message))
        return;
    KxLandXMLSurveyTables tables(&m_units);
    // The set-up is entered with its id before the observations are read, because each is built
    // against these tables.
    tables.setups.emplace_back();
    tables.setups.back().id = reader.eAttribute("id");
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "InstrumentPoint") {
            // The flag true marks a station and false a staked-out point; SetItems chooses the
            // item numbers by it. An unknown reference gets an empty point here, whose address can
            // still be queued.
            m_queue.emplace_back(true, &m_points[reader.eAttribute("pntRef")]);
        } else if (name == "RawObservation") {
            const KxLandXMLRawObservation observation(reader, tables);
            const KxLandXMLPoint& point = m_points[observation.pntRef];
            if (point.stakedOut)
                m_queue.emplace_back(false, &point);
        }
        reader.eClose();
    }
    // This leaves the InstrumentSetup entered by findElement, so that the caller's eClose applies
    // to the Survey.
    reader.eClose();
}

unsigned KxRawLandXMLFile::SetItems(const std::pair<bool, const KxLandXMLPoint*>& entry)
{
    const KxLandXMLPoint& point = *entry.second;
    // Either of the two low bits is enough for the position, and bit 4 stands for the height: a
    // validity of 5 gives both, 4 the height alone. Coordinates that are not valid get no item,
    // rather than a 0.
    const bool position = (point.validity & 3u) != 0;
    const bool height = (point.validity & 4u) != 0;
    const QString name = KxLandXMLFile::WideText(point.name);
    if (entry.first) {
        setTempText(10, name);
        if (position) {
            setTempText(13, point.easting);
            setTempText(14, point.northing);
        }
        if (height)
            setTempText(15, point.elevation);
        return 10;
    }
    setTempText(30, name);
    if (position) {
        setTempText(50, point.easting);
        setTempText(59, point.eastingStdError);
        setTempText(51, point.northing);
        setTempText(60, point.northingStdError);
    }
    if (height) {
        setTempText(52, point.elevation);
        setTempText(61, point.elevationStdError);
    }
    return 30;
}

unsigned KxRawLandXMLFile::ReadNext(QString& name, int64_t* line)
{
    if (!IsOpen())
        return 0;
    // The queue is built on the first read and not in Open; the increment below keeps later calls
    // from building it again.
    if (m_records == 0)
        BuildQueue();
    ++m_records;
    TempToData();
    while (m_cursor < m_queue.size()) {
        // The line reported is the place in the queue counted from 1, not a line of the XML text.
        SetCurrentLine(static_cast<int64_t>(m_cursor) + 1);
        const unsigned kind = SetItems(m_queue[m_cursor++]);
        // A result of 0 means that this entry completed no record, so the loop goes on to the next
        // one within the same call.
        const unsigned done = TryTempToData(kind, name, line);
        if (done != 0)
            return done;
    }
    // With the queue used up, ToUser is asked once more for a record of kind 30; when it has none,
    // 0 ends the reading.
    return ToUser(30, name, line) ? 30 : 0;
}
