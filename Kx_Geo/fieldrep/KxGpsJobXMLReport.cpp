/*
 * Writes the field-book report in two passes over the same file. Collect first gathers points, job
 * properties, equipment and reduced points into tables; WriteRecords then reads the file again and
 * emits one or more template blocks per known record, in file order, taking most point data from
 * the tables. The second pass carries state forward: the current initialisation is stored in each
 * field-book point and later decides how a reduced point is printed, and survey masks are printed
 * only when they change. Output goes through Block, and errors that escape the number helper end
 * the report in Write.
 */
#include "fieldrep/KxGpsJobXMLReport.h"

#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "stdfile/KxJobXMLFieldBook.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <QByteArray>

#include <cmath>

namespace
{
QString GpsJobXmlReportWide(const std::string& text)
{
    return GetGenericString(QByteArray::fromStdString(text));
}

bool GpsJobXmlReportEmpty(const KxXMLReader& reader)
{
    return reader.state() == KxXML::stEmpty;
}

// An empty element gives an empty text without its character data being asked for.
std::string GpsJobXmlReportText(KxXMLReader& reader)
{
    return GpsJobXmlReportEmpty(reader) ? std::string() : reader.characterData();
}

/// A number of the record: one that does not read leaves `value` as it was.
void GpsJobXmlReportNumber(KxXMLReader& reader, double& value)
{
    if (GpsJobXmlReportEmpty(reader))
        return;
    try {
        // The number is read into a copy, so value changes only after a successful read.
        // Swallowing both exception types keeps one bad field from ending the whole report, which
        // is what an exception reaching Write would do.
        double read = value;
        if (reader.read(read))
            value = read;
    } catch (const KxXMLError&) {
    } catch (int) {
    }
}

/// The numbers of the open record's children named in `names`, 0 when not given, and its texts named in `texts`.
void GpsJobXmlReportValues(KxXMLReader& reader, std::map<std::string, double>& numbers,
                           std::map<std::string, std::string>& texts)
{
    // The keys already in the two maps decide what is read; other children are closed unread. A
    // name in both maps counts as a number, and of repeated children the last one that reads is
    // kept.
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (numbers.count(name))
            GpsJobXmlReportNumber(reader, numbers[name]);
        else if (texts.count(name))
            texts[name] = GpsJobXmlReportText(reader);
        reader.eClose();
    }
}

// Builds the request for GpsJobXmlReportValues: each name becomes a key with the value 0, which is
// also what gets printed when the record lacks that element.
std::map<std::string, double> GpsJobXmlReportZeros(std::initializer_list<const char*> names)
{
    std::map<std::string, double> numbers;
    for (const char* name : names)
        numbers[name] = 0.0;
    return numbers;
}

std::map<std::string, std::string> GpsJobXmlReportEmpties(std::initializer_list<const char*> names)
{
    std::map<std::string, std::string> texts;
    for (const char* name : names)
        texts[name] = std::string();
    return texts;
}

// On success the reader stands in the "JOBFile" element, so the caller can read its attributes and
// step through its sections.
bool GpsJobXmlReportOpenJob(KxXMLReader& reader)
{
    QString message;
    reader.checkIntegrity(message);
    return reader.findElement("JOBFile", message);
}
} // namespace

KxGpsJobXMLReport::KxGpsJobXMLReport(KxReports& reports, KxFeedback& feedback, const QStringList& labels)
    : m_reports(reports), m_feedback(feedback), m_labels(labels)
{
}

// Collect has to finish first, because the start block already shows the job properties and
// equipment found by reading the whole field book. An error in the first pass therefore leaves no
// block at all; one in the second pass keeps the blocks written so far and omits the end block.
// Either way a single note names the failure.
void KxGpsJobXMLReport::Write(const QString& path)
{
    try {
        Collect(path);
        WriteStart();
        WriteRecords(path);
    } catch (const KxXMLError& error) {
        m_feedback.Note(QStringLiteral("JobXML"), KxJobXMLFieldBook::ReadFailure(path, error));
    } catch (int code) {
        m_feedback.Note(QStringLiteral("JobXML"), KxJobXMLFieldBook::ReadFailure(path, code));
    }
}

// ---- Pass 1 ----------------------------------------------------------------------------------------------------

void KxGpsJobXMLReport::Collect(const QString& path)
{
    KxXMLFileReader reader(path.toStdWString());
    if (!GpsJobXmlReportOpenJob(reader))
        return;
    m_jobName = reader.eAttribute("jobName");
    m_version = reader.eAttribute("productVersion");
    const std::string stamp = reader.eAttribute("TimeStamp");
    // Keeps the text before the "T". Without a "T" find returns npos, and substr then keeps the
    // whole text.
    m_date = stamp.substr(0, stamp.find('T'));
    while (reader.eOpenToEnd()) {
        const std::string section = reader.eName();
        if (section == "FieldBook")
            CollectFieldBook(reader);
        else if (section == "Reductions")
            CollectReductions(reader);
        reader.eClose();
    }
    // Done once the sections are read, so that the index covers the whole field book. One name can
    // have several IDs; LastOfName takes the last one added here, and WriteReducedPoint goes
    // through them all.
    for (const auto& [id, point] : m_fieldBook)
        m_idsByName[point.name].push_back(id);
}

// Fills the tables that pass 2 looks up by record ID. With emplace the first record of an ID stays
// and a repeated one is dropped.
void KxGpsJobXMLReport::CollectFieldBook(KxXMLReader& reader)
{
    while (reader.eOpenToEnd()) {
        const std::string record = reader.eName();
        if (record == "PointRecord") {
            JobXMLPoint point;
            point.ReadPoint(reader, true, KxFeedback::Silent());
            m_fieldBook.emplace(point.recordId, std::move(point));
        } else if (record == "JobPropertiesRecord") {
            const int id = reader.htoi(reader.eAttribute("ID"));
            auto texts = GpsJobXmlReportEmpties({"Reference", "Description", "Operator", "JobNote"});
            std::map<std::string, double> none;
            GpsJobXmlReportValues(reader, none, texts);
            m_properties.emplace(id, std::array<std::string, 4>{texts["Reference"], texts["Description"],
                                                                texts["Operator"], texts["JobNote"]});
            // Overwritten by each such record, so the start block shows the job properties of the
            // last one. The equipment ID below works the same way.
            m_propertiesId = id;
        } else if (record == "GPSEquipmentRecord") {
            const int id = reader.htoi(reader.eAttribute("ID"));
            auto texts = GpsJobXmlReportEmpties({"ReceiverType", "ReceiverSerialNumber", "AntennaMeasurementMethod"});
            auto numbers = GpsJobXmlReportZeros({"AntennaVerticalOffset"});
            GpsJobXmlReportValues(reader, numbers, texts);
            m_equipment.emplace(id, Equipment{texts["ReceiverType"], texts["ReceiverSerialNumber"],
                                              numbers["AntennaVerticalOffset"], texts["AntennaMeasurementMethod"]});
            m_equipmentId = id;
        }
        reader.eClose();
    }
}

void KxGpsJobXMLReport::CollectReductions(KxXMLReader& reader)
{
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "Point") {
            // A point without an ID of its own is in no table: it is listed as it stands.
            const JobXMLPoint point = ReadReduced(reader);
            if (point.recordId != kNoId) {
                // Two lookups are kept: WriteGnssPoint goes from a name to the ID, and
                // WriteReducedPoint from the ID to the point. For a repeated name the first ID
                // stays.
                m_reducedIds.emplace(point.name, point.recordId);
                m_reduced.emplace(point.recordId, point);
            }
        }
        reader.eClose();
    }
}

// ---- Blocks ----------------------------------------------------------------------------------------------------

void KxGpsJobXMLReport::Block(const char* name, const Fields& fields)
{
    if (!m_reports.LoadTemplate(QString::fromLatin1(name), m_firstBlock ? 1 : 0))
        return;
    m_firstBlock = false;
    for (const auto& [field, value] : fields) {
        const QString key = QString::fromLatin1(field);
        if (const auto* text = std::get_if<QString>(&value))
            m_reports.SetListValue(key, *text);
        else if (const auto* number = std::get_if<double>(&value))
            m_reports.SetListValue(key, *number);
        else
            m_reports.SetListValue(key, std::get<std::int64_t>(value));
    }
    m_reports.OutputList(1);
}

// Pairs the 36 header texts with their field names: even indexes are labels, odd ones entries.
// Index 12 is "$LABEL21", since the first group of six pairs takes 0 to 11. QStringList::value
// returns an empty text beyond the end, so a shorter list leaves the remaining fields blank.
KxGpsJobXMLReport::Fields KxGpsJobXMLReport::LabelFields() const
{
    static const char* const kNames[36] = {
        "$LABEL11", "$ENTRY11", "$LABEL12", "$ENTRY12", "$LABEL13", "$ENTRY13", "$LABEL14", "$ENTRY14", "$LABEL15",
        "$ENTRY15", "$LABEL16", "$ENTRY16", "$LABEL21", "$ENTRY21", "$LABEL22", "$ENTRY22", "$LABEL23", "$ENTRY23",
        "$LABEL24", "$ENTRY24", "$LABEL25", "$ENTRY25", "$LABEL26", "$ENTRY26", "$LABEL31", "$ENTRY31", "$LABEL32",
        "$ENTRY32", "$LABEL33", "$ENTRY33", "$LABEL34", "$ENTRY34", "$LABEL35", "$ENTRY35", "$LABEL36", "$ENTRY36"};
    Fields fields;
    for (int i = 0; i < 36; ++i)
        fields.emplace_back(kNames[i], m_labels.value(i));
    return fields;
}

void KxGpsJobXMLReport::WriteStart()
{
    Fields fields = LabelFields();
    // If the job has no such record, operator[] creates an empty entry and the fields print blank.
    const std::array<std::string, 4>& properties = m_properties[m_propertiesId];
    const Equipment& equipment = m_equipment[m_equipmentId];
    const Fields job = {{"$PROJECTNAME", GpsJobXmlReportWide(m_jobName)},
                        {"$VERSION", GpsJobXmlReportWide(m_version)},
                        {"$DATE", GpsJobXmlReportWide(m_date)},
                        {"$LOCATION", GpsJobXmlReportWide(properties[0])},
                        {"$PURPOSE", GpsJobXmlReportWide(properties[1])},
                        {"$OPERATOR", GpsJobXmlReportWide(properties[2])},
                        {"$ORDERNUM", GpsJobXmlReportWide(properties[3])},
                        {"$RECEIVERTYPE", GpsJobXmlReportWide(equipment.receiverType)},
                        {"$SERIALNUMBER", GpsJobXmlReportWide(equipment.serialNumber)}};
    fields.insert(fields.end(), job.begin(), job.end());
    Block("Gps.FieldbookStart", fields);
}

// ---- Pass 2 ----------------------------------------------------------------------------------------------------

void KxGpsJobXMLReport::WriteRecords(const QString& path)
{
    // A fresh reader starts again at the beginning of the file, as the first pass has consumed its
    // own.
    KxXMLFileReader reader(path.toStdWString());
    if (!GpsJobXmlReportOpenJob(reader))
        return;
    while (reader.eOpenToEnd()) {
        const std::string section = reader.eName();
        if (section == "FieldBook")
            WriteFieldBook(reader);
        else if (section == "Reductions")
            WriteReductions(reader);
        reader.eClose();
    }
    Block("Gps.FieldbookEnd");
}

void KxGpsJobXMLReport::WriteFieldBook(KxXMLReader& reader)
{
    while (reader.eOpenToEnd()) {
        WriteRecord(reader, reader.eName());
        // Also moves past the children that WriteRecord left unread, which covers record types it
        // doesn't handle and those served entirely from the tables.
        reader.eClose();
    }
}

// Chooses the writer by element name; a name that isn't listed produces nothing. Job properties
// and equipment come from the tables by ID, while the other records are read here from their
// children.
void KxGpsJobXMLReport::WriteRecord(KxXMLReader& reader, const std::string& record)
{
    if (record == "PointRecord") {
        WritePointRecord(reader);
    } else if (record == "JobPropertiesRecord") {
        const std::array<std::string, 4>& texts = m_properties[reader.htoi(reader.eAttribute("ID"))];
        // The order must match the array filled by CollectFieldBook: "Reference" goes to
        // "$LOCATION", "Description" to "$PURPOSE", "Operator" to "$OPERATOR" and "JobNote" to
        // "$ORDERNUM". Each non-empty text gets a block of its own.
        const char* const blocks[4][2] = {{"Gps.FieldbookJobProperties1", "$LOCATION"},
                                          {"Gps.FieldbookJobProperties2", "$PURPOSE"},
                                          {"Gps.FieldbookJobProperties3", "$OPERATOR"},
                                          {"Gps.FieldbookJobProperties4", "$ORDERNUM"}};
        for (int i = 0; i < 4; ++i)
            if (!texts[i].empty())
                Block(blocks[i][0], {{blocks[i][1], GpsJobXmlReportWide(texts[i])}});
    } else if (record == "InitialisationRecord") {
        WriteInit(reader);
    } else if (record == "EllipsoidRecord") {
        WriteEllipsoid(reader);
    } else if (record == "ProjectionRecord") {
        WriteProjection(reader);
    } else if (record == "HorizontalAdjustmentRecord" || record == "VerticalAdjustmentRecord") {
        WriteAdjustment(reader, record == "HorizontalAdjustmentRecord");
    } else if (record == "DatumRecord") {
        WriteDatum(reader);
    } else if (record == "CoordinateSystemRecord") {
        auto texts = GpsJobXmlReportEmpties({"SystemName", "ZoneName", "DatumName"});
        std::map<std::string, double> none;
        GpsJobXmlReportValues(reader, none, texts);
        Block("Gps.FieldbookCoordinateSystem", {{"$SYSTEM", GpsJobXmlReportWide(texts["SystemName"])},
                                                {"$ZONE", GpsJobXmlReportWide(texts["ZoneName"])},
                                                {"$DATUM", GpsJobXmlReportWide(texts["DatumName"])}});
    } else if (record == "RoverSurveyOptionsRecord" || record == "BaseSurveyOptionsRecord") {
        WriteSurveyOptions(reader, record == "RoverSurveyOptionsRecord");
    } else if (record == "SurveyEventRecord") {
        auto texts = GpsJobXmlReportEmpties({"Event"});
        std::map<std::string, double> none;
        GpsJobXmlReportValues(reader, none, texts);
        Block("Gps.FieldbookSurveyEvent", {{"$EVENT", GpsJobXmlReportWide(texts["Event"])}});
    } else if (record == "GPSEquipmentRecord") {
        const Equipment& equipment = m_equipment[reader.htoi(reader.eAttribute("ID"))];
        Block("Gps.FieldbookGPSEquipment", {{"$RECEIVERTYPE", GpsJobXmlReportWide(equipment.receiverType)},
                                            {"$SERIALNUMBER", GpsJobXmlReportWide(equipment.serialNumber)}});
    } else if (record == "AntennaRecord") {
        WriteAntenna(reader);
    } else if (record == "ReferenceRecord") {
        WriteReference(reader);
    } else if (record == "NoteRecord") {
        WriteNote(reader);
    } else if (record == "LineRecord") {
        auto texts = GpsJobXmlReportEmpties({"Name", "Code", "Method", "StartPoint", "EndPoint"});
        std::map<std::string, double> none;
        GpsJobXmlReportValues(reader, none, texts);
        Block("Gps.FieldbookLineRecord", {{"$NAME", GpsJobXmlReportWide(texts["Name"])},
                                          {"$CODE", GpsJobXmlReportWide(texts["Code"])},
                                          {"$METHOD", GpsJobXmlReportWide(texts["Method"])},
                                          {"$START", GpsJobXmlReportWide(texts["StartPoint"])},
                                          {"$END", GpsJobXmlReportWide(texts["EndPoint"])}});
    }
}

// Prints a point from the entry that pass 1 stored and uses the reader only to see which kind of
// record it is. Blocks that announce a stake-out design come first, then the point itself. A point
// that is neither a GNSS measurement nor keyed in as described below gets no point block.
void KxGpsJobXMLReport::WritePointRecord(KxXMLReader& reader)
{
    const std::string id = reader.eAttribute("ID");
    // A record without an ID is looked up under 0. The entry is taken by reference because the
    // initialisation is written into it below.
    JobXMLPoint& point = m_fieldBook[id.empty() ? 0 : reader.htoi(id)];
    static const char* const kDesigns[5] = {nullptr, "Gps.FieldbookStakeoutPoint1", "Gps.FieldbookStakeoutLine1",
                                            "Gps.FieldbookStakeoutArc1", "Gps.FieldbookStakeoutAlignment1"};
    // The range check also keeps the null name at index 0 away from Block.
    if (point.designKind >= 1 && point.designKind <= 4)
        Block(kDesigns[point.designKind]);
    if (point.hasDtmDesign || point.hasDtmRelative)
        Block("Gps.FieldbookStakeoutDTM1");
    // Recorded in the table for WriteReducedPoint, which compares the initialisations of all
    // observations of a name. That works only for points whose field-book record has been passed
    // before the reductions are written.
    point.init = m_lastInit;
    bool gnss = false;
    while (reader.eOpenToEnd()) {
        // Only the presence of "ECEFDeltas" matters here; its content isn't read.
        gnss = gnss || reader.eName() == "ECEFDeltas";
        reader.eClose();
    }
    if (gnss) {
        WriteGnssPoint(point);
    } else if (point.surveyMethod == "KeyedIn" && point.classification == "Normal" && point.method != "FromBase") {
        Block("Gps.FieldbookPointKeyedIn", {{"$NAME", GpsJobXmlReportWide(point.name)},
                                            {"$CODE", GpsJobXmlReportWide(point.code)},
                                            {"EAST", point.east},
                                            {"NORTH", point.north},
                                            {"ELEV", point.elevation}});
    }
}

// Prints a measured point with its distance from the field-book record that carries the ID of the
// reduced point of the same name. When the point is that record itself, the differences are 0.
// Differences of 0.01, 0.02 and 0.02 give a "VEC" of 0.03.
void KxGpsJobXMLReport::WriteGnssPoint(const JobXMLPoint& point)
{
    const auto reduced = m_reducedIds.find(point.name);
    // Without a reduced point of this name the differences are taken against m_empty.
    const JobXMLPoint& compared = reduced == m_reducedIds.end() ? m_empty : m_fieldBook[reduced->second];
    const double dEast = point.east - compared.east;
    const double dNorth = point.north - compared.north;
    const double dElevation = point.elevation - compared.elevation;
    Block("Gps.FieldbookPoint", {{"$NAME", GpsJobXmlReportWide(point.name)},
                                 {"$CODE", GpsJobXmlReportWide(point.code)},
                                 {"EAST", point.east},
                                 {"NORTH", point.north},
                                 {"ELEV", point.elevation},
                                 {"$TIME", point.FeatureValue(QStringLiteral(".|TimeStamp-Time|"))},
                                 {"PDOP", point.pdop},
                                 {"SV", std::int64_t{point.satellites}},
                                 {"POS", std::int64_t{point.positionsUsed}},
                                 {"DEAST", dEast},
                                 {"DNORTH", dNorth},
                                 {"DELEV", dElevation},
                                 {"VEC", std::sqrt(dEast * dEast + dNorth * dNorth + dElevation * dElevation)}});
    if (point.isStakeout)
        WriteStakeout(point);
}

// Prints the stake-out results after the point block. A design point (kind 1) needs just the three
// grid differences; kinds 2 to 4 share one set of fields and differ in the template. The terrain
// model block is independent of the kind and can follow either of them or stand alone.
void KxGpsJobXMLReport::WriteStakeout(const JobXMLPoint& point)
{
    if (point.designKind == 1) {
        Block("Gps.FieldbookStakeoutPoint2",
              {{"DEAST", point.deltaEast}, {"DNORTH", point.deltaNorth}, {"DELEV", point.deltaElevation}});
    } else if (point.designKind >= 2 && point.designKind <= 4) {
        static const char* const kBlocks[3] = {"Gps.FieldbookStakeoutLine2", "Gps.FieldbookStakeoutArc2",
                                               "Gps.FieldbookStakeoutAlignment2"};
        const QString offset = point.offset > 0.0 ? kxw::Format(QStringLiteral("%.3f"), point.offset)
                                                  : QStringLiteral("NaN");
        // Kind 2 is the first entry of the list, so kind 3 takes index 1, the arc.
        Block(kBlocks[point.designKind - 2], {{"STATION", point.station},
                                              {"ELEVDESIGN", point.designElevation},
                                              {"DELSTATION", point.linearDeltaStation},
                                              {"DELOFFSET", point.linearDeltaOffset},
                                              {"DELEVLINEAR", point.linearDeltaElevation},
                                              {"DELEVGRID", point.deltaElevation},
                                              {"$NAME", GpsJobXmlReportWide(point.designLineName)},
                                              {"$METHOD", GpsJobXmlReportWide(point.surveyMethod)},
                                              {"$HOFFSET", offset}});
    }
    // The design values win when both sets are present, so at most one of these two blocks is
    // written.
    if (point.hasDtmDesign)
        Block("Gps.FieldbookStakeoutDTM2", {{"$NAME", GpsJobXmlReportWide(point.dtmDesignName)},
                                            {"VOFFSET", point.dtmVerticalOffset},
                                            {"DELTAELEV", point.dtmDeltaElevation}});
    else if (point.hasDtmRelative)
        Block("Gps.FieldbookStakeoutDTM2", {{"$NAME", GpsJobXmlReportWide(point.dtmName)},
                                            {"VOFFSET", point.relVerticalOffset},
                                            {"DELTAELEV", point.relDeltaElevation}});
}

void KxGpsJobXMLReport::WriteInit(KxXMLReader& reader)
{
    JobXMLInit init;
    init.initId = reader.eAttribute("ID");
    // The counter stays -1 when the element is absent, empty or unreadable, and such records
    // compare as equal in this respect.
    init.initCounter = -1;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "InitialisationType") {
            init.initType = GpsJobXmlReportText(reader);
        } else if (name == "SurveyType") {
            init.initSurveyType = GpsJobXmlReportText(reader);
        } else if (name == "InitialisationCounter") {
            double counter = -1.0;
            GpsJobXmlReportNumber(reader, counter);
            init.initCounter = static_cast<int>(counter);
        }
        reader.eClose();
    }
    // A record that repeats type, survey type and counter is neither printed nor stored. The
    // points after it therefore keep the ID of the earlier record and count as sharing its
    // initialisation in WriteReducedPoint. While the stored ID is empty nothing is compared, so
    // the first record is printed.
    if (!m_lastInit.initId.empty() && init.initType == m_lastInit.initType &&
        init.initSurveyType == m_lastInit.initSurveyType && init.initCounter == m_lastInit.initCounter)
        return;
    m_lastInit = init;
    Block("Gps.FieldbookInit",
          {{"$INITTYPE", GpsJobXmlReportWide(init.initType)}, {"$SURVEYTYPE", GpsJobXmlReportWide(init.initSurveyType)}});
}

void KxGpsJobXMLReport::WriteEllipsoid(KxXMLReader& reader)
{
    auto texts = GpsJobXmlReportEmpties({"EarthRadius"});
    // The radius is kept as text and prints with the digits of the file. The flattening is needed
    // as a number, because its inverse is printed: 0.004 gives "250.000000".
    auto numbers = GpsJobXmlReportZeros({"Flattening"});
    GpsJobXmlReportValues(reader, numbers, texts);
    const double f = numbers["Flattening"];
    // A sphere (f = 0) has no inverse flattening.
    Block("Gps.FieldbookEllipsoid",
          {{"$RADIUS", GpsJobXmlReportWide(texts["EarthRadius"])},
           {"$FLATTENING", f != 0.0 ? kxw::Format(QStringLiteral("%.6f"), 1.0 / f) : QString()}});
}

void KxGpsJobXMLReport::WriteProjection(KxXMLReader& reader)
{
    auto projection = GpsJobXmlReportZeros({"CentralLatitude", "CentralLongitude", "FalseEasting", "FalseNorthing",
                                            "Scale"});
    auto local = GpsJobXmlReportZeros({"ProjectLocationLatitude", "ProjectLocationLongitude", "ProjectLocationHeight"});
    // Both child elements have a "Type" of their own, so each needs its own text map; with a
    // shared one the later would replace the earlier. A child that is absent leaves its zeros and
    // its empty type in the block.
    auto projectionType = GpsJobXmlReportEmpties({"Type"});
    auto localType = GpsJobXmlReportEmpties({"Type"});
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "Projection")
            GpsJobXmlReportValues(reader, projection, projectionType);
        else if (reader.eName() == "LocalSite")
            GpsJobXmlReportValues(reader, local, localType);
        reader.eClose();
    }
    Block("Gps.FieldbookProjection", {{"$PROJTYPE", GpsJobXmlReportWide(projectionType["Type"])},
                                      {"LATITUDE", projection["CentralLatitude"]},
                                      {"LONGITUDE", projection["CentralLongitude"]},
                                      {"FALSEEASTING", projection["FalseEasting"]},
                                      {"FALSENORTHING", projection["FalseNorthing"]},
                                      {"SCALE", projection["Scale"]},
                                      {"$LOCALTYPE", GpsJobXmlReportWide(localType["Type"])},
                                      {"LOCALLATITUDE", local["ProjectLocationLatitude"]},
                                      {"LOCALLONGITUDE", local["ProjectLocationLongitude"]},
                                      {"LOCALHEIGHT", local["ProjectLocationHeight"]}});
}

void KxGpsJobXMLReport::WriteAdjustment(KxXMLReader& reader, bool horizontal)
{
    // The two kinds of adjustment ask for different numbers, and each block below reads only the
    // keys requested for it. A missing element prints as 0, the scale factor included.
    auto numbers = horizontal ? GpsJobXmlReportZeros({"OriginNorth", "OriginEast", "TranslationNorth",
                                                      "TranslationEast", "Rotation", "ScaleFactor"})
                              : GpsJobXmlReportZeros({"OriginNorth", "OriginEast", "SlopeNorthPerUnit",
                                                      "SlopeEastPerUnit", "ConstantAdjustment"});
    auto texts = GpsJobXmlReportEmpties({"Type", "GeoidName"});
    GpsJobXmlReportValues(reader, numbers, texts);
    if (horizontal) {
        Block("Gps.HorizontalAdjustment", {{"$TYPE", GpsJobXmlReportWide(texts["Type"])},
                                           {"ORIGINNO", numbers["OriginNorth"]},
                                           {"ORIGINEA", numbers["OriginEast"]},
                                           {"TRANSNO", numbers["TranslationNorth"]},
                                           {"TRANSEA", numbers["TranslationEast"]},
                                           {"ROTATION", numbers["Rotation"]},
                                           {"SCALE", numbers["ScaleFactor"]}});
        return;
    }
    Block("Gps.VerticalAdjustment", {{"$TYPE", GpsJobXmlReportWide(texts["Type"])},
                                     {"ORIGINNO", numbers["OriginNorth"]},
                                     {"ORIGINEA", numbers["OriginEast"]},
                                     {"SLOPENO", numbers["SlopeNorthPerUnit"]},
                                     {"SLOPEEA", numbers["SlopeEastPerUnit"]},
                                     {"CONST", numbers["ConstantAdjustment"]},
                                     {"$GEOID", GpsJobXmlReportWide(texts["GeoidName"])}});
}

void KxGpsJobXMLReport::WriteDatum(KxXMLReader& reader)
{
    auto numbers = GpsJobXmlReportZeros({"EarthRadius", "Flattening", "RotationX", "RotationY", "RotationZ",
                                         "TranslationX", "TranslationY", "TranslationZ", "Scale"});
    auto texts = GpsJobXmlReportEmpties({"Type", "Direction"});
    GpsJobXmlReportValues(reader, numbers, texts);
    // The comparison is exact. Any other type, also a missing one, gets a block that carries only
    // the header labels and none of the datum's numbers.
    if (texts["Type"] != "SevenParameter") {
        Block("Gps.FieldbookDatum2", LabelFields());
        return;
    }
    Block("Gps.FieldbookDatum1", {{"$TYPE", GpsJobXmlReportWide(texts["Type"])},
                                  {"$DIRECTION", GpsJobXmlReportWide(texts["Direction"])},
                                  {"EARTHRAD", numbers["EarthRadius"]},
                                  {"FLATTENING", numbers["Flattening"]},
                                  {"ROTX", numbers["RotationX"]},
                                  {"ROTY", numbers["RotationY"]},
                                  {"ROTZ", numbers["RotationZ"]},
                                  {"TRANSX", numbers["TranslationX"]},
                                  {"TRANSY", numbers["TranslationY"]},
                                  {"TRANSZ", numbers["TranslationZ"]},
                                  {"SCALE", numbers["Scale"]}});
}

void KxGpsJobXMLReport::WriteSurveyOptions(KxXMLReader& reader, bool rover)
{
    // Rover and base records keep separate remembered masks, so a change in one doesn't cause a
    // block for the other.
    const int kind = rover ? 0 : 1;
    // A record without a mask keeps the value printed before.
    int elevation = m_lastElevationMask[kind];
    int pdop = m_lastPdopMask[kind];
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "ElevationMask" && !GpsJobXmlReportEmpty(reader))
            elevation = reader.i();
        else if (name == "PDOPMask" && !GpsJobXmlReportEmpty(reader))
            pdop = reader.i();
        reader.eClose();
    }
    // Must be evaluated before the remembered values are replaced. After masks of 10 and 6, a
    // record that gives only the elevation mask 10 prints nothing; one that gives 15 prints 15 and
    // 6. The printed flag makes the first record of each kind appear whatever its values are.
    const bool changed =
        !m_optionsPrinted[kind] || elevation != m_lastElevationMask[kind] || pdop != m_lastPdopMask[kind];
    m_lastElevationMask[kind] = elevation;
    m_lastPdopMask[kind] = pdop;
    m_optionsPrinted[kind] = true;
    if (changed)
        Block(rover ? "Gps.RoverSurveyOptions" : "Gps.BaseSurveyOptions",
              {{"ELEVMASK", std::int64_t{elevation}}, {"PDOPMASK", std::int64_t{pdop}}});
}

void KxGpsJobXMLReport::WriteAntenna(KxXMLReader& reader)
{
    double height = 0.0;
    const Equipment* equipment = nullptr;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "GPSEquipmentID" && !GpsJobXmlReportEmpty(reader))
            equipment = &m_equipment[reader.htoi(reader.s())];
        else if (name == "ReducedHeight")
            GpsJobXmlReportNumber(reader, height);
        reader.eClose();
    }
    Block("Gps.FieldbookAntenna",
          {{"HEIGHT", height - (equipment ? equipment->antennaOffset : 0.0)},
           {"$METHOD", equipment ? GpsJobXmlReportWide(equipment->measurementMethod) : QString()}});
}

// Returns the entry whose ID Collect added last for the name, or m_empty for an unknown name. The
// reference points into the report's own tables, and nothing is copied.
const JobXMLPoint& KxGpsJobXMLReport::LastOfName(const std::string& name)
{
    const auto ids = m_idsByName.find(name);
    return ids == m_idsByName.end() || ids->second.empty() ? m_empty : m_fieldBook[ids->second.back()];
}

void KxGpsJobXMLReport::WriteReference(KxXMLReader& reader)
{
    auto texts = GpsJobXmlReportEmpties({"PointName"});
    std::map<std::string, double> none;
    GpsJobXmlReportValues(reader, none, texts);
    // The tables cover the whole file, so the station is found even when its point record follows
    // this one. For an unknown name the fields come from m_empty, the name included.
    const JobXMLPoint& station = LastOfName(texts["PointName"]);
    Block("Gps.FieldbookReference", {{"$NAME", GpsJobXmlReportWide(station.name)},
                                     {"EAST", station.east},
                                     {"NORTH", station.north},
                                     {"ELEV", station.elevation}});
}

void KxGpsJobXMLReport::WriteNote(KxXMLReader& reader)
{
    bool notes = false;
    std::string note;
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "Notes") {
            // The element itself decides whether a block is written, so "Notes" without any text
            // still gives one with an empty note. Of several "Note" children the last is printed.
            notes = true;
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "Note")
                    note = GpsJobXmlReportText(reader);
                reader.eClose();
            }
        }
        reader.eClose();
    }
    if (notes)
        Block("Gps.FieldbookNote", {{"$NOTE", GpsJobXmlReportWide(note)}});
}

void KxGpsJobXMLReport::WriteReductions(KxXMLReader& reader)
{
    // Written as soon as the section is met, even if it holds no points.
    Block("Gps.ReductionHeader");
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "Point")
            WriteReducedPoint(reader);
        reader.eClose();
    }
}

JobXMLPoint KxGpsJobXMLReport::ReadReduced(KxXMLReader& reader)
{
    JobXMLPoint point;
    // Preset so that a point without an ID can be told apart afterwards; the callers test for this
    // value before they use a table.
    point.recordId = kNoId;
    point.ReadPoint(reader, true, KxFeedback::Silent());
    return point;
}

// Prints one reduced point with the template that fits its origin. It gathers the field-book
// observations of the same name, counts them and checks whether they share one initialisation. The
// point with an ID comes from the tables of pass 1; one without is printed from what was just
// read, with m_empty as its field-book record.
void KxGpsJobXMLReport::WriteReducedPoint(KxXMLReader& reader)
{
    const JobXMLPoint own = ReadReduced(reader);
    const bool listed = own.recordId != kNoId;
    const JobXMLPoint& reduced = listed ? m_reduced[own.recordId] : own;
    const JobXMLPoint& fieldBook = listed ? m_fieldBook[own.recordId] : m_empty;
    std::int64_t count = 0;
    std::string initId;
    bool shared = true;
    for (int id : m_idsByName[reduced.name]) {
        const JobXMLPoint& observation = m_fieldBook[id];
        // Averaged entries are results and not observations, so they affect neither the count nor
        // the comparison.
        if (observation.classification == "Averaged")
            continue;
        ++count;
        // The first ID that isn't empty becomes the reference for the later ones. Two observations
        // with "7" and "7" are shared, and "7" and "9" are not.
        if (initId.empty())
            initId = observation.init.initId;
        else if (observation.init.initId != initId)
            shared = false;
    }
    Fields fields = {{"$NAME", GpsJobXmlReportWide(reduced.name)},
                     {"$CODE", GpsJobXmlReportWide(reduced.code)},
                     {"EAST", reduced.east},
                     {"NORTH", reduced.north},
                     {"ELEV", reduced.elevation}};
    const bool averaged = reduced.classification == "Averaged";
    // The order of the tests matters. The base point is recognised by its field-book record before
    // the survey method is looked at, and an averaged point passes over the next two cases
    // whatever its method is.
    if (fieldBook.method == "FromBase") {
        Block("Gps.ReductionPoint1", fields);
    } else if (reduced.surveyMethod == "KeyedIn" && !averaged) {
        Block("Gps.ReductionPoint2", fields);
    } else if (reduced.surveyMethod != "Fix" && reduced.surveyMethod != "NetworkFix" && !averaged) {
        // Added only for the templates that show them; the first two blocks get the five common
        // fields.
        fields.emplace_back("COUNT", count);
        fields.emplace_back("$METHOD", GpsJobXmlReportWide(reduced.surveyMethod));
        Block("Gps.ReductionPoint3", fields);
    } else {
        fields.emplace_back("COUNT", count);
        // Two observations from one initialisation take "Gps.ReductionPoint4". A single
        // observation, or several from different initialisations, takes "Gps.ReductionPoint5".
        Block(count != 1 && shared ? "Gps.ReductionPoint4" : "Gps.ReductionPoint5", fields);
    }
}
