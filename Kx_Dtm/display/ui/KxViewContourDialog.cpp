/*
 * Drives the dialog in which the equidistant and individual contour lines of a terrain model are
 * set up. The caller constructs it, passes values to SetContourData, and collects the results from
 * GetContourData and DensityFactor once the dialog has closed. In between the members hold the
 * state: a handler changes a member and calls Refresh, which enables or hides the controls and
 * writes the members back into them. The colour swatches are not controls that draw themselves;
 * they are painted and hit-tested over hidden placeholder pictures. The level list is different
 * again: its rows are read into m_levels when OK is pressed.
 */
#include "display/ui/KxViewContourDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace kxviewcontourdialog
{
constexpr unsigned kDensityString = 18270;
constexpr unsigned kColumnString = 18271;
constexpr unsigned kButtonTipsString = 18272;
// Refresh fills the two placeholders in this order: density factor, then resulting distance. A
// text registered under the same id has to keep both, in this order and as floating-point formats.
const char16_t* const kDensityMessage =
    u"Der aktuelle Dichtefaktor von %.3f ergibt einen Abstand der Höhenlinien von %.3f m.";
const char16_t* const kColumnText = u"Höhenlinien";
// One string holds both tool tips. OnInitDialog splits it at the bar, giving the first part to the
// denser button and the second to the wider one.
const char16_t* const kButtonTipsText = u"Höhenlinien dichter|Höhenlinien weiter";
const QString kSection = QStringLiteral("KxViewContour");
const QString kOldSection = QStringLiteral("DtmContourDialog");
const QString kKey = QStringLiteral("DTMCONTOURVIEW");
/// The smallest interval the edit takes (m).
constexpr double kLeastInterval = 1e-5;
/// A disabled swatch.
constexpr std::uint32_t kDisabledGrey = 0x606060;

QString ContourText(unsigned id, const char16_t* fallback)
{
    return kxframework::Text(id, QString::fromUtf16(fallback));
}

/// The stored contour text: the new section's, else (once, until the new one is written) the old section's.
QString StoredContourText()
{
    // Without an application object or its persistence the result is an empty text, and
    // SetContourData then keeps exactly what its caller passed.
    KxWinApp* app = KxWinApp::Current();
    KxPersistence* persist = app ? app->GetPersist() : nullptr;
    QString text;
    if (!persist) return text;
    persist->LoadKey(1, kSection, kKey, &text);
    if (text.isEmpty()) persist->LoadKey(1, kOldSection, kKey, &text);
    return text;
}
} // namespace kxviewcontourdialog

KXW_REGISTER_RESOURCES(KxViewContourDialog)
{
    using namespace kxw::tpl;
    using namespace kxviewcontourdialog;
    using D = KxViewContourDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kDensityString, QString::fromUtf16(kDensityMessage));
    r.AddString(module, kColumnString, QString::fromUtf16(kColumnText));
    r.AddString(module, kButtonTipsString, QString::fromUtf16(kButtonTipsText));
    kxw::Dlg d(D::kTemplateId, u"DGM-Höhenlinien");
    d.font(u"Microsoft Sans Serif", 8).size(250, 196);
    d.check(D::kEquidistant, u"&Gleichabständige Höhenlinien", TabStop).at(7, 7, 200, 10);
    d.label(D::kIntervalLabel, u"Abstand der Höhenlinien (m)").at(17, 23, 100, 10);
    d.edit(D::kInterval, u"", TabStop).at(120, 21, 50, 12);
    d.picture(D::kToolBarPlace, kxw::ws::SsBlackFrame, Hidden).at(176, 19, 66, 16);
    d.button(D::kDenser, u"+", TabStop).at(178, 20, 30, 14);
    d.button(D::kWider, u"-", TabStop).at(210, 20, 30, 14);
    d.label(D::kDensityText, u"").at(17, 38, 226, 18);
    d.label(D::kEquidistantColorLabel, u"Farbe").at(17, 62, 40, 10);
    // The swatch pictures are created hidden because they only mark a rectangle. PaintSwatches
    // draws there and OnLButtonDown tests clicks against it, so moving the picture moves both.
    d.picture(D::kEquidistantSwatch, kxw::ws::SsBlackFrame, Hidden).at(60, 58, 60, 16);
    d.check(D::kIndividual, u"&Individuelle Höhenlinien", TabStop).at(7, 82, 200, 10);
    // Reserves the position of the level list; CreateLevelList creates the real control under the
    // same id.
    d.placeholder(D::kLevelList, kxw::Kind::ListView).at(17, 96, 103, 74);
    d.label(D::kRange, u"").at(126, 98, 117, 10);
    d.label(D::kIndividualColorLabel, u"Farbe").at(126, 116, 40, 10);
    d.picture(D::kIndividualSwatch, kxw::ws::SsBlackFrame, Hidden).at(170, 112, 60, 16);
    d.defButton(IDOK, u"OK").at(100, 176, 50, 14);
    r.AddDialog(module, d);
}

// Both check boxes share one handler, which tells them apart by the control id it receives.
KXW_MAP(KxViewContourDialog, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxViewContourDialog::OnLButtonDown)
    .onCommand(KxViewContourDialog::kEquidistant, &KxViewContourDialog::OnKindChanged)
    .onCommand(KxViewContourDialog::kIndividual, &KxViewContourDialog::OnKindChanged)
    .onCommand(KxViewContourDialog::kDenser, &KxViewContourDialog::OnDenser)
    .onCommand(KxViewContourDialog::kWider, &KxViewContourDialog::OnWider)
    .onControl(kxm::EN_CHANGE, KxViewContourDialog::kInterval, &KxViewContourDialog::OnIntervalChanged);

// The stored text is read here and not first in OnInitDialog, because SetContourData needs it and
// can run before the window exists. The settings are copied into m_model, so later changes to the
// caller's object do not reach the text saved in OnDestroy.
KxViewContourDialog::KxViewContourDialog(const KxDtmViewSettings& model, double lowest, double highest,
                                         double density, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_model(model), m_lowest(lowest), m_highest(highest), m_density(density),
      m_settingsText(kxviewcontourdialog::StoredContourText())
{}

KxViewContourDialog::~KxViewContourDialog() = default;

void KxViewContourDialog::SetContourData(int flags, double interval, std::int32_t color1,
                                         const std::vector<double>& levels, std::int32_t color2)
{
    m_flags = flags;
    m_interval = interval;
    m_color1 = color1;
    m_levels = levels;
    m_color2 = color2;
    // With nothing stored, the caller's values stand as they are, even a negative interval.
    if (m_settingsText.isEmpty()) return;
    KxDtmViewSettings stored;
    // The text is parsed into a temporary object so that each value can be taken over separately.
    // For example, flags 2, interval -1 and a filled level list take just the interval from the
    // stored text. Both colours stay as passed.
    stored.SetContourViewParams(m_settingsText);
    if (m_interval < 0.0) m_interval = stored.contourInterval;
    if (m_flags <= 0) m_flags = stored.contourFlags;
    if (m_levels.empty()) m_levels = stored.individualLevels;
}

void KxViewContourDialog::GetContourData(int& flags, double& interval, std::int32_t& color1,
                                         std::vector<double>& levels, std::int32_t& color2) const
{
    flags = m_flags;
    interval = m_interval;
    color1 = m_color1;
    levels = m_levels;
    color2 = m_color2;
}

bool KxViewContourDialog::OnInitDialog()
{
    using namespace kxviewcontourdialog;
    LoadINI(kKey, &m_settingsText);
    LoadINI(1, kSection);
    KxDialog::OnInitDialog();
    SetTextOf(kRange, kxw::Format(QStringLiteral("(%.3f ... %.3f)"), m_lowest, m_highest));
    CreateLevelList();
    // Splitting can yield fewer parts than there are buttons; the loop then ends early and leaves
    // the remaining button without a tip.
    const QStringList tips = ContourText(kButtonTipsString, kButtonTipsText).split(u'|');
    const int buttons[2] = {kDenser, kWider};
    for (int k = 0; k < 2 && k < tips.size(); ++k)
        if (kxw::Wnd* button = GetDlgItem(buttons[k]); button && button->GetWidget())
            button->GetWidget()->setToolTip(tips[k]);
    // The text has to be set before Refresh, whose UpdateData(false) copies it into the edit. An
    // interval of 1.25 appears as "1.250".
    m_intervalText = kxw::Format(QStringLiteral("%.3f"), m_interval);
    // The callback captures this, so the filter must not outlive the dialog. m_pEvents owns it
    // and, as the last member declared, is destroyed first.
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintSwatches(painter); }, true);
    // Comes last because it needs the list and the interval text, and because it sets
    // m_initialised. Until then, notifications from the edit and the check boxes are ignored.
    Refresh();
    return true;
}

void KxViewContourDialog::CreateLevelList()
{
    using namespace kxviewcontourdialog;
    m_pLevels = std::make_unique<KxListCtrl>();
    if (!m_pLevels->Create(unsigned(kLevelList), this, nullptr)) {
        // A null pointer marks the missing list; Refresh and ReadLevels test for it.
        m_pLevels.reset();
        return;
    }
    m_pLevels->SetTitle(ContourText(kColumnString, kColumnText), 1.0);
    m_pLevels->SetDisplayStyle(1);
    m_pLevels->SetListMode(2, 0);
    m_pLevels->ShowTooltips(nullptr, 1);
    m_pLevels->EnableEdit(ContourText(kColumnString, kColumnText), nullptr, 2, 1, 1);
    int row = 0;
    // Levels 100 and 105.5 give the rows "100.000" and "105.500". ReadLevels parses this text
    // again, so levels come back with three decimals.
    for (const double level : m_levels) {
        m_pLevels->InsertItem(row, kxw::Format(QStringLiteral("%.3f"), level), static_cast<std::uint64_t>(row));
        ++row;
    }
    // The extra empty row is where a further level can be typed. ReadLevels skips it if it stays
    // blank.
    m_pLevels->InsertItem(row, QString(), static_cast<std::uint64_t>(row));
    m_pLevels->SetCurSel(0);
}

void KxViewContourDialog::Refresh()
{
    using namespace kxviewcontourdialog;
    // Writing to the controls can raise the same notifications as user input. The cleared flag
    // makes OnKindChanged and OnIntervalChanged return at once, so that Refresh does not call
    // itself again through them.
    m_initialised = false;
    // The distance shown is the interval divided by the density factor: interval 1.0 with factor
    // 2.0 gives 0.500 m.
    SetTextOf(kDensityText, kxw::Format(ContourText(kDensityString, kDensityMessage), m_density, m_interval / m_density));
    const bool equidistant = (m_flags & 1) != 0;
    const bool individual = (m_flags & 2) != 0;
    for (const int id : {kIntervalLabel, kInterval, kDensityText, kEquidistantColorLabel, kEquidistantSwatch, kDenser,
                         kWider})
        EnableControl(id, equidistant);
    for (const int id : {kRange, kIndividualColorLabel, kIndividualSwatch})
        EnableControl(id, individual);
    if (m_pLevels) m_pLevels->ShowWindow(individual ? kxm::SW_SHOW : kxm::SW_HIDE);
    UpdateData(false);
    Invalidate();
    m_initialised = true;
}

void KxViewContourDialog::EnableControl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// Translates between the m_flags bits and the two check boxes. m_flags is rebuilt only when
// saving, and from these two bits alone; when loading it stays untouched.
void KxViewContourDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    int equidistant = (m_flags & 1) ? 1 : 0;
    int individual = (m_flags & 2) ? 1 : 0;
    kxw::DDX_Check(dx, kEquidistant, equidistant);
    kxw::DDX_Check(dx, kIndividual, individual);
    kxw::DDX_Text(dx, kInterval, m_intervalText);
    if (dx.m_bSaveAndValidate) m_flags = (equidistant ? 1 : 0) | (individual ? 2 : 0);
}

void KxViewContourDialog::OnKindChanged(unsigned id)
{
    if (!m_initialised) return;
    UpdateData(true);
    // One kind of contours stays on: switching off the last one switches on the other.
    if (m_flags == 0) m_flags = static_cast<int>(id) == kEquidistant ? 2 : 1;
    Refresh();
}

// The interval itself does not change; the factor doubles and so halves the distance shown. The
// caller gets the two values separately.
void KxViewContourDialog::OnDenser()
{
    m_density *= 2.0;
    Refresh();
}

void KxViewContourDialog::OnWider()
{
    m_density /= 2.0;
    Refresh();
}

void KxViewContourDialog::OnIntervalChanged()
{
    if (!m_initialised) return;
    UpdateData(true);
    // The sign is dropped, so -2.5 counts as 2.5. Values up to kLeastInterval, such as the 0 while
    // "0.5" is being typed, leave the last valid interval in force, and the edit keeps the typed
    // text because m_intervalText is not reformatted.
    const double typed = std::fabs(GetDouble(m_intervalText));
    if (typed > kxviewcontourdialog::kLeastInterval) m_interval = typed;
    Refresh();
}

// Returns the swatch in client coordinates, the system that clicks and painting use. A missing
// control gives an empty rectangle, which contains no point and is skipped when painting.
QRect KxViewContourDialog::SwatchRect(int id) const
{
    const kxw::Wnd* swatch = GetDlgItem(id);
    return swatch ? ScreenToClient(swatch->GetWindowRect()) : QRect();
}

void KxViewContourDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The low word holds x and the next word y. The conversion to short preserves negative
    // coordinates.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    const struct
    {
        int id;
        // Points at the member itself, so ChooseColor changes the dialog's state directly.
        std::int32_t* color;
    } swatches[2] = {{kEquidistantSwatch, &m_color1}, {kIndividualSwatch, &m_color2}};
    for (const auto& swatch : swatches) {
        const kxw::Wnd* control = GetDlgItem(swatch.id);
        if (!control || !control->IsWindowEnabled() || !SwatchRect(swatch.id).contains(at)) continue;
        ChooseColor(*swatch.color);
        return;
    }
}

void KxViewContourDialog::ChooseColor(std::int32_t& color)
{
    KxWinApp* app = KxWinApp::Current();
    // A negative colour means none is set; the colour query then starts from black. The result is
    // masked to 24 bits, so a chosen colour is never negative.
    auto chosen = static_cast<std::uint32_t>(color < 0 ? 0 : color);
    if (!app || app->QueryColor(&chosen, 0, nullptr, this) != 1) return;
    color = static_cast<std::int32_t>(chosen & 0xFFFFFF);
    Invalidate();
}

void KxViewContourDialog::PaintSwatches(QPainter& painter) const
{
    KxLayers* layers = KxCoreServices::Get().FindLayers();
    const std::uint32_t background = layers ? layers->GetBkColor() : 0xFFFFFF;
    const struct
    {
        int id;
        std::int32_t color;
    } swatches[2] = {{kEquidistantSwatch, m_color1}, {kIndividualSwatch, m_color2}};
    for (const auto& swatch : swatches) {
        const QRect area = SwatchRect(swatch.id);
        const kxw::Wnd* control = GetDlgItem(swatch.id);
        if (area.isEmpty() || !control) continue;
        if (!control->IsWindowEnabled()) {
            painter.fillRect(area, kxw::ColorFromRef(kxviewcontourdialog::kDisabledGrey));
            continue;
        }
        const auto color = static_cast<std::uint32_t>(swatch.color < 0 ? 0 : swatch.color);
        // The colour is drawn as its contrast variant against the background, while the member
        // keeps the chosen value. Without layers the background is white.
        const std::uint32_t shown = layers ? layers->GetContrast(color) : KxLayer::GetContrast(color, background);
        painter.fillRect(area, kxw::ColorFromRef(background));
        // The inset leaves a margin of background, 6 pixels at the sides and 4 above and below,
        // around the colour.
        painter.fillRect(area.adjusted(6, 4, -6, -4), kxw::ColorFromRef(shown));
    }
}

std::vector<double> KxViewContourDialog::ReadLevels()
{
    std::vector<double> levels;
    for (int row = 0; m_pLevels && row < m_pLevels->GetItemCount(); ++row) {
        const QString text = m_pLevels->GetItemText(row, 0).trimmed();
        if (!text.isEmpty()) levels.push_back(GetDouble(text));
    }
    return levels;
}

void KxViewContourDialog::OnOK()
{
    // If the transfer fails the dialog stays open and m_levels keeps its old content.
    if (!UpdateData(true)) return;
    m_levels = ReadLevels();
    EndDialog(IDOK);
}

void KxViewContourDialog::OnDestroy()
{
    // The stored text is the model's as it was before this dialog: the model takes the results only afterwards.
    m_settingsText = m_model.GetContourViewParams();
    // Has to follow the assignment above, since m_settingsText is the member that is bound to the
    // stored key.
    SaveINI(1);
    KxDialog::OnDestroy();
}
