// KxSheetResources: the profile plan a sheet shows - connecting and drawing it, and finding the profile, horizon,
// Elling line or profile point that a selected element stands for. The line asked about last is cached per
// kind, so that asking again for the same selection does not ask the profile set again.

#include "sheet/KxSheetResources.h"

#include "platform/KxTrace.h"
#include "api/KxProfileSet.h"

namespace
{
/// Elling codes are preset to this before a profile point is asked for.
constexpr int kIdentifyNoEllingCode = -100;
/// Codes of horizons and (negated) Elling lines run up to this.
constexpr int kIdentifyMaxProfileCode = 99;
} // namespace

// A null line is what makes the next query ask the profile set again, since a selected line never
// equals it.
void KxSheetResources::ClearProfileCache()
{
    m_pHorizonLine = nullptr;
    m_pHorizonProfile = nullptr;
    m_nHorizonResult = 0;
    m_pEllingLine = nullptr;
    m_pEllingProfile = nullptr;
    m_nEllingResult = 0;
    m_nEllingSide = 0;
}

void KxSheetResources::SetProfileSet(KxProfileSet* set)
{
    m_store.m_pProfileSet = set;
    // The cached profiles came from the set connected before, so they must not outlive the change.
    // With null the sheet keeps its present type.
    ClearProfileCache();
    if (set) SetType(set->GetPlanType());
}

int KxSheetResources::DisconnectProfile()
{
    m_store.m_pProfileSet = nullptr;
    ClearProfileCache();
    return 1;
}

int KxSheetResources::DrawProfile()
{
    if (!m_store.m_pProfileSet) return 0;
    // Selection and cache refer to elements by address, so both are emptied before the profile set
    // draws the sheet. They stay empty when the drawing fails, and the sheet then keeps its old
    // size.
    ClearSelection();
    ClearProfileCache();
    if (!m_store.m_pProfileSet->Draw(&Sheet())) return 0;
    m_store.m_pProfileSet->GetPlanSize(&m_dWidth, &m_dHeight);
    return 1;
}

int KxSheetResources::NeedRedraw()
{
    if (!m_store.m_pProfileSet) return 0;
    if (!m_store.m_pProfileSet->NeedRedraw()) return 0;
    ClearProfileCache();
    return 1;
}

KxProfile* KxSheetResources::IdentifyHorizon(int* code, int noPoints)
{
    if (!m_store.m_pProfileSet) return nullptr;
    tagDRAWDESC* line = m_pFirst ? GetFocusElement(0) : nullptr;
    if (line && line->nType == kDrawPolyline) {
        kxw::Trace(QStringLiteral("KxDrawSheet::IdentifyHorizon() pLine=%p m_pHorLine=%p"),
                   static_cast<const void*>(line), static_cast<const void*>(m_pHorizonLine));
        // The element's address is the key. A null profile is cached too, so a line that is no
        // horizon is not asked about again until another line is selected or the cache is cleared.
        // The code is read from the line itself and is set even without a profile.
        if (line != m_pHorizonLine) {
            m_pHorizonProfile = m_store.m_pProfileSet->IdentifyHorizon(&Sheet(), line);
            m_pHorizonLine = line;
            m_nHorizonResult = static_cast<unsigned>(GetHZCode(line));
        }
        if (code) *code = static_cast<int>(m_nHorizonResult);
        // A selected line settles the answer, null included; the profile points below are tried
        // just when the selection is not a single line.
        return m_pHorizonProfile;
    }
    if (noPoints) return nullptr;
    int pointCode = -1;
    KxProfile* profile = IdentifyProfPt(nullptr, &pointCode, nullptr, 0);
    // Negative codes belong to Elling lines: a point with code 12 is accepted here, one with code
    // -7 is left to IdentifyElling.
    if (!profile || pointCode < 0 || pointCode > kIdentifyMaxProfileCode) return nullptr;
    if (code) *code = pointCode;
    return profile;
}

KxProfile* KxSheetResources::IdentifyElling(int* code, int* extra, int noPoints)
{
    if (!m_store.m_pProfileSet) return nullptr;
    tagDRAWDESC* line = m_pFirst ? GetFocusElement(0) : nullptr;
    if (line && (line->nType == kDrawPolyline || line->nType == kDrawArea)) {
        if (line != m_pEllingLine) {
            int side = 0;
            m_pEllingProfile = m_store.m_pProfileSet->IdentifyElling(&Sheet(), line, &side);
            m_pEllingLine = line;
            // Code and side are cached with the profile, so a repeated query for the same line
            // gives the same three values without asking the profile set.
            m_nEllingResult = static_cast<unsigned>(GetEPCode(line));
            m_nEllingSide = side;
        }
        if (code) *code = static_cast<int>(m_nEllingResult);
        if (extra) *extra = m_nEllingSide;
        return m_pEllingProfile;
    }
    if (noPoints) return nullptr;
    int pointCode = kIdentifyNoEllingCode;
    int pointExtra = 0;
    KxProfile* profile = IdentifyProfPt(nullptr, &pointCode, &pointExtra, 0);
    if (!profile || pointCode >= 0) return nullptr;
    // A point with code -7 and extra 2 gives 7 and 2. Both outputs are written together or not at
    // all, so a caller that passes one of them gets the profile but no code.
    if (pointCode >= -kIdentifyMaxProfileCode && code && extra) {
        *code = -pointCode;
        *extra = pointExtra;
    }
    return profile;
}

KxProfile* KxSheetResources::IdentifyProfPt(KxUIntArray* points, int* code, int* extra, int all)
{
    if (!m_pFirst || m_setSelection.empty() || !m_store.m_pProfileSet) return nullptr;
    KxProfile* found = nullptr;
    for (tagDRAWDESC* e : m_setSelection) {
        if (e->nType != kDrawSymbol) continue;
        int index = -1;
        int pointCode = 0;
        int pointExtra = 0;
        KxProfile* profile = m_store.m_pProfileSet->IdentifyPoint(&Sheet(), e, &index, &pointCode, &pointExtra);
        // The first profile found decides, and points of other profiles are skipped. With selected
        // points of profiles A, B and A and `all` set, the indices of the two points of A are
        // appended, and code and extra come from the second of them.
        if (!profile || (found && profile != found)) continue;
        found = profile;
        if (code) *code = pointCode;
        if (extra) *extra = pointExtra;
        if (points) points->Add(static_cast<std::uint64_t>(index));
        if (!all) return found;
    }
    return found;
}

KxProfile* KxSheetResources::IdentifyProfileLine(int* code, int* extra, int noPoints)
{
    // Preset before the search, so that the outputs are defined when nothing is found; for a
    // horizon the extra stays -1.
    if (code) *code = kIdentifyNoEllingCode;
    if (extra) *extra = -1;
    int lineCode = 0;
    // The horizon comes first. A polyline that is no horizon gives null here and is then asked
    // about again as an Elling line.
    if (KxProfile* profile = IdentifyHorizon(&lineCode, noPoints)) {
        if (code) *code = lineCode;
        return profile;
    }
    int lineExtra = -1;
    KxProfile* profile = IdentifyElling(&lineCode, &lineExtra, noPoints);
    if (profile) {
        // The sign tells the two kinds apart in one number: Elling code 7 is returned as -7,
        // horizon code 7 as 7.
        if (code) *code = -lineCode;
        if (extra) *extra = lineExtra;
    }
    return profile;
}
