#pragma once
// KxProfExpoBPODialog (template 17125, "Export für BPO Asphalt"): the width export for BPO ASPHALT (code 123,
// export only). The dialog offers the alignments that have cross sections (drop-down list 17001, sorted, the
// project's active alignment chosen when it is one) with their number of cross sections (17023), the path (17120,
// read-only) and the edge points: all complete points, or with "&Randpunkte erfasst mit" (17125) only those of the
// object code chosen with "&Objektart..." (17103, preview 17126). Settings in section "ProfExpoBPODialog":
// WITHCODE, CODE. OK writes the file (KxProfBpoFile).

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"

#include <QString>

#include <memory>

class KxFeedback;
class KxObjectTypePreview;
class KxProfilesFacade;

class KxProfExpoBPODialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17125;
    static constexpr int kAxisList = 17001;
    static constexpr int kCountText = 17023;
    static constexpr int kPathText = 17120;
    static constexpr int kWithCode = 17125;
    static constexpr int kCodeButton = 17103;
    static constexpr int kPreview = 17126;

    KxProfExpoBPODialog(KxProfilesFacade& profiles, const QString& path, int openMode, kxw::Wnd* parent = nullptr);
    ~KxProfExpoBPODialog() override;

    /// Who is asked and told (null: the dialog's own feedback). Not owned.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback ? feedback : &m_ownFeedback; }
    /// The chosen alignment's name, the edge-point choice.
    const QString& GetAxisName() const { return m_axisName; }
    int GetWithCode() const { return m_withCode; }
    const QString& GetCode() const { return m_code; }
    void SetCode(const QString& code) { m_code = code; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void FillAxes();
    void OnAxisChanged();
    void OnWithCode();
    void OnObjectType();
    void ShowCode();

    KxProfilesFacade& m_profiles;
    QString m_path;
    int m_openMode;
    KxDialogFeedback m_ownFeedback{this};
    KxFeedback* m_pFeedback = &m_ownFeedback;
    QString m_axisName;
    int m_withCode = 0;
    QString m_code;
    std::unique_ptr<KxObjectTypePreview> m_pPreview;
};
