/*
 * Walks the field book once, record by record, and turns it into stations and rovers for the item
 * protocol of KxGpsFile. Open places the reader inside the field book and commits a placeholder
 * station; each ReadNext then continues where the last one stopped. Antenna heights and possible
 * stations are collected in maps on the way, so a record can use only what stood before it. A
 * rover is held back until the next differing rover, a new station or the end of the file shows
 * that it is complete. End frees the reader, which makes later calls return 0.
 */
#include "fieldrep/KxGpsJobXMLFile.h"

#include "fieldrep/KxGpsJobXMLReport.h"

#include "stdfile/KxJobXMLFieldBook.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <QByteArray>

namespace
{
constexpr double kGpsJobXmlNotSet = 1e100;

QString GpsJobXmlWide(const std::string& text)
{
    return GetGenericString(QByteArray::fromStdString(text));
}

bool GpsJobXmlEmpty(const KxXMLReader& reader)
{
    return reader.state() == KxXML::stEmpty;
}

/// The element's number; `value` unchanged at an empty element.
void GpsJobXmlNumber(KxXMLReader& reader, double& value)
{
    if (!GpsJobXmlEmpty(reader))
        reader.read(value);
}
} // namespace

KxGpsJobXMLFile::KxGpsJobXMLFile(KxFeedback& feedback) : m_feedback(feedback)
{
}

KxGpsJobXMLFile::~KxGpsJobXMLFile()
{
    Close();
}

int KxGpsJobXMLFile::Open(const QString& path, int)
{
    Close();
    ResetData();
    SetRecord(0);
    m_antennaHeights.clear();
    m_stations.clear();
    m_reference.clear();
    // The name is needed after opening too: the failure notes quote it and the report reads the
    // file again from it.
    SetFileName(path);
    try {
        m_reader = std::make_unique<KxXMLFileReader>(path.toStdWString());
        QString message;
        if (!m_reader->checkIntegrity(message) || !m_reader->findElement("JOBFile", message) ||
            !m_reader->findElement("FieldBook", message)) {
            m_reader.reset();
            return 0;
        }
    } catch (const KxXMLError&) {
        m_reader.reset();
        return 0;
    }
    // The record number must leave 0 before items are set, because TempToData skips pending items
    // with the stamp 0.
    SetRecord(GetRecord() + 1);
    setTempText(20, QStringLiteral("-"));
    for (unsigned item : {28u, 29u, 30u, 26u, 25u, 27u})
        setTempText(item, kGpsJobXmlNotSet);
    setTempText(21, 0.0);
    QString name;
    // This commits the placeholder but delivers nothing, as no rover exists yet. A station read
    // before the first rover overwrites the same items, so "-" is handed over only when a rover
    // comes first.
    TryTempToData(20, name, nullptr);
    return 1;
}

int KxGpsJobXMLFile::Close(int)
{
    m_reader.reset();
    return 1;
}

unsigned KxGpsJobXMLFile::ReadNext(QString& name, int64_t* stamp)
{
    if (!m_reader)
        return 0;
    try {
        // Commits the rover that was left pending when its predecessor was delivered. This has to
        // wait until now, since the caller's ClearRover after that delivery would have emptied it
        // as well.
        TempToData();
        SetRecord(GetRecord() + 1);
        for (;;) {
            // The result 1 only asks for another pass; 20, 40 and 0 go to the caller.
            const unsigned kind = Pass(name, stamp);
            if (kind != 1)
                return kind;
        }
    } catch (const KxXMLError& error) {
        m_feedback.Note(QStringLiteral("JobXML"), KxJobXMLFieldBook::ReadFailure(GetFileName(), error));
    } catch (int code) {
        m_feedback.Note(QStringLiteral("JobXML"), KxJobXMLFieldBook::ReadFailure(GetFileName(), code));
    }
    return End(name, stamp);
}

void KxGpsJobXMLFile::FieldbookReport(KxReports* reports, const QStringList& labels)
{
    // End releases the reader, so the report has to be requested before ReadNext has reached the
    // end.
    if (!m_reader || !reports)
        return;
    KxGpsJobXMLReport(*reports, m_feedback, labels).Write(GetFileName());
}

/// 1: nothing handed over yet, go on.
unsigned KxGpsJobXMLFile::Pass(QString& name, int64_t* stamp)
{
    KxXMLReader& reader = *m_reader;
    while (reader.eOpenToEnd()) {
        const std::string element = reader.eName();
        if (element == "AntennaRecord") {
            ReadAntennaRecord(reader);
        } else if (element == "DatumRecord") {
            ReadDatumRecord(reader);
        } else if (element == "PointRecord") {
            JobXMLPoint point;
            point.ReadPoint(reader, true, KxFeedback::Silent());
            // The record is closed here because the continue and the returns below bypass the
            // common eClose at the end of the loop.
            reader.eClose();
            // A WGS84 position takes precedence: such a point is kept as a station even if it
            // carries stake-out data. A later point of the same name replaces it.
            if (point.hasWgs84) {
                m_stations[point.name] = point;
                continue;
            }
            if (!point.isStakeout || point.deleted)
                continue;
            const unsigned kind = HandRover(point, name, stamp);
            // A 0 from the hand-over means that nothing was ready, whereas a 0 from Pass would end
            // the reading, hence the change to 1.
            return kind != 0 ? kind : 1;
        } else if (element == "ReferenceRecord" || element == "NTRIPDataSourceRecord") {
            if (element == "ReferenceRecord")
                ReadReferenceRecord(reader);
            else
                ReadNtripSource(reader);
            reader.eClose();
            const unsigned kind = HandStation(name, stamp);
            return kind != 0 ? kind : 1;
        }
        reader.eClose();
    }
    return End(name, stamp);
}

void KxGpsJobXMLFile::ReadAntennaRecord(KxXMLReader& reader)
{
    const int id = reader.htoi(reader.eAttribute("ID"));
    double& height = m_antennaHeights[id];
    // A repeated ID starts again from 0, so the height of an earlier record doesn't survive one
    // without "ReducedHeight".
    height = 0.0;
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "ReducedHeight")
            GpsJobXmlNumber(reader, height);
        reader.eClose();
    }
}

void KxGpsJobXMLFile::ReadDatumRecord(KxXMLReader& reader)
{
    // The factor 400/360 turns degrees into gon: a rotation of 0.9 is stored as "1.000000000". An
    // element that is absent or empty sets no item, and the earlier value stands.
    const struct
    {
        const char* element;
        unsigned item;
        double factor;
    } values[] = {{"RotationX", 8, 400.0 / 360.0}, {"RotationY", 9, 400.0 / 360.0}, {"RotationZ", 10, 400.0 / 360.0},
                  {"TranslationX", 11, 1.0},      {"TranslationY", 12, 1.0},      {"TranslationZ", 13, 1.0},
                  {"Scale", 7, 1.0}};
    double radius = 0.0;
    double flattening = 0.0;
    bool hasRadius = false;
    bool hasFlattening = false;
    while (reader.eOpenToEnd()) {
        const std::string element = reader.eName();
        if (element == "EarthRadius" && !GpsJobXmlEmpty(reader)) {
            hasRadius = reader.read(radius);
        } else if (element == "Flattening" && !GpsJobXmlEmpty(reader)) {
            hasFlattening = reader.read(flattening);
        } else {
            for (const auto& value : values) {
                double number = 0.0;
                if (element == value.element && !GpsJobXmlEmpty(reader) && reader.read(number))
                    setTempText(value.item, number * value.factor);
            }
        }
        reader.eClose();
    }
    // Both values are needed for the second semi-axis. With a = 6378137 and f = 0.00335281066 item
    // 17 becomes about 6356752.314.
    if (hasRadius && hasFlattening) {
        setTempText(16, radius);
        setTempText(17, radius - flattening * radius);
    }
}

void KxGpsJobXMLFile::ReadReferenceRecord(KxXMLReader& reader)
{
    std::string station;
    int antenna = 0;
    while (reader.eOpenToEnd()) {
        const std::string element = reader.eName();
        if (element == "PointName" && !GpsJobXmlEmpty(reader))
            station = reader.characterData();
        else if (element == "AntennaID" && !GpsJobXmlEmpty(reader))
            antenna = reader.htoi(reader.s());
        reader.eClose();
    }
    // Only the antenna ID is changed; the coordinates are those of the point record of that name
    // read so far.
    m_stations[station].antennaId = antenna;
    m_reference = station;
}

void KxGpsJobXMLFile::ReadNtripSource(KxXMLReader& reader)
{
    JobXMLPoint station;
    station.recordId = reader.htoi(reader.eAttribute("ID"));
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "MountPoint" && !GpsJobXmlEmpty(reader))
            station.name = reader.characterData();
        reader.eClose();
    }
    station.hasWgs84 = true;
    station.north = kGpsJobXmlNotSet;
    station.east = kGpsJobXmlNotSet;
    station.elevation = kGpsJobXmlNotSet;
    // The name is copied before the station is moved into the map, as it can't be relied on
    // afterwards.
    m_reference = station.name;
    m_stations[station.name] = std::move(station);
}

double KxGpsJobXMLFile::AntennaHeight(int id) const
{
    // Uses find so that an unknown ID gives 0 without adding an entry.
    const auto height = m_antennaHeights.find(id);
    return height == m_antennaHeights.end() ? 0.0 : height->second;
}

// Sets each of the items that the placeholder station used, so none of its values remain. The
// result is 40 when a rover was still waiting; this station then stays committed and goes out with
// the next rover record.
unsigned KxGpsJobXMLFile::HandStation(QString& name, int64_t* stamp)
{
    const JobXMLPoint& station = m_stations[m_reference];
    setTempText(20, GpsJobXmlWide(station.name));
    setTempText(28, station.east);
    setTempText(29, station.north);
    setTempText(30, station.elevation);
    setTempText(26, station.latitude);
    setTempText(25, station.longitude);
    setTempText(27, station.height);
    setTempText(21, AntennaHeight(station.antennaId));
    return TryTempToData(20, name, stamp);
}

unsigned KxGpsJobXMLFile::HandRover(const JobXMLPoint& point, QString& name, int64_t* stamp)
{
    setTempText(40, GpsJobXmlWide(point.name));
    setTempText(41, AntennaHeight(point.antennaId));
    const double values[] = {point.east,
                             point.north,
                             point.elevation,
                             point.deltaEast,
                             point.deltaNorth,
                             point.deltaElevation};
    for (unsigned i = 0; i < 6; ++i)
        setTempText(42 + i, values[i]);
    setTempText(48, GpsJobXmlWide(point.code));
    setTempText(49, GpsJobXmlWide(point.designLineName));
    // The order is that of the items 50 to 60, so index 0 is the station and index 7 the
    // satellites, item 57. Inserting a value would shift those behind it. The satellite count
    // passes as a double and is stored like "7.000000000".
    const double design[] = {point.station,     point.offset,      point.designElevation,
                             point.linearDeltaStation, point.linearDeltaOffset, point.precisionHz,
                             point.precisionVt, static_cast<double>(point.satellites), point.pdop,
                             point.hdop,        point.vdop};
    for (unsigned i = 0; i < 11; ++i)
        setTempText(50 + i, design[i]);
    return TryTempToData(40, name, stamp);
}

unsigned KxGpsJobXMLFile::End(QString& name, int64_t* stamp)
{
    m_reader.reset();
    // A last rover has no successor that would push it out, so it is delivered here, also after a
    // read error.
    return ToUser(40, name, stamp) ? 40 : 0;
}
