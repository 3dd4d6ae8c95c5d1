#pragma once
// KxPointEntryDialog2: "Punkteingabe" by geographic or geocentric coordinates (template 11630). Until a kind is
// chosen the table offers the four kinds (longitude and latitude on the project's ellipsoid or on WGS, X, Y, Z of
// the project's ellipsoid or of WGS); ">>" or a double click chooses one. Then the rows are entered as in the base,
// converted through the project's reference system (ptedit/KxPointEntryGeo) for the preview and on OK, imported
// and exported as text files under "EnterLongLat". ">>" refuses an incomplete line and X, Y, Z away from the
// earth's surface by 20 km or more. OK adds the complete rows in one undo group and lists them
// ("Wgs.EntryPoints1" to "Wgs.EntryPoints4"); a row the project refuses takes the run back and becomes current.
//
// When a kind is chosen the height field of longitude and latitude shows the ellipsoidal height of the remembered
// grid point; a click in the view sets longitude and latitude and leaves the height as the user typed it.
//
// Settings: section "EditPointDialog2" (X, Y, Z, ENTRY, LIST), saved on OK. UI thread only.

#include "controls/ui/KxDegEdit.h"
#include "ptedit/KxPointEntryGeo.h"
#include "ptedit/ui/KxPointEntryDialog.h"

class KxPointEntryDialog2 : public KxPointEntryDialog
{
public:
    static constexpr unsigned kTemplateId = 11630;
    enum : int
    {
        kLongitudeLabelId = 11631,
        kLatitudeLabelId = 11632,
        kEllHeightLabelId = 11633,
        kLongitudeId = 11634,
        kLatitudeId = 11635,
        kEllHeightId = 11636,
        kXLabelId = 11637,
        kYLabelId = 11638,
        kZLabelId = 11639,
        kNameLabelId = 11640,
        kHintId = 11641,
    };

    /// The task on the project over the view; creates the window.
    KxPointEntryDialog2(kxw::Wnd* parent, KxCoorBase* project);
    ~KxPointEntryDialog2() override;

    /// The chosen kind (KxPointEntryGeo::Kind), 0 while none is chosen.
    int GetKind() const { return m_nKind; }

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    using KxTaskDialog::CatchPoint;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    void LineToEntry(int row) override;
    QString EntryToLine() override;
    bool RowPosition(int row, double* x, double* y) const override;
    void OnNext() override;

private:
    void OnListClick2(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void LoadSettings();
    /// The start point: the reference system's centre in an empty project, else the last point.
    void TakeStartPoint();
    /// The table of the kinds (none chosen) or of the rows of the chosen kind.
    void BuildList();
    void ShowKindFields();
    /// The entry fields for a grid position (m).
    void GridToEntry(double x, double y, double z, bool withHeight);
    KxPointEntryGeo Geo() const;

    KxDegEdit m_longitudeEdit;
    KxDegEdit m_latitudeEdit;
    double m_dLongitude = 1e100;
    double m_dLatitude = 1e100;
    int m_nKind = KxPointEntryGeo::kNone;
    int m_nEntry = 0;
    bool m_bBuilt = false;
};
