/*
 * Scans a job's field book once, gathering feature entries per record ID, and later turns a
 * point's entries into object attributes. The loader calls ReadFeatures first and appends the
 * entries found for a record to its point. FillObjInfo then matches those features against the
 * selection. The error helpers turn reader errors into message text.
 */
#include "stdfile/KxJobXMLFieldBook.h"

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxStrings.h"

#include <QByteArray>

#include <string>

namespace
{
/// The attribute number that leads the text (its leading digits; 0 without).
int JobXmlFieldBookNumber(const QString& text)
{
    // Reading stops at the first non-digit, so "3" gives 3 and "x3" gives 0. The size test comes
    // before the multiplication, which keeps the result at 1000009 or less and so within an int.
    int number = 0;
    for (const QChar c : text) {
        if (!c.isDigit() || number > 100000)
            break;
        number = number * 10 + c.digitValue();
    }
    return number;
}

/// The ID text and file name of an open image or media record; the last of several elements wins.
void JobXmlFieldBookImage(KxXMLReader& reader, const char* idElement, KxJobXMLFeatureIndex& index)
{
    // The record itself stays open here; the caller closes it. A record without ID text adds no
    // entry, while one without a file name is indexed with an empty value.
    std::string id, file;
    while (reader.eOpenToEnd()) {
        if (reader.eName() == idElement)
            id = reader.characterData();
        else if (reader.eName() == "FileName")
            file = reader.characterData();
        reader.eClose();
    }
    if (!id.empty())
        index.emplace(reader.htoi(id),
                      JobXMLPoint::Feature(KxJobXMLFieldBook::ImageKey(), GetGenericString(QByteArray::fromStdString(file))));
}
} // namespace

int KxJobXMLFieldBook::ReadFeatures(const QString& path, KxJobXMLFeatureIndex& index, KxFeedback& feedback)
{
    // Emptied before anything can fail, so a job without a field book returns 0 and leaves no
    // entries of an earlier file.
    index.clear();
    KxXMLFileReader reader(path.toStdWString());
    QString message;
    reader.checkIntegrity(message);
    if (!reader.findElement("JOBFile", message) || !reader.findElement("FieldBook", message))
        return 0;
    try {
        while (reader.eOpenToEnd()) {
            const std::string record = reader.eName();
            if (record == "PointRecord") {
                JobXMLPoint point;
                point.ReadPoint(reader, false, feedback);
                for (const JobXMLPoint::Feature& feature : point.features)
                    index.emplace(point.recordId, feature);
            } else if (record == "ImageRecord") {
                JobXmlFieldBookImage(reader, "PointRecordID", index);
            } else if (record == "MediaFileRecord") {
                JobXmlFieldBookImage(reader, "RecordID", index);
            }
            // Closes the record for each branch, and also passes over the kinds of record that are
            // not collected.
            reader.eClose();
        }
    } catch (int code) {
        // An ID that does not read comes from the conversion as its bare code: it passes with its place.
        throw KxXMLError(code, reader.pos(), std::string());
    }
    return static_cast<int>(index.size());
}

QString KxJobXMLFieldBook::ErrorText(const KxXMLError& error)
{
    // The error's message code doubles as its string table number; the argument fills the
    // placeholder of that text when there is one.
    const QString format = kxw::LoadString(static_cast<unsigned>(error.GetMessage()));
    const std::string& argument = error.GetMessageArgument();
    const QString message =
        argument.empty() ? format : kxw::Format(format, GetGenericString(QByteArray::fromStdString(argument)));
    return kxw::Format(kxw::LoadString(KxXMLError::kFullText), error.GetPos().GetLine() + 1, error.GetPos().GetColumn(),
                       message);
}

QString KxJobXMLFieldBook::ReadFailure(const QString& path, const KxXMLError& error)
{
    return kxw::Format(kxw::LoadString(7554), path, ErrorText(error));
}

QString KxJobXMLFieldBook::ReadFailure(const QString& path, int code)
{
    return kxw::Format(kxw::LoadString(7554), path, kxw::LoadString(static_cast<unsigned>(code)));
}

void KxJobXMLFieldBook::FillObjInfo(tag_OBJINFO& info, const JobXMLPoint& point, const std::set<QString>& selection,
                                    bool convert, bool cutLastWord, KxObjectTypes* types, int attributeCount)
{
    QString code = GetGenericString(QByteArray::fromStdString(point.code));
    // With the cut, "Mast 12" is looked up as "Mast"; a code without a blank stays whole.
    const qsizetype blank = code.lastIndexOf(u' ');
    if (cutLastWord && blank >= 0)
        code = code.left(blank);
    if (types)
        info.pObjType = types->GetObjectType(code, 1, convert ? 1 : 0);
    info.attributes.clear();
    for (const QString& entry : selection) {
        // For ".|Code|3" the third part gives slot 2. An entry without a number gives slot -1 and
        // is passed over.
        const int slot = JobXmlFieldBookNumber(StrPart(entry, 2, u'|')) - 1;
        if (slot < 0 || slot >= attributeCount)
            continue;
        // The key keeps its closing bar, as feature keys do: ".|Code|3" becomes ".|Code|". When
        // two entries name the same number, the later one in sorted order overwrites the earlier.
        const QString key = entry.left(entry.lastIndexOf(u'|') + 1);
        for (const JobXMLPoint::Feature& feature : point.features) {
            if (feature.first != key)
                continue;
            StrSetPart(info.attributes, slot, feature.second, u'|');
            break;
        }
    }
}
