#include "document/KxDrawDoc.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDocTexts.h"
#include "document/KxDrawDocViewLink.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPeephole.h"
#include "data/KxDrawData.h"
#include "geometry/KxRect.h"
#include "objects/KxLayers.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "api/KxProfilePool.h"
#include "sheet/KxDrawSheet.h"
#include "api/KxProfileSet.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <unordered_set>

// A new sheet is made a little larger than asked; the transformation parameters give back one millionth less.
static constexpr double kDrawDocSizeMargin = 1e-5;
static constexpr double kDrawDocSizeReported = 1.0000000000000002e-6;

namespace
{
KxDrawDocViewLink* g_drawDocViewLink = nullptr;
} // namespace

KxDrawDocViewLink* KxDrawDocViewLink::Get()
{
    return g_drawDocViewLink;
}

void KxDrawDocViewLink::SetSheetChecks(KxDrawDoc& doc, const std::vector<KxDrawSheet*>& checked)
{
    const std::unordered_set<const KxDrawSheet*> ticked(checked.begin(), checked.end());
    for (int i = 0; i < doc.GetSheetCount(-1); ++i) {
        KxDrawSheet* sheet = doc.GetSheet(i);
        SetSheetCheck(doc, sheet, ticked.count(sheet) ? 1 : 0);
    }
}

KxDrawDocViewLink* KxDrawDocViewLink::Install(KxDrawDocViewLink* link)
{
    KxDrawDocViewLink* previous = g_drawDocViewLink;
    g_drawDocViewLink = link;
    return previous;
}

KxDrawDoc::KxDrawDoc(KxCoreServices& services) : m_services(services)
{
    kxw::Trace(QStringLiteral("KxDrawDoc.Constructor"));
    RegisterWithApp(this);
}

KxDrawDoc::~KxDrawDoc()
{
    kxw::Trace(QStringLiteral("KxDrawDoc.Destructor"));
    DeleteContents();
    RegisterWithApp(nullptr);
    m_pProfilePool.reset();
    DeleteAuto();
    m_pData.reset();
}

// ---- Life ------------------------------------------------------------------------------------------------------

void KxDrawDoc::SetTitle(const QString& /*title*/)
{
    KxDocument::SetTitle(kxdrawdoc::Text(kxdrawdoc::kTitle));
}

void KxDrawDoc::DeleteContents()
{
    if (m_pProfilePool) {
        m_pProfilePool->FreeTable();
        m_pProfilePool->FreeParams();
    }
    FreeSheetTable();
    ShowNoSheet();
    if (KxLayers* layers = m_services.FindLayers()) layers->RemoveTempLayers();
}

void KxDrawDoc::RegisterWithApp(KxDrawDoc* doc)
{
    KxDrawDocViewLink* link = KxDrawDocViewLink::Get();
    m_pApp = link ? link->Register(*this, doc != nullptr) : nullptr;
}

void KxDrawDoc::ShowNoSheet()
{
    if (KxDrawDocViewLink* link = KxDrawDocViewLink::Get())
        link->ShowNoSheet(*this);
}

void KxDrawDoc::ShowSheetInViews(KxDrawSheet* previous, KxDrawSheet* sheet, int keepArea)
{
    if (KxDrawDocViewLink* link = KxDrawDocViewLink::Get())
        link->ShowSheet(*this, previous, sheet, keepArea);
}

int KxDrawDoc::OnNewDocument()
{
    return KxDocument::OnNewDocument();
}

void KxDrawDoc::FreeSheetTable()
{
    DiscardPendingSheet();
    SetLayersNormal(nullptr);
    for (const auto& sheet : m_sheets)
        RetireSheetChanges(*sheet);
    m_sheets.clear();
    m_nCurSheet = 0;
}

// ---- Access ----------------------------------------------------------------------------------------------------

KxDrawData* KxDrawDoc::GetData()
{
    if (!m_pData) m_pData = std::make_unique<KxDrawData>(m_services);
    return m_pData.get();
}

int KxDrawDoc::ValidIndex(int index) const
{
    if (index < 0) index = m_nCurSheet;
    if (index < 0 || index >= static_cast<int>(m_sheets.size())) return -1;
    return index;
}

KxDrawSheet* KxDrawDoc::SheetAt(int index) const
{
    const int valid = ValidIndex(index);
    return valid < 0 ? nullptr : m_sheets[static_cast<size_t>(valid)].get();
}

int KxDrawDoc::GetSheetCount(int type)
{
    AddPendingSheet();
    if (type < 0) return static_cast<int>(m_sheets.size());
    int count = 0;
    for (const auto& sheet : m_sheets)
        if (sheet->GetType() == static_cast<unsigned>(type)) ++count;
    return count;
}

KxDrawSheet* KxDrawDoc::GetSheet(int index)
{
    AddPendingSheet();
    return SheetAt(index);
}

int KxDrawDoc::GetSheetIndex(const KxDrawSheet* sheet) const
{
    for (size_t i = 0; i < m_sheets.size(); ++i)
        if (sheet && m_sheets[i].get() == sheet) return static_cast<int>(i);
    return -1;
}

int KxDrawDoc::GetSheetIndex(const KxProfileSet* set) const
{
    for (size_t i = 0; i < m_sheets.size(); ++i)
        if (set && m_sheets[i]->GetProfileSet() == set) return static_cast<int>(i);
    return -1;
}

int KxDrawDoc::GetSheetIndex(const QString& name) const
{
    for (size_t i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i]->GetName() == name) return static_cast<int>(i);
    return -1;
}

QString KxDrawDoc::GetSheetName(int index)
{
    const KxDrawSheet* sheet = GetSheet(index);
    return sheet ? sheet->GetName() : QString();
}

unsigned KxDrawDoc::GetSheetType(int index)
{
    const KxDrawSheet* sheet = GetSheet(index);
    return sheet ? sheet->GetType() : 0;
}

int KxDrawDoc::GetSheetExtension(double* width, double* height, int index)
{
    *width = 0.0;
    *height = 0.0;
    if (KxDrawSheet* sheet = GetSheet(index)) sheet->GetSize(width, height);
    kxw::Trace(QStringLiteral("DrawDoc.GetSheetExtension: Width=%f Height=%f"), *width, *height);
    return 1;
}

void KxDrawDoc::GetSheetScale(double* out, int index)
{
    const KxDrawSheet* sheet = GetSheet(index);
    out[0] = sheet ? sheet->GetHzScale() : 0.0;
    out[1] = sheet ? sheet->GetVtScale() : 0.0;
}

void KxDrawDoc::GetSheetTransParams(double* out, int index)
{
    KxDrawSheet* sheet = GetSheet(index);
    if (!sheet) {
        std::fill(out, out + 8, 0.0);
        return;
    }
    sheet->GetTransParams(out);
    sheet->GetSize(&out[6], &out[7]);
    out[6] -= kDrawDocSizeReported;
    out[7] -= kDrawDocSizeReported;
}

int KxDrawDoc::GetSheetModifiedCount() const
{
    int count = 0;
    for (const auto& sheet : m_sheets)
        if (sheet->GetModified()) ++count;
    return count;
}

int KxDrawDoc::GetSheetsCanUndo() const
{
    int count = 0;
    for (const auto& sheet : m_sheets)
        if (sheet->CanUndo()) ++count;
    return count;
}

std::int64_t KxDrawDoc::GetSelectedElementCount(int flag) const
{
    std::int64_t count = 0;
    for (const auto& sheet : m_sheets)
        count += sheet->GetSelectedCount(nullptr, flag, 0);
    return count;
}

std::int64_t KxDrawDoc::GetSelectedElementTypeCount(unsigned type) const
{
    std::int64_t count = 0;
    for (const auto& sheet : m_sheets)
        count += sheet->GetSelectedCount(type);
    return count;
}

void KxDrawDoc::InvalidateSheetMinMax()
{
    for (const auto& sheet : m_sheets)
        sheet->InvalidateMinMax();
}

void KxDrawDoc::UpdateSelection()
{
    for (const auto& sheet : m_sheets)
        sheet->UpdateSelection();
}

void KxDrawDoc::UpdateAllViews(KxDocView* except, long hint, void* hintObject)
{
    if (hint != kHintRedraw || !m_pData) {
        KxDocument::UpdateAllViews(except, hint, hintObject);
        return;
    }
    const int frozen = m_pData->IsOverviewFrozen();
    m_pData->SetOverviewFrozen(0);
    KxDocument::UpdateAllViews(except, hint, hintObject);
    m_pData->SetOverviewFrozen(frozen);
}

// ---- Building sheets -------------------------------------------------------------------------------------------

KxDrawSheet* KxDrawDoc::AddPendingSheet()
{
    KxDrawSheet* sheet = m_pPending;
    if (!sheet) return nullptr;
    m_pPending = nullptr;
    if (m_pNewPending) {
        m_sheets.push_back(std::move(m_pNewPending));
        m_sheets.back()->SetPeepholeLink(this);
        NoteChange();
        UpdateAllViews(nullptr, kHintSheetAdded);
    }
    return sheet;
}

void KxDrawDoc::DiscardPendingSheet()
{
    m_pNewPending.reset();
    m_pPending = nullptr;
}

void KxDrawDoc::ClosePendingSheet()
{
    if (!m_pPending) return;
    m_pPending->Close();
    if (m_pPending->HasElements(0))
        AddPendingSheet();
    else
        DiscardPendingSheet();
}

KxDrawSheet* KxDrawDoc::MakePendingSheet(double width, double height, unsigned type, const QString& name)
{
    m_pNewPending =
        std::make_unique<KxDrawSheet>(width + kDrawDocSizeMargin, height + kDrawDocSizeMargin, GetData(), type, name);
    m_pPending = m_pNewPending.get();
    m_nCurSheet = static_cast<int>(m_sheets.size());
    return m_pPending;
}

KxDrawSheet* KxDrawDoc::StartSheet(const double* params, int modified, unsigned type, const QString& name, int index)
{
    QString sheetName = name;
    if (type == kSheetSitePlan && sheetName.isEmpty()) {
        const double scale = std::sqrt(params[2] * params[2] + params[3] * params[3]) / 100.0;
        sheetName = kxw::Format(kxdrawdoc::Text(kxdrawdoc::kPlanName), KxDrawBase::FormatScale(scale, 1));
    }
    ClosePendingSheet();
    if (index == -1) {
        MakePendingSheet(params[6], params[7], type, sheetName);
    } else {
        m_pPending = SetSheet(index);
    }
    if (!m_pPending) return nullptr;
    m_pPending->Start(params, modified, 0, 1);
    return m_pPending;
}

KxDrawSheet* KxDrawDoc::StartPage(const QString& title, const QString& layer, KxRect* area, int page)
{
    ClosePendingSheet();
    const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 21.0, 29.7};
    KxDrawSheet* sheet = MakePendingSheet(params[6], params[7], kSheetDrawing, title);
    sheet->Start(params, 1, 0, 1);
    sheet->SetLayer(layer, 0);
    sheet->SetOldPen(38);
    sheet->SetLineStyle(1, 1.0);
    sheet->AddToLine(2.0, 28.7, 0);
    sheet->AddToLine(20.0, 28.7, 1);
    sheet->SetTextAlign(11);
    sheet->AddText(2.0, 28.8, 0.35, title);
    if (page > 0) {
        sheet->SetTextAlign(13);
        sheet->AddText(20.0, 28.8, 0.35, kxw::Format(kxdrawdoc::Text(kxdrawdoc::kPageNumber), page));
    }
    *area = KxRect(2.0, 1.0, 20.0, 27.7);
    return sheet;
}

void KxDrawDoc::EndSheet()
{
    if (!m_pPending) return;
    m_pPending->Close();
    if (m_pPending->HasElements(0)) AddPendingSheet();
}

// ---- Current sheet and deletion --------------------------------------------------------------------------------

KxDrawSheet* KxDrawDoc::SetSheet(int index)
{
    const int valid = ValidIndex(index);
    if (valid < 0) return nullptr;
    m_nCurSheet = valid;
    return m_sheets[static_cast<size_t>(valid)].get();
}

KxDrawSheet* KxDrawDoc::SetSheet(KxDrawSheet* sheet)
{
    const int index = GetSheetIndex(sheet);
    return index < 0 ? nullptr : SetSheet(index);
}

void KxDrawDoc::SetSheetIndex(int index, int force, KxDocView* except, int keepArea)
{
    kxw::Trace(QStringLiteral("DrawDoc.SetSheetIndex: Index=%d ForceRedraw=%d"), index, force);
    if (!force && index == m_nCurSheet) return;
    KxDrawSheet* previous = SheetAt(m_nCurSheet);
    KxDrawSheet* sheet = SetSheet(index);
    if (!sheet) return;
    ShowSheetInViews(previous, sheet, keepArea);
    UpdateAllViews(except, kHintRedraw);
}

int KxDrawDoc::DeleteSheet(int index)
{
    if (index < 0 || index >= static_cast<int>(m_sheets.size()) || !m_sheets[static_cast<size_t>(index)]) return 0;
    KxDrawSheet* sheet = m_sheets[static_cast<size_t>(index)].get();
    if (KxProfileSet* set = sheet->GetProfileSet()) {
        sheet->DisconnectProfile();
        if (m_pProfilePool) m_pProfilePool->DeleteProfileSet(set);
    }
    SetLayersNormal(sheet);
    if (m_pPending == sheet) m_pPending = nullptr;
    DiscardPendingSheet();
    for (const auto& other : m_sheets) {
        for (std::int64_t i = other->GetPeepholeCount() - 1; i >= 0; --i) {
            if (other->GetPeephole(i)->GetChildSheet() != sheet) continue;
            delete other->DeletePeephole(i, other->GetLastElement(), nullptr);
        }
    }
    RetireSheetChanges(*sheet);
    m_sheets.erase(m_sheets.begin() + index);
    const int count = static_cast<int>(m_sheets.size());
    if (m_nCurSheet >= count) m_nCurSheet = count > 0 ? count - 1 : 0;
    return 1;
}

KxPeephole* KxDrawDoc::SetLayersNormal(KxDrawSheet* sheet)
{
    for (const auto& listed : m_sheets) {
        if (sheet && listed.get() != sheet) continue;
        for (std::int64_t i = 0; i < listed->GetPeepholeCount(); ++i) {
            KxPeephole* peephole = listed->GetPeephole(i);
            if (!peephole->HasFocus()) continue;
            peephole->CloseFocus();
            return peephole;
        }
    }
    return nullptr;
}

void KxDrawDoc::SetLayersToPeep(KxPeephole* peephole)
{
    kxw::Trace(QStringLiteral("DrawDoc.SetLayersToPeep: pReset=%p"), static_cast<const void*>(peephole));
    if (peephole) peephole->StartFocus();
}

// ---- Viewports -------------------------------------------------------------------------------------------------

int KxDrawDoc::PeepholeAtSheet(const KxDrawSheet* sheet) const
{
    for (const auto& listed : m_sheets) {
        for (std::int64_t i = 0; i < listed->GetPeepholeCount(); ++i) {
            if (listed->GetPeephole(i)->GetChildSheet() == sheet) return 1;
        }
    }
    return 0;
}

void KxDrawDoc::AdaptPeepholes(const KxDrawSheet* sheet, double dx, double dy, double, double)
{
    for (const auto& listed : m_sheets) {
        for (std::int64_t i = 0; i < listed->GetPeepholeCount(); ++i) {
            KxPeephole* peephole = listed->GetPeephole(i);
            if (peephole->GetChildSheet() == sheet) peephole->ShiftTrans(dx, dy);
        }
    }
}

int KxDrawDoc::IsPeepedAt(const KxIntArray& indices) const
{
    std::vector<KxDrawSheet*> listed;
    for (const auto& sheet : m_sheets)
        listed.push_back(sheet.get());
    for (std::int64_t i = 0; i < indices.GetSize(); ++i) {
        const KxDrawSheet* sheet = SheetAt(static_cast<int>(indices[i]));
        if (sheet && sheet->IsUsedInViewPort(listed)) return 1;
    }
    return 0;
}

// ---- Style tables ----------------------------------------------------------------------------------------------

void KxDrawDoc::UpdateLayerPointers(KxLayers* layers, KxFeedback& feedback)
{
    QStringList restored;
    for (const auto& sheet : m_sheets)
        sheet->UpdateLayerPointers(layers, &restored);
    if (m_pProfilePool) m_pProfilePool->UpdateLayerPointers(layers);
    if (restored.isEmpty()) return;
    feedback.Ask(QString::fromLatin1(kxdrawdoc::kModule), 0, 1055, 0, kxdrawdoc::kTempLayerRestored, restored.first());
}

void KxDrawDoc::UpdateSymbolPointers(KxSymbols* symbols)
{
    for (const auto& sheet : m_sheets)
        sheet->UpdateSymbolPointers(symbols);
}

void KxDrawDoc::UpdateLineTypePointers(KxLineTypes* lineTypes)
{
    for (const auto& sheet : m_sheets)
        sheet->UpdateLineTypePointers(lineTypes);
}

void KxDrawDoc::UpdatePatternPointers(KxPatterns* patterns)
{
    for (const auto& sheet : m_sheets)
        sheet->UpdatePatternPointers(patterns);
}

void KxDrawDoc::UpdateObjTypePointers()
{
    if (m_pProfilePool) m_pProfilePool->UpdateObjTypePointers();
}

// ---- Profile pool ----------------------------------------------------------------------------------------------

KxProfilePool* KxDrawDoc::GetProfilePool(bool create)
{
    if (!m_pProfilePool && create) m_pProfilePool = std::make_unique<KxProfilePool>(this, m_services);
    return m_pProfilePool.get();
}

int KxDrawDoc::IsProfileBar() const
{
    const KxDrawSheet* sheet = SheetAt(m_nCurSheet);
    const KxProfileSet* set = sheet ? sheet->GetProfileSet() : nullptr;
    return set && set->GetID() != 0 && set->GetType() == KxProfileSet::kCrossSections ? 1 : 0;
}

// ---- Changes since the last backup -----------------------------------------------------------------------------

std::uint64_t KxDrawDoc::GetChangeCount() const
{
    std::uint64_t count = m_nChangeCount;
    for (const auto& sheet : m_sheets)
        count += sheet->GetChangeCount();
    return count;
}

void KxDrawDoc::RetireSheetChanges(const KxDrawSheet& sheet)
{
    // The sheet's count stays in the sum after it has gone, so that the sum never goes back.
    m_nChangeCount += sheet.GetChangeCount() + 1;
}

int KxDrawDoc::IsChangedSinceBackup() const
{
    return GetChangeCount() != m_nBackupChangeCount ? 1 : 0;
}
