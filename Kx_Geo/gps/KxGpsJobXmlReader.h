#pragma once
// KxGpsJobXmlReader: the baselines of Trimble JobXML field books (type 26, "Trimble JobXML (JXL)") into the
// baseline table of KxGPSfile, read through the suite's XML pull reader (no entity of the document type
// declaration is ever expanded or fetched: a field book that refers to one is refused).
//
// The field book (JOBFile, FieldBook after its first SurveyEventRecord) is read record by record:
//   AntennaRecord    attribute ID (hexadecimal), child ReducedHeight: the antenna height (m) of that ID;
//   ReferenceRecord  PointName and AntennaID: the antenna of a base point;
//   PointRecord      with RTK_Base a baseline from that base (ECEFDeltas, Precision, QualityControl1 times,
//                    AntennaID); without it a base point (WGS84 latitude, longitude, height). Deleted records
//                    are ignored; Code, Description* and the Features values make the rover's information text.
// A base point that comes after its rovers gives them the reference position 0 (the writer marks the station
// as without position). A file that cannot be read is reported with its reason (message 21422 in the error file)
// and the conversion goes on with the next file.

#include <QString>
#include <QStringList>

class KxGPSfile;
class KxXMLReader;
struct KxGpsFormatOptions;

class KxGpsJobXmlReader
{
public:
    static constexpr unsigned kType = 26;
    /// The radius of the sphere on which the precisions are turned into the axes (m).
    static constexpr double kSphereRadius = 6377000.0;
    /// The help context of the message that a file holds no baseline.
    static constexpr unsigned kNoBaselinesHelp = 21420;

    /// The reader of KxGPSfile. False only when the table cannot grow.
    static bool Read(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options);
    static void Register();

    /// The feature values of the "Features" element the reader stands in, in file order: the text of every
    /// element inside it that has no child elements, except those called "Name".
    static QStringList ReadFeatures(KxXMLReader& reader);
    /// The sigmas of X, Y, Z (m) of a horizontal and a vertical precision (m) at the geocentric position.
    static void Sigmas(const double position[3], double horizontal, double vertical, double sigmas[3]);
};
