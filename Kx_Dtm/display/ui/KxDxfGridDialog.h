#pragma once
// KxDxfGridDialog (dialog 16430), "DGM-Gitter als DXF": the grid task whose cells become 3D faces in a DXF file
// ("&Datei", chosen with "..."; FILE), heights times "&Überhöhung" (EXAGG, default 1); settings in section
// "DxfGridDialog". OK without a file name keeps the dialog open.

#include "display/ui/KxGridDialog.h"

class KxDxfGridDialog : public KxGridDialog
{
public:
    static constexpr unsigned kTemplateId = 16430;
    static constexpr int kFile = 16442;
    static constexpr int kBrowse = 16443;

    KxDxfGridDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The file chosen in the suite's file dialog.
    void OnBrowse();

protected:
    int MakeGrid(KxFeedback& feedback) override;
    bool CheckMore() override;

private:
    QString m_path;

    KXW_DECLARE_MAP();
};
