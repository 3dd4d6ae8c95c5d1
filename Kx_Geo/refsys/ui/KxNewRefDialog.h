#pragma once
// KxNewRefDialog: dialog 23270 that takes the name, storage place, ellipsoid, comment and seven parameters of a
// reference system and fills a system that its caller then stores. Mode 1 ("Neues Referenzsystem") edits every field;
// mode 2 ("Referenzsystem speichern") stores a computed system under a name, its ellipsoid and parameters fixed.
// Beside the fields the names already stored in the chosen place are listed. The parameters show in the chosen
// units, either into WGS 84 or, with the target "Lokal", as the inverse set; the system always receives them into
// WGS 84. Names of standard systems are reserved, whatever their letter case.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <memory>
#include <optional>

class KxEllipsoid;
class KxListCtrl;
class KxRefSystem;
class KxRefSystems;

class KxNewRefDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 23270;
    enum : int
    {
        kScopeGroup = 23221,
        kTemporary = 23222,
        kLocal = 23223,
        kRegional = 23224,
        kGlobal = 23225,
        kName = 23228,
        kEllipsoid = 23230,
        kComment = 23232,
        kTargetWgs = 23234,
        kTargetLocal = 23235,
        kShiftX = 23244,
        kRotationX = 23245,
        kScale = 23246,
        kShiftY = 23247,
        kRotationY = 23248,
        kScaleUnit = 23249,
        kShiftZ = 23250,
        kRotationZ = 23251,
        kRotationUnit = 23252,
        kEllipsoids = 23254,
        kList = 23336,
    };

    /// `system` is filled on OK (the caller owns it); mode 1 a new system, 2 a computed one to store.
    KxNewRefDialog(KxRefSystems& table, KxRefSystem& system, int mode, std::optional<QPoint> position,
                   kxw::Wnd* parent);
    ~KxNewRefDialog() override;

    /// Preselects the unit lists (rotation unit 0 to 5, scale unit 0 ppm or 1 factor).
    void SetUnits(int rotationUnit, int scaleUnit);
    /// Preselects the target: 0 WGS, 1 local.
    void SetTarget(int target) { m_target = target; }
    /// After IDOK: the chosen storage place (1 global to 4 temporary).
    int GetScope() const { return m_scope; }
    KxListCtrl* GetList() const { return m_list.get(); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    void OnNameChange();
    void OnScopeClicked();
    void OnEllipsoidDialog();
    void OnChoiceChanged();

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnListClick(kxw::WPARAM, kxw::LPARAM);
    void FillEllipsoids(const KxEllipsoid* select);
    void MarkScopeRadios();
    void ShowParams(const KxRefSystem& system);
    void ApplyParams(KxRefSystem& system);
    /// The existing names of the scope (and the standard ones), in key order.
    void ListExisting(int scope);
    /// Selects the row that shares the longest beginning with the typed name (none without a common first letter).
    void SelectByPrefix();
    KxEllipsoid* SelectedEllipsoid() const;

    int m_mode;
    KxRefSystems& m_table;
    KxRefSystem& m_system;
    std::optional<QPoint> m_position;
    QString m_name;
    QString m_comment;
    int m_scaleUnit = 0;
    int m_rotationUnit = 3;
    int m_target = 0;
    int m_scope = 3;
    int m_scopeRadio = 1;
    std::unique_ptr<KxListCtrl> m_list;
    bool m_ready = false;
};
