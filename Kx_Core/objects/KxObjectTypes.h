#pragma once
// Object information of points and elements: tag_OBJINFO (object type and "|"-separated attribute
// values), the object type KxObjectType and the static helpers of KxObjectTypes that the point store
// and the file formats call.
//
// This is the part the geometry kernel needs: codes, descriptions, the layer name, the attribute
// names, comparing and completing infos. The object-type table with its data-set files, code
// conversion and dialogs belongs to the drawing resources and extends these classes there.
// Outside a suite application (or before the drawing tables exist) an info has no type (null).
//
// An instance of KxObjectTypes is a table of object types that owns them; the core application keeps
// one (KxCoreApp::GetObjectTypes). Its data-set files come with the drawing resources.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class KxObjectType
{
public:
    KxObjectType();
    virtual ~KxObjectType();

    QString GetCode() const { return m_code; }
    QString GetDescription() const { return m_description; }
    QString GetShortDesc() const { return m_shortDesc; }
    QString GetLayerName() const { return m_layerName; }
    /// Non-zero for the default object type.
    int IsDefault() const { return m_isDefault; }

    /// Sets the code; with setDescriptions both descriptions become the code too. Code conversion
    /// (convert) comes with the object-type table.
    void SetCode(const QString& code, int setDescriptions, int convert);
    void SetDescriptions(const QString& description, const QString& shortDesc);
    void SetLayerName(const QString& layerName) { m_layerName = layerName; }
    void SetDefault(int isDefault) { m_isDefault = isDefault; }

    /// Appends an attribute; the new number of attributes.
    int AddAttribute(const QString& name, int attributeType);
    int GetAttributeCount(int) const { return static_cast<int>(m_attributeNames.size()); }
    /// The name of attribute `index` (from 0); 1, or 0 (name emptied) when there is none.
    int GetAttributeName(int index, QString* name, int, int) const;

private:
    QString m_code;
    QString m_description;
    QString m_shortDesc;
    QString m_layerName;
    QStringList m_attributeNames;
    int m_isDefault = 0;
};

/// The object information of a point or element: its object type (not owned; null when none) and
/// its attribute values separated by "|".
struct tag_OBJINFO
{
    KxObjectType* pObjType = nullptr;
    QString attributes;
};

class KxObjectTypes
{
public:
    KxObjectTypes();
    ~KxObjectTypes();
    KxObjectTypes(const KxObjectTypes&) = delete;
    KxObjectTypes& operator=(const KxObjectTypes&) = delete;

    /// The type of the code (codes compared as data-set keys, case-insensitive); added with the code as
    /// its descriptions when missing and create is set; null when unknown otherwise. Code conversion
    /// (convert) comes with the table's files.
    KxObjectType* GetObjectType(const QString& code, int create, int convert);
    /// The default object type; null when none is set.
    KxObjectType* GetDefObjectType(int) const { return m_pDefault; }
    /// Makes a type of this table the default one (null: none).
    void SetDefObjectType(KxObjectType* type);

    /// The default info: the running application's default type (none yet) and no attributes.
    static void ResetObjInfo(tag_OBJINFO* info);
    static void CopyObjInfo(tag_OBJINFO* to, const tag_OBJINFO& from);
    /// Order of two infos: a null type first; codes as data-set keys (case-insensitive, numbers by
    /// value); then the attribute parts 0 to MAXATT - 1 as strings. 0 when all agree.
    static int CompareObjInfo(const tag_OBJINFO& a, const tag_OBJINFO& b);
    /// Completes `info` from `from`: nothing (0) when either has no type; a default type takes the
    /// type of `from`; each empty attribute of the first MAXATT takes the value of `from`. 1 when
    /// anything changed.
    static int CompleteInfo(tag_OBJINFO* info, const tag_OBJINFO& from);
    /// The code of the info's type; empty without type.
    static QString CodeFromObjInfo(const tag_OBJINFO& info);
    /// The index-th "|"-separated attribute value; empty when there is none.
    static QString GetValueOfAtt(const tag_OBJINFO& info, int index);
    /// Writes attribute `index` (0 to MAXATT - 1); non-zero when set.
    static int SetValueOfAtt(tag_OBJINFO* info, int index, const QString& value);
    /// The number of attributes in use: core setting MAXATT, 8 outside the suite.
    static int GetMaxAtt();

private:
    std::vector<std::unique_ptr<KxObjectType>> m_types;
    KxObjectType* m_pDefault = nullptr;
};
