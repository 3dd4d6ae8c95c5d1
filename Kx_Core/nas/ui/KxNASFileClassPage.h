#pragma once
// KxNASFileClassPage: what the two class pages of the NAS import wizard share ("Punkte", "Linien + Flächen"): the
// list of the classes of the reference system chosen on "Allgemein" with their counts and object type codes, ticked
// when they are to be read; the object type drop-down of the selected row; the choices remembered per class name
// in section "NASFILE" of the user's settings as "check|code" (a class without a name under the page's empty
// key); and the hand-over, whenever the page is left and on OK, of one "class|code" per ticked row in list order.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class KxNASFileList;
class KxNASFileLoadDlg;

class KxNASFileClassPage : public KxPropertyPage
{
public:
    enum : int
    {
        kList = 7501,
        kClassLabel = 7504,
        kClass = 7505,
        kType = 7506,
        kSwitch = 7521,
        kButton = 7508,
    };
    /// The column of the object type codes in the class list.
    static constexpr int kTypeColumn = 2;

    ~KxNASFileClassPage() override;

    /// The chosen pairs "class|code" (and, on the line page, "function|code"), as of the last hand-over.
    const QStringList& GetCodes() const { return m_out; }
    KxNASFileList* GetList() const { return m_list.get(); }
    /// OK: the settings and the chosen pairs. Always 1.
    int Apply();

    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

protected:
    /// `classes`: the mapping's entries "system|class|count"; `emptyKey`: the settings key of a class without name.
    KxNASFileClassPage(KxNASFileLoadDlg& dialog, unsigned templateId, const QStringList& classes, QString emptyKey);

    /// The drop-down: every object type as "code - description", then `names` with their own text as code.
    void FillTypes(const QStringList& names);
    /// The class list on its placeholder: check boxes (at least `minChecked` ticked), columns as the titles.
    void CreateClassList(unsigned countSort, unsigned codeSort, int minChecked);
    /// Registers one key per distinct class name (and what RegisterMoreKeys adds) and loads "NASFILE".
    void LoadClassSettings();
    /// The rows of the system chosen on "Allgemein", unless they are shown already.
    void FillClassList();
    void OnClassSelChanged();
    /// The distinct class names in order of first appearance.
    QStringList ClassNames() const;
    /// The settings key of a class name.
    QString KeyOf(const QString& className) const;
    /// The hand-over: settings values, the chosen pairs, then what HandOverMore adds.
    void HandOver();
    virtual void RegisterMoreKeys() {}
    virtual void HandOverMore() {}
    virtual void OnOtherListClick(kxw::LPARAM) {}

    KxNASFileLoadDlg& m_dialog;
    std::unique_ptr<KxNASFileList> m_list;
    QStringList m_out;

private:
    void OnListClick(kxw::WPARAM, kxw::LPARAM list);
    void OnObjectTypeSelected();

    QStringList m_copy;
    QString m_emptyKey;
    QString m_shownCrs;
    QStringList m_typeCodes;
    std::vector<QString> m_keys;
    std::vector<QString> m_values;
};
