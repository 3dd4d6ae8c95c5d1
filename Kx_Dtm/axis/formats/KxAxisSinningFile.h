#pragma once
// KxAxisSinningFile: one alignment in the two text files of the Sinning format (format code 2012, gradient code
// 2109): the horizontal elements in "*.TRA", the gradient in "*.LGS" beside it. The operations keep the names the
// format's users know them by (LoadZeiss, SaveZeiss, the name dialog KxAxisLoadZeissDialog): they read and write
// Sinning files.
//
// Both files carry the marker line "Formatversion = 2.11" (a line beginning with "F" whose digits read 2.11 within
// 0.01); every line up to it is passed over. A line is split into words at runs of blanks. TRA element lines begin
// with their code: "G" straight, "B" arc (R2 taken equal to R1), "K" clothoid (all of curvature law 1), "L" Bloss
// curve, "S" S-shaped transition; words 1-7: start station, x, y, start direction, length, R1, R2 (a radius of at
// most 0.0002 m in magnitude is no curvature). LGS vertex lines begin with a blank: elevation, station, grade (per
// mille, not read) and the rounding radius at the vertex (its sign, negative at a crest, is not read).
//
// Reading (Read): the pair of the chosen name (TRA and LGS, found without regard to case), the marker of both
// (18030 when one is missing; an empty LGS file is no gradient), the elements, then the name in the name dialog
// (KxAxisNameDecision 18030, proposed: the file's base name); only a confirmed name adds the alignment. An alignment
// without elements is not added (1004). Writing (Write): the header (16044, 16045) and one line per element and
// vertex in fixed number masks; elements without a code (the halves of S-shaped transitions, cubic parabolas) get
// a blank code, which the reader skips (the save warns of them, 18405). Both files are saved as a pair
// (KxAxisFilePair).
//
// Units: metres, gon (clockwise from north), x east, y north, a radius signed as its curvature (positive: curving
// right). UI thread only.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxReports;

class KxAxisSinningFile
{
public:
    /// Where the alignments' checks write their findings (not owned; null: nowhere).
    void SetReports(KxReports* reports) { m_reports = reports; }

    static constexpr int kCode = 2012;
    static constexpr int kGradientCode = 2109;

    /// The dispatch's entry: reads the pair of the path into one new alignment appended to `axes`; 1, or 0 (after
    /// telling the feedback, or when the name was not confirmed). The options are not used (may be null).
    int Read(const QString& path, const int options[3], KxFeedback& feedback,
             std::vector<std::unique_ptr<KxAxis>>& axes);
    /// Writes the one alignment of `axes` (the first; the dispatch narrows the selection) as the pair of the path;
    /// 1 when written (also for an alignment without horizontal elements, which writes nothing), 0 on a cancel, an
    /// overflow or a write failure (the old files kept).
    int Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback);

    // ---- The parts ------------------------------------------------------------------------------------------

    /// Whether the file holds the marker line; false (18030, "AxisFile", when report is set) when it has none or
    /// cannot be read.
    static bool CheckMarker(const QString& path, bool report, KxFeedback& feedback);
    /// Reads both files into the empty alignment: the elements, and the gradient when the gradient path names a
    /// file that is not empty; without gradient 1 when the marker was found, else the join check's result.
    static int LoadZeiss(KxAxis& axis, const QString& hzPath, const QString& vtPath);
    /// The elements of a TRA file after its marker; 1 when the marker was found.
    static int LoadZeissHz(KxAxis& axis, const QString& path);
    /// The gradient of an LGS file after its marker (also gradient code 2109); 1 when the marker was found.
    static int LoadZeissVt(KxAxis& axis, const QString& path);
    /// The lines of the TRA file; false after a note when a number does not fit its mask.
    static bool SaveZeissHz(const KxAxis& axis, KxFeedback& feedback, QStringList& lines);
    /// The lines of the LGS file; false after a note when a number does not fit its mask.
    static bool SaveZeissVt(const KxAxis& axis, KxFeedback& feedback, QStringList& lines);
    /// The words of a line: split at runs of blanks, leading blanks passed over.
    static QStringList Words(const QString& line);

private:
    KxReports* m_reports = nullptr;
};
