#pragma once
// KxDrawSaveDialog: the save dialog of drawings ("Pläne speichern"): the suite's file dialog with the save types
// (string 10154, or 10155 while the core setting SAVEMF is on: 1 drawing file, 2 DXF 2012, 3 DXF 2004, 4 DXF R12,
// 5 OKSTRA) and below the file list the check box 10156 "Alle Pläne (%d) speichern (sonst nur %d)". A hand-over
// sets its own title and types before the dialog is shown.
//
// An existing drawing file may be overwritten or appended to (open mode 4 or 5); other types only overwrite.
//
// UI thread only.

#include "files/ui/KxFileDialog.h"

#include <memory>

namespace kxw
{
class Button;
}

class KxDrawSaveDialog : public KxFileDialog
{
public:
    static constexpr int kAllSheetsId = 10156;

    /// `name` the file to start with, `type` the type selected at the start (1..5), `selected` and `count` the
    /// numbers of the selected sheets and of all sheets.
    KxDrawSaveDialog(const QString& name, int type, int selected, int count, kxw::Wnd* parent = nullptr);
    ~KxDrawSaveDialog() override;

    /// Before DoModal: the caption and the type list instead of the drawing ones.
    void SetTitle(const QString& title) { m_pTitle = title; }
    void SetFilter(const QString& filter) { m_pFilter = filter; }

    /// The save type the user chose; 1 when none.
    int GetChosenFileType() const { return m_nFilterIndex > 0 ? m_nFilterIndex : 1; }
    /// 4 create or overwrite, 5 append.
    int GetWriteMode() const { return m_SaveMode == kSaveAppend ? kSaveAppend : kSaveOverwrite; }
    /// 1 when all sheets are to be saved.
    int GetAllSheets() const { return m_bAllSheets; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void CreateAllSheetsBox();

    int m_nSelected;
    int m_nCount;
    int m_bAllSheets;
    std::unique_ptr<kxw::Button> m_pAllSheets;
};
