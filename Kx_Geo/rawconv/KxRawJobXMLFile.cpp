/*
 * Reads the field book of a JobXML file in document order and writes its observations as records
 * of the native raw file. Recognition comes first and also gathers what the options can offer; the
 * conversion then loads the feature index and the coordinate points before it walks the records.
 * Unit, weather, instrument, station and target records fill members, and an observed point record
 * is put together from these members in the shared value table and saved. What a point means thus
 * depends on the records before it. In report mode the same path runs, but distances go to the
 * report list and no record is saved.
 */
#include "rawconv/KxRawJobXMLFile.h"

#include "rawconv/KxRawConvLog.h"
#include "rawfile/KxRawTexts.h"

#include "app/KxReports.h"
#include "files/KxFile.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QByteArray>

#include <cmath>
#include <cstdlib>

namespace
{
const QString kRawJobXmlModule = QStringLiteral("JobXML");
/// The attributes a record of the native raw file carries in its line information.
constexpr int kRawJobXmlAttributeSlots = 8;
// 90 degrees times this factor are 100 gon.
constexpr double kRawJobXmlGonPerDegree = 400.0 / 360.0;

QString RawJobXmlWide(const std::string& text)
{
    return GetGenericString(QByteArray::fromStdString(text));
}

bool RawJobXmlEmpty(const KxXMLReader& reader)
{
    return reader.state() == KxXML::stEmpty;
}

std::int64_t RawJobXmlLine(const KxXMLReader& reader)
{
    return reader.pos().GetLine() + 1;
}

/// The element's text, empty at an empty element.
std::string RawJobXmlText(KxXMLReader& reader)
{
    return RawJobXmlEmpty(reader) ? std::string() : reader.characterData();
}

/// The element's number; `fallback` at an empty element.
double RawJobXmlNumber(KxXMLReader& reader, double fallback)
{
    double value = fallback;
    if (!RawJobXmlEmpty(reader))
        reader.read(value);
    return value;
}

/// The leading number of a text as C reads it; 0 for none.
double RawJobXmlTextNumber(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

/// The errors of the reader that say the file is no XML at all.
bool RawJobXmlStructural(int message)
{
    return message == 7350 || message == 7365 || message == 7366 || (message >= 7373 && message <= 7377) ||
           message == 7379 || message == 7390 || message == 7391;
}

/// mbar per unit of "PressureUnits"; 0 for a unit not known.
double RawJobXmlPressureFactor(const std::string& unit)
{
    // The names are compared exactly, upper and lower case included. 760 mmHg times 1.33322 are
    // 1013.25 mbar.
    if (unit == "MilliBar")
        return 1.0;
    if (unit == "mmHg")
        return 1.33322;
    if (unit == "InchHg")
        return 33.863788;
    return 0.0;
}

/// A name right-aligned in the 16 characters of the native file; a longer one keeps its last 16.
QString RawJobXmlField(const std::string& name)
{
    // "P1" becomes fourteen blanks followed by P1.
    return RawJobXmlWide(name).right(16).rightJustified(16, u' ');
}

/// The text after the last blank; nothing when there is none.
QString RawJobXmlLastPart(const QString& text)
{
    const qsizetype blank = text.lastIndexOf(u' ');
    return blank < 0 ? QString() : text.mid(blank + 1);
}

/// Opens JOBFile and FieldBook of a new reader on the file: false when one is missing.
bool RawJobXmlOpenFieldBook(KxXMLReader& reader)
{
    QString message;
    reader.checkIntegrity(message);
    return reader.findElement("JOBFile", message) && reader.findElement("FieldBook", message);
}

/// The point records after the open field book's first instrument record: the attribute keys of those not deleted
/// and the methods that the sheet offers boxes for.
void RawJobXmlScan(KxXMLReader& reader, KxRawJobXMLOptions& found)
{
    while (reader.eOpenToEnd()) {
        if (reader.eName() != "PointRecord") {
            reader.eClose();
            continue;
        }
        JobXMLPoint point;
        point.ReadPoint(reader, true, KxFeedback::Silent());
        // Closed before the deleted test, so that the reader stands at the same level whichever
        // way the pass ends.
        reader.eClose();
        if (point.deleted)
            continue;
        // The keys end with a bar that is taken off for the list: ".|Code|" is collected as
        // ".|Code".
        for (const JobXMLPoint::Feature& feature : point.features)
            found.attributes.insert(feature.first.chopped(1));
        found.hasDualPrism = found.hasDualPrism || point.method == "DualPrismOffset";
        found.hasDistanceOffset = found.hasDistanceOffset || point.method == "DistanceOffset";
    }
}
} // namespace

// ---- Recognition and coordinates -----------------------------------------------------------------------------

bool KxRawJobXMLFile::IsFieldBook(const QString& path, KxRawJobXMLOptions* found)
{
    bool accepted = false;
    try {
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        accepted = reader.checkIntegrity(message) && reader.findElement("JOBFile", message) &&
                   reader.findElement("FieldBook", message) && reader.findElement("InstrumentRecord", message);
        if (accepted && found) {
            // Leaves the instrument record, so that the scan goes on with the records after it in
            // the field book.
            reader.eClose();
            RawJobXmlScan(reader, *found);
        }
    } catch (const KxXMLError& error) {
        // When the scan fails, accepted is already true and stays so. Before that, only the
        // structural messages refuse the file; with another error it is taken, and the conversion
        // meets the fault and warns of it.
        accepted = accepted || !RawJobXmlStructural(error.GetMessage());
    } catch (int) {
        // A record ID that does not read ends the scan; the file is still a field book.
    }
    return accepted;
}

unsigned KxRawJobXMLFile::Refuse(const QString& path, bool ask, KxFeedback& feedback)
{
    // The result is 0 whether or not the question is asked, so the callers can hand it on as the
    // raw type.
    if (ask)
        feedback.Ask(kRawJobXmlModule, 7550, 1090, 0, 7551u, path);
    return 0;
}

// Recognises the file and fills found in two readings: IsFieldBook gathers from the point records,
// then ReadFeatures adds the attributes of the feature index. The three members of found are
// emptied first, so nothing of a file examined earlier remains, even when this one is refused.
// With prepared, the index or the failure is kept for Prepare, which then need not read it again.
// A failure in the second reading does not change the answer.
unsigned KxRawJobXMLFile::GetRawTypeNew(const QString& path, bool ask, KxFeedback& feedback,
                                        KxRawJobXMLOptions& found, KxRawJobXMLPrepared* prepared)
{
    found.attributes.clear();
    found.hasDualPrism = false;
    found.hasDistanceOffset = false;
    if (!IsFieldBook(path, &found))
        return Refuse(path, ask, feedback);
    // A reading that fails here fails as well in the conversion: it gets the error and the warnings from here.
    KxXMLWarningLog warnings;
    try {
        KxJobXMLFeatureIndex index;
        KxJobXMLFieldBook::ReadFeatures(path, index, KxFeedback::Silent());
        for (const auto& entry : index)
            found.attributes.insert(entry.second.first.chopped(1));
        // Moved last, because the loop above still reads the index.
        if (prepared)
            prepared->featureIndex = std::move(index);
    } catch (const KxXMLError& error) {
        // The warnings are stored with the error so that Prepare can replay both. A failure thrown
        // as an int stores nothing; Prepare then reads the file again and meets it itself.
        if (prepared)
            prepared->featureFailure.emplace(KxRawJobXMLFailure{error, warnings.Take()});
    } catch (int) {
    }
    return kRawType;
}

// Does without the scan and the feature index, for callers that need the type alone.
unsigned KxRawJobXMLFile::GetRawTypeNew(const QString& path, bool ask, KxFeedback& feedback)
{
    return IsFieldBook(path, nullptr) ? kRawType : Refuse(path, ask, feedback);
}

// The map is keyed by name, and a later point replaces an earlier one of the same name, so the
// last valid one in the file counts. PutStation takes the attributes of a station from here;
// collecting them before the walk lets it find a point record that stands after the observations
// made from it.
std::map<std::string, JobXMLPoint> KxRawJobXMLFile::CollectCoordinatePoints(const QString& path)
{
    std::map<std::string, JobXMLPoint> points;
    KxXMLFileReader reader(path.toStdWString());
    if (!RawJobXmlOpenFieldBook(reader))
        return points;
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "PointRecord") {
            JobXMLPoint point;
            point.ReadPoint(reader, true, KxFeedback::Silent());
            // std::move is only a cast here, so the name is still whole when it serves as the key.
            if (point.validity != 0 && !point.deleted)
                points[point.name] = std::move(point);
        }
        reader.eClose();
    }
    return points;
}

// ---- Conversion ------------------------------------------------------------------------------------------------

void KxRawJobXMLFile::Prepare(const QString& path, KxRawJobXMLPreparedBooks* prepared)
{
    // Without a shared store a local book takes its place and the steps below run alike. With one,
    // index and points are read once per path, and a further conversion of the same file copies
    // them into the members.
    KxRawJobXMLPrepared own;
    KxRawJobXMLPrepared& book = prepared ? (*prepared)[path] : own;
    // A failure kept from recognition is thrown as if the file had just been read, so Reformat
    // warns in the same way with or without a store.
    if (!book.featureIndex && book.featureFailure) {
        KxXMLWarningLog::Replay(book.featureFailure->warnings);
        throw book.featureFailure->error;
    }
    if (!book.featureIndex) {
        KxJobXMLFeatureIndex index;
        KxJobXMLFieldBook::ReadFeatures(path, index, KxFeedback::Silent());
        // Stored only after the reading succeeded; an exception leaves the book without an index,
        // so that a later call reads again.
        book.featureIndex = std::move(index);
    }
    if (!book.points)
        book.points = CollectCoordinatePoints(path);
    m_featureIndex = *book.featureIndex;
    m_points = *book.points;
}

// Returns 0 only when saving a record failed. A fault in the XML, a missing field book and a point
// of another station give 1.
int KxRawJobXMLFile::Reformat(KxFile& source, const KxRawJobXMLOptions& options, bool report,
                              KxRawJobXMLPreparedBooks* prepared)
{
    m_options = options;
    m_report = report;
    m_state.StartFile(m_target);
    m_log.SetModule(kRawJobXmlModule);
    const QString path = source.GetName();
    try {
        // Stands inside the try because it can throw, from its own reading or from a stored
        // failure; both end in the warning below.
        Prepare(path, prepared);
        // A mark for "no prism constant reported yet", which PutDistance recognises by a test
        // against 1e99.
        m_lastPrismConstant = 1e100;
        KxXMLFileReader reader(path.toStdWString());
        if (!RawJobXmlOpenFieldBook(reader))
            return 1;
        // Walk returns 0 for a failed save and for a point of another station; this flag tells the
        // two apart.
        m_wrongStation = false;
        // A record of another station ends the walk, but what was written before it stays.
        return Walk(reader, source) || m_wrongStation ? 1 : 0;
    } catch (const KxXMLError& error) {
        m_log.Warn(6427, {path, KxJobXMLFieldBook::ReadFailure(path, error)});
    } catch (int code) {
        m_log.Warn(6427, {path, KxJobXMLFieldBook::ReadFailure(path, code)});
    }
    // The records written before the fault are kept; the warning says where the file ended.
    return 1;
}

int KxRawJobXMLFile::Walk(KxXMLReader& reader, KxFile& source)
{
    // A handler reads the children and leaves the record itself open; the eClose at the end of the
    // pass closes it, also for names not listed here. Settings act on the points after them and
    // not on those before, so the order of the file must be kept.
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "UnitsRecord") {
            ReadUnitsRecord(reader);
        } else if (name == "JobPropertiesRecord") {
            ReadJobPropertiesRecord(reader);
        } else if (name == "AtmosphereRecord") {
            ReadAtmosphereRecord(reader);
        } else if (name == "InstrumentRecord") {
            ReadInstrumentRecord(reader, source);
        } else if (name == "StationRecord") {
            ReadStationRecord(reader);
        } else if (name == "TargetRecord") {
            ReadTargetRecord(reader);
        } else if (name == "StartRoundRecord") {
            ReadStartRoundRecord(reader);
        } else if (name == "PointRecord" && !ConvertPointRecord(reader, source)) {
            return 0;
        }
        reader.eClose();
    }
    return 1;
}

// ---- Record handlers -------------------------------------------------------------------------------------------

void KxRawJobXMLFile::ReadUnitsRecord(KxXMLReader& reader)
{
    // This time stamp serves PutJobAndDate as the date and time of the job, and the line number
    // goes with it.
    m_unitsTimeStamp = reader.eAttribute("TimeStamp");
    m_unitsLine = RawJobXmlLine(reader);
    // A temperature unit other than "Celsius" makes PutMeteo convert the reading by GetCelsius.
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "PressureUnits")
            m_pressureFactor = RawJobXmlPressureFactor(RawJobXmlText(reader));
        else if (name == "TemperatureUnits")
            m_notCelsius = RawJobXmlText(reader) != "Celsius";
        reader.eClose();
    }
}

void KxRawJobXMLFile::ReadJobPropertiesRecord(KxXMLReader& reader)
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        // An empty element is passed over, so a text read earlier stays pending.
        if (!RawJobXmlEmpty(reader)) {
            if (name == "Description") {
                m_jobDescription = reader.characterData();
            } else if (name == "Operator") {
                m_operatorLine = RawJobXmlLine(reader);
                m_operator = reader.characterData();
            }
        }
        reader.eClose();
    }
}

void KxRawJobXMLFile::ReadAtmosphereRecord(KxXMLReader& reader)
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        // The readings are kept as text: an empty string means that there is nothing to write,
        // while a reading of 0 is still written. The units are applied later in PutMeteo, with the
        // factor then in force.
        if (!RawJobXmlEmpty(reader)) {
            if (name == "Pressure") {
                m_pressure = reader.characterData();
            } else if (name == "Temperature") {
                m_temperatureLine = RawJobXmlLine(reader);
                m_temperature = reader.characterData();
            } else if (name == "PPM") {
                m_ppm = reader.characterData();
            } else if (name == "ApplyPPMToRawDistances") {
                m_applyPPM = reader.characterData() != "false";
            }
        }
        reader.eClose();
    }
}

void KxRawJobXMLFile::ReadInstrumentRecord(KxXMLReader& reader, KxFile& source)
{
    const std::int64_t line = RawJobXmlLine(reader);
    // The instrument read last is the current one until a station record names another; PutStation
    // and RefractiveIndex look it up by this number.
    m_instrumentId = reader.htoi(reader.eAttribute("ID"));
    Instrument instrument;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "UserDefinedName")
            instrument.name = RawJobXmlText(reader);
        else if (name == "RefractiveIndex")
            instrument.refractiveIndex = RawJobXmlNumber(reader, 0.0);
        reader.eClose();
    }
    // An index of 0 brings a warning in a conversion but not in a report, and the instrument is
    // stored in both cases.
    if (instrument.refractiveIndex == 0.0 && !m_report)
        m_log.Warn(7563, {source.GetName(), line, static_cast<unsigned>(m_instrumentId)});
    m_instruments[m_instrumentId] = instrument;
}

void KxRawJobXMLFile::ReadStationRecord(KxXMLReader& reader)
{
    // ConvertPointRecord compares the station of a point with this number; a station record
    // without an ID leaves the former number in force.
    const std::string id = reader.eAttribute("ID");
    if (!id.empty())
        m_stationId = reader.htoi(id);
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "StationName") {
            // The name stays pending until Save clears it, so in a conversion PutStation writes
            // the set-up once, with the first point saved after this record.
            m_stationLine = RawJobXmlLine(reader);
            m_stationName = RawJobXmlText(reader);
        } else if (name == "InstrumentID" && !RawJobXmlEmpty(reader)) {
            m_instrumentId = reader.htoi(reader.s());
        } else if (name == "TheodoliteHeight") {
            // An empty height keeps the one of the station before.
            m_instrumentHeight = RawJobXmlNumber(reader, m_instrumentHeight);
        } else if (name == "StationType") {
            m_stationType = RawJobXmlText(reader);
        }
        reader.eClose();
    }
}

void KxRawJobXMLFile::ReadTargetRecord(KxXMLReader& reader)
{
    const int id = reader.htoi(reader.eAttribute("ID"));
    Target target;
    // A target without a height keeps the mark 99.999 m of the native file.
    target.targetHeight = 99.999;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "PrismType")
            target.prismType = RawJobXmlText(reader);
        else if (name == "PrismConstant")
            target.prismConstant = RawJobXmlNumber(reader, 0.0);
        else if (name == "TargetHeight")
            target.targetHeight = RawJobXmlNumber(reader, 99.999);
        reader.eClose();
    }
    // A later record with the same ID replaces the earlier one, and the points after it use the
    // new height and prism.
    m_targets[id] = target;
}

void KxRawJobXMLFile::ReadStartRoundRecord(KxXMLReader& reader)
{
    const QString timeStamp = RawJobXmlWide(reader.eAttribute("TimeStamp"));
    while (reader.eOpenToEnd()) {
        // The remark waits until PutAngles writes it with a normal point, which needs the option
        // to list prisms. PutStation clears it when it writes a set-up, so a round started between
        // a station record and its first point leaves no remark.
        if (reader.eName() == "Round" && !RawJobXmlEmpty(reader))
            m_startRemark = kxw::Format(kxraw::Text(7564), reader.i(), timeStamp);
        reader.eClose();
    }
}

// ---- Point records ---------------------------------------------------------------------------------------------

int KxRawJobXMLFile::ConvertPointRecord(KxXMLReader& reader, KxFile& source)
{
    JobXMLPoint point;
    Record record;
    point.sourceLine = RawJobXmlLine(reader);
    const std::string id = reader.eAttribute("ID");
    if (!id.empty())
        point.recordId = reader.htoi(id);
    const std::string timeStamp = reader.eAttribute("TimeStamp");
    const std::size_t t = timeStamp.find('T');
    // Date and time become features of the point, so that they can be chosen as attributes like
    // codes and descriptions. A stamp without a "T" gives neither.
    if (t != std::string::npos) {
        point.features.emplace_back(QStringLiteral(".|TimeStamp-Date|"), RawJobXmlWide(timeStamp.substr(0, t)));
        point.features.emplace_back(QStringLiteral(".|TimeStamp-Time|"), RawJobXmlWide(timeStamp.substr(t + 1)));
    }
    while (reader.eOpenToEnd()) {
        ReadPointChild(reader, point, record);
        reader.eClose();
    }
    // A point without a Circle element, such as one with coordinates alone, holds no observation
    // and is passed over with success.
    if (point.deleted || !record.observed)
        return 1;
    // In a conversion a point must belong to the station read last; another one is noted and ends
    // the walk. A point that names no station is not tested.
    if (!m_report && record.hasStationId && point.stationId != m_stationId) {
        m_log.Note(7553, {point.recordId, point.stationId});
        m_wrongStation = true;
        return 0;
    }
    // Appended behind the features of the point itself. PutTargetInfo takes the first one that
    // matches, so those of the point come before those of the index.
    const auto [first, last] = m_featureIndex.equal_range(point.recordId);
    for (auto entry = first; entry != last; ++entry)
        point.features.push_back(entry->second);
    return record.dualPrism ? ConvertDualPrism(source, point, record) : ConvertNormal(source, point, record);
}

void KxRawJobXMLFile::ReadPointChild(KxXMLReader& reader, JobXMLPoint& point, Record& record)
{
    // The order of the children counts: DualPrismOffset and DistanceOffset are read only after
    // Method has set their mode, and the raw observation inside a DistanceOffset replaces the
    // circle values read before it.
    const std::string child = reader.eName();
    const bool empty = RawJobXmlEmpty(reader);
    if (child == "Name") {
        point.name = RawJobXmlText(reader);
    } else if (child == "Code") {
        if (empty)
            return;
        point.code = reader.characterData();
        point.features.emplace_back(QStringLiteral(".|Code|"), RawJobXmlWide(point.code));
    } else if (child.rfind("Description", 0) == 0) {
        // rfind at position 0 tests the beginning of the name alone, so "Description1" and
        // "Description2" come here too. Their "Name" attribute becomes the key of the feature.
        if (!empty)
            point.features.emplace_back(QStringLiteral(".|") + RawJobXmlWide(reader.eAttribute("Name")) + u'|',
                                        RawJobXmlWide(reader.characterData()));
    } else if (child == "StationID" && !empty) {
        record.hasStationId = true;
        point.stationId = reader.htoi(reader.s());
    } else if (child == "TargetID" && !empty) {
        point.targetId = reader.htoi(reader.s());
    } else if (child == "Deleted") {
        point.deleted = RawJobXmlText(reader) == "true";
    } else if (child == "Classification") {
        // With processCheckPoints set, a check shot is not marked here and goes through the
        // conversion like an ordinary point.
        if (m_options.processCheckPoints == 0)
            point.checkShot = RawJobXmlText(reader) == "Check";
    } else if (child == "Features") {
        point.ReadFeatures(reader);
    } else if (child == "Method") {
        const std::string method = RawJobXmlText(reader);
        // A method whose option is off leaves its mode false, and the point is converted as a
        // normal one from its Circle element.
        record.dualPrism = method == "DualPrismOffset" && m_options.processDualPrism != 0;
        record.offsetMode = method == "DistanceOffset" && m_options.processDistOffset != 0;
    } else if (child == "Circle") {
        record.observed = true;
        Shot shot;
        ReadCircle(reader, shot);
        // From here on the coordinate members carry the observation: latitude the horizontal
        // circle, longitude the vertical circle, height the distance. ConvertNormal and
        // ReadDistanceOffset read them back in this order, so the three places have to change
        // together.
        point.latitude = shot.horizontal;
        point.longitude = shot.vertical;
        point.height = shot.distance;
    } else if (child == "DualPrismOffset" && record.dualPrism) {
        ReadDualPrism(reader, record);
    } else if (child == "DistanceOffset" && record.offsetMode) {
        ReadDistanceOffset(reader, point);
    }
}

// A missing or empty element leaves the value that the shot came in with; ReadDistanceOffset
// relies on this.
void KxRawJobXMLFile::ReadCircle(KxXMLReader& reader, Shot& shot)
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "HorizontalCircle")
            shot.horizontal = RawJobXmlNumber(reader, shot.horizontal);
        else if (name == "VerticalCircle")
            shot.vertical = RawJobXmlNumber(reader, shot.vertical);
        else if (name == "EDMDistance")
            shot.distance = RawJobXmlNumber(reader, shot.distance);
        reader.eClose();
    }
}

void KxRawJobXMLFile::ReadDualPrism(KxXMLReader& reader, Record& record)
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "PrismAObservation")
            ReadCircle(reader, record.prismA);
        else if (name == "PrismBObservation")
            ReadCircle(reader, record.prismB);
        else if (name == "PrismConstantA")
            record.prismA.prismConstant = RawJobXmlNumber(reader, 0.0);
        else if (name == "PrismConstantB")
            record.prismB.prismConstant = RawJobXmlNumber(reader, 0.0);
        else if (name == "DistanceAB")
            record.distanceAB = RawJobXmlNumber(reader, 0.0);
        else if (name == "DistanceBC")
            record.distanceBC = RawJobXmlNumber(reader, 0.0);
        reader.eClose();
    }
}

void KxRawJobXMLFile::ReadDistanceOffset(KxXMLReader& reader, JobXMLPoint& point)
{
    point.hasDistanceOffset = true;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "RawObservation") {
            // Starts with the values of the Circle element, so a raw observation that lacks a part
            // keeps that part from there.
            Shot shot{point.latitude, point.longitude, point.height};
            ReadCircle(reader, shot);
            point.latitude = shot.horizontal;
            point.longitude = shot.vertical;
            point.height = shot.distance;
        } else if (name == "LeftRightOffset") {
            point.offsetLeftRight = RawJobXmlNumber(reader, 0.0);
        } else if (name == "InOutOffset") {
            point.offsetInOut = RawJobXmlNumber(reader, 0.0);
        } else if (name == "DownUpOffset") {
            point.offsetDownUp = RawJobXmlNumber(reader, 0.0);
        }
        reader.eClose();
    }
}

// ---- The value table -------------------------------------------------------------------------------------------

void KxRawJobXMLFile::StartTable()
{
    // The table starts afresh for each record, so that no value of the point before gets into this
    // one. The station name goes with it, which is why ConvertDualPrism carries it over by hand.
    m_state.Reset(u'?');
    m_state.targetName = QString(16, u'?');
}

void KxRawJobXMLFile::PutJobAndDate()
{
    // For these slots the content lies in texts, and Set with 0.0 only marks the slot as present.
    // Each text is emptied after use and so goes out with one record.
    KxRawConvState& s = m_state;
    if (!m_jobDescription.empty()) {
        s.texts[0] = RawJobXmlWide(m_jobDescription);
        s.values.Set(0, 0.0);
        m_jobDescription.clear();
    }
    if (!m_operator.empty()) {
        s.texts[1] = RawJobXmlWide(m_operator);
        s.values.Set(1, 0.0);
        s.lines[1] = m_operatorLine;
        m_operator.clear();
    }
    // year-month-dayThour:minute:second
    const std::string& stamp = m_unitsTimeStamp;
    // The length is tested first because the separators and the minutes at 14 and 15 are read by
    // position. The date is put together as day, month and the last two digits of the year, the
    // time as hour and minute, both without separators. A stamp of another form is not written.
    if (stamp.size() >= 16 && stamp[4] == '-' && stamp[7] == '-' && stamp[10] == 'T' && stamp[13] == ':') {
        s.texts[2] = RawJobXmlWide(stamp.substr(8, 2) + stamp.substr(5, 2) + stamp.substr(2, 2));
        s.texts[3] = RawJobXmlWide(stamp.substr(11, 2) + stamp.substr(14, 2));
        s.values.Set(2, 0.0);
        s.values.Set(3, 0.0);
        s.lines[2] = m_unitsLine;
        m_unitsTimeStamp.clear();
    }
}

void KxRawJobXMLFile::PutMeteo()
{
    // Save empties both texts, so in a conversion the points that follow carry no weather values
    // until another atmosphere record comes.
    if (!m_pressure.empty())
        m_state.values.Set(4, RawJobXmlTextNumber(m_pressure) * m_pressureFactor);
    if (!m_temperature.empty()) {
        const double temperature = RawJobXmlTextNumber(m_temperature);
        m_state.values.Set(5, m_notCelsius ? GetCelsius(temperature) : temperature);
        m_state.lines[3] = m_temperatureLine;
    }
}

void KxRawJobXMLFile::PutStation()
{
    // Without a pending name there is no new set-up to write.
    if (m_stationName.empty())
        return;
    KxRawConvState& s = m_state;
    s.stationName = RawJobXmlField(m_stationName);
    // Cleared first, so that the type and attributes of the former station do not stay when the
    // new one is not among the collected points.
    KxObjectTypes::ResetLineInfo(&s.stationInfo);
    const auto point = m_points.find(m_stationName);
    if (point != m_points.end()) {
        tag_OBJINFO info;
        KxJobXMLFieldBook::FillObjInfo(info, point->second, m_options.attributes, true, true, ObjectTypes(),
                                       kRawJobXmlAttributeSlots);
        s.stationInfo.pObjType = info.pObjType;
        s.stationInfo.attributes = info.attributes;
    }
    s.values.Set(7, 0.0);
    s.values.Set(8, m_instrumentHeight * 1000.0);
    s.lines[4] = m_stationLine;
    const auto instrument = m_instruments.find(m_instrumentId);
    // Slot 9 holds a number, so only a name of one or two characters is tried as one: "12" gives
    // 12, "AB" gives 0, and a longer name leaves the slot unset.
    if (instrument != m_instruments.end() && !instrument->second.name.empty() && instrument->second.name.size() <= 2)
        s.values.Set(9, RawJobXmlTextNumber(instrument->second.name));
    m_target.SetRemark(kxw::Format(kxraw::Text(7565), RawJobXmlWide(m_stationType)));
    m_startRemark.clear();
}

void KxRawJobXMLFile::PutTargetInfo(const JobXMLPoint& point, bool dualPrism)
{
    KxRawConvState& s = m_state;
    s.NameTarget(RawJobXmlField(point.name), point.sourceLine);
    KxObjectTypes* types = ObjectTypes();
    // With link methods 4 and 5 the code of the point is the line code. With 1 to 3 the first
    // feature named in lineAttribute gives it; with other methods, among them the 0 used without
    // object types, no line code is set here.
    const int method = types ? types->GetLinkMethod(nullptr, nullptr, nullptr) : 0;
    tag_OBJINFO info;
    if (method == 4 || method == 5) {
        KxJobXMLFieldBook::FillObjInfo(info, point, m_options.attributes, true, false, types,
                                       kRawJobXmlAttributeSlots);
        s.targetInfo.lineCode = RawJobXmlWide(point.code);
    } else {
        const bool byCode = m_options.lineAttribute == QStringLiteral("Code");
        // Applies only when the line code comes from "Code": under method 3 for both kinds of
        // point, under method 2 for normal points alone.
        const bool cut = byCode && (method == 3 || (!dualPrism && method == 2));
        KxJobXMLFieldBook::FillObjInfo(info, point, m_options.attributes, false, cut, types,
                                       kRawJobXmlAttributeSlots);
        for (const JobXMLPoint::Feature& feature : point.features) {
            // The name is the part between the bars: ".|Code|" gives "Code".
            if (method < 1 || method > 3 || feature.first.section(u'|', 1, 1) != m_options.lineAttribute)
                continue;
            // With lastPartOnly a normal point is shortened under method 3 only, a prism point
            // under methods 1 to 3. "KERB 12" then gives "12", and "KERB" without a blank gives an
            // empty line code.
            const bool lastPart = m_options.lastPartOnly != 0 && (dualPrism || method == 3);
            s.targetInfo.lineCode = lastPart ? RawJobXmlLastPart(feature.second) : feature.second;
            break;
        }
    }
    s.targetInfo.pObjType = info.pObjType;
    s.targetInfo.attributes = info.attributes;
}

double KxRawJobXMLFile::RefractiveIndex() const
{
    const auto instrument = m_instruments.find(m_instrumentId);
    // An instrument that is not listed gives 0, the same as one whose index is 0.
    return instrument == m_instruments.end() ? 0.0 : instrument->second.refractiveIndex;
}

void KxRawJobXMLFile::PutDistance(const Shot& shot, const std::string& prismType, bool textIndex)
{
    KxRawValues& v = m_state.values;
    // 20 ppm over 500 m are 20 * 500 * 1e-6 = 0.01 m; with a prism constant of -0.035 m slot 30
    // gets 499.975. With m_applyPPM off the correction is 0.
    const double meteo = m_applyPPM ? RawJobXmlTextNumber(m_ppm) * shot.distance * 1e-6 : 0.0;
    v.Set(30, shot.distance + meteo + shot.prismConstant);
    KxReports* reports = m_log.GetReports();
    // The list takes names, temperature, pressure and the corrected distance from the state, so
    // PutMeteo, PutStation, PutTargetInfo and the Set above have to come first.
    if (m_report && reports) {
        reports->SetListValue(QStringLiteral("$NAME1"), m_state.stationName.trimmed());
        reports->SetListValue(QStringLiteral("$NAME2"), m_state.targetName.trimmed());
        reports->SetListValue(QStringLiteral("DIST1"), shot.distance);
        const double index = RefractiveIndex();
        // Prism points hand the index over as text with eight decimals, empty for values up to
        // 100; normal points hand over the number itself.
        if (textIndex)
            reports->SetListValue(QStringLiteral("BBI"),
                                  index > 100.0 ? kxw::Format(QStringLiteral("%.8f"), index) : QString());
        else
            reports->SetListValue(QStringLiteral("BBI"), index);
        reports->SetListValue(QStringLiteral("TEMP"), v.value[5]);
        reports->SetListValue(QStringLiteral("PRESS"), v.value[4]);
        reports->SetListValue(QStringLiteral("METEO"), meteo);
        reports->SetListValue(QStringLiteral("PRISM"), shot.prismConstant);
        reports->SetListValue(QStringLiteral("DIST2"), v.value[30]);
    }
    if (m_report || m_options.listPrisms == 0)
        return;
    // A remark is due at the first distance and whenever the constant changes by more than 0.00001
    // m. It shows the old and the new constant in millimetres, with 0 as the old one at first: 0
    // and -35 for a prism of -0.035 m.
    const bool reported = m_lastPrismConstant < 1e99;
    if (reported && std::fabs(shot.prismConstant - m_lastPrismConstant) <= 1e-5)
        return;
    m_target.SetRemark(kxw::Format(kxraw::Text(7562), reported ? m_lastPrismConstant * 1000.0 : 0.0,
                                   shot.prismConstant * 1000.0, RawJobXmlWide(prismType)));
    m_lastPrismConstant = shot.prismConstant;
}

// A negative angle counts as not measured and is not written. A check shot gets its direction and
// slot 18, but neither a zenith angle nor a target height, and the callers leave out its distance.
void KxRawJobXMLFile::PutAngles(const Shot& shot, bool check, bool startRemark)
{
    KxRawValues& v = m_state.values;
    if (shot.horizontal >= 0.0) {
        if (startRemark && !m_report && m_options.listPrisms != 0 && !m_startRemark.isEmpty()) {
            m_target.SetRemark(m_startRemark);
            m_startRemark.clear();
        }
        v.Set(31, shot.horizontal * kRawJobXmlGonPerDegree);
        if (check)
            v.Set(18, 0.0);
    }
    if (shot.vertical >= 0.0 && !check) {
        v.Set(32, shot.vertical * kRawJobXmlGonPerDegree);
        // A height of 0 leaves slot 12 unset; ConvertNormal tests the flag of this slot before a
        // down or up offset may change it.
        if (shot.height != 0.0)
            v.Set(12, shot.height * 1000.0);
    }
}

void KxRawJobXMLFile::PutOffsets(const JobXMLPoint& point, bool heightPresent)
{
    KxRawValues& v = m_state.values;
    // One offset at most is used, in the order in/out, left/right, down/up. The sign picks the
    // slot and the slot holds the amount in millimetres: an in/out offset of -0.2 m puts 200 into
    // slot 16. A down/up offset has no slot and is added to the target height, which must
    // therefore be present.
    if (point.offsetInOut != 0.0) {
        v.Set(point.offsetInOut > 0.0 ? 14 : 16, std::fabs(point.offsetInOut) * 1000.0);
    } else if (point.offsetLeftRight != 0.0) {
        v.Set(point.offsetLeftRight > 0.0 ? 15 : 17, std::fabs(point.offsetLeftRight) * 1000.0);
    } else if (point.offsetDownUp != 0.0 && heightPresent) {
        v.value[12] += point.offsetDownUp * 1000.0;
    }
}

int KxRawJobXMLFile::Save(KxFile& source, const JobXMLPoint& point)
{
    if (m_report)
        return 1;
    KxRawConvState& s = m_state;
    // SaveValues gets a copy, so the name in the state stays as it was.
    QString targetName = s.targetName;
    const int result = m_target.SaveValues(s.values, s.stationName, targetName, s.stationInfo, s.targetInfo, s.lines,
                                           s.texts, point.name.empty() ? 1 : 0, 0, 1, &source);
    // Set-up and weather went out with this record and must not be repeated with the next points.
    // A report returns above and keeps them, so its later points still list the station,
    // temperature and pressure.
    m_stationName.clear();
    m_pressure.clear();
    m_temperature.clear();
    return result;
}

int KxRawJobXMLFile::ConvertNormal(KxFile& source, JobXMLPoint& point, const Record& record)
{
    // The table is started before the parts go in, and names and weather come before the distance,
    // because PutDistance reports them from the table.
    StartTable();
    PutJobAndDate();
    PutMeteo();
    PutStation();
    PutTargetInfo(point, false);
    const Target& target = m_targets[point.targetId];
    Shot shot{point.latitude, point.longitude, point.height, target.prismConstant, target.targetHeight};
    // A negative distance counts as not measured; the point then keeps its angles alone.
    if (shot.distance >= 0.0 && !point.checkShot)
        PutDistance(shot, target.prismType, false);
    PutAngles(shot, point.checkShot, true);
    // Follows PutAngles, which sets the target height that a down or up offset changes.
    if (record.offsetMode && point.hasDistanceOffset)
        PutOffsets(point, m_state.values.flag[12] > 0);
    return Save(source, point);
}

int KxRawJobXMLFile::ConvertDualPrism(KxFile& source, JobXMLPoint& point, Record& record)
{
    // AB = 0.4 m and BC = 1.2 m give prism A a height of 1.6 m and prism B one of 1.2 m, which
    // PutAngles writes as 1600 and 1200.
    record.prismA.height = record.distanceAB + record.distanceBC;
    record.prismB.height = record.distanceBC;
    const std::string prismType = m_targets[point.targetId].prismType;
    StartTable();
    PutJobAndDate();
    PutMeteo();
    PutStation();
    // Each prism makes a record of its own under the same target name, with its own angles,
    // distance, constant and height.
    for (const Shot* shot : {&record.prismA, &record.prismB}) {
        if (shot == &record.prismB) {
            // The set-up and the job records went out with prism A; prism B is observed from the same station.
            const QString station = m_state.stationName;
            StartTable();
            m_state.stationName = station;
        }
        PutTargetInfo(point, true);
        m_state.values.Set(13, m_options.dualPrismName);
        if (shot->distance >= 0.0 && !point.checkShot)
            PutDistance(*shot, prismType, true);
        PutAngles(*shot, point.checkShot, false);
        // A failure at prism A leaves out prism B, and the 0 goes up through Walk to Reformat.
        if (!Save(source, point))
            return 0;
    }
    return 1;
}
