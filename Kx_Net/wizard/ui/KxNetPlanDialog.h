#pragma once
// KxNetPlanDialog: the parameters of the overview map of a levelling network ("Map of Level Control Network"):
// the map scale with the paper size it gives, the sizes of the point symbols, of the marks of levelled and of
// other height differences and of the level arrows (mm), the direction of the arrows and what the height labels
// show. The parameters are kept in section "NetPlanDialog"; the scale is not.
//
// Named apart from the drawing library's plan-generation dialog, which links into the same program.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>

class KxNetPlanDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 28250,
        kScale = 28251,
        kSize = 28252,
        kSymbol = 28253,
        kLevelled = 28254,
        kCrossing = 28255,
        kArrowLength = 28256,
        kArrow = 28257,
        kHeights = 28258,
    };

    /// The overview record: what the dialog returns and the levelling page hands to the plan.
    struct Overview
    {
        double scale = 0;          ///< 1 / n
        double symbolSize = 0;     ///< mm; 0 shows no symbols
        double levelledSize = 0;   ///< mm, mark of levelled height differences
        double crossingLength = 0; ///< mm, crossing line of other height differences
        double arrowLength = 0;    ///< mm
        int arrowDirection = 0;    ///< +1 towards the rise, -1 towards the fall, 0 no arrow
        int heightLabels = 0;      ///< 0 provisional elevation with the shift, 1 adjusted with its std. deviation
    };

    /// scale as 1 / n; width and height of the network drawing (m); the added sizes (cm) of the size text.
    KxNetPlanDialog(double scale, double width, double height, double addedWidth, double addedHeight, kxw::Wnd* parent);

    /// The defaults, then the kept parameters of section "NetPlanDialog" into the record (no window needed).
    void LoadParameters();
    const Overview& Result() const { return m_overview; }
    /// The arrow direction of a choice index: +1, -1 and 0 for any other.
    static int DirectionOf(int index);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// A scale below 10 keeps the dialog open; otherwise the parameters are kept and taken into the record.
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void PlaceBesideParent();
    void FillChoices();
    /// "Size approx. ..." for scales 1 : 10 up to 1 : 999999; other scales leave the text as it is.
    void OnUpdateSize();
    /// "No arrow" makes the arrow length read-only.
    void OnUpdateArrowLength();
    void ReadSizes();

    Overview m_overview;
    double m_width;
    double m_height;
    double m_addedWidth;
    double m_addedHeight;
    QString m_scaleText;
    QString m_symbolText;
    QString m_levelledText;
    QString m_crossingText;
    QString m_arrowText;
    int m_arrowIndex = 0;
    int m_heightIndex = 0;
};
