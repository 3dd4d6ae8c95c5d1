/*
 * Sets up the attribute rows of the save choice as three parallel lists, so one row index
 * addresses flag, name and mask alike.
 */
#include "stdfile/KxDxfSaveDecision.h"

#include "platform/KxStringTable.h"
#include "platform/KxFormat.h"

namespace
{
/// String 6023: the caption of the save choice; 6027: the labels of the attribute rows.
constexpr unsigned kDxfSaveCaptionText = 6023;
constexpr unsigned kDxfSaveRowLabelsText = 6027;
} // namespace

KxDxfSaveDecision::KxDxfSaveDecision(QString path, int attributeCount, int interactive)
    : KxDecision(kDialogId, kxw::StringTable::Load(kDxfSaveCaptionText)), m_path(std::move(path)),
      m_attributeCount(attributeCount < 0 ? 0 : attributeCount), m_interactive(interactive)
{
    const int rows = kFixedRows + m_attributeCount;
    for (int row = 0; row < rows; ++row) {
        // Name, height and type code start ticked.
        attributeFlags.push_back(row == 0 || row == 3 || row == 4 ? 1u : 0u);
        attributeNames << RowLabel(row);
        layerMasks << QString();
    }
}

QString KxDxfSaveDecision::RowLabel(int row)
{
    const QStringList parts = kxw::StringTable::Load(kDxfSaveRowLabelsText).split(u'|');
    if (row < kFixedRows)
        return row < parts.size() ? parts[row] : QString();
    // Attribute rows share the eighth label part as their pattern, numbered from 1: row 7 gives 1,
    // row 9 gives 3.
    return kxw::Format(parts.value(kFixedRows), row - kFixedRows + 1);
}
