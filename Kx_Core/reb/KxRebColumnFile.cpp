// KxRebColumnFile: opening, reading and writing of the REB data types 001 and 030 around their record layouts.

#include "reb/KxRebColumnFile.h"

#include "platform/KxResourceRegistry.h"
#include "reb/KxRebColumnsDecision.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <string_view>

namespace
{
constexpr unsigned kRebColumnCutText = 6078;
constexpr unsigned kRebColumnLeftOutText = 6091;
constexpr unsigned kRebColumnTooWideText = 6092;
constexpr unsigned kRebColumnNoRecordPicture = 1050;
constexpr unsigned kRebColumnCutPicture = 1085;
// ReadPolylineItem returns this bit as the whole validity of a polyline start. Write tests it
// ahead of the position bits, so a start is recognised whatever other bits come with it.
constexpr std::uint32_t kRebColumnPolylineStart = 0x20;

const QString& RebColumnModule()
{
    static const QString module = QStringLiteral("Da1File");
    return module;
}

void RegisterStringsRebColumnFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxRebColumnFile::kDa1NoRecordText,
                       QString::fromUtf8("In der Datei %s wurde keine Zeile gefunden, die mit '001' beginnt."));
    registry.AddString(module, KxRebColumnFile::kDa30NoRecordText,
                       QString::fromUtf8("In der Datei %s wurde keine Zeile gefunden, die mit '30' beginnt."));
    registry.AddString(module, kRebColumnLeftOutText,
                       QString::fromUtf8("Achtung: %Id Punkte ohne gültige Lage wurden nicht gespeichert."));
    registry.AddString(module, kRebColumnTooWideText,
                       QString::fromUtf8("Der Punkt %s kann nicht gespeichert werden: ein Wert passt nicht in seine "
                                         "Spalten. Die Datei wurde nicht geschrieben."));
    registry.AddString(module, kRebColumnCutText,
                       QString::fromUtf8("Achtung: Bei %Id Datensätzen wurden der Code oder Attributwerte verkürzt!"
                                         "\n\nBitte überprüfen Sie die Ausgabedatei und vergrößern Sie ggf. die "
                                         "Ausgabebereich für den Code und die Attribute."));
}
} // namespace

KXW_REGISTER_RESOURCES(KxRebColumnFile)
{
    RegisterStringsRebColumnFile(r);
}

KxRebColumnFile::KxRebColumnFile(KxPointArray* points, int type, int dataType, int pointType, int lineType,
                                 unsigned noRecordText, unsigned help)
    : m_pPoints(points)
    , m_dataType(dataType)
    , m_pointType(pointType)
    , m_lineType(lineType)
    , m_noRecordText(noRecordText)
    , m_help(help)
{
    SetType(type);
    m_bExtraText = 0;
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_bArcsInLines = 0;
    m_bUniqueNames = 0;
}

QString KxRebColumnFile::GetSettingsSection() const
{
    return m_dataType == 1 ? QStringLiteral("Da1FileDialog") : QStringLiteral("Da30FileDialog");
}

void KxRebColumnFile::SetColumns(int nameStart, int nameWidth, int lineStart, int lineWidth,
                                 const std::array<int, kFieldCount>& starts, const std::array<int, kFieldCount>& widths)
{
    SetColumns(Columns{nameStart, nameWidth, lineStart, lineWidth, starts, widths});
}

// Only the cursor of ReadPolylineItem is rewound. The line table keeps the order BuildLineTable
// gave it with the earlier columns, while names, codes and attributes are taken from the new ones.
void KxRebColumnFile::SetColumns(const Columns& columns)
{
    m_columns = columns;
    m_lastRecord = 0;
    m_nextItem = 0;
}

// ---- Opening and closing ---------------------------------------------------------------------------

int KxRebColumnFile::Open(const QString& path, int mode)
{
    // The name has to be set first, since PreScan and BuildLineTable open the file through
    // GetFileName.
    SetFileName(path);
    m_nCut = 0;
    m_nLeftOut = 0;
    m_bFailed = false;
    m_nPolyline = 0;
    m_lastRecord = 0;
    m_nextItem = 0;
    m_bWriting = false;
    // ReadLine asks the table before the file in the polyline form, so rows left from an earlier
    // file could be taken for lines of the new one during PreScan.
    m_table.Clear();
    if (mode == 0) return KxFile::Open(path, 0, 13, 26);
    const bool loading = mode == 1;
    if (loading && PreScan() <= 0) {
        ReportNoRecords();
        return 0;
    }
    if (!ChooseColumns(loading)) return 0;
    // The table is built after ChooseColumns because its keys come from the chosen line-number
    // columns. With a width below 1 there is nothing to group by; switching the type makes
    // IsLineForm false, and Read then goes straight to the text lines.
    if (loading && IsLineForm()) {
        if (m_columns.lineWidth < 1)
            SetType(m_pointType);
        else
            BuildLineTable();
    }
    // PreScan and BuildLineTable closed the file again, so this opening is the one Read or Write
    // works on. m_bWriting is set only on success, which keeps Write refusing and Close silent
    // after a failed opening.
    if (!KxFile::Open(path, mode, 13, 26)) return 0;
    m_bWriting = !loading;
    return 1;
}

bool KxRebColumnFile::ChooseColumns(bool loading)
{
    KxRebColumnRanges ranges = DefaultRanges();
    if (!m_bFixedColumns) ranges.Load(m_pPersist, GetSettingsSection());
    if (m_bInteractive && !m_bFixedColumns) {
        KxRebColumnsDecision decision(*this, loading, ranges);
        if (!GetFeedback().Decide(decision)) return false;
        ranges = decision.ranges;
    }
    // A 001 file saved in the point form gets no line-number columns. Write counts polyline starts
    // in this form too, so the running number would otherwise land in columns 53-56 of the default
    // assignment.
    if (m_dataType == 1 && !loading && !IsLineForm()) ranges.line.clear();
    const KxRebColumnRanges::Result result = ranges.Check(IsLineForm());
    // A refused range leaves m_columns as it was and Open goes on with it; false is returned for a
    // cancelled dialog only.
    if (result.failure == KxRebColumnRanges::Failure::None) SetColumns(result.columns);
    return true;
}

int KxRebColumnFile::Close(int mode)
{
    // The outcome is taken before the flags are reset, and the messages come before the counters
    // are cleared. After a failed save neither count is reported, as the records they describe are
    // discarded.
    const bool failed = m_bWriting && m_bFailed;
    if (m_bWriting && !failed && m_bInteractive && m_nCut > 0)
        GetFeedback().Ask(RebColumnModule(), m_help, kRebColumnCutPicture, 0, kRebColumnCutText,
                          static_cast<qint64>(m_nCut));
    if (m_bWriting && !failed && m_nLeftOut > 0)
        Say(kRebColumnLeftOutText, kRebColumnCutPicture, kxw::FormatArg(static_cast<qint64>(m_nLeftOut)));
    m_nCut = 0;
    m_nLeftOut = 0;
    m_bWriting = false;
    m_bFailed = false;
    m_table.Clear();
    if (failed) {
        KxStdFile::Close(KxFile::kDiscard);
        return 0;
    }
    return KxStdFile::Close(mode);
}

void KxRebColumnFile::Say(unsigned textId, unsigned picture, const kxw::FormatArg& argument)
{
    const KxQuestion question{RebColumnModule(), m_help, picture, 0, textId, QString(), {argument}};
    if (m_bInteractive)
        GetFeedback().Ask(question);
    else
        GetFeedback().Note(RebColumnModule(), question.Message());
}

std::int64_t KxRebColumnFile::PreScan()
{
    if (!KxFile::Open(GetFileName(), 0, 13, 26)) return 0;
    std::int64_t records = 0;
    char16_t record[kRecordLength];
    std::int64_t line = 1;
    // ReadLine turns negative at the first line it cannot read, so the loop ends one past the
    // last: with three text lines it stops at 4 and m_nLines becomes 3. Lines that are no records
    // count as lines but not as records.
    for (; ReadLine(line, record) >= 0; ++line) {
        if (IsRecord(record)) ++records;
    }
    m_nLines = line - 1;
    KxFile::Close(1);
    return records;
}

void KxRebColumnFile::BuildLineTable()
{
    m_table.Clear();
    if (!KxFile::Open(GetFileName(), 0, 13, 26)) return;
    char16_t record[kRecordLength];
    std::int64_t line = 1;
    for (std::int64_t length = 0; (length = ReadLine(line, record)) >= 0; ++line) {
        if (IsRecord(record)) m_table.Add(line, m_columns.LineKey(record), record, length);
    }
    m_table.Finish(line - 1);
    // The base class Close is needed here: this class's own Close clears m_table and would throw
    // away the table just built.
    KxFile::Close(1);
}

void KxRebColumnFile::ReportNoRecords()
{
    if (m_bInteractive)
        GetFeedback().Ask(RebColumnModule(), m_help, kRebColumnNoRecordPicture, 0, m_noRecordText, GetFileName());
    else
        IntegrityFailed();
}

// ---- Reading ---------------------------------------------------------------------------------------

std::int64_t KxRebColumnFile::ReadLine(std::int64_t line, char16_t* record)
{
    std::int64_t kept = 0;
    if (IsLineForm() && m_table.GetRecord(line, record, &kept)) return kept;
    std::u16string_view view;
    const std::int64_t length = ReadFixed(static_cast<std::uint64_t>(line), kRecordLength, view);
    // Blanks go in before the copy, so columns behind the end of a short line read as blank, and a
    // failed read leaves 80 blanks.
    std::fill_n(record, kRecordLength, u' ');
    if (length >= 0) std::copy_n(view.data(), std::min<std::size_t>(view.size(), kRecordLength), record);
    return length;
}

std::int64_t KxRebColumnFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x,
                                   double* y, double* z, tag_OBJINFO* info, QString*)
{
    // Validity is cleared ahead of the refusals below, and ReadPoint relies on this for lines that
    // are no records.
    if (validity) *validity = 0;
    if (!IsOpen() || m_bWriting || record < 1) return -1;
    if (IsLineForm()) return ReadPolylineItem(name, validity, record, x, y, z, info);
    return ReadPoint(name, validity, record, x, y, z, info);
}

std::int64_t KxRebColumnFile::ReadPolylineItem(char16_t* name, std::uint32_t* validity, std::int64_t record,
                                               double* x, double* y, double* z, tag_OBJINFO* info)
{
    // The record number only serves to notice a restart and does not index the items: requests 1,
    // 2, 3 give items 0, 1, 2, and a following request for 2 starts over with item 0. Callers
    // therefore have to read upwards from 1.
    if (record == 1 || record < m_lastRecord) m_nextItem = 0;
    m_lastRecord = record;
    if (m_nextItem >= m_table.GetItemCount()) return -1;
    bool start = false;
    const std::int64_t line = m_table.GetItem(m_nextItem++, &start);
    if (!start) return ReadPoint(name, validity, line, x, y, z, info);
    char16_t text[kRecordLength];
    const std::int64_t length = ReadLine(line, text);
    if (validity) *validity = kRebColumnPolylineStart;
    if (name) {
        // Padding with truncation gives exactly 16 characters, the amount copied next; a shorter
        // line number would otherwise make copy_n read past the string.
        const QString number = m_columns.LineText(text).rightJustified(kNameLength, u' ', true);
        std::copy_n(reinterpret_cast<const char16_t*>(number.constData()), kNameLength, name);
    }
    if (x) *x = 0;
    if (y) *y = 0;
    if (z) *z = 0;
    if (info) KxObjInfoText::FromString(m_columns.CodeText(text), info, 0);
    return length;
}

std::int64_t KxRebColumnFile::ReadPoint(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x,
                                        double* y, double* z, tag_OBJINFO* info)
{
    char16_t record[kRecordLength];
    const std::int64_t length = ReadLine(line, record);
    // A line that is no record returns its non-negative length with validity still 0, so the
    // caller can pass over it and read on; a negative length means no line was read.
    if (length < 0 || !IsRecord(record)) return length;
    if (name) m_columns.Name(record, name);
    double values[3] = {0, 0, 0};
    std::uint32_t read = 0;
    ReadValues(record, length, &read, &values[0], &values[1], &values[2]);
    if (validity) *validity = read;
    if (x) *x = values[0];
    if (y) *y = values[1];
    if (z) *z = values[2];
    if (info) KxObjInfoText::FromString(m_columns.InfoText(record), info, 0);
    return length;
}

// ---- Writing ---------------------------------------------------------------------------------------

int KxRebColumnFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                           const tag_OBJINFO* info, const QString*)
{
    // A single-byte file holds a surrogate pair as one byte: the name's field is formatted as the file holds it.
    char16_t held[kNameLength];
    name = InFileField(name, kNameLength, GetEncoding(), held);
    if (!IsOpen() || !m_bWriting) return 0;
    // The count rises before the points of the polyline arrive, so EnterFields gives them the new
    // number. Points ahead of the first start see 0 and get none.
    if (validity & kRebColumnPolylineStart) {
        ++m_nPolyline;
        return 1;
    }
    if ((validity & kValidPosition) == 1) return 1;
    if (m_dataType == 30 && (validity & kValidPosition) == 0 && (validity & kValidHeight)) {
        ++m_nLeftOut;
        return 1;
    }
    // After the first value too wide, further points are refused without formatting, so the user
    // gets one message for the save and not one per point.
    if (m_bFailed) return 0;
    char16_t record[kRecordLength];
    const int formatted = FormatRecord(name, x, y, z, validity, info, record);
    if (formatted == kNumberTooWide) {
        m_bFailed = true;
        Say(kRebColumnTooWideText, kRebColumnNoRecordPicture,
            kxw::FormatArg(name ? QString::fromUtf16(name, kNameLength).trimmed() : QString()));
        return 0;
    }
    if (formatted == 0) ++m_nCut;
    return KxFile::Write(record, kRecordLength, 0, 1) ? 1 : 0;
}

bool KxRebColumnFile::EnterFields(const tag_OBJINFO* info, char16_t* record) const
{
    // The line number goes in last, so where its columns overlap those of a code or attribute, the
    // number of a started polyline wins. It has no part in the result, which reports cut texts
    // alone.
    const bool complete = m_columns.EnterInfo(info, record);
    m_columns.EnterLineNumber(m_nPolyline, record);
    return complete;
}
