#pragma once
// KxMaXMLCodes: the feature codes of a MAXML field book (Topcon's XML, elements in the "tps:" namespace). The
// document keeps its codes in a catalogue of code descriptions (tps:CodeDescriptions); every design point,
// position, station and observation refers to one of them in its tps:Code element, with attribute values.
//
// The coordinate file and the raw file each own a catalogue and a set of attribute entries. The entries are the
// rows of the attribute page of their option sheets: "code|attribute|" before the user chose a slot,
// "code|attribute|n" afterwards (n counted from 1); ".|Code|" stands for the code itself. ReadMaXMLCode then turns
// one tps:Code element into the line information of its owner: object type, the attribute string in the chosen
// slots and the line code.
//
// A code that names no description of the catalogue, or more values than its description has attribute names,
// makes ReadMaXMLCode answer false with the reason; the line information then keeps what it held, and the caller
// drops the element that owns the code.

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <string>

class KxObjectTypes;
class KxXMLReader;
struct tag_LINEINFO;

/// One code description of the catalogue.
struct MaXMLCodeDesc
{
    std::string id;               ///< its "id" attribute, the key of the catalogue
    QString name;                 ///< the text of its tps:Name
    std::string layerRef;         ///< the "idRef" of its tps:Layer (read only when asked)
    QStringList attributeNames;   ///< the tps:Name texts of its tps:AttrDescription children, in file order
};

/// The catalogue: descriptions by id, ids compared byte by byte.
using KxMaXMLCatalogue = std::map<std::string, MaXMLCodeDesc>;

class KxMaXMLCodes
{
public:
    /// What ReadMaXMLCode needs of its file and of the program.
    struct Context
    {
        const KxMaXMLCatalogue& catalogue;
        const std::set<QString>& entries;   ///< the attribute entries as the attribute page left them
        QString lineAttribute;               ///< the attribute whose value becomes the line code ("LATTRIBUT")
        int fileMethod = 0;                  ///< the line-building method of the calling file (0 for raw files)
        KxObjectTypes& types;
        int attributeSlots = 0;              ///< the point attributes of the program
    };

    /// Reads the tps:CodeDescription children of the open tps:CodeDescriptions element into `catalogue`; an id
    /// read before keeps its first description. Layer references only when `readLayers`.
    static void ReadMaXMLCodeDescriptions(KxXMLReader& reader, KxMaXMLCatalogue& catalogue, bool readLayers);
    /// Adds ".|Code|" and "name|attribute|" for every description in id order and its attribute names in order.
    static void AddMaXMLAttributeEntries(const KxMaXMLCatalogue& catalogue, std::set<QString>& entries);
    /// Reads the children of the open tps:Code element into `info` (the end tag stays pending). False with
    /// `reason` (German) for an unknown code or too many values; `info` is then unchanged and the rest of the
    /// element is skipped, its end tag pending as well.
    static bool ReadMaXMLCode(KxXMLReader& reader, tag_LINEINFO& info, const Context& context, QString& reason);

private:
    static MaXMLCodeDesc ReadDescription(KxXMLReader& reader, bool readLayers);
    static QString AttributeString(const QStringList& infos, const Context& context);
    static void AssignLineCode(const QString& codeName, const QStringList& infos, const Context& context,
                               tag_LINEINFO& info);
};
