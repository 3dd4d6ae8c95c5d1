#pragma once
// KxConfigDialog: the base of the settings viewers over a KxConfigData store. Four radio buttons, one
// per settings file (1324 "&Global" scope 0, 1325 "&Regional" 1, 1326 "Kx&User.INI" 2, 1327
// "&CONFIG.INI" 3; radio index 0..3 in tab order stands for scope 3..0), choose which file's version
// of the current section is shown and counts. Closing asks whether a version chosen by hand shall be
// made permanent and whether the changed files shall be saved; a cancel there keeps the dialog open.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxToolTipCtrl.h"

#include <memory>

class KxConfigData;
class KxDataSet;
class KxListCtrl;

class KxConfigDialog : public KxDialog
{
public:
    KxConfigDialog(unsigned templateId, KxConfigData* store, kxw::Wnd* parent = nullptr);
    ~KxConfigDialog() override;

    bool OnInitDialog() override;
    void OnCancel() override;

    /// The data set whose text is shown (null before the first selection).
    KxDataSet* GetCurrent() const { return m_pCurrent; }

    KXW_DECLARE_MAP();

protected:
    static constexpr int kFirstScopeButton = 1324; ///< + scope
    /// The section text of the current data set into the viewer.
    virtual void ShowSectionText() = 0;
    /// Checks the radio button of the scope (0..3).
    void CheckScope(int scope);
    /// The scope whose radio button is checked; -1 when none.
    int CheckedScope() const;
    /// Whether the store desires and reads the scope (its button is shown).
    int IsShownScope(int scope) const;

    KxConfigData* m_pData = nullptr;
    KxDataSet* m_pCurrent = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nRadio = 2;
    int m_bReady = 0;

private:
    void OnScopeClicked();

    KxToolTipCtrl m_tips;
};
