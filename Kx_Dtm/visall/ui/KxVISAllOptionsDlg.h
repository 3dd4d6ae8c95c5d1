#pragma once
// KxVISAllOptionsDlg (dialog 18543), "Optionen zur 3D-Darstellung": the mapping of every object type to its VIS-All
// symbol and profile (KxVisAllMapping) - the defaults file "VISAll.dat", the choices stored in section
// "VISAllOptionDialog", the symbol and profile lists of VIS-All's template store. Shown, it lists the object types
// with their mapping; the row selected is edited through the two combos, the three edits and the colour (a double
// click in the colour column); "Standard&werte" resets to the defaults, "Nur verwendete Objektarten anzeigen" keeps
// the types the project uses; OK stores every row.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxWideComboBox.h"
#include "platform/KxMessages.h"
#include "visall/KxVisAllMapping.h"

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxProject;
class KxVisAllProvider;

class KxVISAllOptionsDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18543;
    enum : int
    {
        kList = 18520,
        kGroup = 18521,
        kSymbol = 18532,
        kSymbolHeight = 18534,
        kRotation = 18536,
        kProfile = 18539,
        kProfileHeight = 18541,
        kDefaults = 18584,
        kOnlyUsed = 18587,
    };
    enum Texts : unsigned
    {
        kListTitles = 18544,
        kGroupCaption = 18556,
        kResetQuestion = 18585,
    };

    /// mapping: the export dialog's, kept and filled in place (null: the dialog makes its own).
    KxVISAllOptionsDlg(kxw::Wnd* parent, KxProject& project, KxVisAllProvider& provider, KxVisAllMapping* mapping);
    ~KxVISAllOptionsDlg() override;

    /// The template lists (asked once), the defaults file and the stored choices into the mapping table.
    void LoadSettings(int show, KxFeedback& feedback);
    KxVisAllMapping& GetMapping() { return *m_mapping; }
    /// The mapping made here, for the caller to keep.
    std::unique_ptr<KxVisAllMapping> TakeMapping() { return std::move(m_own); }
    KxListCtrl* GetList() const { return m_list.get(); }

    bool OnInitDialog() override;
    void OnOK() override;

    void OnOnlyUsed();
    void OnDefaults();
    void CommitCurrent();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);

private:
    QMap<QString, QString> ReadStored();
    void FillList();
    void ShowCurrent();
    int SelectedRow() const;

    KxProject& m_project;
    KxVisAllProvider& m_provider;
    std::unique_ptr<KxVisAllMapping> m_own;
    KxVisAllMapping* m_mapping = nullptr;
    std::unique_ptr<KxListCtrl> m_list;
    KxWideComboBox m_symbolBox;
    KxWideComboBox m_profileBox;
    /// The stored row of each object type, registered for the settings section (sized once, never moved).
    std::vector<QString> m_storedValues;
    int m_onlyUsed = 0;
    /// On while the dialog itself fills the controls: their change notifications are not the user's.
    bool m_updating = false;

    KXW_DECLARE_MAP();
};
