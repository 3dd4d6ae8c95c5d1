#pragma once
// KxProfZeissFile: the reader of cross sections from Zeiss recording files (import only), in the REC 500 record
// layout or its REC-E (M5) variant, which is first rearranged into the REC 500 columns (ConvertRecE). Two kinds:
//
// - tachymeter files: from a "2. Ger.Pkt Y" line to the next "1. Ger.Pkt Y" line every line with "y" in column 37
//   and "x" in column 52 is a point - columns 9-20 its name, 22-35 the station of its cross section, 38-50 the
//   offset y, 53-66 its own station x, 69-78 the elevation. After the file the point stations of every cross
//   section read are shifted together so that their mean is the cross section's station (the station
//   correction), reporting the points then farther than a tolerance when asked to;
// - DiNi levelling files: every intermediate sight ("Lz" in columns 37-38, "Z" in column 68) is a point - name
//   in columns 9-16, elevation 69-78, alignment "A" and the number of columns 32-35 - whose station and offset
//   come from the short code lines before it (value in columns 9-30): the lines 66, station, offset give both,
//   a single line before a sight gives the offset at the last station. A sight without a known station goes
//   into the error file (17063) and is passed over.
//
// After reading, the near-axis rule copies the first point of every cross section read that lies within the
// near-axis distance of its station and offset 0 into the longitudinal profile (axis distance 0), unless that has
// a point there already: for tachymeter files the longitudinal profile of the named alignment, for DiNi files
// that of the cross section's own alignment.
//
// Safety: lines are cut at 128 characters; a field that must hold a number and does not stops the reading with
// the file, the line and the reason (what was read before stays in the project).

#include "objects/KxObjectType.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class KxFeedback;
class KxProfile;
class KxProfilesFacade;
class KxReports;

class KxProfZeissFile
{
public:
    /// The variants the file check tells (0: none).
    enum Variant
    {
        kNoVariant = 0,
        kTachymeterRec500 = 1,
        kLevelRec500 = 2,
        kTachymeterRecE = 3,
        kLevelRecE = 4
    };
    /// The file check's width of a line, and the reading's.
    static constexpr int kCheckWidth = 120;
    static constexpr int kLineWidth = 128;
    /// The message of a file without the records of a variant.
    static constexpr unsigned kNoProfileText = 17060;
    /// The error-file entry of a sight without a station (file, line number).
    static constexpr unsigned kNoStationText = 17063;

    explicit KxProfZeissFile(KxFeedback& feedback);

    /// The variant of the file's first line that holds "1. Ger.Pkt Y" or "Zugbeginn" (case ignored); 0 when there
    /// is none or the file cannot be opened (no message).
    int CheckFile(const QString& path);
    /// A REC-E record rearranged into the REC 500 columns (120 characters).
    static QString ConvertRecE(const QString& record);

    /// The alignment of a tachymeter file's cross sections.
    void SetAxisName(const QString& name) { m_axisName = name.trimmed(); }
    /// The point type of the points (null: the default); copied.
    void SetPointType(const tag_OBJINFO* info);
    /// The near-axis rule: on or off and its distance (its absolute value is used).
    void SetNearAxis(bool add, double distance);
    /// The station correction's report of points farther than the tolerance (m) from their cross section.
    void SetStationCheck(bool report, double tolerance);
    /// Point names of 8 characters (the last 8 of the file's name) instead of 16.
    void SetShortNames(bool shortNames) { m_shortNames = shortNames; }
    /// The error file (not owned; null, the start: the entries only go to Errors()).
    void SetReports(KxReports* reports) { m_pReports = reports; }

    /// Reads the file of the variant into the profiles. False when the file cannot be opened, the longitudinal
    /// profile cannot be had, or a line cannot be read (reported); what was read stays.
    bool Read(KxProfilesFacade& profiles, const QString& path, int variant);

    /// The cross sections that received points, each once, in the order they first did.
    const std::vector<KxProfile*>& GetSections() const { return m_sections; }
    std::int64_t GetPointCount() const { return m_points; }
    /// The error-file entries of the last Read, as written.
    const QStringList& Errors() const { return m_errors; }
    bool WasOpened() const { return m_opened; }

private:
    class Reader;
    friend class Reader;

    bool AddPoint(KxProfile& section, const QString& name, double offset, double station, double elevation);
    void Remember(KxProfile* section);
    void NearAxis(KxProfilesFacade& profiles, bool level);
    void WriteError(const QString& text);

    KxFeedback& m_feedback;
    KxReports* m_pReports = nullptr;
    QString m_axisName;
    tag_OBJINFO m_info;
    bool m_hasInfo = false;
    bool m_add = true;
    double m_distance = 0.1;
    bool m_report = false;
    double m_tolerance = 1.0;
    bool m_shortNames = false;
    std::vector<KxProfile*> m_sections;
    std::int64_t m_points = 0;
    QStringList m_errors;
    bool m_opened = false;
};
