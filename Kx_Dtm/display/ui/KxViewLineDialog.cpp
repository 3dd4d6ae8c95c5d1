/*
 * Lets the user choose visibility and colour per line kind and paints a live sample beside each
 * box. The arrays m_colors and m_shown, indexed by kind, are the shared state: LoadLineColors
 * fills them, the boxes and swatch clicks change them, and painting, Settings and the saving on OK
 * read them. In fast mode IsSampleShown overrides some of the flags until a box is clicked.
 * SetLineColors has to be called before the dialog is initialised, because the given values are
 * taken over there.
 */
#include "display/ui/KxViewLineDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace kxviewlinedialog
{
using Kinds = KxDtmViewSettings;
// The labels and the two default tables below are indexed by line kind, so an entry's position
// must match the constants of KxDtmViewSettings.
const char16_t* const kLabels[Kinds::kLineKinds] = {u"&Außengrenze", u"Aus&sparungen", u"&Bruchkanten",
                                                    u"&Sonstige",    u"&Unsichtbare",  u"&Dreiecks-Nr"};
const std::int32_t kDefaultColors[Kinds::kLineKinds] = {0x800000, 0x800000, 0x800000, 0xFFFF00, 0xFFFF00, 0x00FF00};
const int kDefaultShown[Kinds::kLineKinds] = {1, 1, 1, 1, 0, 0};
/// The inset of a line sample from the sides of its swatch (pixels).
constexpr int kLineInset = 3;

/// The view's background and a colour set off against it.
std::uint32_t LineViewBackground()
{
    KxLayers* layers = KxCoreServices::Get().FindLayers();
    // Without a layer service the samples are painted on white.
    return layers ? layers->GetBkColor() : 0xFFFFFF;
}

QColor LineViewContrast(std::int32_t color, std::uint32_t background)
{
    // A negative colour is treated as 0 here, as it is in OnLButtonDown.
    const auto rgb = static_cast<std::uint32_t>(color < 0 ? 0 : color);
    KxLayers* layers = KxCoreServices::Get().FindLayers();
    // The layer service works out the contrast from the colour alone; the passed background counts
    // only in the fallback without layers.
    return kxw::ColorFromRef(layers ? layers->GetContrast(rgb) : KxLayer::GetContrast(rgb, background));
}
} // namespace kxviewlinedialog

KXW_REGISTER_RESOURCES(KxViewLineDialog)
{
    using namespace kxw::tpl;
    using D = KxViewLineDialog;
    kxw::Dlg d(D::kTemplateId, u"Ansicht der DGM-Linien");
    d.font(u"Microsoft Sans Serif", 8).size(160, 130);
    for (int k = 0; k < KxDtmViewSettings::kLineKinds; ++k) {
        const int y = 7 + 16 * k;
        d.check(D::kFirstCheck + k, kxviewlinedialog::kLabels[k], TabStop).at(7, y, 80, 10);
        // The pictures stay hidden and merely reserve a place: SwatchRect reads their window
        // rectangles for painting and for hit tests. With 16 units per row the sixth swatch starts
        // at 7 + 80 - 2 = 85 and ends at 99, above the buttons at 110.
        d.picture(D::kFirstSwatch + k, kxw::ws::SsBlackFrame, Hidden).at(92, y - 2, 60, 14);
    }
    d.defButton(IDOK, u"OK").at(25, 110, 50, 14).button(IDCANCEL, u"Abbrechen").at(85, 110, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxViewLineDialog, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxViewLineDialog::OnLButtonDown)
    .onCommandRange(KxViewLineDialog::kFirstCheck, KxViewLineDialog::kFirstCheck + KxDtmViewSettings::kLineKinds - 1,
                    &KxViewLineDialog::OnCheck);

KxViewLineDialog::KxViewLineDialog(int fastDraw, kxw::Wnd* parent) : KxDialog(kTemplateId, parent), m_fastDraw(fastDraw)
{}

KxViewLineDialog::~KxViewLineDialog() = default;

void KxViewLineDialog::SetLineColors(const std::int32_t colors[KxDtmViewSettings::kLineKinds],
                                     const int shown[KxDtmViewSettings::kLineKinds])
{
    // The arrays are copied, so the caller's need not outlive the call.
    std::copy(colors, colors + KxDtmViewSettings::kLineKinds, m_givenColors);
    std::copy(shown, shown + KxDtmViewSettings::kLineKinds, m_givenShown);
    m_useGiven = true;
}

void KxViewLineDialog::LoadLineColors()
{
    using namespace kxviewlinedialog;
    // The defaults go in first so that a key without a stored value still leaves a usable entry.
    std::copy(std::begin(kDefaultColors), std::end(kDefaultColors), m_colors);
    std::copy(std::begin(kDefaultShown), std::end(kDefaultShown), m_shown);
    for (int k = 0; k < Kinds::kLineKinds; ++k) {
        LoadINI(Kinds::LineColorKey(k), &m_colors[k]);
        LoadINI(Kinds::LineShowKey(k), &m_shown[k]);
    }
    // The section is named after all keys have been given their fields. SaveINI(1) in OnOK passes
    // no keys and so depends on this set-up, which is why it also runs when given values replace
    // the result below.
    LoadINI(1, Kinds::StoredSection());
    if (!m_useGiven) return;
    std::copy(std::begin(m_givenColors), std::end(m_givenColors), m_colors);
    std::copy(std::begin(m_givenShown), std::end(m_givenShown), m_shown);
}

KxDtmViewSettings KxViewLineDialog::Settings() const
{
    // Only the line fields are filled; the others keep what a new KxDtmViewSettings starts with.
    KxDtmViewSettings settings;
    std::copy(std::begin(m_colors), std::end(m_colors), settings.lineColor);
    std::copy(std::begin(m_shown), std::end(m_shown), settings.lineShown);
    return settings;
}

bool KxViewLineDialog::OnInitDialog()
{
    using Kinds = KxDtmViewSettings;
    // Has to precede the base call, so that m_shown is ready when DoDataExchange fills the boxes
    // from it.
    LoadLineColors();
    KxDialog::OnInitDialog();
    if (m_fastDraw) {
        // Only the boxes are preset here, not m_shown; holes and breaklines keep their loaded
        // state. The next UpdateData(true), from a box click or OK, carries the preset boxes into
        // m_shown.
        CheckDlgButton(kFirstCheck + Kinds::kBorder, 1);
        for (const int kind : {Kinds::kOtherLines, Kinds::kHiddenLines, Kinds::kTriangleNumbers})
            CheckDlgButton(kFirstCheck + kind, 0);
    }
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintSamples(painter); }, true);
    Invalidate();
    return true;
}

void KxViewLineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    for (int k = 0; k < KxDtmViewSettings::kLineKinds; ++k)
        kxw::DDX_Check(dx, kFirstCheck + k, m_shown[k]);
}

void KxViewLineDialog::OnCheck(unsigned)
{
    // Reads all the boxes, not just the clicked one, before the fast flag is cleared, since
    // IsSampleShown then relies on m_shown alone.
    UpdateData(true);
    // From now on the samples follow the boxes alone.
    m_fastDraw = 0;
    Invalidate();
}

void KxViewLineDialog::OnOK()
{
    // A failed exchange keeps the dialog open and stores nothing.
    if (!UpdateData(true)) return;
    SaveINI(1);
    EndDialog(IDOK);
}

QRect KxViewLineDialog::SwatchRect(int kind) const
{
    const kxw::Wnd* swatch = GetDlgItem(kFirstSwatch + kind);
    // A missing control yields an empty rectangle, which the painters skip and no click can hit.
    return swatch ? ScreenToClient(swatch->GetWindowRect()) : QRect();
}

void KxViewLineDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The position is packed as two signed 16-bit halves, x in the low one. The cast to short
    // keeps negative values: 0xFFFE becomes -2, not 65534.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    for (int k = 0; k < KxDtmViewSettings::kLineKinds; ++k) {
        if (!SwatchRect(k).contains(at)) continue;
        KxWinApp* app = KxWinApp::Current();
        auto color = static_cast<std::uint32_t>(m_colors[k] < 0 ? 0 : m_colors[k]);
        if (app && app->QueryColor(&color, 0, nullptr, this) == 1) {
            // Any result but 1 leaves the colour as it was. The mask keeps the low 24 bits, so
            // 0x01FF8000 would be kept as 0xFF8000 and the stored value cannot turn negative.
            m_colors[k] = static_cast<std::int32_t>(color & 0xFFFFFF);
            Invalidate();
        }
        return;
    }
}

bool KxViewLineDialog::IsSampleShown(int kind) const
{
    using Kinds = KxDtmViewSettings;
    if (!m_fastDraw) return m_shown[kind] != 0;
    if (kind == Kinds::kBorder) return true;
    if (kind == Kinds::kOtherLines || kind == Kinds::kHiddenLines || kind == Kinds::kTriangleNumbers) return false;
    // In fast mode this is reached for holes and breaklines, which still follow their own flags.
    return m_shown[kind] != 0;
}

void KxViewLineDialog::PaintSamples(QPainter& painter) const
{
    using Kinds = KxDtmViewSettings;
    const std::uint32_t background = kxviewlinedialog::LineViewBackground();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The bound relies on the triangle numbers being the last kind, as all kinds before them are
    // drawn as lines.
    for (int kind = 0; kind < Kinds::kTriangleNumbers; ++kind)
        if (IsSampleShown(kind)) PaintLineSample(painter, kind, background);
    if (IsSampleShown(Kinds::kTriangleNumbers)) PaintNumberSample(painter, background);
}

void KxViewLineDialog::PaintLineSample(QPainter& painter, int kind, std::uint32_t background) const
{
    using namespace kxviewlinedialog;
    const QRect area = SwatchRect(kind);
    if (area.isEmpty()) return;
    painter.fillRect(area, kxw::ColorFromRef(background));
    const Qt::PenStyle style = kind == Kinds::kHiddenLines ? Qt::DotLine : Qt::SolidLine;
    painter.setPen(QPen(LineViewContrast(m_colors[kind], background), 1, style));
    const int y = area.top() + area.height() / 2;
    // QRect::right() is the last pixel inside, so a swatch from 100 with width 60 gets a line from
    // 103 to 156.
    painter.drawLine(area.left() + kLineInset, y, area.right() - kLineInset, y);
}

void KxViewLineDialog::PaintNumberSample(QPainter& painter, std::uint32_t background) const
{
    using namespace kxviewlinedialog;
    const QRect area = SwatchRect(Kinds::kTriangleNumbers);
    if (area.isEmpty()) return;
    painter.fillRect(area, kxw::ColorFromRef(background));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    QFont font(QStringLiteral("Arial"));
    // Converts 8 points to whole pixels, rounded: at 96 dpi 8 * 96 / 72 + 0.5 = 11.17 gives 11.
    // The lower limit of 1 keeps the size valid for Qt.
    font.setPixelSize(std::max(1, static_cast<int>(8.0 * dpi / 72.0 + 0.5)));
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(LineViewContrast(m_colors[Kinds::kTriangleNumbers], background));
    const QString sample = QStringLiteral("5607");
    const int width = QFontMetrics(font).horizontalAdvance(sample);
    const QPoint middle = area.center();
    // drawText takes the baseline, not the top, so the 3 pixels below the middle bring the digits
    // to about the centre of the swatch.
    painter.drawText(middle.x() - width / 2, middle.y() + 3, sample);
}
