#pragma once
// KxDtmLegendDialog (dialog 12560, "Legende"): the terrain model's legends on page sheets of the program's drawing -
// "Farben der Höhenstufen" (the colour gradient's classes, "Anzahl Stufen pro Zeile" classes per row, their
// decimals) and "Farben der Neigungsschatten" (the slope shading's classes at "Abstufung der Neigungswinkel" in gon,
// their decimals; the step is fixed by the classes when the shading goes by classes), both with the text height
// "Schriftgröße (mm)", the row spacing "&Zeilenabstand (vertikal, mm)" and the layer of every legend page. Settings
// in section "PlanLegendDialog" (TEXSIZE, LINEGAP, PERLINE, FRACT3, ANGLE, FRACT4, LAYER), stored when pages were
// made. OK refuses a text height below 0.1 mm and, without a legend ticked, ticks the first and beeps; the pages are
// "Legende / Höhenstufen" and "Legende / Neigungen"; when no page results it says nothing was done and stays open.

#include "api/ui/KxTaskDialog.h"

#include <QString>

class KxCoorBase;
class KxDtmFacade;

class KxDtmLegendDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 12560;
    /// The two legends' ticks.
    static constexpr int kGradientLegend = 12591;
    static constexpr int kSlopeLegend = 12592;
    static constexpr int kTextSize = 12571;
    static constexpr int kRowSpacing = 12574;
    static constexpr int kClassesPerRow = 12577;
    static constexpr int kGradientDecimals = 12581;
    static constexpr int kSlopeDecimals = 12584;
    static constexpr int kAngleStep = 12587;
    static constexpr int kLayer = 12588;

    KxDtmLegendDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    /// The pages the last OK made.
    int PagesMade() const { return m_pages; }

private:
    KxDtmFacade& m_dtm;
    int m_gradient = 0;
    int m_slopes = 0;
    double m_textSize = 1.8;
    double m_rowSpacing = 8.0;
    int m_classesPerRow = 1;
    int m_gradientDecimals = 3;
    double m_angleStep = 5.0;
    int m_slopeDecimals = 2;
    QString m_layer = QStringLiteral("LEGENDE");
    int m_pages = 0;
};
