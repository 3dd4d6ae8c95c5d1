// KxDrawSheet: construction, life cycle, changed state and the view state of a sheet.

#include "sheet/KxDrawSheet.h"

#include "api/KxDatum.h"
#include "drawing/KxPeephole.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxDrawUndo.h"
#include "sheet/KxParams.h"
#include "api/KxProfParam.h"
#include "api/KxProfileSet.h"
#include "utilities/KxFeedback.h"

namespace
{
/// Added to the width and height given to Start.
constexpr double kSheetSizeMargin = 1e-5;
/// The clip window that switches clipping off.
constexpr double kSheetNoClip = 1e100;
} // namespace

KxDrawSheet::KxDrawSheet(double width, double height, KxDrawData* data, unsigned type, const QString& name)
{
    m_store.m_pData = data;
    m_dWidth = width;
    m_dHeight = height;
    SetType(type);
    SetName(name);
}

// The set must not be null, since its type and name are read here.
KxDrawSheet::KxDrawSheet(KxProfileSet* set, KxDrawData* data)
{
    m_store.m_pData = data;
    m_store.m_pProfileSet = set;
    SetType(set->GetPlanType());
    SetName(set->GetPlanName());
}

// The contents go here, while the layers that hold selection, markers and viewports still exist;
// the base destructors run later.
KxDrawSheet::~KxDrawSheet()
{
    DeleteContents(1);
}

// The cast holds only for an object that is the base part of a KxDrawSheet; on a selection
// standing alone it would be undefined behaviour.
KxDrawSheet& KxSheetSelection::Sheet()
{
    return static_cast<KxDrawSheet&>(*this);
}

const KxDrawSheet& KxSheetSelection::Sheet() const
{
    return static_cast<const KxDrawSheet&>(*this);
}

QString KxDrawSheet::GetTypeName(unsigned type)
{
    // The texts are numbered consecutively from type 0, so type 2 gives 12450 + 2 = 12452.
    if (type > kSheetPlanFrame) return QString();
    return kxsheet::Text(kxsheet::kTypeSitePlan + type);
}

int KxDrawSheet::Start(const double params[8], int modified, int clear, int clearUndo)
{
    SetTransParams(params);
    // A width of 29.7 is stored as 29.70001.
    m_dWidth = params[6] + kSheetSizeMargin;
    m_dHeight = params[7] + kSheetSizeMargin;
    Init();
    if (clear) DeleteContents(1);
    // Follows the optional clearing, so that the list head is read as it stands afterwards.
    SetElements(m_pFirst);
    if (clearUndo && GetUndo(0)) GetUndo(0)->Clear(0);
    // A zero leaves the changed state as it is; it does not reset it.
    if (modified) SetModified(1);
    SetClipWindow(kSheetNoClip, kSheetNoClip, kSheetNoClip, kSheetNoClip);
    m_bStarted = 1;
    ++m_nChangeCount;
    return 1;
}

void KxDrawSheet::Close()
{
    FreeSymbolSort();
    // The qualified name is needed: a plain Close() would call this method again without end.
    KxDrawBase::Close();
}

void KxDrawSheet::DeleteContents(int free)
{
    // Selection and markers are dropped while the elements still exist, before the base empties
    // the store.
    DropSelection();
    DeleteHypDrawElements();
    KxDrawBase::DeleteContents(free);
    RemoveAllPeepholes();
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

QString KxDrawSheet::GetSheetDatum(QString* geoid)
{
    QString ownGeoid;
    // Without a datum both the definition and the geoid come back empty. The local string lets the
    // caller pass null for the geoid.
    const KxDatum* datum = GetDatum(0, 0);
    const QString definition = datum ? datum->GetDefinition(ownGeoid) : QString();
    if (geoid) *geoid = ownGeoid;
    return definition;
}

int KxDrawSheet::IsUsedInViewPort(const std::vector<KxDrawSheet*>& sheets) const
{
    for (const KxDrawSheet* sheet : sheets) {
        // A viewport in which the sheet shows itself does not count. The list must hold no null
        // entries, as each other sheet is dereferenced.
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
