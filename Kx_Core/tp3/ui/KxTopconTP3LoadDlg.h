#pragma once
// KxTopconTP3LoadDlg: "Topcon3D Projekt laden" (dialog 5912), the layers of a TP3 project whose points and, for the
// point and line type, whose lines are loaded: the path ("PT3-Datei", read only) and a sheet with the page "Punkte"
// and, for lines, "Linien". The window size is kept in section "TopconTP3Dialog". It answers the file's decision
// (KxTopconTP3LoadDecision).
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "tp3/KxTopconTP3LoadDecision.h"

#include <memory>

class KxPropertySheet;
class KxTopconTP3LoadPage;

class KxTopconTP3LoadDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = KxTopconTP3LoadDecision::kDialogId;
    enum : int
    {
        kPath = 5915,
        kSheetFrame = 5918,
    };

    /// The dialog shows and edits `decision`, which must outlive it.
    KxTopconTP3LoadDlg(KxTopconTP3LoadDecision& decision, kxw::Wnd* parent);
    ~KxTopconTP3LoadDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    KxPropertySheet* GetSheet() const { return m_sheet.get(); }

private:
    KxTopconTP3LoadDecision& m_decision;
    std::unique_ptr<KxPropertySheet> m_sheet;
    std::unique_ptr<KxTopconTP3LoadPage> m_points;
    std::unique_ptr<KxTopconTP3LoadPage> m_lines;
    int m_width = 0;
    int m_height = 0;
};
