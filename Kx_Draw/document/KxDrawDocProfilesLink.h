#pragma once
// KxDrawDocProfilesLink: the profile collections' link to the program's drawing document (KxProfilesDocLink). It
// finds the drawing document when asked (the program may have none, or a new one after the plan window closed) and
// hands the profile plans' questions to the feedback it was given. Without a drawing document no plan holds a
// profile, there are no profile sets and nothing is told.
//
// UI thread only.

#include "api/KxProfiles.h"

#include <cstdint>
#include <functional>

class KxDrawDoc;
class KxFeedback;

class KxDrawDocProfilesLink : public KxProfilesDocLink
{
public:
    /// The program's drawing document, or null.
    using DocumentFinder = std::function<KxDrawDoc*()>;
    /// The feedback that asks the profile plans' questions.
    using FeedbackFinder = std::function<KxFeedback&()>;

    KxDrawDocProfilesLink(DocumentFinder document, FeedbackFinder feedback);

    int HasProfile(const KxProfile* profile) const override;
    std::int64_t GetProfileSetCount() const override;
    void UpdateProfiles(KxProfile* old, KxProfile* replacement) override;
    /// The plans that show the collection's profiles are offered to keep them as their own copies (the pool's
    /// question); a closed question keeps them too, since the collection goes in any case and its profiles with
    /// it. Then every plan stops referring to the collection's alignments.
    void DisconnectProfiles(const KxProfiles* profiles) override;
    std::vector<KxSheetPlan> GetSheetPlans() const override;

private:
    KxDrawDoc* Document() const;

    DocumentFinder m_document;
    FeedbackFinder m_feedback;
};
