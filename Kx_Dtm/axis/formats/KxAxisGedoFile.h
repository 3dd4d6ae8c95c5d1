#pragma once
// KxAxisGedoFile: one alignment as a pair of Trimble GEDO text files (format code 2004; gradient code 2104): the
// horizontal file "TDT" of one element a line and the optional gradient file "HDT" of the same name beside it.
//
// TDT line: fields separated by blanks (runs of blanks one separator): start station, start x (east), start y
// (north), start direction (gon), type code, length, radius at the start, radius at the end (m, signed, 0 straight).
// Types: 0 straight, 1 arc (end radius = start radius), 2 clothoid, 4 Bloss curve, 11 cubic parabola of the RIC
// kind, 7 station equation (station, x, y of the point where the new station counts), 9 end (reading stops); any
// other type is written to the error file (16034) and fails the load (16085 closes the summary). A first line of
// zeros is skipped; each element stands by its own start point and direction. HDT: the count n of gradient
// elements, then n + 1 vertices (station, elevation, radius of the rounding: negative for a crest, 0 none; the
// last written as 999); the file must hold exactly n + 2 lines (18035 otherwise).
//
// Reading (Read): both files, then the user names the alignment (KxAxisGedoDecision); the station equations go to
// the collection with the alignment (KxAxisLoadAddition). Writing (Write): the line of zeros, the elements and the
// end line; S-shaped transitions, their halves and the plain cubic parabola stop the save (18441). The TDT file is
// committed only after the HDT file was written; an existing HDT beside the target is asked about first, and an
// alignment without gradient asks whether an HDT of its name is deleted (KxAxisFilePair).
//
// Units: metres, gon (clockwise from north), curvature 1/m (positive: curving to the right). UI thread only.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxReports;
struct KxAxisLoadAddition;

class KxAxisGedoFile
{
public:
    static constexpr int kCode = 2004;
    static constexpr int kGradientCode = 2104;
    /// The closing text of the load summary when the reader reported errors.
    static constexpr unsigned kErrorsText = 16085;

    /// The error file the reader writes to (not owned; null: none).
    void SetReports(KxReports* reports) { m_reports = reports; }

    /// The dispatch's entry: reads the pair of the path into one new alignment named by the user, appended to
    /// `axes` with its station equations in `additions`; 1, or 0 after telling the feedback (the options are not
    /// used; may be null).
    int Read(const QString& path, const int options[3], KxFeedback& feedback,
             std::vector<std::unique_ptr<KxAxis>>& axes, std::vector<KxAxisLoadAddition>& additions);
    /// Writes the first alignment of `axes` as the pair of the path; 1 when written (also for an alignment without
    /// horizontal elements, which writes nothing), 0 on refusal (18441), a cancel or a write failure (the old files
    /// kept).
    int Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback);
    /// The closing text of the last read's summary: 16085 when it reported errors, else 0.
    unsigned ClosingText() const { return m_errors > 0 ? kErrorsText : 0u; }

    // ---- The parts ----------------------------------------------------------------------------------------------

    /// The horizontal and gradient file of a chosen path: its extension replaced by "TDT" and "HDT".
    static void PairPaths(const QString& path, QString& horizontalPath, QString& verticalPath);
    /// Reads the horizontal file and, when the gradient path names a file that is not empty, the gradient file; the
    /// station equations are appended as triples (x, y, station). 1, or 0.
    int LoadGEDO(KxAxis& axis, const QString& horizontalPath, const QString& verticalPath,
                 std::vector<double>& equations, int report);
    /// The elements of the TDT file; 1 when at least one was appended and no error was reported.
    int LoadGEDOHz(KxAxis& axis, const QString& path, std::vector<double>& equations, int report);
    /// The gradient of an HDT file (also gradient code 2104); 1 when at least one element was appended.
    static int LoadGEDOVt(KxAxis& axis, const QString& path);
    /// The lines of the TDT file; false after 18441 when an element kind cannot be written.
    static bool HorizontalLines(const KxAxis& axis, KxFeedback& feedback, QStringList& lines);
    /// The lines of the HDT file.
    static QStringList GradientLines(const KxAxis& axis);

private:
    /// The count line of the gradient file against its line count; false after 18035 (or without message when the
    /// file cannot be opened).
    static bool CheckGradientCount(const QString& path, KxFeedback& feedback);

    KxReports* m_reports = nullptr;
    int m_errors = 0;
};
