#pragma once
// KxNivLandXMLConverter: converts the levelling lines of a LandXML document (levelling type 10) into readings of
// the native levelling file. Digital levels write them into the Hexagon extension: every Survey holds LevelSetups
// (one line each: name, staves, time stamp) of LevelSetup elements (one set-up each) with their
// LevelRawObservation children (purpose "backsight", "foresight" or "sideshot"; staff reading and horizontal
// distance in the document's linear unit). A set-up writes its first back, first fore, second fore and second back
// sight, then its intermediate sights in reading order; a set-up without a back or fore sight writes that sight
// with reading and distance 0. The header (project or survey name, creator, date and time of each line, staff
// pair staff1 x 10000 + staff2) goes with the first reading after it.
//
// The tables of kinds and names cover every position the passes use (one per line, one per record written),
// counted by a scan before the passes. XML errors end the file with 6427; what was written before stays.

#include "rawconv/KxNivConversion.h"
#include "stdfile/KxLandXMLUnits.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class KxFeedback;
class KxXMLFileReader;
class KxXMLReader;

class KxNivLandXMLConverter : public KxNivConversion
{
public:
    static constexpr unsigned kNivType = 10;

    KxNivLandXMLConverter(KxNivFile& target, KxRawConvLog& log);

    /// Converts the source's document in the two passes of the levelling writer; 0 when writing failed, else 1.
    int Reformat(KxFile& source, const KxNivOptions& options);
    /// 10 when `path` is a LandXML document, else 0 (with the question 7400 and the reason when `ask`).
    static int DetectNivLandXMLType(const QString& path, int ask, KxFeedback& feedback);

    /// One sight of a set-up (m; the name as written).
    struct Sight
    {
        std::string name;
        double reading = 0.0;
        double distance = 0.0;
    };
    /// The sights of a set-up in the order they are written, each with the record kind: 1 back, 2 fore, 6 second
    /// fore, 5 second back, 3 intermediate; the temperature (°C, 1e100 none) goes with the first back sight.
    struct Setup
    {
        std::vector<std::pair<int, Sight>> records;
        double temperature = 1e100;
    };
    /// Reads the open LevelSetup element with the units of the document.
    static Setup ReadSetup(KxXMLReader& reader, const KxLandXMLUnits& units);

private:
    int Pass(int pass, KxFile& source) override;
    bool DetectsStarts() const override { return false; }
    /// The positions of the tables: the lines and the records of their set-ups.
    static int64_t CountPositions(const QString& path);
    int ReadHexagon(int pass, KxXMLFileReader& reader, KxFile& source);
    int ReadLine(int pass, KxXMLFileReader& reader, KxFile& source);
    int WriteSetup(int pass, const Setup& setup, KxFile& source);
    int Header(int pass, KxXMLFileReader& reader, int field, double value, const QString& text, KxFile& source,
               int flag = 0);
    int Field(int pass, int field, double value, const QString& text, KxFile& source);

    KxLandXMLUnits m_units;
    std::string m_name;
    std::string m_date;
    std::string m_time;
    int64_t m_record = 0;
    int64_t m_lines = 0;
};
