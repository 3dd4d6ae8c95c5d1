// KxKMLFile: construction, the options of an export, the record protocol and the messages of the KML file.

#include "kml/KxKMLFile.h"

#include "app/KxReports.h"
#include "kml/KxKMLSaveDecision.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxStrings.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <algorithm>

namespace
{
// Built at the first call and shared afterwards, so callers get a reference that stays valid.
const QString& KmlFileModule()
{
    static const QString module = QStringLiteral("KMLFile");
    return module;
}

constexpr unsigned kKmlFileHelp = 7470;
constexpr std::int64_t kKmlFileBlock = 1000;

void RegisterStringsKMLFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {KxKMLFile::kXmlErrorText, "XML-Fehler in Datei %s : %s."},
        {KxKMLFile::kNoKmlText, "Die Datei %s entspricht nicht dem Google KML-Format."},
        {KxKMLFile::kReadErrorText, "Fehler beim Lesen von Datei %s. Fehler %s in Zeile %d, Spalte %d"},
        {KxKMLFile::kWarningsText, "Während des Imports/Exports der KML-Daten wurden Warnungen aufgezeichnet."},
        {KxKMLFile::kScanText, "Durchsuche KML-Datei..."},
        {KxKMLFile::kLoadText, "Lade KML-Datei..."},
        {KxKMLFile::kSectionText, "Abschnitt %s ..."},
        {KxKMLFile::kPointsWrittenText, "Es wurden %Id Punkte auf die Datei %s ausgegeben."},
        {KxKMLFile::kPointsLinesWrittenText, "Es wurden %Id Punkte und %Id Linien auf die Datei %s ausgegeben."},
        {KxKMLFile::kGroupingText, "nach Typ (Punkte/Linien)|nach Code|nach Beschreibung"},
    };
    // The texts hold umlauts, so their bytes are decoded as UTF-8. The order of the placeholders
    // is the order in which a caller must pass its values.
    for (const auto& s : strings)
        registry.AddString(module, s.id, QString::fromUtf8(s.text));
}

/// The day this source was built: the release date a document names.
QDate KmlFileBuildDate()
{
    // The compiler pads a one-digit day with a space, as in "Jan  5 2026"; simplified() reduces
    // this to "Jan 5 2026", which "MMM d yyyy" matches. The C locale is needed because the month
    // names are English whatever the user's language. A date that cannot be read falls back to a
    // fixed day.
    const QDate date = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return date.isValid() ? date : QDate(2026, 1, 1);
}
} // namespace

KXW_REGISTER_RESOURCES(KxKMLFile)
{
    RegisterStringsKMLFile(r);
}

KxKMLOrigin KxKMLOrigin::OfProcess()
{
    return KxKMLOrigin{QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                       KmlFileBuildDate(), QDateTime::currentDateTime()};
}

KxKMLFile::KxKMLFile(int type, KxObjectTypes* types, int attributeCount)
    : m_types(types), m_attributeCount(attributeCount)
{
    SetType(type);
    // Written in batch use, read only with the user watching (the load converts and reports per record).
    m_nBatch = 2;
    m_bSaveDialog = 1;
}

KxKMLFile::~KxKMLFile() = default;

int KxKMLFile::Say(unsigned textId, unsigned picture, unsigned flags, const QString& first, const QString& second)
{
    // Tests for null, not for empty: the default argument is a null string and means a message
    // with one value, while an empty but non-null string is still passed as the second value.
    if (second.isNull())
        return static_cast<int>(GetFeedback().Ask(KmlFileModule(), kKmlFileHelp, picture, flags, textId, first));
    return static_cast<int>(GetFeedback().Ask(KmlFileModule(), kKmlFileHelp, picture, flags, textId, first, second));
}

// ---- Opening and closing ----------------------------------------------------------------------------------------

int KxKMLFile::Open(const QString& path, int mode)
{
    // Everything collected or read before is dropped first, so one object can be opened
    // repeatedly. The vertex cursor -1 means that a line's header is due next. With m_writing
    // cleared, a failed opening leaves Close no document to write.
    SetFileName(path);
    m_path = path;
    m_points.reset();
    m_lines.clear();
    m_current.reset();
    m_pointCursor = 0;
    m_lineCursor = 0;
    m_vertexCursor = -1;
    m_arcCursor = 0;
    m_writing = false;
    return mode == 1 ? OpenForReading(path) : OpenForWriting(path);
}

void KxKMLFile::ApplyOptions(const KxKMLSaveDecision& decision)
{
    m_elev = decision.elev;
    m_decimals = decision.decimals;
    m_groupBy = decision.groupBy;
    m_styles = decision.styles;
    m_labels = decision.labels;
    m_labelElev = decision.labelElev;
    m_iconAddress = decision.IconAddress();
}

bool KxKMLFile::TakeOptions(const QString& path)
{
    KxKMLSaveDecision decision(path, GetShowDialog());
    // There are three ways to the options. Without a dialog but with a persist object, the stored
    // ones are loaded. With a dialog, a refused decision cancels the export. With neither, the
    // decision is passed to the feedback, but its refusal is ignored and the options are taken as
    // they stand.
    if (!GetShowDialog() && m_pPersist)
        decision.LoadStored(*m_pPersist);
    else if (!GetFeedback().Decide(decision) && GetShowDialog())
        return false;
    ApplyOptions(decision);
    return true;
}

int KxKMLFile::OpenForWriting(const QString& path)
{
    // Cleared before the options are asked, so even a cancelled export makes Read answer -1.
    m_import = 0;
    if (!TakeOptions(path))
        return 0;
    // The target is only tried here, not emptied: the document replaces it at Close once it is complete.
    QFile target(path);
    // Append mode proves that the target can be written without touching its content; a missing
    // file is created empty by it.
    if (!target.open(QIODevice::Append))
        return 0;
    target.close();
    // Set only after the target could be opened, because this flag is what makes Close write the
    // document.
    m_writing = true;
    if (GetShowDialog() && m_pReports) {
        m_pReports->StartSumReport();
        m_sumReport = true;
    }
    return 1;
}

int KxKMLFile::Close(int)
{
    int result = 1;
    if (m_writing) {
        // Cleared before the document is written, so a second Close does not write it again and
        // returns 1.
        m_writing = false;
        result = WriteKMLFile();
    }
    // The summary ends after the writing, so that warnings raised during it are counted too; the
    // warning text is given only when the count is above zero.
    if (m_sumReport) {
        m_sumReport = false;
        m_pReports->EndSumReport(m_pReports->GetSumCount(2) > 0 ? kWarningsText : 0u);
    }
    return result;
}

unsigned KxKMLFile::GetTransParams(int* first, int* second, int* third)
{
    // Each output may be null. The second follows m_elev, which holds its default of 1 until
    // options have been applied.
    if (first)
        *first = 1;
    if (second)
        *second = m_elev;
    if (third)
        *third = 0;
    return 2;
}

// ---- Records ----------------------------------------------------------------------------------------------------

void KxKMLFile::TakeCurrentLine()
{
    // Does nothing when no line is open. Write calls this at each new header, so a line stays in
    // m_current until the next one begins.
    if (!m_current)
        return;
    m_lines.push_back(std::move(*m_current));
    m_current.reset();
}

int KxKMLFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                     const tag_OBJINFO* info, const QString*)
{
    // Open discards the store, so it is created with the first record, whatever its kind.
    if (!m_points) {
        m_points = std::make_unique<KxPointArray>(kKmlFileBlock, 0);
        m_points->SetFeedback(&GetFeedback());
    }
    if (validity & kHeaderRecord) {
        TakeCurrentLine();
        m_current = std::make_unique<tagKMLLINE>();
        m_current->name = name ? StrLeft(name, kNameLength, 1).trimmed() : QString();
        m_current->code = info ? KxObjectTypes::CodeFromObjInfo(*info) : QString();
        return 1;
    }
    // The comparison is exact: a point may carry bit 1 together with others and must go on to the
    // store.
    if (validity == 1) {
        // An arc without an open line is dropped, and the caller still gets 1.
        if (m_current) {
            // An arc leaves a negative marker among the points and its radius in a list of its
            // own, so the n-th marker belongs to the n-th radius. With point 0, an arc of radius
            // 25 with y = 1, and point 1, points becomes {0, kLargeArc, 1} and radii {25}.
            m_current->points.push_back(y > 0.5 ? tagKMLLINE::kLargeArc : tagKMLLINE::kArc);
            m_current->radii.push_back(x);
        }
        return 1;
    }
    // Heights not carried are dropped here too: a caller may ask for the conversion before the options are chosen.
    const std::uint32_t kept = m_elev ? validity : validity & ~kValidHeight;
    const std::int64_t index = m_points->AddPoint(name, kept, x, y, z, info, nullptr, -1, nullptr, 0);
    // A line refers to its vertices by their index in the store. A negative index must not be
    // added, because ReadLineRecord would take it for an arc marker.
    if (m_current && index >= 0)
        m_current->points.push_back(index);
    return 1;
}

void KxKMLFile::InfoFromText(const QString& text, tag_OBJINFO* info) const
{
    // Cleared first, so a text that sets only some fields leaves no values of an earlier record.
    KxObjectTypes::ResetObjInfo(info);
    if (m_types)
        m_types->ObjInfoFromString(text, info, 0, 1);
    else
        KxObjInfoText::FromString(text, info, 0);
}

std::int64_t KxKMLFile::ReadPoint(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                  tag_OBJINFO* info)
{
    for (; m_pointCursor < m_points->GetCount(); ++m_pointCursor) {
        // Points with a non-zero user value are passed over here; ReadLineRecord reaches a line's
        // vertices by index, without this test.
        if (m_points->GetUserData(m_pointCursor, 0) != 0)
            continue;
        m_points->GetPoint(m_pointCursor, name, validity, x, y, z, info);
        // Advanced before returning, since the loop's own step is not reached; otherwise the next
        // call would deliver the same point again.
        ++m_pointCursor;
        return 1;
    }
    return 0;
}

std::int64_t KxKMLFile::ReadLineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                                       tag_OBJINFO* info)
{
    // Hands out one record per call and keeps its place in the cursors. A line with points {4,
    // kArc, 5} and radii {25} gives its header, point 4, an arc with x = 25 and y = 0, then point
    // 5. At its end the loop moves on to the next line within the same call.
    while (m_lineCursor < m_lines.size()) {
        const tagKMLLINE& line = m_lines[m_lineCursor];
        if (m_vertexCursor < 0) {
            // The name is a field of fixed width: longer names keep their last characters, shorter
            // ones are padded on the left. No terminator is written here, so the caller's buffer
            // must provide for it.
            const QString entry = line.name.right(kNameLength).rightJustified(kNameLength, u' ');
            std::copy_n(reinterpret_cast<const char16_t*>(entry.utf16()), kNameLength, name);
            *validity = kHeaderRecord;
            *x = *y = *z = 0;
            if (info)
                InfoFromText(line.code, info);
            // From the header on the cursor counts vertices; the arc cursor starts again because
            // the radii belong to this line.
            m_vertexCursor = 0;
            m_arcCursor = 0;
            return 1;
        }
        if (static_cast<std::size_t>(m_vertexCursor) < line.points.size()) {
            const std::int64_t entry = line.points[static_cast<std::size_t>(m_vertexCursor++)];
            if (entry >= 0) {
                m_points->GetPoint(entry, name, validity, x, y, z, info);
                return 1;
            }
            // An arc record has no name, so the field is filled with blanks, and any info given is
            // reset.
            std::fill(name, name + kNameLength, u' ');
            *validity = 1;
            *x = m_arcCursor < line.radii.size() ? line.radii[m_arcCursor++] : 0.0;
            *y = entry == tagKMLLINE::kLargeArc ? 1.0 : 0.0;
            *z = 0;
            if (info)
                KxObjectTypes::ResetObjInfo(info);
            return 1;
        }
        ++m_lineCursor;
        m_vertexCursor = -1;
    }
    return -1;
}

std::int64_t KxKMLFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                             double* z, tag_OBJINFO* info, QString*)
{
    if (!m_import || !m_points)
        return -1;
    // The record number serves only to restart; any larger value continues where the last call
    // stopped and does not seek. The arc cursor needs no reset here, since each header sets it to
    // 0.
    if (record <= 1) {
        m_pointCursor = 0;
        m_lineCursor = 0;
        m_vertexCursor = -1;
    }
    // Stand by for outputs the caller passes as null, so that the two readers can write without
    // testing; only info is passed on as it is and tested there.
    char16_t ownName[kNameLength + 1] = {};
    std::uint32_t ownValidity = 0;
    double ownX = 0, ownY = 0, ownZ = 0;
    char16_t* n = name ? name : ownName;
    std::uint32_t* v = validity ? validity : &ownValidity;
    double* px = x ? x : &ownX;
    double* py = y ? y : &ownY;
    double* pz = z ? z : &ownZ;
    // Once the points are used up, ReadPoint answers 0 on each further call, and the lines follow
    // until -1.
    if (ReadPoint(n, v, px, py, pz, info))
        return 1;
    return ReadLineRecord(n, v, px, py, pz, info);
}
