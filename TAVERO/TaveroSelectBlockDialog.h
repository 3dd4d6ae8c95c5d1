#pragma once
// TaveroSelectBlockDialog: "Select Block or Column" (30660): a block or a column between two positions, shown counted
// from 1 (a last line 0 means the end of the text, an end column 0 automatic). Always on an event (the view
// command makes one from the current selection); live it selects on the view, otherwise OK writes the step.
//
// UI thread only.

#include "TaveroToolDialog.h"

class KxSelectEvent;

namespace tavero
{
class TaveroSelectBlockDialog : public TaveroToolDialog
{
public:
    static constexpr unsigned kTemplateId = 30660;
    static constexpr int kBlockId = 30661;
    static constexpr int kColumnId = 30662;
    static constexpr int kFirstLineId = 30663;
    static constexpr int kFirstColumnId = 30664;
    static constexpr int kLastLineId = 30665;
    static constexpr int kEndColumnId = 30666;
    static constexpr int kFirstLineSpinId = 30667;
    static constexpr int kFirstColumnSpinId = 30668;
    static constexpr int kLastLineSpinId = 30669;
    static constexpr int kEndColumnSpinId = 30670;

    TaveroSelectBlockDialog(KxSelectEvent& event, KxEditView* view, bool live, kxw::Wnd* parent, KxFeedback& feedback);

    void FillEvent(KxRecordEvent& event) override;
    bool OnInitDialog() override;
    void OnOK() override;

    /// The event of the view's current selection (its caret when it has none).
    static void FromSelection(KxEditView& view, KxSelectEvent& event);

private:
    int m_nMode = 0;
    qint64 m_FirstLine = 1;
    qint64 m_FirstColumn = 1;
    qint64 m_LastLine = 0;
    qint64 m_EndColumn = 0;
};
} // namespace tavero
