#pragma once
// KxLayerBox: the layer box of the plan window's layer bar - a check combo box with one item per layer of the
// drawing data (checked: the layer is visible) and the extra item for several layers last, never checked and
// never checkable. Its context menu (menu 12800) switches layers by all, filter and inversion, saves and restores
// whole layer configurations (KxLayerConfig), isolates the layers of the selection and resets that isolation.
//
// Its parent, the layer bar, copies the checks into the drawing data: after the list closed (the framework's
// close-up notification, also sent by the check commands of the base box), and after the box changed the checks
// itself (message kChecksChanged; 1044 is the task dialogs' redraw request and is not used here).
//
// UI thread only.

#include "document/KxLayerConfig.h"
#include "framework/ui/KxCheckComboBox.h"
#include "platform/KxMessages.h"

#include <memory>
#include <vector>

class KxDrawData;
class KxFeedback;
class KxLayerBarLink;

class KxLayerBox : public KxCheckComboBox
{
public:
    static constexpr unsigned kBoxId = 33072;
    /// Layer box -> layer bar: the box changed its checks while its list was closed.
    static constexpr unsigned kChecksChanged = kxm::WM_USER + 40;
    static constexpr unsigned kContextMenuId = 12800;
    enum Command : unsigned
    {
        kCmdAllOn = 12801,
        kCmdAllOff = 12802,
        kCmdOnByFilter = 12803,
        kCmdOffByFilter = 12804,
        kCmdInvertChecks = 12805,
        kCmdSaveConfig = 12806,
        kCmdLoadConfig = 12807,
        kCmdIsolate = 12808,
        kCmdResetIsolation = 12809,
        kCmdQuickSave = 12810,
        kCmdQuickRestore = 12811,
    };

    KxLayerBox();
    ~KxLayerBox() override;

    /// The drawing data whose items the box shows (not owned).
    void SetDrawData(KxDrawData* data);
    KxDrawData* GetDrawData() const { return m_pDrawData; }
    /// The plan window, for the current sheet (not owned; may be null).
    void SetLink(KxLayerBarLink* link) { m_pLink = link; }

    /// The file dialogs on "LayerConfig.LDX" in the current folder, then loading or saving the chosen file.
    virtual int LoadLayerConfig();
    virtual int SaveLayerConfig();
    /// Saves the configuration to "Isolate.LDX" in the user folder and checks exactly the layers of the selected
    /// elements of the current sheet. 0 without a current sheet or with the box out of step.
    virtual int IsolateLayers();
    /// Restores the configuration from before the isolation; the selected item stays.
    virtual int ResetIsolation();
    int IsIsolated() const { return m_pConfig && m_pConfig->IsIsolated(); }

    /// Reads a configuration into the checks and layers and tells the parent; 0 when nothing was applied.
    int LoadConfigFile(const QString& path, KxFeedback& feedback);
    /// Writes the checks and the layers' properties; 0 when not written.
    int SaveConfigFile(const QString& path, KxFeedback& feedback);

    /// The checks of all items, the extra item's included.
    std::vector<int> GetChecks() const;
    /// Whether the context menu offers the command: isolating needs a current sheet with a selection, resetting
    /// isolated layers, the quick restore a "LayerFast.LDX" in the current folder.
    int IsCommandEnabled(unsigned command) const;
    /// Carries out a command of the context menu.
    void RunLayerCommand(unsigned command);
    /// The context menu at the cursor, while it is enabled.
    void OnRButtonDown();
    /// kChecksChanged to the parent, when the list is closed.
    void SendChecksChanged();

    bool PreTranslateMessage(kxw::Msg& msg) override;
    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override;

private:
    KxLayerConfig& Config();
    /// Takes the checks (the enabled items only), repaints and tells the parent.
    void ApplyChecks(const std::vector<int>& checks);

    KxDrawData* m_pDrawData = nullptr;
    KxLayerBarLink* m_pLink = nullptr;
    std::unique_ptr<KxLayerConfig> m_pConfig; ///< made with the drawing data
};
