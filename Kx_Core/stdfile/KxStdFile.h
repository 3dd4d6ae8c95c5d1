#pragma once
// KxStdFile: the base of every point and line file format of the suite (native K, L, V, 6 and
// network files, user-defined column formats, total-station and exchange formats).
//
// A text file (KxFile) that also knows its format type number, exchanges one coordinate record per
// line with its callers, checks a file line by line when it is opened for reading (Open mode 1),
// writes the standard comment block, reports the progress of long reads, and offers the static
// helpers that all formats share: the native record line formatter and scanner (FormatLine,
// ScanLine), name adaption, validity decoders, number formatters and column ranges.
//
// Coordinate record: name (16 characters, blank padded, no terminator), validity word (0x1 and 0x2
// together a known position, 0x1 alone a provisional one, 0x4 a valid height, 0x20 a header record,
// 0x10 an observation header), x east, y north, z height (metres; or what the format puts in these
// columns), object info and an extra text (observation, GNSS and profile layouts).
//
// Reading: Open(path, 1), Read with line numbers 1, 2, ... until a negative result, Close.
// Writing: Open(path, 4 replace / 5 append), SetComment, Write per record, Close.
//
// Mended faults (notes of this class):
//  * Read, ScanLine and FormatLine never look outside their buffers: a line number beyond the
//    counted lines answers -1, a short line reads as blanks.
//  * A record that cannot be formatted completely (a number too long for its column) is written with
//    what fits, counted, and reported once at Close (message 5624 style, module "StdFile"); Write
//    keeps its result 1 for such a record.
//
// UI thread only.

#include "files/KxFile.h"
#include "objects/KxObjectTypes.h"
#include "points/KxCoorRecord.h"

#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

class KxCoreServices;
class KxFeedback;
class KxIntArray;
class KxPointArray;
class KxRecordLine;
class KxReports;

class KxStdFile : public KxFile
{
public:
    /// Bits of the line table that the line check builds (one byte per line).
    enum LineFlag : unsigned char {
        kLineComment = 0x01,   ///< "!" in the first column (point files: also a line header marker)
        kLineEmpty = 0x02,     ///< the first 19 characters blank (point files: "0" with a blank name)
        kLineHeader = 0x04,    ///< header line of a line, axis, station or reference point
        kLineRecord = 0x08,    ///< data record
        kLineOldLayout = 0x10, ///< 8-character names, every column 8 positions further left
        kLineError = 0x20,     ///< the line produced an error message
    };

    /// Validity bits of a coordinate record.
    static constexpr std::uint32_t kValidPosition = 0x3;
    static constexpr std::uint32_t kValidHeight = 0x4;
    static constexpr std::uint32_t kObsHeader = 0x10;
    static constexpr std::uint32_t kHeaderRecord = 0x20;

    /// Characters of a record line buffer (FormatLine, ScanLine).
    static constexpr int kLineLength = 1024;
    /// Characters of a record name.
    static constexpr int kNameLength = 16;

    KxStdFile();
    ~KxStdFile() override;

    // ---- Record exchange (virtual, in slot order) ------------------------------------------------

    /// Reads record `line` (from 1): name (16 characters), validity, x, y, z, object info and extra
    /// text (each output may be null). The line's length, or a negative value at the end of the file
    /// or when the file is not open. A line that the check refused as no record comes back with validity 0.
    virtual std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y,
                              double* z, tag_OBJINFO* info, QString* text);
    /// Read of record `line` into a coordinate record: validity, x, y, z, object info and (withText) the extra
    /// text start empty, the name keeps its characters where the format writes none; the terminating 0 after
    /// the name is kept. Read's result.
    std::int64_t ReadRecord(std::int64_t line, KxCoorRecord& record, int withText = 0);
    /// Writes one record (name: 16 characters; info and text may be null). 1, or 0 on a write failure.
    virtual int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                      const tag_OBJINFO* info, const QString* text);
    /// Mode 1 reads and checks every line; any other mode opens through KxFile (4 replace, 5 append).
    /// 1 when open, 0 when not.
    virtual int Open(const QString& path, int mode);
    /// Closes the file (KxFile::Close's removal mode); frees the line table. KxFile::Close's result.
    virtual int Close(int mode = 0);
    /// Transformation parameters carried by the file; 0 here.
    virtual unsigned GetTransParams(int* first, int* second, int* third);
    /// Non-zero when the format carries transformation parameters; 0 here.
    virtual int HasTransParams();

    // ---- Construction and state ------------------------------------------------------------------

    void SetFileName(const QString& path) { m_fileName = path; }
    /// The full path used in messages: the opened file's, else the one set by SetFileName.
    QString GetFileName() const;
    int GetType() const { return m_nType; }
    void SetType(int type) { m_nType = type; }
    QString GetDescriptor() const { return m_descriptor; }
    /// True for the native types -1 to 7 and 9.
    bool IsNativeFile() const;
    /// Bit 0 readable in batch mode, bit 1 writable in batch mode.
    int CanBatch() const { return m_nBatch; }
    int HasLoadDialog() const { return m_bLoadDialog; }
    int HasSaveDialog() const { return m_bSaveDialog; }
    int CheckUniquePointNames() const { return m_bUniqueNames; }
    int CanHandleArcsInLines() const { return m_bArcsInLines; }
    /// 1 interactive (questions, sum reports, progress), 0 batch mode.
    void SetShowDialog(int interactive) { m_bInteractive = interactive; }
    int GetShowDialog() const { return m_bInteractive; }
    /// The feedback that gets the file's questions and progress (not owned; it must outlive its use here);
    /// null: KxFeedback::Silent().
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback& GetFeedback() const;
    /// Number of lines counted by Open in mode 1.
    std::int64_t GetLineCountOfFile() const { return m_nLines; }
    /// The number-format messages that Read has written to the error file since the file was made.
    std::int64_t GetNumberErrorReports() const { return m_nNumberErrorReports; }
    /// The line table byte of `line` (from 1); 0 outside the table or without a table.
    unsigned char GetLineFlags(std::int64_t line) const;

    // ---- Raw text access --------------------------------------------------------------------------

    /// KxFile::Read of line `line` into `buffer` (`size` characters) in `form`.
    std::int64_t Read(char16_t* buffer, std::uint64_t size, std::uint64_t line, int form);
    /// KxFile::Write with the byte-order-mark flag set.
    int Write(const char16_t* text, std::int64_t length, int layout);
    int Rewind() { return KxFile::Rewind(); }

    // ---- Comments -------------------------------------------------------------------------------

    /// Writes the comment block of `kind` (0 to 4) when the file is native and core setting COMMENT
    /// is on; wrap breaks the text at 84 characters. 1, or 0 when a write failed.
    int SetComment(const QString& text, int kind, int wrap);
    int SetComment(unsigned stringId, int kind, int wrap);
    /// "! Folgende Daten wurden von <program> am <date> um <time> erzeugt." without "! ".
    static QString GetCommentLine();
    /// The program as the comment lines name it: its name (GetProgramName) and its module date (" 01/27").
    static QString GetProgramTitle();
    /// The suite's name of the running program, which the files it writes carry (not its executable's name).
    static QString GetProgramName();

    // ---- Static helpers --------------------------------------------------------------------------

    /// Coordinate validity digit: position bits (c & 3 when both set, else 0) and height bit (c & 4).
    static void GetCorValidity(char16_t digit, short* position, short* height);
    /// Observation validity digit ("9" counts as ":"): bits c & 1, c & 2 and c & 4.
    static void GetObsValidity(char16_t digit, short* first, short* second, short* third);

    /// Decimals of quantity 0 to 5 (east/north, heights, distances, directions, height differences, GNSS)
    /// at the application's precision; the standard precision's (4, 5, 4, 5, 5, 4) outside a suite
    /// application.
    static int GetDecimals(unsigned quantity);

    /// Coordinate texts of the point store (KxPointArray::FormatX, FormatY, FormatZ).
    static QString FormatX(double value, unsigned validity, int fewer, char16_t separator, int strip);
    static QString FormatY(double value, unsigned validity, int fewer, char16_t separator, int strip);
    static QString FormatZ(double value, unsigned validity, int fewer, char16_t separator, int strip);
    /// Distance, angle, height difference and GNSS texts with the application's decimals less `fewer`;
    /// at most `strip` trailing zeros removed; the decimal point replaced by `separator`.
    static QString FormatDist(double value, int fewer, char16_t separator, int strip);
    static QString FormatAngle(double value, int fewer, char16_t separator, int strip);
    static QString FormatDeltaH(double value, int fewer, char16_t separator, int strip);
    static QString FormatGPS(double value, int fewer, char16_t separator, int strip);

    /// A 1-based column range "a-b" (also ",", "." or "/"), or a single column: the first column
    /// from 0 and the length in `length` (-1 for a reversed range and for a column beyond 32767, which
    /// no line reaches); -1 and length 0 for an empty text.
    static int GetPosLen(const QString& text, int* length);

    /// Builds one native record line of `type` into `buffer` (kLineLength characters, blank filled,
    /// no terminator; trailing blanks are the caller's to drop). The name has 16 characters (a zero
    /// character ends it early); it may be null. Returns 1, or 0 when a value did not
    /// fit its column or the object info was cut.
    static int FormatLine(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                          const tag_OBJINFO* info, const QString* text, char16_t* buffer, int type);
    /// Reads one native record line of `type` (zero-terminated; positions past the end read as blanks).
    /// Every output may be null. True when a number-format error was found.
    static bool ScanLine(const char16_t* line, std::uint32_t* validity, double* x, double* y, double* z,
                         tag_OBJINFO* info, QString* text, int type);

    /// The registry's descriptor of a type number; set by the file-type registry, so that messages
    /// can name a type's filter description. Null: no registry (the type number is named instead).
    using DescriptorLookup = QString (*)(int type);
    static void SetDescriptorLookup(DescriptorLookup lookup);

    // ---- Line building from point marks (KxStdFileLines.cpp) ------------------------------------
    // The readers write each point's line mark into user slot 1 of the store and call one builder
    // after reading. The line list (owned by the caller) gets one KxIntArray per line with the point
    // indices in order, -1 before and after an arc point; slot 0 of every point ends 1 when the point
    // stands in a line of the list, else 0.

    using LineList = std::vector<KxIntArray*>;
    /// Connecting point: slot 1 nonzero, slots 2 to 5 the name of the point to connect to.
    static void MakeLinesFromPoints(KxPointArray* points, LineList* lines, int divide);
    /// Line number in slot 1; a negative number ends its line.
    static void MakeLinesFromNumber(KxPointArray* points, LineList* lines, int equal, int divide);
    /// Line code (TransformLinecode) in slot 1.
    static void MakeLinesFromCode(KxPointArray* points, LineList* lines, int equal, int divide);
    /// Signed point code in slot 1 (-1 / +1); forward 1: a negative point connects to the next,
    /// forward 0: to the previous one.
    static void MakeLinesFromPtCode(KxPointArray* points, LineList* lines, int equal, int divide, int forward);
    /// The line code (1 to 6, 9) of the user's seven line-code texts that the code matches; 0 for none.
    static int TransformLinecode(const QString& code, const std::vector<QString>& lineCodes);
    /// Deletes every line array of the list (the list keeps its entries, now null); null does nothing.
    static void ReleaseLines(LineList* lines);

protected:
    // ---- Record values ----------------------------------------------------------------------------

    /// The values of a record line: x, y, z as read (0 for a blank field), the validity, and the fields
    /// that hold a character that does not belong to a number (bit 0 x, bit 1 y, bit 2 z).
    struct ScannedValues
    {
        double x = 0, y = 0, z = 0;
        std::uint32_t validity = 0;
        unsigned char errors = 0;
    };

    /// Reads x, y, z and the validity of a native record line of `type` (ScanLine's columns and rules).
    static void ScanValues(const KxRecordLine& line, int type, ScannedValues& values);
    /// Reads the object info and the extra text of a native record line of `type` (each may be null).
    static void ScanTexts(const KxRecordLine& line, int type, tag_OBJINFO* info, QString* text);
    /// ScanLine's number-format error for the outputs asked (type 9 leaves x and y unchecked).
    static bool IsNumberError(const ScannedValues& values, bool x, bool y, bool z, int type);

    // ---- Progress ----------------------------------------------------------------------------------

    /// Stores the expected total of units (1,000,000 when 0 or negative); resets the current size.
    void SetEstimatedSize(double estimate);
    void SetCurrentSize(double current) { m_dCurrentSize = current; }
    /// Adds `increment` units and, once 5 % are passed, reports the progress to the feedback (first the
    /// text "Datei <path>"); 0 when the user stopped.
    int ShowProgress(double increment);

    // ---- Line check --------------------------------------------------------------------------------

    /// Checks the lines (up to `maxLines`, 0 = all) with the rules of the file's type; 1 when the file
    /// may be read.
    int CheckIntegrity(std::int64_t maxLines);
    /// Writes message 5628 (batch failure) to the error file.
    void IntegrityFailed();
    /// Reports the records that were written shortened; called by Close.
    void ReportShortenedRecords();
    /// The type's filter description, the format's name in messages (the type number without a registry).
    QString TypeFilterText() const;

    /// The line table: one byte per counted line plus one.
    std::vector<unsigned char> m_lineTable;
    int m_nBatch = 3;
    int m_bInteractive = 1;
    int m_bLoadDialog = 0;
    int m_bSaveDialog = 0;
    KxFeedback* m_pFeedback = nullptr;
    /// True once ShowProgress has passed 5 % and reports to the feedback.
    bool m_bProgressShown = false;
    double m_dEstimatedSize = 0;
    double m_dGrowth = 1.0;
    double m_dCurrentSize = 0;
    int m_bUniqueNames = 0;
    int m_bArcsInLines = 1;
    /// The core services the file was made under: their settings (comment lines, eight-character names) and their
    /// report writer (m_pReports).
    KxCoreServices& m_services;
    KxReports* m_pReports = nullptr;
    std::int64_t m_nLines = 0;
    int m_nType = 0;
    QString m_descriptor;
    /// Records written with a value that did not fit its column (reported by Close).
    std::int64_t m_nShortened = 0;
    /// 0 for formats whose records carry no extra text: Read and Write pass none.
    int m_bExtraText = 1;
    /// Number-format messages written by Read.
    std::int64_t m_nNumberErrorReports = 0;

private:
    /// The name of a record read put into the point store's form where the type's records carry point names (a
    /// profile name that stays where it stands still reads its control characters as blanks).
    void AdaptReadName(char16_t* name, std::uint32_t read) const;
    /// FormatLine into a buffer whose columns from `*end` on are left alone: `*end` receives the column from which
    /// on FormatLine's line holds blanks only, and the columns before it are written as FormatLine writes them.
    static int FormatColumns(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                             const tag_OBJINFO* info, const QString* text, char16_t* buffer, int type, int* end);
    /// The line check of a record's values (the line's first check columns; old: 8-character names):
    /// true for a number-format error or a promised position or height without its values.
    bool CheckValues(std::u16string_view chars, bool old);
    void ReleaseLineTable();

    int WriteCommentLine(const QString& line);
    int AskMixedLayout(std::int64_t newLines, std::int64_t oldLines);
    int AskFormatErrors();

    QString m_fileName;
    static DescriptorLookup s_descriptorLookup;
};
