#pragma once
// KxObjectTypePro: the presentation of one object type in a project - colour, visibility, symbol size, text
// heights of point names and elevations, name length and decimals - beside the application-wide object type
// (KxObjectType) it presents. The project keeps one record per object type in its presentation table; points
// and polylines carry the index of their record.
//
// Sizes are millimetres on the drawing; the object type keeps its symbol size in centimetres, so the record takes
// ten times that value. Colours are COLORREF values (0x00BBGGRR).
//
// The defaults that come from the object type (colour, symbol size, label rectangle) are taken on first use, not
// at construction, so that an object type read later from its data set is seen: every getter and setter of
// colour, symbol size or symbol runs InitFromType first.
//
// The project file keeps a record as "LAYER=code|colour|visible|symbol size|name height|name length|elevation
// height|decimals" (GetLayerRecord, ReadLayerRecord).

#include "geometry/KxRect.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxCoreServices;
class KxLineType;
class KxObjectType;

class KxObjectTypePro
{
public:
    /// Greatest number of name characters shown.
    static constexpr int kMaxNameLength = 16;

    /// Visible, symbol size 1.0, name height 1.8 with length 16, elevation height 1.6 with 3 decimals, no usage,
    /// draw index -1, not initialised. The object type is not owned; the services are the project's (their line
    /// types replace the entry's own ones that are not built in).
    KxObjectTypePro(KxObjectType* type, KxCoreServices& services);
    virtual ~KxObjectTypePro();
    KxObjectTypePro(const KxObjectTypePro&) = delete;
    KxObjectTypePro& operator=(const KxObjectTypePro&) = delete;

    KxObjectType* GetObjectType() const { return m_pObjType; }
    /// Rebinds to another object type; the settings stay.
    void SetObjectType(KxObjectType* type) { m_pObjType = type; }
    /// Code, layer name and description of the object type (empty without one).
    QString GetCode() const;
    QString GetLayerName() const;
    QString GetDesc() const;

    std::uint32_t GetColor();
    /// Sets the colour; it counts as changed when it differs from the object type's colour.
    void SetColor(std::uint32_t color);
    int GetVisibility() const { return m_visible; }
    /// Any non-zero flag stores 1.
    void SetVisibility(int visible) { m_visible = visible ? 1 : 0; }

    /// The object type's symbol name (empty: none); the project symbol size (mm) and the object type's symbol
    /// rotation (degrees, counter-clockwise) into the non-null pointers.
    QString GetSymbol(double* size, double* rotation);
    double GetSymbolSize();
    /// Sets the symbol size (mm); it counts as changed unless within 1e-4 of ten times the object type's size.
    void SetSymbolSize(double size);
    /// The name height (mm); the name length into the non-null pointer.
    double GetNameSize(int* length) const;
    /// A negative height or length keeps the stored one; a length above 16 becomes 16.
    void SetNameSize(double height, int length);
    /// The elevation height (mm); the decimals into the non-null pointer.
    double GetHeightSize(int* decimals) const;
    /// A negative height or number of decimals keeps the stored one.
    void SetHeightSize(double height, int decimals);

    /// The line type of lines of this type: the object type's own, else its layer's. Unless exact, a line type
    /// that is not built in (number below -99) is replaced by line type 2 of the application. Null without one.
    KxLineType* GetLineStyle(int exact) const;
    /// The area that symbol, name and elevation cover, in millimetres relative to the point.
    void GetLabelRect(KxRect& rect);
    /// Whether both records draw alike: equal colours, name and elevation heights within 1e-6 and, unless
    /// sizesOnly, the same line style.
    int IsEqual(KxObjectTypePro& other, int sizesOnly);

    int GetDrawIndex() const { return m_drawIndex; }
    void SetDrawIndex(int index) { m_drawIndex = index; }

    /// "LAYER=" and the record of this entry.
    QString GetLayerRecord();
    /// Applies a record given without "LAYER=" (field 0, the code, is the caller's): field 1 always sets the
    /// colour, the other fields only when they are not empty.
    void ReadLayerRecord(const QString& record);

    /// Points and lines of this type (kept for the object-type dialog) into the non-null pointers; their sum.
    int64_t GetUsage(int64_t* points, int64_t* lines) const;
    void SetUsage(int64_t points, int64_t lines);

    int IsColorChanged();
    int IsSymbolSizeChanged();

    /// A new record of the same object type with the values of this one (CopyFrom).
    std::unique_ptr<KxObjectTypePro> Clone(int changedOnly);
    /// Takes the values of the source; with changedOnly the colour and the symbol size only when the source
    /// changed them.
    void CopyFrom(KxObjectTypePro& source, int changedOnly);
    /// Back to the default text sizes and name length; colour and symbol size are taken from the object type anew.
    void ResetSizes();

    /// First use: takes symbol size and colour from the object type once.
    void InitFromType();
    /// Recomputes the label rectangle; answers the width of the shown name (name length x name height).
    double CalcLabelRect();

private:
    /// The colour first use takes: the pen's RGB colour when it has one, else the layer's; 0 without a type.
    std::uint32_t TypeColor() const;
    /// Ten times the object type's symbol size (cm to mm).
    double TypeSymbolSize() const;

    KxObjectType* m_pObjType;
    KxCoreServices& m_services;
    int m_initialised = 0;
    std::uint32_t m_color = 0;
    int m_visible = 1;
    double m_symbolSize = 1.0;
    double m_nameHeight = 1.8;
    int m_nameLength = kMaxNameLength;
    double m_heightHeight = 1.6;
    int m_decimals = 3;
    int64_t m_pointsUsing = 0;
    int64_t m_linesUsing = 0;
    int m_drawIndex = -1;
    KxRect m_labelRect;
    int m_colorChanged = 0;
    int m_symbolSizeChanged = 0;
};
