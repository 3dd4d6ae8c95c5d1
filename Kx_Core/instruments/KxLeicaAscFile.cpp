/*
 * Reads and writes points as Leica ASC text: an "@#" line holds name, coordinates and type code,
 * and the "@1" to "@4" lines after it hold code and attributes. Open for checked reading scans the
 * file for a typed point, settles the options in RunSheet and only then opens it for the caller;
 * writing settles the options first as well. Read and Write share m_infoLines, which gives each
 * info its line number, 0 for none. A value too wide for its field sets m_refused, which blocks
 * further points and makes Close discard the file.
 */
#include "instruments/KxLeicaAscFile.h"

#include "instruments/KxInstrumentSheets.h"
#include "instruments/KxInstrumentTexts.h"
#include "instruments/KxLeicaAscSettings.h"

#include "files/KxFile.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

namespace
{
constexpr unsigned kLeicaAscHelp = 5800;
// Counted from 0, the values start at 19, 34 and 49 and the type code at 76, matching the
// constants below. FormatPointLine overwrites all the placeholders, so template and constants must
// change together.
const QString kLeicaAscTemplate = QStringLiteral(
    "@#nnnnnnnnnnnnnnnn #########.#### #########.#### #########.####             ##  ");
constexpr int kLeicaAscNameColumn = 2;

/// A CR or LF inside a line (a lone CR in a file of LF lines is text) reads as a blank: the copy is written with
/// CR LF line ends, and a name or info text holding one ended the copy's line there.
void LeicaAscBlankLineEnds(QString& text)
{
    text.replace(u'\r', u' ').replace(u'\n', u' ');
}
constexpr int kLeicaAscValueWidth = 14;
constexpr int kLeicaAscValueColumns[3] = {19, 34, 49};
// Reading starts one column before the written field and takes 15 characters, so a value that also
// fills the separating column is read whole.
constexpr int kLeicaAscReadColumns[3] = {18, 33, 48};
constexpr int kLeicaAscReadWidth = 15;
constexpr int kLeicaAscCodeColumn = 76;
// Offsets of the blank before the code. They begin behind the height, which ends at column 62, so
// that digits of a coordinate are not taken for a code.
constexpr int kLeicaAscFirstCodeOffset = 65;
constexpr int kLeicaAscLastCodeOffset = 99;

bool IsLeicaAscPointLine(QStringView line)
{
    return line.startsWith(u"@#");
}

/// The info line number of an "@1" to "@4" line; 0 for other lines.
int LeicaAscInfoNumber(QStringView line)
{
    if (line.size() < 2 || line[0] != u'@' || line[1] < u'1' || line[1] > u'4')
        return 0;
    return line[1].unicode() - u'0';
}
} // namespace

KxLeicaAscFile::KxLeicaAscFile(KxPointArray* documentPoints) : KxTachyFile(kType, documentPoints, 0)
{
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    // Read fills this buffer through a raw pointer with up to kLineLength characters, so it must
    // have that size beforehand.
    m_buffer = QString(kLineLength, u' ');
}

KxLeicaAscFile::~KxLeicaAscFile() = default;

// ---- Options ---------------------------------------------------------------------------------------------

void KxLeicaAscFile::SetLeicaAscOptions(const InfoLines& infoLines, int pointCode)
{
    m_infoLines = infoLines;
    SetPointCodeConversion(pointCode);
    m_lastRecord = 0;
    ResetRecord();
    // At 0 the next Write puts out the two "@%" head lines again, so options belong before the
    // first point.
    m_recordNumber = 0;
    // Keeps RunSheet from replacing these options with the defaults when no sheets are installed.
    // Installed sheets apply their settings regardless.
    m_setUp = true;
}

// False only when the dialog was not confirmed; Open then returns 0 without opening the file for
// the caller.
bool KxLeicaAscFile::RunSheet(int load)
{
    KxInstrumentSheets* sheets = KxInstrumentSheets::Installed();
    if (sheets && GetShowDialog())
        return sheets->RunLeicaAscSheet(*this, load) == 1;
    if (sheets)
        sheets->ApplyLeicaAscSettings(*this, load);
    else if (!m_setUp)
        KxLeicaAscSettings::Defaults(load != 0).ApplyTo(*this);
    return true;
}

// ---- Open and close --------------------------------------------------------------------------------------

int KxLeicaAscFile::Open(const QString& path, int mode)
{
    m_recordNumber = 0;
    m_refused = false;
    if (mode == 0)
        return KxStdFile::Open(path, 0);
    // The check comes first, so no sheet is shown for a file without points. It closes the file
    // again, hence the second open.
    if (mode == 1)
        return CheckLeicaAscFile(path) && RunSheet(1) ? KxStdFile::Open(path, 0) : 0;
    if (!RunSheet(0))
        return 0;
    return KxStdFile::Open(path, mode);
}

int KxLeicaAscFile::Close(int mode)
{
    const bool refused = m_refused;
    m_refused = false;
    // The base class is called before `refused` is tested, so the file is closed in either case,
    // and a refused file reports 0 even when closing succeeds.
    return KxStdFile::Close(refused ? KxFile::kDiscard : mode) && !refused ? 1 : 0;
}

// ---- Read check ----------------------------------------------------------------------------------------

int KxLeicaAscFile::CheckLeicaAscFile(const QString& path)
{
    if (!KxStdFile::Open(path, 0))
        return 0;
    std::int64_t points = 0;
    std::int64_t typed = 0;
    // A point line with its type code accepts the file: the lines after it need not be read.
    for (std::int64_t n = 1; typed == 0; ++n) {
        m_buffer.fill(u' ');
        if (KxStdFile::Read(reinterpret_cast<char16_t*>(m_buffer.data()), kLineLength, n, -1) < 0)
            break;
        if (!IsLeicaAscPointLine(m_buffer))
            continue;
        ++points;
        if (FindTypeCode(m_buffer))
            ++typed;
    }
    KxStdFile::Close(1);
    if (points == 0) {
        if (GetShowDialog())
            GetFeedback().Ask(kxinstruments::LeicaModule(), kLeicaAscHelp, 1050, 0, 5802u, path);
        else
            IntegrityFailed();
        return 0;
    }
    if (typed > 0)
        return 1;
    // Without a dialog nobody can be asked for the dimension, so a file without type codes is
    // turned down.
    if (!GetShowDialog()) {
        IntegrityFailed();
        return 0;
    }
    const std::int64_t answer = GetFeedback().Ask(kxinstruments::LeicaModule(), kLeicaAscHelp, 1075, 0, 5823u, path);
    // "3D" stands in as code 31 (flags 7) and "2D" as code 33 (flags 3); another answer cancels.
    m_chosenDimension = answer == 1 ? 31 : answer == -2 ? 33 : 0;
    return m_chosenDimension != 0 ? 1 : 0;
}

// ---- Reading -------------------------------------------------------------------------------------------

std::uint32_t KxLeicaAscFile::FlagsOfTypeCode(int code)
{
    // Flags 3 mean position, 4 height and 7 both. FormatPointLine maps back to one code each, so a
    // point read with 31 is written with 35.
    switch (code) {
    case 31:
    case 32:
    case 34:
    case 35:
        return 7;
    case 33:
        return 3;
    case 36:
    case 37:
    case 38:
    case 39:
        return 4;
    default:
        return 0;
    }
}

int KxLeicaAscFile::FindTypeCode(QStringView line)
{
    // The code must stand between blanks. A written 35 at columns 76 and 77 is found at s = 75 and
    // gives 30 + 5; the first match counts.
    for (qsizetype s = kLeicaAscFirstCodeOffset; s <= kLeicaAscLastCodeOffset && s + 3 < line.size(); ++s) {
        if (line[s] == u' ' && line[s + 1] == u'3' && line[s + 2] >= u'1' && line[s + 2] <= u'9' &&
            line[s + 3] == u' ')
            return 30 + (line[s + 2].unicode() - u'0');
    }
    return 0;
}

std::int64_t KxLeicaAscFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y,
                                  double* z, tag_OBJINFO* info, QString* /*text*/)
{
    // Cleared first, so that the early returns below leave no value marked valid.
    if (validity)
        *validity = 0;
    if (!IsOpen() || line < 1)
        return -1;
    // A shorter line would otherwise leave the end of the previous one behind it.
    m_buffer.fill(u' ');
    const std::int64_t length =
        KxStdFile::Read(reinterpret_cast<char16_t*>(m_buffer.data()), kLineLength, static_cast<std::uint64_t>(line), -1);
    if (length < 0)
        return length;
    LeicaAscBlankLineEnds(m_buffer);
    if (name)
        std::fill_n(name, kNameLength, u' ');
    // Other lines return their length with validity 0 and a blank name, so a caller can go on to
    // the next line.
    if (!IsLeicaAscPointLine(m_buffer))
        return length;
    const int code = FindTypeCode(m_buffer);
    // A line without a code of its own takes the dimension chosen in the check; if that is 0, no
    // value is valid.
    const std::uint32_t flags = FlagsOfTypeCode(code ? code : m_chosenDimension);
    double* outputs[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis) {
        if (outputs[axis])
            *outputs[axis] = GetDouble(m_buffer, kLeicaAscReadColumns[axis], kLeicaAscReadWidth);
    }
    if (name) {
        QString placed = m_buffer.mid(kLeicaAscNameColumn, kNameLength);
        while (!placed.isEmpty() && placed.back() == u' ')
            placed.chop(1);
        // The file has names left-aligned, the caller gets them right-aligned. The padding also
        // guarantees the kNameLength characters copied next; no terminating zero is added.
        placed = placed.rightJustified(kNameLength, u' ');
        std::copy_n(placed.utf16(), kNameLength, name);
    }
    if (info)
        ReadInfoLines(line, info);
    if (validity)
        *validity = flags;
    return length;
}

void KxLeicaAscFile::ReadInfoLines(std::int64_t line, tag_OBJINFO* info)
{
    KxObjectTypes::ResetObjInfo(info);
    QString code;
    QString attributes;
    QString infoLine;
    // Runs to the next point line or the end of the file and skips lines of other kinds in
    // between.
    for (std::int64_t n = line + 1; KxFile::Read(infoLine, static_cast<std::uint64_t>(n), 0) >= 0; ++n) {
        infoLine.truncate(kInfoLength);
        LeicaAscBlankLineEnds(infoLine);
        if (IsLeicaAscPointLine(infoLine))
            break;
        const int number = LeicaAscInfoNumber(infoLine);
        if (number == 0)
            continue;
        const QString value = infoLine.mid(2, kInfoTextLength).trimmed();
        // No break after a match: several infos may share one line number, and each then gets the
        // value.
        for (int k = 0; k < kInfoCount; ++k) {
            if (m_infoLines[std::size_t(k)] != number)
                continue;
            if (k == 0)
                code = value;
            else
                StrSetPart(attributes, k - 1, value, u'|');
        }
    }
    // Attributes belong to an object type: without a code the info stays empty.
    if (code.isEmpty())
        return;
    info->pObjType = KxObjInfoText::TypeOfCode(code);
    while (attributes.endsWith(u'|'))
        attributes.chop(1);
    info->attributes = attributes;
}

// ---- Writing -------------------------------------------------------------------------------------------

QString KxLeicaAscFile::FormatPointLine(const QString& name, double x, double y, double z, std::uint32_t validity)
{
    QString line = kLeicaAscTemplate;
    const QString placed = name.trimmed().left(kNameLength).leftJustified(kNameLength, u' ');
    line.replace(kLeicaAscNameColumn, kNameLength, placed);
    const bool position = (validity & kValidPosition) != 0;
    // An invalid value is written as 0.0; the type code below tells a reader that it does not
    // count.
    const double values[3] = {position ? x : 0.0, position ? y : 0.0, (validity & kValidHeight) ? z : 0.0};
    // A value is written with all its decimals or not at all: a field that gave up decimals would move the point.
    for (int axis = 0; axis < 3; ++axis) {
        // 999999999.9999 just fits the 14 characters. 1234567890.5 needs 15 with four decimals and
        // gives an empty line, on which Write refuses.
        const QString field = FormatDouble(values[axis], 4, kLeicaAscValueWidth);
        if (field.size() > kLeicaAscValueWidth)
            return QString();
        line.replace(kLeicaAscValueColumns[axis], kLeicaAscValueWidth, field);
    }
    const int code = (validity & 7) == 3 ? 33 : (validity & 7) == 4 ? 39 : 35;
    line.replace(kLeicaAscCodeColumn, 2, QString::number(code));
    return line;
}

QString KxLeicaAscFile::InfoText(const tag_OBJINFO* info, int k)
{
    if (!info)
        return QString();
    return k == 0 ? KxObjectTypes::CodeFromObjInfo(*info) : StrPart(info->attributes, k - 1, u'|');
}

QString KxLeicaAscFile::InfoLine(int k, const QString& text) const
{
    return u'@' + QString::number(m_infoLines[std::size_t(k)]) + text.leftJustified(kInfoWidth, u' ');
}

int KxLeicaAscFile::WriteLine(const QString& line)
{
    return KxStdFile::Write(reinterpret_cast<const char16_t*>(line.utf16()), line.size(), 2) > 0 ? 1 : 0;
}

int KxLeicaAscFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                          const tag_OBJINFO* info, const QString* /*text*/)
{
    // A point without a valid value is skipped and counts as success, so the export goes on.
    if (!(validity & 7))
        return 1;
    // The message was shown with the first refused point; later ones fail silently.
    if (m_refused)
        return 0;
    QString pointName = name ? QString::fromUtf16(name, kNameLength) : QString();
    // fromUtf16 with a length does not stop at a zero, so a shorter, zero-terminated name is cut
    // here. `name` must still have kNameLength readable characters.
    const qsizetype zero = pointName.indexOf(QChar(0));
    if (zero >= 0)
        pointName.truncate(zero);
    const QString line = FormatPointLine(pointName, x, y, z, validity);
    // Tested before anything is written, so a refused point leaves neither head lines nor part of
    // a record.
    if (line.isEmpty()) {
        m_refused = true;
        GetFeedback().Ask(kxinstruments::LeicaModule(), kLeicaAscHelp, 1090, 0, 5812u, pointName.trimmed(),
                          GetFileName());
        return 0;
    }
    if (m_recordNumber == 0 && (!WriteLine(QStringLiteral("@%Unit:                m")) ||
                                !WriteLine(QStringLiteral("@%Coordinate type:     Grid"))))
        return 0;
    if (!WriteLine(line))
        return 0;
    // The lines go out by their number and not by info: with the code on 2 and the first attribute
    // on 1, the attribute comes first. Infos with number 0 are left out.
    for (int number = 1; number <= 4; ++number) {
        for (int k = 0; k < kInfoCount; ++k) {
            if (m_infoLines[std::size_t(k)] == number && !WriteLine(InfoLine(k, InfoText(info, k))))
                return 0;
        }
    }
    ++m_recordNumber;
    return 1;
}

// Field 4 is info 0, the code, and the attributes follow from 5. An info without a line number
// gives an empty text, as it is not written either.
QString KxLeicaAscFile::GetRecordInfo(QString& text, int field, const QString& /*label*/, const QVariant& value,
                                      int /*width*/)
{
    if (field == 0)
        text = QStringLiteral("@#") + value.toString();
    else if (field >= 1 && field <= 3)
        text = FormatDouble(value.toDouble(), 4);
    else if (field >= 4 && field < 4 + kInfoCount && m_infoLines[std::size_t(field - 4)] != 0)
        text = InfoLine(field - 4, value.toString());
    else
        text.clear();
    return text;
}
