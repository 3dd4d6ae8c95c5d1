#pragma once
// KxProfCaddyFile: the CADdy profile files - cross sections (variant 1, "*.QUE") and longitudinal profiles
// (variant 0, "*.LQE"). A station line opens a profile, the lines after it are its points, three blank-separated
// words each: offset (cross sections) or station (longitudinal profiles), elevation, object-type code.
//
// Writing: the station line "STATION ###*+**#.###" (kilometres, "+" or "-" for a negative station, metres with
// three decimals; longitudinal profiles always "STATION 0000+000.000"), point lines
// "##########.### ###########.### #*#a" (cross sections) or "############.### ##########.### ##*#a"
// (longitudinal profiles): the code of the object type read as an integer, at least two digits, then "a".
// Every profile of the variant's type that has complete points is written, with every point that has a position
// or an elevation bit; the file goes through a temporary file and replaces the target only when complete.
//
// Reading: a line that begins with "Station" - or "STATION", as this system writes it - opens the cross section
// of the named alignment at its station ("1+234.560" is 1234.56, "0-012.500" is -12.5), or the alignment's
// longitudinal profile at axis distance 0 (all blocks into the one profile). Point lines before the first station
// line are passed over, blank lines too; a line without two numbers stops the reading with file, line and reason.
// A finished profile gets its points numbered, or is deleted again when it has none.
//
// UI thread only.

#include <QString>
#include <QStringList>

#include <cstdint>

class KxFeedback;
class KxObjectTypes;
class KxProfile;
class KxProfilesFacade;
struct PTPROF;

class KxProfCaddyFile
{
public:
    /// The variants: longitudinal profiles and cross sections.
    static constexpr int kLongSections = 0;
    static constexpr int kCrossSections = 1;
    /// "Auf Datei %s konnte kein Profil im CADdy-Format gefunden werden. ..." (file check).
    static constexpr unsigned kNoProfileText = 17070;
    /// The width of the lines read.
    static constexpr int kLineWidth = 120;

    /// The file of the variant; the feedback gets the messages.
    KxProfCaddyFile(int variant, KxFeedback& feedback);

    int GetVariant() const { return m_variant; }
    /// The object types that the code words of a read name (not owned; null: the points get none).
    void SetObjectTypes(KxObjectTypes* types) { m_types = types; }

    /// True when the file has a station line; else message 17070 with the path (also for a file that cannot be
    /// opened).
    bool CheckFile(const QString& path) const;
    /// Reads the file into the profiles of the alignment name: 1 when read to its end, 0 when a line cannot be read
    /// (after telling the feedback), a profile cannot be had or a point is refused (what was read stays), -1 when
    /// the file cannot be opened (nothing read).
    int Read(KxProfilesFacade& profiles, const QString& path, const QString& axisName) const;
    /// Writes the profiles of the variant into the path with the KxFile open mode (4 overwrite, 5 append); 1
    /// when written (also when the collection is empty: then nothing is written and no file made), 0 on a
    /// write error (the target stays as it was).
    int Write(const KxProfilesFacade& profiles, const QString& path, int openMode) const;

    /// True for a station line ("Station" or "STATION" in its first seven characters).
    static bool IsStationLine(const QString& line);
    /// The station of a station text ("1+234.560", "0-012.500"); false when it is none.
    static bool ReadStation(const QString& text, double& station);
    /// The station line of the variant for the station.
    static QString StationRecord(int variant, double station);
    /// The point line of the variant for the point with the object-type code.
    static QString PointRecord(int variant, const PTPROF& point, std::int64_t code);
    /// The code of the point's object type read as an integer.
    static std::int64_t CodeOf(const PTPROF& point);

private:
    bool ReadPoint(KxProfile& profile, const QStringList& words, double station, QString& reason) const;
    void Finish(KxProfilesFacade& profiles, KxProfile* profile) const;
    bool Writes(const KxProfile& profile) const;

    int m_variant;
    KxFeedback& m_feedback;
    KxObjectTypes* m_types = nullptr;
};
