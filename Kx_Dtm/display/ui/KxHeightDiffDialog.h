#pragma once
// KxHeightDiffDialog (dialog 16500), "Höhendifferenz zu DGM": which points with height (no model points) are
// compared with the model - the active point, the selected ones or all (radios 16351, 16500 and 16501, their counts
// behind the texts) - whether the comparison keeps to the visible model (16356, offered and checked only for a
// model with border or holes), whether a list is written (16357) and whether a new project receives the
// differences (16502). It opens with the choice that fits the selection, never with the active point; VISIB, LIST
// and SAVE are kept in section "HeightDiffDialog", the choice of points is not.

#include "display/KxDtmHeightsDecision.h"
#include "framework/ui/KxDialog.h"

class KxHeightDiffDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16500;
    static constexpr int kActivePoint = 16351;
    static constexpr int kSelected = 16500;
    static constexpr int kAll = 16501;
    static constexpr int kVisibleOnly = 16356;
    static constexpr int kWriteList = 16357;
    static constexpr int kNewProject = 16502;

    /// choices: what the dialog opens with (the active point, the counts, the model's border or holes).
    KxHeightDiffDialog(const KxDtmHeightDiffDecision& choices, kxw::Wnd* parent);

    /// After OK: 0 the active point, 1 the selected points with height, 2 all points with height; the
    /// visibility, list and new-project switches.
    int Scope() const { return m_scope; }
    bool VisibleOnly() const { return m_visibleOnly != 0; }
    bool WriteList() const { return m_writeList != 0; }
    bool NewProject() const { return m_newProject != 0; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    void ShowRadioTexts();

    const KxDtmHeightDiffDecision& m_choices;
    int m_scope = 2;
    int m_visibleOnly = 1;
    int m_writeList = 1;
    int m_newProject = 0;
};
