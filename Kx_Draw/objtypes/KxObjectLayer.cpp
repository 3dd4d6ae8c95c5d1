// KxObjectLayer: gathering the presentation records of one layer and writing the layer's values back to them.

#include "objtypes/KxObjectLayer.h"

#include "coorbase/KxObjectTypePro.h"

namespace kxobjectlayer
{
/// The kept value, or "differ" when the member's value is not exactly the same.
template <class T> void Merge(T& kept, T value)
{
    // Once a value is "differ" it stays so, even if later members agree again: 2.5, 3.0, 2.5 ends
    // as -1.
    if (kept != static_cast<T>(KxObjectLayer::kDiffer) && kept != value) kept = static_cast<T>(KxObjectLayer::kDiffer);
}
} // namespace kxobjectlayer

bool KxObjectLayer::AddMember(KxObjectTypePro* type)
{
    // Refused before any value, sum or code is touched.
    if (!type || type->GetLayerName() != m_name) return false;
    // The fields start out as "differ", which Merge never leaves, so the first member has to be
    // copied in rather than merged.
    if (m_empty)
        TakeFirst(*type);
    else
        MergeFurther(*type);
    std::int64_t points = 0;
    std::int64_t lines = 0;
    type->GetUsage(&points, &lines);
    // Counts are added up for each member and have no "differ" state.
    m_points += points;
    m_lines += lines;
    m_members.push_back(type);
    return true;
}

void KxObjectLayer::TakeFirst(KxObjectTypePro& type)
{
    m_empty = false;
    m_codes = type.GetCode();
    m_color = type.GetColor();
    m_visibility = type.GetVisibility();
    m_symbolSize = type.GetSymbolSize();
    m_nameHeight = type.GetNameSize(&m_nameLength);
    m_heightHeight = type.GetHeightSize(&m_decimals);
}

void KxObjectLayer::MergeFurther(KxObjectTypePro& type)
{
    using kxobjectlayer::Merge;
    m_codes += u';' + type.GetCode();
    Merge<std::int64_t>(m_color, type.GetColor());
    // Has its own marker, 2, so Merge with its -1 cannot be used.
    if (m_visibility != kVisibilityDiffers && m_visibility != type.GetVisibility()) m_visibility = kVisibilityDiffers;
    Merge(m_symbolSize, type.GetSymbolSize());
    int length = 0;
    // The call also fills `length`, so it must come before the merge of the name length.
    Merge(m_nameHeight, type.GetNameSize(&length));
    Merge(m_nameLength, length);
    int decimals = 0;
    Merge(m_heightHeight, type.GetHeightSize(&decimals));
    Merge(m_decimals, decimals);
}

void KxObjectLayer::ApplyToMembers() const
{
    for (KxObjectTypePro* type : m_members) {
        if (m_color != kDiffer) type->SetColor(static_cast<std::uint32_t>(m_color));
        if (m_visibility != kVisibilityDiffers) type->SetVisibility(m_visibility);
        // A size of 0 is written to the members; negative values, among them "differ", leave each
        // member's own size.
        if (m_symbolSize >= 0.0) type->SetSymbolSize(m_symbolSize);
        type->SetNameSize(m_nameHeight, m_nameLength);
        type->SetHeightSize(m_heightHeight, m_decimals);
    }
}
