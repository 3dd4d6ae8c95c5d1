#pragma once
// KxAxisGsiFile: one alignment as a pair of Leica GSI road files (format codes 2008 GSI8 and 2009 GSI16): the
// horizontal file ("ALN" file) of element start points and the optional gradient file ("PRF" file) of vertical
// break points, beside it in the same folder, named with "PRF" in place of the first three letters "ALN".
//
// A line is a run of fixed-width words (16 characters in GSI8, 24 in GSI16, a GSI16 line begins with "*"): word
// index in positions 1-2, the unit digit in position 6, the sign in position 7, the zero-padded data, one blank.
// Words 41 (name) and 42 ("HZALIGNM", "VALIGNM") make the header of the first line; element lines give station
// (11), type (71: STRAIGHT, CURVE, SPIRIN, SPIROUT, CURVEIN, CURVEOUT, EOP; gradient: STRAIGHT, PARABOLA, CURVE,
// EOP), first parameter (72), second radius (74), x (81), y (82) or elevation (83) of the point where the element
// begins; "EOP" gives the end. A word that carries a unit digit is converted by it; stations and parameters, which
// the files of this writer give without one, take the unit of the line's coordinate (a word with its own unit is
// converted once, by its own unit).
//
// Reading (Read): the chosen name with or without the "ALN" prefix leads to the same pair; a missing or empty
// gradient file loads the alignment without gradient. Transitions are placed in two passes: first with start
// direction 0, then turned by the angle between the file's chord and the computed one. A GSI8 file asks the
// addition constant (KxAxisGsiDecision); a cancel fails the load.
//
// Writing (Write): S-shaped transitions are split at their zero-curvature station (PrepareLeica; 16080 when a part
// cannot be made). All lines are made before any file is touched: a number too wide for its field (coordinates,
// stations, radii, parameters, elevations) gives 16049 in the error file and fails the save with both old files
// kept. The pair is saved as KxAxisFilePair saves one: the horizontal file is committed only after the gradient
// file was written, so a failed save never leaves a new horizontal file beside an old gradient. An existing
// gradient file beside the target, and an existing target that the dispatch's "ALN" rename chose
// (SetTargetRenamed), are asked about with the file's question ("Ausgabedatei %s gibt es schon.|&Überschreiben|
// &Neuer Name..."); an alignment without gradient asks whether an existing gradient file of its name, which a
// later load would pair with it, is deleted. Both files go through temporary files and renames.
//
// Units: metres, gon (clockwise from north), curvature 1/m (positive: curving to the right). UI thread only.

#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxReports;

class KxAxisGsiFile
{
public:
    /// Where the alignments' checks write their findings (not owned; null: nowhere).
    void SetReports(KxReports* reports) { m_reports = reports; }

    static constexpr int kCodeGsi8 = 2008;
    static constexpr int kCodeGsi16 = 2009;
    /// The gradient file code of the "PRF" file.
    static constexpr int kGradientCode = 2106;

    /// A reader and writer of the variant of the format code (2008 or 2009; the reader finds the variant in the
    /// file itself).
    explicit KxAxisGsiFile(int format);

    /// The project's extent, which the addition constant is proposed from; none unless set.
    void SetProjectExtent(const KxRect& extent);
    /// The dispatch changed the chosen file name so that it begins with "ALN": an existing file of that name is
    /// asked about before it is replaced (the file dialog asked only about the name chosen).
    void SetTargetRenamed(bool renamed) { m_renamed = renamed; }

    /// The dispatch's entry: reads the pair of the path into one new alignment appended to `axes`; 1, or 0 after
    /// telling the feedback (the options are not used; may be null).
    int Read(const QString& path, const int options[3], KxFeedback& feedback,
             std::vector<std::unique_ptr<KxAxis>>& axes);
    /// Writes the one alignment of `axes` (the first; the dispatch narrows the selection) as the pair of the path;
    /// 1 when written (also for an alignment without horizontal elements, which writes nothing), 0 on a cancel, an
    /// overflow or a write failure (the old files kept).
    int Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback);

    // ---- The parts of a read ----------------------------------------------------------------------------------

    /// The pair of files of a chosen path: folder + "ALN" + rest and folder + "PRF" + rest, where rest is the file
    /// name without a leading "ALN" (any case).
    static void PairPaths(const QString& path, QString& horizontalPath, QString& verticalPath);
    /// The gradient file beside a horizontal file: folder + "PRF" + its name without the first three characters.
    static QString GradientPathOf(const QString& horizontalPath);
    /// Reads the horizontal file, asks the GSI8 constant, then reads the gradient file when it exists and is not
    /// empty; the result of KxAxis::CheckLoaded(0), 0 on any failure.
    int LoadLeica(KxAxis& axis, const QString& horizontalPath, const QString& verticalPath, KxFeedback& feedback);
    /// The horizontal elements of the file (name from word 41); format receives 2008 or 2009. 1 when an element
    /// was made.
    static int LoadLeicaHz(KxAxis& axis, const QString& path, int& format);
    /// The gradient of a "PRF" file into the alignment (also gradient code 2106); 0 when the file cannot be read,
    /// has no "VALIGNM" header or gives no segment.
    static int LoadLeicaVt(KxAxis& axis, const QString& path);
    /// Word n (from 1) of the line: its word index (0 when the line is too short for it or the index is no
    /// number), the converted value, the text without leading "0" and the unit digit (-1 none).
    static int LoadLeicaWord(QStringView line, int n, double& value, QString& text, int& unit);
    /// The value of the unit digit in metres or gon (table 0 to 9; any other: unchanged).
    static double ConvertLeicaUnit(double value, int unit);

    // ---- The parts of a write ---------------------------------------------------------------------------------

    /// A text word ("...." and "+" before the text padded with "0").
    static QString FormatLeica(int wordIndex, const QString& text, int format);
    /// A number word (mm in GSI8, 0.1 mm in GSI16; unit digit 0 or 6 for word indices from 80 on); false in ok
    /// when the number does not fit its field.
    static QString FormatLeica(int wordIndex, double value, int format, bool* ok);
    /// A working copy of the alignment with every element whose curvature changes sign split at its zero (16080
    /// when a part cannot be made, "Axis"); null when the copy has no element.
    static std::unique_ptr<KxAxis> PrepareLeica(const KxAxis& axis, KxFeedback& feedback);
    /// The lines of the horizontal file relative to the constant; false after 16049 notes when a number does not
    /// fit (fileName names the file in them).
    static bool HorizontalLines(const KxAxis& prepared, const QString& name, int format, double cx, double cy,
                                const QString& fileName, KxFeedback& feedback, QStringList& lines);
    /// The lines of the gradient file; false after 16049 notes when a number does not fit.
    static bool GradientLines(const KxAxis& axis, int format, const QString& fileName, KxFeedback& feedback,
                              QStringList& lines);

private:
    bool AskConstant(int mode, const KxAxis& axis, KxFeedback& feedback, double& cx, double& cy) const;
    bool ChooseTargets(QString& horizontalPath, QString& verticalPath, bool withGradient, KxFeedback& feedback) const;

    int m_format;
    bool m_hasExtent = false;
    KxRect m_extent;
    bool m_renamed = false;
    KxReports* m_reports = nullptr;
};
