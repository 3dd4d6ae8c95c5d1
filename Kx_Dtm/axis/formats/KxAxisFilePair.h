#pragma once
// KxAxisFilePair: saving the formats that keep one alignment in two files of one name (the horizontal file and the
// gradient file beside it: Leica GSI ALN/PRF, Sinning TRA/LGS, Toporail 2 ET/EP). The lines of both files are made
// before any file is touched; an existing sibling is asked about with the file's question before it is replaced,
// and both files go through temporary files: the first file is written into a temporary file beside it, the second
// file through its own temporary file and a rename, and only then the first one is renamed over its target, so that
// a failed save leaves both old files as they were (or, when the last rename fails, the new gradient beside the old
// horizontal file, which the file's message tells). An alignment without gradient asks whether an existing gradient
// file of its name, which a later load would pair with it, is deleted.
//
// UI thread only.

#include <QString>
#include <QStringList>

#include <functional>

class KxAxis;
class KxFeedback;

class KxAxisFilePair
{
public:
    /// Asks about an existing file with the file's question ("Ausgabedatei %s gibt es schon.|&Überschreiben|&Neuer
    /// Name..."); true when it does not exist or may be replaced, false when refused. A new name replaces the path.
    static bool AskExisting(QString& path, KxFeedback& feedback);
    /// Writes the lines into the file (through KxFile's temporary file and rename, lines ended by CR LF, end-of-file
    /// character 26) with KxFile's write mode (0 drops trailing blanks, 2 keeps them); false when the file could not
    /// be written (the old one kept).
    static bool WriteLines(const QString& path, const QStringList& lines, int writeMode, KxFeedback& feedback);
    /// Writes both files as the header says (second: the gradient file; an empty second path writes the first file
    /// alone); false when one could not be written.
    static bool WritePair(const QString& firstPath, const QStringList& firstLines, const QString& secondPath,
                          const QStringList& secondLines, int writeMode, KxFeedback& feedback);
    /// The file of the name as it lies in its folder: the name itself when it exists, else the one entry of the
    /// folder that differs from it only in case (the names of a pair are compared without case, as on the systems
    /// that write them), else the name.
    static QString OnDisk(const QString& path);
    /// The path with the extension (without dot) in place of its own, or added when it has none.
    static QString WithExtension(const QString& path, const QString& extension);
    /// Makes the lines of one file of the alignment; false after a note when a number does not fit.
    using LineMaker = std::function<bool(const KxAxis& axis, KxFeedback& feedback, QStringList& lines)>;
    /// Saves the alignment as the pair of the path and the gradient file with the extension beside it: nothing
    /// (1) without horizontal elements; the gradient file only with a gradient (an existing one asked about), else
    /// the question whether an old one is deleted. 1, or 0 on a cancel, an overflow or a write failure.
    static int SaveAxis(const KxAxis& axis, const QString& path, const QString& gradientExtension,
                        const LineMaker& horizontal, const LineMaker& gradient, KxFeedback& feedback);
    /// The question whether the gradient file beside an alignment without gradient is deleted (nothing when it
    /// does not exist); deletes it when the user says so.
    static void OfferToDelete(const QString& axisName, const QString& gradientPath, KxFeedback& feedback);
};
