// KxSheetResources: the parameters of plan-frame and profile-layout template sheets - keeping them, asking whether
// a changed design is saved as a template file before it closes, and writing it through the layout services.

#include "sheet/KxSheetResources.h"

#include "sheet/KxDrawSheetLayoutTexts.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxParams.h"
#include "api/KxProfParam.h"
#include "sheet/KxSheetLayoutServices.h"
#include "sheet/KxSheetViewLink.h"
#include "utilities/KxFeedback.h"

namespace
{
/// Answers of the template questions ("&Ja|&Nein|&Abbrechen").
constexpr std::int64_t kTemplateAnswerYes = 1;
// An answer that is neither of these two is treated as a cancel.
constexpr std::int64_t kTemplateAnswerNo = -2;
} // namespace

void KxSheetResources::SetFrameLayout(KxParams* params, int modified)
{
    // Resetting the pointer to the object it already owns would delete that object and keep its
    // address. Passing the present parameters again therefore changes the modified state alone,
    // while null releases them.
    if (params != m_store.m_pFrameLayout.get()) m_store.m_pFrameLayout.reset(params);
    SetModified(modified);
}

void KxSheetResources::SetProfileLayout(KxProfParam* layout, tagDRAWDESC* chain1, tagDRAWDESC* chain2, unsigned kind,
                                        int modified)
{
    if (layout != m_pProfLayout.get()) m_pProfLayout.reset(layout);
    // Each chain is compared with the one held in the same place before the release, so a chain
    // handed back unchanged survives and null drops the old one. The release must come before the
    // assignments, which overwrite the last pointer to the old chain.
    if (chain1 != m_pLayoutChain1) DeleteDrawItems(m_pLayoutChain1, 1);
    if (chain2 != m_pLayoutChain2) DeleteDrawItems(m_pLayoutChain2, 1);
    m_pLayoutChain1 = chain1;
    m_pLayoutChain2 = chain2;
    m_nLayoutKind = kind;
    SetModified(modified);
}

int KxSheetResources::CanSaveAsLayout() const
{
    return m_nType == kSheetProfileLayout && m_pProfLayout ? 1 : 0;
}

int KxSheetResources::AskSaveTemplate(unsigned textId, unsigned helpId, int item, KxSheetViewLink* view,
                                      KxFeedback& feedback, int (KxSheetResources::*save)())
{
    if (view) view->CheckOnly(item);
    // The question text goes in as an argument of "%s", so a percent sign in it is not read as a
    // format.
    const std::int64_t answer =
        feedback.Ask(kxsheet::kModule, helpId, 0, 0, QStringLiteral("%s"), kxsheet::LayoutText(textId));
    if (answer == kTemplateAnswerNo) return 1;
    // The result of the save decides for the caller: a failed write gives 0, the same as a cancel,
    // and the sheet stays open with its changes.
    if (answer == kTemplateAnswerYes) return (this->*save)();
    return 0;
}

int KxSheetResources::SaveModifiedFrame(int item, KxSheetViewLink* view, KxFeedback& feedback)
{
    // Here 1 means that closing may go on, not that something was saved.
    if (!HasFrameLayout() || !GetModified()) return 1;
    return AskSaveTemplate(kxsheet::kSaveFrameQuestion, kxsheet::kSaveFrameHelp, item, view, feedback,
                           &KxSheetResources::SaveFrameParams);
}

int KxSheetResources::SaveFrameParams()
{
    if (!KxSheetLayoutServices::Get().SavePlanFrameParams(&Sheet())) return 0;
    // Cleared after the writer has succeeded, so that a failed save leaves the sheet modified and
    // the question comes again at the next close.
    SetModified(0);
    return 1;
}

int KxSheetResources::SaveModifiedLayout(int item, KxSheetViewLink* view, KxFeedback& feedback)
{
    // A modified sheet of another type also gives 1 here, without a question.
    if (!CanSaveAsLayout() || !GetModified()) return 1;
    return AskSaveTemplate(kxsheet::kSaveLayoutQuestion, kxsheet::kSaveLayoutHelp, item, view, feedback,
                           &KxSheetResources::SaveLayoutParams);
}

int KxSheetResources::SaveLayoutParams()
{
    // The writer gets plain pointers; the sheet goes on owning the layout and both chains.
    if (!KxSheetLayoutServices::Get().SaveProfileLayoutParams(&Sheet(), m_pProfLayout.get(), m_pLayoutChain1,
                                                              m_pLayoutChain2, m_nLayoutKind))
        return 0;
    SetModified(0);
    return 1;
}

int KxSheetResources::ResolvePlaceholder(tagDRAWDESC** text, KxDrawSheet* sheet, double x, double y, const QString& a,
                                         const QString& b, KxProfile* profile, double* r1, double* r2, double* r3)
{
    return KxSheetLayoutServices::Get().ResolvePlaceholder(text, sheet, x, y, a, b, profile, r1, r2, r3);
}
