/*
 * Turns code elements into line information in two stages. The catalogue is filled first, and its
 * names become the selectable entries; each code element is then resolved against both. Everything
 * in between travels as text of the form "code|attribute|value", which is cut apart again by
 * position. The reading loops share one cursor in the reader, so each child opened by eOpenToEnd
 * must be closed before the next is asked for.
 */
#include "stdfile/KxMaXMLCodes.h"

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "stdfile/KxXMLReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxStrings.h"

#include <QByteArray>

namespace
{
const char16_t kMaXmlCodesSeparator = u'|';
const QString kMaXmlCodesSelf = QStringLiteral(".|Code|");

/// The text of the element just opened, with its spaces, trimmed.
QString MaXmlCodesText(KxXMLReader& reader)
{
    return GetGenericString(QByteArray::fromStdString(reader.text())).trimmed();
}

// A part that does not exist comes back empty, which AttributeString relies on for entries without
// a slot.
QString MaXmlCodesPart(const QString& text, int part)
{
    return text.section(kMaXmlCodesSeparator, part, part);
}

/// Skips the rest of a refused tps:Code, so that its end tag stays pending as after a code that was read: a
/// caller that drops the code's owner reads on in step.
bool MaXmlCodesRefused(KxXMLReader& reader)
{
    // Closes the child at which reading stopped; the loop then passes over its remaining siblings.
    reader.eClose();
    while (reader.eOpenToEnd())
        reader.eClose();
    return false;
}

/// The object types build lines from the point code under these methods.
bool MaXmlCodesByPointCode(int method)
{
    return method == 4 || method == 5;
}
} // namespace

// The texts of the MAXML readers, the coordinate file's and the raw file's.
KXW_REGISTER_RESOURCES(KxMaXMLCodes)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Also the title that KxMaXMLDecision loads.
    r.AddString(module, 7600, QStringLiteral("MaXML Import"));
    r.AddString(module, 7601, QStringLiteral("Die Datei %s ist keine gültige MaXML Datei"));
    r.AddString(module, 7602, QStringLiteral("Fehler beim Lesen von Datei %s: %s"));
    r.AddString(module, 7603, QStringLiteral("Lade MaXML-Datei..."));
}

void KxMaXMLCodes::ReadMaXMLCodeDescriptions(KxXMLReader& reader, KxMaXMLCatalogue& catalogue, bool readLayers)
{
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "tps:CodeDescription") {
            MaXMLCodeDesc description = ReadDescription(reader, readLayers);
            // The key is copied before the description is moved from, because the map's pair
            // builds its first member first.
            catalogue.emplace(description.id, std::move(description));
        }
        reader.eClose();
    }
}

MaXMLCodeDesc KxMaXMLCodes::ReadDescription(KxXMLReader& reader, bool readLayers)
{
    MaXMLCodeDesc description;
    description.id = reader.eAttribute("id");
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "tps:Name") {
            description.name = MaXmlCodesText(reader);
        } else if (name == "tps:AttrDescription") {
            // Uses up the children of the attribute description only; the eClose at the end of the
            // outer loop closes the description itself.
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "tps:Name")
                    description.attributeNames.append(MaXmlCodesText(reader));
                reader.eClose();
            }
        } else if (name == "tps:Layer" && readLayers) {
            description.layerRef = reader.eAttribute("idRef");
        }
        reader.eClose();
    }
    return description;
}

void KxMaXMLCodes::AddMaXMLAttributeEntries(const KxMaXMLCatalogue& catalogue, std::set<QString>& entries)
{
    entries.insert(kMaXmlCodesSelf);
    for (const auto& [id, description] : catalogue) {
        // An entry that already carries a slot is a different string, so the set does not merge it
        // with the bare one added here.
        for (const QString& attribute : description.attributeNames)
            entries.insert(description.name + kMaXmlCodesSeparator + attribute + kMaXmlCodesSeparator);
    }
}

bool KxMaXMLCodes::ReadMaXMLCode(KxXMLReader& reader, tag_LINEINFO& info, const Context& context, QString& reason)
{
    QString codeName;
    QStringList attributeNames;
    QStringList infos;
    int k = 0;
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "tps:CodeDescription") {
            const std::string id = reader.eAttribute("idRef");
            const auto found = context.catalogue.find(id);
            if (found == context.catalogue.end()) {
                reason = QStringLiteral("Der Code %1 ist nicht beschrieben.")
                             .arg(GetGenericString(QByteArray::fromStdString(id)));
                return MaXmlCodesRefused(reader);
            }
            codeName = found->second.name;
            attributeNames = found->second.attributeNames;
            // The code itself goes in as an ordinary entry, so it can be given a slot or serve as
            // line code like an attribute.
            infos.append(kMaXmlCodesSelf + codeName);
        } else if (name == "tps:AttribValue") {
            const QString value = MaXmlCodesText(reader);
            if (!value.isEmpty()) {
                // Values are matched to names by position, so the code description must come
                // before them: until it is read the name list is empty and a non-empty value is
                // refused.
                if (k >= attributeNames.size()) {
                    reason = QStringLiteral("Der Code %1 hat mehr Attributwerte als Attribute.").arg(codeName);
                    return MaXmlCodesRefused(reader);
                }
                infos.append(codeName + kMaXmlCodesSeparator + attributeNames[k] + kMaXmlCodesSeparator + value);
                ++k;
            }
        }
        reader.eClose();
    }
    // The first write to info, placed after the loop so that a refusal cannot leave it half
    // filled.
    info.pObjType = context.types.GetObjectType(codeName, 1, MaXmlCodesByPointCode(context.fileMethod) ? 1 : 0);
    info.attributes = infos.isEmpty() ? QString() : AttributeString(infos, context);
    AssignLineCode(codeName, infos, context, info);
    return true;
}

QString KxMaXMLCodes::AttributeString(const QStringList& infos, const Context& context)
{
    QString attributes;
    for (const QString& entry : context.entries) {
        // With "Baum|Art|3" part 2 is "3" and n is 2; with "Baum|Art|" it is empty, toInt gives 0,
        // n is -1 and the entry is skipped.
        const int n = MaXmlCodesPart(entry, 2).toInt() - 1;
        if (n < 0 || n >= context.attributeSlots)
            continue;
        // Cuts the slot off but keeps the last separator: "Baum|Art|3" gives "Baum|Art|", which
        // the first two parts of "Baum|Art|Eiche" match, so "Eiche" goes to index 2.
        const QString key = entry.left(entry.lastIndexOf(kMaXmlCodesSeparator) + 1);
        for (const QString& text : infos) {
            if (MaXmlCodesPart(text, 0) + kMaXmlCodesSeparator + MaXmlCodesPart(text, 1) + kMaXmlCodesSeparator
                == key) {
                StrSetPart(attributes, n, MaXmlCodesPart(text, 2), kMaXmlCodesSeparator);
                break;
            }
        }
    }
    return attributes;
}

void KxMaXMLCodes::AssignLineCode(const QString& codeName, const QStringList& infos, const Context& context,
                                  tag_LINEINFO& info)
{
    // The method comes from the object types here, not from context.fileMethod, which only affects
    // the object type lookup.
    const int method = context.types.GetLinkMethod(nullptr, nullptr, nullptr);
    if (method == 0)
        return;
    if (MaXmlCodesByPointCode(method)) {
        info.lineCode = codeName;
        return;
    }
    for (const QString& text : infos) {
        // Only the attribute name is compared. The first entry is ".|Code|" with the code name, so
        // a lineAttribute of "Code" yields the code name; without a match lineCode keeps its
        // value.
        if (MaXmlCodesPart(text, 1) == context.lineAttribute) {
            info.lineCode = MaXmlCodesPart(text, 2);
            return;
        }
    }
}
