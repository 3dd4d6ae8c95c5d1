/*
 * Fills the load choice from the caller's scan results, leaving the answer fields at their
 * in-class defaults.
 */
#include "stdfile/KxDxfLoadDecision.h"

#include "platform/KxStringTable.h"

namespace
{
/// String 5324: the entry that assigns the block's name.
constexpr unsigned kDxfLoadBlockNameText = 5324;
} // namespace

KxDxfLoadDecision::KxDxfLoadDecision(KxDxfFile& file, int type, QString path, const QStringList& tags,
                                     int interactive)
    : KxDecision(kDialogId, kxw::StringTable::Load(type == 14 ? 6001u : 6002u)), m_file(file), m_type(type),
      m_path(std::move(path)), m_interactive(interactive)
{
    // The block-name entry comes first, so tag i of the scan is offered at index i + 1.
    m_offered << kxw::StringTable::Load(kDxfLoadBlockNameText) << tags;
}
