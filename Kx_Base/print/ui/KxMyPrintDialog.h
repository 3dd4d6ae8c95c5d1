#pragma once
// KxMyPrintDialog: the short print dialog (dialog 1570) of the eight stored print setups. It shows the
// setup's name, printer and header summary and lets the user choose what to print, the page strings of
// both passes and the copies; "Details..." opens the full print sheet on the same parameters. OK prints
// without the job summary question of the sheet; Cancel discards every change of the setup.
//
// It embeds and owns a KxPrintDialog, whose pages hold the values shown and whose layout and page steps it
// uses without showing the sheet. UI thread only.

#include "framework/ui/KxDialog.h"
#include "print/ui/KxPrintDialog.h"

#include <QString>
#include <memory>

class CPrintParams;

class KxMyPrintDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1570;
    /// Characters of a header line in the summary, and its lines.
    static constexpr int kSummaryWidth = 40;
    static constexpr int kSummaryLines = 4;

    explicit KxMyPrintDialog(kxw::Wnd* parent);
    ~KxMyPrintDialog() override;

    /// Makes the embedded sheet on the parameters (a stored setup 1 to 8 loaded into them) for the calling
    /// editor window (`kind` as KxPrintDialog::SetParameters). 1; 0 when the layout fails.
    int SetParameters(CPrintParams* params, KxEditCore* caller, int preview, int kind = KxPrintDialog::EditView);
    KxPrintDialog* GetSheet() const { return m_pSheet.get(); }

    /// The header summary of the parameters: its text and its caption.
    struct Summary
    {
        QString text;
        QString caption;
    };
    static Summary HeaderSummary(const CPrintParams& params);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    void Refresh();
    void ShowOnlySelected(bool shown);
    void OnAllOrText();
    void OnMarkedLines();
    void OnPrinter();
    void OnDetails();
    void TakeApplicationPrinter();

    std::unique_ptr<KxPrintDialog> m_pSheet;
    QString m_strCfgName;
    bool m_bPreview = false;
};
