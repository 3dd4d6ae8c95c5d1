#pragma once
// KxSelectSessionDialog: "Open Project", the choice of the running session that a project opened from the shell
// goes to. Line 0 of the list is "New Session" (this start opens the files itself), the lines after it the titles
// of the running sessions in the order they were found. "Do not show again" switches the hand-over off (core
// setting 28, saved on OK only).
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QStringList>
#include <memory>

class KxListCtrl;

class KxSelectSessionDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 31380;
    static constexpr int kListId = 31381;
    static constexpr int kDoNotShowId = 31382;
    static constexpr unsigned kSessionsSetting = 28;

    explicit KxSelectSessionDialog(const QStringList& titles, kxw::Wnd* parent = nullptr);
    ~KxSelectSessionDialog() override;

    /// The line chosen on OK: 0 "New Session", k >= 1 session k of the titles; -1 when nothing was chosen.
    int GetSelection() const { return m_nSelection; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    QStringList m_titles;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nSelection = -1;
};
