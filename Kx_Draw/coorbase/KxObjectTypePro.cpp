/*
 * Holds a project's drawing settings over a shared object type and works out from them the label
 * area and the text record for the project file. Colour and symbol size are loaded lazily:
 * InitFromType fills them once, and the accessors of these values call it before they touch the
 * members. Their setters compare the new value with the type's and keep a changed flag, by which
 * CopyFrom can carry over just the deviations. The setters of symbol and text sizes end in
 * CalcLabelRect, so the stored rectangle follows them.
 */
#include "coorbase/KxObjectTypePro.h"

#include "app/KxCoreServices.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Line type that stands for every line type that is not built in when lines are drawn inexactly.
constexpr int kObjTypeProInexactLineType = 2;
/// Tolerance under which a symbol size counts as the object type's own (mm).
constexpr double kObjTypeProSymbolSizeTolerance = 1e-4;
/// Tolerance under which two text heights count as equal (mm).
constexpr double kObjTypeProTextHeightTolerance = 1e-6;
} // namespace

KxObjectTypePro::KxObjectTypePro(KxObjectType* type, KxCoreServices& services) : m_pObjType(type), m_services(services)
{}

KxObjectTypePro::~KxObjectTypePro() = default;

QString KxObjectTypePro::GetCode() const
{
    return m_pObjType ? m_pObjType->GetCode() : QString();
}

QString KxObjectTypePro::GetLayerName() const
{
    return m_pObjType ? m_pObjType->GetLayerName() : QString();
}

QString KxObjectTypePro::GetDesc() const
{
    return m_pObjType ? m_pObjType->GetDescription() : QString();
}

std::uint32_t KxObjectTypePro::GetColor()
{
    InitFromType();
    return m_color;
}

void KxObjectTypePro::SetColor(std::uint32_t color)
{
    InitFromType();
    m_color = color;
    // Setting the type's own colour again clears the flag, so a later CopyFrom with changedOnly
    // passes over this colour.
    m_colorChanged = color != TypeColor() ? 1 : 0;
}

QString KxObjectTypePro::GetSymbol(double* size, double* rotation)
{
    InitFromType();
    if (size) *size = m_symbolSize;
    if (!m_pObjType) {
        if (rotation) *rotation = 0;
        return QString();
    }
    // The type's own size, in centimetres, is dropped here; the caller has already received the
    // project size in millimetres.
    double typeSize = 0;
    return m_pObjType->GetSymbol(&typeSize, rotation);
}

double KxObjectTypePro::GetSymbolSize()
{
    InitFromType();
    return m_symbolSize;
}

void KxObjectTypePro::SetSymbolSize(double size)
{
    InitFromType();
    m_symbolSize = size;
    // For a type size of 0.25 cm, 2.50005 mm differs from 2.5 by 0.00005 and counts as unchanged,
    // while 2.51 counts as changed.
    m_symbolSizeChanged = std::fabs(size - TypeSymbolSize()) <= kObjTypeProSymbolSizeTolerance ? 0 : 1;
    CalcLabelRect();
}

double KxObjectTypePro::GetNameSize(int* length) const
{
    if (length) *length = m_nameLength;
    return m_nameHeight;
}

void KxObjectTypePro::SetNameSize(double height, int length)
{
    if (height >= 0) m_nameHeight = height;
    if (length >= 0) m_nameLength = std::min(length, kMaxNameLength);
    // Before first use this works with the initial symbol size 1.0; InitFromType computes the
    // rectangle again once it has taken the type's size.
    CalcLabelRect();
}

double KxObjectTypePro::GetHeightSize(int* decimals) const
{
    if (decimals) *decimals = m_decimals;
    return m_heightHeight;
}

void KxObjectTypePro::SetHeightSize(double height, int decimals)
{
    if (height >= 0) m_heightHeight = height;
    if (decimals >= 0) m_decimals = decimals;
    CalcLabelRect();
}

KxLineType* KxObjectTypePro::GetLineStyle(int exact) const
{
    if (!m_pObjType) return nullptr;
    KxLineType* lineType = m_pObjType->GetLineType(0);
    if (!lineType && m_pObjType->GetLayer()) lineType = m_pObjType->GetLayer()->GetStyle();
    // An exact request, a built-in style and a missing one end here; other styles share one
    // substitute, or stay as they are when the services have no table.
    if (!lineType || exact || lineType->IsInternal()) return lineType;
    KxLineTypes* table = m_services.GetLineTypes();
    return table ? table->GetLineType(kObjTypeProInexactLineType, 0) : lineType;
}

void KxObjectTypePro::GetLabelRect(KxRect& rect)
{
    InitFromType();
    rect = m_labelRect;
}

int KxObjectTypePro::IsEqual(KxObjectTypePro& other, int sizesOnly)
{
    if (GetColor() != other.GetColor()) return 0;
    if (std::fabs(m_nameHeight - other.m_nameHeight) > kObjTypeProTextHeightTolerance) return 0;
    if (std::fabs(m_heightHeight - other.m_heightHeight) > kObjTypeProTextHeightTolerance) return 0;
    if (sizesOnly) return 1;
    // Compares the pointers of the inexact styles, so two different styles that are not built in
    // count as equal when both are replaced by the table's common entry.
    return GetLineStyle(0) == other.GetLineStyle(0) ? 1 : 0;
}

QString KxObjectTypePro::GetLayerRecord()
{
    // The colour is written signed: 0xFFFFFFFF becomes -1, and ReadLayerRecord casts the number
    // back to unsigned.
    const auto color = static_cast<std::int32_t>(GetColor());
    return QStringLiteral("LAYER=") + GetCode() +
           QString::asprintf("|%d|%d|%.3f|%.3f|%d|%.3f|%d", color, m_visible, GetSymbolSize(), m_nameHeight,
                             m_nameLength, m_heightHeight, m_decimals);
}

void KxObjectTypePro::ReadLayerRecord(const QString& record)
{
    // A missing length or decimals field keeps the stored value (-1), as every other missing field does.
    auto intOrKeep = [&record](int index) {
        const QString field = StrPart(record, index, u'|');
        return field.isEmpty() ? -1 : static_cast<int>(GetInt(field));
    };
    SetColor(static_cast<std::uint32_t>(GetInt(StrPart(record, 1, u'|'))));
    const QString visible = StrPart(record, 2, u'|');
    if (!visible.isEmpty()) SetVisibility(static_cast<int>(GetInt(visible)));
    const QString symbolSize = StrPart(record, 3, u'|');
    if (!symbolSize.isEmpty()) SetSymbolSize(GetDouble(symbolSize));
    const QString nameHeight = StrPart(record, 4, u'|');
    // The length in field 5 is read only together with a name height; an empty field 5 turns into
    // -1, which SetNameSize ignores.
    if (!nameHeight.isEmpty()) SetNameSize(GetDouble(nameHeight), intOrKeep(5));
    const QString heightHeight = StrPart(record, 6, u'|');
    if (!heightHeight.isEmpty()) SetHeightSize(GetDouble(heightHeight), intOrKeep(7));
}

int64_t KxObjectTypePro::GetUsage(int64_t* points, int64_t* lines) const
{
    if (points) *points = m_pointsUsing;
    if (lines) *lines = m_linesUsing;
    return m_pointsUsing + m_linesUsing;
}

void KxObjectTypePro::SetUsage(int64_t points, int64_t lines)
{
    m_pointsUsing = points;
    m_linesUsing = lines;
}

int KxObjectTypePro::IsColorChanged()
{
    InitFromType();
    return m_colorChanged;
}

int KxObjectTypePro::IsSymbolSizeChanged()
{
    InitFromType();
    return m_symbolSizeChanged;
}

std::unique_ptr<KxObjectTypePro> KxObjectTypePro::Clone(int changedOnly)
{
    auto copy = std::make_unique<KxObjectTypePro>(m_pObjType, m_services);
    copy->CopyFrom(*this, changedOnly);
    return copy;
}

void KxObjectTypePro::CopyFrom(KxObjectTypePro& source, int changedOnly)
{
    InitFromType();
    // The source's members are read directly below, so without this call a source not yet used
    // would hand over colour 0 and cleared flags.
    source.InitFromType();
    if (!changedOnly || source.m_colorChanged) SetColor(source.m_color);
    m_visible = source.m_visible;
    m_drawIndex = source.m_drawIndex;
    if (!changedOnly || source.m_symbolSizeChanged) SetSymbolSize(source.m_symbolSize);
    m_nameHeight = source.m_nameHeight;
    m_nameLength = source.m_nameLength;
    m_heightHeight = source.m_heightHeight;
    m_decimals = source.m_decimals;
    m_labelRect = source.m_labelRect;
}

void KxObjectTypePro::ResetSizes()
{
    m_nameLength = kMaxNameLength;
    m_nameHeight = 1.8;
    m_heightHeight = 1.6;
    m_symbolSize = 1.0;
    // The text sizes must be in place before InitFromType runs, because it computes the label
    // rectangle from them. Decimals and visibility keep their values.
    m_initialised = 0;
    InitFromType();
}

void KxObjectTypePro::InitFromType()
{
    if (m_initialised) return;
    m_initialised = 1;
    m_symbolSize = TypeSymbolSize();
    m_color = TypeColor();
    CalcLabelRect();
    m_colorChanged = 0;
    m_symbolSizeChanged = 0;
}

// The height is the larger of 1.2 symbol sizes and half a symbol plus both text heights, centred
// on the point. With symbol size 1.0, name 1.8 x 16 and elevation 1.6 with 3 decimals, the name is
// 28.8 wide and the elevation 8 x 1.6 = 12.8, so right is 29.4 and left -0.6; the height 3.9 gives
// top 1.95 and bottom -1.95.
double KxObjectTypePro::CalcLabelRect()
{
    const double s = m_symbolSize;
    const double nameWidth = m_nameLength * m_nameHeight;
    const double e = std::max(1.2 * s, 0.5 * s + m_nameHeight + m_heightHeight);
    m_labelRect.left = -0.6 * s;
    m_labelRect.right = std::max((m_decimals + 5) * m_heightHeight, nameWidth) + 0.6 * s;
    m_labelRect.bottom = -0.5 * e;
    m_labelRect.top = 0.5 * e;
    return nameWidth;
}

std::uint32_t KxObjectTypePro::TypeColor() const
{
    if (!m_pObjType) return 0;
    const std::uint32_t pen = m_pObjType->GetPen();
    const KxLayer* layer = m_pObjType->GetLayer();
    return KxLayer::GetRgbColor(pen, layer ? layer->GetColor() : 0);
}

double KxObjectTypePro::TypeSymbolSize() const
{
    if (!m_pObjType) return 1.0;
    double size = 0;
    m_pObjType->GetSymbol(&size, nullptr);
    return size * 10;
}
