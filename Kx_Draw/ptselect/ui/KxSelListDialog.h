#pragma once
// KxSelListDialog: the selections by criterion whose choices are the ticked rows of a list (object types, stations).
// The list (placeholder 10945, check boxes, selection menu) follows the window, the buttons its bottom edge; the
// window is at least 150 x 88 dialog units. Its size (WIDTH, HEIGHT) and the list's width factor (FACTOR) are kept
// in the dialog's settings section and saved whenever the dialog ends.
//
// A derived dialog registers further keys in LoadSettings, fills the list in FillList and reads the ticked keys
// (GetTickedKeys) in Apply.

#include "ptselect/ui/KxSelCriterionDialog.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxListCtrl;

class KxSelListDialog : public KxSelCriterionDialog
{
public:
    static constexpr int kList = 10945;

    KxSelListDialog(unsigned templateId, const QString& section, KxCoorBase& project, kxw::Wnd* parent);
    ~KxSelListDialog() override;

    bool OnInitDialog() override;
    void OnCancel() override;
    void EndDialog(std::int64_t result) override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The keys of the ticked rows, in row order.
    std::vector<std::uint64_t> GetTickedKeys();

protected:
    /// The further keys of the section, registered before it is loaded.
    virtual void LoadSettings() {}
    /// Titles, sorting and rows of the list.
    virtual void FillList(KxListCtrl& list) = 0;
    /// The settings are saved at the end of every run, not only after a change.
    void SaveChoice() override {}

    double m_dFactor = 1.0;

private:
    void SaveSettings();

    QString m_section;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bSaved = false;
};

namespace kxsellist
{
/// The template of a list dialog: the list over the window, the three buttons below it.
kxw::Dlg Template(unsigned id, const QString& caption);
} // namespace kxsellist
