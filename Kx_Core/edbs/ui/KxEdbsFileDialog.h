#pragma once
// KxEdbsFileDialog: "EDBS Punktimport" (dialog 6700), the import sheet of an EDBS file: the composition of the point
// name from up to three parts of the identifier (NBZ, PAT, PNR) with two separators and its preview on the file's
// sample record, the position status with the mean coordinates of its entries and the height status (or none) with
// their mean height. The composition is kept in section "EdbsFileDialog" of the user's settings. It answers the
// file's decision (KxEdbsDecision).
//
// UI thread only.

#include "edbs/KxEdbsDecision.h"
#include "framework/ui/KxDialog.h"

class KxEdbsFileDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = KxEdbsDecision::kDialogId;
    enum : int
    {
        kFile = 6701,
        kPart1 = 6702,
        kPart2 = 6703,
        kPart3 = 6704,
        kGap1 = 6705,
        kGap2 = 6706,
        kPreview = 6707,
        kPositionStatus = 6708,
        kHeightStatus = 6709,
        kMeanX = 6710,
        kMeanY = 6711,
        kMeanHeight = 6712,
    };

    /// The dialog shows and edits `decision`, which must outlive it.
    KxEdbsFileDialog(KxEdbsDecision& decision, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    /// The stored composition over the defaults.
    void LoadSettings();
    /// The controls' values into the decision.
    void TakeControls();
    void OnSelectPositionStatus();
    void OnSelectHeightStatus();
    void OnUpdatePreview();

    KxEdbsDecision& m_decision;
    /// Set once the controls hold the decision: filling them notifies the handlers before.
    bool m_bFilled = false;
};
