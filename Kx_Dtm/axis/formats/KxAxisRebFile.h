#pragma once
// KxAxisRebFile: alignments in the fixed-column records of the REB data interface - data type 040 (main points of
// the horizontal alignment, format code 2002), data type 050 (curvature band, code 2003), data type 021 (gradient
// vertices, in the same file or a file of its own) and the name record 00. Every record is one text line whose first
// columns give the data type; columns are counted from 1.
//
// Reading (Read): the file's alignment names are gathered (GatherNames: name records, else "ANr " and the alignment
// number of columns 4-5; a 050 file is named by its name records only); a file that names none is read under the
// substitute name (SetSubstituteName: the collection's next free name) after warning 18411 (040) or 18412 (050).
// The file is read and parsed once; each name then takes its records from the lines read (LoadDataType40,
// LoadDataType50), a 040 alignment walking only its own lines and name records (linear in the file).
// A name that gives no alignment fails the whole read (the alignments read before it stay in `axes`).
//
// 040 records: a main point per element start and the end, in metres and gon when the text from column 6 holds a
// "." or a ",", else integers (mm, radius 0.1 mm, direction 1e-7 gon); each element from one main point to the next
// is built by the main point rule (KxAxisRebElement). The records of one alignment number must stand together: a
// second run of them stops the reading (16084, the first run stays). A 021 record is a gradient vertex.
// 050 records: one element per record, integers in mm; the chain starts at SetStartPoint (1000, 1000 unless set),
// direction 100 gon, and follows each element's end unless the record reaches column 80 with position and direction.
// Lines beginning with "**" are comments. Field errors go to the error file (16078) and the reading goes on.
//
// Writing (Write): per alignment in order the name record (save option 1), the records of the data type, then with
// save option 2 the 021 records (save option 3: with decimal point in metres, else whole mm). The 040 alignment
// number follows the digits of the name (AxisNumber); alignments of one save that get the same number while the name
// record is off would read back as one, so the save asks first ("&Weiter", "&Abbrechen"). All lines are made before
// the file is opened and written into a temporary file beside the target that replaces it only when complete
// (KxFile): a stop or a failure leaves the old file.
//
// The dispatch shows the save options (KxAxisSaveD40Dialog) and the 040 load options (KxAxisLoadD40Dialog) and
// hands them over; the save warnings of the collection stay with the dispatch.
//
// Units: metres, gon (clockwise from north), curvature 1/m (positive: curving to the right). UI thread only.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxFile;
class KxReports;

class KxAxisRebFile
{
public:
    /// The alignment format codes and the gradient file codes of the data types.
    static constexpr int kCode040 = 2002;
    static constexpr int kCode050 = 2003;
    static constexpr int kGradient021 = 2101;
    static constexpr int kGradient040 = 2102;
    static constexpr int kGradient050 = 2103;
    /// The load options (KxAxisLoadD40Dialog): name from the file name, also the 021 gradient file, circular
    /// gradient roundings. The save options (KxAxisSaveD40Dialog): name record, gradient 021, gradient with decimal
    /// point in metres.
    static constexpr int kNameFromFile = 0;
    static constexpr int kWithGradientFile = 1;
    static constexpr int kCircularRoundings = 2;
    static constexpr int kNameRecord = 0;
    static constexpr int kWithGradient = 1;
    static constexpr int kDecimalPoint = 2;

    /// A reader and writer of the data type of the format code (2002 or 2003).
    explicit KxAxisRebFile(int format);

    /// Where the findings go (the error file; not owned). Null, the start: none.
    void SetReports(KxReports* reports) { m_reports = reports; }
    /// The name of a file that names no alignment (the collection's next free name); "1" unless set.
    void SetSubstituteName(const QString& name) { m_substitute = name; }
    /// The start of a 050 chain (m): the project's extent's first easting and the mean of its northings.
    void SetStartPoint(double x, double y);
    /// The three save options (name record, gradient, decimal point); all 0 unless set.
    void SetSaveOptions(const int options[3]);
    /// Gradient loading: the readers take only the 021 records; the horizontal elements of the axis stay as they
    /// are (no 040 or 050 element is added and the chain is not smoothed).
    void SetGradientOnly(bool gradientOnly) { m_gradientOnly = gradientOnly; }

    /// Reads the alignments of the file with the three load options (040 only; null: none) and appends them to
    /// `axes`; 1 when every name gave an alignment, 0 after telling the feedback why.
    int Read(const QString& path, const int options[3], KxFeedback& feedback,
             std::vector<std::unique_ptr<KxAxis>>& axes);
    /// Writes the alignments into the file; 1 when all were written, 0 on a write failure or when the user stops
    /// at the question about equal numbers (the old file then stays).
    int Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback);

    // ---- The parts of a read and a write --------------------------------------------------------------------

    /// The lines of a file parsed once (defined with the reader).
    struct Parsed;

    /// The distinct alignment names of the file for the code (2002, 2003, or the gradient code 2101) in the order
    /// of first appearance; with gradientMode only names that carry 021 records. fromNameRecords (may be null)
    /// receives 1 when the names came from name records. The options (may be null) are the load options. The
    /// number of names (0 when the file cannot be opened).
    static int GatherNames(const QString& path, int code, QStringList& names, int* fromNameRecords, int gradientMode,
                           const int* options);
    /// Reads the 040 and 021 records of the alignment of the axis's name (acceptGradientOnly: also from a file of
    /// 021 records only); CheckLoaded(showMessages) of the axis, or 0.
    int LoadDataType40(KxAxis& axis, const QString& path, int showMessages, int fromNameRecords, int acceptGradientOnly,
                       const int* options, KxFeedback& feedback);
    /// Reads the 050 and 021 records of the file (every one, whatever names the file holds) into the axis.
    int LoadDataType50(KxAxis& axis, const QString& path, int showMessages, KxFeedback& feedback);
    /// The 040 records of the alignment (with the name record and the gradient as the options say) at the file's
    /// end; 1 (also for an alignment without horizontal elements, which writes nothing), 0 when a line failed.
    static int SaveDataType40(const KxAxis& axis, KxFile& file, int number, const int options[3]);
    /// The same for data type 050.
    static int SaveDataType50(const KxAxis& axis, KxFile& file, const int options[3]);
    /// The 050 records of the alignment without name record and gradient, appended to the lines.
    static void AppendDataType50(const KxAxis& axis, QStringList& lines);
    /// The 021 records of the gradient (nothing without one).
    static int SaveGradient(const KxAxis& axis, KxFile& file, int number, int withDecimalPoint);
    /// The 040 alignment number of the name: the integer of all its digits (negative with a "-" before the first
    /// one) reduced to 0-99; the counter when the name holds no digit or the number is 0.
    static int AxisNumber(const QString& name, int counter);
    /// The numbers of the alignments saved in this order (the counter runs 1..99, then again from 1).
    static std::vector<int> AxisNumbers(const std::vector<const KxAxis*>& axes);

private:
    struct Pass;
    /// The parsed lines of the file (those of the file being read by Read); null when it cannot be opened.
    std::shared_ptr<const Parsed> Load(const QString& path) const;
    static int GatherNames(const Parsed& parsed, const QString& path, int code, QStringList& names,
                           int* fromNameRecords, int gradientMode, const int* options);
    /// Takes the 040 and 021 records of the axis's name from the lines; whether any was read.
    bool Walk(KxAxis& axis, const Parsed& parsed, int fromNameRecords, const QString& fileName,
              KxFeedback& feedback) const;
    /// Takes the record of line i for the axis; false when its 040 records stop here (a second run, 16084).
    bool TakeData(KxAxis& axis, const Parsed& parsed, qsizetype i, bool found, Pass& pass, KxFeedback& feedback) const;
    void AddVertex(KxAxis& axis, const QString& line, std::int64_t number, Pass& pass) const;
    void FormatError(std::int64_t number) const;

    int m_format;
    KxReports* m_reports = nullptr;
    QString m_substitute = QStringLiteral("1");
    double m_startX = 1000.0;
    double m_startY = 1000.0;
    int m_saveOptions[3] = {0, 0, 0};
    bool m_gradientOnly = false;
    /// The parsed lines of the file being read by Read, and its path.
    QString m_parsedPath;
    std::shared_ptr<const Parsed> m_parsed;
};
