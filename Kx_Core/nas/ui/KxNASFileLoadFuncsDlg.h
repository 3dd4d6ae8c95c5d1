#pragma once
// KxNASFileLoadFuncsDlg: "Zusätzliche Funktionen" (dialog 7515) of the NAS import wizard's line page: the functions
// of the ticked line classes (a class and one value of its function attribute, "AX_Gebaeude_2000"), each ticked
// when it gets an object type of its own, with that type's code. The choices are kept per function in section
// "NASFileLoadFuncsDlg" of the user's settings as "check|code", the size in "NASFileLoadFunctsDlg"; both are saved
// on OK only. "&Zurücksetzen" gives every listed function the code of its class row after question 7520.
//
// Without a window (LoadSettings, Apply) it turns the function list into "check|function|code" entries from the
// stored choices.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QStringList>
#include <memory>
#include <vector>

class KxListCtrl;
class KxNASFileList;
class KxObjectTypes;

class KxNASFileLoadFuncsDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 7515;
    static constexpr unsigned kResetQuestion = 7520;
    enum : int
    {
        kList = 7501,
        kClassLabel = 7504,
        kFunction = 7505,
        kType = 7506,
        kReset = 7508,
        kHiddenLabel = 7515,
    };

    /// `classes`: the line page's class list (not owned, may be null); `functions`: the page's function list,
    /// rewritten by Apply; `types` (not owned, may be null): the object types offered.
    KxNASFileLoadFuncsDlg(KxListCtrl* classes, QStringList& functions, KxObjectTypes* types,
                          kxw::Wnd* parent = nullptr);
    ~KxNASFileLoadFuncsDlg() override;

    /// Registers one key per distinct function ("1|" until stored) and loads the section.
    void LoadSettings();
    /// The choices into the settings values and the function list: from the list on screen, else from the
    /// settings values.
    void Apply();
    KxNASFileList* GetList() const { return m_list.get(); }
    /// "&Zurücksetzen".
    void OnResetTypes();

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    static QString FunctionKey(const QString& entry);
    void FillList(bool reset);
    QStringList TypeNames() const;
    void OnListClick(kxw::WPARAM, kxw::LPARAM);
    void OnObjectTypeSelected();

    KxListCtrl* m_classes;
    QStringList& m_functions;
    KxObjectTypes* m_types;
    std::unique_ptr<KxNASFileList> m_list;
    QStringList m_typeCodes;
    std::vector<QString> m_keys;
    std::vector<QString> m_values;
    long m_width = 0;
    long m_height = 0;
};
