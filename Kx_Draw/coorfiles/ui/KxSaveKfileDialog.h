#pragma once
// KxSaveKfileDialog ("Punkte speichern"): the suite's file dialog narrowed to the point-file types for saving, the
// proposed type preselected, with the check box "&Nur selektierte Punkte (%Id) speichern" below the file list
// (disabled while no point is selected). On OK it asks whether only the selected points are to be written when
// the box was left clear, asks before writing points without a valid position to a foreign format, refuses a
// database that does not exist, and tells how an existing file is treated: written anew (-1), appended to (0),
// or for a native point file one of the kinds of KxAppendDialog (1 to 3). Every refusal keeps the dialog open.
//
// UI thread only.

#include "coorfiles/ui/KxCoorFileDialog.h"

#include <cstdint>

class KxCoorBase;

class KxSaveKfileDialog : public KxCoorFileDialog
{
public:
    static constexpr unsigned kHelpId = 10560;
    static constexpr int kOnlySelectedBox = 10575;
    /// The native point file and the database type, which is never created here.
    static constexpr unsigned kNativeType = 0;
    static constexpr unsigned kDatabaseType = 42;

    /// `project` the project whose points are saved (not owned).
    KxSaveKfileDialog(const QString& fileName, unsigned type, KxCoorBase& project, kxw::Wnd* parent = nullptr);
    ~KxSaveKfileDialog() override;

    int GetOnlySelected() const { return m_bOnlySelected; }
    /// -1 write anew, 0 append the project's points, 1 to 3 the kinds of KxAppendDialog.
    int GetAppendMode() const { return m_nAppendMode; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool AskValidity();
    bool CheckTarget();
    bool ChooseAppendMode();

    KxCoorBase& m_project;
    std::int64_t m_nSelected;
    int m_bOnlySelected = 0;
    int m_nAppendMode = -1;
};
