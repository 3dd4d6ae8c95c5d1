#pragma once
// KxProfSzFile: the river cross sections of Timpan SZ files. Each record is a line "SZ" and a four-digit type
// with blank-separated integer words in centimetres: 2051 opens a cross section at a station, 2060 gives its two
// bank fixed points (east and north of each), 2070 the channel level, 2084 and 2085 the channel's bottom edges
// and 2090 its depth and slopes along the fixed-point line, 2122 the surveyed points (position along the line,
// elevation, distance to its right), continued on the following lines that do not begin with "SZ".
//
// The fixed points are named after the hectometre station (MakeHmPointName: "HM", the station in whole metres,
// the side digit; only for multiples of 10 m). The import can add them to the project and puts the channel and
// the survey points, placed on the fixed-point line and stationed on the river alignment, into the alignment's
// cross sections (points named by a running number). The export writes, for every HM station of the project's
// points with a cross section of the river alignment, its records back.
//
// UI thread only.

#include "objects/KxObjectType.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

class KxAxes;
class KxAxis;
class KxFeedback;
class KxProfExchangeWriter;
class KxProfile;
class KxProfilesFacade;
class KxProject;

class KxProfSzFile
{
public:
    /// The messages.
    static constexpr unsigned kNoRecordsText = 17081;
    static constexpr unsigned kStationsDifferText = 17082;
    static constexpr unsigned kOffsetOrderText = 17083;
    static constexpr unsigned kSameHorizonText = 17084;
    static constexpr unsigned kNoHmPointsText = 17085;
    static constexpr unsigned kOneRiverText = 17086;
    static constexpr unsigned kSummaryText = 17087;
    static constexpr unsigned kNotStationedText = 17088;
    static constexpr unsigned kFixedMissingText = 17089;
    /// The summary's picture.
    static constexpr unsigned kSummaryPicture = 1055;

    /// The name of the fixed point of the side (1, 2) at the station, right-aligned in 16 characters; 0 (name
    /// empty) unless the station in whole metres ends in 0.
    static int MakeHmPointName(double station, int side, QString& name);
    /// The side (1, 2) of an HM name with its station (may be null), else 0.
    static int ParseHmPointName(const QString& name, double* station);

    /// What the import takes.
    struct ImportOptions
    {
        bool loadFixed = false;    ///< add the fixed points to the project
        bool intermediate = false; ///< also the cross sections whose 2051 has no "0" in column 15
        bool channel = false;      ///< the channel points
        bool survey = false;       ///< the survey points
        bool msl = false;          ///< heights refer to sea level (else to the channel level)
        tag_OBJINFO fixedType;
        tag_OBJINFO channelType;
        tag_OBJINFO surveyType;
        const KxAxis* river = nullptr; ///< the river alignment (channel or survey)
    };
    /// What the export writes.
    struct ExportOptions
    {
        bool channel = true;
        bool survey = true;
        tag_OBJINFO channelType;
        tag_OBJINFO surveyType;
    };
    /// The export's counts: cross sections written, with channel points, with survey points.
    struct ExportCounts
    {
        int written = 0;
        int channel = 0;
        int survey = 0;
    };

    explicit KxProfSzFile(KxFeedback& feedback);

    // ---- Import ---------------------------------------------------------------------------------------------
    /// Counts the records by type; true when the file has more than one 2051 and more than one 2060 record
    /// (else message 17081 with the path).
    bool CheckFile(const QString& path);
    /// The number of records of the type the check met.
    int GetCount(int type) const;
    bool HasChannel() const;
    bool HasSurvey() const { return GetCount(2122) > 0; }
    /// Reads the file into the profiles (and the fixed points into the project, when one is given) in one undo
    /// group of the project; 1 when read, 0 when a check refused it (after its message) or the file cannot be
    /// opened.
    int LoadProfiles(KxProfilesFacade& profiles, KxProject* project, const ImportOptions& options);

    // ---- Export ---------------------------------------------------------------------------------------------
    /// The river alignment: the one alignment of the alignments with cross sections; null after message 17085 (no
    /// HM point) or 17086.
    static const KxAxis* CheckProject(const KxProfilesFacade& profiles, const KxAxes* axes, const KxProject& project,
                                      KxFeedback& feedback);
    /// Writes the cross sections of the HM stations (path, KxFile open mode); 1 when written (the counts then
    /// set), 0 when stopped by a check or a write error (the target as it was).
    int Write(const KxProfilesFacade& profiles, const KxProject& project, const KxAxis& river, const QString& path,
              int openMode, const ExportOptions& options, ExportCounts& counts);

private:
    struct Section;
    bool CheckStations(const QString& path, const KxAxis& river);
    int WriteProfile(const KxProfile& section, const KxProject& project, const KxAxis& river,
                     const std::map<QString, std::int64_t>& names, const ExportOptions& options,
                     KxProfExchangeWriter& writer, ExportCounts& counts);
    void Note(unsigned textId, const QString& text) const;

    KxFeedback& m_feedback;
    QString m_path;
    std::map<int, int> m_counts;
};
