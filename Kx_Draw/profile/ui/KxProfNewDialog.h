#pragma once
// KxProfNewDialog: the modeless task "Neue Profillinie" (command 33167) that starts a new horizon line or Elling line
// in the ticked stations of a plan run, in a chosen open project, with its first point at a distance and a height
// from the axis (absolute or above the gradient) or from a reference point of another profile line. A horizon in
// use in a ticked station is refused; an Elling position in use takes its next free sub-number.
//
// UI thread only.

#include "profile/ui/KxNewPointDialog.h"

#include <memory>

class KxDrawDoc;
class KxDrawSheet;

class KxProfNewDialog : public KxNewPointDialog
{
public:
    static constexpr unsigned kDialogId = 11685;
    static constexpr unsigned kTaskId = 33167;
    static constexpr unsigned kNoPointText = 11660;

    /// The settings section of the dialog.
    static const QString& NewSection();

    KxProfNewDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxDrawDoc* doc);
    /// The plan view's command 33167: the task with its window, messages to `feedback`; null when the window cannot
    /// be made.
    static std::unique_ptr<KxProfNewDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxDrawDoc* doc,
                                                  KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The line made in the ticked stations; the task ends. Without a project for the line kind the chooser opens.
    void OnOK() override;
    void OnProfileChanged() override;
    void OnValueChanged() override;
    void OnSelectLineId();
    void OnPointTypeButton();

    int GetLineKind() const { return m_iLineKind; }

    KXW_DECLARE_MAP();

private:
    void LoadSettings();
    /// The point type button only for a horizon line of horizon 0.
    void EnablePointType();
};
