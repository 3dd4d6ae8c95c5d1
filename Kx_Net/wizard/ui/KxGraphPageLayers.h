#pragma once
// KxGraphPageLayers: what the plan output pages of plan and spatial networks (KxGraphPage2D, KxGraphPage3D)
// share - the list of layers to produce, the parameter controls of the selected layer, the plan scale with the
// paper size it gives, the figure scales with the averages and maxima of the figures, the page rules ("Scale"
// stays ticked, point symbols or names stay, displacements only with displacement vectors), the settings of its
// section and the check of the scales when the page is confirmed. The derived page gives its layer table and
// hands the values to its network's plan routine.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class KxListCtrl;
namespace kxw
{
class ResourceRegistry;
}
class KxNetSheetTarget;
class KxNetwork;

class KxGraphPageLayers : public KxStepPage
{
public:
    enum : unsigned
    {
        kScaleLabel = 28281,
        kScale = 28282,
        kSize = 28283,
        kSymbolLabel = 28284,
        kSymbol = 28285,
        kSymbolNote = 28286,
        kNameLabel = 28287,
        kNameFont = 28288,
        kMaxNameLabel = 28289,
        kMaxName = 28290,
        kMaxNameSpin = 28291,
        kHeightLabel = 28292,
        kHeightFont = 28293,
        kDecimalsLabel = 28294,
        kDecimals = 28295,
        kDecimalsSpin = 28296,
        kList = 28268,
    };
    /// What a figure row shows.
    enum class Figure
    {
        None,
        Ellipses,
        HeightErrors,
        Displacements,
        HeightDisplacements,
        Reliability,
        VerticalReliability
    };
    /// A row of the layer table: its text, its tick when the list is made, its figure and its controls (label,
    /// scale edit, information text of a figure row; 0 where there is none).
    struct Layer
    {
        const char16_t* text;
        bool ticked;
        Figure figure;
        std::vector<unsigned> controls;
    };

    ~KxGraphPageLayers() override;

    void SetNetwork(KxNetwork& network) { m_pNetwork = &network; }
    void SetSheetTarget(KxNetSheetTarget* sheets) { m_pSheets = sheets; }
    /// The wizard's step whose validity means that results exist (its figure rows are then ticked by their
    /// availability when the page becomes active); -1: never.
    void SetResultStep(int index) { m_resultStep = index; }
    bool IsConfirmed() const { return m_confirmed; }
    /// The list of the page (null before its window was first initialised).
    KxListCtrl* List() const { return m_list.get(); }
    int CurrentRow() const { return m_current; }
    /// Once confirmed: the plan of the network, the first new sheet selected when it was made.
    void GeneratePlan();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();

    /// Registers a page template: the list, the parameter controls of every row in one place, the buttons.
    static void AddTemplate(kxw::ResourceRegistry& r, unsigned templateId, std::span<const Layer> layers);
    /// A page's layer table: the rows every plan starts with (scale, point symbols, point names and point heights,
    /// rows 0 to 3 of the page rules), then the page's own rows.
    static std::vector<Layer> WithPointRows(std::vector<Layer> rows);

protected:
    KxGraphPageLayers(unsigned templateId, QString section, QString cancelTrace, std::span<const Layer> layers);

    KxNetwork* Network() const { return m_pNetwork; }
    bool Ticked(int row) const;
    /// The figure scale of the row for the plan: its value when ticked, 0 when not.
    double FigureScale(int row) const;
    double PlanScale() const;
    double Size(unsigned id) const;
    int Decimals() const;
    std::vector<bool> Switches() const;
    /// The plot request's fields that every network's plan takes from the page: scale, symbol size, name and
    /// height label sizes, decimals and the ticked layers.
    template <class Request>
    void FillPlotRequest(Request& request) const
    {
        request.scale = PlanScale();
        request.symbolSize = Size(kSymbol);
        request.nameHeight = Size(kNameFont);
        request.labelHeight = Size(kHeightFont);
        request.decimals = Decimals();
        request.switches = Switches();
    }
    /// The plan routine of the network's kind; 1 when the sheets were made.
    virtual int DrawPlan(KxNetSheetTarget& sheets) = 0;
    /// DrawPlan for a network of the kind Net (0 when the page's network is of another kind): the shared fields of
    /// its plot request, each figure scale from its row, and Net's plan routine.
    template <class Net>
    int PlotInto(KxNetSheetTarget& sheets,
                 std::initializer_list<std::pair<double Net::PlotRequest::*, int>> figureScales) const
    {
        auto* network = dynamic_cast<Net*>(Network());
        if (!network) return 0;
        typename Net::PlotRequest request;
        FillPlotRequest(request);
        for (const auto& [scale, row] : figureScales)
            request.*scale = FigureScale(row);
        return network->BuildPlot(sheets, request);
    }

private:
    void ShowLayerParams();
    /// Availability of the figure row; its tick set to it when asked; its information and enabling when current.
    void UpdateFigureRow(int row, bool setTick);
    bool Available(Figure figure) const;
    QString FigureText(Figure figure) const;
    void OnScaleChanged();
    kxw::LRESULT OnLayerSelected(kxw::ListClick click, kxw::LPARAM);
    void OnLayerCheckChanged(kxw::WPARAM wParam, kxw::LPARAM);
    void SelectRow(int row);
    bool HasDisplacementVectors() const;

    QString m_section;
    QString m_cancelTrace;
    std::span<const Layer> m_layers;
    KxNetwork* m_pNetwork = nullptr;
    KxNetSheetTarget* m_pSheets = nullptr;
    std::unique_ptr<KxListCtrl> m_list;
    bool m_confirmed = false;
    int m_resultStep = -1;
    int m_current = 0;
    double m_plotWidth = 0;
    double m_plotHeight = 0;
    QString m_scale;
    QString m_symbol;
    QString m_nameFont;
    QString m_maxName;
    QString m_heightFont;
    QString m_decimals;
    std::vector<QString> m_figureScales; // by layer row; empty for rows without a figure
};
