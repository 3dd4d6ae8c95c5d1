#pragma once
// KxObjectTypeFields: the values of the object-type dialogs (single type and table) apart from their controls:
// code, colour and weight, texts, layer, line type, spline, symbol (size in millimetres, the type keeps
// centimetres), pattern and the MAXATT attribute definitions, with the rules that keep meaning, short text and layer
// in step with the code while the user types. The dialog reads its controls into these fields and shows them.
//
// Names that stand for "none" are the box entries "Von Layer" (line type) and "Keines" (pattern).

#include <QString>
#include <cstdint>
#include <vector>

class KxCoreServices;
class KxLayers;
class KxObjectType;

class KxObjectTypeFields
{
public:
    /// The defaults of a new dialog: colour by layer (0), weight by layer, "Von Layer", no spline, symbol "99" of
    /// 1 mm, pattern "STANDARD" with factor 1; `maxAtt` empty slots of type -1.
    explicit KxObjectTypeFields(int maxAtt);

    /// Takes every value of the type (size times 10, the own attribute definitions slot by slot).
    void TakeFrom(const KxObjectType& type);
    /// Writes the values into the type: the code when `codeEditable`; a layer that `layers` (may be null) lacks
    /// is added there in `scope`. The line types, symbols and patterns are those of `core` (the running core
    /// application's; null: none, names are taken as they are).
    void WriteInto(KxObjectType& type, int codeEditable, int scope, KxLayers* layers, KxCoreServices* core) const;
    /// The presentation values into a type that is only drawn: nothing is added to any table; the layer is the
    /// one of that name in `layers` (may be null) or none, the line type the one of `core` (may be null) or none.
    void WritePreview(KxObjectType& type, KxLayers* layers, KxCoreServices* core) const;
    /// All values into a type that is only compared (as WritePreview: nothing is added to any table).
    void WriteForComparison(KxObjectType& type, int codeEditable, KxLayers* layers, KxCoreServices* core) const;
    /// Slots with a type of 0 or above.
    int UsedAttributeCount() const;

    /// A meaning handed over at construction: the layer becomes its DXF form and counts as chosen.
    void HandOverMeaning(const QString& text);
    /// The empty short text becomes the code, the empty meaning "Objektart <code>"; the prefix length is taken.
    void CompleteTexts();
    /// The code was typed: meaning (unless edited) and layer (unless chosen) follow it; the short text is the code.
    void CodeChanged(const QString& code);
    /// The meaning was typed: while no layer was chosen the layer follows it and the meaning counts as edited.
    void MeaningTyped(const QString& text);
    /// The layer box's text was typed: the DXF form of it, `caret` (may be null) moved with it; the layer counts
    /// as chosen.
    QString LayerTyped(const QString& text, int* caret);

    /// "Von Layer" and "Keines", the box entries for none.
    static QString FromLayerName();
    static QString NoPatternName();

    QString code;
    std::uint32_t colour = 0;
    int colourByLayer = 1;
    /// -1 by layer, 0 to 9 the weight list's entries.
    int weight = -1;
    QString shortText;
    QString meaning;
    QString layerName;
    QString lineTypeName;
    int spline = 0;
    QString symbolName;
    /// Millimetres.
    double symbolSize = 1.0;
    /// Degrees.
    double symbolRotation = 0;
    QString patternName;
    double patternFactor = 1.0;
    /// Degrees.
    double patternRotation = 0;
    std::vector<QString> attNames;
    std::vector<int> attTypes;
    int meaningEdited = 0;
    int prefixLength = 0;
    int layerChosen = 0;
};
