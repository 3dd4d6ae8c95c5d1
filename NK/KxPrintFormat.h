#pragma once
// KxPrintFormat: the print format of a data-file type of the file manager's print view: the title lines printed on
// every page below the page header and the format line, a picture of one printed record.
//
// Types (the print view's file-type list): 0 "Normal Text" (no format), 1 "Standard Coordinates" (*.K, *.2 ... *.5),
// 2 "Geocentric Coordinates" (*.0), 3 "Geographic Coordinates" (*.1), 4 "Alignment-referenced Coordinates" (*.6),
// 5 "Polar Coordinates" (*.7), 6 "GNSS Baselines" (*.8), 7 "Polylines" (*.L). Types 4 to 7 are grouped files.
//
// Format line: every character equal to one of the field letters "P12345    KABCDEFGHI LS T  RUVQXYZ" belongs to that
// letter's field, which runs from the letter's first to its last occurrence. P is the record's name (right-aligned,
// a longer name keeps its last characters); 1, 2, 3 the first, second and third value (flag bits 1, 2, 4), 4 and 5
// the first and the third value under flag bit 8, written into the field as a number picture (a value that is not
// present leaves its whole field blank); K and A the object code, L the name of the object type's line type, S that of
// its symbol, T its description (left-aligned, leading blanks dropped, cut at the field); the other letters print
// blank. Characters outside the fields print as blanks.
//
// Storage: user scope, section "PrintFormatOfType" and the type's letter (K, 0, 1, E, Y, 6, 7), keys "TITLELINES"
// (each title line ended by 0x15) and "FORMATLINE"; apostrophes are stored as 0x13, double quotes as 0x14. Missing
// keys give the type's defaults.

#include <QString>
#include <QStringList>
#include <array>

struct tag_OBJINFO;

class KxPrintFormat
{
public:
    static constexpr int kTypes = 8;
    static constexpr int kFields = 34;
    static constexpr int kLineLength = 512;

    /// The field letters; a letter's position is its field index.
    static const QString& FieldLetters();
    /// The name of a type as the file-type list shows it.
    static QString TypeName(int type);
    /// The type of one file by its name; 0 for any file of no data type.
    static int TypeOfFile(const QString& path);
    /// The type of the selected files: the first one's when all have the same, else 0.
    static int DetectFileType(const QStringList& paths);
    /// Types whose files hold groups (a record with flag 0x20 heads a group).
    static bool IsGrouped(int type) { return type >= 4 && type <= 7; }

    explicit KxPrintFormat(int type);

    int GetType() const { return m_Type; }
    /// Loads the format of the type once (defaults for missing keys); later calls return at once.
    void LoadSettings();
    /// Stores the title lines and the format line.
    void SaveSettings();
    int GetTitleLineCount();
    QString GetTitleLine(int index);
    QString GetFormatLine();
    void SetTitleLines(const QStringList& lines) { m_TitleLines = lines; }
    void SetFormatLine(const QString& line);

    /// Start (-1 when the letter is absent) and length of field k.
    int FieldStart(int k) const { return m_FieldStart[k]; }
    int FieldLength(int k) const { return m_FieldLength[k]; }
    /// One record laid out by the format line, trailing blanks cut.
    QString FormatRecord(const QString& name, unsigned flags, double first, double second, double third,
                         const tag_OBJINFO* info = nullptr) const;

private:
    QString Section() const;
    void FillDefaults();
    void MeasureFields();
    void PutNumber(QString& line, int field, bool present, double value) const;
    void PutName(QString& line, const QString& name) const;
    void PutText(QString& line, int field, const QString& text) const;
    void PutObjectTexts(QString& line, const tag_OBJINFO& info) const;

    int m_Type = 0;
    bool m_bLoaded = false;
    QStringList m_TitleLines;
    QString m_FormatLine;
    std::array<int, kFields> m_FieldStart{};
    std::array<int, kFields> m_FieldLength{};
};
