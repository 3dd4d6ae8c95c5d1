// KxPrjViewSettingsDialog: the options of the project views, their previews and the colour choice.

#include "project/ui/KxPrjViewSettingsDialog.h"

#include "app/KxCoreServices.h"
#include "engine/ui/KxSettingsSamples.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxProjectWindowTexts.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

KXW_REGISTER_RESOURCES(KxPrjViewSettingsDialog)
{
    using namespace kxw::tpl;
    // The hidden pictures only reserve places: BoxRect reads their rectangles, and the previews
    // are painted and clicked on the dialog itself. Moving a picture here therefore moves its
    // preview and its click area too.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxPrjViewSettingsDialog::kTemplateId, u"Optionen zur Projektansicht")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(205, 135)
                    .label(-1, u"&Aktives Element")
                    .at(7, 7, 80, 8)
                    .picture(KxPrjViewSettingsDialog::kActiveBox, kxw::ws::SsBlackFrame, Hidden)
                    .at(95, 5, 50, 12)
                    .label(-1, u"&Selektierte Elemente")
                    .at(7, 22, 80, 8)
                    .picture(KxPrjViewSettingsDialog::kSelectedBox, kxw::ws::SsBlackFrame, Hidden)
                    .at(95, 20, 50, 12)
                    .label(-1, u"&Dialogvorschau")
                    .at(7, 37, 80, 8)
                    .picture(KxPrjViewSettingsDialog::kPreviewBox, kxw::ws::SsBlackFrame, Hidden)
                    .at(95, 35, 50, 12)
                    .label(-1, u"&Hintergrundfarbe")
                    .at(7, 52, 80, 8)
                    .picture(KxPrjViewSettingsDialog::kBackgroundBox, kxw::ws::SsBlackFrame, Hidden)
                    .at(95, 50, 50, 12)
                    .label(-1, u"&Laufrichtung der Linien für")
                    .at(7, 67, 85, 8)
                    .dropList(KxPrjViewSettingsDialog::kDirectionList)
                    .at(95, 65, 50, 40)
                    .picture(KxPrjViewSettingsDialog::kDirectionBox, kxw::ws::SsBlackFrame, Hidden)
                    .at(150, 65, 48, 12)
                    .check(KxPrjViewSettingsDialog::kVisibleCheck, u"S&ichtbarkeit der Punkte/Linien")
                    .at(7, 82, 140, 10)
                    .picture(KxPrjViewSettingsDialog::kVisibleImage, kxw::ws::SsBlackFrame, Hidden)
                    .at(150, 80, 16, 16)
                    .check(KxPrjViewSettingsDialog::kHyperlinkCheck, u"Symbol für H&yperlinks")
                    .at(7, 99, 140, 10)
                    .picture(KxPrjViewSettingsDialog::kHyperlinkBox, kxw::ws::SsBlackFrame, Hidden)
                    .at(150, 97, 16, 16)
                    .defButton(IDOK, u"OK")
                    .at(78, 115, 50, 14));
}

namespace
{
QColor PrjViewQColor(std::uint32_t colorRef)
{
    // Red is in the lowest byte: 0x00FF8040 gives red 64, green 128, blue 255.
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}
} // namespace

KxPrjViewSettingsDialog::KxPrjViewSettingsDialog(kxw::Wnd* parent) : KxDialog(kTemplateId, parent) {}

KxPrjViewSettingsDialog::~KxPrjViewSettingsDialog() = default;

bool KxPrjViewSettingsDialog::OnInitDialog()
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // The order active, selected, preview, background is also that of the box ids counted from
    // kActiveBox; painting and clicking use one index for both, so the two orders have to change
    // together.
    m_colors = {layers->GetActiveColor(), layers->GetSelColor(), layers->GetPrevColor(), layers->GetBkColor()};
    m_bVisible = layers->GetViewLayerVisible();
    // The list has three entries, 0 to 2, so a larger stored value is taken as 2.
    m_nLineDirection = std::min(layers->GetViewLineDirection(), 2u);
    m_bHyperlink = layers->GetViewHyperlink();
    KxDialog::OnInitDialog();
    if (auto* list = GetDlgItemAs<kxw::ComboBox>(kDirectionList)) {
        const QString modes = kxprojectwnd::Text(kxprojectwnd::kLineDirectionModes);
        for (int i = 0; i < 3; ++i)
            list->AddString(StrPart(modes, i, u'|'));
        // The data exchange covers only the two check boxes; the list is set by hand here and read
        // by hand in OnOptionChanged.
        list->SetCurSel(int(m_nLineDirection));
    }
    UpdateData(false);
    // The painting callback reads the members on every paint, so a change needs no more than an
    // Invalidate to show up in the previews.
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintPreviews(painter); }, true);
    Invalidate();
    return true;
}

void KxPrjViewSettingsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kVisibleCheck, m_bVisible);
    kxw::DDX_Check(dx, kHyperlinkCheck, m_bHyperlink);
}

// Reads all the options at once, whichever control changed, and repaints the previews with them.
// Nothing reaches the layers yet.
void KxPrjViewSettingsDialog::OnOptionChanged()
{
    UpdateData(true);
    // Without a selection the index is negative and the last direction is kept; converted to
    // unsigned it would become a huge mode.
    if (const auto* list = GetDlgItemAs<kxw::ComboBox>(kDirectionList); list && list->GetCurSel() >= 0)
        m_nLineDirection = unsigned(list->GetCurSel());
    Invalidate();
}

void KxPrjViewSettingsDialog::OnOK()
{
    // Takes the controls' present state once more, so that the stored values do not depend on an
    // earlier change notification.
    OnOptionChanged();
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // Up to here the chosen colours and options live only in the dialog's members; leaving it
    // without OK keeps the layers' settings.
    layers->SetActiveColor(m_colors[0]);
    layers->SetSelColor(m_colors[1]);
    layers->SetPrevColor(m_colors[2]);
    layers->SetBkColor(m_colors[3]);
    layers->SetViewLayerVisible(m_bVisible);
    layers->SetViewLineDirection(m_nLineDirection);
    layers->SetViewHyperlink(m_bHyperlink);
    // The documents are updated after the last setter, so that they are redrawn with the complete
    // set of new values.
    if (KxWinApp* app = KxWinApp::Current()) app->UpdateAllDocuments();
    EndDialog(IDOK);
}

QRect KxPrjViewSettingsDialog::BoxRect(int id) const
{
    const kxw::Wnd* box = GetDlgItem(id);
    // Window rectangles are in screen coordinates, while painting and mouse points use the
    // dialog's client area. A missing control gives an empty rectangle, which contains no point
    // and is passed over in the preview loop.
    return box ? ScreenToClient(box->GetWindowRect()) : QRect();
}

void KxPrjViewSettingsDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The low word holds x and the high word y. The cast to short keeps the sign: 0xFFFF is -1,
    // not 65535.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    // Only the four colour boxes answer a click; the direction box, index 4, takes its colour from
    // the preview entry and has none of its own to choose.
    for (int i = 0; i < 4; ++i) {
        if (!BoxRect(kActiveBox + i).contains(at)) continue;
        KxWinApp* app = KxWinApp::Current();
        // The colour dialog works on a copy, so that only a result of 1 changes the member and
        // repaints. The click is used up either way, as the boxes do not overlap.
        std::uint32_t colour = m_colors[size_t(i)];
        if (app && app->QueryColor(&colour, 0, nullptr, this) == 1) {
            m_colors[size_t(i)] = colour;
            Invalidate();
        }
        return;
    }
}

void KxPrjViewSettingsDialog::PaintPreviews(QPainter& painter) const
{
    const QColor background = PrjViewQColor(m_colors[3]);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 5; ++i) {
        const QRect box = BoxRect(kActiveBox + i);
        if (box.isEmpty()) continue;
        painter.fillRect(box, background);
        // The background box shows nothing but its filled colour.
        if (i == 3) continue;
        // The direction box at index 4 has no entry in m_colors and borrows the preview colour at
        // index 2.
        const std::uint32_t item = m_colors[size_t(i == 4 ? 2 : i)];
        // The pen is derived from the item's colour and the chosen background, so a new background
        // can change the lines in the other boxes as well.
        const QColor pen = PrjViewQColor(KxLayer::GetContrast(item, m_colors[3]));
        painter.setPen(QPen(pen, 1));
        const QPoint centre = box.center();
        if (i == 1) {
            // An outline of 6 by 6 with a pen of one pixel covers 7 by 7 pixels, from 3 left of
            // the centre to 3 right of it, and so lies evenly around it.
            painter.drawRect(QRect(centre.x() - 3, centre.y() - 3, 6, 6));
            continue;
        }
        painter.drawLine(box.left() + 3, centre.y(), box.right() - 3, centre.y());
        // Mode 0 draws the bare line. Modes 1 and 2 get the same arrow: its base is 8 pixels high
        // on the centre and its tip lies 8 pixels to the right.
        if (i == 4 && m_nLineDirection != 0) {
            painter.setBrush(pen);
            painter.drawPolygon(QPolygon({QPoint(centre.x(), centre.y() + 4), QPoint(centre.x(), centre.y() - 4),
                                          QPoint(centre.x() + 8, centre.y())}));
            painter.setBrush(Qt::NoBrush);
        }
    }
    // With the option off the box is not painted at all, not even with the background colour.
    if (m_bHyperlink) {
        const QRect box = BoxRect(kHyperlinkBox);
        painter.fillRect(box, background);
        painter.setPen(QPen(PrjViewQColor(m_colors[2]), 1));
        for (const QPolygon& line : HyperlinkSampleLines(box))
            painter.drawPolyline(line);
    }
}

// The boxes have no control entries: as hidden windows they receive no mouse input, so a press on
// them arrives at the dialog and OnLButtonDown finds the box by its rectangle.
KXW_MAP(KxPrjViewSettingsDialog, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxPrjViewSettingsDialog::OnLButtonDown)
    .onControl(kxm::BN_CLICKED, KxPrjViewSettingsDialog::kVisibleCheck, &KxPrjViewSettingsDialog::OnOptionChanged)
    .onControl(kxm::BN_CLICKED, KxPrjViewSettingsDialog::kHyperlinkCheck, &KxPrjViewSettingsDialog::OnOptionChanged)
    .onControl(kxm::CBN_SELENDOK, KxPrjViewSettingsDialog::kDirectionList, &KxPrjViewSettingsDialog::OnOptionChanged);
