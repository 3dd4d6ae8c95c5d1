/*
 * Reads and writes point records with fixed columns, where a dash in the code columns says that
 * the polyline goes on to the next record. Open settles the column ranges first, because parsing
 * and formatting both cut by m_fields; for reading it then loads all points into m_lines, from
 * which Read serves them. Write keeps one point in m_held, since whether it gets the dash depends
 * on what follows, and WriteHeld formats it when the next point, a start record or Close arrives.
 * A number too wide for its columns sets m_refused, which stops further writing and makes Close
 * discard the file.
 */
#include "mas/KxMasFile.h"

#include "mas/KxMasDecision.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace
{
constexpr unsigned kMasFileHelp = 6720;
constexpr unsigned kMasFileUnnamedText = 6724;
constexpr unsigned kMasFileLeftOutText = 6091;
constexpr unsigned kMasFileTooWideText = 6092;
constexpr unsigned kMasFileForeignPicture = 1050;
constexpr unsigned kMasFileCutPicture = 1085;
constexpr unsigned kMasFileRangesPicture = 1090;
constexpr std::int64_t kMasFileBlock = 1000;
/// A record line has more characters than this.
constexpr int kMasFileShortest = 60;

const QString& MasFileModule()
{
    static const QString module = QStringLiteral("MasFile");
    return module;
}

void RegisterStringsMasFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddString(module, KxMasFile::kNotMasText,
                       QString::fromUtf8("Die Datei %s hat möglicherweise nicht das Format MAS80 bzw. EF800."));
    registry.AddString(module, KxMasFile::kRangesText,
                       QString::fromUtf8("Geben Sie bitte die MAS80-Bereiche in der Form 'von-nach' an mit einem "
                                         "maximalen Wertebereich zwischen 1 und 78."));
    registry.AddString(module, kMasFileUnnamedText, QStringLiteral("LEER_%03d"));
    registry.AddString(module, KxMasFile::kCutText,
                       QString::fromUtf8("Achtung: Bei %Id Datensätzen wurden der Code oder Attributwerte verkürzt!"
                                         "\n\nBitte überprüfen Sie die Ausgabedatei und vergrößern Sie ggf. die "
                                         "Ausgabebereich für den Code und die Attribute."));
}

bool MasFileIsRecord(const QString& line)
{
    // The length is tested first, so an empty line is never indexed. A record needs at least 61
    // characters and a "1" in the first column.
    return line.size() > kMasFileShortest && line.at(0) == u'1';
}

} // namespace

KXW_REGISTER_RESOURCES(KxMasFile)
{
    RegisterStringsMasFile(r);
}

KxMasFile::KxMasFile(int polylines)
{
    SetType(polylines ? kLineType : kPointType);
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_bArcsInLines = 0;
    m_bUniqueNames = 0;
    // Gives the object usable columns before Open has chosen others.
    KxMasColumns::Defaults().Apply(m_fields);
}

KxMasFile::~KxMasFile() = default;

// ---- Opening and closing ---------------------------------------------------------------------------

int KxMasFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    const bool reading = mode == 0 || mode == 1;
    m_lines.Clear();
    // The columns must stand before the file is parsed, and a refused choice ends the opening
    // before the file is touched.
    if (!ChooseColumns(reading))
        return 0;
    if (reading && !(CheckFormat(path) && BuildLines(path)))
        return 0;
    // What an earlier save counted, held or refused must not reach the next one.
    m_nShortened = 0;
    m_cutInfos = 0;
    m_leftOut = 0;
    m_polylines = 0;
    m_records = 0;
    m_held = Held();
    m_refused = false;
    // Close puts out a held point only while this is set.
    m_writing = !reading;
    return KxFile::Open(path, mode, 13, 26);
}

bool KxMasFile::ChooseColumns(bool reading)
{
    KxMasColumns columns = KxMasColumns::Defaults();
    // The settings replace the defaults, and in interactive use the dialog's answer replaces both.
    // In batch use the stored ranges are taken without a question.
    columns.Load(m_pPersist);
    if (m_bInteractive) {
        KxMasDecision decision(reading, columns);
        if (!GetFeedback().Decide(decision))
            return false;
        columns = decision.columns;
    }
    if (SetColumns(columns))
        return true;
    if (m_bInteractive)
        GetFeedback().Ask(MasFileModule(), kMasFileHelp, kMasFileRangesPicture, 1, kRangesText);
    else
        GetFeedback().Note(MasFileModule(), KxQuestion{MasFileModule(), 0, 0, 0, kRangesText, QString(), {}}.Message());
    return false;
}

int KxMasFile::Close(int mode)
{
    // Nothing can follow the held point any more, so it is written as a last one, without a dash.
    // An earlier refusal also fails the close, even though no point is held then.
    const bool written = !m_writing || (WriteHeld(true) && !m_refused);
    m_writing = false;
    if (!written) {
        m_refused = false;
        KxFile::Close(KxFile::kDiscard);
        return 0;
    }
    ReportCounts();
    return KxFile::Close(mode);
}

void KxMasFile::Say(unsigned textId, unsigned picture, const kxw::FormatArg& argument)
{
    const KxQuestion question{MasFileModule(), kMasFileHelp, picture, 0, textId, QString(), {argument}};
    if (m_bInteractive)
        GetFeedback().Ask(question);
    else
        GetFeedback().Note(MasFileModule(), question.Message());
}

void KxMasFile::ReportCounts()
{
    if (m_cutInfos > 0)
        Say(kCutText, kMasFileCutPicture, kxw::FormatArg(static_cast<qint64>(m_cutInfos)));
    if (m_leftOut > 0)
        Say(kMasFileLeftOutText, kMasFileCutPicture, kxw::FormatArg(static_cast<qint64>(m_leftOut)));
    ReportShortenedRecords();
    // Cleared after the report, so that closing again does not repeat it.
    m_cutInfos = 0;
    m_leftOut = 0;
}

// ---- Reading ---------------------------------------------------------------------------------------

int KxMasFile::CheckFormat(const QString& path)
{
    KxFile file;
    file.SetFeedback(&GetFeedback());
    if (!file.Open(path, 0, 13, 26))
        return 0;
    std::int64_t records = 0;
    QString line;
    for (std::uint64_t n = 1; records == 0 && file.Read(line, n, 0) >= 0; ++n)
        if (MasFileIsRecord(line))
            ++records;
    file.Close(0);
    // One record is enough, and the loop above stops at it. A file without any, an empty one
    // included, is refused.
    if (records > 0)
        return 1;
    if (m_bInteractive)
        GetFeedback().Ask(MasFileModule(), kMasFileHelp, kMasFileForeignPicture, 1, kNotMasText, path);
    else
        IntegrityFailed();
    return 0;
}

QString KxMasFile::FieldText(const QString& line, int range) const
{
    const KxMasColumns::Field& field = m_fields[static_cast<std::size_t>(range)];
    // A line may end before the columns do; mid then gives a shorter or empty text, which the
    // callers treat as a blank field.
    return field.width > 0 ? line.mid(field.start, field.width) : QString();
}

bool KxMasFile::ParseRecord(const QString& line, QString& name, double& x, double& y, double& z,
                            std::uint32_t& validity, tag_OBJINFO& info, bool& follow)
{
    if (!MasFileIsRecord(line))
        return false;
    name = FieldText(line, KxMasColumns::kName).trimmed();
    // The number runs through the whole file, so the first two points without a name become
    // "LEER_001" and "LEER_002".
    if (name.isEmpty())
        name = kxw::Format(kxw::LoadString(kMasFileUnnamedText), ++m_unnamed);
    name = name.right(kNameLength).rightJustified(kNameLength, u' ');
    x = GetDouble(FieldText(line, KxMasColumns::kEast), 0, 0, 1, nullptr);
    y = GetDouble(FieldText(line, KxMasColumns::kNorth), 0, 0, 1, nullptr);
    const QString height = FieldText(line, KxMasColumns::kHeight);
    // Blank columns mean no height, not a height of 0, and validity carries the difference.
    const bool hasHeight = !height.trimmed().isEmpty();
    z = hasHeight ? GetDouble(height, 0, 0, 1, nullptr) : 0.0;
    validity = hasHeight ? kValidPosition | kValidHeight : kValidPosition;
    const QString codeColumns = FieldText(line, KxMasColumns::kCode);
    // True when the code columns hold no dash, that is, when no polyline goes on from this point
    // to the next.
    follow = !codeColumns.contains(u'-');
    QString text;
    // The dash belongs to the polyline, not to the code, so "-ZA " gives "ZA". With columns for
    // the first two attributes holding 5 and x, the finished text is "ZA|5|x|".
    for (const QChar c : codeColumns)
        if (c != u'-' && c != u' ')
            text += c;
    text += u'|';
    for (int range = KxMasColumns::kFirstAttribute; range < KxMasColumns::kRanges; ++range)
        if (m_fields[static_cast<std::size_t>(range)].width > 0)
            text += FieldText(line, range).trimmed() + u'|';
    KxObjInfoText::FromString(text, &info, 0);
    return true;
}

int KxMasFile::BuildLines(const QString& path)
{
    KxFile file;
    file.SetFeedback(&GetFeedback());
    if (!file.Open(path, 0, 13, 26))
        return 0;
    KxPointArray& store = m_lines.Begin(kMasFileBlock);
    // The numbering of unnamed points starts anew with each file read.
    m_unnamed = 0;
    std::vector<bool> vertex;
    std::vector<std::int64_t> polylines;
    // Positive while a polyline is open, 0 or negative between polylines; the absolute value is
    // the number of the latest one.
    std::int64_t state = 0;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n) {
        QString name;
        double x = 0.0, y = 0.0, z = 0.0;
        std::uint32_t validity = 0;
        tag_OBJINFO info;
        bool follow = true;
        if (!ParseRecord(line, name, x, y, z, validity, info, follow))
            continue;
        const std::int64_t index =
            store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, z, validity, &info, nullptr);
        if (index < 0) {
            file.Close(0);
            return 0;
        }
        vertex.resize(static_cast<std::size_t>(index) + 1, false);
        bool isVertex = false;
        // A dash opens a polyline or continues the open one, and the first record without a dash
        // still belongs to it as its last vertex. Dash, dash, none, dash, none at the indexes 0 to
        // 4 gives the entries -1, 0, 1, 2, -2, 3, 4. In a point file neither branch applies, so no
        // point becomes a vertex.
        if (GetType() == kLineType && !follow) {
            if (state <= 0) {
                state = -state + 1;
                polylines.push_back(-state);
            }
            isVertex = true;
        } else if (GetType() == kLineType && state > 0) {
            state = -state;
            isVertex = true;
        }
        vertex[static_cast<std::size_t>(index)] = isVertex;
        if (isVertex)
            polylines.push_back(index);
    }
    file.Close(0);
    m_lines.Finish(vertex, polylines);
    return 1;
}

std::int64_t KxMasFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                             double* z, tag_OBJINFO* info, QString*)
{
    return m_lines.Read(record, QStringLiteral("MAS-***#"), name, validity, x, y, z, info);
}

// ---- Writing ---------------------------------------------------------------------------------------

bool KxMasFile::EnterField(QString& record, int range, const QString& text, bool dash) const
{
    const KxMasColumns::Field& field = m_fields[static_cast<std::size_t>(range)];
    // A field without columns counts as entered: leaving it out is the user's choice of ranges and
    // is not reported as cut.
    if (field.width <= 0)
        return true;
    int start = field.start;
    int room = field.width;
    // The dash takes one column from the text: in four columns "ABCD" becomes "-ABC" and the
    // result is false.
    if (dash) {
        record[start] = u'-';
        ++start;
        --room;
    }
    // As many characters go in as come out, so the fields behind keep their columns.
    record.replace(start, room, text.left(room).leftJustified(room, u' '));
    return text.size() <= room;
}

QString KxMasFile::FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                const tag_OBJINFO* info, bool last, bool* fits)
{
    if (fits)
        *fits = true;
    if ((validity & kValidPosition) != kValidPosition)
        return QString();
    QString record(KxMasColumns::kRecordLength, u' ');
    // Counted only after the check above, so a point that gives no record uses up no number.
    ++m_records;
    QString number = QStringLiteral("####");
    // The number has four places and starts again from 0 at the 10000th record.
    SetInt(m_records % 10000, number, 0, 4);
    record.replace(1, 4, number);
    record[6] = u'G';
    QString pointName = QString::fromUtf16(name, kNameLength);
    while (pointName.startsWith(u' '))
        pointName.remove(0, 1);
    if (!EnterField(record, KxMasColumns::kName, pointName.trimmed(), false))
        ++m_nShortened;
    bool fitted = true;
    const double values[] = {x, y, z};
    for (int range = KxMasColumns::kEast; range <= KxMasColumns::kHeight; ++range) {
        // The columns stay blank, which ParseRecord reads as a point without height.
        if (range == KxMasColumns::kHeight && !(validity & kValidHeight))
            continue;
        const KxMasColumns::Field& field = m_fields[static_cast<std::size_t>(range)];
        QString picture(field.width, u'#');
        // Leaves three decimals: a width of 10 gives the picture "######.###". The least width of
        // 5 that KxMasColumns::Apply demands keeps this index inside the picture.
        picture[field.width - 4] = u'.';
        // SetDouble stands before the && so that the later fields are still formatted after one
        // that did not fit.
        fitted = SetDouble(values[range - KxMasColumns::kEast], picture, 0, field.width, 1) == 1 && fitted;
        record.replace(field.start, field.width, picture);
    }
    bool cut = false;
    const tag_OBJINFO none;
    const tag_OBJINFO& objInfo = info ? *info : none;
    cut |= !EnterField(record, KxMasColumns::kCode, KxObjectTypes::CodeFromObjInfo(objInfo), !last);
    // The |= does not stop at the first cut field, so all attributes are entered; the record still
    // counts once in m_cutInfos.
    for (int range = KxMasColumns::kFirstAttribute; range < KxMasColumns::kRanges; ++range)
        cut |= !EnterField(record, range,
                           KxObjectTypes::GetValueOfAtt(objInfo, range - KxMasColumns::kFirstAttribute), false);
    if (cut)
        ++m_cutInfos;
    // Set after the fields, so that a range which includes the first column cannot overwrite the
    // sign by which MasFileIsRecord knows a record.
    record[0] = u'1';
    while (record.endsWith(u' '))
        record.chop(1);
    kxw::Trace(QStringLiteral("MasFile.FormatLine: Buf=%s"), record);
    if (fits)
        *fits = fitted;
    return record;
}

bool KxMasFile::WriteHeld(bool last)
{
    // Validity 0 means that no point is held; Write stores only points with a full position, whose
    // validity is not 0.
    if (m_held.validity == 0)
        return true;
    // Emptied before formatting, so a refused or failed point is not tried again by Close.
    const Held held = std::exchange(m_held, Held());
    bool fits = true;
    const QString record = FormatRecord(reinterpret_cast<const char16_t*>(held.name.utf16()), held.x, held.y,
                                        held.z, held.validity, &held.info, last, &fits);
    if (!fits) {
        m_refused = true;
        Say(kMasFileTooWideText, kMasFileForeignPicture, kxw::FormatArg(held.name.trimmed()));
        return false;
    }
    return KxFile::Write(record, 0) != 0;
}

int KxMasFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                     const tag_OBJINFO* info, const QString*)
{
    // A single-byte file holds a surrogate pair as one byte: the name's field is formatted as the file holds it.
    char16_t held[kNameLength];
    // The name may now point into the local buffer, so it must be copied before this method
    // returns, as m_held.name does below.
    name = InFileField(name, kNameLength, GetEncoding(), held);
    if (m_refused)
        return 0;
    const bool start = (validity & kHeaderRecord) != 0;
    if (!start && (validity & kValidPosition) != kValidPosition) {
        // An arc record carries no point; a point without position has no place in the record.
        if ((validity & kValidPosition) != 1 && (validity & kValidHeight))
            ++m_leftOut;
        return 1;
    }
    // The held point gets no dash before the first polyline or when a new one starts. For start,
    // A, B, start, C and Close, A is written with a dash when B arrives, B without one at the
    // second start, and C without one by Close.
    if (!WriteHeld(m_polylines == 0 || start))
        return 0;
    if (start) {
        ++m_polylines;
        return 1;
    }
    // The point is copied whole, because it is written only during a later call, when the caller's
    // name and info may have changed. The validity stored with it also marks the place as taken.
    m_held.name = QString::fromUtf16(name, kNameLength);
    m_held.x = x;
    m_held.y = y;
    m_held.z = z;
    m_held.validity = validity;
    if (info)
        KxObjectTypes::CopyObjInfo(&m_held.info, *info);
    else
        KxObjectTypes::ResetObjInfo(&m_held.info);
    return 1;
}
