#include "display/ui/KxViewNetDialog.h"

#include "display/KxNetViewSamples.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QPainter>
#include <QWidget>

namespace kxviewnetdialog
{
const char16_t* const kLabels[KxNetViewSettings::kElements] = {
    u"&Anschlusspunkte",    u"&Strecken",         u"R&ichtungen",     u"D&H (nivelliert)", u"DH (sonstige)",
    u"&Zenitwinkel",        u"&GNSS-Basislinien", u"&Fehlerellipsen", u"Höhenfehler",      u"&Zuverlässigkeit Lage",
    u"Zuverlässigkeit Höhe"};
/// Pixels per cm of a display of 96 dots per inch, when no application knows better.
constexpr double kPixelsPerCm = 96 / 2.54;
} // namespace kxviewnetdialog

KXW_REGISTER_RESOURCES(KxViewNetDialog)
{
    using namespace kxw::tpl;
    kxw::Dlg d(KxViewNetDialog::kTemplateId, u"Netzanzeige");
    d.font(u"Microsoft Sans Serif", 8).size(190, 190);
    for (int i = 0; i < KxNetViewSettings::kElements; ++i) {
        d.check(KxViewNetDialog::kFirstCheck + i, kxviewnetdialog::kLabels[i], TabStop).at(7, 7 + 15 * i, 80, 10);
        if (i == KxNetViewSettings::kHeightErrors || i == KxNetViewSettings::kVerticalReliability) continue;
        const int field = KxNetViewSamples::FieldOfElement(i);
        const int rows = field >= 7 ? 2 : 1;
        d.picture(KxViewNetDialog::kFirstField + field, kxw::ws::SsBlackFrame).at(95, 5 + 15 * i, 88, 15 * rows - 2);
    }
    d.defButton(IDOK, u"OK").at(40, 172, 50, 14).button(IDCANCEL, u"Abbrechen").at(100, 172, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxViewNetDialog, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxViewNetDialog::OnLButtonDown)
    .onCommandRange(KxViewNetDialog::kFirstCheck, KxViewNetDialog::kFirstCheck + KxNetViewSettings::kElements - 1,
                    &KxViewNetDialog::OnCheck);

KxViewNetDialog::KxViewNetDialog(int networkKind, std::uint32_t background, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_networkKind(networkKind), m_background(background)
{}

KxViewNetDialog::~KxViewNetDialog() = default;

void KxViewNetDialog::LoadSettings()
{
    if (m_loaded) return;
    m_loaded = true;
    unsigned long observation = 0;
    unsigned long gnss = 0;
    KxNetViewSettings::ObservationColors(&observation, &gnss, m_pPersist);
    m_settings.SetDefaults(observation, gnss);
    m_settings.Register(*this);
    LoadINI(1, KxNetViewSettings::Section());
    m_settings.FinishLoad(m_networkKind);
}

bool KxViewNetDialog::OnInitDialog()
{
    LoadSettings();
    KxDialog::OnInitDialog();
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintSamples(painter); }, true);
    Invalidate();
    return true;
}

void KxViewNetDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    for (int i = 0; i < KxNetViewSettings::kElements; ++i)
        kxw::DDX_Check(dx, kFirstCheck + i, m_settings.show[i]);
}

void KxViewNetDialog::OnCheck(unsigned)
{
    UpdateData(true);
    Invalidate();
}

void KxViewNetDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    for (int field = 0; field < KxNetViewSamples::kFields; ++field) {
        const QRect rect = GetRectOf(kFirstField + field);
        if (!rect.contains(at)) continue;
        const int element = KxNetViewSamples::ElementAt(field, at, rect, m_settings.show);
        KxWinApp* app = KxWinApp::Current();
        auto colour = static_cast<std::uint32_t>(m_settings.colors[element]);
        if (app && app->QueryColor(&colour, 0, nullptr, this) == 1) {
            m_settings.colors[element] = colour;
            Invalidate();
        }
        return;
    }
}

void KxViewNetDialog::PaintSamples(QPainter& painter) const
{
    QRect fields[KxNetViewSamples::kFields];
    for (int field = 0; field < KxNetViewSamples::kFields; ++field)
        fields[field] = GetRectOf(kFirstField + field).adjusted(1, 1, -1, -1);
    KxWinApp* app = KxWinApp::Current();
    const double pixelsPerCm = app ? app->GetPixelPerCMFactor() : kxviewnetdialog::kPixelsPerCm;
    kxw::DC dc(&painter);
    KxNetViewSamples::Paint(dc, fields, m_settings, m_background, kxw::GetSysColor(kxw::COLOR_BTNFACE),
                            pixelsPerCm > 0 ? pixelsPerCm : kxviewnetdialog::kPixelsPerCm);
}

void KxViewNetDialog::OnOK()
{
    if (!UpdateData(true)) return;
    SaveINI(1);
    EndDialog(IDOK);
}
