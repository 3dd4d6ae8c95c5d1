#pragma once
// KxSelRefDialog: dialog 23260 "Referenzsystem (Datum) auswählen", the place where a coordinate system gets its
// reference system: the systems of the reference-system table (every stored scope, the standard systems, and the
// systems of the old file "RefSys.DAT" that the table has no equal for), narrowed down by ellipsoid, with the chosen
// system's ellipsoid, comment, storage place and seven parameters into WGS 84 shown read-only in the selected units.
// The rotation unit is shared with the table dialog through the section "RefSystemsTable"; the window's size is kept
// in "SelRefDialog", and only the list takes a change of height. New systems are not made here: the hint under an
// empty list says where.

#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <memory>
#include <optional>
#include <vector>

class KxEllipsoid;
class KxListCtrl;
class KxRefSystem;
class KxRefSystems;

class KxSelRefDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 23260;
    enum : int
    {
        kEllipsoids = 23260,
        kHint = 23261,
        kScope = 23262,
        kListLabel = 23294,
        kList = 23336,
        kGroup = 23226,
        kName = 23228,
        kEllipsoid = 23230,
        kComment = 23232,
        kShiftX = 23244,
        kShiftY = 23247,
        kShiftZ = 23250,
        kRotationX = 23245,
        kRotationY = 23248,
        kRotationZ = 23251,
        kScale = 23246,
        kScaleUnit = 23249,
        kRotationUnit = 23252,
    };

    /// `system`: the system in use (may be null); `position`: the top-left corner on the screen, none for the
    /// framework's placement.
    KxSelRefDialog(KxRefSystems& table, KxRefSystem* system, std::optional<QPoint> position, kxw::Wnd* parent);
    ~KxSelRefDialog() override;

    bool OnInitDialog() override;
    /// Message 23264 without a selected row; a system of the old file is first taken into the table.
    void OnOK() override;

    /// After IDOK: the chosen system (owned by the table or by its list of old systems).
    KxRefSystem* GetSelectedSystem() const { return m_system; }
    KxListCtrl* GetList() const { return m_list.get(); }
    int GetRotationUnit() const { return m_rotationUnit; }

    void OnEllipsoidChosen();
    void OnUnitChosen();

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnListClick(kxw::WPARAM, kxw::LPARAM);
    void FillEllipsoids();
    /// The rows of the systems on the ellipsoid of the selected entry (all for "Alle Ellipsoide").
    void FillSystems();
    void AddRow(KxRefSystem* system, const KxEllipsoid* filter);
    void ShowSelected();
    void ShowParameters(const KxRefSystem& system);
    /// The resizing bands from top to bottom; the list's band is the only one that takes height. Its index.
    int AddBands();
    /// The system of the selected row, null without one.
    KxRefSystem* SelectedRowSystem() const;

    KxRefSystems& m_table;
    KxRefSystem* m_system;
    std::unique_ptr<KxListCtrl> m_list;
    std::optional<QPoint> m_position;
    int m_scaleUnit = 0;
    int m_rotationUnit = 3;
    /// The window's size (pixels) as stored; 0 until a size was kept.
    int m_width = 0;
    int m_height = 0;
    /// The list is shown (it has rows); without rows the hint stands in its place.
    bool m_hasRows = false;
    /// The ellipsoid of each entry of the ellipsoid list (null for "Alle Ellipsoide").
    std::vector<const KxEllipsoid*> m_entries;
};
