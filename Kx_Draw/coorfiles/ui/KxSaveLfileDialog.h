#pragma once
// KxSaveLfileDialog ("Polylinien speichern"): the suite's file dialog narrowed to the line-file types for saving,
// the proposed type preselected, with the check boxes "&Nur selektierte Linien (%Id) speichern" and "&Nur
// selektierte Punkte (%Id) speichern" below the file list (each disabled while nothing of its kind is selected).
// On OK it asks whether only the selected lines are to be written, then whether the selected points are to be
// written as well (or instead of all points), when the boxes were left clear. The answer to the existing-file
// question (4 write anew, 5 append) is the file dialog's m_SaveMode.
//
// UI thread only.

#include "coorfiles/ui/KxCoorFileDialog.h"

#include <cstdint>

class KxSaveLfileDialog : public KxCoorFileDialog
{
public:
    static constexpr unsigned kHelpId = 10561;
    static constexpr int kOnlyLinesBox = 10576;
    static constexpr int kOnlyPointsBox = 10575;

    KxSaveLfileDialog(const QString& fileName, unsigned type, std::int64_t selectedLines, std::int64_t selectedPoints,
                      kxw::Wnd* parent = nullptr);

    int GetOnlySelectedLines() const { return m_bOnlyLines; }
    int GetOnlySelectedPoints() const { return m_bOnlyPoints; }
    /// 4 write anew, 5 append.
    int GetSaveMode() const { return m_SaveMode == kSaveAppend ? kSaveAppend : kSaveOverwrite; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::int64_t m_nSelectedLines;
    std::int64_t m_nSelectedPoints;
    int m_bOnlyLines = 0;
    int m_bOnlyPoints = 0;
};
