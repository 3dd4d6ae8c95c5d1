#pragma once
// KxPlanVarsDialog: "Benutzerdefinierte Feldfunktionen", the modal editor of the user's own plan text fields. It
// lists the fields with their values (the value editable in place or in a small box), adds fields, chooses which
// location's entry of a field is the visible one and copies or moves entries between the locations through the
// store's location menu (a right click on a location). It edits a working copy of the application's fields; OK
// makes the changes the application's fields at once and saves them.
//
// The location radios: 12651 "&Lokal" (location 3), 12652 "&Regional" (2), 12653 "&Global" (1).
// Settings: section "PlanVarsDialog", keys "WIDTH" and "HEIGHT".
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <memory>

class KxDataSet;
class KxFeedback;
class KxListCtrl;
class KxPlanVars;

class KxPlanVarsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 12650;
    static constexpr int kList = 12518;
    static constexpr int kLocalRadio = 12651;
    static constexpr int kRegionalRadio = 12652;
    static constexpr int kGlobalRadio = 12653;
    static constexpr int kNewButton = 12654;
    static constexpr int kEditButton = 12655;

    /// The working copy is taken from the application's fields (KxPlanVars::Shared); questions go to feedback.
    explicit KxPlanVarsDialog(kxw::Wnd* parent = nullptr, KxFeedback* feedback = nullptr);
    ~KxPlanVarsDialog() override;

    /// The plan view's "Feldfunktionen...": runs the dialog; its result.
    static std::int64_t Run(kxw::Wnd* parent, KxFeedback* feedback);

    /// The radio of a location (1 global, 2 regional, 3 local).
    static int RadioOf(int scope) { return kGlobalRadio + 1 - scope; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;

    void OnNew();
    void OnEditValue();
    void OnLocation(unsigned id);

    KxPlanVars& WorkingCopy() { return *m_pWorking; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The field shown as current, or null.
    KxDataSet* CurrentField() const { return m_pCurrent; }

    KXW_DECLARE_MAP();

private:
    void MarkLocations();
    void FillList();
    void SelectField(KxDataSet* set);
    void SelectFieldNamed(const QString& name);
    void EnableEdit();
    void CheckLocation(int scope);
    int CheckedScope() const;
    /// The location under a right press on a visible, enabled radio; 0 when none.
    int LocationAt(const QPoint& global) const;
    void KeepSize();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);

    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxPlanVars> m_pWorking;
    KxFeedback* m_pFeedback = nullptr;
    KxDataSet* m_pCurrent = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bFilled = false;
    qint64 m_lastPressTime = -1;
};
