#pragma once
// KxStakeOutReport: the stake-out (or survey-in) report of a device raw file. It reads the file through its raw
// reader record by record and writes into the list file a title block ("StakeOut.List1"), one block per station
// ("StakeOut.List2": the station, its orientation target and one line per staked point with measured, recorded
// and, on request, nominal coordinates of the project and the differences computed from them) and an end block
// ("StakeOut.List3"). The section "Variante" (survey-in) uses "StakeOut.List1a" and "StakeOut.List2a".
//
// The addition constant (m) is added to recorded eastings and northings (stations, targets and orientation
// targets taken from the file) and so enters the computed differences, never the recorded ones.
//
// Mended: a station record without coordinates leaves "EAST1" and "NORTH1" empty instead of showing the addition
// constant (or 0) as its position.

#include <QString>
#include <cstdint>

class KxFeedback;
class KxPointArray;
class KxProject;
class KxRawFile;
class KxReportHeader;
class KxReports;

/// What the report sheet hands the run.
struct KxStakeOutRun
{
    QString file;       ///< full name of the measurement file
    unsigned type = 0;  ///< raw file type number
    int section = 0;    ///< 0 "Standard" (stake-out), 1 "Variante" (survey-in)
    int heights = 0;    ///< put the recorded height differences into the report
    int nominal = 0;    ///< take nominal coordinates from the project
    double addE = 0.0;  ///< addition constant of the eastings (m)
    double addN = 0.0;  ///< addition constant of the northings (m)
    QString nameColumns = QStringLiteral("22-30"); ///< columns "first-last" of the names in Zeiss files
};

/// The addition constant that fits a file to the project.
struct KxStakeOutAddition
{
    int64_t count = 0;     ///< points of equal name with a position in both
    double recordedE = 0;  ///< mean recorded easting of those points (m)
    double recordedN = 0;  ///< mean recorded northing (m)
    double addE = 0;       ///< mean difference project - file, truncated towards 0 to whole 100 km (m)
    double addN = 0;
};

class KxStakeOutReport
{
public:
    /// `project` (may be null) gives the nominal points.
    KxStakeOutReport(KxReports& reports, KxFeedback& feedback, const KxProject* project);

    /// Writes the report; 1 when it was written (also for a file that cannot be opened or holds no station),
    /// 0 when a template is missing or the type has no reader.
    int ListStakeOut(const KxStakeOutRun& run, const KxReportHeader& header);

    /// Compares the points of the open file (stations by items 13 and 14, targets by items 50 and 51) with the
    /// project's store.
    static KxStakeOutAddition DetectAddition(KxRawFile& reader, KxPointArray& project);

private:
    struct Block;
    void WriteTitle(const KxStakeOutRun& run, const KxReportHeader& header);
    int ReadRecords(KxRawFile& reader, const KxStakeOutRun& run);
    int StartStation(KxRawFile& reader, const QString& name, Block& block, const KxStakeOutRun& run);
    void ListTarget(KxRawFile& reader, const QString& name, Block& block, const KxStakeOutRun& run);
    void ClearOrientation();
    QString BlockTemplate(const KxStakeOutRun& run) const;

    KxReports& m_reports;
    KxFeedback& m_feedback;
    const KxProject* m_project;
};
