#pragma once
// KxMergeDialog ("Dateien zusammenfügen", dialog 1260): joins the files selected in a directory view,
// in list order, into one new file of the view's folder (name: setting "NEWFILE" of section
// "FileMerge", "merge.dat" at first). Folders in the selection are passed over; the new file itself
// is never joined onto itself (1245: "&Nächste Datei" leaves it out). An existing non-empty new file
// is asked about first (2092): overwritten by the first file, appended to, or left alone. The copying
// shows its progress and can be stopped (1247).

#include "files/ui/KxViewSelection.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxProgressBar.h"

#include <QString>

class KxMergeDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1260;
    static constexpr int kNameEdit = 1261;

    /// folder: the view's folder; files: number of selected files; totalSize: their bytes.
    KxMergeDialog(const QString& folder, const KxViewSelection& selection, int files, double totalSize,
                  const QString& summary, kxw::Wnd* parent = nullptr);

    /// The new file's name as entered, relative to the folder.
    const QString& GetTargetName() const { return m_strName; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;

private:
    /// Joins the files; ends early on the user's answers or a cancel.
    void Merge(const QString& newFile);

    QString m_strFolder;
    KxViewSelection m_selection;
    int m_nFiles;
    double m_dTotalSize;
    QString m_strSummary;
    QString m_strName = QStringLiteral("merge.dat");
    KxProgressBar m_progress;
};
