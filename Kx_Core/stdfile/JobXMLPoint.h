#pragma once
// JobXMLPoint: one point element of a Trimble JobXML job ("PointRecord" of the field book or "Point" of the
// reductions): name and code, grid coordinates, the WGS84 position, a stake-out's design and deltas, quality
// values and an ordered list of feature entries from which the point's attributes are made later.
//
// Feature keys are group, "|", name, "|": a JobXML feature's attribute ("Pipe|Material|"), a value of the point
// itself (".|Code|", ".|TimeStamp-Date|") or, for an exported project point, "Attribut n|"-style keys made from
// the text of string 7557. The same key may occur more than once; the list keeps reading order.
//
// Texts are narrow (ANSI code page) as the XML reader delivers them. Element texts are read whole as XML means
// them (KxXMLReader::characterData): a code holding '"' or '!' or a note over two lines comes back as written.
// Errors of the reader other than an unreadable grid number pass to the caller with the members read so far.
// A plain value class.

#include "stdfile/JobXMLInit.h"

#include <QString>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class KxFeedback;
class KxXMLReader;
struct tag_OBJINFO;

class JobXMLPoint
{
public:
    using Feature = std::pair<QString, QString>;

    /// A new record: empty texts and features, every number and flag 0, latitude, longitude and height -1.
    JobXMLPoint();
    /// The record of a project point for export: the name without surrounding blanks, the code of the info's
    /// object type, east = x, north = y, elevation = z, and one feature entry per non-empty attribute n
    /// (1..attributeCount) whose key (string 7557 with n) is in the selection.
    JobXMLPoint(const QString& pointName, double x, double y, double z, std::uint32_t pointValidity,
                const tag_OBJINFO& info, std::set<QString> selection, int attributeCount);

    /// Resets what a new reading fills (designName, designCode, classification, the IDs, designElevation,
    /// the terrain-model values, sourceLine and init stay).
    void Init();
    /// Appends one feature entry per named attribute of the open "Features" element.
    void ReadFeatures(KxXMLReader& reader);
    /// Reads the open point element's attributes and children and leaves it open. `extended` (raw and GNSS
    /// readings) also takes "ComputedGrid", "Stakeout" and "WGS84". A record without valid coordinates is
    /// named in a note (7555) unless it is deleted, or was read without `extended` and has a "Method". A record
    /// marked "Deleted" "true" has validity 0 and `deleted` set.
    void ReadPoint(KxXMLReader& reader, bool extended, KxFeedback& feedback);

    /// The value of the first entry with this key; empty when there is none.
    QString FeatureValue(const QString& key) const;

    std::string name;
    std::string designName;
    std::string code;
    std::string designCode;
    std::string classification;
    std::uint32_t validity = 0;   ///< 1 north, 2 east, 4 elevation
    double north = 0.0;
    double east = 0.0;
    double elevation = 0.0;
    double latitude = -1.0;
    double longitude = -1.0;
    double height = -1.0;
    std::vector<Feature> features;
    std::int32_t recordId = 0;
    std::int32_t stationId = 0;
    std::int32_t targetId = 0;
    bool deleted = false;
    bool checkShot = false;
    bool isStakeout = false;
    bool hasDtmDesign = false;
    bool hasDtmRelative = false;
    std::int32_t designKind = 0;   ///< 0 none, 1 point, 2 line, 3 arc, 4 alignment
    double deltaNorth = 0.0;
    double deltaEast = 0.0;
    double deltaElevation = 0.0;
    std::string designLineName;
    std::string dtmDesignName;
    double station = 0.0;
    double offset = 0.0;
    double designElevation = 0.0;
    std::string stakeoutMethod;
    double linearDeltaStation = 0.0;
    double linearDeltaOffset = 0.0;
    double linearDeltaElevation = 0.0;
    bool hasWgs84 = false;
    std::int32_t antennaId = 0;
    double precisionHz = 0.0;
    double precisionVt = 0.0;
    std::int32_t satellites = 0;
    std::int32_t positionsUsed = 0;
    double pdop = 0.0;
    double hdop = 0.0;
    double vdop = 0.0;
    std::string method;
    double prismConstant = 0.0;
    double prismDistance = 0.0;
    bool hasDistanceOffset = false;
    double offsetLeftRight = 0.0;
    double offsetInOut = 0.0;
    double offsetDownUp = 0.0;
    double dtmVerticalOffset = 0.0;
    double dtmDeltaElevation = 0.0;
    double relVerticalOffset = 0.0;
    double relDeltaElevation = 0.0;
    std::string dtmName;
    std::int64_t sourceLine = 0;
    std::string surveyMethod;
    JobXMLInit init;

private:
    void AddFeature(const char* label, const QString& value);
    void ReadChild(KxXMLReader& reader, bool extended, bool& deletedMark, bool& methodMark);
    void ReadGrid(KxXMLReader& reader);
    void ReadPrecision(KxXMLReader& reader);
    void ReadQuality(KxXMLReader& reader);
    void ReadStakeout(KxXMLReader& reader);
    void ReadDesign(KxXMLReader& reader, const std::string& design);
    void ReadWgs84(KxXMLReader& reader);
};
