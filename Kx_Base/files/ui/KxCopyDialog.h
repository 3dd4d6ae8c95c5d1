#pragma once
// KxCopyDialog ("Kopiere Datei(en)" / "Bewege Datei(en)", dialog 1240): the target of a copy or move
// of the items selected in a directory view. The dialog checks the target and hands the command to the
// companion NKADMIN (framework/KxNKCommand.h), which does the work; the dialog closes at once.
//
// The target text (setting "LASTMASK" of section "FileCopy") is a folder, a folder and a name mask
// ("sub/*.TXT") or a mask alone; KxCopyTarget splits it. Several files onto a plain name are refused
// (message 1248), as is a folder that does not exist (1244).

#include "files/ui/KxViewSelection.h"
#include "framework/ui/KxDialog.h"

#include <QString>

class KxCopyDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 1240;

    /// startFolder: the folder of the selected items; move: 1 moves instead of copying; files: number of
    /// selected files; summary: the view's text about the selection; proposedTarget: the other pane's
    /// folder, or empty.
    KxCopyDialog(const QString& startFolder, const KxViewSelection& selection, int move, int files,
                 const QString& summary, const QString& proposedTarget, kxw::Wnd* parent = nullptr);

    /// Reads the target edit and splits it into folder and mask; 1 when the folder exists.
    int SplitTarget(QString& folder, QString& mask);
    /// The target text as last exchanged: after OK the folder followed by the mask.
    const QString& GetTarget() const { return m_strTarget; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnTargetFolder();

    KXW_DECLARE_MAP();

private:
    QString m_strStart;
    KxViewSelection m_selection;
    int m_nMove;
    int m_nFiles;
    QString m_strSummary;
    QString m_strProposed;
    QString m_strTarget;
};
