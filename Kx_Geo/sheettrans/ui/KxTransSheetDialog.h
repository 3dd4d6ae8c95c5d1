#pragma once
// KxTransSheetDialog: dialog 23550 - carries the drawing sheet it is opened on from one coordinate system into
// another by a datum transformation (mode 0, caption "Datumstransformation") or by a parameter transformation
// (mode 1, "Parametertransformation"), with the shared transformation panel and the element rules of
// KxTransSheet. Two boxes choose whether symbols and texts are scaled and whether those of angle 0 are turned too.
// The start system is the sheet's own; after a datum run the sheet carries the target system. DoModal gives IDOK
// after a run.

#include "framework/ui/KxDialog.h"
#include "sheettrans/KxTransSheetDecision.h"

#include <QString>
#include <memory>

class KxFeedback;
class KxReports;
class KxSheetFace;
class KxTransPanel;

class KxTransSheetDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23550,
        kScale = 23551,
        kRotate = 23552,
    };

    /// mode 0 datum transformation, 1 parameter transformation; getDatum/setDatum read and store the sheet's
    /// reference system; feedback: questions, messages, the definition.
    KxTransSheetDialog(KxSheetFace& sheet, int mode, KxTransSheetDecision::GetDatum getDatum,
                       KxTransSheetDecision::SetDatum setDatum, KxFeedback& feedback, kxw::Wnd* parent = nullptr);
    ~KxTransSheetDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    int ShowProcess(double percent) override;

    void OnDefinition();
    void OnParameters();

    KxTransPanel& Panel() const { return *m_panel; }

private:
    void InitSystems();
    /// The list head of the run: the sheet's name and element count, then the panel's title.
    void ReportStart(KxReports& reports) const;
    void RunSheet();
    void EndReport(KxReports* reports) const;
    /// Mode 0: both systems into the sheet (the target last, with undo) and the target into the settings.
    void StoreSystems();

    KxSheetFace& m_sheet;
    int m_mode;
    KxTransSheetDecision::GetDatum m_getDatum;
    KxTransSheetDecision::SetDatum m_setDatum;
    KxFeedback& m_feedback;
    std::unique_ptr<KxTransPanel> m_panel;
    QString m_targetDefinition, m_targetGeoid;
    int m_scale = 0;
    int m_rotate = 0;

    KXW_DECLARE_MAP();
};
