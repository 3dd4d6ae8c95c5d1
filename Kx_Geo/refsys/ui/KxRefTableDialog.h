#pragma once
// KxRefTableDialog: dialog 23220 "Referenzsysteme", where the user looks after every reference system of the
// application: the list of all visible systems with ellipsoid, seven parameters, comment and the number of open
// projects that use each, the properties of the selected one (editable unless it is a standard system), the choice
// which of several equally named data sets is the visible one (scope radios; a right click manages the storage
// places), new systems through the new-system dialog or the wizard with a test point, and a report.
//
// Everything works on a copy of the table made at construction; the copy holds the table's ellipsoid table while
// the dialog lives. Cancel changes nothing. OK with changes writes the copy's files and moves the open projects'
// systems to it; DetachTable then hands the copy (and the lent ellipsoids) to the caller.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QString>
#include <memory>

class KxDataSet;
class KxEllipsoid;
class KxListCtrl;
class KxRefSystem;
class KxRefSystems;

class KxRefTableDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 23220;
    enum : int
    {
        kScopeGroup = 23221,
        kTemporary = 23222,
        kLocal = 23223,
        kRegional = 23224,
        kGlobal = 23225,
        kPropertyGroup = 23226,
        kName = 23228,
        kEllipsoid = 23230,
        kComment = 23232,
        kTargetWgs = 23234,
        kTargetLocal = 23235,
        kNew = 23240,
        kReport = 23241,
        kShiftX = 23244,
        kRotationX = 23245,
        kScale = 23246,
        kShiftY = 23247,
        kRotationY = 23248,
        kScaleUnit = 23249,
        kShiftZ = 23250,
        kRotationZ = 23251,
        kRotationUnit = 23252,
        kWithTestPoint = 23253,
        kButtonGap = 23255,
        kList = 23336,
    };
    /// The list's columns.
    enum : int
    {
        kColumnName = 0,
        kColumnComment = 9,
        kColumnUses = 10,
    };

    KxRefTableDialog(KxRefSystems& table, const QString& activeName, kxw::Wnd* parent);
    /// From now on the table dialog answers KxRefTableDecision and the selection dialog KxRefSysSelectDecision.
    static void Install();
    ~KxRefTableDialog() override;

    /// After IDOK: the edited copy, holding the ellipsoid table lent to it; the dialog gives it up.
    std::unique_ptr<KxRefSystems> DetachTable();
    KxRefSystems& GetWorkingCopy() const { return *m_copy; }
    KxListCtrl* GetList() const { return m_list.get(); }
    /// The selected row's data set, none unless exactly one row is selected.
    KxDataSet* GetSelection() const { return m_selection; }
    /// The row text of a system: name, ellipsoid, shifts, scale (ppm), rotations (seconds of arc), comment and
    /// the open projects using it, joined by "|".
    static QString GetRowText(const KxRefSystem& system);
    /// The storage-place menu of the selected name for the radio under the screen point; true when the press was
    /// over an enabled, visible scope radio.
    bool EditLocationAt(const QPoint& global);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    bool PreTranslateMessage(kxw::Msg& msg) override;

    void OnScopeClicked();
    void OnTargetClicked();
    void OnParamChanged();
    void OnCommentChanged();
    void OnEllipsoidChosen();
    void OnUnitChanged();
    void OnNew();
    void OnWithTestPoint();
    void OnReport();

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnListClick(kxw::WPARAM, kxw::LPARAM);
    kxw::LRESULT OnListChanged(kxw::WPARAM, kxw::LPARAM);
    void AddResizing();
    void FillList();
    void FillEllipsoids();
    void MarkScopes();
    void ShowSelection();
    void ShowParams();
    void ApplyParams();
    void RefreshRow();
    void SyncScopes(const QString& name);
    void SelectRowOf(const KxDataSet* set);
    void SelectName(const QString& name);
    /// Adds a new system made by one of the two dialogs to the working copy; false when the copy refuses it.
    bool AddSystem(KxRefSystem* system, int scope);
    /// The system the two dialogs start from: a copy of the selected one, or a new one on the first ellipsoid.
    KxRefSystem* StartSystem() const;
    QPoint DialogPositionAt(int buttonId) const;
    KxRefSystem* SelectedSystem() const;
    int SelectedRow() const;
    /// The working copy differs from the table in its data sets, their visibility or a change made here.
    bool CopyDiffers();
    void SetParamsReadOnly(bool readOnly);

    KxRefSystems& m_table;
    std::unique_ptr<KxRefSystems> m_copy;
    QString m_activeName;
    std::unique_ptr<KxListCtrl> m_list;
    KxDataSet* m_selection = nullptr;
    int m_scopeRadio = -1;
    int m_target = 0;
    int m_scaleUnit = 0;
    int m_rotationUnit = 3;
    int m_width = 0;
    int m_height = 0;
    double m_factor = 1.3;
    QString m_comment;
    bool m_updates = false;
    qint64 m_lastPressTime = -1;
    QPoint m_lastPressPoint;
};
