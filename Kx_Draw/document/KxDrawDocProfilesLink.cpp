// KxDrawDocProfilesLink: the profile collections' link to the program's drawing document.

#include "document/KxDrawDocProfilesLink.h"

#include "document/KxDrawDoc.h"
#include "api/KxProfilePool.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <utility>

namespace kxdrawdocprofileslink
{
/// Answers the pool's question whether the plans keep what they show with yes: the answer of a closed question
/// while the collection goes.
class KeepPlansFeedback : public KxFeedback
{
public:
    // Keeps a reference only, so the target must outlive this object. Progress and notes are
    // passed on to it; questions are not.
    explicit KeepPlansFeedback(KxFeedback& target) : m_target(target) {}
    bool Progress(double percent) override { return m_target.Progress(percent); }
    bool Progress(const QString& text) override { return m_target.Progress(text); }
    // Hides the base class's other Ask overloads, which the using declaration below makes callable
    // again.
    std::int64_t Ask(const KxQuestion&) override { return 1; }
    void Note(const QString& module, const QString& text) override { m_target.Note(module, text); }
    using KxFeedback::Ask;

private:
    KxFeedback& m_target;
};
} // namespace kxdrawdocprofileslink

KxDrawDocProfilesLink::KxDrawDocProfilesLink(DocumentFinder document, FeedbackFinder feedback)
    : m_document(std::move(document)), m_feedback(std::move(feedback))
{}

KxDrawDoc* KxDrawDocProfilesLink::Document() const
{
    // Looked up on each call and not stored, since the document may change between two calls. An
    // empty finder counts as no document.
    return m_document ? m_document() : nullptr;
}

int KxDrawDocProfilesLink::HasProfile(const KxProfile* profile) const
{
    const KxDrawDoc* doc = Document();
    return doc && profile ? doc->HasProfile(profile) : 0;
}

std::int64_t KxDrawDocProfilesLink::GetProfileSetCount() const
{
    KxDrawDoc* doc = Document();
    // Asks with false, unlike the code that makes profiles, and takes a null pool as a count of 0.
    const KxProfilePool* pool = doc ? doc->GetProfilePool(false) : nullptr;
    return pool ? pool->GetCount() : 0;
}

void KxDrawDocProfilesLink::UpdateProfiles(KxProfile* old, KxProfile* replacement)
{
    if (KxDrawDoc* doc = Document()) doc->UpdateProfiles(old, replacement);
}

void KxDrawDocProfilesLink::DisconnectProfiles(const KxProfiles* profiles)
{
    KxDrawDoc* doc = Document();
    if (!doc) return;
    KxFeedback& feedback = m_feedback ? m_feedback() : KxFeedback::Silent();
    // A result of 0 leads to a second pass in which each question is answered with 1. Example: the
    // user closes the question, the first call gives 0, and the second keeps the plans' contents
    // without asking again.
    if (doc->DisconnectProfiles(profiles, feedback)) return;
    kxdrawdocprofileslink::KeepPlansFeedback keep(feedback);
    doc->DisconnectProfiles(profiles, keep);
}

std::vector<KxSheetPlan> KxDrawDocProfilesLink::GetSheetPlans() const
{
    std::vector<KxSheetPlan> plans;
    KxDrawDoc* doc = Document();
    const int count = doc ? doc->GetSheetCount() : 0;
    for (int i = 0; i < count; ++i) {
        KxDrawSheet* sheet = doc->GetSheet(i);
        // Sheets without a plan are left out, so positions in the result are not sheet indices.
        // The set pointers are not owned by the caller.
        if (KxProfileSet* set = sheet ? sheet->GetProfileSet() : nullptr) plans.push_back({sheet->GetType(), set});
    }
    return plans;
}
