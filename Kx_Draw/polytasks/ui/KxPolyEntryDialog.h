#pragma once
// KxPolyEntryDialog ("Linienpunkte eingeben", dialog 11170): the small modeless child of the polyline dialog in
// which the user enters the points of the line by name, one input after another: single names, masks ("4?") and
// ranges ("P1-P9"), several separated by ";" (the syntax of KxPointNameList). Each input is checked before it is
// added to the collected names: one entry that names no point refuses the whole input (message 11171, the entry
// selected). "Übernehmen" hands the collected names over and ends the dialog with message 1045 to its owner,
// which reads GetIndices(); Cancel hands nothing over. A clicked point's name goes into the input line; the
// tool-bar button puts the names of the selected points there. The project is not locked (the owner holds it).
//
// UI thread only.

#include "framework/ui/KxToolBarCtrl.h"
#include "platform/KxMessageMap.h"
#include "ptselect/ui/KxNameEntryDialog.h"

#include <QPoint>
#include <QString>

class KxFeedback;

class KxPolyEntryDialog : public KxNameEntryDialog
{
public:
    static constexpr unsigned kTemplateId = 11170;
    enum : int
    {
        kTakeOverId = 11171,
        kInputId = 11172,
        kNamesId = 11173,
        kSelectedId = 11174,
        kBarId = 11175,
    };
    /// The message of an entry that names no point.
    static constexpr unsigned kInvalidEntryText = 11171;

    /// The child of `owner` (which receives 1045) over the view (which receives the redraw requests), its top-left
    /// corner at `position` on the screen. Creates the window.
    KxPolyEntryDialog(const QPoint& position, KxCoorBase* project, kxw::Wnd* owner, kxw::Wnd* view);
    ~KxPolyEntryDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// ">>" or Enter: adds the input line to the collected names; an empty input takes the list over.
    void OnOK() override;
    /// Ends without handing names over.
    void OnCancel() override;

    /// The feedback of the messages (null: the program's).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    QString GetCollectedNames() const { return m_strCollected; }
    KxToolBarCtrl& GetToolBar() { return m_toolBar; }

    KXW_DECLARE_MAP();

private:
    /// "Übernehmen": the collected names become the name list and the dialog ends; an empty list beeps.
    void OnTakeOver();
    /// The names of the selected points replace the input line.
    void OnSelectedPoints();
    /// Checks the input line and appends it to the collected names; false when an entry was refused.
    bool AddInput();
    void CreateToolBar();
    KxFeedback& Feedback();

    QPoint m_position;
    QString m_strCollected;
    KxToolBarCtrl m_toolBar;
    KxFeedback* m_pFeedback = nullptr;
};
