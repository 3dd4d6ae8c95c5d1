/*
 * Reads and writes points as keyword records or as comma lines, with the file type deciding which.
 * Opening for loading first examines the text, which sets type and unit factor, then settles the
 * options, and only then opens the file again to load it. Each record read goes into one pending
 * point, which is scaled, shifted by the constants, converted and handed out; a keyword station
 * waits there for its coordinates. Writing runs the other way, with the constants taken off again.
 * A point that cannot be written sets a flag that fails further points and makes the close discard
 * the file.
 */
#include "instruments/KxTopconFile.h"

#include "instruments/KxInstrumentSheets.h"
#include "instruments/KxInstrumentTexts.h"
#include "instruments/KxTopconSettings.h"

#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kTopconFileHelp = 5900;
const QString kTopconFileModule = QStringLiteral("Topcon");
// The keywords keep their padding, so that the comparison covers all 8 columns and the fields
// start right behind them.
const QString kTopconStation = QStringLiteral("STN     ");
const QString kTopconCoordinates = QStringLiteral("XYZ     ");
const QString kTopconUnits = QStringLiteral("UNITS   ");
constexpr int kTopconKeyLength = 8;
constexpr int kTopconCheckedColumns = 80;

/// Whether the read check takes the line for one of a coordinate file: two commas among its first 80 columns.
bool IsTopconCommaLine(const QString& line)
{
    // "A,1,2" passes and "A,1" does not. Write puts its own comma lines through this test too, so
    // that a saved file passes CheckFormat again.
    return line.left(kTopconCheckedColumns).count(u',') >= 2;
}

bool IsTopconSeparator(QChar c)
{
    return c == u' ' || c == u'.' || c == u',' || c == u'-' || c == u'_' || c == u'=';
}

/// The number of digits at `pos` of the text, read into `value`; false when no digit stands there.
bool TopconNumberAt(const QString& text, qsizetype& pos, int& value)
{
    const qsizetype start = pos;
    std::int64_t number = 0;
    while (pos < text.size() && text.at(pos).isDigit()) {
        // The cap keeps a long run of digits from overflowing and is still far above the last
        // column allowed; the remaining digits are consumed all the same.
        number = std::min<std::int64_t>(number * 10 + (text.at(pos).unicode() - u'0'), 1000000);
        ++pos;
    }
    value = static_cast<int>(number);
    return pos > start;
}

/// The name of a field: at most 16 characters, right-aligned in the 16 of a record name. A control character (a zero
/// character too) reads as a blank: the copy's name ended at a zero character, and two names that differed behind
/// it came back as one. The name is trimmed of what the point store takes for blanks, before and after the cut, as
/// the writer trims it: a character that is space to Qt but none to the store (a no-break space) stays a name's.
QString TopconRecordName(QString field)
{
    std::replace_if(field.begin(), field.end(), [](QChar c) { return c.unicode() < u' '; }, QChar(u' '));
    const QStringView cut = KxPointArray::TrimName(field).left(KxStdFile::kNameLength);
    return KxPointArray::TrimName(cut).toString().rightJustified(KxStdFile::kNameLength, u' ');
}

/// Cuts the blanks at the end of the text in one step (an info line is mostly blanks).
void TopconChopTrailingBlanks(QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    text.truncate(end);
}
} // namespace

KxTopconFile::KxTopconFile(int type, KxPointArray* documentPoints, int lineMode)
    : KxTachyFile(type, documentPoints, lineMode || type == 73)
{
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_bUniqueNames = 1;
    ResetPending(true);
}

KxTopconFile::~KxTopconFile() = default;

// ---- Options ---------------------------------------------------------------------------------------------

void KxTopconFile::SetParameters(const std::array<int, kTableSize>& table, const Options& options, double unitFactor,
                                 double x, double y, double z)
{
    m_table = table;
    m_options = options;
    // This replaces the factor CheckFormat found, so a caller that sets options for a file in feet
    // has to hand GetUnitFactor() back in.
    m_unitFactor = unitFactor;
    SetPointCodeConversion(options.pointCode);
    SetOnlyDigits(options.onlyDigits);
    SetConstants(x, y, z);
    m_lastRecord = 0;
    ResetRecord();
    ResetPending(true);
    // A count of zero makes the next GTS point bring the two header lines with it.
    m_written = 0;
    // From here on RunSheet leaves these values alone when no sheets are installed, instead of
    // putting the defaults over them.
    m_setUp = true;
}

// Without `withName` the last name stays, so coordinates that follow without a station of their
// own come out under the previous name. With it the name becomes blanks ending in the digit 0,
// which is what coordinates before the first station get.
void KxTopconFile::ResetPending(bool withName)
{
    m_pending.x = m_pending.y = m_pending.z = 0.0;
    m_pending.validity = 0;
    KxObjectTypes::ResetObjInfo(&m_pending.info);
    if (!withName)
        return;
    std::fill_n(m_pending.name, kNameLength - 1, u' ');
    m_pending.name[kNameLength - 1] = u'0';
}

// With sheets installed and dialogs on, the user decides, and any result but 1 stops the open.
// With dialogs off the sheets apply their settings unasked. Without sheets the defaults are used,
// unless SetParameters has already run.
bool KxTopconFile::RunSheet(int load)
{
    KxInstrumentSheets* sheets = KxInstrumentSheets::Installed();
    if (sheets && GetShowDialog())
        return sheets->RunTopconSheet(*this, load) == 1;
    if (sheets)
        sheets->ApplyTopconSettings(*this, load);
    else if (!m_setUp)
        KxTopconSettings::Defaults(load != 0, nullptr).ApplyTo(*this);
    return true;
}

// ---- Open and close --------------------------------------------------------------------------------------

int KxTopconFile::Open(const QString& path, int mode)
{
    if (mode == 0)
        return KxStdFile::Open(path, 0);
    if (mode == 1) {
        // The order matters: the check sets the type and unit factor before the sheet runs, and it
        // closes the file again, so the file is opened anew only once the sheet is accepted.
        if (!CheckFormat(path) || !RunSheet(1) || !KxStdFile::Open(path, 0))
            return 0;
        LoadPointsAndLines();
        return 1;
    }
    if (!CheckPointExport())
        return 0;
    // Answer 1 switches to the comma form, -2 keeps the keyword form, and any other answer gives
    // up before a file is opened. With dialogs off the type stays as it was.
    if (IsGts() && GetShowDialog()) {
        const std::int64_t answer = GetFeedback().Ask(kTopconFileModule, kTopconFileHelp, 1090, 0, 5905u);
        if (answer == 1)
            SetType(23);
        else if (answer != -2)
            return 0;
    }
    if (!RunSheet(0))
        return 0;
    m_written = 0;
    m_refused = false;
    return KxStdFile::Open(path, mode);
}

int KxTopconFile::Close(int mode)
{
    // The flag is cleared before closing, so the object can take another file. The base is closed
    // in either case, but after a refused point it discards the file whatever `mode` says, and the
    // result is 0.
    const bool refused = m_refused;
    m_refused = false;
    return KxStdFile::Close(refused ? KxFile::kDiscard : mode) && !refused ? 1 : 0;
}

// ---- Read check ----------------------------------------------------------------------------------------

int KxTopconFile::CheckFormat(const QString& path)
{
    if (!KxStdFile::Open(path, 0))
        return 0;
    if (GetType() != 73)
        SetType(23);
    // A factor left by a file read before must not reach this one.
    m_unitFactor = 1.0;
    int result = 0;
    QString line;
    // The first pass looks for a station record and ends there, so a UNITS line counts only when
    // it stands before the first station.
    for (std::int64_t n = 1; result == 0 && KxFile::Read(line, static_cast<std::uint64_t>(n), 0) >= 0; ++n) {
        const QString head = line.left(9).leftJustified(9, u' ');
        // Padding the head to 9 characters makes column 9 readable on short lines. "UNITS   M,D"
        // has M there and stays in metres; a UNITS line with nothing behind the keyword has a
        // blank there and gives feet.
        if (head.startsWith(kTopconUnits) && head.at(8) != u'M' && head.at(8) != u'm')
            m_unitFactor = kFeet;
        if (head.startsWith(kTopconStation)) {
            if (GetType() != 73)
                SetType(22);
            result = 1;
        }
    }
    // Only a file without any station record gets here, so a keyword record wins over comma lines
    // in the same file.
    for (std::int64_t n = 1; result == 0 && KxFile::Read(line, static_cast<std::uint64_t>(n), 0) >= 0; ++n)
        result = IsTopconCommaLine(line) ? 1 : 0;
    KxStdFile::Close(1);
    if (result)
        return 1;
    if (GetShowDialog())
        GetFeedback().Ask(kTopconFileModule, kTopconFileHelp, 1050, 0, 5902u, path);
    else
        IntegrityFailed();
    return 0;
}

// ---- Reading -------------------------------------------------------------------------------------------

void KxTopconFile::OutputPoint(char16_t* name, double* x, double* y, double* z, std::uint32_t* validity,
                               tag_OBJINFO* info)
{
    if (validity)
        *validity = m_pending.validity;
    // The constants are added after scaling and so are in metres: 100 read in feet with a constant
    // of 500 gives 0.3048 * 100 + 500 = 530.48.
    if (x)
        *x = m_unitFactor * m_pending.x + GetConstantX();
    if (y)
        *y = m_unitFactor * m_pending.y + GetConstantY();
    if (z)
        *z = m_unitFactor * m_pending.z + GetConstantZ();
    // The conversion changes name and info in place, so it has to come before both are copied out.
    if (GetPointCodeConversion() && m_types)
        m_types->ConvertPointAndInfo(m_pending.name, &m_pending.info, 1);
    if (name)
        std::copy_n(m_pending.name, kNameLength, name);
    if (info)
        KxObjectTypes::CopyObjInfo(info, m_pending.info);
    ResetPending(false);
}

void KxTopconFile::ReadCode(const QString& code)
{
    // The trimmed text is kept for the line information even when no object type has this code;
    // the pending type then stays as it was.
    m_code = code.trimmed();
    if (KxObjectType* type = KxObjInfoText::TypeOfCode(m_code))
        m_pending.info.pObjType = type;
}

void KxTopconFile::ReadName(const QStringList& fields)
{
    if (fields.isEmpty())
        return;
    // The copy takes kNameLength characters without looking at the length, which holds because
    // TopconRecordName pads and cuts to exactly that.
    const QString name = TopconRecordName(fields.at(0));
    std::copy_n(name.utf16(), kNameLength, m_pending.name);
}

void KxTopconFile::ReadStation(const QStringList& fields)
{
    // "STN     P1,1.500,TREE" gives the name P1 and the code TREE; the instrument height between
    // them is not used.
    ReadName(fields);
    if (fields.size() > 2)
        ReadCode(fields.at(2));
}

void KxTopconFile::ReadCoordinates(const QStringList& fields, int first)
{
    // `first` is 0 behind a keyword and 1 behind the name of a comma line. Without a field there
    // the validity stays 0 and no point results; with one, x and y both count as valid (bits 1 and
    // 2), a missing y being 0. Bit 4 stands for the height.
    if (fields.size() <= first)
        return;
    m_pending.x = GetDouble(fields.at(first));
    m_pending.y = fields.size() > first + 1 ? GetDouble(fields.at(first + 1)) : 0.0;
    m_pending.validity = 3;
    if (fields.size() <= first + 2)
        return;
    m_pending.z = GetDouble(fields.at(first + 2));
    // A GTS-7 record always carries a height; one of (almost) zero there means none was measured.
    if (m_options.heightImport && (!IsGts() || std::fabs(m_pending.z) > 1e-6))
        m_pending.validity |= 4;
}

void KxTopconFile::WarnEmptyField(std::int64_t record) const
{
    if (m_pReports)
        m_pReports->WriteError(2, kTopconFileModule,
                            kxw::Format(kxinstruments::Text(5906), static_cast<qint64>(record), GetFileName()));
}

std::int64_t KxTopconFile::ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x,
                                      double* y, double* z, tag_OBJINFO* info, QString* lineInformation)
{
    if (validity)
        *validity = 0;
    // Going back to an earlier record starts a new pass, so coordinates and info still pending are
    // dropped.
    if (record < m_lastRecord) {
        ResetPending(false);
        m_lastRecord = 0;
    }
    const std::int64_t length = KxFile::Read(m_line, static_cast<std::uint64_t>(record), 0);
    if (length < 0)
        return length;
    m_lastRecord = record;
    m_code.clear();
    if (IsGts()) {
        const bool station = m_line.startsWith(kTopconStation);
        const bool coordinates = m_line.startsWith(kTopconCoordinates);
        // Other lines return with validity 0 and leave the pending point alone, so they may stand
        // between a station and its coordinates.
        if (!station && !coordinates)
            return length;
        const QStringList fields = m_line.mid(kTopconKeyLength).split(u',', Qt::SkipEmptyParts);
        if (station) {
            // Output comes before reading, because it clears the pending info: the other way
            // round, the code of this station would be lost. No coordinates are pending here, so
            // the caller sees validity 0.
            OutputPoint(name, x, y, z, validity, info);
            ReadStation(fields);
            return length;
        }
        ReadCoordinates(fields, 0);
    } else {
        // Empty fields at the end are dropped first, so "P1,1,2,3," gives no warning. "P1,,2,3"
        // does: it shrinks to P1, 2, 3 and is read as x 2, y 3 without a height.
        QStringList fields = m_line.split(u',');
        while (!fields.isEmpty() && fields.back().isEmpty())
            fields.removeLast();
        // An empty field moves the following ones forward: the point may take the wrong values.
        if (fields.removeAll(QString()) > 0)
            WarnEmptyField(record);
        // The comma line's third field is the northing; its code stands in the fifth only.
        ReadName(fields);
        ReadCoordinates(fields, 1);
        if (fields.size() > 4)
            ReadCode(fields.at(4));
    }
    const QString code = m_code;
    OutputPoint(name, x, y, z, validity, info);
    if (lineInformation && GetLineMode())
        *lineInformation = code;
    return length;
}

// ---- Writing -------------------------------------------------------------------------------------------

int KxTopconFile::ParseTopconColumns(const QString& text, bool* notValid)
{
    // "5-12" gives 5012 and "7" gives 7007. Out of range, "300" is clamped to 256256 and "12-5" to
    // 5005, both with `notValid` set.
    if (notValid)
        *notValid = false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    qsizetype pos = 0;
    int first = 0;
    bool bad = !TopconNumberAt(trimmed, pos, first);
    while (pos < trimmed.size() && IsTopconSeparator(trimmed.at(pos)))
        ++pos;
    int last = first;
    // A failed read has set `last` to 0, so the single column is put back.
    if (!TopconNumberAt(trimmed, pos, last))
        last = first;
    if (first < 1) {
        bad = true;
        first = 1;
    }
    if (last > kInfoColumns) {
        bad = true;
        last = kInfoColumns;
    }
    if (last < first) {
        bad = true;
        first = last;
    }
    if (notValid)
        *notValid = bad;
    return last + 1000 * first;
}

int KxTopconFile::PlaceTopconField(int code, const QString& text, QString& line, int count)
{
    const int first = code / 1000;
    const int last = code % 1000;
    if (first < 1 || last < first || last > kInfoColumns || line.size() < last)
        return 0;
    QString placed = count > 0 ? text.left(count) : text;
    TopconChopTrailingBlanks(placed);
    qsizetype lead = 0;
    while (lead < placed.size() && placed.at(lead) == u' ')
        ++lead;
    placed.remove(0, lead);
    const int width = last - first + 1;
    // Text longer than the range loses its beginning: ABCDEFG in three columns leaves EFG.
    if (placed.size() > width)
        placed = placed.right(width);
    // As many characters are replaced as are put in, so the line keeps its length and the other
    // columns stay in place; AB at 5007 fills columns 5 and 6 and leaves 7 as it was.
    line.replace(first - 1, placed.size(), placed);
    return 1;
}

QString KxTopconFile::InfoField(const tag_OBJINFO* info) const
{
    // Starting from a full line of blanks lets the entries be placed in any order of columns.
    // Where ranges overlap, the later entry overwrites the earlier one.
    QString line(kInfoColumns, u' ');
    for (int k = 0; k < kInfoCount; ++k) {
        const int code = m_table[std::size_t(kInfoEntry + k)];
        if (code <= 0 || !info)
            continue;
        const QString text =
            k == 0 ? KxObjectTypes::CodeFromObjInfo(*info) : info->attributes.section(u'|', k - 1, k - 1);
        if (!text.isEmpty())
            PlaceTopconField(code, text, line, 0);
    }
    TopconChopTrailingBlanks(line);
    return line;
}

QString KxTopconFile::WrittenName(const char16_t* name, const tag_OBJINFO* info, tag_OBJINFO& converted) const
{
    // `converted` gets the info even when no conversion is on, because Write builds the info field
    // from it. The digits are taken last, from the name as converted.
    char16_t written[kNameLength + 1] = {};
    if (name)
        std::copy_n(name, kNameLength, written);
    std::replace(written, written + kNameLength, char16_t(0), u' ');
    if (info)
        KxObjectTypes::CopyObjInfo(&converted, *info);
    if (GetPointCodeConversion() && m_types)
        m_types->ConvertPointAndInfo(written, &converted, 0);
    QString text = QString::fromUtf16(written, kNameLength);
    if (GetOnlyDigits())
        text = FormatDouble(DigitsToNumber(text, kNameLength), 0);
    return KxPointArray::TrimName(text).toString();
}

int KxTopconFile::WriteLine(const QString& line)
{
    return KxStdFile::Write(reinterpret_cast<const char16_t*>(line.utf16()), line.size(), 2) > 0 ? 1 : 0;
}

int KxTopconFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                        const tag_OBJINFO* info, const QString* /*text*/)
{
    // A point without any valid coordinate is skipped as a success, so the export goes on.
    if (!(validity & 7))
        return 1;
    if (m_refused)
        return 0;
    // The header waits for the first point that is really written, so an export without one leaves
    // no header.
    if (IsGts() && m_written == 0 &&
        (!WriteLine(QStringLiteral("GTS-700 v1.0")) || !WriteLine(QStringLiteral("UNITS   M,D"))))
        return 0;
    ++m_written;
    tag_OBJINFO converted;
    const QString written = WrittenName(name, info, converted);
    // A missing height is written as 0.000, which ReadCoordinates takes for "not measured" in a
    // GTS file.
    const QString coordinates = FormatDouble(x - GetConstantX(), 3) + u',' + FormatDouble(y - GetConstantY(), 3) +
                                u',' + FormatDouble((validity & 4) ? z - GetConstantZ() : 0.0, 3);
    const QString infoField = InfoField(info ? &converted : nullptr);
    const QString infoPart = infoField.isEmpty() ? QString() : u',' + infoField;
    if (!IsGts()) {
        const QString line = written + u',' + coordinates + infoPart;
        return IsTopconCommaLine(line) ? WriteLine(line) : RefusePoint(written);
    }
    // The fixed instrument height of 0.0 keeps its place, so that the info field behind it is the
    // third field, where ReadStation looks for the code.
    if (!WriteLine(kTopconStation + written + QStringLiteral(",0.0") + infoPart))
        return 0;
    return WriteLine(kTopconCoordinates + coordinates);
}

int KxTopconFile::RefusePoint(const QString& name)
{
    m_refused = true;
    GetFeedback().Ask(kTopconFileModule, kTopconFileHelp, 1090, 0, 5907u, name, GetFileName());
    return 0;
}

QString KxTopconFile::GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int width)
{
    text.clear();
    if (field == 0) {
        text = width > 0 ? value.toString().left(width) : value.toString();
    } else if (field >= 1 && field <= 3) {
        text = FormatDouble(value.toDouble(), 3);
    } else if (field >= 4 && field < 4 + kInfoCount) {
        // `label` is a column text here: with "5-7" the value TREE is placed as REE in columns 5
        // to 7 and cut out again. A shorter value comes back padded with blanks to the width of
        // the range.
        const int code = ParseTopconColumns(label, nullptr);
        QString line(kInfoColumns, u' ');
        if (PlaceTopconField(code, value.toString(), line, 0))
            text = line.mid(code / 1000 - 1, code % 1000 - code / 1000 + 1);
    }
    return text;
}
