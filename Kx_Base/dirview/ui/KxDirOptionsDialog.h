#pragma once
// KxDirOptionsDialog ("Optionen", dialog 2040): the display options of the directory lists, shared by all panes
// of a program and kept in the user's settings (section "KxDirCore"): the list style and the switches FILLVIRT,
// FRIENDLY, SHOWALL and SHOWKB (all on for a user without saved options). SetOptions loads them silently or
// shows the dialog, and applies the result to a pane and its other pane.

#include "framework/ui/KxDialog.h"

class KxDirSpace;

class KxDirOptionsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 2040;
    static constexpr int kStyleList = 2041;
    static constexpr int kFillVirtCheck = 2042;
    static constexpr int kFriendlyCheck = 2043;
    static constexpr int kShowAllCheck = 2044;
    static constexpr int kShowKBCheck = 2045;

    KxDirOptionsDialog(int allowIcons, int listStyle, kxw::Wnd* parent = nullptr);

    /// Sets the four switches on and loads the saved ones (scope 1, section "KxDirCore").
    void LoadOptions();
    /// 0 FILLVIRT, 1 FRIENDLY, 2 SHOWALL, 3 SHOWKB; any other 0.
    int GetOption(int n) const;
    /// 0 icons, 1 list without grid, 2 list with grid.
    int GetListStyle() const { return m_ListStyle; }

    /// The pane's options: ask 0 loads the saved ones, ask 1 shows the dialog (anything but OK changes
    /// nothing). The options go to both panes; after the dialog both are shown again, this one first.
    /// Result 1 when options were applied.
    static int SetOptions(KxDirSpace& pane, int ask, int allowIcons, kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    int m_AllowIcons;
    int m_ListStyle;
    int m_Options[4] = {1, 1, 1, 1};
    bool m_Loaded = false;
};
