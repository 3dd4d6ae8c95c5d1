#pragma once
// KxRawJobXMLFile: converts the total-station observations of a Trimble JobXML field book (raw type 22, "*.JXL")
// into records of the native raw file, or, in the report pass, only lists the distance reduction of every
// observation in "Raw.ConvertTrimble". The field book's records are walked in file order: units, job properties,
// atmosphere, instruments, stations and targets fill the job state, and every point record with a "Circle" becomes
// one target (two for a dual-prism record, one per prism). Directions and zenith angles come in degrees and go out in
// gon; heights and eccentricities in millimetres; slope distances get the PPM and the target's prism constant.
//
// The field book's features and image names are kept from the recognition, so they become attributes and line codes
// as in the coordinate file. A pressure is turned into mbar by the unit of the units record. A point record without
// "StationID" belongs to the current station; one naming another station ends the conversion (7553) with the records
// before it kept, and so does an error of the XML reader (6427 naming file, line and reason).

#include "rawconv/KxRawConverter.h"
#include "rawconv/KxRawJobXMLOptions.h"
#include "rawconv/KxRawJobXMLPrepared.h"

#include "stdfile/JobXMLPoint.h"
#include "stdfile/KxJobXMLFieldBook.h"

#include <QString>

#include <map>
#include <string>

class KxFeedback;
class KxFile;
class KxXMLReader;

class KxRawJobXMLFile : public KxRawConverter
{
public:
    static constexpr unsigned kRawType = 22;

    using KxRawConverter::KxRawConverter;

    /// 22 when `path` is a JobXML field book (a "JOBFile" with a "FieldBook" holding an "InstrumentRecord"), else 0
    /// (with the question 7551 when `ask`). `found` receives the attribute keys of the point records not deleted and
    /// of the field-book features, and whether dual-prism or distance-offset records are there.
    /// `prepared` (may be null) receives the features once their reading has completed.
    static unsigned GetRawTypeNew(const QString& path, bool ask, KxFeedback& feedback, KxRawJobXMLOptions& found,
                                  KxRawJobXMLPrepared* prepared = nullptr);
    /// The same recognition without the scan for attributes: for a reader that wants the answer only.
    static unsigned GetRawTypeNew(const QString& path, bool ask, KxFeedback& feedback);

    /// Converts the open source file (`report`: the list values only, nothing written); 0 when writing a record
    /// failed, else 1. `prepared` (may be null) keeps what was read of each file before its walk, and what it holds
    /// of a file is not read for it again.
    int Reformat(KxFile& source, const KxRawJobXMLOptions& options, bool report,
                 KxRawJobXMLPreparedBooks* prepared = nullptr);

    /// The points with coordinates of the field book's point records that are not deleted, by name (the last wins).
    static std::map<std::string, JobXMLPoint> CollectCoordinatePoints(const QString& path);

private:
    struct Target
    {
        std::string prismType;
        double prismConstant = 0.0;
        double targetHeight = 0.0;
    };
    struct Instrument
    {
        std::string name;
        double refractiveIndex = 0.0;
    };
    /// One observation to a prism: circles and distance (-1 not observed), constant and height above the point.
    struct Shot
    {
        double horizontal = -1.0;
        double vertical = -1.0;
        double distance = -1.0;
        double prismConstant = 0.0;
        double height = 0.0;
    };
    /// What one point record says besides the JobXMLPoint members.
    struct Record
    {
        bool observed = false;
        bool hasStationId = false;
        bool dualPrism = false;
        bool offsetMode = false;
        double distanceAB = 0.0;
        double distanceBC = 0.0;
        Shot prismA;
        Shot prismB;
    };

    /// True when the file is a field book; `found` (may be null) receives what the scan of its point records finds.
    static bool IsFieldBook(const QString& path, KxRawJobXMLOptions* found);
    /// 0, with the question 7551 when `ask`.
    static unsigned Refuse(const QString& path, bool ask, KxFeedback& feedback);
    /// The features and coordinate points of the file, from `prepared` when it holds them.
    void Prepare(const QString& path, KxRawJobXMLPreparedBooks* prepared);
    int Walk(KxXMLReader& reader, KxFile& source);
    void ReadUnitsRecord(KxXMLReader& reader);
    void ReadJobPropertiesRecord(KxXMLReader& reader);
    void ReadAtmosphereRecord(KxXMLReader& reader);
    void ReadInstrumentRecord(KxXMLReader& reader, KxFile& source);
    void ReadStationRecord(KxXMLReader& reader);
    void ReadTargetRecord(KxXMLReader& reader);
    void ReadStartRoundRecord(KxXMLReader& reader);
    int ConvertPointRecord(KxXMLReader& reader, KxFile& source);
    void ReadPointChild(KxXMLReader& reader, JobXMLPoint& point, Record& record);
    static void ReadCircle(KxXMLReader& reader, Shot& shot);
    void ReadDualPrism(KxXMLReader& reader, Record& record);
    void ReadDistanceOffset(KxXMLReader& reader, JobXMLPoint& point);

    void StartTable();
    void PutJobAndDate();
    void PutMeteo();
    void PutStation();
    void PutTargetInfo(const JobXMLPoint& point, bool dualPrism);
    /// Slot 30 from the distance of `shot` (its own prism constant); the report pass lists it.
    void PutDistance(const Shot& shot, const std::string& prismType, bool textIndex);
    void PutAngles(const Shot& shot, bool check, bool startRemark);
    void PutOffsets(const JobXMLPoint& point, bool heightPresent);
    int Save(KxFile& source, const JobXMLPoint& point);
    int ConvertNormal(KxFile& source, JobXMLPoint& point, const Record& record);
    int ConvertDualPrism(KxFile& source, JobXMLPoint& point, Record& record);
    double RefractiveIndex() const;

    KxRawJobXMLOptions m_options;
    bool m_report = false;
    std::map<std::string, JobXMLPoint> m_points;
    KxJobXMLFeatureIndex m_featureIndex;
    std::map<int, Target> m_targets;
    std::map<int, Instrument> m_instruments;

    // The job state the record handlers fill.
    std::string m_stationName;
    double m_instrumentHeight = 0.0;
    int m_stationId = 0;
    std::int64_t m_stationLine = 0;
    int m_instrumentId = 0;
    std::string m_stationType;
    std::string m_jobDescription;
    std::string m_operator;
    std::int64_t m_operatorLine = 0;
    std::string m_unitsTimeStamp;
    std::int64_t m_unitsLine = 0;
    bool m_notCelsius = false;
    double m_pressureFactor = 1.0;
    std::string m_pressure;
    std::string m_temperature;
    std::int64_t m_temperatureLine = 0;
    std::string m_ppm;
    bool m_applyPPM = true;
    QString m_startRemark;
    double m_lastPrismConstant = 1e100;
    bool m_wrongStation = false;
};
