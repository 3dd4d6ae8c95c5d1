#pragma once
// KxLeicaFile: point files of Leica total stations in GSI format, GSI-16 (type 18, lines beginning with "*",
// words of 24 characters) and GSI-8 (type 19, words of 16), read as lines under types 69 and 70. Each GSI line is
// one point: the point number from a word the option sheet names (usually 11), easting, northing and height from
// words 81 to 83 (84 to 86 where those are missing), code and attributes from remark or code-block words under
// user conditions. The code and attributes read carry over from line to line; so does the name of a line without
// a point-number word, whose coordinates the base then merges into the previous point.
//
// Writing turns each point into one line: word 11 with the block number, the remark words 71 to 79 that hold the
// code and attributes, and the words 81 to 83 in millimetres (GSI-8, or GSI-16 with 3 decimals) or tenths of
// millimetres. A value too wide for its word fails the save: the point is named and the old file stays.
//
// Coordinates in metres, x east, y north; the constants are added when reading and subtracted when writing.
// UI thread only.

#include "stdfile/KxTachyFile.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class KxLeicaTerm;
class KxObjectTypes;
class KxPointArray;

class KxLeicaFile : public KxTachyFile
{
public:
    /// Entries of the word-code table.
    static constexpr int kTableSize = 49;
    static constexpr int kLineCodeEntry = 6;
    static constexpr int kPointEntry = 11;
    static constexpr int kCodeEntry = 21;
    /// Characters of a line looked at, and its words.
    static constexpr int kLineLength = 721;
    static constexpr int kMaxWords = 30;

    struct Options
    {
        int pointCode = 0;       ///< convert names and codes through the point-code table
        int onlyDigits = 0;      ///< write only the digits of a name, as a number
        int resetAttributes = 0; ///< a code read resets the attributes kept
    };

    /// Types 18 and 69 GSI-16, 19 and 70 GSI-8; 69 and 70 read and write lines.
    KxLeicaFile(int type, KxPointArray* documentPoints, int lineMode);
    ~KxLeicaFile() override;

    /// Mode 0 opens for reading without checks (the sheet's preview); mode 1 checks the file, applies the
    /// sheet and preloads every record; any other mode writes after the sheet (a line export is refused).
    int Open(const QString& path, int mode) override;
    /// Closes; new content after a refused point is dropped, so the old file stays.
    int Close(int mode = 0) override;
    std::int64_t ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                            double* z, tag_OBJINFO* info, QString* lineInformation) override;
    /// 1 for a point without position and height (skipped) or a line written; 0 when a value does not fit its
    /// word (the point is named through the feedback) or the line could not be written.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// The word that Write makes of one field: 0 the name, 1 to 3 a coordinate (`value` a double), 4 to 12 code
    /// and attributes 1 to 8 (`value` a text); `label` the position text, `width` the count of characters taken.
    QString GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int width) override;

    /// The read check: 1 when a line's first word looks like a GSI word and the first 100 lines keep their word
    /// separators (or the user goes on), else 0 after message 5802 or 5808 (batch use: the error file). Sets the
    /// type to 18 or 19 by the first qualifying line.
    int CheckLeicaFile(const QString& path);
    /// The word template of the file's kind with the code's word index in positions 1-2.
    void InitWord(double code, QString& word) const;
    /// Puts `value` (a double for kinds 1 to 3 and for a name with only digits, else a text) into the word at the
    /// code's columns; 0 when the code names no word or a number does not fit the word's digits.
    int FormatWord(int kind, double code, const QVariant& value, QString& word, int count) const;
    /// Takes the table of word codes and conditions, the options, constants and the decimals of GSI-16 export (3
    /// or 4), and starts reading from the beginning.
    void SetLeicaFileOptions(const std::array<double, kTableSize>& codes,
                             const std::array<QString, kTableSize>& conditions, const Options& options, double x,
                             double y, double z, int decimals);
    /// The object types that convert names and codes when the point-code conversion is on (not owned; may be null).
    void SetObjectTypes(KxObjectTypes* types) { m_types = types; }
    bool IsGsi16() const { return GetType() == 18; }
    bool IsSetUp() const { return m_setUp; }
    double GetWordCode(int entry) const { return m_codes[static_cast<std::size_t>(entry)]; }
    int GetDecimals() const { return m_decimals; }

private:
    /// The words of the line's first `length` characters (the rest are blanks): their indices and offsets (81 to 83
    /// only once, 84 to 86 as 81 to 83).
    int ScanWords(const QString& line, std::int64_t length);
    bool FindEntry(const QString& line, int entry, std::int64_t& start, std::int64_t& end) const;
    void ReadName(const QString& line, char16_t* name) const;
    std::uint32_t ReadCoordinates(const QString& line, double* x, double* y, double* z) const;
    void ReadInfos(const QString& line);
    void ReadLineCode(const QString& line);
    /// Applies the sheet (shown, or its settings in batch use); false when it was cancelled.
    bool RunSheet(int load);
    /// The text of info k (0 the code, 1 to 8 the attributes).
    static QString InfoText(const tag_OBJINFO* info, int k);
    /// The remark words of the point's code and attributes, in the order 71 to 79.
    void AppendRemarks(const tag_OBJINFO* info, QString& line) const;
    bool AppendCoordinate(int kind, double code, double value, QString& line) const;
    /// Names the point whose value does not fit and drops the new content at Close; 0.
    int RefusePoint(const char16_t* name);
    bool CheckFirstWords(int& firstLine);
    int CheckSeparators(int firstLine);

    /// A table code decoded: its word index (0: none), first column and end.
    struct DecodedCode
    {
        int word = 0;
        int first = 0;
        int end = 0;
    };

    std::array<double, kTableSize> m_codes{};
    std::array<DecodedCode, kTableSize> m_decoded{};
    std::array<QString, kTableSize> m_conditions;
    std::array<std::unique_ptr<KxLeicaTerm>, kTableSize> m_terms;
    Options m_options;
    KxObjectTypes* m_types = nullptr;
    int m_decimals = 4;
    bool m_setUp = false;
    bool m_refused = false;
    std::int64_t m_recordNumber = 0;
    tag_OBJINFO m_keptInfo;
    QString m_lineCode;
    QString m_buffer;
    /// The characters at the buffer's start that may differ from blanks.
    qsizetype m_bufferWritten = 0;
    std::array<std::uint32_t, kMaxWords> m_words{};
    std::array<std::int32_t, kMaxWords> m_positions{};
    int m_wordCount = 0;
};
