#pragma once
// KxUniFile: the common base of the point files whose column layout the user describes in one text,
// the format description. It holds the parsed description (separators or fixed columns, the field
// positions, conditions and output templates of the three record kinds 3D, position only and height
// only, the scale factors) and does everything that does not depend on the kind of coordinates:
// cutting elements, choosing the record kind of a line, choosing the record kind of a point to write,
// filling the separator templates and counting what could not be written or read.
//
// Description parts are separated by U+007F, sub-fields inside a part by U+0080, field position lists
// by "|". A field position list holds MAXATT + 5 entries: point name, x, y, z, object code, attribute
// 1 to MAXATT. With fixed columns a position is a character column (from 1), with separators an
// element number (from 1); "a-b" spans columns or elements a to b.
//
// KxUniCorFile (plane coordinates, also points and lines) and KxUniGeoFile (geographic and geocentric
// coordinates) derive from it and give the coordinate-dependent parts.
//
// Mended faults: a point that no record kind of the description can take is not written, and a line
// of the file that no record kind accepts is not read. Both were dropped silently; they are counted
// (each skipped line also goes to the error file with file name and line number) and Close reports
// the counts. The results of Write and Read are unchanged. A number of the description that lies
// outside its range (the angle format, the line method and its two flags) is a format error with a
// message; it was cut to an int and could pass for another, valid value.

#include "stdfile/KxStdFile.h"
#include "utilities/KxLineElements.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KxLogiTermEx;

class KxUniFile : public KxStdFile
{
public:
    /// Record kinds, also the index of their description parts.
    enum RecordKind { kKind3D = 0, kKind2D = 1, kKindHeight = 2 };
    /// Fields of a field position list; attribute n (from 1) is kFieldCode + n.
    enum Field { kFieldName = 0, kFieldX = 1, kFieldY = 2, kFieldZ = 3, kFieldCode = 4 };
    /// Field kinds of the output templates.
    enum FieldKind { kTextLeft = -1, kTextRight = 0, kNumeric = 1 };

    static constexpr char16_t kPartSeparator = u'\x7f';
    static constexpr char16_t kSubSeparator = u'\x80';

    explicit KxUniFile(int type);
    ~KxUniFile() override;

    // ---- coordinate-dependent parts (KxUniCorFile, KxUniGeoFile) ---------------------------------
    /// Parses a fixed-column line for the record kind given as validity mask (7 3D, 3 position, 4
    /// height); the validity read (0: rejected). `name` receives 16 characters.
    virtual std::uint32_t ReadColumns(std::uint32_t kind, const QString& line, const std::vector<int>& positions,
                                      const std::vector<int>& lengths, char16_t* name, double* x, double* y,
                                      double* z, tag_OBJINFO* info);
    /// The same for a line of separated elements.
    virtual std::uint32_t ReadElements(std::uint32_t kind, const QString& line, const std::vector<int>& positions,
                                       const std::vector<int>& lengths, char16_t* name, double* x, double* y,
                                       double* z, tag_OBJINFO* info);
    /// Reads coordinate field `field` (kFieldX..kFieldZ): `count` columns of the text from
    /// `position`, or a whole element text (position 0, count 0). 1 read, 0 not there (beyond the
    /// text), -1 bad (non-numeric and 0). Here: a number × factor + addend.
    virtual int ReadValue(int field, const QString& text, int position, int count, double* value) const;
    /// Writes coordinate field `field` (kFieldX..kFieldZ) into its columns of a fixed-column line.
    /// Here: (value - addend) / factor by the field's picture.
    virtual void WriteValue(QString* line, int field, int position, int length, double value) const;
    /// A filled copy of a fixed-column template (validity selects the coordinates written).
    virtual QString WriteColumns(const QString& outputTemplate, const std::vector<int>& kinds,
                                 const std::vector<int>& positions, const std::vector<int>& lengths,
                                 const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                 const tag_OBJINFO* info);
    /// The text of one placeholder of a separator template; `field` as in the position list.
    virtual QString FormatElement(int field, const char16_t* name, double x, double y, double z,
                                  const tag_OBJINFO* info, const QString& braceContent, int numeric);
    /// A number written by the picture of a placeholder; `coordinate` is the selecting digit '1'..'3'.
    virtual QString FormatNumber(double value, const QString& braceContent, char16_t coordinate);

    // ---- records -------------------------------------------------------------------------------
    /// Chooses the record kind of a line and parses it; the validity (0: the line holds no record).
    std::uint32_t ParseLine(std::int64_t lineNumber, const QString& line, char16_t* name, double* x, double* y,
                            double* z, tag_OBJINFO* info);
    /// The line that Write writes for the record; empty when no record kind can take it.
    QString FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO* info);

    /// Writes one record (1; 0 when the write failed or the user cancelled). A record that no
    /// record kind can take is counted and not written.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Reports shortened and dropped records and skipped lines, then closes.
    int Close(int mode = 0) override;

    // ---- description helpers -------------------------------------------------------------------
    /// Splits a field position list into 0-based positions (-1 unused) and lengths; 1.
    static int ParsePositions(const QString& list, std::vector<int>* positions, std::vector<int>* lengths);
    /// The largest position plus length over the used fields.
    static int GetLineWidth(const std::vector<int>& positions, const std::vector<int>& lengths);
    /// Number of entries of a field position list: MAXATT + 5.
    static int FieldCount();
    /// Part `index` of a description (empty when missing).
    static QString DescriptionPart(const QString& description, int index);
    /// Number of part separators of a description.
    static int CountParts(const QString& description);

    /// Elements `position` to position + count - 1 (0-based) with the separators between them; only
    /// element `position` when the last does not exist; empty when that one does not exist either.
    /// The line is split once and its split kept for the next look-ups in the same line.
    QString GetElements(const QString& line, int position, int count) const;
    /// A placeholder text: numeric texts by their integer value; without leading and trailing blanks.
    static QString FormatText(const QString& text, int numeric);
    /// Fills a separator template for a record of the kind.
    QString FormatTemplate(int kind, const char16_t* name, double x, double y, double z, const tag_OBJINFO* info);

    int IsFixedColumns() const { return m_fixedColumns; }
    int IsFormatSet() const { return m_formatSet; }
    std::int64_t GetShortenedCount() const { return m_shortened; }
    std::int64_t GetDroppedRecordCount() const { return m_droppedRecords; }
    std::int64_t GetSkippedLineCount() const { return m_skippedLines; }
    const std::vector<int>& GetPositions(int kind) const { return m_layouts[kind].positions; }
    const std::vector<int>& GetLengths(int kind) const { return m_layouts[kind].lengths; }
    const std::vector<int>& GetFieldKinds(int kind) const { return m_layouts[kind].kinds; }
    const QString& GetTemplate(int kind) const { return m_layouts[kind].outputTemplate; }

protected:
    /// What the description says about one record kind.
    struct Layout
    {
        QString outputTemplate;
        std::vector<int> positions;
        std::vector<int> lengths;
        std::vector<int> kinds;
        std::unique_ptr<KxLogiTermEx> condition;
    };

    /// Separators, each-separator flag and strip-code-zeros flag from their description part.
    void SetSeparatorPart(const QString& part);
    /// Condition, positions and template of a record kind; false when the condition is rejected.
    bool SetLayout(int kind, const QString& condition, const QString& positions, const QString& outputTemplate,
                   int interactive);
    /// Message 5623 when the 3D positions are incomplete (asked once per object); false on "Abbrechen".
    bool AskForMissing3D(int interactive);
    /// Shows the warning of the kind when its condition does not hold for the sample or test line.
    void TestCondition(int kind, const QString* sample, std::int64_t lineNumber);
    /// Resets the layouts and conditions before a description is parsed.
    void ResetLayouts();
    /// True when the x, y and z positions of the kind (those in `fields`) are all used.
    bool UsesFields(int kind, std::initializer_list<int> fields) const;
    /// The record kind whose positions can hold a record of the validity (-1: none); kind adjusts the
    /// coordinates that the chosen kind drops or fills with 0.
    int ChooseWriteKind(std::uint32_t validity, double* x, double* y, double* z) const;
    /// The validity mask of a record kind: 7, 3 or 4.
    static std::uint32_t KindMask(int kind);

    /// Message 5620 (the description is broken) when interactive.
    void RejectDescription(int interactive) const;
    /// Message 5621 (factors too small) when interactive.
    void RejectFactors(int interactive) const;
    /// The integer of a description field (empty: 0) into `value` when it lies in [low, high]. A number
    /// outside, also one too long for 64 bits, is a format error: a trace line, the message naming
    /// `label` and the range when interactive, and false.
    bool ReadBoundedNumber(const QString& text, const char* label, int low, int high, int interactive,
                           int* value) const;
    /// Writes a trace line when the application traces.
    /// Sorts the fields into the record kinds' field kinds (numeric, text left or right).
    void ClassifyFields(int kind);
    /// The text of a field of separated elements (empty when the field is not used).
    QString Element(const QString& line, const std::vector<int>& positions, const std::vector<int>& lengths,
                    int field) const;
    /// Writes a number into its field of a fixed-column line.
    static void WriteNumberColumns(QString* line, int position, int length, double value);
    /// The placeholder text of the point name ("0" for a blank name).
    static QString FormatName(const char16_t* name, int numeric);
    /// The placeholder text of the code or of an attribute.
    static QString FormatInfoField(int field, const tag_OBJINFO* info, int numeric);
    /// Writes a message of the module "StdFile": a box when interactive, else to the error file.
    void Report(const QString& text);
    /// The text without leading blanks.
    static QString RemoveLeadingBlanks(const QString& text);
    /// A code read from the file: trimmed, leading zeros removed when the description says so; the code that
    /// stands for none (NoCodeText) gives an empty one.
    QString CleanCode(const QString& text) const;
    /// What a record of the type holds for a point without code: "0" in GEOgraf point files (16), whose point
    /// types run from 1 and whose blanks run together, so that an empty code would make the east its code;
    /// empty elsewhere.
    static QString NoCodeText(int type);

    /// Reads the name and the coordinates of the kind (fixed columns or elements); the validity.
    std::uint32_t ReadCoordinates(std::uint32_t kind, const QString& line, const std::vector<int>& positions,
                                  const std::vector<int>& lengths, char16_t* name, double* x, double* y,
                                  double* z) const;
    /// Reads the code and the attributes of a fixed-column line into the info (reset first).
    void ReadInfoColumns(const QString& line, const std::vector<int>& positions, const std::vector<int>& lengths,
                         tag_OBJINFO* info) const;
    /// The same for separated elements; the code is left alone when `codeRead` is set.
    void ReadInfoElements(const QString& line, const std::vector<int>& positions, const std::vector<int>& lengths,
                          tag_OBJINFO* info, bool codeRead) const;
    /// Sets the info's object type from a code read from the file.
    void SetCode(tag_OBJINFO* info, const QString& code) const;
    /// Writes the code and the attributes into a fixed-column line; counts a shortened record.
    void WriteInfoColumns(QString* line, const std::vector<int>& kinds, const std::vector<int>& positions,
                          const std::vector<int>& lengths, const tag_OBJINFO* info);
    /// Writes the name into a fixed-column line.
    static void WriteNameColumns(QString* line, int kind, int position, int length, const char16_t* name);
    /// Reads the name field (16 characters, right-aligned) of a fixed-column line.
    static void ReadNameColumns(const QString& line, int position, int length, char16_t* name);
    /// The name field of separated elements.
    void ReadNameElement(const QString& line, int position, int count, char16_t* name) const;
    /// Reads coordinate field `field` from elements `position` to position + count - 1 (0-based) of a
    /// separated line, as ReadValue reads their text; 0 when they are missing or empty.
    int ReadElementValue(int field, const QString& line, int position, int count, double* value) const;
    /// The split of the line (made when the line is not the one split last).
    const KxLineElements& ElementsOf(const QString& line) const;
    /// The range in its line of the elements that GetElements returns; false when there are none.
    static bool ElementRange(const KxLineElements& elements, int position, int count, std::int64_t range[2]);
    /// Reads a number field of `count` columns from `position` (an element: its text from 0, count 0).
    /// Returns 1 when read, 0 when not there (beyond the text), -1 when bad (non-numeric and 0).
    static int ReadNumber(const QString& text, int position, int count, double factor, double addend, double* value);
    /// Judges a reader result: 1 read, -1 bad.
    static int JudgeNumber(int status, double value);
    /// The validity of a parsed kind from the judged coordinates (0 when the line is rejected).
    static std::uint32_t JudgeRecord(std::uint32_t kind, int xRead, int yRead, int zRead);
    /// Counts a line that holds text but no record, and writes it to the error file.
    void CountSkippedLine(std::int64_t lineNumber, const QString& line);
    /// One record read from a line.
    struct Record
    {
        char16_t name[kNameLength];
        std::uint32_t validity = 0;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        /// Copies the record to the outputs that are given (each may be null).
        void CopyTo(char16_t* nameOut, std::uint32_t* validityOut, double* xOut, double* yOut, double* zOut) const;
    };
    /// Reads the line and parses it (validity 0 for a line without record); the read result. `line`
    /// (may be null) receives the text read.
    std::int64_t ReadAndParse(std::int64_t lineNumber, Record* record, tag_OBJINFO* info, QString* line = nullptr);
    /// Finds the line terminator of the file on the first open.
    void FindLineTerminator(const QString& fileName);
    /// Opens the text file (mode 0 without preparation); resets the counters in the other modes.
    int OpenText(const QString& fileName, int mode);

    int m_fixedColumns = 1;
    QString m_separators;
    /// The separators as zero-terminated characters, for the line splits.
    std::u16string m_separatorChars;
    /// The elements of the line last looked into (split again when another line comes), shared with
    /// the conditions of the record kinds.
    mutable KxLineElements m_elements;
    /// The line last read by ReadAndParse.
    QString m_lineText;
    int m_eachSeparator = 0;
    int m_stripCodeZeros = 0;
    std::array<Layout, 3> m_layouts;
    double m_factorX = 1.0;
    double m_factorY = 1.0;
    double m_factorZ = 1.0;
    double m_addendX = 0.0;
    double m_addendY = 0.0;
    double m_addendZ = 0.0;
    int m_formatSet = 0;
    int m_asked3D = 0;
    char16_t m_lineTerminator = 0;
    std::int64_t m_shortened = 0;
    std::int64_t m_droppedRecords = 0;
    std::int64_t m_skippedLines = 0;
    std::int64_t m_firstSkippedLine = 0;
    int m_variant = 0;
    int m_angleFormat = 0;
};
