#pragma once
// TaveroTruncateLinesDialog: "Truncate Lines" (30400): removes the trailing blanks of the lines, or cuts the lines to a
// length, in the entire file, the selected area or the marked lines. Live on a view (settings of section
// "LineCutDialog", one undo step, its message, the step recorded while a macro is recorded) or on a recorded step
// (help 999; OK writes the step).
//
// UI thread only.

#include "TaveroToolDialog.h"

class KxEditView;
class KxLiCutEvent;

namespace tavero
{
class TaveroTruncateLinesDialog : public TaveroToolDialog
{
public:
    static constexpr unsigned kTemplateId = 30400;
    static constexpr int kEntireId = 30401;
    static constexpr int kSelectedId = 30402;
    static constexpr int kMarkedId = 30403;
    static constexpr int kTrimId = 30404;
    static constexpr int kTruncateId = 30405;
    static constexpr int kLengthId = 30406;
    static constexpr int kSpinId = 30407;
    static constexpr int kProgressId = 30408;

    TaveroTruncateLinesDialog(KxLiCutEvent* event, KxEditView* view, kxw::Wnd* parent, KxFeedback& feedback);

    void FillEvent(KxRecordEvent& event) override;
    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnTask();
    void TakeControls();
    void Report(std::int64_t changed);

    int m_nRange = 0;
    int m_nTask = 0;
    qint64 m_Length = 80;
};
} // namespace tavero
