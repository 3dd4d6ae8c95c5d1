#pragma once
// KxGpsJobXMLFile: reads the GNSS work of a Trimble JobXML field book (GNSS type 26) and hands it over as reference
// stations (20) and staked-out rover points (40) through the item protocol of KxGpsFile. Point records with a WGS84
// position are kept as possible stations by name; a "ReferenceRecord" (its "PointName" and "AntennaID") or an
// "NTRIPDataSourceRecord" (its "MountPoint", no grid, WGS84 values -1) names the station; a point record without a
// WGS84 position but with stake-out data is a rover. Antenna records give the reduced antenna heights by ID, the
// datum record the context items 7 to 13 (rotations from degrees into gon) and, with "EarthRadius" a and
// "Flattening" f both given, the semi-axes 16 (a) and 17 (a - f a). Before any station the placeholder station "-"
// stands, its coordinates not set.
//
// An error of the XML reader (an unreadable number or record ID, a syntax error) ends the records with the note 7554
// naming the file, the line and the reason; the rover pending then is still handed over.
//
// UI thread only.

#include "fieldrep/KxGpsFile.h"

#include "stdfile/JobXMLPoint.h"

#include <map>
#include <memory>
#include <string>

class KxFeedback;
class KxXMLFileReader;

class KxGpsJobXMLFile : public KxGpsFile
{
public:
    static constexpr unsigned kGpsType = 26;

    explicit KxGpsJobXMLFile(KxFeedback& feedback);
    ~KxGpsJobXMLFile() override;

    /// 1 when the file is a JobXML job with a field book (then the placeholder station is pending), else 0.
    int Open(const QString& path, int mode) override;
    /// Frees the reader; 1.
    int Close(int mode = 0) override;
    /// The next reference station (20) or rover (40); 0 at the end or when the file is not open.
    unsigned ReadNext(QString& name, int64_t* stamp) override;
    /// The field-book report of the open job (KxGpsJobXMLReport); nothing when the file is not open.
    void FieldbookReport(KxReports* reports, const QStringList& labels) override;

    /// The open "AntennaRecord": its reduced height under its ID (0 without one).
    void ReadAntennaRecord(KxXMLReader& reader);
    /// The open "DatumRecord" into the context items.
    void ReadDatumRecord(KxXMLReader& reader);
    /// The open "ReferenceRecord": the named station takes the antenna ID and becomes the current reference.
    void ReadReferenceRecord(KxXMLReader& reader);

private:
    /// One pass over the field book's records up to the next station or rover hand-over; 0 at the end.
    unsigned Pass(QString& name, int64_t* stamp);
    void ReadNtripSource(KxXMLReader& reader);
    unsigned HandStation(QString& name, int64_t* stamp);
    unsigned HandRover(const JobXMLPoint& point, QString& name, int64_t* stamp);
    double AntennaHeight(int id) const;
    unsigned End(QString& name, int64_t* stamp);

    KxFeedback& m_feedback;
    std::unique_ptr<KxXMLFileReader> m_reader;
    std::map<int, double> m_antennaHeights;
    std::map<std::string, JobXMLPoint> m_stations;
    std::string m_reference;
};
