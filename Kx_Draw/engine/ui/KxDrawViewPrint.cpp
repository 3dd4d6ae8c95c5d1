// KxDrawView: printing and print preview of the sheets chosen in the sheet list.

#include "engine/ui/KxDrawView.h"

#include "document/KxDrawDoc.h"
#include "drawing/KxPeephole.h"
#include "engine/KxDrawViewTexts.h"
#include "engine/ui/KxSheetView.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxPersFrameBase.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "geometry/KxRect.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Answers of the print questions: the first and the second button.
constexpr std::int64_t kPrintFirstButton = 1;
constexpr std::int64_t kPrintSecondButton = -2;
/// Sheets count as of one size within this many plan centimetres, of one scale within this ratio.
constexpr double kPrintSizeTolerance = 1.0;
constexpr double kPrintScaleTolerance = 1e-12;
} // namespace

KxSheetView* KxDrawView::GetSheetList() const
{
    KxDrawDoc* doc = GetDocument();
    if (!doc) return nullptr;
    for (KxDocView* view : doc->GetViews())
        if (auto* list = dynamic_cast<KxSheetView*>(view)) return list;
    return nullptr;
}

void KxDrawView::CheckOnlySheet(int index)
{
    if (KxSheetView* list = GetSheetList()) list->CheckOnly(index);
}

bool KxDrawView::OnPreparePrinting(KxPrintInfo* info)
{
    if (m_bOverview) return false;
    const std::vector<KxDrawSheet*> sheets = ChoosePrintSheets();
    if (sheets.empty()) return false;
    m_arrPrnSheets = sheets;
    if (!CheckPrintAreas(sheets) || !CheckPrintUniformity(sheets)) return false;
    KxDrawDoc* doc = GetDocument();
    KxDrawSheet* current = doc ? doc->GetSheet(-1) : nullptr;
    if (current && std::find(sheets.begin(), sheets.end(), current) == sheets.end())
        CheckOnlySheet(doc->GetSheetIndex(current));
    return KxDrawCore::OnPreparePrinting(info);
}

std::vector<KxDrawSheet*> KxDrawView::ChoosePrintSheets() const
{
    std::vector<KxDrawSheet*> sheets;
    KxSheetView* list = GetSheetList();
    KxDrawDoc* doc = GetDocument();
    if (!list || !doc) return sheets;
    KxIntArray indices;
    list->GetCheckedSheets(&indices, 1, 0);
    for (std::int64_t i = 0; i < indices.GetSize(); ++i)
        if (KxDrawSheet* sheet = doc->GetSheet(static_cast<int>(indices[i]))) sheets.push_back(sheet);
    return sheets;
}

int KxDrawView::CheckPrintAreas(const std::vector<KxDrawSheet*>& sheets)
{
    KxDrawDoc* doc = GetDocument();
    KxDrawSheet* current = doc ? doc->GetSheet(-1) : nullptr;
    std::vector<KxDrawSheet*> affected;
    std::vector<KxRect> boxes;
    // The current sheet is asked even when it is not printed; the others only when they are.
    std::vector<KxDrawSheet*> asked = sheets;
    if (current && std::find(asked.begin(), asked.end(), current) == asked.end()) asked.insert(asked.begin(), current);
    for (KxDrawSheet* sheet : asked) {
        KxRect box;
        if (!sheet->ExceedArea(&box)) continue;
        affected.push_back(sheet);
        boxes.push_back(box);
    }
    if (affected.empty()) return 1;
    KxDialogFeedback feedback;
    // The current sheet alone: the sheet asks before its frame is moved to its elements.
    if (affected.size() == 1 && affected.front() == current) return current->FitEntireArea(boxes.front(), 1, 1, feedback);
    const std::int64_t answer = QueryBox(kxdrawview::kModule, kxdrawview::kPrintHelp, kxdrawview::kQuestionPicture, 0,
                                         kxdrawview::Text(kxdrawview::kPrintExceedArea), int(affected.size()));
    if (answer == kPrintSecondButton) return 1;
    if (answer != kPrintFirstButton) return 0;
    for (std::size_t i = 0; i < affected.size(); ++i)
        if (std::find(sheets.begin(), sheets.end(), affected[i]) != sheets.end())
            affected[i]->FitEntireArea(boxes[i], 0, 1, feedback);
    return 1;
}

int KxDrawView::CountDifferentSheets(const std::vector<KxDrawSheet*>& sheets)
{
    if (sheets.size() < 2) return 0;
    KxDrawSheet* first = sheets.front();
    double width = 0.0;
    double height = 0.0;
    first->GetSize(&width, &height);
    int different = 0;
    for (std::size_t i = 1; i < sheets.size(); ++i) {
        KxDrawSheet* sheet = sheets[i];
        double w = 0.0;
        double h = 0.0;
        sheet->GetSize(&w, &h);
        const bool differs = sheet->GetType() != first->GetType() || std::fabs(w - width) > kPrintSizeTolerance ||
                             std::fabs(h - height) > kPrintSizeTolerance ||
                             std::fabs(sheet->GetHzScale() - first->GetHzScale()) > kPrintScaleTolerance ||
                             std::fabs(sheet->GetVtScale() - first->GetVtScale()) > kPrintScaleTolerance;
        if (differs) ++different;
    }
    return different;
}

int KxDrawView::CheckPrintUniformity(const std::vector<KxDrawSheet*>& sheets)
{
    const int different = CountDifferentSheets(sheets);
    if (different == 0) return 1;
    return QueryBox(kxdrawview::kModule, kxdrawview::kPrintHelp, kxdrawview::kNotePicture, 1,
                    kxdrawview::Text(kxdrawview::kPrintDifferent), int(sheets.size()), different) == kPrintSecondButton
               ? 1
               : 0;
}

void KxDrawView::OnBeginPrinting(kxw::DC* dc, KxPrintInfo* info)
{
    KxDrawCore::OnBeginPrinting(dc, info);
    m_pSheetBeforePrint = m_pSheet;
    SetMainFramePreview(info ? info->bPreview : 0);
}

void KxDrawView::OnEndPrinting(kxw::DC* dc, KxPrintInfo* info)
{
    KxDrawCore::OnEndPrinting(dc, info);
    if (KxSheetView* list = GetSheetList())
        for (KxDrawSheet* sheet : m_arrPrnSheets) list->SetSheetCheck(sheet, 1);
    KxDrawDoc* doc = GetDocument();
    const int index = doc && m_pSheetBeforePrint ? doc->GetSheetIndex(m_pSheetBeforePrint) : -1;
    if (index >= 0) doc->SetSheetIndex(index, 1, nullptr, 1);
    SetMainFramePreview(0);
}

void KxDrawView::SetMainFramePreview(int preview)
{
    KxWinApp* app = KxWinApp::Current();
    if (auto* frame = app ? dynamic_cast<KxPersFrameBase*>(app->GetMainFrame()) : nullptr)
        frame->SetToPreview(preview);
}

void KxDrawView::OnFilePrintPreview()
{
    KxPeephole* focus = m_pFocusPeephole;
    if (focus) {
        EndPeepholeFocus();
        // After a print run of several sheets the preview shows them from the frame sheets on.
        if (m_arrPrnSheets.size() > 1) focus = nullptr;
    }
    if (PreparePrintPreview()) RunPrintPreview();
    if (focus) StartPeepholeFocus(focus);
}
