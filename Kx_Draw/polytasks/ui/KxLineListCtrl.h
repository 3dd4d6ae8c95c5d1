#pragma once
// KxLineListCtrl: the list of the line directory. Its selection menu adds "Redundante auswählen" (grayed while
// the directory counted no redundant lines) and the selection of lines with partly or wholly selected vertex
// points; the three entries run in the directory.

#include "points/ui/KxPtListCtrl.h"

class KxEditLineListDlg;

class KxLineListCtrl : public KxPtListCtrl
{
public:
    static constexpr unsigned kSelectRedundant = 11540;
    static constexpr unsigned kSelectPartly = 11541;
    static constexpr unsigned kSelectWholly = 11542;

    explicit KxLineListCtrl(KxEditLineListDlg& directory) : m_directory(directory) {}

    int AppendSelMenu(kxw::Menu* menu) override;
    void PerformSelection(unsigned command) override;

private:
    KxEditLineListDlg& m_directory;
};
