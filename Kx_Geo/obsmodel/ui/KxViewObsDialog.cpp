/*
 * Lets the user choose which observation kinds are shown and in which colours, with a painted
 * sample for each. LoadSettings fills the members, whether or not the dialog is shown. Show boxes
 * and colour clicks change the members at once and request a repaint, and PaintSamples draws from
 * the members alone. Only OnOK saves, so after closing without it this object still holds the
 * changed values while the stored ones stay as they were.
 */
#include "obsmodel/ui/KxViewObsDialog.h"

#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLayer.h"
#include "obs/KxObsTarget.h"
#include "obsmodel/KxObsPainter.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QPainter>
#include <QWidget>

namespace kxviewobsdialog
{
constexpr double kSampleSize = 1.7;
// Colours are stored as 0x00BBGGRR, so this is blue and the GNSS colour below is green.
constexpr unsigned long kTerrestrialColor = 0xFF0000;
constexpr unsigned long kGnssColor = 0x00FF00;
constexpr unsigned kAllValues = kxObsDistance | kxObsDirection | kxObsHeight;

// Takes red from the lowest byte: 0xFF0000 gives red 0, green 0, blue 255.
QColor FromColorRef(std::uint32_t colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}
} // namespace kxviewobsdialog

KXW_REGISTER_RESOURCES(KxViewObsDialog)
{
    using Dialog = KxViewObsDialog;
    const char16_t* const labels[Dialog::kKinds] = {u"&Strecken", u"&Richtungen", u"&DH (nivelliert)", u"&Zenitwinkel",
                                                    u"&GNSS-Vektoren"};
    kxw::Dlg d(Dialog::kTemplate, u"Ansicht der Messwerte");
    d.font(u"Microsoft Sans Serif", 8).size(170, 150);
    // Row 3 is left free for the plain label of the other height differences, which have no box of
    // their own; the box in row 2 switches both height samples.
    const int rows[Dialog::kKinds] = {0, 1, 2, 4, 5};
    for (int k = 0; k < Dialog::kKinds; ++k)
        d.check(Dialog::kFirstShow + k, labels[k], kxw::tpl::TabStop).at(7, 7 + 15 * rows[k], 80, 10);
    d.label(-1, u"DH (sonstige)").at(19, 7 + 15 * 3, 68, 10);
    // The heights sample of the regular id range stands in row 3 beside that label, at y = 5 + 45
    // = 50. The levelled sample, with its separate id, takes row 2 beside the box.
    const int samples[Dialog::kKinds] = {0, 1, 3, 4, 5};
    for (int k = 0; k < Dialog::kKinds; ++k)
        d.picture(Dialog::kFirstSample + k, kxw::ws::SsBlackFrame).at(95, 5 + 15 * samples[k], 68, 13);
    d.picture(Dialog::kLevelledSample, kxw::ws::SsBlackFrame).at(95, 5 + 15 * 2, 68, 13);
    d.check(Dialog::kAsObserved, u"&Wie beobachtet", kxw::tpl::TabStop).at(7, 98, 80, 10);
    d.check(Dialog::kPolarPoints, u"&Polarpunkte", kxw::tpl::TabStop).at(7, 112, 80, 10);
    d.defButton(IDOK, u"OK").at(60, 130, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxViewObsDialog, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxViewObsDialog::OnLButtonDown)
    .onCommandRange(KxViewObsDialog::kFirstShow, KxViewObsDialog::kFirstShow + KxViewObsDialog::kKinds - 1,
                    &KxViewObsDialog::OnShowChanged);

KxViewObsDialog::KxViewObsDialog(std::uint32_t background, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_background(background)
{}

// Defined here because deleting the filter needs its complete type.
KxViewObsDialog::~KxViewObsDialog() = default;

void KxViewObsDialog::LoadSettings()
{
    // Later calls return at once, so OnInitDialog keeps what an earlier call loaded.
    if (m_loaded) return;
    m_loaded = true;
    m_colors.fill(kxviewobsdialog::kTerrestrialColor);
    m_colors[kGnss] = kxviewobsdialog::kGnssColor;
    m_show = {1, 1, 0, 0, 1};
    m_asObserved = 1;
    m_polarPoints = 1;
    LoadINI(QStringLiteral("COLOR1"), &m_colors[kDistances]);
    // Key numbers are the kind plus 1: kGnss is 4, hence COLOR5, and the show flags run from SHOW1
    // to SHOW5.
    LoadINI(QStringLiteral("COLOR5"), &m_colors[kGnss]);
    for (int k = 0; k < kKinds; ++k)
        LoadINI(QStringLiteral("SHOW%1").arg(k + 1), &m_show[size_t(k)]);
    LoadINI(QStringLiteral("SHOWOBS"), &m_asObserved);
    LoadINI(QStringLiteral("SHOWPOLAR"), &m_polarPoints);
    LoadINI(1, QStringLiteral("ObsColors"));
    // one colour for all terrestrial kinds; only that of distances is stored
    m_colors[kDirections] = m_colors[kHeights] = m_colors[kZenith] = m_colors[kDistances];
}

bool KxViewObsDialog::OnInitDialog()
{
    // Runs before the base class sets up the dialog, so that the members are filled by then.
    LoadSettings();
    KxDialog::OnInitDialog();
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintSamples(painter); }, true);
    Invalidate();
    return true;
}

void KxViewObsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    for (int k = 0; k < kKinds; ++k)
        kxw::DDX_Check(dx, kFirstShow + k, m_show[size_t(k)]);
    kxw::DDX_Check(dx, kAsObserved, m_asObserved);
    kxw::DDX_Check(dx, kPolarPoints, m_polarPoints);
}

void KxViewObsDialog::OnShowChanged(unsigned)
{
    // The boxes must be read first, since the samples are painted from m_show and not from the
    // controls.
    UpdateData(true);
    Invalidate();
}

void KxViewObsDialog::ChooseColor(int kind)
{
    KxWinApp* app = KxWinApp::Current();
    // A copy of the exact type QueryColor takes; the array holds unsigned long, whose width
    // depends on the platform. The members stay untouched unless the query returns 1.
    auto colour = std::uint32_t(m_colors[size_t(kind)]);
    if (!app || app->QueryColor(&colour, 0, nullptr, this) != 1) return;
    // A terrestrial kind changes all four terrestrial colours together, which keeps the rule that
    // LoadSettings sets up; the GNSS colour is carried over.
    if (kind == kGnss)
        m_colors[kGnss] = colour;
    else
        m_colors = {colour, colour, colour, colour, m_colors[kGnss]};
    Invalidate();
}

void KxViewObsDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // Signed 16-bit halves, x in the lower one, so positions left of or above the client area stay
    // negative.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    for (int k = 0; k < kKinds; ++k) {
        if (GetRectOf(kFirstSample + k).contains(at)) {
            ChooseColor(k);
            return;
        }
    }
    // The levelled sample lies outside the id range of the loop and shares the colour of the
    // height differences.
    if (GetRectOf(kLevelledSample).contains(at)) ChooseColor(kHeights);
}

void KxViewObsDialog::PaintSamples(QPainter& painter) const
{
    const QColor background = kxviewobsdialog::FromColorRef(m_background);
    // The drawn colour is adapted to the background for display only; the stored colour is not
    // changed.
    const auto contrast = [this](int kind) {
        return kxviewobsdialog::FromColorRef(KxLayer::GetContrast(std::uint32_t(m_colors[size_t(kind)]), m_background));
    };
    const auto ends = [this](int id) {
        const QRect box = GetRectOf(id);
        // Keeps the line off the frame: a box with left 10 and width 100 has right 109, so the
        // line runs from 13 to 107.
        return std::pair{QPoint(box.left() + 3, box.center().y()), QPoint(box.right() - 2, box.center().y())};
    };
    // mode and target flags of the solid and (mode 0: none) dotted passes of the terrestrial samples
    const struct
    {
        // A dotted mode is the solid mode of its kind plus 32: 2 gives 34 and 8 gives 40. The
        // levelled sample below likewise uses 36 for the heights mode 4.
        int solid, dotted;
        unsigned flags;
    } passes[kGnss] = {{1, 0, kxviewobsdialog::kAllValues},
                       {2, 34, kxviewobsdialog::kAllValues},
                       {4, 0, kxviewobsdialog::kAllValues},
                       {8, 40, kxObsZenith}};
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int k = 0; k < kKinds; ++k) {
        const int id = kFirstSample + k;
        // Filled before the show flag is tested, so that a hidden kind leaves an empty box instead
        // of its old sample.
        painter.fillRect(GetRectOf(id), background);
        if (!m_show[size_t(k)]) continue;
        const auto [from, to] = ends(id);
        // The solid pen is set anew in each round, because a dotted pass leaves its own pen in the
        // painter.
        painter.setPen(QPen(contrast(k), 1));
        painter.setBrush(contrast(k));
        // Must leave the round here: passes has entries for the four terrestrial kinds only, and
        // kGnss would index past its end.
        if (k == kGnss) {
            KxObsPainter::DrawObsLine(painter, from, to, kxviewobsdialog::kSampleSize);
            continue;
        }
        KxObsPainter::DrawObsSymbol(painter, from, to, kxviewobsdialog::kSampleSize, passes[k].solid, passes[k].flags,
                                    false);
        if (passes[k].dotted == 0) continue;
        painter.setPen(QPen(contrast(k), 1, Qt::DotLine));
        KxObsPainter::DrawObsSymbol(painter, from, to, kxviewobsdialog::kSampleSize, passes[k].dotted, passes[k].flags,
                                    false);
    }
    painter.fillRect(GetRectOf(kLevelledSample), background);
    // Returning is possible because this sample is the last one; it follows the same flag as the
    // other height differences.
    if (!m_show[kHeights]) return;
    const auto [from, to] = ends(kLevelledSample);
    painter.setPen(QPen(contrast(kHeights), 1, Qt::DotLine));
    KxObsPainter::DrawObsSymbol(painter, from, to, kxviewobsdialog::kSampleSize, 36, kxviewobsdialog::kAllValues, true);
}

void KxViewObsDialog::OnOK()
{
    // Takes over the two boxes that have no click handler, as-observed and polar points, along
    // with the show flags; on failure the dialog stays open.
    if (!UpdateData(true)) return;
    SaveINI(1);
    EndDialog(IDOK);
}
