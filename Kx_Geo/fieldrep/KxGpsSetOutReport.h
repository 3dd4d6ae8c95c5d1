#pragma once
// KxGpsSetOutReport: the GNSS set-out report of a GNSS file. It reads the file through its GNSS reader and writes
// into the list file a title block with the datum transformation of the file ("Gps.SetOut1"), one block per
// reference station ("Gps.SetOut2": the reference point and one line per staked point with measured and recorded
// values, nominal coordinates of the project on request, the differences computed from them and the quality of
// the fix) and an end block ("Gps.SetOut3").
//
// Mended: an ellipsoid without semi-axes (a or b of 0) gives no flattening and eccentricities (0) instead of a
// division by zero.

#include <QString>
#include <cstdint>

class KxFeedback;
class KxGpsFile;
class KxProject;
class KxReportHeader;
class KxReports;

/// What the report sheet hands the run.
struct KxGpsSetOutRun
{
    QString file;       ///< full name of the GNSS file
    unsigned type = 0;  ///< GNSS file type number
    int heights = 0;    ///< put the recorded height differences into the report
    int nominal = 0;    ///< take nominal coordinates from the project
};

class KxGpsSetOutReport
{
public:
    /// `project` (may be null) gives the nominal points.
    KxGpsSetOutReport(KxReports& reports, KxFeedback& feedback, const KxProject* project);

    /// Writes the report; 1 when it was written (also for a file that cannot be opened or holds no reference
    /// point), 0 when a template is missing or the type has no reader.
    int ListGpsSetOut(const KxGpsSetOutRun& run, const KxReportHeader& header);

private:
    int ReadRecords(KxGpsFile& reader, const KxGpsSetOutRun& run);
    void SetTransformation(KxGpsFile& reader);
    void SetReference(KxGpsFile& reader, const QString& name);
    void ListRover(KxGpsFile& reader, const QString& name, const KxGpsSetOutRun& run);

    KxReports& m_reports;
    KxFeedback& m_feedback;
    const KxProject* m_project;
};
