#pragma once
// KxPipeControlDialog (template 16970, "Leitungskontrolle (BRESKE)"): the as-built check of a pipe, modeless on the
// project view. The pipe is an alignment with a gradient ("&Leitungsachse", or a click on it in the view); the
// selected points are checked within the offset band "Max. Abstand links/rechts (m)" (KxPipeControl), the points of
// the seam type ("Objektart..." of "Nahtpunkte") with the terrain from the polylines of the terrain type or from the
// terrain model ("&DGM", only with a valid model), the diameter and the tolerances in plan and height. "Berechnen"
// lists and warns; any change makes it due again. "Ergebnis..." shows the list, "Schließen" keeps the list and saves
// the settings, Cancel discards the list.
// Settings: section "PipeControlDialog" (LEFT, RIGHT, DIAMETER, CJOINT, TOLHZ, TOLVT, TERRAINMODE, CTERRAIN, SOIL),
// written by "Schließen"; the object types as texts.
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "axistasks/KxPipeControl.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <memory>

class KxAxesFacade;
class KxAxis;
class KxFeedback;
class KxObjectTypePreview;
class KxReports;

class KxPipeControlDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16970;
    enum : int
    {
        kSeamType = 16716,
        kTerrainType = 16719,
        kAxisList = 16765,
        kLeft = 16769,
        kRight = 16770,
        kClose = 16802,
        kResult = 16842,
        kDiameter = 16970,
        kToleranceHz = 16971,
        kToleranceVt = 16972,
        kSoil = 16973,
        kPolylines = 16974,
        kDtm = 16975,
    };

    /// The task on the project's alignments with the alignment (null: the first listed) over the view `parent`;
    /// questions go to `feedback` (null: the dialog's own). Creates the window.
    KxPipeControlDialog(KxCoorBase* project, KxAxesFacade& axes, KxAxis* axis, kxw::Wnd* parent,
                        KxFeedback* feedback = nullptr);
    ~KxPipeControlDialog() override;

    /// Where the list goes (the program's unless a test sets another; not owned).
    void SetReports(KxReports* reports) { m_pReports = reports; }
    const KxPipeControl* Computation() const { return m_pControl.get(); }
    /// The pipe alignment: makes it the project's active one and selects it in the list.
    void SetAxis(KxAxis* axis);
    KxAxis* GetAxis() const;
    KxPipeControlOptions ReadOptions() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int CatchAxis(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxReports* Reports() const;
    void EnableCtrl(int id, bool enable);
    void FillAxes();
    void ShowTypes();
    void Due();
    void OnAxisSelected();
    void OnRangeChanged();
    void OnValueChanged();
    void OnSeamType();
    void OnTerrainType();
    void OnTerrainMode();
    void OnShowResult();
    void OnClose();

    KxAxesFacade& m_axes;
    KxAxis* m_pAxis = nullptr;
    QString m_soil = QStringLiteral("0.25");
    QString m_diameter = QStringLiteral("1.20");
    QString m_seamText = QStringLiteral("15");
    tag_OBJINFO m_seamType;
    QString m_terrainText = QStringLiteral("4");
    tag_OBJINFO m_terrainType;
    QString m_left = QStringLiteral("-2.0");
    QString m_right = QStringLiteral("+2.0");
    QString m_toleranceHz = QStringLiteral("0.20");
    QString m_toleranceVt = QStringLiteral("0.20");
    int m_terrainMode = 0;
    bool m_bStarted = false;
    std::unique_ptr<KxPipeControl> m_pControl;
    std::unique_ptr<KxObjectTypePreview> m_pPreview;
    KxReports* m_pReports = nullptr;
};
