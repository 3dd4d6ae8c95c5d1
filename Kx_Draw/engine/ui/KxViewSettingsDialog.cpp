// KxViewSettingsDialog: the plan views' options, their samples and the colour choice.

#include "engine/ui/KxViewSettingsDialog.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "data/KxDrawSettingsDecision.h"
#include "engine/ui/KxSnapSettingsDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "engine/ui/KxSettingsSamples.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace kxviewsettingsdialog
{
// The position in this text is the stored line direction: 0 "keine", 1 "Auswahl", 2 "alle".
const QString kDirections = QStringLiteral("keine|Auswahl|alle");
const char16_t* const kLabels[] = {u"&Ausgewählte Elemente", u"&Punktfang", u"&Dialogvorschau", u"&Hintergrundfarbe"};
} // namespace kxviewsettingsdialog

KXW_REGISTER_RESOURCES(KxViewSettingsDialog)
{
    using namespace kxw::tpl;
    using D = KxViewSettingsDialog;
    kxw::Dlg d(D::kTemplateId, u"Optionen zur Planansicht");
    d.font(u"Microsoft Sans Serif", 8).size(260, 172);
    // The rows are 15 units apart: the labels stand at 9, 24, 39 and 54, their samples two units
    // higher. The loop gives out the ids 10101 to 10104, so kLabels must keep the order of the
    // first four entries of Colour.
    for (int i = 0; i < 4; ++i) {
        d.label(-1, kxviewsettingsdialog::kLabels[i]).at(7, 9 + 15 * i, 170, 8);
        // The sample controls are hidden and only mark places: SampleRect reads their rectangles,
        // PaintSamples draws there and OnLButtonDown tests clicks against them.
        d.picture(D::kFirstSample + i, kxw::ws::SsBlackFrame, Hidden).at(200, 7 + 15 * i, 50, 12);
    }
    d.check(D::kAxesCheck, u"&Koordinatenachsen").at(7, 67, 170, 10);
    d.picture(D::kFirstSample + 4, kxw::ws::SsBlackFrame, Hidden).at(200, 66, 50, 12);
    d.check(D::kSheetAreaCheck, u"&Blattbegrenzung").at(7, 82, 170, 10);
    d.picture(D::kFirstSample + 5, kxw::ws::SsBlackFrame, Hidden).at(200, 81, 50, 12);
    d.check(D::kContrastCheck, u"&Elemente im Kontrast zur Hintergrundfarbe darstellen").at(7, 97, 190, 10);
    d.picture(D::kFirstSample + 6, kxw::ws::SsBlackFrame, Hidden).at(200, 96, 50, 12);
    d.label(-1, u"&Laufrichtung der Linien für").at(7, 114, 100, 8);
    d.dropList(D::kDirectionList).at(115, 112, 60, 50);
    d.picture(D::kFirstSample + 7, kxw::ws::SsBlackFrame, Hidden).at(200, 112, 50, 12);
    d.check(D::kHyperlinkCheck, u"Symbol für H&yperlinks").at(7, 131, 170, 10);
    d.picture(D::kFirstSample + 8, kxw::ws::SsBlackFrame, Hidden).at(200, 128, 16, 16);
    d.defButton(IDOK, u"OK").at(83, 151, 45, 14).button(IDCANCEL, u"Abbrechen").at(133, 151, 45, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The check boxes for axes and sheet border have no handler because no sample depends on them;
// OnOK reads their state.
KXW_MAP(KxViewSettingsDialog, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxViewSettingsDialog::OnLButtonDown)
    .onControl(kxm::BN_CLICKED, KxViewSettingsDialog::kContrastCheck, &KxViewSettingsDialog::OnOptionChanged)
    .onControl(kxm::BN_CLICKED, KxViewSettingsDialog::kHyperlinkCheck, &KxViewSettingsDialog::OnOptionChanged)
    .onControl(kxm::CBN_SELENDOK, KxViewSettingsDialog::kDirectionList, &KxViewSettingsDialog::OnOptionChanged);

// The three switches of the drawing data are read here, the values of the layer table in
// OnInitDialog. The data is held by reference and must outlive the dialog.
KxViewSettingsDialog::KxViewSettingsDialog(KxDrawData& data, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_data(data), m_bCoorSymbol(data.GetCoorSymbol()),
      m_bSheetArea(data.GetSheetArea()), m_bContrast(data.GetContrastColor())
{
}

KxViewSettingsDialog::~KxViewSettingsDialog() = default;

bool KxViewSettingsDialog::OnInitDialog()
{
    // Without a layer table the colours stay 0, the direction "keine" and the hyperlink switch
    // off; OnOK then leaves out the same part when writing.
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) {
        // The order must be that of the enum Colour, whose values index this array in OnOK and
        // PaintSamples.
        m_colors = {layers->GetSelColor(), layers->GetSnapColor(), layers->GetPrevColor(),
                    layers->GetBkColor(),  layers->GetUcsColor(),  layers->GetAreaColor()};
        // The list has three entries, so a larger stored value is cut to the last one: 7 becomes
        // 2, "alle".
        m_nLineDirection = int(std::min(layers->GetViewLineDirection(), 2u));
        m_bHyperlinkSymbol = layers->GetViewHyperlink();
    }
    LoadINI(1, QStringLiteral("DrawViewSettings"));
    KxDialog::OnInitDialog();
    if (auto* list = GetDlgItemAs<kxw::ComboBox>(kDirectionList)) {
        for (int i = 0; i < 3; ++i)
            list->AddString(kxviewsettingsdialog::kDirections.section(u'|', i, i));
        list->SetCurSel(m_nLineDirection);
    }
    UpdateData(false);
    // The filter calls back into this dialog through the captured pointer, so m_pEvents holds it
    // and it ends together with the dialog.
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintSamples(painter); }, true);
    Invalidate();
    return true;
}

// Carries the four check boxes in both directions. The direction list is not part of it:
// OnInitDialog sets it and OnOptionChanged reads it.
void KxViewSettingsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kAxesCheck, m_bCoorSymbol);
    kxw::DDX_Check(dx, kSheetAreaCheck, m_bSheetArea);
    kxw::DDX_Check(dx, kContrastCheck, m_bContrast);
    kxw::DDX_Check(dx, kHyperlinkCheck, m_bHyperlinkSymbol);
}

void KxViewSettingsDialog::OnOptionChanged()
{
    UpdateData(true);
    // A list without a selection returns a negative index; the direction chosen before is then
    // kept.
    if (const auto* list = GetDlgItemAs<kxw::ComboBox>(kDirectionList); list && list->GetCurSel() >= 0)
        m_nLineDirection = list->GetCurSel();
    Invalidate();
}

void KxViewSettingsDialog::OnOK()
{
    // Fetches the current state of the controls first, since the axes and sheet border boxes have
    // not been read until now.
    OnOptionChanged();
    // Up to this point the choices live in the dialog's members only, so cancelling leaves the
    // layer table and the drawing data as they were.
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) {
        layers->SetBkColor(m_colors[kBackground]);
        layers->SetSelColor(m_colors[kSelected]);
        layers->SetSnapColor(m_colors[kSnap]);
        layers->SetPrevColor(m_colors[kPreview]);
        layers->SetUcsColor(m_colors[kAxes]);
        layers->SetAreaColor(m_colors[kSheetArea]);
        layers->SetViewLineDirection(unsigned(m_nLineDirection));
        layers->SetViewHyperlink(m_bHyperlinkSymbol);
    }
    m_data.SetCoorSymbol(m_bCoorSymbol);
    m_data.SetSheetArea(m_bSheetArea);
    m_data.SetContrastColor(m_bContrast);
    SaveINI(1);
    EndDialog(IDOK);
}

// Gives the sample's place in client coordinates, the system of both the mouse position and the
// painter. A missing control gives an empty rectangle, which contains no point and is skipped in
// painting.
QRect KxViewSettingsDialog::SampleRect(int id) const
{
    const kxw::Wnd* sample = GetDlgItem(id);
    return sample ? ScreenToClient(sample->GetWindowRect()) : QRect();
}

void KxViewSettingsDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The low 16 bits hold x and the next 16 hold y, for example 0x00200010 is x 16, y 32. The
    // casts to short keep the sign of negative positions.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    // Only the first six of the nine samples have a colour of their own; the last three borrow
    // theirs in PaintSamples, so a click there does nothing.
    for (int i = 0; i < kColours; ++i) {
        if (!SampleRect(kFirstSample + i).contains(at)) continue;
        KxWinApp* app = KxWinApp::Current();
        // The chooser works on a copy, and the sample takes the colour over only when the result
        // is 1.
        std::uint32_t colour = m_colors[size_t(i)];
        if (app && app->QueryColor(&colour, 0, nullptr, this) == 1) {
            m_colors[size_t(i)] = colour;
            Invalidate();
        }
        return;
    }
}

void KxViewSettingsDialog::PaintSamples(QPainter& painter) const
{
    const std::uint32_t back = m_colors[kBackground];
    const QColor background = kxw::ColorFromRef(back);
    // The colour each sample shows: the six colours, the background for the contrast, the preview for the rest.
    const std::uint32_t shown[kSamples] = {m_colors[kSelected], m_colors[kSnap], m_colors[kPreview], back,
                                           m_colors[kAxes], m_colors[kSheetArea], back, m_colors[kPreview],
                                           m_colors[kPreview]};
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < kSamples; ++i) {
        const QRect s = SampleRect(kFirstSample + i);
        if (s.isEmpty()) continue;
        const int id = kFirstSample + i;
        // The hyperlink sample is left out here: its background is filled further down and only
        // when the symbol is switched on, so otherwise nothing is drawn in its place.
        if (id != 10109) painter.fillRect(s, background);
        // For the background colour the filled rectangle is already the whole sample.
        if (id == 10104) continue;
        // Each sample is drawn in a colour adjusted to the background, so it stays visible. Only
        // the contrast sample follows the check box: when that is off, its colour is the
        // background itself and the hatching disappears.
        const bool contrast = id != 10107 || m_bContrast;
        const QColor c = kxw::ColorFromRef(contrast ? KxLayer::GetContrast(shown[i], back) : shown[i]);
        const QPoint m = s.center();
        painter.setBrush(Qt::NoBrush);
        switch (id) {
        case 10101:
        case 10103:
        case 10105:
        case 10108:
            painter.setPen(QPen(c, 1));
            painter.drawLine(s.left() + 3, m.y(), s.right() - 3, m.y());
            // "Auswahl" and "alle" show the same arrow. With the centre at (100, 50) its corners
            // are (100, 54), (100, 46) and (108, 50), pointing right along the line.
            if (id == 10108 && m_nLineDirection != 0) {
                painter.setBrush(c);
                painter.drawPolygon(QPolygon({QPoint(m.x(), m.y() + 4), QPoint(m.x(), m.y() - 4), QPoint(m.x() + 8, m.y())}));
            }
            break;
        case 10102:
            painter.setPen(QPen(c, 1));
            painter.drawRect(QRect(m.x() - 3, m.y() - 3, 6, 6));
            break;
        case 10106:
            painter.setPen(QPen(c, 1, Qt::DotLine));
            painter.drawLine(s.left() + 3, m.y(), s.right() - 3, m.y());
            break;
        case 10107:
        {
            const QRect inner = s.adjusted(5, 5, -5, -5);
            painter.fillRect(inner, QBrush(c, Qt::BDiagPattern));
            painter.setPen(QPen(c, 1));
            painter.drawRect(inner);
            break;
        }
        // Only the hyperlink sample, 10109, gets here: the other ids have a case of their own or
        // have left the loop pass before.
        default:
            if (!m_bHyperlinkSymbol) break;
            painter.fillRect(s, background);
            painter.setPen(QPen(c, 1));
            for (const QPolygon& line : HyperlinkSampleLines(s))
                painter.drawPolyline(line);
            break;
        }
    }
}

void KxDrawInstallSettingsDecisionDialogs()
{
    // One handler serves both dialogs: the snap settings id opens the snap dialog, any other id
    // the view settings. The decision counts as taken only when the dialog ends with OK.
    KxDecisionDialogs::Install<KxDrawSettingsDecision>([](KxDrawSettingsDecision& decision) {
        if (decision.GetDialogId() == KxDrawSettingsDecision::kSnapSettings) {
            KxSnapSettingsDialog dialog(decision.data, nullptr);
            return dialog.DoModal() == IDOK;
        }
        KxViewSettingsDialog dialog(decision.data, nullptr);
        return dialog.DoModal() == IDOK;
    });
}
