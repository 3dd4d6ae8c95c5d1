#pragma once
// KxBackSceneManageDialog: "Hintergrundbilder verwalten", the back scenes of the project with their names, view
// values (visible, images in own colours, colour) and check marks, and the buttons that load scenes, reload the
// checked ones from their drawing files and remove the checked ones. The project's list changes at once, so the
// views show the effect; OK keeps it (the removed scenes are freed, the back scenes count as changed), cancel
// gives the project its list as it was (the scenes loaded meanwhile are freed; names and view values applied to
// the scenes stay) and keeps the dialog's size under "WIDTH", "HEIGHT" and "FACTOR" of "BacksceneManageDialog".
//
// UI thread only.

#include "platform/KxMessageMap.h"
#include "project/ui/KxBackSceneDialog.h"

class KxBackSceneManageDialog : public KxBackSceneDialog
{
public:
    static constexpr unsigned kTemplateId = 12831;
    static constexpr int kLoadId = 12832;
    static constexpr int kReloadId = 12833;
    static constexpr int kRemoveId = 12834;

    KxBackSceneManageDialog(KxCoorBase* base, std::vector<std::unique_ptr<KxDrawSheet>>* scenes, kxw::Wnd* parent);
    ~KxBackSceneManageDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    void OnLoad();
    void OnReload();
    void OnRemove();
    void OnListCheck(kxw::WPARAM, kxw::LPARAM);
    void OnListChanged(kxw::WPARAM code, kxw::LPARAM);
    /// The row's values into its scene: the name too with withName, the mark as the row's check or 0.
    void ApplyRow(int row, bool withName, bool withMark);
    /// Applies the rows with their marks, then lists the scenes anew, the last one first.
    void Fill();
    /// Reloads the scene of the row from its drawing file; false when it cannot be reloaded.
    bool ReloadRow(int row);
    /// Takes the scene out of the project's list into the removed ones.
    void TakeOut(KxDrawSheet* scene);

    /// The project's list as the dialog found it; whatever else the list holds at a cancel was loaded meanwhile.
    std::vector<KxDrawSheet*> m_original;
    /// The scenes removed or replaced while the dialog is open.
    std::vector<std::unique_ptr<KxDrawSheet>> m_removed;
};
