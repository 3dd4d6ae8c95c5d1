#pragma once
// KxDecision: a question of a computation that takes a dialog of its own rather than a message box - the point
// to keep on a name clash, the area of height points, the zone to keep, another file, a new name. The
// computation fills a decision of its kind with what the dialog shows and the answer that stands when nobody
// decides, and hands it to its feedback (KxFeedback::Decide). A feedback that shows dialogs passes it to the
// dialog the user interface installed for its kind (framework/ui/KxDecisionDialogs); any other leaves the
// answer as it is and traces or records the decision.
//
//     KxZoneDecision decision(rows, helpId);       // the answer: -1, keep all zones
//     feedback.Decide(decision);
//     return decision.row;

#include <QString>
#include <utility>

class KxDecision
{
public:
    /// dialogId: the template id of the dialog that shows the decision; text: its title or prompt.
    KxDecision(unsigned dialogId, QString text) : m_dialogId(dialogId), m_text(std::move(text)) {}
    virtual ~KxDecision() = default;
    KxDecision(const KxDecision&) = delete;
    KxDecision& operator=(const KxDecision&) = delete;

    unsigned GetDialogId() const { return m_dialogId; }
    const QString& GetText() const { return m_text; }

private:
    unsigned m_dialogId;
    QString m_text;
};
