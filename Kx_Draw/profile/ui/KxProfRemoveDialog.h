#pragma once
// KxProfRemoveDialog: the modeless task "Profillinie löschen" (command 33173) that removes the picked profile line (a
// horizon or an Elling line) in every ticked station, all or nothing, under one undo group of the document.
//
// UI thread only.

#include "profile/ui/KxEditProfDialog.h"

#include <memory>

class KxDrawDoc;
class KxDrawSheet;
class KxProfile;

class KxProfRemoveDialog : public KxEditProfDialog
{
public:
    static constexpr unsigned kDialogId = 11730;
    static constexpr unsigned kTaskId = 33173;
    static constexpr unsigned kInfoText = 11677;
    static constexpr unsigned kInfoFormat = 11730;

    KxProfRemoveDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxProfile* profile, int lineNo, int lineSub,
                       KxDrawDoc* doc);
    /// The plan view's command 33173 on the line: the task with its window, messages to `feedback`; null when the
    /// window cannot be made.
    static std::unique_ptr<KxProfRemoveDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxProfile* profile, int lineNo,
                                                     int lineSub, KxDrawDoc* doc, KxFeedback& feedback);

    bool OnInitDialog() override;
    /// The line removed in the ticked stations; the task ends.
    void OnOK() override;
    /// Clicks do nothing while the task runs.
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    void OnProfileChanged() override;
    /// The text of string 11730 with the line's long label.
    QString InfoText() const;
};
