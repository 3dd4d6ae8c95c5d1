#pragma once
// KxProviFile: the ProVI point file (*.PT, type 34, read and written), a column text file that describes its own
// layout. Its format line (every line beginning or ending with "%", joined) marks with letters the columns of the
// point name (P), easting (Y), northing (X), height (H) and of up to nine infos: info 1 the object code, infos 2 to 9
// the attributes 1 to 8. A letter's field runs from its first to its last place in the format line. Lines with "/"
// in column 1 or 2 are comments; every other non-empty line from line 2 on is a record.
//
// The easting and northing fields take the format line's decimals; a point without a valid position leaves them
// blank, and blank fields read as no position. Info values longer than their fields are cut, counted and reported
// at Close.
//
// UI thread only.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <array>
#include <vector>

class KxPersistence;
class KxPointArray;
class KxProviDecision;

class KxProviFile : public KxStdFile
{
public:
    static constexpr int kType = 34;
    static constexpr int kLetters = 13;
    static constexpr int kLineLength = 255;
    static constexpr unsigned kNoRecordsText = 6300;
    static constexpr unsigned kNoFormatText = 6304;
    static constexpr unsigned kShortenedText = 6308;
    enum Field : int { kName = 0, kEast = 1, kNorth = 2, kHeight = 3, kFirstInfo = 4 };

    explicit KxProviFile(KxPointArray* points = nullptr);
    ~KxProviFile() override;

    /// Mode 0 opens with the layout set before; 1 scans the file and lets the infos be assigned; 4 writes a new
    /// file, 5 appends (the format line only when the file has none yet). KxFile::Open's result, or 0.
    int Open(const QString& path, int mode) override;
    /// Record `record` (from 1); a number below the one read before starts again at record 1. -1 past the last.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// The format line before the first record, then the record; the write's result.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Reports the records whose infos were cut (6308); KxFile::Close's result.
    int Close(int mode = 0) override;

    /// Reads the open file: the format line and the lines of the records; false after message 6300 or 6304.
    bool ScanFile();
    /// Takes `text` as the format line (null: keeps it) and finds the fields; false after 6304 for an empty one.
    bool ParseFormatLine(const QString* text);
    /// The record of a point; empty for a validity without position or height bits.
    QString FormatRecord(const QString& name, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO* info, bool* shortened) const;
    /// The letters of info 1 to 9 (a blank: not assigned).
    void SetInfoLetters(const QString& letters);
    /// The character put before a short symbol code, and taken off when reading; 0: none.
    void SetSymbolPrefix(QChar prefix) { m_prefix = prefix; }
    void SetPersist(KxPersistence* persist) { m_pPersist = persist; }
    /// Record `record` of the file (reading) or point `record` - 1 of the store formatted in the layout of the
    /// decision (writing); empty when there is none.
    QString Sample(std::int64_t record, const KxProviDecision& layout) const;

    const QString& GetFormatLine() const { return m_format; }
    std::int64_t GetRecordCount() const { return static_cast<std::int64_t>(m_recordLines.size()); }
    std::uint64_t GetRecordLine(std::int64_t record) const { return m_recordLines[static_cast<std::size_t>(record - 1)]; }
    KxPointArray* GetPoints() const { return m_pPoints; }
    /// The columns (from 0) and width of a field; width 0 when its letter is not in the format line.
    int FieldStart(int field) const { return m_starts[static_cast<std::size_t>(field)]; }
    int FieldWidth(int field) const { return m_widths[static_cast<std::size_t>(field)]; }

private:
    bool ChooseLayout(const QString& path, int mode);
    bool ScanPath(const QString& path);
    QString FieldText(const QString& line, int field) const;
    void ReadInfos(const QString& line, tag_OBJINFO* info) const;
    bool PutNumber(QString& record, int field, double value) const;
    bool PutInfo(QString& record, int field, const QString& value) const;
    int Say(unsigned textId, unsigned picture, unsigned flags);

    KxPointArray* m_pPoints = nullptr;
    KxPersistence* m_pPersist = nullptr;
    std::vector<std::uint64_t> m_recordLines;
    std::int64_t m_lastRecord = 0;
    QString m_format;
    QString m_letters;
    std::array<int, kLetters> m_starts{};
    std::array<int, kLetters> m_widths{};
    bool m_bFormatWritten = false;
    QChar m_prefix;
    std::int64_t m_nShortened = 0;
};
