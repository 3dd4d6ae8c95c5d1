#pragma once
// KxEditFindDialog ("Suche", dialog 10980): the user names a point, polyline, alignment or 3D object of the project,
// exactly or with the wildcards "?" and "*" (KxFindByName); several matches are offered in a pick list
// ("Objekt auswählen"); the found object is made the project's active one and brought into view. Typing "*" or "?"
// ticks the wildcards; they are never unticked automatically. Settings: section "CoorFindDialog" (WHAT, NAME,
// JOKER), saved only when an object was found.
//
// Run modally by the project window's command 34022 "&Suche...\tStrg+F" (RunModal), which refreshes the view
// with mode 4 after OK. The view is reached through the scroll function handed in, so that this family does not
// depend on the view classes.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "ptselect/KxFindByName.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class KxCoorBase;
class KxFeedback;

class KxEditFindDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10980;
    enum : int
    {
        kGroup = 10981,
        kWildcards = 10982,
        kPoint = 10983,
        kLine = 10984,
        kAxis = 10985,
        kObject3D = 10986,
        kName = 10944,
    };
    /// Scrolls the view to the plan position (m) when it is outside the view.
    using EnsureVisible = std::function<void(double x, double y)>;

    KxEditFindDialog(KxCoorBase& project, EnsureVisible ensureVisible, kxw::Wnd* parent = nullptr);
    ~KxEditFindDialog() override;

    /// The command's dialog: 1 when an object was found (the view is to be refreshed with mode 4).
    static int RunModal(KxCoorBase& project, EnsureVisible ensureVisible, kxw::Wnd* parent);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    /// The feedback of the dialog's messages: its own message boxes unless SetFeedback gives another.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    KXW_DECLARE_MAP();

private:
    void OnNameChanged();
    KxFeedback& Feedback();
    /// The index of the chosen match; -1 when none was found or the pick list was not confirmed.
    std::int64_t Choose(const std::vector<KxFindByName::Match>& matches);
    void BringIntoView(int kind, std::int64_t index);

    KxCoorBase& m_project;
    EnsureVisible m_ensureVisible;
    int m_nWhat = 0;
    QString m_strName;
    int m_nJoker = 0;
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxFeedback> m_pOwnFeedback;
};
