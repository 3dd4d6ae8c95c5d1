#pragma once
// KxPointHeightDialog (dialog 16350), "Höhen für Lagepunkte": which project points get the model's height - the
// active point, the selected ones, the selected ones without height or all without height (radios 16351, 16352,
// 16354 and 16355, their counts behind the texts) - whether the interpolation keeps to the visible model (16356,
// offered and checked only for a model with border or holes) and whether a list is written (16357). It opens with
// the choice that fits the selection, never with the active point; VISIB and LIST are kept in section
// "PointHeightDialog", the choice of points is not.

#include "display/KxDtmHeightsDecision.h"
#include "framework/ui/KxDialog.h"

class KxPointHeightDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16350;
    static constexpr int kActivePoint = 16351;
    static constexpr int kSelected = 16352;
    static constexpr int kSelectedWithoutHeight = 16354;
    static constexpr int kAllWithoutHeight = 16355;
    static constexpr int kVisibleOnly = 16356;
    static constexpr int kWriteList = 16357;

    /// choices: what the dialog opens with (the active point, the counts, the model's border or holes).
    KxPointHeightDialog(const KxDtmPlaneHeightsDecision& choices, kxw::Wnd* parent);

    /// After OK: 0 the active point, 1 the selected points, 2 the selected ones without height, 3 all without
    /// height; the visibility switch and the list switch.
    int Scope() const { return m_scope; }
    bool VisibleOnly() const { return m_visibleOnly != 0; }
    bool WriteList() const { return m_writeList != 0; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    void ChooseInitialScope();
    void ShowRadioTexts();

    const KxDtmPlaneHeightsDecision& m_choices;
    int m_scope = 1;
    int m_visibleOnly = 1;
    int m_writeList = 1;
};
