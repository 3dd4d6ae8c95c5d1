/*
 * Reads and writes points as lines of fixed columns in four formats. Open for reading first
 * detects the format from the labels, then gets the options through the sheet or the stored
 * settings, and then loads the points; ReadRecord takes each line apart with the column table and
 * the conditions. Write fills a copy of the format's empty record. The format picks the layout
 * that both directions share, so it must be known before columns are chosen. A value that does not
 * fit marks the save as refused, and Close then discards it.
 */
#include "instruments/KxZeissFile.h"

#include "instruments/KxInstrumentSheets.h"
#include "instruments/KxInstrumentTexts.h"
#include "instruments/KxZeissFields.h"
#include "instruments/KxZeissSettings.h"

#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLogiTerm.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
constexpr unsigned kZeissFileHelp = 5830;
const QString kZeissFileModule = QStringLiteral("Zeiss");
} // namespace

// The columns of one format. The pairs are 1-based and inclusive; an axis pair begins at the
// column of its label, not of its number. The "#" and "." in `empty` are the places PutZeissField
// fills.
struct KxZeissFile::Layout
{
    int x[2];
    int y[2];
    int z[2];
    int text[2];   ///< the columns names, codes and attributes may take
    int number[2]; ///< the record number's columns, 0 without one
    int length;
    const char16_t* empty;
    const char16_t* shown[3];
};

namespace
{
// The order is that of the formats 25 to 28, since CurrentLayout uses the format less 25 as the
// index.
const KxZeissFile::Layout* ZeissFileLayouts()
{
    static const KxZeissFile::Layout layouts[] = {
        {{37, 50}, {52, 66}, {68, 78}, {9, 35}, {4, 7}, 78,
         u"   ####                             Y ########.### X #########.### Z #####.###",
         {u"38-51", u"53-67", u"69-78"}},
        {{50, 72}, {73, 95}, {96, 118}, {22, 48}, {12, 16}, 119,
         u"For M5|Adr #####|PI1                            |Y  ##########.### m   |X  ##########.### m   |"
         u"Z  ##########.### m   | ",
         {u"51-72", u"74-95", u"97-118"}},
        {{19, 38}, {39, 58}, {59, 78}, {11, 17}, {0, 0}, 78,
         u"For R4|KR S      |Y ########.### m   |X ########.### m   |Z ########.### m   |",
         {u"20-38", u"40-58", u"60-78"}},
        {{28, 47}, {48, 67}, {68, 87}, {20, 26}, {12, 15}, 87,
         u"For R5|Adr ####|KR S      |Y ########.### m   |X ########.### m   |Z ########.### m   |",
         {u"29-47", u"49-67", u"69-87"}},
    };
    return layouts;
}

/// The character at the 1-based column, a blank beyond the line.
char16_t ZeissFileAt(const QString& line, int column)
{
    return column >= 1 && column <= line.size() ? line.at(column - 1).unicode() : u' ';
}

bool ZeissFileHas(const QString& line, int column, const char16_t* text)
{
    for (int i = 0; text[i]; ++i)
        if (ZeissFileAt(line, column + i) != text[i])
            return false;
    return true;
}

/// The format the line shows by its labels, 0 for none.
int ZeissFileLineFormat(const QString& line)
{
    // Columns of the "Y" and "X" labels by format: "Y" at 37 with "X" at 52 gives 25. These pairs
    // are tried first because they are the stronger sign; the tests below go by other labels or by
    // the height alone.
    static const int labels[4][2] = {{37, 52}, {50, 73}, {19, 39}, {28, 48}};
    for (const char16_t* pair : {u"YX", u"yx"})
        for (int k = 0; k < 4; ++k)
            if (ZeissFileAt(line, labels[k][0]) == pair[0] && ZeissFileAt(line, labels[k][1]) == pair[1])
                return 25 + k;
    if ((ZeissFileHas(line, 73, u"N_") && ZeissFileHas(line, 50, u"E_")) || ZeissFileHas(line, 96, u"Z "))
        return 26;
    if (ZeissFileHas(line, 58, u"|Z"))
        return 27;
    if (ZeissFileHas(line, 67, u"|Z"))
        return 28;
    // Formats 25 and 28 both have the height label at column 68. A bar at column 67 tells them
    // apart: with it the line is 28, without it 25.
    return ZeissFileAt(line, 67) != u'|' && ZeissFileHas(line, 68, u"Z ") ? 25 : 0;
}

int ZeissFileFormat(int type)
{
    // 76 becomes 26. Any type outside the four formats falls back to 25, which keeps the layout
    // index within the table.
    const int format = type >= 75 ? type - 50 : type;
    return format >= 25 && format <= 28 ? format : 25;
}
} // namespace

// A type from 75 on switches line mode on, whatever `lineMode` says.
KxZeissFile::KxZeissFile(int type, KxPointArray* documentPoints, int lineMode)
    : KxTachyFile(type, documentPoints, lineMode || type >= 75), m_format(ZeissFileFormat(type))
{
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_bUniqueNames = 1;
}

KxZeissFile::~KxZeissFile() = default;

const KxZeissFile::Layout& KxZeissFile::CurrentLayout() const
{
    return ZeissFileLayouts()[m_format - 25];
}

void KxZeissFile::SetOptions(const Columns& columns, const Conditions& conditions, const Options& options, double x,
                             double y, double z)
{
    m_columns = columns;
    m_conditions = conditions;
    // Terms are built once here, as each record tests them. A refused condition sets its column to
    // 0, so the field is dropped instead of being taken from every record.
    for (std::size_t entry = 0; entry < m_terms.size(); ++entry) {
        m_terms[entry].reset();
        if (conditions[entry].trimmed().isEmpty())
            continue;
        m_terms[entry] = std::make_unique<KxLogiTerm>();
        if (!m_terms[entry]->SetTerm(conditions[entry], 0))
            m_columns[entry] = 0;
    }
    m_options = options;
    SetPointCodeConversion(options.pointCode);
    SetConstants(x, y, z);
    m_lastRecord = 0;
    ResetRecord();
    m_written = 0;
    m_setUp = true;
}

KxLogiTerm* KxZeissFile::Term(int entry) const
{
    // Null for an entry without a condition; GetZeissColumn then takes the field on each line.
    return m_terms[std::size_t(entry)].get();
}

// ---- Open and close --------------------------------------------------------------------------------------

int KxZeissFile::DetectFormat(const QString& path)
{
    if (!KxStdFile::Open(path, 0))
        return 0;
    int format = 0;
    QString line;
    // The search ends at the first line whose labels show a format, or when Read gives a negative
    // result. Lines before it, such as headers, are passed over.
    for (std::uint64_t n = 1; !format && KxFile::Read(line, n, 0) >= 0; ++n)
        format = ZeissFileLineFormat(line.left(kLineLength));
    KxStdFile::Close(1);
    if (!format) {
        if (GetShowDialog())
            GetFeedback().Ask(kZeissFileModule, kZeissFileHelp, 1050, 0, 5832u, path);
        else
            IntegrityFailed();
        return 0;
    }
    // The format found in the file replaces the one given to the constructor, and the type follows
    // it.
    m_format = format;
    SetType(format);
    return 1;
}

int KxZeissFile::Open(const QString& path, int mode)
{
    // Mode 0 opens the file plainly, without detection, options or loading of points.
    if (mode == 0)
        return KxStdFile::Open(path, 0);
    const bool load = mode == 1;
    // Detection comes before the sheet, because the text columns and the defaults depend on the
    // format.
    if (load ? !DetectFormat(path) : !CheckPointExport())
        return 0;
    if (!RunSheet(load ? 1 : 0))
        return 0;
    // This has to follow RunSheet: SetOptions switches the conversion by the options, and without
    // a dialog it is to be off.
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

bool KxZeissFile::RunSheet(int load)
{
    KxInstrumentSheets* sheets = KxInstrumentSheets::Installed();
    if (sheets && GetShowDialog())
        return sheets->RunZeissSheet(*this, load) == 1;
    // Without a dialog the stored settings are applied. With no sheets installed, options set
    // earlier through SetOptions stay; only a file that has none gets the defaults.
    if (sheets)
        sheets->ApplyZeissSettings(*this, load);
    else if (!m_setUp)
        KxZeissSettings::Defaults(m_format, load != 0, nullptr).ApplyTo(*this, load != 0);
    return true;
}

int KxZeissFile::Close(int mode)
{
    // The mark is cleared before closing, so that it does not reach the next file. A refused save
    // is discarded whatever `mode` asks for, and the result is 0 even if the closing itself
    // succeeds.
    const bool refused = m_refused;
    m_refused = false;
    return KxStdFile::Close(refused ? KxFile::kDiscard : mode) && !refused ? 1 : 0;
}

// ---- Reading -------------------------------------------------------------------------------------------

bool KxZeissFile::IsCoordinateLine(const QString& line) const
{
    const Layout& layout = CurrentLayout();
    const char16_t east = ZeissFileAt(line, layout.x[0]);
    const char16_t north = ZeissFileAt(line, layout.y[0]);
    if ((east == u'Y' && north == u'X') || (east == u'y' && north == u'x'))
        return true;
    // In this format one of the two labels is enough to pass here; ReadValues still wants both
    // before it marks the position as valid.
    if (m_format == 26 && (ZeissFileHas(line, 50, u"E_") || ZeissFileHas(line, 73, u"N_")))
        return true;
    const char16_t height = ZeissFileAt(line, layout.z[0]);
    // A line with a height alone counts as a record when heights are taken, and comes out with
    // validity 4.
    return m_options.heights && (height == u'Z' || height == u'z');
}

bool KxZeissFile::RecordName(const QString& line, char16_t* name) const
{
    int start = 0;
    int end = 0;
    // No columns, or a condition that does not hold: ReadRecord then passes the line over with
    // validity 0.
    if (!GetZeissColumn(line, m_columns[kNameEntry], Term(kNameEntry), start, end))
        return false;
    // The name columns as far as the line holds them, without trailing blanks, right-justified in place: every
    // record passes here.
    const qsizetype first = std::clamp<qsizetype>(start, 0, line.size());
    qsizetype last = std::clamp<qsizetype>(end, first, line.size());
    while (last > first && line.at(last - 1) == u' ')
        --last;
    // Blank name columns do not lose the point: it is reported with its record number and named
    // "#", right-justified like other names.
    if (last == first) {
        if (m_pReports)
            m_pReports->WriteError(2, kZeissFileModule,
                                   kxw::Format(kxinstruments::Text(5838), static_cast<qint64>(m_lastRecord),
                                               GetFileName()));
        std::fill_n(name, kNameLength - 1, u' ');
        name[kNameLength - 1] = u'#';
        return true;
    }
    // A longer name keeps its last 16 characters. "P7" becomes 14 blanks and "P7".
    const qsizetype taken = std::min<qsizetype>(last - first, kNameLength);
    std::fill_n(name, kNameLength - taken, u' ');
    std::copy_n(line.utf16() + last - taken, taken, name + kNameLength - taken);
    return true;
}

void KxZeissFile::ReadValues(const QString& line, std::uint32_t& flags, double values[3]) const
{
    const Layout& layout = CurrentLayout();
    const int* fields[3] = {layout.x, layout.y, layout.z};
    const char16_t east = ZeissFileAt(line, layout.x[0]);
    const char16_t north = ZeissFileAt(line, layout.y[0]);
    const char16_t height = ZeissFileAt(line, layout.z[0]);
    // In the flags 3 stands for x and y together and 4 for the height, the same bits Write tests.
    flags = 0;
    if ((east == u'E' || east == u'Y' || east == u'y') && (north == u'N' || north == u'X' || north == u'x'))
        flags = 3;
    const bool withHeight = m_options.heights && (height == u'Z' || height == u'z');
    for (int axis = 0; axis < 3; ++axis) {
        values[axis] = 0.0;
        // An axis whose label is missing stays 0, and its columns are not read.
        if (axis < 2 ? flags == 0 : !withHeight)
            continue;
        int error = 0;
        values[axis] = GetDouble(line, fields[axis][0] - 1, fields[axis][1] - fields[axis][0] + 1, 1, &error);
        // The units of REC-E convert the value before the constant is added: a constant is given in metres.
        static const int units[3] = {68, 91, 114};
        if (m_format == 26)
            ConvertZeissUnit(QStringView(line).mid(units[axis] - 1).split(u' ').front(), values[axis]);
    }
    // The writer's mark of a point without height.
    if (withHeight && values[2] != kNoHeight)
        flags |= 4;
}

void KxZeissFile::ReadInfo(const QString& line, QString* lineInformation)
{
    int start = 0;
    int end = 0;
    // A field without columns or with a failed condition is not touched, so `m_info` keeps what an
    // earlier record put there. Code and attributes may thus stand in other records than the
    // coordinates.
    for (int k = 0; k < kInfoCount; ++k)
        if (GetZeissColumn(line, m_columns[std::size_t(kInfoEntry + k)], Term(kInfoEntry + k), start, end))
            SetObjInfoField(&m_info, k, line, start, std::min(end, int(line.size())), 1);
    if (!lineInformation || !GetLineMode())
        return;
    const int method = GetLineMethod();
    // Line methods below 1, 4 and 5 take the line information from the columns of the code, the
    // others from those of the line code.
    const int entry = method < 1 || method == 4 || method == 5 ? kInfoEntry : kLineCodeEntry;
    lineInformation->clear();
    if (GetZeissColumn(line, m_columns[std::size_t(entry)], Term(entry), start, end))
        GetRecordField(*lineInformation, line, start, std::min(end, int(line.size())), 1);
}

std::int64_t KxZeissFile::ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x,
                                     double* y, double* z, tag_OBJINFO* info, QString* lineInformation)
{
    if (validity)
        *validity = 0;
    // Information is carried from record to record. Going back in the file must clear it, or an
    // earlier point would get the code of a later one.
    if (record < m_lastRecord)
        KxObjectTypes::ResetObjInfo(&m_info);
    // The line buffer is kept between calls at its full length of 128; when it is made anew, the
    // count of characters written into it starts again at 0.
    if (m_line.size() != kLineLength) {
        m_line = QString(kLineLength, u' ');
        m_lineWritten = 0;
    }
    const std::int64_t length = ReadPaddedLine(m_line, m_lineWritten, static_cast<std::uint64_t>(record));
    if (length < 0)
        return length;
    // Set before the name is read, since the message about a blank name quotes this number.
    m_lastRecord = record;
    // A file of CR LF lines may hold a lone LF inside a line (one of LF lines a lone CR): in a name, code or
    // attribute written again it would end the copy's line there. It reads as a blank.
    for (QChar& c : m_line) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    const QString& line = m_line;
    // The length is returned for a line without a point too; validity 0 tells the caller that it
    // holds none.
    if (!IsCoordinateLine(line))
        return length;
    if (!RecordName(line, m_name))
        return length;
    std::uint32_t flags = 0;
    double values[3];
    ReadValues(line, flags, values);
    ReadInfo(line, lineInformation);
    // Zeros are removed before the conversion, so the object types get the shortened name.
    if (m_options.removeZeros)
        RemoveLeadingZeros(m_name, kNameLength);
    if (GetPointCodeConversion() && m_types)
        m_types->ConvertPointAndInfo(m_name, &m_info, 1);
    // The constants are added to an axis without a value as well, which then holds the bare
    // constant; validity tells which values count.
    const double position[3] = {values[0] + GetConstantX(), values[1] + GetConstantY(), values[2] + GetConstantZ()};
    // A copy, because HandOutPoint also gets `lineInformation` itself.
    const QString lineCode = lineInformation ? *lineInformation : QString();
    HandOutPoint(QStringView(m_name, kNameLength), position, m_info, lineCode, name, x, y, z, info, lineInformation);
    if (validity)
        *validity = flags;
    return length;
}

// ---- Writing -------------------------------------------------------------------------------------------

int KxZeissFile::ParseZeissColumns(const QString& text, bool* clipped) const
{
    const Layout& layout = CurrentLayout();
    // The leading colons are needed: without them the name would mean this method and not the
    // shared function.
    return ::ParseZeissColumns(layout.text[0], layout.text[1], text, clipped);
}

QString KxZeissFile::FieldColumns(int axis) const
{
    return QString::fromUtf16(CurrentLayout().shown[std::clamp(axis, 0, 2)]);
}

QString KxZeissFile::EmptyRecord() const
{
    return QString::fromUtf16(CurrentLayout().empty);
}

int KxZeissFile::FieldCode(int axis) const
{
    const Layout& layout = CurrentLayout();
    const int* field = axis == 0 ? layout.x : axis == 1 ? layout.y : layout.z;
    // For format 25 and axis 0 this gives 37050.
    return field[0] * 1000 + field[1];
}

int KxZeissFile::PutZeissField(int field, int code, const QVariant& value, QString& record) const
{
    const int first = code / 1000;
    const int last = code % 1000;
    if (first < 1 || last < first || last > record.size())
        return 0;
    if (field >= 1 && field <= 3) {
        // The places are looked up in a fresh empty record, as digits may already stand in
        // `record`. For code 37050 the search starts at the label, finds the first "#" at column
        // 39 and ends at column 50, so the picture is "########.###".
        const QString empty = EmptyRecord();
        qsizetype places = empty.indexOf(u'#', first - 1);
        qsizetype placesEnd = places;
        while (placesEnd >= 0 && placesEnd < last && (empty.at(placesEnd) == u'#' || empty.at(placesEnd) == u'.'))
            ++placesEnd;
        if (places < 0 || places >= last)
            return 0;
        QString picture = empty.mid(places, placesEnd - places);
        // On failure the record is left unchanged, and Write turns the -1 into a refused save.
        if (!SetDouble(value.toDouble(), picture))
            return -1;
        record.replace(places, picture.size(), picture);
        return 1;
    }
    // A single-byte file holds a surrogate pair as one byte: the text takes its places as the file holds it.
    QString text = InFileUnits(value.toString(), GetEncoding());
    // Names arrive right-justified in 16 characters. Their leading blanks would otherwise count
    // towards the width and overwrite columns in front of the text.
    qsizetype lead = 0;
    while (lead < text.size() && text.at(lead) == u' ')
        ++lead;
    text.remove(0, lead);
    const int width = last - first + 1;
    if (text.size() > width)
        text = text.right(width);
    // In columns 11 to 17, "P7" goes to columns 16 and 17; the places before it keep what the
    // empty record has.
    record.replace(last - text.size(), text.size(), text);
    return 1;
}

int KxZeissFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                       const tag_OBJINFO* info, const QString* /*text*/)
{
    // A point with neither position nor height is skipped, which counts as success.
    if (!(validity & 7))
        return 1;
    // After one refusal the later points fail at once and without another message, until Open or
    // Close clears the mark.
    if (m_refused)
        return 0;
    ++m_written;
    const Layout& layout = CurrentLayout();
    QString record = EmptyRecord();
    if (layout.number[0] > 0) {
        // The recorder's addresses start again after the last one its places hold.
        const int places = layout.number[1] - layout.number[0] + 1;
        std::int64_t cycle = 1;
        for (int k = 0; k < places; ++k)
            cycle *= 10;
        // Four places give a cycle of 10000: record 9999 is numbered 9999, the next one 0.
        SetInt(m_written % cycle, record, layout.number[0] - 1, places);
    }
    char16_t written[kNameLength + 1] = {};
    if (name)
        std::copy_n(name, kNameLength, written);
    // Zeros within the 16 characters become blanks, and so does a null name as a whole. The extra
    // last element stays 0 and ends the text for the conversion.
    std::replace(written, written + kNameLength, char16_t(0), u' ');
    if (GetPointCodeConversion() && m_types)
        m_types->ConvertPointAndInfo(written, nullptr, 0);
    const QString pointName = QString::fromUtf16(written, kNameLength);
    PutZeissField(0, m_columns[kNameEntry], pointName, record);
    for (int k = 0; k < kInfoCount && info; ++k) {
        const int code = m_columns[std::size_t(kInfoEntry + k)];
        if (code <= 0)
            continue;
        // Entry 0 is the code. The attributes are separated by bars, so entry 1 takes section 0
        // and entry 8 takes section 7. An empty one leaves its columns as they are.
        const QString field =
            k == 0 ? KxObjectTypes::CodeFromObjInfo(*info) : info->attributes.section(u'|', k - 1, k - 1);
        if (!field.isEmpty())
            PutZeissField(4 + k, code, field, record);
    }
    // The mark for a missing height is written without subtracting the constant, because
    // ReadValues compares it before the constant is added.
    const double values[3] = {x - GetConstantX(), y - GetConstantY(), (validity & 4) ? z - GetConstantZ() : kNoHeight};
    for (int axis = 0; axis < 3; ++axis) {
        if (PutZeissField(axis + 1, FieldCode(axis), values[axis], record) < 0) {
            // The mark makes Close discard the file, so that it is not saved with a point missing.
            m_refused = true;
            GetFeedback().Ask(kZeissFileModule, kZeissFileHelp, 1090, 1, 5839u, pointName.trimmed(), GetFileName());
            return 0;
        }
    }
    return KxStdFile::Write(reinterpret_cast<const char16_t*>(record.utf16()), layout.length, 2) > 0 ? 1 : 0;
}

QString KxZeissFile::GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int width)
{
    text.clear();
    QString record = EmptyRecord();
    const int code = field >= 1 && field <= 3 ? FieldCode(field - 1) : ParseZeissColumns(label, nullptr);
    // `width` shortens texts from the right, while PutZeissField keeps the last characters when
    // the columns are still too few. Coordinates are not cut.
    const QVariant placed = (field >= 1 && field <= 3) || width <= 0 ? value : QVariant(value.toString().left(width));
    // A label without columns gives code 0, and the text stays empty, as it does for a number that
    // does not fit. For code 9035 the 27 characters from position 8 are returned.
    if (PutZeissField(field, code, placed, record) == 1)
        text = record.mid(code / 1000 - 1, code % 1000 - code / 1000 + 1);
    return text;
}
