// The LandXML coordinate file as the loaders and savers drive it: Open with the load or save choice, the records
// handed out from the file's own point store and line list, the records of an export collected and written as
// one document at Close.

#include "stdfile/KxLandXMLFile.h"

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "app/KxReports.h"
#include "stdfile/KxLandXMLImport.h"
#include "stdfile/KxLandXMLLoadDecision.h"
#include "stdfile/KxLandXMLSaveDecision.h"
#include "utilities/KxFeedback.h"

#include <QDateTime>

#include <algorithm>

namespace
{
// Hands a LandXML document out as point, line-header and arc records, and builds one from such
// records. Open empties the store and the line list, then either loads the whole document or only
// takes the save choices. Read walks the two containers with its cursors; Write fills them, and
// the document comes into being only at Close. A line's vertices are indices into the store, where
// a negative entry marks an arc whose radius is the next one in the line's separate radius list.
const QString kLandXmlRecordsModule = QStringLiteral("LandXML");
constexpr int kLandXmlRecordsTypeWithLines = 80;
constexpr std::uint32_t kLandXmlRecordsLineHeader = 32;
constexpr std::uint32_t kLandXmlRecordsArc = 1;

template <class T>
void LandXmlRecordsPut(T* out, T value)
{
    // Callers may pass null for outputs they do not need; the record methods rely on this check.
    if (out)
        *out = value;
}

/// A name in the record's 16-character field: right-aligned, its last 16 characters when longer.
void LandXmlRecordsName(const QString& text, char16_t* name)
{
    if (!name)
        return;
    // StoreName pads or cuts to the full field, so the copy below can take a fixed length: "P12"
    // becomes 13 blanks and "P12". No terminating zero is written.
    const QString field = KxLandXMLFile::StoreName(text);
    std::copy_n(reinterpret_cast<const char16_t*>(field.utf16()), KxStdFile::kNameLength, name);
}
} // namespace

KxLandXMLFile::KxLandXMLFile(int type, KxObjectTypes* types, int attributeCount)
    : KxTachyFile(type, nullptr, type == kLandXmlRecordsTypeWithLines ? 1 : 0), m_types(types),
      m_attributeCount(attributeCount)
{
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_bUniqueNames = type == kLandXmlRecordsTypeWithLines ? 1 : 0;
}

KxLandXMLFile::~KxLandXMLFile() = default;

// ---- Open and close ----------------------------------------------------------------------------------------------

int KxLandXMLFile::Open(const QString& path, int mode)
{
    // Everything from an earlier use is dropped first, as one object may be opened again. The read
    // cursors are not touched here; Read resets them at record 1.
    m_import = 0;
    m_store.reset();
    m_lines.clear();
    m_pending.reset();
    // Close takes its target from this name, so it must be set before an export.
    SetFileName(path);
    return mode == 1 ? OpenImport(path) : OpenExport(path);
}

int KxLandXMLFile::OpenImport(const QString& path)
{
    KxFeedback& feedback = GetFeedback();
    if (!CheckIntegrity(path, GetShowDialog(), QStringLiteral("LandXML (*.XML)"), feedback))
        return 0;
    // From here on Close regards the file as read; with 0 it would write a document to this path.
    m_import = 1;
    KxLandXMLScan scan;
    QString error;
    if (!PreScan(path, kScanHeader | kScanPoints | kScanLines, scan, &error, feedback)) {
        if (GetShowDialog())
            feedback.Ask(kLandXmlRecordsModule, 7400, 1085, 1, 7402u, path, error);
        return 0;
    }
    KxLandXMLLoadDecision decision(GetType(), path, scan, GetShowDialog());
    // Only with dialogs does a refusal end the open; in batch the values held by the decision are
    // used.
    if (!feedback.Decide(decision) && GetShowDialog())
        return 0;
    const bool lines = decision.HasLines();
    m_loadPoints = decision.points;
    // Without lines in the decision both choices are forced off, whatever its flags say.
    m_loadLines = lines && decision.lines;
    m_loadAreas = lines && decision.areas;
    m_assignments = decision.assignments;

    KxLandXMLImportOptions options;
    options.points = m_loadPoints;
    options.lines = m_loadLines;
    options.areas = m_loadAreas;
    options.pointOptions.assignments = m_assignments;
    options.pointOptions.attributeCount = m_attributeCount;
    // The link method needs the object types; without them, or without lines, the options keep
    // their defaults.
    if (lines && m_types) {
        options.pointOptions.linkMethod =
            m_types->GetLinkMethod(&options.linkOption1, &options.linkOption2, &options.pointOptions.lineCodes);
        options.pointOptions.linkAttribute = decision.linkAttribute;
    }
    // Started before the import so that the report covers it. m_sumReport records that a report is
    // open, and whoever ends it clears the flag, so it is ended once.
    if (GetShowDialog() && m_pReports) {
        m_pReports->StartSumReport();
        m_sumReport = true;
    }
    m_store = std::make_unique<KxPointArray>(1000, 0);
    m_store->SetFeedback(&feedback);
    const int read = KxLandXMLImport::Run(path, options, *m_store, m_types, m_lines, feedback);
    // A failed open is not closed by its caller: the sum report ends here.
    if (!read && m_sumReport) {
        m_sumReport = false;
        m_pReports->EndSumReport(QString());
    }
    return read;
}

int KxLandXMLFile::OpenExport(const QString& path)
{
    KxLandXMLSaveDecision decision(GetType(), path, GetShowDialog());
    if (!GetFeedback().Decide(decision) && GetShowDialog())
        return 0;
    // Runs for dialog and batch alike, and before the choices are copied into the members.
    decision.Normalize();
    m_loadPoints = decision.points;
    m_loadLines = decision.lines;
    m_loadAreas = decision.areas;
    m_withCoordinates = decision.withCoordinates;
    if (GetShowDialog() && m_pReports) {
        m_pReports->StartSumReport();
        m_sumReport = true;
    }
    return 1;
}

int KxLandXMLFile::Close(int /*mode*/)
{
    int result = 1;
    if (!m_import) {
        // The last line has no following header to complete it, so it is taken here; otherwise it
        // would be absent from the document.
        TakePendingLine();
        KxLandXMLContent content;
        // Null when no record was written, which gives an empty CgPoints.
        content.points = m_store.get();
        content.lines = &m_lines;
        content.withCoordinates = m_withCoordinates;
        content.decimals = {GetDecimals(0), GetDecimals(1)};
        result = WriteXMLDocument(GetFileName(), content, KxLandXMLApplication::OfProcess(),
                                  QDateTime::currentDateTime(), GetFeedback())
                     ? 1
                     : 0;
    }
    // Reached after a failed write too, so a report that was started is also ended.
    if (m_sumReport) {
        m_sumReport = false;
        m_pReports->EndSumReport(m_pReports->GetSumCount(2) > 0 ? 7403u : 0u);
    }
    return result;
}

// ---- Records -----------------------------------------------------------------------------------------------------

std::int64_t KxLandXMLFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                                 double* z, tag_OBJINFO* info, QString* /*text*/)
{
    // Cleared before anything else, so the end of the records leaves 0 here.
    LandXmlRecordsPut(validity, std::uint32_t(0));
    if (record <= 1) {
        m_pointCursor = 0;
        m_lineCursor = 0;
        m_vertexCursor = -1;
        m_radiusCursor = 0;
    }
    if (!m_store)
        return -1;
    while (m_pointCursor < m_store->GetCount()) {
        const std::int64_t index = m_pointCursor++;
        // A user value other than 0 keeps a point out of this first pass; line vertices are handed
        // out with their lines, once per line that uses them.
        if (m_store->GetUserData(index, 0) == 0) {
            PointRecord(index, name, validity, x, y, z, info);
            return 1;
        }
    }
    while (m_lineCursor < static_cast<std::int64_t>(m_lines.size())) {
        KxLandXMLLine& line = m_lines[static_cast<std::size_t>(m_lineCursor)];
        // -1 means the header is still due. A line with vertices {4, kArc, 7} and radii {25} gives
        // four records: the header, point 4, an arc with x = 25 and y = 0, and point 7.
        if (m_vertexCursor < 0) {
            LineHeader(line, name, validity, x, y, z, info);
            m_vertexCursor = 0;
            return 1;
        }
        if (m_vertexCursor < static_cast<std::int64_t>(line.vertices.size())) {
            const std::int64_t entry = line.vertices[static_cast<std::size_t>(m_vertexCursor++)];
            if (entry >= 0) {
                PointRecord(entry, name, validity, x, y, z, info);
                return 1;
            }
            // Counts arcs only, not vertices, so the nth arc entry takes the nth radius; a missing
            // radius is given as 0.
            const std::size_t radius = static_cast<std::size_t>(m_radiusCursor++);
            LandXmlRecordsName(QString(), name);
            LandXmlRecordsPut(validity, kLandXmlRecordsArc);
            LandXmlRecordsPut(x, radius < line.radii.size() ? line.radii[radius] : 0.0);
            LandXmlRecordsPut(y, entry == KxLandXMLLine::kLargeArc ? 1.0 : 0.0);
            LandXmlRecordsPut(z, 0.0);
            if (info)
                KxObjectTypes::ResetObjInfo(info);
            return 1;
        }
        // No record is due here, so the loop goes straight on to the next line's header in the
        // same call. The radius cursor restarts because every line has its own radii.
        ++m_lineCursor;
        m_vertexCursor = -1;
        m_radiusCursor = 0;
    }
    return -1;
}

void KxLandXMLFile::PointRecord(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x, double* y,
                                double* z, tag_OBJINFO* info) const
{
    tagPTITEM item;
    m_store->GetPoint(index, &item);
    if (name)
        std::copy_n(item.name, kNameLength, name);
    LandXmlRecordsPut(validity, item.validity);
    LandXmlRecordsPut(x, item.x);
    LandXmlRecordsPut(y, item.y);
    LandXmlRecordsPut(z, item.z);
    if (info)
        KxObjectTypes::CopyObjInfo(info, item.info);
}

void KxLandXMLFile::LineHeader(KxLandXMLLine& line, char16_t* name, std::uint32_t* validity, double* x, double* y,
                               double* z, tag_OBJINFO* info)
{
    LandXmlRecordsName(line.name, name);
    LandXmlRecordsPut(validity, kLandXmlRecordsLineHeader);
    LandXmlRecordsPut(x, 0.0);
    LandXmlRecordsPut(y, 0.0);
    LandXmlRecordsPut(z, 0.0);
    if (!info)
        return;
    tagPTITEM first;
    // A line may begin with an arc entry, so the first real point is searched for; without one,
    // `first` stays unfilled and must not be used, hence the checks of hasVertex.
    const auto firstVertex = std::find_if(line.vertices.begin(), line.vertices.end(),
                                          [](std::int64_t entry) { return entry >= 0; });
    const bool hasVertex = firstVertex != line.vertices.end();
    if (hasVertex)
        m_store->GetPoint(*firstVertex, &first);
    // Stored in the line itself, so the code stays its desc after this call.
    if (line.desc.isEmpty() && hasVertex && first.info.pObjType)
        line.desc = first.info.pObjType->GetCode();
    KxObjectTypes::ResetObjInfo(info);
    if (m_types)
        m_types->ObjInfoFromString(line.desc, info, 0, 0);
    else if (hasVertex)
        info->pObjType = first.info.pObjType;
    // Only the line's own features should count at first; the first vertex's attributes are the
    // fallback when these yield nothing.
    info->attributes.clear();
    AssignLineFeatures(line, *info);
    if (info->attributes.isEmpty() && hasVertex)
        info->attributes = first.info.attributes;
}

void KxLandXMLFile::AssignLineFeatures(const KxLandXMLLine& line, tag_OBJINFO& info) const
{
    // An entry is a feature key followed by an attribute number counted from 1. ".|code|3" splits
    // into the key ".|code|" and index 2; with a value "X" empty attributes become "||X", and a
    // second value "Y" under the same key makes them "||X>Y".
    for (const QString& entry : m_assignments) {
        // The attribute's number follows the key's last "|" (keys of nested features have more fields).
        const qsizetype bar = entry.lastIndexOf(u'|');
        const int index = entry.mid(bar + 1).toInt() - 1;
        // toInt gives 0 for text that is no number, so such entries end up at index -1 and are
        // passed over like numbers beyond the attribute count.
        if (bar < 0 || index < 0 || index >= m_attributeCount)
            continue;
        const QString key = entry.left(bar + 1);
        for (const auto& [featureKey, value] : line.features) {
            if (featureKey != key)
                continue;
            QStringList fields = info.attributes.split(u'|');
            while (fields.size() <= index)
                fields.append(QString());
            QString& field = fields[index];
            if (!field.isEmpty())
                field += u'>';
            field += value;
            info.attributes = fields.join(u'|');
        }
    }
}

int KxLandXMLFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO* info, const QString* /*text*/)
{
    if (!m_store)
        m_store = std::make_unique<KxPointArray>(1000, 0);
    // A name ends at its 16th character or at a zero before it.
    const QString text = name ? QString::fromUtf16(name, std::find(name, name + kNameLength, u'\0') - name) : QString();
    if (validity & kLandXmlRecordsLineHeader) {
        // A new header is what ends the line before it.
        TakePendingLine();
        m_pending = std::make_unique<KxLandXMLLine>();
        m_pending->name = text.trimmed().left(kNameLength);
        if (info)
            m_pending->desc = KxObjectTypes::CodeFromObjInfo(*info);
        return 1;
    }
    // Compared as a whole, unlike the header's bit: a point with validity 7 has bit 1 set as well
    // and must not be taken for an arc.
    if (validity == kLandXmlRecordsArc) {
        // An arc before the first header belongs to no line and is dropped. Otherwise entry and
        // radius are added together, which keeps the two lists in step for Read.
        if (m_pending) {
            m_pending->vertices.push_back(y > 0.5 ? KxLandXMLLine::kLargeArc : KxLandXMLLine::kArc);
            m_pending->radii.push_back(x);
        }
        return 1;
    }
    const std::int64_t index = m_store->AddPoint(name, validity, x, y, z, info, nullptr, -1, nullptr, 0);
    // Points before the first header stay single; after it each one joins the pending line. A
    // negative index must not be added, since it would be read as an arc.
    if (m_pending && index >= 0)
        m_pending->vertices.push_back(index);
    return 1;
}

// Moves the collected line to the end of the list, or does nothing when none is pending. Lines
// therefore keep the order of their headers.
void KxLandXMLFile::TakePendingLine()
{
    if (!m_pending)
        return;
    m_lines.push_back(std::move(*m_pending));
    m_pending.reset();
}
