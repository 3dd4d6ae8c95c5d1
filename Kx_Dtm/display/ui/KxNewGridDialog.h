#pragma once
// KxNewGridDialog (template 16420), "DGM-Gitter interpolieren": the grid task whose nodes become the points of a new
// project (KxDtmFacade::CalcGridPoints), their heights shifted by "Höhen&verschiebung (m)" (SHIFT) and of the
// point type chosen with "&Punktart..." (INFOX), whose description the label beside it shows. "Abbrechen" keeps
// the settings as "OK" does.

#include "display/ui/KxGridDialog.h"

class KxNewGridDialog : public KxGridDialog
{
public:
    static constexpr unsigned kTemplateId = 16420;
    static constexpr int kShift = 16389;
    static constexpr int kPointType = 16388;
    static constexpr int kPointTypeLabel = 16387;
    /// The title of the point-type choice.
    static constexpr unsigned kPointTypeTitle = 16416;

    KxNewGridDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnCancel() override;
    /// "&Punktart...": the point type of the new points among the project's.
    void OnPointType();

protected:
    int MakeGrid(const KxDtmGridSurface& surface, KxFeedback& feedback) override;
    bool PrepareGrid() override;

private:
    double m_shiftValue = 0.0;

    KXW_DECLARE_MAP();
};
