#pragma once
// KxVisAllMapping: how each object type of the suite is drawn in VIS-All - a symbol for points with its height and
// rotation, a profile for lines with its height, and a colour - as the options of the VIS-All export hold them: the
// defaults file "VISAll.dat", the user's stored choices (one mapping row per object type, keyed by its code), the
// symbol and profile lists VIS-All offers, and the mapping table the exporter reads.
//
// Mapping row: "code|symbol|symbol height|rotation (gon)|profile|profile height|colour" (colour a decimal colour
// word). List row: the same with the object type's description as second field, numbers with one, one and two
// decimals. Template entry: "display name|key|path".

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class KxFeedback;
class KxObjectTypes;
class KxVisAllAutomation;
class KxVisAllProvider;

class KxVisAllMapping
{
public:
    enum Texts : unsigned
    {
        kDefaultNames = 18564,
        kReplacedHeading = 18565,
        kSymbolReplaced = 18566,
        kProfileReplaced = 18567,
        kGoOnQuestion = 18568,
    };

    /// One object type as the mapping sees it: code, description and its colour (the pen's colour with the RGB flag
    /// when the pen has one, else its layer's colour).
    struct ObjectType
    {
        QString code;
        QString description;
        std::uint32_t color = 0;
    };

    /// The effective object types of the table, in table order.
    static std::vector<ObjectType> ObjectTypesOf(KxObjectTypes& table);
    /// The rows of the defaults file whose code names an object type (the first of that code), in file order;
    /// empty when the file cannot be read.
    static QStringList ReadDefaults(const QString& path, const std::vector<ObjectType>& types);
    /// The key of the stored choice of the code ("¥" for the empty code).
    static QString KeyOf(const QString& code);

    explicit KxVisAllMapping(std::vector<ObjectType> types);

    /// Asks VIS-All's template store for the symbol and profile lists, once: lists there are stay. A store that
    /// cannot be made leaves both empty.
    void QueryTemplates(KxVisAllProvider* provider);
    /// Hands in lists got before (no VIS-All call is made for them again).
    void SetTemplates(const QStringList& symbols, const QStringList& profiles);
    void SetDefaults(const QStringList& defaults) { m_defaults = defaults; }
    /// The codes the project's points and polylines use, and whether only those are mapped.
    void SetUsedCodes(const QSet<QString>& codes) { m_usedCodes = codes; }
    void SetOnlyUsed(int onlyUsed) { m_onlyUsed = onlyUsed; }
    void SetReset(int reset) { m_reset = reset; }

    /// Builds the mapping table. load 1: the stored row of each object type becomes its first defaults row, then
    /// its value in the stored section when present; stored symbols and profiles that the lists lack are replaced
    /// by the defaults in the table (reported, the stored rows keep them). load 0: each mapped object type's row
    /// comes from FormatRow. show 1 asks the report and empties it; so does a build that replaced nothing.
    void BuildMappingTable(int show, int load, const QMap<QString, QString>& stored, KxFeedback& feedback);
    /// The list row of the object type of the index from the stored rows (the defaults rows while reset); the
    /// current values then hold it.
    QString FormatRow(std::size_t index);
    /// The mapping table from the list rows, each written into the stored row of its code; the section to store.
    QMap<QString, QString> SaveRows(const QStringList& listRows);

    const QStringList& GetMappingTable() const { return m_table; }
    const QStringList& GetSymbolList() const { return m_symbols; }
    const QStringList& GetProfileList() const { return m_profiles; }
    const QStringList& GetStoredRows() const { return m_stored; }
    const std::vector<ObjectType>& GetObjectTypes() const { return m_types; }
    QString GetReplacedMessage() const { return m_replaced; }
    int HasTemplates() const { return m_haveTemplates; }

private:
    static QStringList QueryCategory(KxVisAllAutomation* store, int category);
    QString CheckedName(const QString& name, const QStringList& templates, const QString& fallback, unsigned textId,
                        int& replaced);

    std::vector<ObjectType> m_types;
    QStringList m_defaults;
    QStringList m_stored;
    QStringList m_table;
    QStringList m_symbols;
    QStringList m_profiles;
    QSet<QString> m_usedCodes;
    QString m_defaultSymbol;
    QString m_defaultProfile;
    QString m_replaced;
    int m_haveTemplates = 0;
    int m_onlyUsed = 0;
    int m_reset = 0;
};
