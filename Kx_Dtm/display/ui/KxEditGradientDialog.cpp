/*
 * Edits one colour ramp, m_ramp, through three edits, two colour buttons and a clickable preview.
 * The derived forms supply the values: they load them, write them into the edits and react to
 * changes, while this class handles the colours and the painting. Choosing a colour writes into
 * m_ramp and invalidates the dialog, and the preview is built afresh from m_ramp at each paint.
 */
#include "display/ui/KxEditGradientDialog.h"

#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <QColor>
#include <QPainter>

namespace kxeditgradientdialog
{
/// The controls both forms share; the elevation form adds "<" and ">" beside the start and the end.
kxw::Dlg RampTemplate(unsigned id, const char16_t* from, const char16_t* step, const char16_t* to, bool limits)
{
    using namespace kxw::tpl;
    using D = KxEditGradientDialog;
    kxw::Dlg d(id, u"Farbverlauf");
    d.font(u"Microsoft Sans Serif", 8).size(200, 118);
    d.label(-1, from).at(7, 9, 66, 10).edit(D::kFrom, u"", TabStop).at(75, 7, 60, 12);
    // The slope form has neither limit button, so code for both forms cannot count on kToMinimum
    // and kToMaximum having a control.
    if (limits) d.button(D::kToMinimum, u"<", TabStop).at(138, 7, 14, 12);
    d.label(-1, step).at(7, 25, 66, 10).edit(D::kStep, u"", TabStop).at(75, 23, 60, 12);
    d.label(-1, to).at(7, 41, 66, 10).edit(D::kTo, u"", TabStop).at(75, 39, 60, 12);
    if (limits) d.button(D::kToMaximum, u">", TabStop).at(138, 39, 14, 12);
    d.button(D::kColorFrom, u"&Farbe...", TabStop).at(7, 58, 50, 14);
    d.button(D::kColorTo, u"F&arbe...", TabStop).at(143, 58, 50, 14);
    d.picture(D::kPreview, kxw::ws::SsBlackFrame).at(7, 76, 186, 16);
    d.defButton(IDOK, u"OK", TabStop).at(75, 98, 50, 14);
    return d;
}

QColor ColorOf(std::uint32_t color)
{
    // The lowest byte is red: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
} // namespace kxeditgradientdialog

KXW_REGISTER_RESOURCES(KxEditGradientDialog)
{
    using namespace kxeditgradientdialog;
    using D = KxEditGradientDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), RampTemplate(D::kElevationTemplateId, u"Anfangshöhe (m)",
                                                              u"Schrittweite (m)", u"Endhöhe (m)", true));
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                RampTemplate(D::kSlopeTemplateId, u"Anfangsneigung", u"Schrittweite", u"Endneigung", false));
}

KXW_MAP(KxEditGradientDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxEditGradientDialog::kFrom, &KxEditGradientDialog::OnFromChanged)
    .onControl(kxm::EN_CHANGE, KxEditGradientDialog::kTo, &KxEditGradientDialog::OnToChanged)
    .onControl(kxm::EN_CHANGE, KxEditGradientDialog::kStep, &KxEditGradientDialog::OnStepChanged)
    .onCommand(KxEditGradientDialog::kColorFrom, &KxEditGradientDialog::OnColorFrom)
    .onCommand(KxEditGradientDialog::kColorTo, &KxEditGradientDialog::OnColorTo)
    .on(kxm::WM_LBUTTONDOWN, &KxEditGradientDialog::OnLButtonDown);

// The feedback is kept as a reference, so an object passed in must outlive the dialog; null
// selects KxFeedback::Default().
KxEditGradientDialog::KxEditGradientDialog(unsigned templateId, kxw::Wnd* parent, KxFeedback* feedback)
    : KxDialog(templateId, parent), m_feedback(feedback ? *feedback : KxFeedback::Default())
{}

KxEditGradientDialog::~KxEditGradientDialog() = default;

bool KxEditGradientDialog::CheckRamp(double from, double to, double step, bool report, KxFeedback& feedback)
{
    return KxColorRamp::CheckRamp(from, to, step, report, feedback);
}

bool KxEditGradientDialog::OnInitDialog()
{
    // The order matters: the ramp is loaded first, the base then initialises the dialog, and only
    // after that does FillControls write the values into the edits.
    LoadRampSettings();
    KxDialog::OnInitDialog();
    FillControls();
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintPreview(painter); }, true);
    return true;
}

void KxEditGradientDialog::FillEdit(int id, const QString& text)
{
    // Setting the text can raise EN_CHANGE, which still reaches OnValueChanged. The flag lets the
    // derived form tell this from typing through IsFilling().
    m_filling = true;
    SetTextOf(id, text);
    m_filling = false;
}

bool KxEditGradientDialog::ChooseColor(std::uint32_t& color)
{
    KxWinApp* app = KxWinApp::Current();
    // The colour dialog works on a copy, so cancelling leaves the ramp's colour untouched.
    std::uint32_t chosen = color;
    if (!app || app->QueryColor(&chosen, 0, nullptr, this) != 1) return false;
    color = chosen & 0xFFFFFF;
    Invalidate();
    return true;
}

void KxEditGradientDialog::OnColorFrom()
{
    ChooseColor(m_ramp.colorFrom);
}

void KxEditGradientDialog::OnColorTo()
{
    ChooseColor(m_ramp.colorTo);
}

void KxEditGradientDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The casts to short keep the sign of the coordinates: 0xFFFF is read as -1, not 65535.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    const QRect preview = GetRectOf(kPreview);
    if (!preview.contains(at)) return;
    // For a preview 200 pixels wide starting at x = 10, a fifth is 40: clicks at 10 to 49 choose
    // the start colour, 170 to 209 the end colour, and those between do nothing.
    const int fifth = preview.width() / 5;
    if (at.x() < preview.left() + fifth)
        OnColorFrom();
    else if (at.x() > preview.right() - fifth)
        OnColorTo();
}

void KxEditGradientDialog::PaintPreview(QPainter& painter) const
{
    const std::vector<KxColorRamp::Band> bands = m_ramp.Bands();
    // Returning here also means xOf, which divides by the span, is not used for a ramp without
    // bands.
    if (bands.empty()) return;
    const QRect preview = GetRectOf(kPreview).adjusted(1, 1, -1, -1);
    const double span = m_ramp.to - m_ramp.from;
    // Maps a ramp value to a pixel: from 100 to 200 on 184 pixels, 150 lands 92 pixels right of
    // the left edge.
    const auto xOf = [&](double v) {
        return preview.left() + static_cast<int>(preview.width() * (v - m_ramp.from) / span);
    };
    int left = preview.left();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // The last band is drawn to the full width instead of its computed end, so rounding leaves
        // no strip at the right.
        const int right = i + 1 == bands.size() ? preview.left() + preview.width() : xOf(bands[i].end);
        painter.fillRect(QRect(left, preview.top(), right - left, preview.height()),
                         kxeditgradientdialog::ColorOf(bands[i].color));
        // The next band starts exactly where this one ended, which avoids gaps and overlaps from
        // truncated positions.
        left = right;
    }
}
