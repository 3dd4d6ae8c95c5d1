#pragma once
// KxAxisLoadTopo3Dialog (dialog 18045, "Achse von Toporail 3 laden"): the alignments of a Toporail 3 file
// (KxAxisTopo3Decision) in a list below the read-only file name ("Dateiname", 18051; edit 18031): one row per
// section with a check box, columns of text 18045 "Achsname | Beschreibung |A-Station|Länge |El."; the name is
// edited in place (prompt 18046 "ORTELA-Achsname", 16 characters). OK hands names and checks over (every row may
// be unchecked: nothing is taken then). Resizable in three bands (file row, list, button), least 180 x 135 dialog
// units; its size is kept under "WIDTH" and "HEIGHT" in section "AxisLoadTopo3Dialog". The resource registration
// makes it the dialog of the decision. UI thread.

#include "framework/ui/KxDialog.h"

#include <memory>

class KxAxisTopo3Decision;
class KxListCtrl;

class KxAxisLoadTopo3Dialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18045;
    static constexpr int kPathLabel = 18051;
    static constexpr int kPath = 18031;
    static constexpr int kList = 18061;
    /// The list's column titles and the prompt of the name.
    static constexpr unsigned kTitles = 18045;
    static constexpr unsigned kPrompt = 18046;

    explicit KxAxisLoadTopo3Dialog(KxAxisTopo3Decision& decision, kxw::Wnd* parent = nullptr);
    ~KxAxisLoadTopo3Dialog() override;

    KxListCtrl* List() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;

    /// Shows the dialog for the decision; true when confirmed (names and checks then in the decision).
    static bool Decide(KxAxisTopo3Decision& decision);

private:
    void CreateList();

    KxAxisTopo3Decision& m_decision;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
