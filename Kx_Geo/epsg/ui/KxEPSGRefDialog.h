#pragma once
// KxEPSGRefDialog: dialog 25000 "Referenzsystem (Datum) von EPSG-Code", where a coordinate system is defined from
// the EPSG dataset. The user searches the projected systems (by code or by text), picks one row (a system with a
// transformation to WGS 84 or ETRS89, or a system on WGS 84 itself), sees its datum, projection and parameters and
// the project's reference point converted with them, and confirms. After OK the dialog hands back a reference system
// of the application's table, the projection code with its six parameters, the strip origin and the two EPSG codes.
// Each search and each selection opens the database for that work only (KxEpsgDatabase); the details of a row come
// from KxEpsgSelection.

#include "epsg/KxEpsgSearch.h"
#include "epsg/KxEpsgSelection.h"
#include "framework/ui/KxDialog.h"

#include <QPoint>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class KxDegEdit;
class KxEditBox;
class KxFeedback;
class KxListCtrl;
class KxRefSystem;
class KxRefSystems;

class KxEPSGRefDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 25000;
    enum : int
    {
        kCriterionLabel = 25001,
        kCriterion = 25002,
        kNoRows = 25003,
        kList = 25004,
        kSearch = 25006,
        kCount = 25007,
        kDatum = 25008,
        kOperation = 25009,
        kSelected = 25011,
        kCrsName = 25013,
        kCrsExtent = 25015,
        kEllipsoid = 25016,
        kParameters = 25017,
        kProjection = 25018,
        kEast = 25031,
        kNorth = 25032,
        kLongitude = 25034,
        kLatitude = 25035,
        kWgsLongitude = 25037,
        kWgsLatitude = 25038,
    };

    /// `point`: east and north (m), or longitude and latitude (degrees) when `pointIsWgs`; `codes`: the CRS and
    /// transformation code of the current definition (0 for none).
    KxEPSGRefDialog(KxRefSystems& table, const double point[2], int pointIsWgs, const int codes[2],
                    std::optional<QPoint> position, kxw::Wnd* parent, KxFeedback& feedback);
    ~KxEPSGRefDialog() override;

    /// The database file; the data folder's "EPSG.mdb" unless set.
    void SetDatabasePath(const QString& path) { m_path = path; }

    bool OnInitDialog() override;
    void OnOK() override;

    /// After OK: the reference system (owned by the table) and the CRS and transformation codes.
    KxRefSystem* GetResult(int codes[2]) const;
    /// After OK: the strip origin (degrees), the projection code and its six parameters.
    void GetProjection(double* stripOrigin, int* code, double p[6]) const;

    const KxEpsgSelection& GetSelection() const { return m_selection; }
    KxListCtrl* GetList() const { return m_list.get(); }
    const std::vector<EpsgCrsRow>& GetRows() const { return m_rows; }

    void OnSearch();
    void OnEllipsoid();
    void OnProjectionDetails();
    void OnParameters();

    KXW_DECLARE_MAP();

private:
    kxw::LRESULT OnListClick(kxw::WPARAM, kxw::LPARAM);
    QString DatabasePath() const;
    bool CreateControls();
    void PresetSelection();
    /// The search over the dataset into the row array and the list, under a wait pane.
    void BuildList();
    /// The database file exists; else the note and a message name the missing file.
    bool DatabaseFound();
    void InsertRows(int* cancelled);
    void OrderList();
    void ShowListOrNote();
    const EpsgCrsRow* SelectedRow() const;
    void UpdateSelection();
    void ClearSelection();
    void ShowSelectionTexts(const EpsgCrsRow& row);
    /// The result system for the selection (an equal one of the table, or a new temporary one) with the
    /// projection code and parameters.
    KxRefSystem* ObtainSystem(bool showMessage);
    void ShowTestPoint();
    bool ConvertTestPoint(double grid[3], double geo[3], double wgs[3]);
    void ShowAngle(int id, double degrees);
    /// The checks of OK from the datum to the extents; false when the dialog stays.
    bool CheckSelection();
    bool CheckExtents();
    bool Confirmed(std::int64_t answer) const { return answer == 1; }
    void StoreSettings();

    KxRefSystems& m_table;
    KxFeedback& m_feedback;
    double m_point[2];
    int m_pointIsWgs;
    int m_preset[2];
    std::optional<QPoint> m_position;
    QString m_path;
    std::vector<EpsgCrsRow> m_rows;
    KxEpsgSelection m_selection;
    KxRefSystem* m_result = nullptr;
    /// The WGS 84 longitude (east positive) and latitude of the reference point; valid when m_hasWgs.
    double m_wgs[2] = {};
    bool m_hasWgs = false;
    bool m_hasSelection = false;
    std::unique_ptr<KxListCtrl> m_list;
    std::unique_ptr<KxEditBox> m_criterion;
    std::unique_ptr<KxDegEdit> m_angles[4];
    QString m_criteria;
    QString m_columnWidths;
    int m_width = 0, m_height = 0;
};
