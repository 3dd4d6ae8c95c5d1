#pragma once
// KxRawJobXMLReader: reads a Trimble JobXML field book (raw type 22) for the stake-out comparison and hands its
// stations and staked-out points to the caller through the item table of KxRawFile (ReadNext, then GetStationItem
// or GetTargetItem). A point record named as a station gives the station (10) with its coordinates (13 east, 14 north,
// 15 elevation); a point record with stake-out data gives a target (30) with its coordinates (50 east, 51 north, 52
// elevation), its design (53 name, 54 station, 55 offset, 56 elevation) and its deltas (57 station, 58 offset, 59 east,
// 60 north, 61 elevation). Deleted records are passed over. The conversion into the native raw file is the JobXML
// converter's (rawconv/), not this reader's.
//
// An error of the XML reader (also a record ID that does not read) ends the records with the note 7554 naming the
// file, the line and the reason; what came before it was handed over.

#include "rawfile/KxRawFile.h"

#include <memory>
#include <set>
#include <string>

class KxXMLFileReader;
class JobXMLPoint;

class KxRawJobXMLReader : public KxRawFile
{
public:
    explicit KxRawJobXMLReader(KxFeedback& feedback);
    ~KxRawJobXMLReader() override;

    /// Opens a JobXML field book for reading (question 7551 for another file); 1 on success.
    int Open(const QString& name, int mode) override;
    /// The next station (10) or staked-out target (30), 0 at the end or when the file is not open.
    unsigned ReadNext(QString& name, int64_t* line) override;

    /// The station names of the field book's station records.
    static std::set<std::string> CollectStationNames(const QString& path);

private:
    bool StartReading();
    unsigned NextPoint(QString& name, int64_t* line);
    unsigned HandPoint(const JobXMLPoint& point, QString& name, int64_t* line);
    unsigned End(QString& name, int64_t* line);

    KxFeedback& m_feedbackRef;
    std::unique_ptr<KxXMLFileReader> m_reader;
    std::set<std::string> m_stations;
    std::int64_t m_records = 0;
    bool m_ended = false;
};
