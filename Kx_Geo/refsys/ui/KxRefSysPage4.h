#pragma once
// KxRefSysPage4: step "&Speichern" of the reference-system wizard: the name and comment of the new system and its
// storage place, beside the names already stored there.

#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <memory>

class KxListCtrl;
class KxRefSysDialog;

class KxRefSysPage4 : public KxStepPage
{
public:
    enum : int
    {
        kTemplate = 23301,
        kScopeGroup = 23221,
        kTemporary = 23222,
        kLocal = 23223,
        kRegional = 23224,
        kGlobal = 23225,
        kName = 23228,
        kComment = 23232,
        kList = 23336,
    };

    explicit KxRefSysPage4(KxRefSysDialog& wizard);
    ~KxRefSysPage4() override;

    void SetScope(int scope) { m_scope = scope; }
    int GetScope() const { return m_scope; }
    void SetNameAndComment(const QString& name, const QString& comment);
    KxListCtrl* GetList() const { return m_list.get(); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Checks the name and the place; when they pass the system gets name, comment and number 0 (a user system).
    bool CheckSaveInput();

    void OnScopeClicked();
    void OnNameChange();

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnListClick(kxw::WPARAM, kxw::LPARAM);
    void MarkScopes();
    void ListExisting();
    void SelectByPrefix();

    KxRefSysDialog& m_wizard;
    QString m_name;
    QString m_comment;
    int m_scope = 3;
    int m_scopeRadio = 1;
    std::unique_ptr<KxListCtrl> m_list;
    bool m_ready = false;
};
