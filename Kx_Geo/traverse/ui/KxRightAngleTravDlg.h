#pragma once
// KxRightAngleTravDlg: the right-angle traverse (template 24030 "Rechtwinkelzug"): from a start point, oriented by a
// back point, the following points with the tape distance to each and whether the leg runs straight on, turns left or
// turns right; "&Berechnen" computes (KxTraverseModel::CalculateRightAngle), "&Übernehmen" stores the new points and
// a polyline through the traverse.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectType.h"
#include "traverse/KxTraverseModel.h"

#include <QPointF>

#include <memory>

class KxGeoFacade;
class KxListCtrl;
class KxObjectTypePreview;

class KxRightAngleTravDlg : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24030,
        kList = 23901,
        kName = 23902,
        kDistance = 23964,
        kDirection = 23962,
        kNext = 23921,
        kStart = 23991,
        kBack = 23992,
        kBackInfo = 23984,
        kCalculate = 23941,
        kShowList = 23983,
        kReduce = 24038,
        kDefinition = 24039,
        kObjectType = 24035,
        kObjectTypeText = 24036,
        kLinePreview = 24037,
    };

    KxRightAngleTravDlg(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo);
    ~KxRightAngleTravDlg() override;

    bool OnInitDialog() override;
    /// "&Übernehmen".
    void OnOK() override;
    /// A point with a position becomes the start (with its object type) or the back point, or names the row
    /// point, by the field with the focus; a point without position is refused.
    int CatchPoint(std::int64_t index) override;
    /// A left click in the view while the distance is typed is taken, so that it picks no point.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void OnNextRow();
    /// The start text changed: a start point of the project gives the traverse its object type.
    void OnChangeStart();
    /// Name, distance or direction edited: the input replaces the selected row.
    void OnChangeRow();
    kxw::LRESULT OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    kxw::LRESULT OnListChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnCalculate();
    void OnChanged();
    void OnShowList();
    /// "&Definition...": the reference system; the reduce option follows whether it can reduce.
    void OnDefinition();
    /// "&Objektart...": the object type of the traverse (its new points and its polyline), chosen as a line's.
    void OnObjectType();
    /// The preview: the line to the back point, the arrow of the main direction ("Längsrichtung"), the traverse as
    /// computed or, before, as entered, with the points and their names; the selected row's point filled.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// The offset (gon) of a direction word: "Links" -100, "Rechts" +100, anything else 0.
    static double DirectionOffset(const QString& word);
    int IsComputed() const { return m_computed; }
    KxListCtrl* List() const { return m_list.get(); }
    KxTraverseModel& Model() { return *m_model; }

    KXW_DECLARE_MAP();

private:
    void AddBands();
    void UpdateButtons();
    /// The row's three cells into the input fields.
    void ShowRow(int row);
    /// Every row's distance is a number; else the first row that holds none is shown with the message: false.
    bool DistancesAreNumbers();
    /// The object type for the points and the polyline, shown beside "&Objektart...": its description and its
    /// line sample.
    void SetObjectType(const tag_OBJINFO& info);
    /// The complete rows as legs.
    QList<KxTraverseModel::RightAngleLeg> Legs() const;
    /// The points after the start with their names: computed, or laid out from the rows; `main` receives the main
    /// direction (gon).
    QList<QPointF> PreviewPoints(double& main, QStringList& names) const;

    KxGeoFacade* m_geo;
    KxDialogFeedback m_feedback;
    std::unique_ptr<KxTraverseModel> m_model;
    std::unique_ptr<KxListCtrl> m_list;
    std::unique_ptr<KxObjectTypePreview> m_typePreview;
    int m_computed = 0;
    bool m_initialised = false;
    bool m_showingRow = false; ///< ShowRow fills the input fields: no row is replaced meanwhile
    QString m_startName;       ///< the start whose object type the traverse took
    int m_width = 0, m_height = 0; ///< the window size kept in the settings
    tag_OBJINFO m_info;
};
