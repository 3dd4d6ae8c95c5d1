#pragma once
// KxAxisProviFile: one alignment of ProVI as a pair of text files (format code 2011; gradient code 2108): the
// horizontal file, whose name begins with "A", and the gradient file of the same name with "T" in its place.
//
// The horizontal file comes in two layouts, told apart by the reader: the column layout of main points ("X" lines:
// element code in column 3, station 4-19, superelevation 20-28, radius 29-44, direction 60-73, x 74-89, y 90-105,
// track offset 129-135; "F" lines: a station gap), which the writer produces, and the keyword layout (chosen as
// soon as one line begins with "HP"): records of "#"-separated fields, the first the record kind ("HP" main point,
// "FE" "KO" "PU" elements, "UB" "UV" transitions of the method "METH", "3T" three arcs, "FV" nine parts, "F" station
// gap, "UDAT" superelevation), the others pairs "key=value". Only the keyword layout carries superelevations; they
// become a pavement book of the alignment (KxAxisLoadAddition). The gradient file: "X" lines of vertices (station
// 2-17, elevation 18-29, rounding radius 30-45 or, with 3 in column 73, the rounding length).
//
// Reading: a file chosen by its "A" or "T" name (any case) reads both files and names the alignment by the rest of
// the name up to its first "."; findings go to the error file (16034, 16035, 16036, 16043, 16061) and the load
// summary closes with 16042. Every part of a keyword record starts where the part before it ended; after a record
// the running position and station are the end of its last part; parts of no length are passed over. Lines of
// any length are read one at a time, so memory stays bounded by the elements made.
// Writing: the column layout; the "T" file is written before the "A" file is committed, an existing "T" file (and
// an existing target that the dispatch's "A" rename chose) is asked about, and an alignment without gradient asks
// whether a "T" file of its name is deleted (KxAxisFilePair).
//
// Units: metres, gon (clockwise from north), curvature 1/m (positive: curving to the right). UI thread only.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxFile;
class KxReports;
struct KxAxisLoadAddition;

class KxAxisProviFile
{
public:
    static constexpr int kCode = 2011;
    static constexpr int kGradientCode = 2108;
    /// The closing text of the load summary when errors were reported.
    static constexpr unsigned kErrorsText = 16042;
    /// The number of value slots of a keyword record.
    static constexpr int kSlots = 17;
    /// Record kinds of the keyword layout.
    enum Kind : int
    {
        kNone = 0,
        kMainPoint = 1,
        kFE = 2,
        kKO = 3,
        kPU = 4,
        kTransition = 5,
        kThreeArcs = 6,
        kNineParts = 7,
        kGap = 8,
        kSuperelevation = 9,
    };

    /// The error file the reader writes to (not owned; null: none).
    void SetReports(KxReports* reports) { m_reports = reports; }
    /// The dispatch changed the chosen file name so that it begins with "A": an existing file of that name is
    /// asked about before it is replaced.
    void SetTargetRenamed(bool renamed) { m_renamed = renamed; }

    /// The dispatch's entry: reads the pair of the path into one new alignment appended to `axes`, with its
    /// station gaps and superelevations in `additions`; 1, or 0 after telling the feedback that nothing was done.
    int Read(const QString& path, const int options[3], KxFeedback& feedback,
             std::vector<std::unique_ptr<KxAxis>>& axes, std::vector<KxAxisLoadAddition>& additions);
    /// Writes the first alignment of `axes` as the pair of the path (the "A" file); 1 when written (also for an
    /// alignment without horizontal elements, which writes nothing), 0 on a cancel or a write failure.
    int Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback);

    // ---- The parts ----------------------------------------------------------------------------------------------

    /// The horizontal file, the gradient file and the alignment name of a chosen path.
    static void PairPaths(const QString& path, QString& horizontalPath, QString& verticalPath, QString& name);
    /// The gradient file of a horizontal file: its first letter replaced by "T".
    static QString GradientPathOf(const QString& horizontalPath);
    /// Reads both files into the empty alignment; gaps and superelevations go into the addition. 1, or 0.
    int LoadProvi(KxAxis& axis, const QString& horizontalPath, const QString& verticalPath,
                  KxAxisLoadAddition& addition, int report);
    /// The column layout; 1 when an element was made.
    int LoadProviHz(KxAxis& axis, KxFile& file, std::vector<double>& gaps, int report);
    /// The keyword layout; 1 when the alignment has a horizontal element afterwards.
    int LoadProviHzNew(KxAxis& axis, KxFile& file, KxAxisLoadAddition& addition, int report);
    /// The record kind of one keyword line (Kind) and its 17 value slots; a value that is no number (a character
    /// that belongs to none, digits apart) leaves NaN in its slot.
    static int LoadProviHzLine(QStringView line, double values[kSlots]);
    /// Whether a slot of a keyword record holds a value that is no number.
    static bool HasUnreadValue(const double values[kSlots]);
    /// The gradient file (also gradient code 2108); 1 when a record was read.
    int LoadProviVt(KxAxis& axis, KxFile& file, int report);
    /// The lines of the horizontal file.
    static QStringList HorizontalLines(const KxAxis& axis);
    /// The lines of the gradient file.
    static QStringList GradientLines(const KxAxis& axis);

private:
    KxReports* m_reports = nullptr;
    bool m_renamed = false;
    QString m_fileName;
};
