#pragma once
// KxDxfTransDialog: dialog 23500 "Transformation von DXF Dateien" - carries DXF drawing files, one file or the
// files of a batch file, from one coordinate system into another by a datum transformation (mode 0) or by a
// parameter transformation (mode 1). The systems or parameters are chosen on the shared transformation panel;
// the copy itself is KxDxfFileTrans. DoModal gives IDOK after a run.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>

class KxDxfFileTrans;
class KxFeedback;
class KxReports;
class KxTransPanel;

class KxDxfTransDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23500,
        kInputButton = 23517,
        kInput = 23518,
        kOutputButton = 23519,
        kOutput = 23520,
        kChangeHeights = 23521,
        kExcept = 23522,
        kSingle = 23547,
        kBatch = 23548,
    };

    /// mode 0 datum transformation, 1 parameter transformation; feedback: questions, messages, the definition.
    KxDxfTransDialog(int mode, KxFeedback& feedback, kxw::Wnd* parent = nullptr);
    ~KxDxfTransDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    int ShowProcess(double percent) override;

    void OnDefinition();
    void OnParameters();
    void OnInputButton();
    void OnOutputButton();
    void OnSingle();
    void OnBatch();
    void OnChangeHeights();

    KxTransPanel& Panel() const { return *m_panel; }
    /// The single-file names (tests and callers that know them).
    void SetFiles(const QString& input, const QString& output);
    void SetBatchFile(const QString& batchFile);

private:
    void ShowView();
    void UpdateHeightsBox();
    void SetInput(const QString& input);
    /// The checks of a single-file run; false when refused.
    bool CheckSingle();
    /// The checks of a batch run: the batch file checked into the reports; false when nothing runs.
    bool CheckBatch(KxReports* reports);
    /// Runs every file; false when a file did not open (the dialog then stays open).
    bool RunFiles(KxDxfFileTrans& trans, KxReports* reports);
    void ShowResult(const KxDxfFileTrans& trans, KxReports* reports);
    std::int64_t Ask(unsigned picture, unsigned textId, const QString& fallback, const QString& arg = QString());

    int m_mode;
    KxFeedback& m_feedback;
    std::unique_ptr<KxTransPanel> m_panel;
    QString m_input, m_output, m_batchFile, m_existing;
    QString m_except = QStringLiteral("0.0;-999.0");
    int m_askOverwrite = 1;
    int m_batch = 0;
    int m_changeHeights = 0;

    KXW_DECLARE_MAP();
};
