#pragma once
// KxNewDataDialog (dialog 3040 "Neuen Datensatz anlegen"): asks for the name and the scope of a new data
// set of a KxData store (KxData::QueryNewDataSet). The list shows the names that the chosen scope holds
// already; typing selects the best-matching one. OK refuses a name that exists in the chosen scope, a
// reserved name and an empty name. The chosen scope is kept in section "NewDataDialog", key "SCOPE" of
// the user's settings.
//
// Radio buttons 3047 "&Temporär", 3046 "&Lokal", 3045 "&Regional", 3044 "&Global" (tab order): radio
// index 0..3 stands for scope 4..1 (scope = 4 - index); scope 0 (Standard) has no button.

#include "files/KxData.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxToolTipCtrl.h"

#include <QString>
#include <QStringList>
#include <memory>

class KxListCtrl;

class KxNewDataDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 3040;

    /// Starts with the scope chosen last (the store's highest readable scope when that is not writable).
    KxNewDataDialog(KxData* store, const QString& caption, KxData::NameFilter filter, kxw::Wnd* parent = nullptr);
    ~KxNewDataDialog() override;

    QString m_strName;                       ///< in: the start name; out: the chosen name
    int m_nScope = 0;                        ///< in and out: the scope (1..4)
    const QStringList* m_pReserved = nullptr; ///< names that cannot be given (owned by the caller)

    bool OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;

    KXW_DECLARE_MAP();

private:
    static constexpr int kFirstRadio = 3047; ///< radio index 0
    static int RadioOfScope(int scope) { return kFirstRadio - (4 - scope); }
    int SelectedScope() const;
    void LabelScopeButtons();
    void OnScope();
    void SelectBestRow();
    /// Runs the name filter over the name field; 1 when it changed the name.
    int FilterName(int atOK);
    void OnNameChange();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxData* m_pData = nullptr;
    QString m_strCaption;
    KxData::NameFilter m_pFilter = nullptr;
    int m_bInFilter = 0;
    int m_bSelecting = 0;
    std::unique_ptr<KxListCtrl> m_pList;
    KxToolTipCtrl m_tips;
};
