#pragma once
// KxUnZipDialog ("Entpacke Datei(en)", dialog 1265): unpacks into a target folder either the selected
// entries of the archive a directory view shows, or every selected archive file as a whole. Existing
// files are replaced only with "bestehende Dateien überschreiben" (setting "OVERWRITE" of section
// "UnZipDialog", 0 at first). The unpacking shows its progress and can be stopped (1264); KxZip
// reports its failures and refuses entries that would land outside the target folder.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxProgressBar.h"

#include <QMap>
#include <QString>

class KxZip;

class KxUnZipDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1265;
    static constexpr int kTargetButton = 1171;
    static constexpr int kTargetEdit = 1233;
    static constexpr int kOverwriteCheck = 1265;

    /// selection: with an open archive its entry paths (value: the entry's kind, negative for folders),
    /// else the archive files' full paths; centreOn: the view's list window (may be null).
    KxUnZipDialog(const QString& targetFolder, kxw::Wnd* centreOn, const QMap<QString, int>& selection,
                  KxZip* openArchive, kxw::Wnd* parent = nullptr);

    /// The target folder (after OK).
    const QString& GetTargetFolder() const { return m_strTarget; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;
    void OnTargetFolder();

    KXW_DECLARE_MAP();

private:
    QString m_strTarget;
    kxw::Wnd* m_pCentreOn;
    QMap<QString, int> m_selection;
    KxZip* m_pArchive;
    int m_bOverwrite = 0;
    KxProgressBar m_progress;
};
