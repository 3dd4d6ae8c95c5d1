/*
 * Runs the small modal dialog for the profile view settings, entered through AskView, which is
 * registered together with the dialog's resources. AskView copies the values into the public
 * members, runs the dialog and copies them back. Inside, m_colourMode steers the swatch: the box
 * handler writes it, ShowSwatch shows or hides the control, and painting and clicking do nothing
 * unless it is 0. The check box goes through the data exchange, while the handlers write colour
 * and mode directly.
 */
#include "profile/ui/KxProfViewDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfViewChoice.h"

#include <QPainter>
#include <QStringList>

namespace kxprofviewdialog
{
/// The two entries of the colour box (string 18368).
constexpr int kModesText = 18368;

// Copies back only after OK, so a cancelled dialog leaves the values as they came, even if a
// colour was already picked in it.
bool AskView(KxProfViewChoice::Values& values)
{
    KxProfViewDialog dialog(nullptr);
    dialog.m_profileColour = values.colour;
    dialog.m_showStations = values.showStations;
    dialog.m_colourMode = values.colourMode;
    if (dialog.DoModal() != IDOK) return false;
    values.colour = dialog.m_profileColour;
    values.showStations = dialog.m_showStations;
    values.colourMode = dialog.m_colourMode;
    return true;
}
} // namespace kxprofviewdialog

KXW_REGISTER_RESOURCES(KxProfViewDialog)
{
    using namespace kxw::tpl;
    using D = KxProfViewDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Ansicht der Profile");
    d.font(u"Microsoft Sans Serif", 8).size(142, 56);
    d.label(-1, u"&Farbe").at(7, 9, 30, 10);
    d.dropList(D::kColourMode).at(40, 7, 60, 40);
    d.picture(D::kSwatch, kxw::ws::SsBlackFrame).at(105, 6, 30, 14);
    d.check(D::kShowStations, u"&Stationen zeigen", TabStop).at(7, 24, 100, 10);
    d.defButton(IDOK, u"OK").at(46, 38, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, kxprofviewdialog::kModesText, QString::fromUtf8("Einheitlich|Von Achse"));
    KxProfViewChoice::SetAsker(kxprofviewdialog::AskView);
}

KXW_MAP(KxProfViewDialog, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxProfViewDialog::OnLButtonDown)
    .onControl(kxm::CBN_SELENDOK, KxProfViewDialog::kColourMode, &KxProfViewDialog::OnModeChosen);

KxProfViewDialog::KxProfViewDialog(kxw::Wnd* parent) : KxDialog(kTemplateId, parent)
{
    // Without layers the background keeps its white default.
    KxLayers* layers = KxCoreServices::Get().FindLayers();
    if (layers) m_background = layers->GetBkColor();
}

KxProfViewDialog::~KxProfViewDialog() = default;

bool KxProfViewDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kColourMode)) {
        const QString modes =
            kxw::ResourceRegistry::Instance().FindString(kxprofviewdialog::kModesText).value_or(QString());
        for (const QString& mode : modes.split(QLatin1Char('|')))
            box->AddString(mode);
        // The entries follow the order of the text, so 0 is the one colour and 1 the alignment's;
        // a mode other than 1 is shown as entry 0.
        box->SetCurSel(m_colourMode == 1 ? 1 : 0);
    }
    // The callback captures this, so the object returned is kept in a member and ends with the
    // dialog.
    m_pEvents = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintSwatch(painter); }, true);
    ShowSwatch();
    return true;
}

void KxProfViewDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kShowStations, m_showStations);
}

void KxProfViewDialog::OnOK()
{
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void KxProfViewDialog::OnModeChosen()
{
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kColourMode)) m_colourMode = box->GetCurSel() == 1 ? 1 : 0;
    ShowSwatch();
}

void KxProfViewDialog::ShowSwatch()
{
    if (kxw::Wnd* swatch = GetDlgItem(kSwatch)) swatch->ShowWindow(m_colourMode == 0 ? kxm::SW_SHOW : kxm::SW_HIDE);
    // PaintSwatch draws the colours, not the control itself, so a change of mode needs a repaint.
    Invalidate();
}

QRect KxProfViewDialog::SwatchRect() const
{
    const kxw::Wnd* swatch = GetDlgItem(kSwatch);
    return swatch ? ScreenToClient(swatch->GetWindowRect()) : QRect();
}

void KxProfViewDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The casts to short keep the sign of both halves: 0x00140078 gives x 120 and y 20, and a half
    // of 0xFFFF gives -1.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    if (m_colourMode != 0 || !SwatchRect().contains(at)) return;
    KxWinApp* app = KxWinApp::Current();
    std::uint32_t colour = m_profileColour;
    // The query works on a copy, so the profile colour changes only when the result is 1.
    if (!app || app->QueryColor(&colour, 0, nullptr, this) != 1) return;
    m_profileColour = colour & 0xFFFFFF;
    Invalidate();
}

void KxProfViewDialog::PaintSwatch(QPainter& painter) const
{
    if (m_colourMode != 0) return;
    const QRect area = SwatchRect();
    if (area.isEmpty()) return;
    painter.fillRect(area, kxw::ColorFromRef(m_background));
    // An area 40 wide starting at x 0 gives an inner rectangle from 5 to 34, with the two lines at
    // x 28 and 30.
    const QRect inner = area.adjusted(5, 3, -5, -3);
    painter.fillRect(inner, kxw::ColorFromRef(m_profileColour));
    painter.setPen(kxw::ColorFromRef(KxLayer::GetContrast(m_profileColour, m_background)));
    for (const int left : {6, 4})
        painter.drawLine(inner.right() - left, inner.top(), inner.right() - left, inner.bottom());
}
