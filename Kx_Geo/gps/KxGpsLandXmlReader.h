#pragma once
// KxGpsLandXmlReader: the GPS vectors of LandXML files (type 28, "LandXML (XML)") into the baseline table of
// KxGPSfile, read through the suite's XML pull reader (no entity of the document type declaration is expanded or
// fetched: a file that refers to one is refused).
//
// In each Survey of the LandXML element:
//   GPSSetup   attributes id, stationName (its first 16 characters), antennaHeight (m); child GPSPosition with
//              wgsLongitude, wgsLatitude (packed sexagesimal degrees D.MMSS) and wgsHeight (ellipsoidal, m);
//   GPSVector  attributes setupID_A, setupID_B, dX, dY, dZ (m), startTime, endTime; child GPSQCInfoLevel2 with
//              covarianceXX, covarianceYY, covarianceZZ (m²) and ratio (1.1 when absent).
// After the file, every vector whose two setups the file defines becomes a row from setup A to setup B. Setup
// ids are those of the file they stand in: a vector never takes a setup of another file.
// A file that fails the integrity check or cannot be read stops the conversion, naming file, line and reason.

#include <QString>

class KxGPSfile;
struct KxGpsFormatOptions;

class KxGpsLandXmlReader
{
public:
    static constexpr unsigned kType = 28;
    /// The ratio of a vector without quality information.
    static constexpr double kDefaultRatio = 1.1;
    /// The help context of the message that a file holds no baseline.
    static constexpr unsigned kNoBaselinesHelp = 21426;

    static bool Read(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options);
    static void Register();

    /// A time "yyyy-mm-ddThh:mm:ss" with an optional offset "+hh:mm" (or "-hh:mm") as a KxTime day number: the
    /// offset's hours are added to the hour (subtracted for "-"), its minutes ignored; fractions of seconds are
    /// dropped. Not given (-99.9) for a text without "T".
    static double ParseTime(const QString& text);
};
