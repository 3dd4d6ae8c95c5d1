#pragma once
// KxPathsDialog ("Datenverzeichnisse", dialog 3000): shows the program folder, the data folders DAT and
// REG, the user folder and the working folder (read-only, without trailing separator), lets the user
// choose the project settings folder (the folder a "_Config.DIR" in the working folder names, or the
// working folder itself) and which folders the file dialog offers as favourites (section
// "FolderPathsDialog" of the user's settings, keys FAVCUR, FAVDAT, FAVREG, FAVUSR, FAVEXE).
//
// OK with another project settings folder writes "_Config.DIR" anew into the working folder (three
// comment lines and the folder), or deletes it when the working folder itself is chosen; a folder that
// does not exist yet is created after a question. KxFolders::EditPaths runs it. UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxFolders;

class KxPathsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 3000;
    static constexpr int kProjectButton = 3006;
    static constexpr int kProjectEdit = 3007;

    KxPathsDialog(KxFolders* folders, kxw::Wnd* parent = nullptr);
    ~KxPathsDialog() override;

    /// 1 after OK when the project settings folder was changed.
    int IsChanged() const { return m_bChanged; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnProjectFolder();
    /// Creates the project settings folder after the question; false when it is not there afterwards.
    bool EnsureProjectFolder();
    /// Writes or deletes "_Config.DIR" of the folder the project settings are taken from (the project's folder,
    /// else the working folder) for the chosen folder; false on failure.
    bool WriteRedirection();

    KxFolders* m_pFolders = nullptr;
    QString m_ExeFolder;
    QString m_DatFolder;
    QString m_RegFolder;
    QString m_UsrFolder;
    QString m_CurFolder;
    QString m_SettingsBase;   ///< the folder whose "_Config.DIR" names the project settings folder
    QString m_IniFolder;      ///< the project settings folder being edited
    QString m_OldIniFolder;   ///< the project settings folder at opening
    int m_bChanged = 0;
    int m_bFavCur = 1;
    int m_bFavDat = 1;
    int m_bFavReg = 0;
    int m_bFavUsr = 0;
    int m_bFavExe = 0;
};
