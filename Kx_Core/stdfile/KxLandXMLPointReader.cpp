/*
 * Reads CgPoints sections into the point store and gives the points their attributes and link
 * marks. ReadGroup gathers the points and features of one group in a record and applies the
 * features once the group has ended, so they reach its points wherever they stand in it. Nested
 * groups recurse with a record of their own. Link methods 4 and 5 are marked while a point is
 * added, methods 1 to 3 from the group's features or, through AssignPointInfo, from information
 * handed in per point.
 */
#include "stdfile/KxLandXMLPointReader.h"

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "stdfile/KxLandXMLFile.h"
#include "stdfile/KxLandXMLUnits.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdFileTexts.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLReader.h"
#include "utilities/KxFeedback.h"


#include <cstring>
#include <utility>

namespace
{
const QString kLandXmlPointModule = QStringLiteral("LandXML");
// Has the form of an assignment entry cut after its last bar, so that .|timeStamp|4 matches it in
// AssignAttributes.
const QString kLandXmlPointTimeStampKey = QStringLiteral(".|timeStamp|");
// Slot 1 takes the link mark; method 1 also fills slots 2 to 5 with the name of the preceding
// point.
constexpr int kLandXmlPointLinkSlot = 1;
constexpr int kLandXmlPointNameSlot = 2;
} // namespace

/// One CgPoints group while it is read.
struct KxLandXMLPointReader::Group
{
    std::string name;                   ///< the group's name attribute (ANSI)
    KxLandXMLFeatures features;
    std::vector<std::int64_t> points;   ///< indices added, in document order
    QStringList timeStamps;             ///< per added point
};

KxLandXMLPointReader::KxLandXMLPointReader(KxPointArray& points, KxObjectTypes* types, Options options, QString path,
                                           KxFeedback& feedback)
    : m_points(points)
    , m_types(types)
    , m_options(std::move(options))
    , m_path(std::move(path))
    , m_feedback(feedback)
{
}

bool KxLandXMLPointReader::Read(KxXMLReader& reader, const KxLandXMLUnits& units)
{
    // One fast-load bracket for the section: merging points of equal names at the end of a nested group would
    // move the points the enclosing group still has to give its attributes.
    m_points.InitFastLoad();
    const bool read = ReadGroup(reader, units);
    m_points.FinishFastLoad(m_feedback);
    return read;
}

bool KxLandXMLPointReader::ReadGroup(KxXMLReader& reader, const KxLandXMLUnits& units)
{
    Group group;
    group.name = reader.eAttribute("name");
    bool going = true;
    bool failed = false;
    try {
        while (going && reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            if (name == "CgPoint") {
                ReadPoint(reader, units, group);
            } else if (name == "CgPoints") {
                // A nested group reports its own errors; this one goes on.
                ReadGroup(reader, units);
            } else if (name == "Feature") {
                KxLandXMLFile::ReadXMLFeature(reader, group.features, std::string());
            }
            reader.eClose();
            // A stop inside a nested group comes back through m_cancelled, as the recursion's
            // return value is not used; testing it first also saves asking the progress again.
            going = !m_cancelled && KxLandXMLFile::ShowProgress(reader, &m_feedback);
            m_cancelled = !going;
        }
    } catch (const KxXMLError& error) {
        m_feedback.Note(kLandXmlPointModule,
                        kxw::Format(kxw::LoadString(7402), m_path, QString::fromUtf8(error.what())));
        failed = true;
    }
    // Holds after a stop as well, so the points read up to then get their attributes and links;
    // after an error they keep what ReadPoint gave them.
    if (!failed) {
        AssignAttributes(group);
        AssignLinks(group);
    }
    return going && !failed;
}

void KxLandXMLPointReader::ReadPoint(KxXMLReader& reader, const KxLandXMLUnits& units, Group& group)
{
    const QString name = PointName(reader.eAttribute("name"), reader.eAttribute("oID"), group.name);
    QString code = KxLandXMLFile::WideText(reader.eAttribute("code"));
    const QString desc = KxLandXMLFile::WideText(reader.eAttribute("desc"));
    if (code.isEmpty())
        code = desc;
    const QString timeStamp = KxLandXMLFile::WideText(reader.eAttribute("timeStamp"));
    double x = 0.0, y = 0.0, z = 0.0;
    const unsigned validity = KxLandXMLFile::ReadXMLCoords(reader, &x, &y, &z, &units);
    // The store marks a removed point by validity 0: a point without any number cannot be held, so it is named.
    if (validity == 0) {
        m_feedback.Note(kLandXmlPointModule, kxw::Format(kxstdfile::Text(5739),
                                                         m_path, name.trimmed()));
        return;
    }
    const bool byPointCode = m_options.linkMethod == 4 || m_options.linkMethod == 5;
    tag_OBJINFO info;
    if (m_types) {
        // Looked up before ObjInfoFromString, so that the pointer tells whether the type was there
        // before that call. An existing type that already has a description keeps it.
        const KxObjectType* known = m_types->GetObjectType(code, 0, 1);
        m_types->ObjInfoFromString(code, &info, 0, byPointCode ? 1 : 0);
        if (!desc.isEmpty() && info.pObjType && (!known || info.pObjType->GetDescription().isEmpty()))
            info.pObjType->SetDescription(desc);
    }
    std::uint64_t userSlots[6] = {};
    // The minus may stand at either end of the code: TREE- and -TREE give -1, TREE gives 1. The
    // slot is unsigned and keeps -1 as its bit pattern.
    if (byPointCode)
        userSlots[kLandXmlPointLinkSlot] =
            static_cast<std::uint64_t>(code.startsWith(u'-') || code.endsWith(u'-') ? std::int64_t(-1) : std::int64_t(1));
    const std::int64_t index =
        m_points.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), x, y, z, validity, &info, userSlots);
    // Both lists grow together, an empty time stamp included, because AssignAttributes pairs them
    // by position.
    group.points.push_back(index);
    group.timeStamps << timeStamp;
}

QString KxLandXMLPointReader::PointName(const std::string& name, const std::string& oID, const std::string& group)
{
    // The oID goes before the name: group A, name 12 and oID 7 give A_7.
    std::string full = oID.empty() ? name : oID;
    if (!group.empty())
        full = group + '_' + full;
    const QString wide = KxLandXMLFile::WideText(full);
    // Noted once per reader, for the first name over 16 characters.
    if (wide.size() > 16 && !m_cutWarned) {
        m_cutWarned = true;
        m_feedback.Note(kLandXmlPointModule,
                        kxw::Format(kxstdfile::Text(5747),
                                    m_path, wide));
    }
    return KxLandXMLFile::StoreName(wide);
}

void KxLandXMLPointReader::AssignAttributes(const Group& group)
{
    for (const QString& entry : m_options.assignments) {
        // The attribute's number follows the key's last "|" (keys of nested features have more than three fields).
        const qsizetype bar = entry.lastIndexOf(u'|');
        bool numeric = false;
        // Pipe|Material|3 gives field 2, counted from 0, and the key Pipe|Material| with its bar.
        // An entry without a bar, without a number or with a number outside 1 to attributeCount is
        // passed over.
        const int field = entry.mid(bar + 1).toInt(&numeric) - 1;
        if (bar < 0 || !numeric || field < 0 || field >= m_options.attributeCount)
            continue;
        const QString key = entry.left(bar + 1);
        for (std::size_t p = 0; p < group.points.size(); ++p) {
            // Several features with the same key add up in the field, while the time stamp
            // replaces what the field held.
            for (const auto& feature : group.features)
                if (feature.first == key)
                    SetField(group.points[p], field, feature.second, true);
            if (key == kLandXmlPointTimeStampKey)
                SetField(group.points[p], field, group.timeStamps.value(qsizetype(p)), false);
        }
    }
}

void KxLandXMLPointReader::SetField(std::int64_t index, int field, const QString& value, bool append)
{
    // The whole info is read, changed in one field and written back, so the other values stay.
    // With attributes a, field 2 and value PVC the result is a||PVC; appending PE then gives
    // a||PVC>PE.
    tag_OBJINFO info;
    m_points.GetInfo(index, &info);
    QStringList fields = info.attributes.split(u'|');
    while (fields.size() <= field)
        fields << QString();
    QString& text = fields[field];
    if (append && !text.isEmpty())
        text += u'>';
    text = append ? text + value : value;
    info.attributes = fields.join(u'|');
    m_points.SetPointCode(index, &info);
}

void KxLandXMLPointReader::AssignLinks(const Group& group)
{
    const int method = m_options.linkMethod;
    if (method < 1 || method > 3)
        return;
    for (const auto& feature : group.features) {
        // The second part of the key is the label: Pipe|Material| is compared as Material.
        if (feature.first.section(u'|', 1, 1) != m_options.linkAttribute)
            continue;
        for (const std::int64_t index : group.points)
            LinkPoint(index, feature.second, true);
    }
}

void KxLandXMLPointReader::LinkPoint(std::int64_t index, const QString& value, bool zeroIsPredecessor)
{
    const int method = m_options.linkMethod;
    if (method == 2) {
        // An empty value stays 0. Names are numbered from 1 so that the sign can carry the leading
        // minus: W1, W2, -W1 give 1, 2 and -1. The list of names outlives the group, so a name
        // keeps its number in later groups.
        std::int64_t number = 0;
        if (!value.isEmpty()) {
            const bool ends = value.startsWith(u'-');
            const QString line = ends ? value.mid(1) : value;
            qsizetype at = m_lineNames.indexOf(line);
            if (at < 0) {
                m_lineNames << line;
                at = m_lineNames.size() - 1;
            }
            number = ends ? -(at + 1) : at + 1;
        }
        m_points.SetUserData(index, static_cast<std::uint64_t>(number), kLandXmlPointLinkSlot);
    } else if (method == 3) {
        m_points.SetUserData(index, static_cast<std::uint64_t>(KxStdFile::TransformLinecode(value, m_options.lineCodes)),
                             kLandXmlPointLinkSlot);
    } else if (method == 1 && !value.isEmpty()) {
        QString predecessor = value;
        // A minus, and from AssignLinks a 0 as well, means the point one index before. At index 0
        // there is none, and the value itself is taken as the name.
        if ((value == QStringLiteral("-") || (zeroIsPredecessor && value == QStringLiteral("0"))) && index > 0)
            predecessor = m_points.GetName(index - 1).trimmed();
        const QString field = KxLandXMLFile::StoreName(predecessor);
        std::uint64_t nameSlots[4] = {};
        // Copies 32 bytes, which is 16 UTF-16 units over four slots; the stored name has to hold
        // at least that many.
        std::memcpy(nameSlots, field.utf16(), sizeof nameSlots);
        for (int k = 0; k < 4; ++k)
            m_points.SetUserData(index, nameSlots[k], kLandXmlPointNameSlot + k);
        m_points.SetUserData(index, 1, kLandXmlPointLinkSlot);
    }
}

void KxLandXMLPointReader::AssignPointInfo(std::int64_t index, const std::vector<std::pair<QString, QString>>& infos)
{
    for (const auto& [key, value] : infos) {
        for (const QString& entry : m_options.assignments) {
            const qsizetype bar = entry.lastIndexOf(u'|');
            bool numeric = false;
            const int field = entry.mid(bar + 1).toInt(&numeric) - 1;
            if (bar < 0 || !numeric || field < 0 || field >= m_options.attributeCount || entry.left(bar + 1) != key)
                continue;
            // An image path relative to the document's folder.
            const bool relative = value.indexOf(u'\\') >= 1;
            // The value img\a.jpg becomes .\img\a.jpg; one without a backslash, or with a
            // backslash in first place, is taken as it is.
            SetField(index, field, relative ? QStringLiteral(".\\") + value : value, true);
        }
        // Stands outside the loop over the assignments, so a point is linked once per information,
        // with the plain value, even if no assignment matches.
        const int method = m_options.linkMethod;
        if (method >= 1 && method <= 3 && key.section(u'|', 1, 1) == m_options.linkAttribute)
            LinkPoint(index, value, false);
    }
}
