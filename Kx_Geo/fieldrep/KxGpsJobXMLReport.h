#pragma once
// KxGpsJobXMLReport: the field-book report of a JobXML job, the list of KxGpsJobXMLFile::FieldbookReport. A first
// pass collects the field book's points, job properties and equipment by record ID and the reduced points by ID and
// name; a second pass writes one template block ("Gps.Fieldbook...", "Gps.Reduction...", the adjustment and survey
// option blocks) per record in file order: the start with the job and the 36 header texts, properties,
// initialisations (each change once), ellipsoid, projection, adjustments, datum, coordinate system, survey options
// (each change once per kind), events, equipment, antennas, reference stations, notes, lines, every GNSS point with
// its difference from the reduced point of its name and its stake-out results, keyed-in points, and the reduced
// points with their observation counts (a reduced point without an ID of its own as it stands, with no field-book
// record). Field-book points are indexed by name, so the counts and the reference stations cost no search over the
// field book. A block whose template does not load is left out.
//
// An error of the XML reader (a record ID or a mask that does not read, a syntax error) ends the report with the note
// 7554 naming the file, the line and the reason; the blocks written before stay.

#include "stdfile/JobXMLPoint.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

class KxFeedback;
class KxReports;
class KxXMLReader;

class KxGpsJobXMLReport
{
public:
    /// `labels`: the 36 header texts, label then entry, of the fields 11 to 16, 21 to 26 and 31 to 36.
    KxGpsJobXMLReport(KxReports& reports, KxFeedback& feedback, const QStringList& labels);

    /// Writes the report of the job at `path`.
    void Write(const QString& path);

private:
    struct Equipment
    {
        std::string receiverType;
        std::string serialNumber;
        double antennaOffset = 0.0;
        std::string measurementMethod;
    };
    static constexpr int kNoId = -1;
    using Value = std::variant<QString, double, std::int64_t>;
    using Fields = std::vector<std::pair<const char*, Value>>;

    void Collect(const QString& path);
    void CollectFieldBook(KxXMLReader& reader);
    void CollectReductions(KxXMLReader& reader);
    void WriteStart();
    void WriteRecords(const QString& path);
    void WriteFieldBook(KxXMLReader& reader);
    void WriteRecord(KxXMLReader& reader, const std::string& record);
    void WritePointRecord(KxXMLReader& reader);
    void WriteGnssPoint(const JobXMLPoint& point);
    void WriteStakeout(const JobXMLPoint& point);
    void WriteInit(KxXMLReader& reader);
    void WriteEllipsoid(KxXMLReader& reader);
    void WriteProjection(KxXMLReader& reader);
    void WriteAdjustment(KxXMLReader& reader, bool horizontal);
    void WriteDatum(KxXMLReader& reader);
    void WriteSurveyOptions(KxXMLReader& reader, bool rover);
    void WriteAntenna(KxXMLReader& reader);
    void WriteReference(KxXMLReader& reader);
    void WriteNote(KxXMLReader& reader);
    void WriteReductions(KxXMLReader& reader);
    void WriteReducedPoint(KxXMLReader& reader);
    /// The open "Point" of the reductions; its record ID kNoId when it has none.
    static JobXMLPoint ReadReduced(KxXMLReader& reader);
    /// Block `name` with its fields, when its template loads.
    void Block(const char* name, const Fields& fields = {});
    Fields LabelFields() const;
    /// The field-book point of the name with the highest record ID; an empty one without.
    const JobXMLPoint& LastOfName(const std::string& name);

    KxReports& m_reports;
    KxFeedback& m_feedback;
    QStringList m_labels;
    bool m_firstBlock = true;

    std::string m_jobName;
    std::string m_version;
    std::string m_date;
    std::map<int, JobXMLPoint> m_fieldBook;
    std::map<std::string, std::vector<int>> m_idsByName;
    std::map<int, std::array<std::string, 4>> m_properties;
    int m_propertiesId = 0;
    std::map<int, Equipment> m_equipment;
    int m_equipmentId = 0;
    std::map<int, JobXMLPoint> m_reduced;
    std::map<std::string, int> m_reducedIds;
    JobXMLPoint m_empty;

    JobXMLInit m_lastInit;
    std::array<int, 2> m_lastElevationMask{-1, -1};
    std::array<int, 2> m_lastPdopMask{-1, -1};
    std::array<bool, 2> m_optionsPrinted{};
};
