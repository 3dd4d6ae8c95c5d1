// KxDrawDoc: the DXF import into a new site plan.

#include "document/KxDrawDoc.h"

#include "dxf/KxDxfDrawingImport.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

namespace
{
// The sheet is a little larger than the placement, so that elements on its border lie inside.
constexpr double kDrawDocDxfSizeMargin = 0.001;
} // namespace

// Works only on a local sheet, so a failed import leaves the document's sheet list untouched. The
// caller owns the result, and warnings is written only on success.
std::unique_ptr<KxDrawSheet> KxDrawDoc::ReadDXFSheet(const QString& path, const QString& name,
                                                     const double placement[8], const KxDxfLoadOptions& options,
                                                     KxDrawData* data, KxLayers* layers, KxFeedback& feedback,
                                                     std::int64_t* warnings)
{
    auto sheet = std::make_unique<KxDrawSheet>(placement[6] + kDrawDocDxfSizeMargin,
                                               placement[7] + kDrawDocDxfSizeMargin, data, kSheetSitePlan, name);
    if (layers) sheet->SetLayers(layers);
    if (options.symbols) sheet->SetSymbols(options.symbols);
    if (!sheet->Start(placement, 1, 0, 1)) return nullptr;
    const std::int64_t result = sheet->LoadDXFFile(path, options, feedback);
    sheet->Close();
    // A negative result drops the sheet, while zero or more is passed on: -1 returns null, 3
    // returns the sheet with warnings set to 3.
    if (result < 0) return nullptr;
    sheet->UtmToPlan(1);
    if (warnings) *warnings = result;
    return sheet;
}

// Takes ownership; a null sheet returns before the pending one is disturbed.
KxDrawSheet* KxDrawDoc::AddLoadedSheet(std::unique_ptr<KxDrawSheet> sheet)
{
    if (!sheet) return nullptr;
    // Must precede the move, which destroys any sheet m_pNewPending still holds.
    ClosePendingSheet();
    m_pNewPending = std::move(sheet);
    m_pPending = m_pNewPending.get();
    // One past the last index: with three sheets, 3.
    m_nCurSheet = static_cast<int>(m_sheets.size());
    return AddPendingSheet();
}
