/*
 * Reads and writes points as lines with fixed columns: the layout gives the coordinate fields, a
 * table the rest. Opening for reading first detects the format, then has the sheet, the stored
 * settings or the defaults fill the table through SetOptions, and then opens the file again and
 * loads it; the middle step needs the detected layout and unit factor. ReadRecord keeps its line
 * buffer, object info and last record number between calls. Write counts its points to put the
 * header before the first one. A coordinate that does not fit sets m_refused, which blocks further
 * points and makes Close discard the file.
 */
#include "instruments/KxSokkiaFile.h"

#include "instruments/KxInstrumentSheets.h"
#include "instruments/KxSokkiaFields.h"

#include "objects/KxObjectTypes.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr unsigned kSokkiaFileHelp = 5860;
const QString kSokkiaFileModule = QStringLiteral("Sokkia");
const QString kSokkiaEmpty20 = QStringLiteral("08KI    0.000000000.000000000.00000000                ");
const QString kSokkiaEmpty33 =
    QStringLiteral("08KI                0.00000000      0.00000000      0.00000000                      ");

int SokkiaFileCode(int first, int last)
{
    return first * 1000 + last;
}

/// Up to two unsigned numbers of the text, every other character separating them; the count found.
int SokkiaFileNumbers(const QString& text, int numbers[2])
{
    int found = 0;
    qsizetype at = 0;
    while (found < 2 && at < text.size()) {
        if (!text.at(at).isDigit()) {
            ++at;
            continue;
        }
        int value = 0;
        // The cap keeps a long run of digits from overflowing while the run is still consumed as
        // one number, so its tail is not taken for the second one.
        for (; at < text.size() && text.at(at).isDigit(); ++at)
            value = std::min(value * 10 + text.at(at).digitValue(), 100000);
        numbers[found++] = value;
    }
    return found;
}
} // namespace

// Types 71 and 72 switch line mode on whatever the caller passes. The layout chosen here holds for
// writing; when reading, DetectFormat replaces it with the one the header names.
KxSokkiaFile::KxSokkiaFile(int type, KxPointArray* documentPoints, int lineMode)
    : KxTachyFile(type, documentPoints, lineMode || type == 71 || type == 72)
{
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_bUniqueNames = 1;
    SetLayout(type == 20 || type == 71 ? 20 : 21);
}

KxSokkiaFile::~KxSokkiaFile() = default;

void KxSokkiaFile::SetLayout(int type)
{
    m_format = type;
    if (type == 20) {
        m_x = {9, 10};
        m_y = {19, 10};
        m_z = {29, 10};
        m_lastColumn = 54;
    } else {
        m_x = {21, 16};
        m_y = {37, 16};
        m_z = {53, 16};
        m_lastColumn = 84;
    }
}

KxSokkiaFile::Tables KxSokkiaFile::DefaultTables(bool load) const
{
    Tables tables;
    const bool sdr33 = IsSdr33();
    tables.columns[kNameEntry] = SokkiaFileCode(5, sdr33 ? 20 : 8);
    // When writing, the code entry stays 0 and Write skips it. When reading, condition 1002 with
    // value 8 takes the code from records 08.
    if (load) {
        tables.columns[kInfoEntry] = sdr33 ? SokkiaFileCode(69, 72) : SokkiaFileCode(39, 42);
        tables.conditions[kInfoEntry] = SokkiaFileCode(1, 2);
        tables.values[kInfoEntry] = 8;
    }
    return tables;
}

// Setting m_written to 0 makes the next Write begin with a header line, and m_setUp keeps RunSheet
// from putting the defaults over these values when no sheets are installed.
void KxSokkiaFile::SetOptions(const Tables& tables, const Options& options, double unitFactor, double x, double y,
                              double z)
{
    m_tables = tables;
    m_options = options;
    m_unitFactor = unitFactor;
    SetPointCodeConversion(options.pointCode);
    SetOnlyDigits(options.onlyDigits);
    SetConstants(x, y, z);
    m_lastRecord = 0;
    ResetRecord();
    m_written = 0;
    m_setUp = true;
}

// ---- Open and close --------------------------------------------------------------------------------------

int KxSokkiaFile::DetectFormat(const QString& path)
{
    if (!KxStdFile::Open(path, 0))
        return 0;
    int format = 0;
    std::int64_t n = 1;
    QString line;
    for (; KxFile::Read(line, static_cast<std::uint64_t>(n), 0) >= 0; ++n) {
        format = line.mid(4, 4) == QStringLiteral("SDR2") ? 20 : line.mid(4, 5) == QStringLiteral("SDR33") ? 21 : 0;
        if (format)
            break;
    }
    // The base class is called directly, so m_refused plays no part here; Open opens the file
    // again once the options are known.
    KxStdFile::Close(1);
    if (!format) {
        if (GetShowDialog())
            GetFeedback().Ask(kSokkiaFileModule, kSokkiaFileHelp, 1050, 0, 5862u, path);
        else
            IntegrityFailed();
        return 0;
    }
    // SetLayout puts the coordinate fields back in their standard order before the swap below;
    // without it, detecting a second file with the same object could undo the exchange.
    SetType(format);
    SetLayout(format);
    m_headerLine = n;
    // Padding to 85 characters keeps at(41) and at(44) inside the text when the header line is
    // short.
    const QString header = line.leftJustified(kLineLength, u' ');
    m_unitFactor = header.at(41) == u'2' ? kFeet : 1.0;
    if (header.at(44) == u'1')
        std::swap(m_x, m_y);
    return 1;
}

int KxSokkiaFile::Open(const QString& path, int mode)
{
    // Mode 0 opens the bare file, without format detection, options or loading.
    if (mode == 0)
        return KxStdFile::Open(path, 0);
    const bool load = mode == 1;
    if (load ? !DetectFormat(path) : !CheckPointExport())
        return 0;
    // The sheet runs before a file is opened for writing, so cancelling it ends the save before
    // the target is touched.
    if (!RunSheet(load ? 1 : 0))
        return 0;
    // This has to follow RunSheet, because SetOptions sets the conversion from the pointCode
    // option; without dialogs names stay unconverted.
    if (!GetShowDialog())
        SetPointCodeConversion(0);
    m_refused = false;
    m_written = 0;
    if (!KxStdFile::Open(path, load ? 0 : mode))
        return 0;
    if (load)
        LoadPointsAndLines();
    return 1;
}

bool KxSokkiaFile::RunSheet(int load)
{
    KxInstrumentSheets* sheets = KxInstrumentSheets::Installed();
    if (sheets && GetShowDialog())
        return sheets->RunSokkiaSheet(*this, load) == 1;
    // Installed sheets apply the stored settings on each unshown open. Without sheets the defaults
    // step in only if SetOptions has not been called, so values set by the caller survive.
    if (sheets)
        sheets->ApplySokkiaSettings(*this, load);
    else if (!m_setUp)
        SetOptions(DefaultTables(load != 0), Options(), m_unitFactor, 0.0, 0.0, 0.0);
    return true;
}

int KxSokkiaFile::Close(int mode)
{
    // The flag is cleared before closing, so it affects one Close only. A refused save returns 0
    // even when discarding succeeds.
    const bool refused = m_refused;
    m_refused = false;
    return KxStdFile::Close(refused ? KxFile::kDiscard : mode) && !refused ? 1 : 0;
}

// ---- Reading -------------------------------------------------------------------------------------------

std::int64_t KxSokkiaFile::ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x,
                                      double* y, double* z, tag_OBJINFO* info, QString* lineInformation)
{
    // Lines that hold no point still return their length; validity 0 is how the caller tells them
    // from points.
    if (validity)
        *validity = 0;
    // The info is reset here only when reading steps back to an earlier record. Going forward, a
    // field that a record lacks leaves the earlier value in m_info.
    if (record < m_lastRecord)
        KxObjectTypes::ResetObjInfo(&m_info);
    // The buffer is reused for each record; its size and m_lineWritten belong together, so a new
    // buffer starts with a count of 0.
    if (m_line.size() != kLineLength) {
        m_line = QString(kLineLength, u' ');
        m_lineWritten = 0;
    }
    const std::int64_t length = ReadPaddedLine(m_line, m_lineWritten, static_cast<std::uint64_t>(record));
    if (length < 0)
        return length;
    m_lastRecord = record;
    if (record <= m_headerLine)
        return length;
    const QString& line = m_line;
    bool isRecord = false;
    int start = 0;
    int end = 0;
    // Columns 1-2 are compared as a number, so "08" and " 8" both pass. GetSokkiaColumn also fills
    // start and end, which the name is cut with below.
    if (QStringView(line).left(2).trimmed().toInt(&isRecord) != 8 || !isRecord ||
        !GetSokkiaColumn(line, m_tables.columns[kNameEntry], m_tables.conditions[kNameEntry],
                         m_tables.values[kNameEntry], start, end))
        return length;
    QString pointName = line.mid(start, end - start);
    while (!pointName.isEmpty() && pointName.back() == u' ')
        pointName.chop(1);
    // Trailing blanks went first so that the name aligns on its last character; a longer name
    // keeps its last kNameLength characters. The exact length is what the copy into m_name relies
    // on.
    pointName = pointName.right(kNameLength).rightJustified(kNameLength, u' ');
    // The value 3 marks x and y; 4 is added for a height. A blank height field or switched-off
    // heights leave zValue at 0, so z then returns just the constant and means nothing without
    // that bit.
    std::uint32_t flags = 3;
    const double xValue = GetDouble(line, m_x.start - 1, m_x.width, 1);
    const double yValue = GetDouble(line, m_y.start - 1, m_y.width, 1);
    double zValue = 0.0;
    const QStringView zField = QStringView(line).mid(m_z.start - 1, m_z.width);
    if (m_options.heights && !zField.trimmed().isEmpty()) {
        flags |= 4;
        zValue = GetDouble(line, m_z.start - 1, m_z.width, 1);
    }
    for (int k = 0; k < kInfoCount; ++k) {
        const std::size_t entry = std::size_t(kInfoEntry + k);
        if (GetSokkiaColumn(line, m_tables.columns[entry], m_tables.conditions[entry], m_tables.values[entry], start,
                            end))
            SetObjInfoField(&m_info, k, line, start, end, 1);
    }
    if (lineInformation && GetLineMode()) {
        // Methods below 1, 4 and 5 take the line information from the code columns, the others
        // from the line code entry. The text is cleared first, so a record without the field gives
        // an empty one.
        const int method = GetLineMethod();
        const std::size_t entry = method < 1 || method == 4 || method == 5 ? kInfoEntry : kLineCodeEntry;
        lineInformation->clear();
        if (GetSokkiaColumn(line, m_tables.columns[entry], m_tables.conditions[entry], m_tables.values[entry], start,
                            end))
            GetRecordField(*lineInformation, line, start, end, 1);
    }
    std::copy_n(pointName.utf16(), kNameLength, m_name);
    // The conversion works on the members before they are copied out, so the caller gets converted
    // name and info.
    if (GetPointCodeConversion() && m_types)
        m_types->ConvertPointAndInfo(m_name, &m_info, 1);
    if (name)
        std::copy_n(m_name, kNameLength, name);
    // The factor applies before the constant, so constants stay in metres: 100 in a file in feet
    // becomes 30.48 plus the constant.
    if (x)
        *x = xValue * m_unitFactor + GetConstantX();
    if (y)
        *y = yValue * m_unitFactor + GetConstantY();
    if (z)
        *z = zValue * m_unitFactor + GetConstantZ();
    if (info)
        KxObjectTypes::CopyObjInfo(info, m_info);
    if (validity)
        *validity = flags;
    return length;
}

// ---- Writing -------------------------------------------------------------------------------------------

int KxSokkiaFile::ParseSokkiaColumns(const QString& text, bool* error) const
{
    return ParseSokkiaColumns(text, m_lastColumn, error);
}

QString KxSokkiaFile::FieldColumns(int axis) const
{
    const Field& f = axis == 0 ? m_x : axis == 1 ? m_y : m_z;
    return QStringLiteral("%1-%2").arg(f.start).arg(f.start + f.width - 1);
}

int KxSokkiaFile::ParseSokkiaColumns(const QString& text, int lastColumn, bool* error)
{
    if (error)
        *error = false;
    if (text.trimmed().isEmpty())
        return 0;
    int numbers[2] = {0, 0};
    const int found = SokkiaFileNumbers(text, numbers);
    if (found == 0) {
        if (error)
            *error = true;
        return 0;
    }
    int first = numbers[0];
    int last = found > 1 ? numbers[1] : first;
    // With last column 84, "60-99" becomes 60084 and "90-99" becomes 84084, both flagged as
    // clipped. A last column before the first pulls the first back: "9-5" gives 5005, also
    // flagged.
    const bool clipped = last > lastColumn || first < 1 || first > std::min(last, lastColumn);
    last = std::min(last, lastColumn);
    first = std::max(first, 1);
    if (first > last)
        first = last;
    if (error)
        *error = clipped;
    return SokkiaFileCode(first, last);
}

QString KxSokkiaFile::EmptyRecord() const
{
    return IsSdr33() ? kSokkiaEmpty33 : kSokkiaEmpty20;
}

int KxSokkiaFile::PutSokkiaField(int field, int code, const QVariant& value, QString& record) const
{
    const int first = code / 1000;
    const int last = code % 1000;
    if (first < 1 || last < first)
        return 0;
    // For coordinates the code only has to pass the test above; position and width come from the
    // layout. With heights off the z field is overwritten with blanks.
    if (field >= 1 && field <= 3) {
        const Field& f = field == 1 ? m_x : field == 2 ? m_y : m_z;
        QString text;
        if (field != 3 || m_options.heights) {
            text = QString::asprintf("%.8f", value.toDouble());
            // Each surplus character costs one decimal: 4567.12345678 has 13 characters, 3 too
            // many for a field of 10, and is written with 5 decimals as 4567.12346.
            if (text.size() > f.width)
                text = QString::asprintf("%.*f", std::max(0, 8 - int(text.size() - f.width)), value.toDouble());
            if (text.size() > f.width)
                return -1;
        }
        record.replace(f.start - 1, f.width, text.leftJustified(f.width, u' '));
        return 1;
    }
    // Columns past the end would lengthen the record, so such a field is left out.
    if (last > record.size())
        return 0;
    QString text = value.toString();
    qsizetype lead = 0;
    while (lead < text.size() && text.at(lead) == u' ')
        ++lead;
    text.remove(0, lead);
    const int width = last - first + 1;
    if (text.size() > width)
        text = text.right(width);
    // The name fills its whole field, blanks in front; other texts replace just as many characters
    // as they have.
    if (field == 0)
        record.replace(first - 1, width, text.rightJustified(width, u' '));
    else
        record.replace(first - 1, text.size(), text);
    return 1;
}

QString KxSokkiaFile::HeaderLine() const
{
    const QDateTime now = m_headerTime.isValid() ? m_headerTime : QDateTime::currentDateTime();
    KxTime time;
    time.SetTime(now.date().year(), now.date().month(), now.date().day(), now.time().hour(), now.time().minute(),
                 now.time().second());
    // With a date of nine characters and a time of five, the closing digits start in column 41.
    // Column 42 is then "1" and column 45 "2", which DetectFormat reads as metres in standard
    // coordinate order.
    return (IsSdr33() ? QStringLiteral("00NMSDR33") : QStringLiteral("00NMSDR20")) +
           time.Format(QStringLiteral("  V04-03.00    %2d-%3B-%2y %2H:%2M 211121"));
}

QString KxSokkiaFile::WrittenName(const char16_t* name) const
{
    char16_t written[kNameLength + 1] = {};
    if (name)
        std::copy_n(name, kNameLength, written);
    // The name is a fixed array of kNameLength characters that may hold zeros; they become blanks,
    // since the text is built below with the full length.
    std::replace(written, written + kNameLength, char16_t(0), u' ');
    if (GetPointCodeConversion() && m_types)
        m_types->ConvertPointAndInfo(written, nullptr, 0);
    const QString text = QString::fromUtf16(written, kNameLength);
    if (GetOnlyDigits())
        return FormatDouble(DigitsToNumber(text, kNameLength), 0);
    return text;
}

int KxSokkiaFile::WriteLine(const QString& line)
{
    return KxStdFile::Write(reinterpret_cast<const char16_t*>(line.utf16()), line.size(), 0) > 0 ? 1 : 0;
}

int KxSokkiaFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                        const tag_OBJINFO* info, const QString* /*text*/)
{
    // A point without any coordinate is skipped and counts as success, so it does not end the
    // save.
    if (!(validity & 7))
        return 1;
    // The header goes out with the first point, so a save without points writes none.
    if (m_refused || (m_written == 0 && !WriteLine(HeaderLine())))
        return 0;
    ++m_written;
    QString record = EmptyRecord();
    const QString written = WrittenName(name);
    PutSokkiaField(0, m_tables.columns[kNameEntry], written, record);
    for (int k = 0; k < kInfoCount && info; ++k) {
        const int code = m_tables.columns[std::size_t(kInfoEntry + k)];
        if (code <= 0)
            continue;
        // Entry 0 is the code; entries 1 to 8 are the parts 0 to 7 of the attribute string between
        // its bars.
        const QString text =
            k == 0 ? KxObjectTypes::CodeFromObjInfo(*info) : info->attributes.section(u'|', k - 1, k - 1);
        if (!text.isEmpty())
            PutSokkiaField(4 + k, code, text, record);
    }
    // A missing height is written as 0 with its decimals, not as blanks, unless heights are
    // switched off.
    const double values[3] = {x - GetConstantX(), y - GetConstantY(), (validity & 4) ? z - GetConstantZ() : 0.0};
    const Field* fields[3] = {&m_x, &m_y, &m_z};
    for (int i = 0; i < 3; ++i) {
        const int code = SokkiaFileCode(fields[i]->start, fields[i]->start + fields[i]->width - 1);
        if (PutSokkiaField(i + 1, code, values[i], record) < 0) {
            m_refused = true;
            GetFeedback().Ask(kSokkiaFileModule, kSokkiaFileHelp, 1090, 1, 5867u, written.trimmed(), GetFileName());
            return 0;
        }
    }
    return WriteLine(record);
}

QString KxSokkiaFile::GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int width)
{
    text.clear();
    QString record = EmptyRecord();
    int code = 0;
    if (field >= 1 && field <= 3) {
        const Field& f = field == 1 ? m_x : field == 2 ? m_y : m_z;
        code = SokkiaFileCode(f.start, f.start + f.width - 1);
    } else {
        code = ParseSokkiaColumns(label, nullptr);
    }
    // The width limits names and texts only; cutting a coordinate would change its value. If
    // placing fails, the text stays empty.
    const QVariant placed = (field >= 1 && field <= 3) || width <= 0 ? value : QVariant(value.toString().left(width));
    if (PutSokkiaField(field, code, placed, record) == 1)
        text = record.mid(code / 1000 - 1, code % 1000 - code / 1000 + 1);
    return text;
}
