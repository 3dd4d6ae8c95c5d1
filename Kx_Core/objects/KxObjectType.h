#pragma once
// KxObjectType: one object type (feature code) of the object-type table KxObjectTypes. It decides how a
// feature is drawn (symbol with size and rotation, line type, spline smoothing, fill pattern with factor
// and rotation, pen word, layer), how it is described (short description, description) and which typed
// attributes its features carry (MAXATT slots of name and type; type -1 = slot not defined).
//
// A type without attributes of its own that is not the default type (empty code) inherits the attribute
// definitions of the table's default type: "own" arguments select the type's own definitions, 0 the
// inheriting rule.
//
// The definition text is one line of OBJTYPE.DAT: fields separated by "|": code, symbol, symbol size,
// symbol rotation, line type, spline, pattern, pattern factor, pattern rotation, colour (-1 from layer),
// weight (-1 from layer, -2 no pen information), short description, description, layer (empty: none),
// then attribute name and type pairs.
//
// Symbols and patterns are kept by name (their tables come with the other drawing resources). The line
// type is kept by name and bound through a pointer that stays null while the application has no
// line-type table. The layer is bound in the application's layer table when one runs (SetLayer by name
// creates a missing one in its temporary scope); outside an application only its name is kept.
//
// tag_OBJINFO is the object information of a point or element, tag_LINEINFO the line information of a
// measured point (the same plus a line code).

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxLayer;
class KxLineType;
class KxReports;

class KxObjectType
{
public:
    /// Empty code, symbol "99" of size 0.1, pen from the layer, no line type, pattern or attributes,
    /// pattern factor 1, the layer of the empty name.
    KxObjectType();
    /// A fresh type asking through `feedback` (not owned; null: the silent one), then SetDefinition(definition).
    explicit KxObjectType(const QString& definition, KxFeedback* feedback = nullptr);
    virtual ~KxObjectType();
    KxObjectType(const KxObjectType&) = delete;
    KxObjectType& operator=(const KxObjectType&) = delete;

    // ---- Code and texts -----------------------------------------------------------------------------

    QString GetCode() const { return m_code; }
    /// Stores the code (convert: ConvertCode of it). setTexts: short description = code, description and
    /// layer "Objektart <code>" (an empty code empties the description); an Elling-position code takes
    /// the pattern "STANDARD" with factor 0.2 and rotation 45.
    void SetCode(const QString& code, int setTexts, int convert);
    QString GetShortDesc() const { return m_shortDesc; }
    void SetShortDesc(const QString& text) { m_shortDesc = ConvertName(text); }
    QString GetDescription() const { return m_description; }
    void SetDescription(const QString& text) { m_description = ConvertName(text); }
    /// Description "Objektart <text>".
    void SetDescriptionFromCode(const QString& text);
    /// Both descriptions at once.
    void SetDescriptions(const QString& description, const QString& shortDesc);

    // ---- Drawing ------------------------------------------------------------------------------------

    /// The symbol's name (empty: none); size in cm and rotation in degrees when asked.
    QString GetSymbol(double* size, double* rotation) const;
    void SetSymbol(const QString& name, double size, double rotation);
    std::uint32_t GetPen() const { return m_pen; }
    void SetPen(std::uint32_t pen) { m_pen = pen; }
    /// The own line type; without one and with fromLayer the layer's. Null while unbound.
    KxLineType* GetLineType(int fromLayer) const;
    /// The own line type's name; empty: from the layer.
    QString GetLineTypeName() const { return m_lineTypeName; }
    void SetLineType(const QString& name, KxLineType* lineType);
    int GetSpline() const { return m_spline; }
    void SetSpline(int spline) { m_spline = spline; }
    /// The pattern's name (empty: none); factor and rotation when asked.
    QString GetPattern(double* factor, double* rotation) const;
    int HasPattern() const { return m_patternName.isEmpty() ? 0 : 1; }
    void SetPattern(const QString& name, double factor, double rotation);

    // ---- Layer --------------------------------------------------------------------------------------

    /// The bound layer; null without one or outside an application.
    KxLayer* GetLayer() const { return m_pLayer; }
    /// Empty without a layer.
    QString GetLayerName() const;
    void SetLayer(KxLayer* layer);
    /// Binds the layer of the DXF-safe name in the application's layer table, adding a temporary layer
    /// when it lacks one; an empty name: no layer.
    void SetLayer(const QString& name);
    void SetLayerName(const QString& name) { SetLayer(name); }

    // ---- List entry (KxObjectTypesReport.cpp) --------------------------------------------------------

    /// Writes the type's entry of the object-type list: "ObjType.List2" with its values, then its attributes
    /// ("ObjType.List3" per own attribute; without own ones "ObjType.List4", or "ObjType.List5" for the default
    /// type). Nothing when "ObjType.List2" cannot be loaded.
    void Report(KxReports* reports, const QString& scopeName) const;

    // ---- Attributes ---------------------------------------------------------------------------------

    /// Makes the name unique (CreateUniqueAttName), appends name and type; the new count. A type that
    /// holds MAXATT attributes already takes none (count unchanged).
    /// A renamed duplicate is told once through the type's feedback (SetFeedback) while an application runs.
    int AddAttribute(const QString& name, int type);
    /// Where the type's message goes (not owned; null: the silent feedback).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    void ClearAttributes();
    /// Widens the type to `count` attribute slots (new slots undefined); the definitions stay, and fewer slots
    /// than the type has change nothing.
    void GrowAttributeSlots(int count);
    int HasAttributes(int own) const;
    /// The type of slot index; name gets the slot's name, "Nicht definiert" (numbered: "Nicht definiert
    /// (n)") for an undefined slot. -1 without touching name when it would inherit and no default exists.
    int GetAttributeName(int index, QString* name, int own, int numbered) const;
    int GetAttributeType(int index, int own) const;
    int GetAttributeCount(int own) const;
    /// First slot (inheriting) of that name (case-sensitive) or that type; -1 if none.
    int GetAttributePos(const QString& name) const;
    int GetAttributePos(int type) const;
    int GetCountOfAttrType(int type, int own) const;
    /// Increments the name while an attribute has it; non-zero when changed.
    int CreateUniqueAttName(QString* name) const;

    // ---- Editing ------------------------------------------------------------------------------------

    /// Lets the user complete the type in the single object-type dialog (KxObjectTypeEditDecision) with its code,
    /// the code editable or not, `scope` (may be null; -1: open) as proposal. Confirmed: the dialog's values are in
    /// the type, *scope is the chosen scope and the result is 1; else 0 and nothing changed.
    int Edit(int codeEditable, int* scope, KxFeedback& feedback);

    // ---- Default type -------------------------------------------------------------------------------

    void SetDefaultObjType(KxObjectType* type) { m_pDefault = type == this ? nullptr : type; }
    KxObjectType* GetDefaultObjType() const { return m_pDefault; }
    /// True for the empty code, or when marked as default with SetDefault(1).
    int IsDefault() const { return m_code.isEmpty() || m_isDefault; }
    void SetDefault(int isDefault) { m_isDefault = isDefault; }
    /// SetDefinition of the text, or of the built-in default parameters when it is empty.
    void SetDefault(const QString& definition);
    void SetDefault(const KxObjectType* other);

    // ---- Definition text, order, copies -------------------------------------------------------------

    QString GetDefinition() const;
    /// 0 for an empty text (nothing changed), else 1.
    int SetDefinition(const QString& definition);
    static KxObjectType* Copy(const KxObjectType* type);
    int CompareTo(const KxObjectType& other) const { return CompareTo(*this, other); }
    static int CompareTo(const KxObjectType& a, const KxObjectType& b);
    int IsEqual(const KxObjectType& other) const { return CompareTo(other) == 0; }
    static int IsEqual(const KxObjectType& a, const KxObjectType& b) { return CompareTo(a, b) == 0; }

    // ---- Texts --------------------------------------------------------------------------------------

    /// Every "|" replaced by "I".
    static QString ConvertName(const QString& text);
    /// Drops leading signs and a "-" in last place, keeps the others; then ConvertName.
    static QString ConvertCode(const QString& code);
    /// 1-based number of the last "|" field holding a non-blank character, at most MAXATT; 0 for none.
    static int GetMaxUsedAttribs(const QString& text);
    /// Splits into MAXATT trimmed parts (the vector is resized); the 1-based number of the last non-empty.
    static int AttributesToStrings(const QString& text, std::vector<QString>& parts);
    /// Joins the parts up to the last non-empty one, each trimmed and followed by "|", then drops the
    /// trailing "|".
    static QString StringsToAttributes(const std::vector<QString>& parts);
    /// FALSE at the first own attribute whose value fails ValidateAttribute.
    int ValidateAttributes(const QString& text) const;
    /// The value rule of attribute type 0 to 9.
    static int ValidateAttribute(const QString& value, int type);

private:
    const KxObjectType* AttributeSource(int own) const;

    QString m_code;
    QString m_symbolName;
    double m_symbolSize = 0.1;
    double m_symbolRotation = 0;
    QString m_lineTypeName;
    KxLineType* m_pLineType = nullptr;
    int m_spline = 0;
    QString m_patternName;
    double m_patternFactor = 1.0;
    double m_patternRotation = 0;
    std::uint32_t m_pen;
    QString m_shortDesc;
    QString m_description;
    KxLayer* m_pLayer = nullptr;
    QString m_layerName;
    std::vector<QString> m_attNames;
    std::vector<int> m_attTypes;
    int m_attCount = 0;
    KxObjectType* m_pDefault = nullptr;
    int m_warn = 1;
    KxFeedback* m_pFeedback = nullptr;
    int m_isDefault = 0;
};

/// The object information of a point or element: its object type (not owned; null outside an
/// application) and its attribute values separated by "|".
struct tag_OBJINFO
{
    KxObjectType* pObjType = nullptr;
    QString attributes;
};

/// A named value that a computation can write into a point attribute: its number and name (as the computation
/// offers them), the value text and the attribute slot it goes into (0-based, -1 none).
struct tag_ATTRIB
{
    int number = 0;
    QString name;
    QString value;
    int index = -1;
};

/// The line information of a measured point: object information plus its line code.
struct tag_LINEINFO
{
    KxObjectType* pObjType = nullptr;
    QString attributes;
    QString lineCode;
};
