// KxStdFile: construction, opening and closing, record exchange and the batch failure message.
// The native line layout (FormatLine, ScanLine) is in KxStdFileFormat.cpp, the line check in
// KxStdFileCheck.cpp, the comment block and progress in KxStdFileComment.cpp, the static helpers in
// KxStdFileHelpers.cpp.

#include "stdfile/KxStdFile.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxFileAPI.h"
#include "platform/KxFormat.h"
#include "platform/KxWaitCursor.h"
#include "points/KxPointArray.h"
#include "stdfile/KxRecordLine.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>

#include <algorithm>
#include <string_view>

KxStdFile::DescriptorLookup KxStdFile::s_descriptorLookup = nullptr;

namespace
{
const QString kModule = QStringLiteral("StdFile");

/// Blanks a name field from its first CR or LF on: the record ends there (a lone CR in a file of LF lines), and the
/// CR LF copy the writer makes would end the name's line at it. The writer ends a name at a zero character itself.
void StdFileBlankFromLineEnd(char16_t* name)
{
    char16_t* const end = name + KxStdFile::kNameLength;
    char16_t* const at = std::find_if(name, end, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    std::fill(at, end, u' ');
}

/// Blanks the control characters of a name field, as adapting a name does; a zero character stays, as the writer
/// ends a name there.
void StdFileBlankControls(char16_t* name)
{
    std::replace_if(name, name + KxStdFile::kNameLength, [](char16_t c) { return c != 0 && c < u' '; }, u' ');
}
} // namespace

KxStdFile::KxStdFile() : m_services(KxCoreServices::Get())
{
    m_pReports = m_services.GetReports(1);
    // An append that fails part-way must not cost the records the file already held.
    SetAppendSafely(true);
}

KxStdFile::~KxStdFile()
{
    if (m_bProgressShown)
        GetFeedback().EndProgress();
}

KxFeedback& KxStdFile::GetFeedback() const
{
    return m_pFeedback ? *m_pFeedback : KxFeedback::Silent();
}

QString KxStdFile::GetFileName() const
{
    const QString opened = GetName();
    return opened.isEmpty() ? m_fileName : opened;
}

bool KxStdFile::IsNativeFile() const
{
    return (m_nType >= -1 && m_nType <= 7) || m_nType == 9;
}

unsigned char KxStdFile::GetLineFlags(std::int64_t line) const
{
    if (line < 1 || line >= static_cast<std::int64_t>(m_lineTable.size()))
        return 0;
    return m_lineTable[static_cast<std::size_t>(line)];
}

unsigned KxStdFile::GetTransParams(int*, int*, int*)
{
    return 0;
}

int KxStdFile::HasTransParams()
{
    return 0;
}

void KxStdFile::SetDescriptorLookup(DescriptorLookup lookup)
{
    s_descriptorLookup = lookup;
}

// ---- Raw text access -------------------------------------------------------------------------------

std::int64_t KxStdFile::Read(char16_t* buffer, std::uint64_t size, std::uint64_t line, int form)
{
    return KxFile::Read(buffer, size, line, form);
}

int KxStdFile::Write(const char16_t* text, std::int64_t length, int layout)
{
    return KxFile::Write(text, length, layout, 1);
}

// ---- Opening and closing ---------------------------------------------------------------------------

int KxStdFile::Open(const QString& path, int mode)
{
    m_fileName = path;
    if (mode != 1)
        return KxFile::Open(path, mode, 13, 26);
    kxw::WaitCursor wait;
    char16_t lineEnd = 13;
    m_nLines = KxFileAPI::LinesInFile(path, &lineEnd, 1, 0);
    if (m_nLines <= 0)
        return 0;
    if (!KxFile::Open(path, 1, lineEnd, 26))
        return 0;
    if (CheckIntegrity(0))
        return 1;
    KxFile::Close(1);
    ReleaseLineTable();
    return 0;
}

int KxStdFile::Close(int mode)
{
    ReportShortenedRecords();
    ReleaseLineTable();
    return KxFile::Close(mode);
}

void KxStdFile::ReleaseLineTable()
{
    m_lineTable.clear();
    m_lineTable.shrink_to_fit();
}

// ---- Records ---------------------------------------------------------------------------------------

std::int64_t KxStdFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y,
                             double* z, tag_OBJINFO* info, QString* text)
{
    if (validity)
        *validity = 0;
    if (!IsOpen() || line < 1)
        return -1;
    unsigned char flags = GetLineFlags(line);
    const int shift = (flags & kLineOldLayout) ? 8 : 0;
    // The line as a buffer of kLineLength blanks with the line's characters from column `shift` on.
    std::u16string_view chars;
    bool repeated = false;
    const std::int64_t length =
        KxFile::ReadFixed(static_cast<std::uint64_t>(line), kLineLength - shift, chars, &repeated);
    if (length < 0)
        return length;
    const KxRecordLine record(chars.data(), static_cast<int>(chars.size()), shift);
    const KxRecordLine scanned = record.UpToLineEnd();
    if (name) {
        const char16_t* columns = record.Columns(0, kNameLength, name);
        if (columns != name)
            std::copy_n(columns, kNameLength, name);
        StdFileBlankFromLineEnd(name);
    }
    if (m_lineTable.empty())
        flags = record.At(0) == u'!' ? kLineComment : (scanned.IsBlank(0, 19) ? kLineEmpty : kLineRecord);
    if (flags & (kLineComment | kLineEmpty))
        return length;
    // A line that the check refused as no record of the type is not read, even when the user went on
    // ("Fortfahren"): its columns hold no values of this layout. Its message stands in the error file.
    if ((flags & kLineError) && !(flags & (kLineRecord | kLineHeader)))
        return length;
    ScannedValues values;
    ScanValues(scanned, m_nType, values);
    if (x)
        *x = values.x;
    if (y)
        *y = values.y;
    if (z)
        *z = values.z;
    ScanTexts(scanned, m_nType, info, m_bExtraText ? text : nullptr);
    if (validity)
        *validity = values.validity;
    // A record with a number error is still handed out with its validity: its name is adapted as any other, so
    // that it reads back the same once written.
    AdaptReadName(name, validity ? values.validity : 0);
    const bool reported = !(flags & (kLineHeader | kLineError)) && m_nType != 7 && m_pReports;
    if (reported && IsNumberError(values, x != nullptr, y != nullptr, z != nullptr, m_nType)) {
        m_pReports->WriteError(1, kModule,
                               kxw::Format(QStringLiteral("Datei %s, Zeile %Id: Fehler im Zahlenformat gefunden"),
                                           GetFileName(), static_cast<qint64>(line)));
        ++m_nNumberErrorReports;
    }
    return length;
}

void KxStdFile::AdaptReadName(char16_t* name, std::uint32_t read) const
{
    const bool adapt = ((m_nType == 3 || m_nType == 5) && read != 0) || (m_nType == 2 && (read & 7) != 0) ||
                       (m_nType == 7 && (read & 4) != 0);
    if (adapt && name)
        KxPointArray::AdaptName(name, 0);
    // The profile records whose names stay where they stand (a point given by coordinates, a lane line) read a
    // control character as a blank all the same, as every other record of the file does.
    else if (m_nType == 2 && name)
        StdFileBlankControls(name);
}

std::int64_t KxStdFile::ReadRecord(std::int64_t line, KxCoorRecord& record, int withText)
{
    record.validity = 0;
    record.x = record.y = record.z = 0.0;
    KxObjectTypes::ResetObjInfo(&record.info);
    record.text.clear();
    record.name[kNameLength] = 0;
    return Read(record.name, &record.validity, line, &record.x, &record.y, &record.z, &record.info,
                withText ? &record.text : nullptr);
}

int KxStdFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                     const tag_OBJINFO* info, const QString* text)
{
    char16_t buffer[kLineLength];
    int length = 0;
    if (!FormatColumns(name, x, y, z, validity, info, m_bExtraText ? text : nullptr, buffer, m_nType, &length))
        ++m_nShortened;
    while (length > 0 && buffer[length - 1] == u' ')
        --length;
    return KxFile::Write(buffer, length, 0, 1) ? 1 : 0;
}

// ---- Messages --------------------------------------------------------------------------------------

QString KxStdFile::TypeFilterText() const
{
    QString descriptor = m_descriptor;
    if (descriptor.isEmpty() && s_descriptorLookup)
        descriptor = s_descriptorLookup(m_nType);
    const QString filter = StrPart(descriptor, 5, u'\x7f');
    return filter.isEmpty() ? QString::number(m_nType) : filter;
}

void KxStdFile::IntegrityFailed()
{
    if (!m_pReports)
        return;
    m_pReports->WriteError(1, kModule,
                           kxw::Format(QString::fromUtf8("Beim Laden der Datei %s im Format '%s' wurden "
                                                         "Formatfehler festgestellt, die im Stapelbetrieb nicht "
                                                         "bereinigt werden können."),
                                       QFileInfo(GetFileName()).fileName(), TypeFilterText()));
}

void KxStdFile::ReportShortenedRecords()
{
    if (m_nShortened <= 0)
        return;
    const QString text =
        kxw::Format(QString::fromUtf8("Achtung: Bei %Id Datensätzen der Datei %s passten Werte nicht in ihre Spalten "
                                      "und wurden verkürzt ausgegeben!\n\nBitte überprüfen Sie die Ausgabedatei."),
                    static_cast<qint64>(m_nShortened), GetFileName());
    m_nShortened = 0;
    if (m_pReports)
        m_pReports->WriteError(1, kModule, text);
    if (m_bInteractive)
        GetFeedback().Ask(kModule, 0, 1090, 1, text);
}
