#pragma once
// KxSaveVfileDialog ("Verbindungen speichern"): the suite's file dialog narrowed to the vertex-file types for
// saving, the proposed type preselected, with the check box "&Nur selektierte Linien (%Id) speichern" below the
// file list (disabled while no line is selected). On OK it asks whether only the selected lines are to be written
// when the box was left clear. The answer to the existing-file question (4 write anew, 5 append) is the file
// dialog's m_SaveMode.
//
// UI thread only.

#include "coorfiles/ui/KxCoorFileDialog.h"

#include <cstdint>

class KxSaveVfileDialog : public KxCoorFileDialog
{
public:
    static constexpr unsigned kHelpId = 10562;
    static constexpr int kOnlyLinesBox = 10576;

    KxSaveVfileDialog(const QString& fileName, unsigned type, std::int64_t selectedLines, kxw::Wnd* parent = nullptr);

    int GetOnlySelected() const { return m_bOnlySelected; }
    /// 4 write anew, 5 append.
    int GetSaveMode() const { return m_SaveMode == kSaveAppend ? kSaveAppend : kSaveOverwrite; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::int64_t m_nSelectedLines;
    int m_bOnlySelected = 0;
};
