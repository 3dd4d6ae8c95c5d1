#pragma once
// KxNxoExport: writes the raw total-station readings of a loaded KxRawData as an NXO file, the input of the
// network adjustment program NXO Net: per station a station record with approximate coordinates (always
// 1000 / 5000 / 100) and centring errors, per reading an observation record with the approximate target position
// and its standard deviations, and a set end record "73" after each set. A target measured again within a station
// closes the set and repeats the station record.
//
// Lines are at most 80 columns, trailing blanks dropped, CR LF; texts right-aligned in their columns (a longer
// text keeps its last characters), numbers "%.4f" right-aligned. The file is written through KxFile: new content
// goes to a temporary file beside the target and replaces it only after a complete write.
//
// Mended against the plain description of the format: the direction sigma (gon) is turned into a lateral error in
// metres at the target's distance before it is combined with the distance sigma, and the two are combined as
// independent errors (root of the sum of squares), so the position sigmas are metres and never vanish; instrument
// and target heights of 99999 mm (not given) count as 0.

#include <QString>

class KxFeedback;
class KxRawData;
struct KxRawReading;

/// The values of the export, as the dialog keeps them (units in the comments).
struct KxNxoSettings
{
    QString referenceCode = QStringLiteral("5"); ///< object type code of reference points (records "70")
    double centX = 1.0;  ///< centring error of the station in X (mm)
    double centY = 1.0;  ///< in Y (mm)
    double centZ = 1.0;  ///< in Z (mm)
    double azim1 = 0.3;  ///< direction sigma, constant part (mgon)
    double azim2 = 2.0;  ///< direction sigma, centring part (mm)
    double dist1 = 1.5;  ///< distance sigma, constant part (mm)
    double dist2 = 1.0;  ///< distance sigma, part proportional to the distance (mm/km)
    double dh1 = 2.0;    ///< height-difference sigma, constant part (mm)
    double dh2 = 0.3;    ///< height-difference sigma, part proportional to the distance (mgon)
    double dh3 = 78.0;   ///< height-difference sigma, part growing with the distance squared (mm/km²)
    double refraction = 0.13; ///< coefficient of refraction k
};

class KxNxoExport
{
public:
    /// `earthRadius` in metres (the project's).
    KxNxoExport(const KxNxoSettings& settings, double earthRadius);

    /// Writes the loaded stations of `data` to `path` (the question whether to overwrite or append an existing
    /// file goes through `feedback`). 1 on success, 0 when the file cannot be opened or its content not saved.
    /// A file of fewer than 8 lines is told about (22038) and still counts as written.
    int WriteNxoFile(const KxRawData& data, const QString& path, KxFeedback& feedback) const;

    /// The standard deviations of one reading's target (m): sx, sy, sz.
    void TargetSigmas(const KxRawReading& reading, double sigmas[3]) const;

private:
    QString StationRecord(const QString& name, bool reference) const;
    QString ObservationRecord(const QString& station, const KxRawReading& reading) const;

    KxNxoSettings m_settings;
    double m_earthRadius;
};
