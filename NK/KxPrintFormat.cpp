// KxPrintFormat: the print formats of the data-file types, their storage and the layout of one record.

#include "KxPrintFormat.h"

#include "files/KxFileName.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLineType.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

namespace KxPrintFormatNs
{
// These three characters are reserved in the stored texts: the first ends each title line, the
// others stand for the apostrophe and the double quote, which are never stored themselves.
constexpr char16_t kTitleEnd = 0x15;
constexpr char16_t kStoredApostrophe = 0x13;
constexpr char16_t kStoredQuote = 0x14;
// Indexed by the type: type 1 gives the section "PrintFormatOfTypeK", type 3 "PrintFormatOfType1".
// Changing a letter cuts users off from their stored formats.
const char* const kSectionLetters = "?K01EY67";

QString FromStored(QString text)
{
    return text.replace(QChar(kStoredApostrophe), u'\'').replace(QChar(kStoredQuote), u'"');
}

QString ToStored(QString text)
{
    return text.replace(u'\'', QChar(kStoredApostrophe)).replace(u'"', QChar(kStoredQuote));
}

QString GeographicDefault()
{
    QString line = QStringLiteral("PPPPPPPPPPPPPPPP111111.11.11.1111222222.22.22.2222333333.333  TTTTTTTTTTTTTTTT");
    // Degrees, minutes and seconds (D.MMSS): the separators after the minutes and the seconds are an apostrophe and
    // a double quote, the decimal point stays after the degrees.
    line[25] = QChar(kStoredApostrophe);
    // The stored codes are used instead of the plain quotes, because LoadSettings sends the
    // default through FromStored just like a loaded line. Field 1 then reads 111111.11'11"1111.
    line[42] = QChar(kStoredApostrophe);
    line[28] = QChar(kStoredQuote);
    line[45] = QChar(kStoredQuote);
    return line;
}

QString DefaultFormatLine(int type)
{
    switch (type) {
    case 1:
    case 7:
        return QStringLiteral("PPPPPPPPPPPPPPPP1111111111.1112222222222.222333333.333  TTTTTTTTTTTTTTTT");
    case 2:
        return QStringLiteral("PPPPPPPPPPPPPPPP111111111.111222222222.222333333333.333  TTTTTTTTTTTTTTTT");
    case 3:
        return GeographicDefault();
    case 4:
        return QStringLiteral("PPPPPPPPPPPPPPPP 2222+222.222 11111.111  3333.333  TTTTTTTTTTTTTTTT");
    case 5:
        return QStringLiteral("PPPPPPPPPPPPPPPP   2222.2222  11111.111  3333.333  TTTTTTTTTTTTTTTT");
    case 6:
        return QStringLiteral("PPPPPPPPPPPPPPPP1111111.1112222222.2223333333.333  TTTTTTTTTTTTTTTT");
    default:
        return QString();
    }
}

QStringList DefaultTitleLines(int type)
{
    const QString blank = QStringLiteral(" ");
    switch (type) {
    case 1:
        return {QStringLiteral("Point Name             Easting      Northing     Elev.  Comment  "), blank};
    case 2:
        return {QStringLiteral("Point Name       X-Coordinate Y-Coordinate Z-Coordinate  Comment  "), blank};
    case 3:
        return {QStringLiteral("Point Name          Longitude        Latitude     Geoid Elev  Comment  "), blank};
    case 4:
        return {QStringLiteral("Alignment: ########   Section:   ************  Station: #########"), blank,
                QStringLiteral("Point Name              Station AlignDist     Elev.  Comment  ")};
    case 5:
        return {QStringLiteral("Station No: ########"), blank,
                QStringLiteral("Target Name        Hz Direct   Distance   Delta H  Comment  ")};
    case 6:
        return {QStringLiteral("Target Name      GNSS Vector Components: DX,DY,DZ  Comment  "), blank};
    case 7:
        return {QStringLiteral("Point Name             Easting      Northing    Elev.   Comment  "), blank};
    default:
        return {};
    }
}
} // namespace KxPrintFormatNs

const QString& KxPrintFormat::FieldLetters()
{
    // The position of a letter is its field number: P is 0, the digits are 1 to 5, K is 10, L is
    // 21 and T is 24. FormatRecord and PutObjectTexts use these numbers, so letters can't be
    // moved. Positions without a field hold a space.
    static const QString letters = QStringLiteral("P12345    KABCDEFGHI LS T  RUVQXYZ");
    return letters;
}

QString KxPrintFormat::TypeName(int type)
{
    static const char* const names[kTypes] = {"Normal Text",
                                              "Standard Coordinates",
                                              "Geocentric Coordinates",
                                              "Geographic Coordinates",
                                              "Alignment-referenced Coordinates",
                                              "Polar Coordinates",
                                              "GNSS Baselines",
                                              "Polylines"};
    return type >= 0 && type < kTypes ? QString::fromLatin1(names[type]) : QString();
}

int KxPrintFormat::TypeOfFile(const QString& path)
{
    static const std::pair<const char*, int> masks[] = {{"*.K", 1}, {"*.2", 1}, {"*.3", 1}, {"*.4", 1}, {"*.5", 1},
                                                        {"*.0", 2}, {"*.1", 3}, {"*.6", 4}, {"*.7", 5}, {"*.8", 6},
                                                        {"*.L", 7}};
    // Only the name is compared, without its folder. The first mask that matches decides, and 0,
    // normal text, is the answer when none does.
    KxFileName name(QFileInfo(path).fileName());
    for (const auto& [mask, type] : masks)
        if (name.MatchMask(QString::fromLatin1(mask)))
            return type;
    return 0;
}

int KxPrintFormat::DetectFileType(const QStringList& paths)
{
    if (paths.isEmpty())
        return 0;
    const int type = TypeOfFile(paths.first());
    // One file of another type makes the whole selection normal text: "a.K" with "b.2" gives 1,
    // "a.K" with "b.0" gives 0.
    for (const QString& path : paths)
        if (TypeOfFile(path) != type)
            return 0;
    return type;
}

KxPrintFormat::KxPrintFormat(int type) : m_Type(type)
{
    // A start of -1 means that the format line doesn't have the field. Nothing is loaded here; the
    // getters do that on first use.
    m_FieldStart.fill(-1);
    m_FieldLength.fill(0);
}

QString KxPrintFormat::Section() const
{
    // There is no range check here; LoadSettings and SaveSettings test the type before they ask
    // for the section.
    return QStringLiteral("PrintFormatOfType") + QChar(QLatin1Char(KxPrintFormatNs::kSectionLetters[m_Type]));
}

void KxPrintFormat::FillDefaults()
{
    m_TitleLines = KxPrintFormatNs::DefaultTitleLines(m_Type);
    m_FormatLine = KxPrintFormatNs::DefaultFormatLine(m_Type);
}

void KxPrintFormat::LoadSettings()
{
    using namespace KxPrintFormatNs;
    // Loads once per object, so later calls can't replace a line given by SetFormatLine.
    if (m_bLoaded)
        return;
    m_bLoaded = true;
    FillDefaults();
    if (m_Type > 0 && m_Type < kTypes) {
        // The defaults are brought into the stored form, with an end mark after every title line,
        // so that loaded and default titles take the same path below.
        QString titles = m_TitleLines.join(QChar(kTitleEnd)) + QChar(kTitleEnd);
        QString format = m_FormatLine;
        if (KxPersistence* persist = KxWinApp::Current() ? KxWinApp::Current()->GetPersist() : nullptr) {
            persist->LoadKey(1, Section(), QStringLiteral("TITLELINES"), &titles);
            persist->LoadKey(1, Section(), QStringLiteral("FORMATLINE"), &format);
        }
        titles = FromStored(titles);
        // Only the last end mark is removed, otherwise split would return an additional empty line
        // at the end.
        if (titles.endsWith(QChar(kTitleEnd)))
            titles.chop(1);
        // Splitting an empty string would give one empty line, so no titles are handled apart.
        m_TitleLines = titles.isEmpty() ? QStringList() : titles.split(QChar(kTitleEnd));
        m_FormatLine = FromStored(format);
    }
    MeasureFields();
}

void KxPrintFormat::SaveSettings()
{
    using namespace KxPrintFormatNs;
    KxPersistence* persist = KxWinApp::Current() ? KxWinApp::Current()->GetPersist() : nullptr;
    // Type 0 has no stored format, so nothing is written for it.
    if (!persist || m_Type <= 0 || m_Type >= kTypes)
        return;
    QString titles;
    for (const QString& line : m_TitleLines)
        titles += ToStored(line) + QChar(kTitleEnd);
    QString format = ToStored(m_FormatLine);
    persist->SaveKey(1, Section(), QStringLiteral("TITLELINES"), &titles, persist->Feedback());
    persist->SaveKey(1, Section(), QStringLiteral("FORMATLINE"), &format, persist->Feedback());
}

int KxPrintFormat::GetTitleLineCount()
{
    LoadSettings();
    return int(m_TitleLines.size());
}

QString KxPrintFormat::GetTitleLine(int index)
{
    LoadSettings();
    return index >= 0 && index < m_TitleLines.size() ? m_TitleLines[index] : QString();
}

QString KxPrintFormat::GetFormatLine()
{
    LoadSettings();
    return m_FormatLine;
}

void KxPrintFormat::SetFormatLine(const QString& line)
{
    // Marks the settings as loaded, otherwise the next getter would load them and overwrite this
    // line.
    m_bLoaded = true;
    m_FormatLine = line;
    MeasureFields();
}

// A field reaches from the first to the last place of its letter, with everything between them. In
// "PPP 11.11" field 0 starts at 0 with length 3 and field 1 at 4 with length 5, its point
// included. A letter that occurs again farther right stretches its field over the ones between: in
// "11 22 1" field 1 has length 7. Must run after every change of the format line.
void KxPrintFormat::MeasureFields()
{
    m_FieldStart.fill(-1);
    m_FieldLength.fill(0);
    const QString& letters = FieldLetters();
    for (int i = 0; i < m_FormatLine.size(); ++i) {
        for (int k = 0; k < kFields; ++k) {
            if (letters[k] != m_FormatLine[i])
                continue;
            if (m_FieldStart[k] < 0)
                m_FieldStart[k] = i;
            m_FieldLength[k] = i - m_FieldStart[k] + 1;
        }
    }
}

void KxPrintFormat::PutName(QString& line, const QString& name) const
{
    const int start = m_FieldStart[0];
    const int length = m_FieldLength[0];
    // A field that is missing or would end beyond the line is left out as a whole; this keeps
    // replace from making the line longer. PutNumber and PutText do the same.
    if (start < 0 || start + length > line.size())
        return;
    QString text = name;
    while (text.endsWith(u' '))
        text.chop(1);
    if (text.size() > length)
        text = text.right(length);
    line.replace(start + length - text.size(), text.size(), text);
}

void KxPrintFormat::PutNumber(QString& line, int field, bool present, double value) const
{
    const int start = m_FieldStart[field];
    const int length = m_FieldLength[field];
    if (start < 0 || start + length > line.size())
        return;
    const QChar letter = FieldLetters()[field];
    // A value the record doesn't have leaves its field blank instead of printing a zero.
    if (!present)
        return;
    QString picture = m_FormatLine.mid(start, length);
    // The field's own part of the format line serves as the number picture: "1111.111" becomes
    // "####.###", so the separators and the number of decimals come from the format line.
    picture.replace(letter, QChar(u'#'));
    SetDouble(value, picture, 0, length);
    line.replace(start, length, picture);
}

void KxPrintFormat::PutText(QString& line, int field, const QString& text) const
{
    const int start = m_FieldStart[field];
    const int length = m_FieldLength[field];
    if (start < 0 || start + length > line.size())
        return;
    qsizetype from = 0;
    while (from < text.size() && text[from] == u' ')
        ++from;
    // Texts stand at the left edge, without leading spaces, cut or filled up to the length of the
    // field: with length 4 "  Oak tree" becomes "Oak " and "Ab" gets two spaces.
    const QString entry = text.mid(from, length);
    line.replace(start, length, entry + QString(length - entry.size(), u' '));
}

void KxPrintFormat::PutObjectTexts(QString& line, const tag_OBJINFO& info) const
{
    const KxObjectType* type = info.pObjType;
    // Without an object type all the object fields stay blank, the code included.
    if (!type)
        return;
    const QString code = KxObjectTypes::CodeFromObjInfo(info);
    // The code goes to two fields, so the format line can show it under the letter K or the letter
    // A.
    PutText(line, 10, code);
    PutText(line, 11, code);
    const KxLineType* lineType = type->GetLineType(1);
    PutText(line, 21, lineType ? lineType->GetName() : QString());
    PutText(line, 22, type->GetSymbol(nullptr, nullptr));
    PutText(line, 24, type->GetDescription());
}

QString KxPrintFormat::FormatRecord(const QString& name, unsigned flags, double first, double second,
                                    double third, const tag_OBJINFO* info) const
{
    // Being const, this doesn't load the settings: a getter, LoadSettings or SetFormatLine must
    // have run before, otherwise every start is -1 and the result is empty. Fields are written in
    // the order below, so where two overlap the later one wins.
    QString line(kLineLength, u' ');
    PutName(line, name);
    PutNumber(line, 1, flags & 1, first);
    PutNumber(line, 2, flags & 2, second);
    PutNumber(line, 3, flags & 4, third);
    // The flags 1, 2 and 4 release the fields 1, 2 and 3, while 8 puts the first and third value
    // into the fields 4 and 5. Flags 5 fill the fields 1 and 3 and leave 2 blank; flags 8 alone
    // fill only 4 and 5.
    PutNumber(line, 4, flags & 8, first);
    PutNumber(line, 5, flags & 8, third);
    if (info)
        PutObjectTexts(line, *info);
    qsizetype end = line.size();
    // Control characters at the end go along with the spaces, as they sort below the space.
    while (end > 0 && line[end - 1] <= u' ')
        --end;
    line.truncate(end);
    return line;
}
