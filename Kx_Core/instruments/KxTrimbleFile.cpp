/*
 * Turns the lines of a Trimble DC file into points and writes points back as fixed-width records.
 * Open first checks the header or the export, then has the column settings applied, and only then
 * opens the file for the transfer. ReadRecord gathers a point over several lines in the m_pending
 * members, so a point is handed out when a later line or the end of the file closes it. Write puts
 * the header before the first point; once a record does not fit, m_refused blocks further writing
 * until Close discards the output.
 */
#include "instruments/KxTrimbleFile.h"

#include "instruments/KxInstrumentSheets.h"
#include "instruments/KxInstrumentTexts.h"
#include "instruments/KxTrimbleRecords.h"
#include "instruments/KxTrimbleSettings.h"

#include "app/KxReports.h"
#include "files/KxFile.h"
#include "files/KxFileName.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLogiTerm.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace
{
const QString kTrimbleFileModule = QStringLiteral("Trimble");
constexpr unsigned kTrimbleFileHelp = 5880;
constexpr int kTrimbleFileRecordWidth = 86;
constexpr int kTrimbleFileDecimals = 9;

/// The DC versions read here: V10 and its sub-versions, V07-7x and V07 itself.
bool TrimbleFileKnownVersion(const QString& header)
{
    const QString version = GetTrimbleVersion(header);
    // The bare V07 is compared as a whole, so another sub-version such as V07-6 is not accepted
    // through it.
    return version.startsWith(QStringLiteral("V10")) || version.startsWith(QStringLiteral("V07-7")) ||
           version == QStringLiteral("V07");
}

/// Puts the text into [first, end) of the record, right- or left-aligned; a longer text keeps its last characters.
void TrimbleFilePut(QString& record, int first, int end, QString text, bool right)
{
    // An end beyond the record is cut back, so the record never grows. With [4, 8) the text
    // "ABCDE" is stored as "BCDE"; an empty or outside range leaves the record as it is.
    end = std::min(end, static_cast<int>(record.size()));
    if (first < 0 || first >= end)
        return;
    const int width = end - first;
    text = text.right(width);
    record.replace(first, width, right ? text.rightJustified(width, u' ') : text.leftJustified(width, u' '));
}
} // namespace

KxTrimbleFile::KxTrimbleFile(int type, KxPointArray* documentPoints, int lineMode)
    : KxTachyFile(37, documentPoints, lineMode || type == 74)
{
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_bUniqueNames = 1;
    m_record = QString(kRecordLength, u' ');
}

KxTrimbleFile::~KxTrimbleFile() = default;

// ---- Options ---------------------------------------------------------------------------------------------

void KxTrimbleFile::ApplyTrimbleSettings(const std::array<int, kTableSize>& codes,
                                         const std::array<QString, kTableSize>& conditions, const Options& options,
                                         const Columns& columns, double unitFactor, double x, double y, double z)
{
    // The copy is needed because GetColumns returns a reference to m_columns: a caller passing
    // that back would otherwise have its values overwritten by SetDefaultColumns on the next line.
    const Columns taken = columns;
    SetDefaultColumns();
    m_codes = codes;
    m_conditions = conditions;
    for (int entry = 0; entry < kTableSize; ++entry) {
        // A null term means "no condition" to GetTrimbleColumn, so a blank text, or one SetTerm
        // does not accept, leaves the column in use for every record.
        std::unique_ptr<KxLogiTerm>& term = m_terms[std::size_t(entry)];
        term.reset();
        if (conditions[std::size_t(entry)].trimmed().isEmpty())
            continue;
        term = std::make_unique<KxLogiTerm>();
        if (term->SetTerm(conditions[std::size_t(entry)], 0) != 1)
            term.reset();
    }
    m_options = options;
    SetPointCodeConversion(options.pointCode);
    SetOnlyDigits(options.onlyDigits);
    m_unitFactor = unitFactor;
    SetConstants(x, y, z);
    m_columns = taken;
    m_lastRecord = 0;
    ResetRecord();
    // A count of zero makes the next Write put out the header again.
    m_written = 0;
}

// ---- Open and close --------------------------------------------------------------------------------------

int KxTrimbleFile::Open(const QString& path, int mode)
{
    if (mode == 0)
        return KxStdFile::Open(path, 0);
    const bool load = mode == 1;
    // For reading, this check must come before the settings: it sets the unit factor and the
    // coordinate columns from the header, and they can be queried through GetUnitFactor and
    // GetColumns.
    if (load ? !CheckTrimbleFile(path) : !CheckPointExport())
        return 0;
    KxInstrumentSheets* sheets = KxInstrumentSheets::Installed();
    if (sheets && GetShowDialog()) {
        // A sheet that returns 0 ends Open here, before the target file is opened for writing.
        if (!sheets->RunTrimbleSheet(*this, load ? 1 : 0))
            return 0;
    } else if (sheets) {
        sheets->ApplyTrimbleSettings(*this, load ? 1 : 0);
    } else {
        KxTrimbleSettings::Defaults(load, nullptr).ApplyTo(*this, load);
    }
    m_refused = false;
    if (!KxStdFile::Open(path, load ? 0 : mode))
        return 0;
    if (load)
        LoadPointsAndLines();
    return 1;
}

int KxTrimbleFile::Close(int mode)
{
    // The flag is taken and cleared first, so the next use of this object starts without it. The
    // base Close runs in either case, but a refused save returns 0 even when the discarding itself
    // succeeds.
    const bool refused = m_refused;
    m_refused = false;
    return KxStdFile::Close(refused ? KxFile::kDiscard : mode) && !refused ? 1 : 0;
}

int KxTrimbleFile::CheckTrimbleFile(const QString& path)
{
    if (!KxStdFile::Open(path, 0))
        return 0;
    // ReadRecord takes no point data from lines up to this number.
    m_headerLine = 1;
    // The string is created at full length and the read fills it in place, so the fixed positions
    // 41 and 44 below stay within range even after a failed read or a short line.
    QString header(kRecordLength, u' ');
    const bool read = KxStdFile::Read(reinterpret_cast<char16_t*>(header.data()), kRecordLength, 1, -1) >= 0;
    KxStdFile::Close(1);
    const bool dc = read && header.startsWith(QStringLiteral("00")) && header.mid(4, 2) == QStringLiteral("SC") &&
                    TrimbleFileKnownVersion(header);
    if (dc) {
        SetDefaultColumns();
    } else if (GetShowDialog()) {
        GetFeedback().Ask(kTrimbleFileModule, kTrimbleFileHelp, 1050, 1, 5882u, path);
    } else {
        IntegrityFailed();
    }
    const QChar unit = header.at(41);
    // The factor turns file units into metres: 100 international feet become 30.48.
    m_unitFactor = unit == u'2' ? 0.3048 : unit == u'3' ? 0.3048006096 : 1.0;
    // The default columns have north at 20 to 35 and east at 36 to 51; after the swap east is read
    // from 20 and north from 36.
    if (header.at(44) != u'1') {
        std::swap(m_columns.eastStart, m_columns.northStart);
        std::swap(m_columns.eastWidth, m_columns.northWidth);
    }
    return dc ? 1 : 0;
}

// ---- Reading -------------------------------------------------------------------------------------------

double KxTrimbleFile::ReadValue(const QString& record, int start, int width) const
{
    int error = 0;
    // Only the file value is scaled. The constants are added by the caller afterwards and are
    // therefore already in metres.
    return GetDouble(record, start, width, 0, &error) * m_unitFactor;
}

void KxTrimbleFile::StartPoint(const QString& record)
{
    int first = 0;
    int end = 0;
    // ReadRecord calls this only with a point code above 0, and without a term the lookup cannot
    // fail, so first and end are set.
    GetTrimbleColumn(record, m_codes[kPointEntry], nullptr, first, end);
    // The field without its blanks, its last characters right-aligned in the name (written in place: a point per
    // record).
    const QStringView field = QStringView(record).mid(first, end - first).trimmed().right(kNameLength);
    const qsizetype lead = kNameLength - field.size();
    m_pendingName.resize(kNameLength);
    std::fill(m_pendingName.begin(), m_pendingName.begin() + lead, u' ');
    std::copy(field.begin(), field.end(), m_pendingName.begin() + lead);
    m_nameSet = true;
    // The value 3 marks x and y as present and 4 adds the height, so a point read with its height
    // carries 7. FlushPoint tests these bits and returns them as the validity.
    m_pendingFlags = 3;
    m_pendingX = ReadValue(record, m_columns.eastStart, m_columns.eastWidth) + GetConstantX();
    m_pendingY = ReadValue(record, m_columns.northStart, m_columns.northWidth) + GetConstantY();
    m_pendingZ = 0.0;
    if (m_options.readHeights) {
        m_pendingFlags |= 4;
        m_pendingZ = ReadValue(record, m_columns.heightStart, m_columns.heightWidth) + GetConstantZ();
    }
}

void KxTrimbleFile::ReadInfos(const QString& record)
{
    int first = 0;
    int end = 0;
    // The code's column, which the line code may read again: its condition is evaluated once per record.
    int codeFound = 0;
    // The loop reuses first and end for each attribute, so the code's range has to be kept
    // separately for the line code.
    int codeFirst = 0;
    int codeEnd = 0;
    for (int k = 0; k < 9; ++k) {
        const std::size_t entry = std::size_t(kCodeEntry + k);
        // Each entry's condition is evaluated on this record, so one field can be taken from the
        // point record and another from a record following it.
        const int found = GetTrimbleColumn(record, m_codes[entry], m_terms[entry].get(), first, end);
        if (k == 0) {
            codeFound = found;
            codeFirst = first;
            codeEnd = end;
        }
        if (!found)
            continue;
        SetObjInfoField(&m_pendingInfo, k, record, first, end, 1);
        m_infoSet = true;
    }
    const int method = GetLineMethod();
    // Line methods up to 0 and methods 4 and 5 take the line code from the code's own column; the
    // others use the separate line code entry with its own condition.
    if (method <= 0 || method == 4 || method == 5) {
        if (codeFound)
            GetRecordField(m_pendingLineCode, record, codeFirst, codeEnd, 1);
    } else if (GetTrimbleColumn(record, m_codes[kLineCodeEntry], m_terms[kLineCodeEntry].get(), first, end)) {
        GetRecordField(m_pendingLineCode, record, first, end, 1);
    }
}

std::uint32_t KxTrimbleFile::FlushPoint(char16_t* name, double* x, double* y, double* z, tag_OBJINFO* info,
                                        QString* lineCode)
{
    const bool position = (m_pendingFlags & 4) || (m_pendingFlags & 3) == 3;
    if (!position || (!m_nameSet && !m_options.onlyDigits)) {
        // Attributes that arrive before any point record have no position and are reported with
        // the last line read. With nothing pending the call just returns 0, which is the normal
        // case for other record types between points.
        if ((m_nameSet || m_infoSet || m_pendingFlags) && m_pReports)
            m_pReports->WriteError(2, kTrimbleFileModule,
                                   kxw::Format(kxinstruments::Text(5884), static_cast<qint64>(m_lastRecord),
                                               GetFileName()));
        return 0;
    }
    if (!m_nameSet) {
        m_pendingName = m_lastName.rightJustified(kNameLength, u' ');
        IncrementName(m_pendingName);
    }
    // The flags are copied because the resets below clear m_pendingFlags before the return.
    const std::uint32_t flags = m_pendingFlags;
    const double pending[3] = {m_pendingX, m_pendingY, m_pendingZ};
    HandOutPoint(m_pendingName, pending, m_pendingInfo, m_pendingLineCode, name, x, y, z, info, lineCode);
    // The pending name is written anew before it is read again.
    m_lastName.swap(m_pendingName);
    m_nameSet = false;
    m_infoSet = false;
    m_pendingFlags = 0;
    m_pendingX = m_pendingY = m_pendingZ = 0.0;
    KxObjectTypes::ResetObjInfo(&m_pendingInfo);
    m_pendingLineCode.clear();
    return flags;
}

std::int64_t KxTrimbleFile::ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x,
                                       double* y, double* z, tag_OBJINFO* info, QString* lineInformation)
{
    std::uint32_t flags = 0;
    const std::int64_t length = ReadPaddedLine(m_record, m_recordWritten, std::uint64_t(record));
    if (length >= 0)
        m_lastRecord = record;
    if (length < 0 || record > m_headerLine) {
        // The end of the file counts as type -1, which is neither a point nor a continuation and
        // so flushes the last point. Text that is not a number gives 0 and closes a point in the
        // same way.
        const int type = length < 0 ? -1 : QStringView(m_record).left(2).toInt();
        const bool continues = type >= 87 && type <= 92;
        const bool pending = m_nameSet || m_infoSet || m_pendingFlags;
        if (!continues && (type != 69 || pending))
            flags = FlushPoint(name, x, y, z, info, lineInformation);
        // This has to follow the flush, since StartPoint overwrites the pending name and
        // coordinates.
        if (type == 69 && m_codes[kPointEntry] > 0)
            StartPoint(m_record);
        if ((type == 69 && m_codes[kPointEntry] > 0) || continues)
            ReadInfos(m_record);
    }
    if (validity)
        *validity = flags;
    // When the end of the file releases the last point, 1 is returned so that the caller does not
    // take the call for the end. The next call finds nothing pending and passes the negative
    // length on.
    if (length < 0)
        return (flags & 7) ? 1 : length;
    return length;
}

// ---- Writing -------------------------------------------------------------------------------------------

bool KxTrimbleFile::PutNumber(QString& record, int start, int width, double value)
{
    // Without this test "inf" or "nan" would be short enough to land in a coordinate column.
    if (!std::isfinite(value))
        return false;
    QString text = QString::asprintf("%.*f", kTrimbleFileDecimals, value);
    // Surplus characters are saved by dropping decimals. In a width of 16, 4500000.123456789 has
    // 17 characters and is written with 8 decimals as 4500000.12345679; digits before the point
    // are never cut.
    const int over = static_cast<int>(text.size()) - width;
    if (over > 0) {
        if (over > kTrimbleFileDecimals)
            return false;
        text = QString::asprintf("%.*f", kTrimbleFileDecimals - over, value);
        // Rounding can add a digit: 99.999999999 in a width of 4 is cut to one decimal and becomes
        // 100.0, which is five characters.
        if (text.size() > width)
            return false;
    }
    record.replace(start, width, text.leftJustified(width, u' '));
    return true;
}

QString KxTrimbleFile::PointName(const char16_t* name) const
{
    // The name is read as exactly kNameLength characters and needs no terminator; the copy has
    // one, and the conversion can change it without touching the caller's name.
    char16_t converted[kNameLength + 1] = {};
    std::copy(name, name + kNameLength, converted);
    if (GetPointCodeConversion() && m_types)
        m_types->ConvertPointAndInfo(converted, nullptr, 0);
    const QString text = QString::fromUtf16(converted, kNameLength);
    if (!GetOnlyDigits())
        return text;
    QString digits(kNameLength, u'#');
    SetDouble(DigitsToNumber(text, kNameLength), digits, 0, kNameLength, 0);
    return digits;
}

QString KxTrimbleFile::FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                    const tag_OBJINFO* info) const
{
    QString record(kTrimbleFileRecordWidth, u' ');
    record.replace(0, 4, QStringLiteral("69KI"));
    record.replace(84, 2, QStringLiteral("11"));
    int first = 0;
    int end = 0;
    // Writing passes no terms, so the conditions that select records when reading have no effect
    // here.
    if (GetTrimbleColumn(record, m_codes[kPointEntry], nullptr, first, end))
        TrimbleFilePut(record, first, end, PointName(name), true);
    for (int k = 0; k < 9; ++k) {
        if (!GetTrimbleColumn(record, m_codes[std::size_t(kCodeEntry + k)], nullptr, first, end) || !info)
            continue;
        // Attributes are joined by "|" and k counts from 1 for them: with "a|b|c", k = 2 takes
        // section 1, which is "b".
        const QString text = k == 0 ? KxObjectTypes::CodeFromObjInfo(*info) : info->attributes.section(u'|', k - 1, k - 1);
        if (!text.trimmed().isEmpty())
            TrimbleFilePut(record, first, end, text.trimmed(), false);
    }
    // A point without height gets a plain 0, without the constant subtracted.
    const double height = (validity & 4) ? z - GetConstantZ() : 0.0;
    // The coordinates go in last and so win where a name or attribute column overlaps theirs. No
    // unit factor is applied, because the header declares metres.
    if (!PutNumber(record, m_columns.eastStart, m_columns.eastWidth, x - GetConstantX()) ||
        !PutNumber(record, m_columns.northStart, m_columns.northWidth, y - GetConstantY()) ||
        !PutNumber(record, m_columns.heightStart, m_columns.heightWidth, height))
        return QString();
    return record;
}

int KxTrimbleFile::WriteHeader()
{
    KxTime now;
    now.SetTime(static_cast<std::int64_t>(std::time(nullptr)));
    // The prefix fills 24 characters and the date and time 16, so "211111" stands at 40 to 45.
    // That puts a "1" at 41 for metres and at 44 for north first, where CheckTrimbleFile looks.
    const QString header =
        QStringLiteral("00NMSC V10-70").leftJustified(24, u' ') + now.Format(QStringLiteral("%2d-%3B-%2y %2H:%2M 211111"));
    return KxStdFile::Write(reinterpret_cast<const char16_t*>(header.utf16()), header.size(), 2) > 0 ? 1 : 0;
}

int KxTrimbleFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO* info, const QString*)
{
    // A point without any coordinate is skipped as a success and does not trigger the header.
    if (!(validity & 7))
        return 1;
    // After a refusal later points fail silently, so the message appears once per save.
    if (m_refused || (m_written == 0 && !WriteHeader()))
        return 0;
    ++m_written;
    const QString record = FormatRecord(name, x, y, z, validity, info);
    if (record.isEmpty()) {
        m_refused = true;
        GetFeedback().Ask(kTrimbleFileModule, kTrimbleFileHelp, 1090, 1, 5895u,
                          QString::fromUtf16(name, kNameLength).trimmed(), GetFileName());
        return 0;
    }
    return KxStdFile::Write(reinterpret_cast<const char16_t*>(record.utf16()), record.size(), 2) > 0 ? 1 : 0;
}

// Builds the field in a blank record with the same routines as FormatRecord, so the text shows the
// alignment, shortening and rounding of the file. Fields 1 to 3 are coordinates; the others take
// their range from the label, and a label without one gives an empty text.
QString KxTrimbleFile::GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int)
{
    QString record(kTrimbleFileRecordWidth, u' ');
    int first = 0;
    int end = 0;
    if (field >= 1 && field <= 3) {
        const int starts[3] = {m_columns.eastStart, m_columns.northStart, m_columns.heightStart};
        const int widths[3] = {m_columns.eastWidth, m_columns.northWidth, m_columns.heightWidth};
        first = starts[field - 1];
        end = first + widths[field - 1];
        // A number that does not fit shows as asterisks across the column.
        if (!PutNumber(record, first, widths[field - 1], value.toDouble()))
            record.fill(u'*');
    } else if (GetTrimbleColumn(record, ParseTrimbleRange(label, nullptr), nullptr, first, end)) {
        if (field == 0) {
            // PointName reads kNameLength characters, so a shorter name must be padded first.
            const QString name = value.toString().right(kNameLength).rightJustified(kNameLength, u' ');
            TrimbleFilePut(record, first, end, PointName(reinterpret_cast<const char16_t*>(name.utf16())), true);
        } else {
            TrimbleFilePut(record, first, end, value.toString().trimmed(), false);
        }
    }
    text = record.mid(first, std::max(0, end - first));
    return text;
}
