#pragma once
// KxAxisTrimbleFile: alignments in the Trimble DC record file (format code 2015; gradient code 2112): a text file
// of fixed-column records, any number of named alignments per file. Columns 1-2 give the record type, fields of 16
// columns start at 5, 21, 37 and 53. The header record "00NMSC" (version "V10-7", angle unit in column 41: "1"
// degrees, "3" mil, else gon; distance unit in column 42: "2" feet, "3" US survey feet, else metres; column 45 "1"
// swaps the coordinates of record 84) must come before any other record is taken. Record 28 names an alignment;
// 29 and 84 start its horizontal chain; 30 moves the point; 31 straight (direction, length), 32 arc (length,
// radius), 33 transition (length, radius) continuing direction and curvature; 34 starts the gradient; 35, 36 and
// 37 are vertical intersection points with a circular rounding (radius), a parabolic one (rounding length) or none.
//
// Reading: the names of the records 28 (GatherTrimbleNames; a version other than "V10-7" asks 18428 first), then
// one alignment per name (LoadTrimble). A record 33 with radius 0 that follows no record 32 ends at curvature 0.
// Writing: the header stamped with the time (SetTime; the current time unless set), then per alignment record 28,
// record 84 and the element records (S-shaped transitions split at zero curvature, as for Leica GSI), then 34 and
// 35/36/37 for the gradient (a rounding of 1e-5 or less as 37). Through a temporary file and a rename (KxFile).
//
// Units: metres, gon (clockwise from north), curvature 1/m (positive: curving to the right). UI thread only.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxFile;
class KxReports;

class KxAxisTrimbleFile
{
public:
    /// Where the alignments' checks write their findings (not owned; null: nowhere).
    void SetReports(KxReports* reports) { m_reports = reports; }

    static constexpr int kCode = 2015;
    static constexpr int kGradientCode = 2112;
    /// Name listing modes: every alignment, or only those with a gradient.
    static constexpr int kAllNames = 0;
    static constexpr int kGradientNames = 1;

    /// The time of the header's stamp; the current time unless set.
    void SetTime(const QDateTime& time) { m_time = time; }

    /// The dispatch's entry: one alignment per name of the file appended to `axes`; 1 when every name gave one, 0
    /// without names (no message) or when one failed (the options are not used; may be null).
    int Read(const QString& path, const int options[3], KxFeedback& feedback,
             std::vector<std::unique_ptr<KxAxis>>& axes);
    /// Writes the header and every alignment; 1 when all were written, 0 on a write failure (the old file kept).
    int Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback);

    // ---- The parts ------------------------------------------------------------------------------------------

    /// Appends the names of the records 28 (mode 1: those followed by a record 34 before the next 28); the number
    /// of names, 0 when the file cannot be opened. A header of another version asks 18428 ("Axes").
    static int GatherTrimbleNames(const QString& path, QStringList& names, int mode, KxFeedback& feedback);
    /// Reads the records of the alignment of the axis's name (horizontal 0: only its gradient); the result of
    /// KxAxis::CheckLoaded(0), 0 when the file cannot be opened.
    static int LoadTrimble(KxAxis& axis, const QString& path, int horizontal);
    /// The gradient of the alignment named by the user (gradient code 2112): the names with a gradient, one chosen
    /// (KxAxisFileFormats::SelectAxisName with the help id when several), the axis renamed to it and its gradient
    /// read. 1, or 0.
    static int LoadTrimbleGradient(KxAxis& axis, const QString& path, unsigned helpId, KxFeedback& feedback);
    /// Appends record 28 and the records of the alignment at the file's end; 1 (also for an alignment without
    /// horizontal elements, which writes nothing), 0 when a line failed or no working copy could be made.
    static int SaveTrimble(const KxAxis& axis, KxFile& file, KxFeedback& feedback);
    /// The lines SaveTrimble writes; false when no working copy could be made.
    static bool AxisLines(const KxAxis& axis, KxFeedback& feedback, QStringList& lines);
    /// The header record stamped with the time.
    static QString HeaderLine(const QDateTime& time);
    /// A number in 16 columns, left-aligned, with the decimals.
    static QString FormatTrimble(double value, int decimals);

private:
    QDateTime m_time;
    KxReports* m_reports = nullptr;
};
