/*
 * Loads a whole job into a point list when opened for reading and hands it out record by record;
 * for writing it goes the other way, collecting points and producing the document at Close. Both
 * directions share the point list. The attribute selection changes its meaning on the way: before
 * the sheet it holds the keys on offer, afterwards the chosen keys with their attribute numbers.
 * Reading therefore runs in a fixed order: root check, field book, reductions, sheet, then
 * records.
 */
#include "stdfile/KxJobXMLFile.h"

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxJobXMLDecision.h"
#include "stdfile/KxStdFileTexts.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <QByteArray>

#include <exception>

namespace
{
const QString kJobXmlFileModule = QStringLiteral("JobXML");
constexpr unsigned kJobXmlFileHelp = 7550;
constexpr unsigned kJobXmlFilePicture = 1085;

} // namespace

KxJobXMLFile::KxJobXMLFile(int type, KxPointArray* documentPoints)
    : KxTachyFile(type, documentPoints, type == kLineType ? 1 : 0)
{
    m_nBatch = 0;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_bUniqueNames = 1;
}

KxJobXMLFile::~KxJobXMLFile() = default;

// ---- Open and close --------------------------------------------------------------------------------------

int KxJobXMLFile::Open(const QString& path, int mode)
{
    return mode == 1 ? OpenForReading(path) : OpenForWriting(path);
}

int KxJobXMLFile::OpenForReading(const QString& path)
{
    // Both marks of an earlier use are reset first, so that after a refused Open the call to Close
    // goes to the base class and writes no document.
    m_fileMode = 0;
    m_writePath.clear();
    SetFileName(path);
    if (!CheckJobFile(path, GetShowDialog()))
        return 0;
    m_fileMode = 1;
    try {
        // Must come before the sheet, because the keys it offers are gathered while the points are
        // read.
        LoadReductions(path);
    } catch (const KxXMLError& error) {
        Refuse(path, KxJobXMLFieldBook::ErrorText(error));
        return 0;
    } catch (const std::exception& error) {
        Refuse(path, QString::fromUtf8(error.what()));
        return 0;
    }
    if (!RunSheet(true))
        return 0;
    // The cursor and the warning mark belong to one file: reading starts at the first point and a
    // long name is noted anew.
    m_cursor = 0;
    m_cutWarned = false;
    return LoadPointsAndLines() ? 1 : 0;
}

int KxJobXMLFile::OpenForWriting(const QString& path)
{
    m_fileMode = 0;
    m_writePath.clear();
    if (!CheckPointExport())
        return 0;
    // The sheet needs keys to offer, and an export has no file to take them from. One is made per
    // attribute number, eight with the default count.
    for (int n = 1; n <= m_attributeCount; ++n)
        m_attributeSelection.insert(kxw::Format(kxw::LoadString(7557), n));
    if (!RunSheet(false))
        return 0;
    // The job is written whole at Close, through a temporary file: the old file stays until then.
    SetFileName(path);
    // A non-empty path tells Close that a job is waiting to be written. It is set after the sheet,
    // so a cancelled sheet leaves nothing to write.
    m_writePath = path;
    // Zero makes the first point accepted by Write drop the points still held from before.
    m_written = 0;
    return 1;
}

bool KxJobXMLFile::RunSheet(bool load)
{
    KxJobXMLDecision decision(load, GetLineMode() != 0);
    decision.file = this;
    decision.offered = m_attributeSelection;
    decision.answer.lineMethod = GetLineMethod();
    if (GetShowDialog()) {
        // A declined sheet applies nothing, and Open then returns 0.
        if (!GetFeedback().Decide(decision))
            return false;
        ApplyDecision(decision);
        return true;
    }
    // Without a sheet the untouched decision is applied: constants of zero and the line method
    // that was set before.
    ApplyDecision(decision);
    SetPointCodeConversion(0);
    return true;
}

void KxJobXMLFile::ApplyDecision(const KxJobXMLDecision& decision)
{
    SetOnlyDigits(decision.onlyDigits);
    SetPointCodeConversion(decision.answer.pointCode);
    SetConstants(decision.constantX, decision.constantY, decision.constantZ);
    // Replaces the offered keys by the chosen ones. From here on an entry has to end in an
    // attribute number to have an effect in FillObjInfo.
    m_attributeSelection = decision.answer.chosen;
    // A point file leaves here, so its line settings stay as they were.
    if (!decision.HasLines())
        return;
    SetLineOptions(decision.answer.lineMethod, decision.answer.lineEqual, decision.answer.lineDivide, decision.answer.lineCodes);
    m_lineAttribute = decision.answer.lineAttribute;
    m_lastPartOnly = decision.lastPartOnly;
}

void KxJobXMLFile::Refuse(const QString& path, const QString& reason)
{
    // Points read before the error are dropped with the index, so a refused file does not leave
    // half a job behind.
    m_points.clear();
    m_featureIndex.clear();
    GetFeedback().Note(kJobXmlFileModule, kxw::Format(kxw::LoadString(7554), path, reason));
}

int KxJobXMLFile::Close(int mode)
{
    if (m_fileMode == 1 || m_writePath.isEmpty())
        return KxStdFile::Close(mode);
    const QString path = m_writePath;
    // Cleared before writing, so a second Close neither writes the job again nor retries one that
    // failed.
    m_writePath.clear();
    try {
        WriteDocument(path);
    } catch (int code) {
        GetFeedback().Note(kJobXmlFileModule, path + QStringLiteral(": ") + kxw::LoadString(static_cast<unsigned>(code)));
        return 0;
    }
    return 1;
}

int KxJobXMLFile::CheckJobFile(const QString& path, int showDialog)
{
    QString message;
    const KxXMLFileReader::RootCheck check = KxXMLFileReader::CheckRoot(path, "JOBFile", message);
    if (check == KxXMLFileReader::RootCheck::Found)
        return 1;
    // Without dialogs the base class is told of the failure instead of asking the user.
    if (!showDialog) {
        IntegrityFailed();
        return 0;
    }
    if (check == KxXMLFileReader::RootCheck::NotXml)
        GetFeedback().Ask(kJobXmlFileModule, kJobXmlFileHelp, kJobXmlFilePicture, 1, 7400u, path, message);
    else
        GetFeedback().Ask(kJobXmlFileModule, kJobXmlFileHelp, kJobXmlFilePicture, 1, 7551u, path);
    return 0;
}

// ---- Reading -----------------------------------------------------------------------------------------------

int KxJobXMLFile::LoadReductions(const QString& path)
{
    m_points.clear();
    m_attributeSelection.clear();
    // The file is read twice. This first pass has to fill the index, since ReadReductions looks up
    // each point's record in it.
    KxJobXMLFieldBook::ReadFeatures(path, m_featureIndex, GetFeedback());
    KxXMLFileReader reader(path.toStdWString());
    try {
        reader.eIgnore();
        reader.eOpen("JOBFile");
        while (reader.eOpenToEnd()) {
            if (reader.eName() == "Reductions") {
                ReadReductions(reader);
                // The first "Reductions" section ends the search; what follows it in the job is
                // not read in this pass.
                return 1;
            }
            reader.eClose();
        }
    } catch (int code) {
        // A record ID that does not read comes as its bare code: give it the place where it stands.
        throw KxXMLError(code, reader.pos(), std::string());
    }
    // Reached when the root ends without the section. A section that is there but holds no points
    // is no error.
    throw KxXMLError(KxXMLError::kElementNotFound, reader.pos(), "Reductions");
}

void KxJobXMLFile::ReadReductions(KxXMLReader& reader)
{
    // Expects the section to be open already and reads up to its end, passing over children that
    // are not points.
    while (reader.eOpenToEnd()) {
        if (reader.eName() != "Point") {
            reader.eClose();
            continue;
        }
        JobXMLPoint point;
        point.ReadPoint(reader, false, GetFeedback());
        reader.eClose();
        // The field book's entries of the record go behind the point's own, in the order they were found; a point
        // without ID has no record there.
        if (point.recordId != 0) {
            // The multimap keeps entries of equal ID in insertion order, which is what preserves
            // the field book's order here.
            const auto [from, to] = m_featureIndex.equal_range(point.recordId);
            for (auto entry = from; entry != to; ++entry)
                point.features.push_back(entry->second);
        }
        // The set keeps one key however many points carry it, so a thousand points with ".|Code|"
        // offer it once.
        for (const JobXMLPoint::Feature& feature : point.features)
            m_attributeSelection.insert(feature.first);
        m_points.push_back(std::move(point));
    }
}

std::int64_t KxJobXMLFile::ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x,
                                      double* y, double* z, tag_OBJINFO* info, QString* lineCoding)
{
    // Records come strictly in sequence: a number of 1 or less rewinds, and any other value merely
    // takes the next point. The end is reported as -1.
    if (record <= 1)
        m_cursor = 0;
    if (m_cursor >= m_points.size())
        return -1;
    const JobXMLPoint& point = m_points[m_cursor++];
    if (name) {
        const QString cut = RecordName(point);
        // The caller's buffer must hold kNameLength + 1 characters. RecordName delivers exactly
        // kNameLength, so the copy does not run past its text.
        std::copy(cut.utf16(), cut.utf16() + kNameLength, name);
        name[kNameLength] = 0;
    }
    if (validity)
        *validity = point.validity;
    if (x)
        *x = point.east + GetConstantX();
    if (y)
        *y = point.north + GetConstantY();
    if (z)
        *z = point.elevation + GetConstantZ();
    const int method = GetLineMethod();
    if (info) {
        const bool byPointCode = method == 4 || method == 5;
        // When the line coding sits in the code itself, its last word is no part of the object
        // type: "Mast 12" is then looked up as "Mast".
        const bool cut = (method == 2 || method == 3) && m_lineAttribute == QStringLiteral("Code");
        KxJobXMLFieldBook::FillObjInfo(*info, point, m_attributeSelection, byPointCode, cut, m_types,
                                       m_attributeCount);
    }
    if (lineCoding && method != 0) {
        const QString coding = LineCoding(point);
        // A null coding means that the point lacks the line attribute, and the caller's text stays
        // untouched. An empty but non-null coding is passed on. Methods 4 and 5 take the code in
        // either case.
        if (method == 4 || method == 5 || !coding.isNull())
            *lineCoding = method == 4 || method == 5 ? GetGenericString(QByteArray::fromStdString(point.code)) : coding;
    }
    return 1;
}

QString KxJobXMLFile::RecordName(const JobXMLPoint& point)
{
    QString text = GetGenericString(QByteArray::fromStdString(point.name));
    // A zero character would end the name's 16 characters, a line end would end its line in a native file.
    for (QChar& c : text) {
        if (c.unicode() < 0x20)
            c = u' ';
    }
    if (text.size() > kNameLength) {
        // The note shows the name before it is cut, so it has to precede the truncation.
        if (!m_cutWarned)
            GetFeedback().Note(kJobXmlFileModule,
                               kxw::Format(kxstdfile::Text(5735),
                                           GetFileName(), text));
        m_cutWarned = true;
        text.truncate(kNameLength);
    }
    // Short names are filled from the left: "P1" becomes 14 blanks and "P1".
    return QString(kNameLength - text.size(), u' ') + text;
}

QString KxJobXMLFile::LineCoding(const JobXMLPoint& point) const
{
    for (const JobXMLPoint::Feature& feature : point.features) {
        // Compares the middle part of the key, so "Pipe|Material|" matches "Material" whatever
        // stands before the first bar. The first match wins.
        if (feature.first.section(u'|', 1, 1) != m_lineAttribute)
            continue;
        if (!m_lastPartOnly)
            return feature.second;
        const qsizetype blank = feature.second.lastIndexOf(u' ');
        // "Mast 12" gives "12". A value without a blank gives an empty, non-null text, which
        // ReadRecord tells apart from a missing attribute.
        return blank < 0 ? QStringLiteral("") : feature.second.mid(blank + 1);
    }
    return QString();
}

// ---- Writing -----------------------------------------------------------------------------------------------

int KxJobXMLFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                        const tag_OBJINFO* info, const QString*)
{
    // Bits 1 and 2 stand for the position, 4 for the height. A point with none of them is skipped,
    // yet 1 is returned so that the caller goes on.
    if ((validity & 7u) == 0)
        return 1;
    if (m_written == 0)
        m_points.clear();
    ++m_written;
    int length = 0;
    // The name may fill all 16 characters without a terminating zero, so the length is tested
    // before the character is read. A null name gives length 0.
    while (name && length < kNameLength && name[length] != 0)
        ++length;
    const tag_OBJINFO none;
    // The attributes are picked by the selection in force now, so the sheet's answer must be
    // applied before the first Write.
    m_points.emplace_back(QString::fromUtf16(name, length), x, y, z, validity, info ? *info : none,
                          m_attributeSelection, m_attributeCount);
    return 1;
}
