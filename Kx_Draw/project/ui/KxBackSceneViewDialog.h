#pragma once
// KxBackSceneViewDialog: "Ansicht der Hintergrundbilder", how the project's back scenes are shown and in which
// order they are drawn. One row per scene, the last scene of the project's list first: its name, "x" when its
// images keep their own colours, its colour (a default colour shown as the contrast colour of the project's
// back-scene item) and a check mark for visible; the two arrows move the selected row up or down. OK rebuilds the
// project's list from the rows (the last row becomes the first scene) with the rows' view values; cancel changes
// nothing and keeps the dialog's size under "WIDTH", "HEIGHT" and "FACTOR" of section "BacksceneViewDialog".
//
// UI thread only.

#include "platform/KxMessageMap.h"
#include "project/ui/KxBackSceneDialog.h"

class KxBackSceneViewDialog : public KxBackSceneDialog
{
public:
    static constexpr unsigned kTemplateId = 12828;
    static constexpr int kUpId = 12830;
    static constexpr int kDownId = 12831;

    KxBackSceneViewDialog(KxCoorBase* base, std::vector<std::unique_ptr<KxDrawSheet>>* scenes, kxw::Wnd* parent);
    ~KxBackSceneViewDialog() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    void OnListClick(kxw::WPARAM row, kxw::LPARAM);
    void OnListCheck(kxw::WPARAM state, kxw::LPARAM);
    void OnUp();
    void OnDown();
    /// Moves the selected row by one place up (-1) or down (1), its check mark with it.
    void MoveRow(int step);
    /// Enables the arrows for the selected row.
    void SetArrows();
};
