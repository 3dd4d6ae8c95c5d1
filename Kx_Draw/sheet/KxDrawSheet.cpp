// KxDrawSheet: construction, life cycle, changed state and the view state of a sheet.

#include "sheet/KxDrawSheet.h"

#include "drawing/KxPeephole.h"
#include "api/KxDatum.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxDrawUndo.h"
#include "sheet/KxParams.h"
#include "sheet/KxProfParam.h"
#include "sheet/KxProfileSet.h"

namespace
{
/// Added to the width and height given to Start.
constexpr double kSheetSizeMargin = 1e-5;
/// The clip window that switches clipping off.
constexpr double kSheetNoClip = 1e100;
} // namespace

KxDrawSheet::KxDrawSheet(double width, double height, KxDrawData* data, unsigned type, const QString& name)
    : m_pData(data), m_dWidth(width), m_dHeight(height)
{
    SetType(type);
    SetName(name);
}

KxDrawSheet::KxDrawSheet(KxProfileSet* set, KxDrawData* data) : m_pData(data), m_pProfileSet(set)
{
    SetType(set->GetPlanType());
    SetName(set->GetPlanName());
}

KxDrawSheet::~KxDrawSheet()
{
    DeleteContents(1);
    m_pFrameLayout.reset();
    m_pProfLayout.reset();
    DeleteDrawItems(m_pLayoutChain1, 1);
    DeleteDrawItems(m_pLayoutChain2, 1);
    m_pLayoutChain1 = nullptr;
    m_pLayoutChain2 = nullptr;
    m_pUndo.reset();
    m_pDatum.reset();
    DropSelection();
    m_arrCrossSegment1.clear();
    m_arrCrossSegment2.clear();
}

QString KxDrawSheet::GetTypeName(unsigned type)
{
    if (type > kSheetPlanFrame) return QString();
    return kxsheet::Text(kxsheet::kTypeSitePlan + type);
}

int KxDrawSheet::Start(const double params[8], int modified, int clear, int clearUndo)
{
    SetTransParams(params);
    m_dWidth = params[6] + kSheetSizeMargin;
    m_dHeight = params[7] + kSheetSizeMargin;
    Init();
    if (clear) DeleteContents(1);
    SetElements(m_pFirst);
    if (clearUndo && m_pUndo) m_pUndo->Clear(0);
    if (modified) SetModified(1);
    SetClipWindow(kSheetNoClip, kSheetNoClip, kSheetNoClip, kSheetNoClip);
    m_bStarted = 1;
    ++m_nChangeCount;
    return 1;
}

void KxDrawSheet::Close()
{
    FreeSymbolSort();
    KxDrawBase::Close();
}

void KxDrawSheet::DeleteContents(int free)
{
    DropSelection();
    DeleteHypDrawElements();
    KxDrawBase::DeleteContents(free);
    RemoveAllPeepholes();
}

void KxDrawSheet::SetModified(int modified)
{
    ++m_nChangeCount;
    m_bModified = modified;
    if (m_pUndo) m_pUndo->SetModified(modified, nullptr, 0);
}

int KxDrawSheet::GetModified() const
{
    if (m_bModified) return 1;
    return m_pUndo && m_pUndo->GetModified(nullptr, 0) ? 1 : 0;
}

int KxDrawSheet::HasElements(int countViewports)
{
    if (m_pProfileSet && m_pProfileSet->NeedRedraw()) {
        DropSelection();
        m_pProfileSet->Draw(this);
        m_pProfileSet->GetPlanSize(&m_dWidth, &m_dHeight);
    }
    if (m_pFirst) return 1;
    return countViewports && !m_arrPeepholes.empty() ? 1 : 0;
}

int KxDrawSheet::HasElementsOfType(unsigned type) const
{
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (e->nType == type) return 1;
    }
    return 0;
}

int KxDrawSheet::HasNamedSymbol() const
{
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (IsNamedSymbol(e)) return 1;
    }
    return 0;
}

int KxDrawSheet::IsUsedInViewPort(const std::vector<KxDrawSheet*>& sheets) const
{
    for (const KxDrawSheet* sheet : sheets) {
        if (sheet == this) continue;
        for (const KxPeephole* peephole : sheet->m_arrPeepholes) {
            if (peephole->GetChildSheet() == this) return 1;
        }
    }
    return 0;
}

void KxDrawSheet::SetViewParameters(std::uint32_t colour, int visible, int ownColours, int check)
{
    m_dwBackColor = colour;
    m_bBackVisible = visible;
    m_bBackOwnColors = ownColours;
    m_bBackCheck = check;
}

void KxDrawSheet::GetViewParameters(std::uint32_t* colour, int* visible, int* ownColours, int* check) const
{
    if (colour) *colour = m_dwBackColor;
    if (visible) *visible = m_bBackVisible;
    if (ownColours) *ownColours = m_bBackOwnColors;
    if (check) *check = m_bBackCheck;
}

void KxDrawSheet::SetFactors(double x, double y)
{
    if (m_nType == kSheetCrossSection) return;
    m_dViewFactorX = x;
    m_dViewFactorY = y;
    m_bValidView = 1;
}

double KxDrawSheet::GetFactors(double* y) const
{
    if (y) *y = m_dViewFactorY;
    return m_dViewFactorX;
}

void KxDrawSheet::SetScrollPos(const QPoint& position)
{
    if (m_nType == kSheetCrossSection) return;
    m_ptScroll = position;
    m_bValidView = 1;
}

void KxDrawSheet::SetValidView(int valid)
{
    if (m_nType == kSheetCrossSection) return;
    m_bValidView = valid;
}
