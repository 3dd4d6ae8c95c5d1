#pragma once
// KxGPSfile: the conversion of receiver and office GNSS baseline files (types 10 to 28) into the native GNSS
// baseline file (the 8-file). A format reader fills the baseline table, one row per baseline, from each chosen
// file; WriteStandard groups the rows by reference point (a position 500 m or more from the group's first makes a
// station of its own), checks them and writes the 8-file through a temporary file renamed over the target.
//
// Readers are functions or classes of their own that fill a KxGPSfile through AddBaseline and stop with
// ReportError (file, line, reason). A reader is registered for its types with RegisterReader; Convert runs the
// registered reader of the type over every chosen file. Values of -99 or below mean "not given" (kNotGiven).
//
// Families: the table and the conversion in KxGPSfile.cpp, the writing stage in KxGPSfileWrite.cpp, the messages
// in KxGPSfileTexts.cpp. The option dialogs and the run from them are KxGpsReformat's (gps/ui).

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class KxDatum;
class KxFeedback;
class KxGPSfile;
class KxObjectTypes;
class KxReports;

/// One baseline of the conversion table.
struct KxGpsBaselineRow
{
    QString refName;           ///< reference point name as read (trimmed when written)
    QString roverName;         ///< rover point name as read
    QString refInfo;           ///< object information of the reference point (object-type text form), may be empty
    QString roverInfo;         ///< object information of the rover point, may be empty
    double ref[3] = {0, 0, 0}; ///< WGS 84 geocentric position of the reference point (m); 0 when not given
    double d[3] = {0, 0, 0};   ///< dX, dY, dZ from the reference point to the rover (m)
    double s[3] = {0, 0, 0};   ///< sX, sY, sZ (m)
    double ratio = -99.9;      ///< ambiguity ratio; -99.9 not given
    double start = -99.9;      ///< start as a day number of KxTime; -99.9 not given
    double end = -99.9;        ///< end as a day number; -99.9 not given
    double heights[2] = {-99.9, -99.9}; ///< antenna heights on the reference point and the rover (m); -99.9 not given
    std::uint64_t file = 0;             ///< index of the input file in the file list (set by Convert)
};

/// Where and why a reader stopped.
struct KxGpsReadError
{
    QString file;
    std::int64_t line = 0; ///< 1-based line (or record) number, 0 when none applies
    QString reason;
};

/// What the option dialog of a format hands to the conversion and its reader.
struct KxGpsFormatOptions
{
    QString target;      ///< the 8-file to write
    bool append = false; ///< append to an existing 8-file instead of replacing it
    bool report = false; ///< "P&rotokoll erstellen"
    bool pku = false;    ///< point-name and object-type conversion through pkuFile
    QString pkuFile;
    int leicaReport = 0; ///< the second option of the Leica dialog (type 16)
    bool head = true;    ///< the "!" head with program, date and column legend
    QVariantMap values;  ///< the format's own options by key, as its dialog names them
};

/// One line of the conversion report ("Gps.Reformat"): an input file that supplied rows.
struct KxGpsConvertFile
{
    int number = 0; ///< file number + 1
    QString path;
    std::int64_t rows = 0;
};

class KxGPSfile
{
public:
    /// A value of this or below is "not given".
    static constexpr double kNotGiven = -99.9;
    static bool IsGiven(double value) { return value > -99.0; }
    /// US survey foot in metres.
    static constexpr double kFoot = 0.3048006096;
    static constexpr int kNameWidth = 16;
    /// The native type: no conversion.
    static constexpr unsigned kNativeType = 5;

    /// Reads one file into the table. False only when the conversion must stop (after ReportError); a file
    /// without baselines is reported (NoBaselines) and gives true.
    using Reader = std::function<bool(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options)>;
    /// A report of the type on the sorted table before the writing (the Leica antenna report).
    using SortedReport = std::function<void(KxGPSfile& table, const KxGpsFormatOptions& options)>;

    explicit KxGPSfile(const KxDatum* datum = nullptr, KxFeedback* feedback = nullptr);
    ~KxGPSfile();
    KxGPSfile(const KxGPSfile&) = delete;
    KxGPSfile& operator=(const KxGPSfile&) = delete;

    /// The module tag of the messages ("GpsData").
    static const QString& Module();
    /// The messages of the conversion (string table of the geodetic library).
    static QString Text(unsigned id);

    const KxDatum* GetDatum() const { return m_datum; }
    KxFeedback& Feedback() const;
    void SetFeedback(KxFeedback* feedback) { m_feedback = feedback; }
    /// The list file of the conversion report ("Gps.Reformat"); without one no report is written.
    void SetReports(KxReports* reports) { m_reports = reports; }
    KxReports* GetReports() const { return m_reports; }
    /// The object types whose PKU table converts names and object infos when the options ask for it.
    void SetObjectTypes(KxObjectTypes* types) { m_types = types; }

    // ---- Readers ------------------------------------------------------------------------------------------

    /// Registers the reader (and the optional sorted-table report) of a type; a later registration replaces it.
    static void RegisterReader(unsigned type, Reader reader, SortedReport sortedReport = {});
    static void UnregisterReader(unsigned type);
    static bool HasReader(unsigned type);
    /// True for the types 10, 11, 14 and 15, whose names lose their leading zeros.
    static bool BlanksZeros(unsigned type);

    // ---- The table ----------------------------------------------------------------------------------------

    /// Appends a row. False when memory runs out: message 1000 is given, the table is emptied and the
    /// conversion loads nothing; the reader then returns false.
    bool AddBaseline(const KxGpsBaselineRow& row);
    std::int64_t GetCount() const { return static_cast<std::int64_t>(m_rows.size()); }
    const KxGpsBaselineRow& GetRow(std::int64_t index) const { return m_rows.at(static_cast<std::size_t>(index)); }
    KxGpsBaselineRow& GetRowPtr(std::int64_t index) { return m_rows.at(static_cast<std::size_t>(index)); }
    void RemoveAll() { m_rows.clear(); }
    /// Removes the rows from `count` on (a reader drops what it added of a broken record).
    void Truncate(std::int64_t count);

    /// Solutions with a ratio not above it are skipped by the readers that select solutions (0).
    double GetMinimumRatio() const { return m_minimumRatio; }

    // ---- Reader messages ----------------------------------------------------------------------------------

    /// A reader stops: the error naming the file, the line and the reason is noted (21497) and kept.
    void ReportError(const QString& file, std::int64_t line, const QString& reason);
    /// A file without baselines: message 21400 with the format's help context.
    void NoBaselines(const QString& file, unsigned helpId = 0);
    const QList<KxGpsReadError>& GetErrors() const { return m_errors; }
    /// Right-aligned in the 16-character name field: the last 16 characters of the trimmed name.
    static QString FieldName(const QString& name);

    // ---- The conversion -----------------------------------------------------------------------------------

    /// Runs the reader of the type over each file (in order), then WriteStandard. False when nothing was
    /// written: no reader or type 21 (21409), every file failed, a reader stopped, or the writing failed. A
    /// reader that stopped leaves the target untouched (21499).
    bool Convert(unsigned type, const QStringList& files, const KxGpsFormatOptions& options);
    const QStringList& GetFiles() const { return m_files; }
    /// The input files that supplied rows to the last conversion, for the conversion report.
    const QList<KxGpsConvertFile>& GetConvertedFiles() const { return m_converted; }

    /// Groups, checks and writes the table into options.target (temp + rename; append keeps the old lines).
    /// False when the table is empty or the writing failed.
    bool WriteStandard(unsigned type, const KxGpsFormatOptions& options);
    /// The lines WriteStandard writes (without line ends and head), for the writer and the tests.
    QStringList FormatStandard(unsigned type, const KxGpsFormatOptions& options);

    /// Replaces leading blanks and zeros of the name by blanks, stopping at the first other character; the
    /// number replaced.
    static int BlankLeadingZeros(QString& name, int width = kNameWidth);

    /// The split radius (500 m), spread limit (100 m) and the sigma limit of a vector of `length` metres.
    static constexpr double kSplitRadius = 500.0;
    static constexpr double kSpreadLimit = 100.0;
    static double SigmaLimit(double length) { return (2.0 + 1.0 * length / 1000.0) * 20.0 / 1000.0; }

private:
    using LineSink = std::function<void(const QString&)>;

    void OutOfMemory();
    bool ReadFiles(const Reader& reader, const KxGpsFormatOptions& options);
    bool StopConversion(const QString& path);
    /// Notes 21311 for every file that supplied no row; remembers the others.
    void ReportEmptyFiles(unsigned type);
    /// The conversion report: the format, the 8-file and one line per file that supplied rows.
    void WriteReport(unsigned type, const QString& target);
    /// Steps of the writing stage (KxGPSfileWrite.cpp).
    void TakeReferenceInfos();
    void PrepareNames(bool blankZeros, bool pku);
    /// The name and its info text through the PKU table (field name to office name).
    void ConvertPku(QString& name, QString& info) const;
    void ReportEqualFieldNames() const;
    /// The row order by reference name; groupEnds: the end of each group of equal names in it.
    std::vector<std::int64_t> SortedByReference(std::vector<std::int64_t>& groupEnds) const;
    void ForEachLine(unsigned type, bool pku, const LineSink& put);
    void WriteGroup(std::vector<std::int64_t>::iterator first, std::vector<std::int64_t>::iterator last,
                    const LineSink& put, QString& source);
    void WriteSourceComment(std::uint64_t file, bool newStation, const LineSink& put, QString& source) const;
    QString FormatBaseline(const KxGpsBaselineRow& row) const;

    const KxDatum* m_datum = nullptr;
    KxFeedback* m_feedback = nullptr;
    KxReports* m_reports = nullptr;
    KxObjectTypes* m_types = nullptr;
    std::deque<KxGpsBaselineRow> m_rows; // grows in blocks; rows never move
    QStringList m_files;
    QList<KxGpsReadError> m_errors;
    QList<KxGpsConvertFile> m_converted;
    double m_minimumRatio = 0.0;
    bool m_outOfMemory = false;
};
