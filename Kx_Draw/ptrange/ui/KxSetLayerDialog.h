#pragma once
// KxSetLayerDialog ("Objektart zuweisen", dialog 10940): gives every point of the range one object type, keeping its
// attributes, as one undo step. The code is typed (10946) or chosen from the drop-down of all object types (10947,
// "?" for none); a code the application does not know yet gets a new object type through its editor, and when the
// editor is cancelled, or the code is empty, the default object type is taken. Run modally by the project frame
// (command 34095). Settings, section "SetLayerDialog": CODE. "&Objektarten..." (10948) runs the application's
// object-type table editor that the program installs (SetTableEditor); without one the button is disabled.

#include "ptselect/ui/KxEditRangeDialog.h"

#include <QString>

class KxObjectType;

class KxSetLayerDialog : public KxEditRangeDialog
{
public:
    static constexpr unsigned kTemplateId = 10940;
    enum : int
    {
        kCodeEdit = 10946,
        kTypeList = 10947,
        kTableButton = 10948,
    };
    /// The application's object-type table editor: non-zero when the table was changed and saved (then the
    /// application holds a new table of object types).
    using TableEditor = int (*)();
    static void SetTableEditor(TableEditor editor);

    KxSetLayerDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxSetLayerDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnCodeChanged();
    void OnTypeChosen();
    /// The table editor; after a change the chosen type is looked up anew by the code and the drop-down refilled.
    void OnEditTable();
    void FillTypes();
    /// The chosen type, or for a code without one a new type confirmed in its editor, else the default type.
    KxObjectType* TypeToApply();
    KXW_DECLARE_MAP();

    QString m_code;
    KxObjectType* m_pChosen = nullptr;
};
