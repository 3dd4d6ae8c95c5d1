#pragma once
// KxSelPropertyDialog ("Auswahl nach Punkteigenschaften", dialog 11090): the modeless task that selects ("&Auswahl")
// or deselects ("A&bwahl") the points of the project passing a filter over their properties, defined either as a
// table of conditions (field, operator, value; rows joined all by AND or all by OR) or as a typed term
// (KxPointPropertySelection). Filters are saved to and loaded from point filter files (KxPointFilterFile). While it
// runs, left clicks in the view fill the current condition's value (name, height, code or validity class of the
// nearest point; the click's east or north), and the conditions on east and north are drawn as lines across the
// project. The dialog ends itself after a selection that changed something, keeping its definition in the
// settings section "SelPropDlg" (WIDTH, HEIGHT, DEFINITION, CONCATENATE, TERM, FILENAME).
//
// Started by the task function "SelectByProperties" (command 34417) through the project's dialog family.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "ptselect/KxPointFilterFile.h"
#include "ptselect/KxPointPropertySelection.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxListCtrl;

class KxSelPropertyDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 11090;
    enum : int
    {
        kTable = 11098,
        kList = 11090,
        kField = 11091,
        kOperator = 11092,
        kValue = 11093,
        kCode = 10946,
        kTypes = 11104,
        kValidity = 11105,
        kJoinLabel = 10947,
        kAnd = 11096,
        kOr = 11097,
        kText = 11099,
        kTermEdit = 11095,
        kLoad = 11054,
        kSave = 11055,
        kDeselect = 10991,
        kTake = 11094,
        kDelete = 11053,
        kDeleteAll = 11101,
    };

    KxSelPropertyDialog(KxCoorBase* project, kxw::Wnd* view);
    ~KxSelPropertyDialog() override;

    bool OnInitDialog() override;
    /// "&Auswahl".
    void OnOK() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "A&bwahl".
    void OnDeselect();
    void OnTakeCondition();
    void OnDeleteCondition();
    void OnDeleteAll();
    /// Reads the filter file into the dialog; 1 when read.
    int LoadFilter(const QString& path);
    /// Writes the dialog's filter into the file; 1 when written.
    int SaveFilter(const QString& path);

    /// The feedback of the questions and messages: the dialog's own message boxes unless SetFeedback gives another.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The conditions of the list, in list order.
    std::vector<KxPointPropertyRow> Rows() const;
    /// The term as the evaluator gets it (without line breaks).
    QString Term() const;

    KXW_DECLARE_MAP();

protected:
    void PostNcDestroy() override;

private:
    void OnModeTable();
    void OnModeText();
    void OnConnector();
    void OnFieldChanged();
    void OnConditionChanged();
    void OnCodeChanged();
    void OnTypeChosen();
    void OnLoadCommand();
    void OnSaveCommand();
    void OnListClick(kxw::ListClick click, kxw::LPARAM list);

    KxFeedback& Feedback();
    int AttributeCount() const { return m_nAttributes; }
    int CurrentField() const;
    KxPointPropertyRow Row(int row) const;
    void SetRow(int row, const KxPointPropertyRow& values);
    void InsertRow(int row, const KxPointPropertyRow& values);
    void AppendEmptyRow();
    void SelectRow(int row);
    /// The condition of the controls.
    KxPointPropertyRow ControlsRow() const;
    void UpdateRow();
    void LoadRow(int row);
    void ShowValueControls(int field);
    void FillOperators(int field);
    void FillObjectTypes();
    void EnableForMode();
    void ShowTerm();
    QString BuildTerm(bool lineBreaks) const;
    void ApplyFilter(int select);
    KxPointFilter CurrentFilter() const;
    void TakeFilter(const KxPointFilter& filter);

    int m_nDefinition = 0;
    int m_nConcatenate = 0;
    QString m_strTerm;
    QString m_strFileName;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nAttributes = 8;
    int m_nCompareLeft = 0;
    bool m_bSuppress = true;
    QStringList m_typeCodes;
    QStringList m_typeDescriptions;
    std::unique_ptr<KxListCtrl> m_pList;
    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxFeedback> m_pOwnFeedback;
};
