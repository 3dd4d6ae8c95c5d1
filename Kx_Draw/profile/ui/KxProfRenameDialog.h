#pragma once
// KxProfRenameDialog: the modeless task "Horizont/Position umbenennen" (command 33197) that gives the picked profile
// line a new identity - a horizon of a chosen number or an Elling position - in a chosen open project, in every
// ticked station. A horizon in use in a ticked station is refused; an Elling line made a horizon is asked about
// first, because its points are then sorted by their axis offset.
//
// UI thread only.

#include "profile/ui/KxEditProfDialog.h"

#include <QString>

#include <memory>

class KxDrawDoc;
class KxDrawSheet;
class KxObjectType;
class KxProfile;

class KxProfRenameDialog : public KxEditProfDialog
{
public:
    static constexpr unsigned kDialogId = 11790;
    static constexpr unsigned kTaskId = 33197;
    static constexpr unsigned kKindLabel = 11687;
    static constexpr unsigned kLineText = 11677;
    static constexpr unsigned kKindTexts = 11791;
    static constexpr unsigned kEllingToHorizonText = 11792;

    KxProfRenameDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxDrawDoc* doc, KxProfile* profile, int lineNo,
                       int lineSub);
    /// The plan view's command 33197 on the line: the task with its window, messages to `feedback`; null when the
    /// window cannot be made.
    static std::unique_ptr<KxProfRenameDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxDrawDoc* doc,
                                                     KxProfile* profile, int lineNo, int lineSub, KxFeedback& feedback);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The line renamed in the ticked stations; the task ends.
    void OnOK() override;
    void OnProfileChanged() override;
    /// Radios 11764/11765.
    void OnRenameLineKind();
    /// Buttons 11653 and 11752: the plan's chooser of a horizon or an Elling position.
    void OnDefine();
    void OnDefinePosition();
    /// The labels of the choices and the state of "OK".
    void Refresh();

    /// The text that names the edited line: the project's name and the line's code in brackets.
    QString LineText() const;
    KxObjectType* GetNewType() const { return m_iLineKind == 1 ? m_pEllingType : m_pHorizonType; }

    KXW_DECLARE_MAP();

private:
    QPoint ChooserAnchor(unsigned buttonId) const;

    QString m_strHorizonCode;
    KxObjectType* m_pHorizonType = nullptr;
    QString m_strEllingCode;
    KxObjectType* m_pEllingType = nullptr;
    QString m_strHorizonLabel;
    QString m_strEllingLabel;
};
