#pragma once
// KxPointTransDialog (dialog 23530, "Transformation von Punktdateien"): carries point files of any registered
// coordinate file type into another system, one file or the files of a batch file, by a datum transformation
// (mode 0) or a parameter transformation (mode 1) chosen with the shared transformation panel. The work is
// KxPointFileTrans (one file), KxPointTransBatch (the batch file) and KxPointTransRun (the run); this class
// chooses the kinds, types and files, checks them and hands them on.
//
// Settings section "PointTransDialog": "CORTYPE1", "CORTYPE2", "FILENAME1", "FILENAME2", "FILTER1", "FILETYPE1",
// "FILETYPE2", "BATCHFILE" and the panel's (mode 0).

#include "filetrans/KxPointFileTrans.h"
#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxFeedback;
class KxStdType;
class KxTransPanel;

class KxPointTransDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23530,
        kInputKind = 23531,
        kOutputKind = 23532,
        kInputFile = 23533,
        kOutputFile = 23534,
        kInputType = 23535,
        kOutputType = 23536,
        kChooseInput = 23517,
        kChooseOutput = 23519,
        kSingle = 23547,
        kBatch = 23548,
        kBatchFile = 23549,
        kBatchHint = 23550,
    };

    /// mode 0 datum transformation, 1 parameter transformation; registry: the application's file types (not
    /// owned); feedback: the program's (null: KxFeedback::Default()).
    KxPointTransDialog(int mode, KxStdType* registry, kxw::Wnd* parent = nullptr, KxFeedback* feedback = nullptr);
    ~KxPointTransDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    /// Applies a type to a side (0 input, 1 output): false (after the message) when it cannot be used there.
    bool ApplyType(int side, int type);
    /// The side's form: 0 geocentric, 1 latitude/longitude, 2 national grid (from its kind and type).
    int GetForm(int side) const { return m_form[side]; }
    int GetType(int side) const { return m_type[side]; }
    void SetFile(int side, const QString& path) { m_file[side] = path; }
    void SetKind(int side, int kind) { m_kind[side] = kind; }
    void SetOpenMode(int mode) { m_openMode = mode; }
    void SetBatchFile(const QString& path) { m_batchFile = path; }
    void SetBatchView(int batch) { m_bBatch = batch; }
    KxTransPanel& Panel() { return *m_panel; }

    KXW_DECLARE_MAP();

private:
    void OnDefinition();
    void OnParameters();
    void OnChooseInput();
    void OnChooseOutput();
    void OnViewChanged();
    void OnInputKind();
    void OnOutputKind();
    void ChangeKind(int side, unsigned comboId);
    void FillKinds();
    void ShowView();
    void ShowFiles();
    /// The registry group of the side's kind: 3 geographic, 0 national.
    unsigned Category(int side) const;
    /// Refreshes the forms from the kinds (a national kind gives 2; a geographic one keeps 0 or 1).
    void RefreshForms();
    bool ChooseFile(int side);
    bool LoadFirstBatchEntry();
    /// Steps of OnOK: the single-file or batch preparation, the panel's checks with the form rules, the run.
    bool PrepareSingle();
    bool PrepareBatch();
    bool CheckTransformation(bool& copy);
    void RunJobs(bool copy);
    KxFeedback& Feedback() const;

    int m_mode;
    KxStdType* m_registry;
    KxFeedback* m_feedback;
    std::unique_ptr<KxTransPanel> m_panel;
    int m_kind[2] = {1, 1};
    int m_form[2] = {2, 2};
    QString m_file[2];
    int m_type[2] = {-1, -1};
    int m_filter1 = -1;
    int m_openMode = -1;
    int m_bBatch = 0;
    QString m_batchFile;
    /// The files of the run being prepared.
    std::vector<KxPointFileTrans::Job> m_jobs;
};
