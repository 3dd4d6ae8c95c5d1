/*
 * Runs the layered plan page from the first display to the finished plan. The layer table drives
 * everything: its row numbers index the list, the parameter controls, the figure scales and the
 * switches passed to the plot request. Selecting a row swaps the visible controls, and the
 * network's results decide which figure rows can be used. OnOK reads the controls, checks the
 * scales and sets the confirmed flag; GeneratePlan does nothing before that and then calls the
 * derived page's DrawPlan.
 */
#include "wizard/ui/KxGraphPageLayers.h"

#include "adjust/KxNetSheetTarget.h"
#include "api/KxGeo.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"
#include "wizard/ui/KxStepDialog.h"

#include <algorithm>
#include <cmath>

namespace kxgraphpagelayers
{
// Marker for an unbounded reliability value; FigureText compares with it exactly and shows a word
// instead of a length.
constexpr double kInfinite = 1e100;
// Smallest value OnOK accepts for the plan scale number and for the scale of a ticked figure. It
// also keeps PlanScale from dividing by zero once the page is confirmed.
constexpr double kLeastScale = 0.01;

/// The controls of the first four rows (scale, point symbols, point names, point elevations).
const std::vector<unsigned>& CommonControls(int row)
{
    using P = KxGraphPageLayers;
    static const std::vector<unsigned> rows[4] = {
        {P::kScaleLabel, P::kScale, P::kSize},
        {P::kSymbolLabel, P::kSymbol, P::kSymbolNote},
        {P::kNameLabel, P::kNameFont, P::kMaxNameLabel, P::kMaxName, P::kMaxNameSpin},
        {P::kHeightLabel, P::kHeightFont, P::kDecimalsLabel, P::kDecimals, P::kDecimalsSpin}};
    static const std::vector<unsigned> none;
    // Rows from 4 on get an empty list, so callers can ask for any row; the controls of those rows
    // come from the layer table.
    return row >= 0 && row < 4 ? rows[row] : none;
}

/// Average and maximum length (m) of the project's displacement vectors: plan lengths or height components.
std::pair<double, double> VectorSizes(const KxGeo& geo, bool plan)
{
    double sum = 0, maximum = 0;
    std::int64_t count = 0;
    for (std::int64_t v = 0; v < geo.GetVectorCount(); ++v) {
        double e = 0, n = 0, h = 0;
        std::uint32_t flags = 0;
        // A vector that can't be read is left out of the count as well, so it doesn't pull the
        // average down.
        if (geo.GetVector(v, &e, &n, &h, &flags) < 0) continue;
        // For e = 3, n = 4, h = -2 the plan size is 5 and the height size is 2; the sign of a
        // height shift is dropped.
        const double size = plan ? std::hypot(e, n) : std::abs(h);
        sum += size;
        maximum = std::max(maximum, size);
        ++count;
    }
    // Without a readable vector both results are 0, which avoids a division by zero.
    return {count > 0 ? sum / static_cast<double>(count) : 0.0, maximum};
}
} // namespace kxgraphpagelayers

// The four common rows must stay in front and in this order: CommonControls and the tick rules in
// OnLayerCheckChanged address them by the numbers 0 to 3.
std::vector<KxGraphPageLayers::Layer> KxGraphPageLayers::WithPointRows(std::vector<Layer> rows)
{
    std::vector<Layer> layers = {
        {u"Maßstab", true, Figure::None, {}},
        {u"Punktsymbole", true, Figure::None, {}},
        {u"Punktnamen", true, Figure::None, {}},
        {u"Punkthöhen", false, Figure::None, {}},
    };
    layers.insert(layers.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    return layers;
}

// The parameter controls of all rows share the same area to the right of the list and are created
// hidden. ShowLayerParams later reveals those of the current row, so the overlapping positions are
// intended.
void KxGraphPageLayers::AddTemplate(kxw::ResourceRegistry& r, unsigned templateId, std::span<const Layer> layers)
{
    using P = KxGraphPageLayers;
    using kxw::tpl::Hidden;
    kxw::Dlg d(templateId, u"&Planausgabe");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(P::kList, kxw::Kind::ListView).at(7, 7, 100, 150);
    d.label(P::kScaleLabel, u"Maßstab 1 :", Hidden).at(112, 9, 45, 8);
    d.edit(P::kScale, QString(), Hidden).at(160, 7, 50, 12);
    d.label(P::kSize, u"", Hidden).at(112, 24, 98, 8);
    d.label(P::kSymbolLabel, u"Symbolgröße (mm):", Hidden).at(112, 9, 60, 8);
    d.edit(P::kSymbol, QString(), Hidden).at(175, 7, 35, 12);
    d.label(P::kSymbolNote, u"0 = keine Symbole", Hidden).at(112, 24, 98, 8);
    d.label(P::kNameLabel, u"Schriftgröße (mm):", Hidden).at(112, 9, 60, 8);
    d.edit(P::kNameFont, QString(), Hidden).at(175, 7, 35, 12);
    d.label(P::kMaxNameLabel, u"Größte Namenslänge:", Hidden).at(112, 27, 60, 8);
    d.edit(P::kMaxName, QString(), Hidden).at(175, 25, 25, 12);
    d.spin(P::kMaxNameSpin, Hidden).at(200, 25, 10, 12);
    d.label(P::kHeightLabel, u"Schriftgröße (mm):", Hidden).at(112, 9, 60, 8);
    d.edit(P::kHeightFont, QString(), Hidden).at(175, 7, 35, 12);
    d.label(P::kDecimalsLabel, u"Nachkommastellen:", Hidden).at(112, 27, 60, 8);
    d.edit(P::kDecimals, QString(), Hidden).at(175, 25, 25, 12);
    d.spin(P::kDecimalsSpin, Hidden).at(200, 25, 10, 12);
    for (const Layer& layer : layers) {
        // DoDataExchange uses the same condition, so a scale edit is exchanged exactly when it was
        // created here from the same table.
        if (layer.figure == Figure::None || layer.controls.size() != 3) continue;
        d.label(int(layer.controls[0]), u"Maßstab 1 :", Hidden).at(112, 9, 45, 8);
        d.edit(int(layer.controls[1]), QString(), Hidden).at(160, 7, 50, 12);
        d.label(int(layer.controls[2]), u"", Hidden).at(112, 24, 98, 30);
    }
    d.defButton(IDOK, u"Plan &erzeugen").at(80, 167, 70, 14);
    d.button(IDCANCEL, u"&Schließen").at(153, 167, 57, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxGraphPageLayers, KxStepPage)
    .onControl(kxm::EN_CHANGE, KxGraphPageLayers::kScale, &KxGraphPageLayers::OnScaleChanged)
    .on(kxm::ListClick, &KxGraphPageLayers::OnLayerSelected)
    .on(kxm::ListCheck, &KxGraphPageLayers::OnLayerCheckChanged);

// The layer table is referenced, not copied, and must outlive the page. There is one figure scale
// text per row, so a row number indexes both without conversion.
KxGraphPageLayers::KxGraphPageLayers(unsigned templateId, QString section, QString cancelTrace,
                                     std::span<const Layer> layers)
    : KxStepPage(templateId), m_section(std::move(section)), m_cancelTrace(std::move(cancelTrace)), m_layers(layers),
      m_figureScales(layers.size())
{}

KxGraphPageLayers::~KxGraphPageLayers()
{
    // The list's window is destroyed here, before the unique_ptr releases the object that stands
    // for it.
    if (m_list) m_list->DestroyWindow();
}

bool KxGraphPageLayers::OnInitDialog()
{
    // This default remains when there is no network or the network gives no positive scale.
    // Without a network the plot width and height stay 0, so the size text reads 0.0 x 0.0 cm.
    m_scale = QStringLiteral("1000");
    if (m_pNetwork) {
        const double scale = m_pNetwork->GetPlotScale(m_plotWidth, m_plotHeight, true);
        if (scale > 0) m_scale = KxDrawBase::FormatScale(scale, 0);
    }
    m_symbol = QStringLiteral("3.0");
    m_nameFont = QStringLiteral("2.5");
    m_maxName = QStringLiteral("8");
    m_heightFont = QStringLiteral("2.5");
    m_decimals = QStringLiteral("2");
    for (std::size_t row = 0; row < m_layers.size(); ++row)
        m_figureScales[row] = m_layers[row].figure == Figure::None ? QString() : QStringLiteral("1.0");
    // The defaults must be set before these calls, which get the members by address and may
    // replace them. The plan scale and the figure scales have no key here, so they start afresh at
    // each initialisation.
    LoadINI(QStringLiteral("SYMSIZE"), &m_symbol);
    LoadINI(QStringLiteral("PHEIGHT"), &m_nameFont);
    LoadINI(QStringLiteral("MAXNAME"), &m_maxName);
    LoadINI(QStringLiteral("HHEIGHT"), &m_heightFont);
    LoadINI(QStringLiteral("HPRECIS"), &m_decimals);
    LoadINI(2, m_section);
    const bool focus = KxStepPage::OnInitDialog();
    // The list is made once, so a repeated initialisation keeps the user's ticks. It is stored
    // only if its window could be created, hence a non-null m_list means a usable list.
    if (!m_list) {
        auto list = std::make_unique<KxListCtrl>();
        if (list->Create(kList, this, nullptr, 1)) {
            list->SetTitle(QStringLiteral("Zu erzeugende Ebenen"), 1);
            list->SetListMode(1, 1);
            for (std::size_t row = 0; row < m_layers.size(); ++row)
                list->InsertItem(static_cast<int>(row), QString::fromUtf16(m_layers[row].text),
                                 static_cast<std::uint64_t>(row), m_layers[row].ticked ? 1 : 0);
            m_list = std::move(list);
        }
    }
    // Shows the controls of the scale row, which the template created hidden. This and the
    // following steps work on the dialog's controls and therefore come after the base
    // initialisation.
    SelectRow(0);
    OnScaleChanged();
    const struct
    {
        unsigned id;
        int upper;
        const QString& value;
    } spins[] = {{kMaxNameSpin, KxPointArray::GetNameMaxLen(), m_maxName}, {kDecimalsSpin, 5, m_decimals}};
    for (const auto& s : spins)
        if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(int(s.id)))) {
            // Name length runs from 1 to the longest point name allowed, decimals from 1 to 5.
            spin->SetRange(1, s.upper);
            spin->SetPos(s.value.toInt());
        }
    return focus;
}

bool KxGraphPageLayers::OnSetActive()
{
    if (!KxStepPage::OnSetActive()) return false;
    // GeneratePlan renames this button while it draws, so its normal text is put back whenever the
    // page becomes active.
    SetDlgItemText(IDOK, QStringLiteral("Plan &erzeugen"));
    ShowLayerParams();
    const KxStepDialog* wizard = GetStepDialog();
    // Once the result step is valid, each activation sets the ticks of the figure rows to their
    // availability, replacing what the user ticked there. Before that, or with a result step of
    // -1, the ticks are left alone.
    if (wizard && m_resultStep >= 0 && wizard->GetValid(m_resultStep))
        for (std::size_t row = 0; row < m_layers.size(); ++row)
            if (m_layers[row].figure != Figure::None) UpdateFigureRow(static_cast<int>(row), true);
    return true;
}

void KxGraphPageLayers::SelectRow(int row)
{
    // With 13 layers, row 20 becomes 12 and row -1 becomes 0. The table must not be empty, or the
    // upper limit would lie below the lower one.
    m_current = std::clamp(row, 0, static_cast<int>(m_layers.size()) - 1);
    if (m_list) m_list->SetCurSel(m_current);
    ShowLayerParams();
}

// Goes through every row rather than just the old and new ones, so the result doesn't depend on
// what was visible before. The figure rows are then refreshed without touching their ticks.
void KxGraphPageLayers::ShowLayerParams()
{
    for (std::size_t row = 0; row < m_layers.size(); ++row) {
        const bool shown = static_cast<int>(row) == m_current;
        for (const unsigned id : kxgraphpagelayers::CommonControls(static_cast<int>(row)))
            if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(shown ? 5 : 0);
        for (const unsigned id : m_layers[row].controls)
            if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(shown ? 5 : 0);
    }
    for (std::size_t row = 0; row < m_layers.size(); ++row)
        if (m_layers[row].figure != Figure::None) UpdateFigureRow(static_cast<int>(row), false);
}

// Also protects FigureText, which uses the Geo facade without a check of its own and is called
// only for available figures.
bool KxGraphPageLayers::HasDisplacementVectors() const
{
    if (!m_pNetwork) return false;
    const auto* geo = dynamic_cast<const KxGeo*>(m_pNetwork->GetProject().GetFacade(KxCoorFacadeKind::Geo));
    return geo && geo->GetVectorCount() > 0;
}

// Plan and height figures of a pair depend on the same count: if ellipses exist, the height errors
// are available too. Without a network nothing is.
bool KxGraphPageLayers::Available(Figure figure) const
{
    if (!m_pNetwork) return false;
    switch (figure) {
    case Figure::Ellipses:
    case Figure::HeightErrors:
        return m_pNetwork->GetEllipseCount() > 0;
    case Figure::Displacements:
    case Figure::HeightDisplacements:
        return HasDisplacementVectors();
    case Figure::Reliability:
    case Figure::VerticalReliability:
        return m_pNetwork->GetReliabilityCount() > 0;
    case Figure::None:
        break;
    }
    return false;
}

QString KxGraphPageLayers::FigureText(Figure figure) const
{
    // Values are shown in mm with two decimals fewer than the setting, but never fewer than 0.
    // With a setting of 4, 0.01234 m appears as 12.34 mm; a setting of 1 gives -1, which is raised
    // to 0.
    const int decimals = KxCoreServices::Get().GetDecimals(0) - 2;
    auto mm = [decimals](double metres) { return FormatDouble(metres * 1000, std::max(decimals, 0)); };
    auto reliable = [&mm](double metres) {
        // The comparison is made on the value in metres, before the conversion to mm would change
        // the marker.
        return metres == kxgraphpagelayers::kInfinite ? QStringLiteral("unendlich")
                                                      : mm(metres) + QStringLiteral(" mm");
    };
    // Needs a network. UpdateFigureRow asks Available first, which returns false when there is
    // none.
    const KxNetwork& n = *m_pNetwork;
    switch (figure) {
    case Figure::Ellipses:
        return QStringLiteral("Große Halbachse: Mittel = %1 mm, Maximum = %2 mm")
            .arg(mm(n.GetEllipseAverage(true)), mm(n.GetEllipseMaximum(true)));
    case Figure::HeightErrors:
        return QStringLiteral("Höhenfehler: Mittel = %1 mm, Maximum = %2 mm")
            .arg(mm(n.GetEllipseAverage(false)), mm(n.GetEllipseMaximum(false)));
    case Figure::Displacements:
    case Figure::HeightDisplacements: {
        const bool plan = figure == Figure::Displacements;
        const auto* geo = dynamic_cast<const KxGeo*>(n.GetProject().GetFacade(KxCoorFacadeKind::Geo));
        const auto [average, maximum] = kxgraphpagelayers::VectorSizes(*geo, plan);
        return (plan ? QStringLiteral("Vektorlänge: Mittel = %1 mm, Maximum = %2 mm")
                     : QStringLiteral("Höhenverschiebung: Mittel = %1 mm, Maximum = %2 mm"))
            .arg(mm(average), mm(maximum));
    }
    case Figure::Reliability:
        return QStringLiteral("Große Halbachse: Mittel = %1, Maximum = %2")
            .arg(reliable(n.GetReliabilityAverage(true)), reliable(n.GetReliabilityMaximum(true)));
    case Figure::VerticalReliability:
        return QStringLiteral("Zuverlässigkeit der Höhe: Mittel = %1, Maximum = %2")
            .arg(reliable(n.GetReliabilityAverage(false)), reliable(n.GetReliabilityMaximum(false)));
    case Figure::None:
        break;
    }
    return {};
}

// The tick can be set for any figure row, but text and enabling are updated only for the current
// one. The other rows catch up when they are selected, because ShowLayerParams calls this again.
void KxGraphPageLayers::UpdateFigureRow(int row, bool setTick)
{
    const Layer& layer = m_layers[static_cast<std::size_t>(row)];
    const bool available = Available(layer.figure);
    if (setTick && m_list) m_list->SetCheck(row, available ? 1 : 0);
    if (row != m_current) return;
    if (available && layer.controls.size() == 3) SetDlgItemText(int(layer.controls[2]), FigureText(layer.figure));
    for (const unsigned id : layer.controls)
        if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(available);
}

void KxGraphPageLayers::OnScaleChanged()
{
    const double n = GetDouble(GetDlgItemText(kScale));
    // While a number is still being typed it may be out of range; the last size text then stays.
    if (n < 10 || n >= 1000000) return;
    // The factor 100 turns metres into centimetres: a network 250 m wide at 1 : 1000 gives 100 /
    // 1000 * 250 = 25.0 cm.
    SetDlgItemText(kSize, QString::asprintf("Größe ca. %.1f x %.1f cm", 100 / n * m_plotWidth, 100 / n * m_plotHeight));
}

kxw::LRESULT KxGraphPageLayers::OnLayerSelected(kxw::ListClick click, kxw::LPARAM)
{
    // Clicks beside the rows are ignored here, since SelectRow would clamp them to the first or
    // last row.
    if (click.row >= 0 && click.row < static_cast<int>(m_layers.size())) SelectRow(click.row);
    return 0;
}

void KxGraphPageLayers::OnLayerCheckChanged(kxw::WPARAM wParam, kxw::LPARAM)
{
    if (wParam < 0 || !m_list) return;
    const kxw::ListCheck change = kxw::ListCheck::decode(wParam);
    const int row = change.row;
    // The scale row can't be switched off; its tick is set again at once.
    if (row == 0 && change.state == 0) {
        m_list->SetCheck(0, 1);
        return;
    }
    // Symbols and names may not both be off. If names are already off and symbols are unticked,
    // symbols come back; if symbols are off and names are unticked, symbols are ticked in their
    // place and names stay off.
    if ((row == 1 || row == 2) && change.state == 0 && m_list->GetCheck(row == 1 ? 2 : 1) != 1) {
        m_list->SetCheck(1, 1);
        return;
    }
    if (row < 0 || row >= static_cast<int>(m_layers.size())) return;
    const Figure figure = m_layers[static_cast<std::size_t>(row)].figure;
    const bool displacement = figure == Figure::Displacements || figure == Figure::HeightDisplacements;
    // A displacement row ticked without any vectors is unticked again. Rows of other figures are
    // not tested here.
    if (displacement && change.state == 1 && !HasDisplacementVectors()) m_list->SetCheck(row, 0);
}

void KxGraphPageLayers::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kScale, m_scale);
    kxw::DDX_Text(dx, kSymbol, m_symbol);
    kxw::DDX_Text(dx, kNameFont, m_nameFont);
    kxw::DDX_Text(dx, kMaxName, m_maxName);
    kxw::DDX_Text(dx, kHeightFont, m_heightFont);
    kxw::DDX_Text(dx, kDecimals, m_decimals);
    // The scale texts of all figure rows are exchanged, including those whose edits are hidden, so
    // OnOK can check rows the user isn't looking at.
    for (std::size_t row = 0; row < m_layers.size(); ++row)
        if (m_layers[row].figure != Figure::None && m_layers[row].controls.size() == 3)
            kxw::DDX_Text(dx, int(m_layers[row].controls[1]), m_figureScales[row]);
}

bool KxGraphPageLayers::Ticked(int row) const
{
    return m_list && m_list->GetCheck(row) == 1;
}

double KxGraphPageLayers::FigureScale(int row) const
{
    // A text of "2.5" gives 2.5 when the row is ticked; an unticked row gives 0 whatever its text
    // says.
    return Ticked(row) ? GetDouble(m_figureScales[static_cast<std::size_t>(row)]) : 0.0;
}

double KxGraphPageLayers::PlanScale() const
{
    // The edit holds n of 1 : n, so "1000" becomes 0.001.
    return 1 / GetDouble(m_scale);
}

double KxGraphPageLayers::Size(unsigned id) const
{
    switch (id) {
    case kSymbol:
        return GetDouble(m_symbol);
    case kNameFont:
        return GetDouble(m_nameFont);
    case kHeightFont:
        return GetDouble(m_heightFont);
    default:
        return 0;
    }
}

int KxGraphPageLayers::Decimals() const
{
    // Text that isn't a whole number yields 0.
    return m_decimals.trimmed().toInt();
}

std::vector<bool> KxGraphPageLayers::Switches() const
{
    // One entry per layer in table order, the common rows included, so the plan routine must count
    // rows as the table does.
    std::vector<bool> switches(m_layers.size());
    for (std::size_t row = 0; row < m_layers.size(); ++row)
        switches[row] = Ticked(static_cast<int>(row));
    return switches;
}

void KxGraphPageLayers::OnOK()
{
    // During drawing this button serves as the abort button, so a click must not confirm the page
    // a second time.
    if (IsProcessStarted()) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true)) return;
    // Holds the first row with a bad scale, or -1. The plan scale is tested first and belongs to
    // row 0; figure rows count only when ticked, so a bad text in an unticked row doesn't block
    // the page.
    int offending = GetDouble(m_scale) < kxgraphpagelayers::kLeastScale ? 0 : -1;
    for (std::size_t row = 0; offending < 0 && row < m_layers.size(); ++row)
        if (m_layers[row].figure != Figure::None && Ticked(static_cast<int>(row)) &&
            GetDouble(m_figureScales[row]) < kxgraphpagelayers::kLeastScale)
            offending = static_cast<int>(row);
    if (offending >= 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        // Selecting the row brings the rejected edit into view; the page stays unconfirmed by this
        // attempt and nothing is saved.
        SelectRow(offending);
        return;
    }
    // Set before the base class continues, because GeneratePlan returns at once without it.
    m_confirmed = true;
    SaveINI(1);
    KxStepPage::OnOK();
}

void KxGraphPageLayers::OnCancel()
{
    KxStepDialog* wizard = GetStepDialog();
    kxw::Trace(m_cancelTrace, static_cast<const void*>(wizard));
    // Cancelling is left to the wizard as a whole; a page without one only writes the trace.
    if (wizard) wizard->OnCancel();
}

void KxGraphPageLayers::GeneratePlan()
{
    if (!m_confirmed || !m_pNetwork || !m_pSheets) return;
    // From here until the page is activated again the button offers to abort, matching the branch
    // at the start of OnOK.
    SetDlgItemText(IDOK, QStringLiteral("&Abbrechen"));
    StartProcess(QString());
    // The count before drawing is the index of the first sheet added: with 3 sheets present, the
    // new ones start at index 3. It is selected only if drawing reported success and really added
    // a sheet.
    const int first = m_pSheets->SheetCount();
    const int built = DrawPlan(*m_pSheets);
    EndProcess();
    if (built == 1 && m_pSheets->SheetCount() > first) m_pSheets->SelectSheet(first);
}
