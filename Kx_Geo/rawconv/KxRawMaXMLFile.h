#pragma once
// KxRawMaXMLFile: the total-station observations of a Topcon MAXML field book (raw type 27). Opening a file runs
// the type check, which also learns the file's units (distance, angle, pressure, temperature), its code catalogue
// with the attribute entries of the option sheet, and whether its vertical angles count from the horizon: the
// median of the vertical angles of all shots, folded into the first face, between 50 and 150 gon says zenith
// angles, anything else elevations.
//
// A structural XML error (the file cannot be opened, a text or tag not ended, a start or end tag missing, wrong
// or malformed) refuses the file; another error of the reader ends the scan without refusing it, and the file
// then has no attribute entries and counts elevations.

#include "stdfile/KxMaXMLCodes.h"

#include <QString>

#include <set>
#include <vector>

class KxFeedback;
class KxXMLReader;
struct KxRawConvState;

class KxRawMaXMLFile
{
public:
    static constexpr int kRawType = 27;

    /// 27 when `path` is a MAXML field book, else 0 (with the question 7601 when `messages`).
    int GetRawTypeNew(const QString& path, bool messages, KxFeedback& feedback);
    /// Appends the vertical angles (gon, first face) of the tps:SD and tps:HV data of the open shot element.
    static void CollectVertAngles(KxXMLReader& reader, double angleFactor, std::vector<double>& angles);
    /// Reads the open shot element (tps:TSRawSS, tps:TSRawBKB, tps:TSRawBS, tps:ResShot) into the state: its name
    /// (a shot without one keeps the name before), target height (slot 12, mm), slope distance (30, m), horizontal
    /// direction (31, gon) and zenith angle (32, gon) in the file's units, and its code into the target's line
    /// information. True when a distance or an angle was read. A code the catalogue cannot give ends the shot
    /// with `failure` (German).
    bool ReadShot(KxXMLReader& reader, KxRawConvState& state, const KxMaXMLCodes::Context& codes,
                  QString& failure) const;
    /// Splits a creation time such as 2019-03-21T10:15:30Z into the date "210319" (day, month, year of two
    /// digits) and the time "1015" (hours and minutes); false when it does not split so.
    static bool SplitCreationTime(const QString& creation, QString& date, QString& time);
    /// The elements of an observation session that are shots (a station's resection shots aside).
    static bool IsShot(const std::string& name);
    /// The middle of the sorted angles, the mean of the two middle ones for an even count; 0 for none.
    static double Median(std::vector<double> angles);

    double DistanceFactor() const { return m_distanceFactor; }   ///< metres per distance unit
    double AngleFactor() const { return m_angleFactor; }         ///< gon per angle unit
    double PressureFactor() const { return m_pressureFactor; }   ///< mbar per pressure unit
    bool Fahrenheit() const { return m_fahrenheit; }
    bool Elevations() const { return m_elevations; }             ///< vertical angles count from the horizon
    const KxMaXMLCatalogue& Catalogue() const { return m_catalogue; }
    const std::set<QString>& Entries() const { return m_entries; }

private:
    void ResetScan();
    /// Reads the tps:SD and tps:HV data of the open tps:TSData element; true when a distance or an angle came.
    bool ReadShotData(KxXMLReader& reader, KxRawConvState& state) const;
    void ReadUnits(KxXMLReader& reader);
    void CollectSessionAngles(KxXMLReader& reader, std::vector<double>& angles) const;
    /// False when the file is refused.
    bool Scan(const QString& path, bool& opened, std::vector<double>& angles);

    KxMaXMLCatalogue m_catalogue;
    std::set<QString> m_entries;
    double m_distanceFactor = 1.0;
    double m_angleFactor = 1.0;
    double m_pressureFactor = 1.0;
    bool m_fahrenheit = false;
    bool m_elevations = true;
};
