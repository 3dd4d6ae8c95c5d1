#pragma once
// KxLayer: one layer of a drawing. A layer gives drawing elements their default appearance (colour,
// line weight, line type) and their switches (visible, locked, printed, drawing priority 0-9).
// Its name is its key in the layer table (KxLayers): always made DXF-safe (MakeDxfName) and trimmed.
//
// The static members define the pen word that every drawing element carries:
//   bits 0-23  RGB colour (COLORREF 0x00BBGGRR), valid when bit 30 is set
//   bits 24-27 weight index 0-9, valid when bit 28 is set
//   bit 28     weight given (clear: the weight of the element's layer)
//   bit 29     pen information present (clear: an element of old data without pen information)
//   bit 30     colour given (clear: the colour of the element's layer)
//   bit 31     never set here; kept by GetPenOfLayer(pen)
// and the line-weight scale: index 0 "1 Pixel" (the thinnest line), 1-9 0.13, 0.18, 0.25, 0.35, 0.50,
// 0.70, 1.00, 1.40, 2.00 mm.
//
// The line type is named in the layer and bound by a pointer that the layer does not own: the type of that
// name in the application's line types (KxCoreServices::GetLineTypes), a temporary one for a name they lack.
//
// Colours are COLORREF values (0x00BBGGRR) throughout.

#include <QString>
#include <cstdint>
#include <memory>

class KxDXFWriter;
class KxLineType;

class KxLayer
{
public:
    /// Kinds of layers; a kind is also the layer's flag bit.
    enum Kind : unsigned
    {
        kPlain = 0,      ///< an ordinary layer; "LAYER0" is the default one
        kInvisible = 2,  ///< "UNSICHTBAR": the layer of invisible elements
        kBackground = 4, ///< "HINTERGRUND": the locked background layer
    };

    static constexpr std::uint32_t kPenWeightGiven = 0x10000000;
    static constexpr std::uint32_t kPenInfo = 0x20000000;
    static constexpr std::uint32_t kPenColorGiven = 0x40000000;
    static constexpr std::uint32_t kPenRgbMask = 0x00FFFFFF;
    /// Number of weight indices of the line-weight scale.
    static constexpr int kWeightCount = 10;

    /// Kind 0: the given name (MakeDxfName; empty gives "LAYER0"), black, visible, unlocked.
    /// Kind 2: "UNSICHTBAR" (the name is ignored), green 0x00FF00, invisible, unlocked.
    /// Kind 4: "HINTERGRUND" (the name is ignored), grey 0xC0C0C0, visible, locked.
    /// Any other kind: an empty name, black, visible, unlocked.
    /// Every kind: weight 2, line type "1", printed, priority 1, flags = kind, draw index -1.
    KxLayer(const QString& name, unsigned kind);
    virtual ~KxLayer();
    KxLayer(const KxLayer&) = delete;
    KxLayer& operator=(const KxLayer&) = delete;

    const QString& GetName() const { return m_name; }
    /// Stores MakeDxfName(name), trimmed, and counts a rename.
    void SetName(const QString& name);
    /// The renames of all layers so far: tables that look their layers up by name see there that a name changed.
    static std::uint64_t GetRenameCount();
    std::uint32_t GetColor() const { return m_color; }
    void SetColor(std::uint32_t color) { m_color = color; }
    /// Index 0-9 into the line-weight scale.
    int GetWeight() const { return m_weight; }
    void SetWeight(int weight) { m_weight = weight; }
    /// The bound line type (not owned); null while it is not bound.
    KxLineType* GetStyle() const { return m_pStyle; }
    /// Binds a line type without changing the name (SetStyleName names it).
    void SetStyle(KxLineType* style) { m_pStyle = style; }
    /// The name of the layer's line type: what the layer file stores ("1" by default).
    const QString& GetStyleName() const { return m_styleName; }
    /// Names the line type ("1" for an empty name) and binds it through the application's line types.
    void SetStyleName(const QString& name);
    int GetVisible() const { return m_visible; }
    void SetVisible(int visible) { m_visible = visible; }
    int IsForPrint() const { return m_print; }
    void SetForPrint(int print) { m_print = print; }
    int IsLocked() const { return m_locked; }
    void SetLock(int locked) { m_locked = locked; }
    /// Drawing order: the plan output draws priority 0 first, up to 9.
    int GetPriority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    unsigned GetFlags() const { return m_flags; }
    /// Stores the flags; bit 2 clears visible, bit 4 sets locked.
    void SetFlags(unsigned flags);
    /// Scratch slot of the plan output: the drawing pass of the layer; -1 = not drawn.
    int GetDrawIndex() const { return m_drawIndex; }
    void SetDrawIndex(int index) { m_drawIndex = index; }

    /// Copies colour, visible, weight, print, line type, flags, priority and locked; not the name and
    /// not the draw index.
    void SetProperties(const KxLayer& other);
    /// Reads fields 1 to 7 of a LAYER.DAT record ("name|colour|visible|weight|print|line type|priority|
    /// locked"); field 0 is not used. A priority outside 0-9 becomes 1 (message 6911 to the error
    /// report); a locked field other than 0 or 1 becomes 0. Always 1.
    int SetDefinition(const QString& line);
    /// The LAYER.DAT record of the layer: eight "|"-separated fields, no blanks added.
    QString GetDefinition() const;
    /// 0 when equal: the names by the key rule (case ignored), then -1 when colour, weight, visible,
    /// locked, print or priority differ, then the line-type names by the key rule. Flags and draw index
    /// are not compared.
    int CompareTo(const KxLayer& other) const;
    /// The hash of the name (see the static form).
    unsigned GetHashValue() const { return GetHashValue(m_name); }

    /// h = h * 131 + c over the UTF-16 code units of the name, in wrapping unsigned 32-bit arithmetic.
    static unsigned GetHashValue(const QString& name);
    /// A new kind-0 layer of the same name with colour, weight, line type, visible, locked, print,
    /// priority and flags copied; draw index -1.
    static std::unique_ptr<KxLayer> CopyLayer(const KxLayer& layer);
    /// "LAYER0" (kind 0), "UNSICHTBAR" (2), "HINTERGRUND" (4); empty for any other kind.
    static QString GetDefaultName(unsigned kind);
    /// The layer-name rule: drops " * , / : ; < = > ? \ ` | and NUL, keeps at most 255 characters, an
    /// empty input gives "LAYER0", the result is trimmed. A name of dropped characters only gives "".
    static QString MakeDxfName(const QString& name);
    /// The same, and moves the caret position (may be null) of the input to the matching position of
    /// the result.
    static QString MakeDxfName(const QString& name, int* caret);
    /// The layer name from a name mask (KxMask with the name as tag "N"); an empty mask gives the name,
    /// a mask without effective tags gives the mask with every "*" replaced by the name. Trimmed.
    static QString GetNameFromMask(const QString& mask, const QString& name);

    // ---- Pen words ------------------------------------------------------------------------------

    /// Starts from rgb; bit 30 unless colourByLayer; bit 29 with withInfo; bit 28 unless weightByLayer;
    /// with withInfo and not weightByLayer the weight in bits 24-27 (outside 0-9 it becomes 1).
    static std::uint32_t ComposeWeightColor(std::uint32_t rgb, int colorByLayer, int weight, int weightByLayer,
                                            int withInfo);
    /// A pen with information whose colour and weight come from the layer: 0x20000000.
    static std::uint32_t GetPenOfLayer() { return kPenInfo; }
    /// The same pen with its colour from the layer: pen & 0xBF000000.
    static std::uint32_t GetPenOfLayer(std::uint32_t pen) { return pen & 0xBF000000u; }
    /// Bit 30 as 0 or 1.
    static int HasRgbColor(std::uint32_t pen) { return (pen & kPenColorGiven) ? 1 : 0; }
    /// The effective colour: the pen's RGB when bit 30 is set, else the layer's colour.
    static std::uint32_t GetRgbColor(std::uint32_t pen, std::uint32_t layerColor)
    {
        return HasRgbColor(pen) ? (pen & kPenRgbMask) : layerColor;
    }
    /// Colour flag and RGB: pen & 0x40FFFFFF.
    static std::uint32_t ExtractColorInfo(std::uint32_t pen) { return pen & 0x40FFFFFFu; }
    /// Weight index with bits 28 and 29: (pen >> 24) & 0x3F.
    static std::uint32_t ExtractWeightByte(std::uint32_t pen) { return (pen >> 24) & 0x3Fu; }
    /// -2 without pen information (bit 29), else the weight index when bit 28 is set, else -1 (the
    /// weight of the layer).
    static int ExtractWeightInfo(std::uint32_t pen);
    /// Old pen numbers n: below 10 no pen (0); else weight n / 10 given (above 9: 1), colour from the
    /// layer, or for n mod 10 of 1 to 7 the colour yellow, red, orange, blue, green, magenta, dark red.
    static std::uint32_t ConvertOldPen(int pen);
    /// Writes the layer's LAYER record through the writer (dxf/KxLayerDxf.cpp): its converted name, locked
    /// flag, off as a negative colour index, the nearest colour index and, for 2004 and 2012, its true colour
    /// (not for pure black or white), line weight and plot switch, and its line type. The record's handle into
    /// *handle (0 in R12); 0 and *handle untouched for a layer without line type.
    int WriteToDxf(KxDXFWriter* writer, int* handle) const;
    /// A colour that stands out against the background (KxBitmap::GetContrast).
    static std::uint32_t GetContrast(std::uint32_t color, std::uint32_t background);

    // ---- Line-weight labels ---------------------------------------------------------------------

    /// The weight labels as one "|"-separated text; with withByLayer "Von Layer" in front (label i + 1
    /// then stands for weight i), with withOriginal "Von Original" at the end. The number of labels.
    static int GetWeights(QString& labels, bool withByLayer, bool withOriginal);
    /// The position of the label equal to text (the last such label), else of the weight whose width
    /// (mm) lies nearest to text read as a number (on equal distance the thinner one); label receives
    /// the label at that position.
    static int GetBestWeight(const QString& text, QString& label, bool withByLayer);

private:
    QString m_name;
    std::uint32_t m_color = 0;
    int m_weight = 2;
    KxLineType* m_pStyle = nullptr;
    QString m_styleName;
    int m_visible = 1;
    int m_locked = 0;
    int m_print = 1;
    int m_priority = 1;
    unsigned m_flags = 0;
    int m_drawIndex = -1;
};
