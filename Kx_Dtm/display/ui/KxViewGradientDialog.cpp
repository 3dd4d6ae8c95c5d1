/*
 * Edits the colour classes by height of a terrain model, combining a two-page property sheet with
 * a preview column that can be worked with the mouse. The class list m_classes is the shared
 * state: the sheet's commands and the preview's mouse handlers change it, and most of them then
 * call UpdateScale, which refits the preview and requests a repaint. Painting and hit-testing use
 * the same linear mapping between heights and pixel rows. The constructor loads the stored
 * settings text, which SetGradientData passes to the class list, so values are set after
 * construction and before the dialog opens. GetGradientData returns the outcome, and OnDestroy
 * saves the settings text again.
 */
#include "display/ui/KxViewGradientDialog.h"

#include "display/KxColorScheme.h"
#include "display/KxDtmGradient.h"
#include "display/KxDtmViewSections.h"
#include "display/ui/KxColorSchemeFileDialog.h"
#include "display/ui/KxEditGradientGDialog.h"
#include "display/ui/KxViewGradientSheet.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QColor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kxviewgradientdialog
{
const char16_t* const kDefaultFile = u"GRADIENT.CLG";
const char16_t* const kFilter = u"Farben für Höhenstufen (*.CLG)|*.CLG||";
const char16_t* const kTooFew = u"Es müssen mindestens 2 Farbfelder und 1 Trennhöhe definiert sein.";
const char16_t* const kLevelTitle = u"Höhe";

// Colours carry red in the lowest byte, then green, then blue: 0x102030 becomes red 48, green 32,
// blue 16. The unset value -1 must be filtered out before the call, as it would come out as white.
QColor ColorOf(std::int32_t color)
{
    const auto rgb = static_cast<std::uint32_t>(color);
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}
} // namespace kxviewgradientdialog

/// Hands the middle button, the mouse moves with it, the wheel and the right button on the dialog's face to the
/// preview's handlers (the left button comes as WM_LBUTTONDOWN).
class KxViewGradientDialog::MouseFilter : public QObject
{
public:
    explicit MouseFilter(KxViewGradientDialog& dialog) : m_dialog(dialog) {}

protected:
    // Observes the events without consuming them: the base class returns false, so the widget
    // still handles each one.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            if (mouse->button() == Qt::MiddleButton) m_dialog.PreviewMiddleButton(at);
            if (mouse->button() == Qt::RightButton) m_dialog.PreviewContextMenu(at);
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // buttons() gives the buttons held during the move; button() would report none for a
            // move event.
            if (mouse->buttons() & Qt::MiddleButton) m_dialog.PreviewMiddleMove(mouse->position().toPoint());
            break;
        }
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            // Only the direction counts, so a delta of 120 and one of 240 both give one step. A
            // purely horizontal scroll gives 0 and is dropped.
            const int steps = wheel->angleDelta().y() > 0 ? 1 : (wheel->angleDelta().y() < 0 ? -1 : 0);
            if (steps != 0)
                m_dialog.PreviewWheel(wheel->position().toPoint(), steps,
                                      wheel->modifiers().testFlag(Qt::ControlModifier));
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    KxViewGradientDialog& m_dialog;
};

KXW_REGISTER_RESOURCES(KxViewGradientDialog)
{
    using namespace kxw::tpl;
    using D = KxViewGradientDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"DGM-Höhenstufen");
    d.font(u"Microsoft Sans Serif", 8).size(262, 226);
    // An untitled group that serves as the position of the embedded sheet; OnInitDialog hides it
    // once the sheet exists.
    d.group(D::kSheetPlace, u"").at(7, 7, 166, 130).end();
    d.picture(D::kPreview, kxw::ws::SsBlackFrame).at(178, 7, 77, 212);
    // The two range labels end in a blank because OnInitDialog appends the formatted height to
    // their text.
    d.label(D::kMaxLabel, u"Max. DGM-Höhe: ").at(14, 144, 150, 10);
    d.label(D::kMinLabel, u"Min.  DGM-Höhe: ").at(14, 158, 150, 10);
    d.check(D::kShading, u"&Mit Schummerung", TabStop).at(7, 176, 100, 10);
    d.defButton(IDOK, u"OK", TabStop).at(7, 205, 50, 14).button(IDCANCEL, u"Abbrechen", TabStop).at(62, 205, 50, 14);
    r.AddDialog(module, d);

    kxw::Dlg automatic(D::kAutomaticTemplateId, u"Automatisch");
    automatic.font(u"Microsoft Sans Serif", 8).size(156, 112);
    automatic.label(KxViewGradientPage1::kHint, u"").at(4, 4, 148, 18);
    automatic.label(-1, u"Höhenstufe (m)").at(4, 28, 62, 10);
    automatic.edit(KxViewGradientPage1::kInterval, u"", TabStop).at(68, 26, 50, 12);
    automatic.button(KxViewGradientPage1::kDenser, u"+", TabStop).at(4, 44, 24, 14);
    automatic.button(KxViewGradientPage1::kWider, u"\u2212", TabStop).at(30, 44, 24, 14);
    automatic.label(KxViewGradientPage1::kStepText, u"").at(4, 64, 148, 26);
    r.AddDialog(module, automatic);

    kxw::Dlg individual(D::kIndividualTemplateId, u"Individuell");
    individual.font(u"Microsoft Sans Serif", 8).size(156, 112);
    individual.label(KxViewGradientPage2::kHint, u"").at(4, 4, 148, 26);
    individual.button(KxViewGradientPage2::kLoad, u"&Laden...", TabStop).at(4, 34, 72, 14);
    individual.button(KxViewGradientPage2::kSave, u"&Speichern...", TabStop).at(80, 34, 72, 14);
    individual.button(KxViewGradientPage2::kRamp, u"&Farbverlauf...", TabStop).at(4, 52, 72, 14);
    individual.button(KxViewGradientPage2::kReset, u"&Zurücksetzen", TabStop).at(80, 52, 72, 14);
    individual.button(KxViewGradientPage2::kClip, u"&DGM-Bereich", TabStop).at(4, 70, 72, 14);
    individual.button(KxViewGradientPage2::kClear, u"Alle löschen", TabStop).at(80, 70, 72, 14);
    r.AddDialog(module, individual);
}



KxViewGradientDialog::KxViewGradientDialog(double lowest, double highest, double density, kxw::Wnd* parent,
                                           KxFeedback* feedback)
    : KxDialog(kTemplateId, parent), m_feedback(feedback ? *feedback : KxFeedback::Default()),
      m_fileName(KxColorSchemeFileDialog::DefaultPath(QString::fromUtf16(kxviewgradientdialog::kDefaultFile)))
{
    // Density factor and height range go into the class list before SetGradientData or the sheet
    // works with it.
    m_classes.densityFactor = density;
    m_classes.SetRange(lowest, highest);
    // Must run before the settings are loaded, so that values from the older storage place are
    // already there to be found. Without installed services it is given a null pointer.
    KxDtmViewSections::TakeOverOldSettings(KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr);
    LoadINI(QStringLiteral("DTMGRADIENTVIEW"), &m_settingsText);
    LoadINI(QStringLiteral("FILENAME"), &m_fileName);
    LoadINI(1, KxDtmViewSections::Gradient());
}

KxViewGradientDialog::~KxViewGradientDialog() = default;

void KxViewGradientDialog::SetGradientData(double interval, std::uint32_t base, int mode,
                                           const std::vector<std::int32_t>* colors, const std::vector<double>* levels,
                                           int shadingMode)
{
    m_classes.SetGradientData(interval, base, mode, colors, levels, m_settingsText);
    // The check box knows just on and off: mode 2 sets it, any other mode clears it.
    // GetGradientData accordingly returns 2 or 0, so a 1 passed in comes back as 0.
    m_shading = shadingMode == 2 ? 1 : 0;
}

// Each output pointer may be null and is then skipped.
void KxViewGradientDialog::GetGradientData(double* interval, std::uint32_t* base, int* mode,
                                           std::vector<std::int32_t>* colors, std::vector<double>* levels,
                                           int* shadingMode) const
{
    std::uint32_t color = 0;
    m_classes.GetGradientData(color, colors, levels);
    if (interval) *interval = m_classes.interval;
    // If either list is requested, the base colour is the one the class list delivered along with
    // it, so that they belong together; otherwise the stored base colour is returned.
    if (base) *base = (colors || levels) ? color : m_classes.baseColor;
    if (mode) *mode = m_classes.activePage;
    if (shadingMode) *shadingMode = m_shading ? 2 : 0;
}

bool KxViewGradientDialog::OnInitDialog()
{
    m_pSheet = std::make_unique<KxViewGradientSheet>();
    m_pSheet->SetDialog(this);
    // The page is kept in a local because PageActivated overwrites m_classes.activePage while the
    // sheet is being set up. Clamping turns a mode of 5 into page 1 and -1 into page 0.
    const int page = std::clamp(m_classes.activePage, 0, 1);
    KxDialog::OnInitDialog();
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_pSheet.get(), kxw::ws::Child | kxw::ws::Visible, 0)) {
        KxPropertySheet::PositionEmbeddedSheet(this, m_pSheet.get(), kSheetPlace);
        if (kxw::Wnd* place = GetDlgItem(kSheetPlace)) place->ShowWindow(kxm::SW_HIDE);
    }
    m_pSheet->SetActivePage(page);
    m_classes.activePage = page;
    SetTextOf(kMinLabel, GetTextOf(kMinLabel) + FormatDouble(m_classes.minElevation, 3));
    SetTextOf(kMaxLabel, GetTextOf(kMaxLabel) + FormatDouble(m_classes.maxElevation, 3));
    // One pixel on each side is left to the frame of the picture control.
    m_previewRect = GetRectOf(kPreview).adjusted(1, 1, -1, -1);
    // The colour column takes the left half of the preview, less 5 pixels for the range bracket;
    // the right half is for the height labels. With a preview from x 200 to 299 the column runs
    // from 205 to 249.
    m_columnRect = QRect(QPoint(m_previewRect.left() + 5, m_previewRect.top()),
                         QPoint(m_previewRect.center().x(), m_previewRect.bottom()));
    // The scale at which the model's own range fills the column: 300 pixels for 150 m give 2
    // pixels per metre. It does not change with zooming.
    m_pixelsPerMetre = m_columnRect.height() / std::fabs(m_classes.maxElevation - m_classes.minElevation);
    // Needs m_columnRect, so it has to follow the geometry above.
    UpdateScale();
    // The individual list needs at least three entries, the same limit OnOK enforces; a shorter
    // one is cleared before anything is painted.
    if (m_classes.Count() < 3) m_classes.ClearClasses();
    m_pPainter = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { Paint(painter); }, true);
    m_pMouse = std::make_unique<MouseFilter>(*this);
    // The filter keeps a reference to the dialog and is owned by it through m_pMouse.
    if (QWidget* widget = GetWidget()) widget->installEventFilter(m_pMouse.get());
    if (kxw::Wnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(kxm::SW_HIDE);
    // The focus is set here, and returning false tells the framework not to move it to the first
    // control.
    GotoDlgCtrl(IDOK, 0);
    return false;
}

void KxViewGradientDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kShading, m_shading);
}

// Switching pages switches what the preview shows, so scroll position and zoom from the previous
// page are dropped through UpdateScale.
void KxViewGradientDialog::PageActivated(int page)
{
    m_classes.activePage = page;
    UpdateScale();
}

// Fits the whole shown range into the column and scrolls back to the bottom, so any zoom is lost.
// Call it after changes that affect the shown range. The derived values come first because the
// scale is computed from that range: 300 pixels for 100 to 250 m give 2 pixels per metre.
void KxViewGradientDialog::UpdateScale()
{
    m_classes.UpdateDerived();
    m_scrollOffset = 0;
    m_scale = m_columnRect.height() / std::fabs(m_classes.HighestShown() - m_classes.LowestShown());
    Invalidate();
}

// Inverse of RowOf, apart from rounding. With the column bottom at row 310, lowest height 100,
// scale 2 and no scrolling, row 210 is 100 + 100 / 2 = 150 m. A scroll offset of 40 makes the same
// row 170 m.
double KxViewGradientDialog::ElevationAt(int row) const
{
    return m_classes.LowestShown() + (m_columnRect.bottom() + m_scrollOffset - row) / m_scale;
}

// Heights grow upwards while rows grow downwards, hence the subtraction. The fraction is cut off,
// so a height lands at most one pixel from its exact place.
int KxViewGradientDialog::RowOf(double v) const
{
    return m_columnRect.bottom() + m_scrollOffset -
           static_cast<int>(std::trunc((v - m_classes.LowestShown()) * m_scale));
}

std::vector<KxGradientClassList::Entry> KxViewGradientDialog::PreviewEntries() const
{
    if (!IsIndividual()) return m_classes.AutomaticEntries();
    std::vector<KxGradientClassList::Entry> entries;
    // Levels and colours are parallel lists; entry i of one belongs to entry i of the other.
    for (int i = 0; i < m_classes.Count(); ++i) entries.push_back({m_classes.levels[i], m_classes.colors[i]});
    return entries;
}

void KxViewGradientDialog::Paint(QPainter& painter) const
{
    painter.save();
    painter.setPen(Qt::black);
    // The bracket beside the two range labels and the one of the model's range at the preview's left edge.
    const QRect maxLabel = GetRectOf(kMaxLabel);
    const QRect minLabel = GetRectOf(kMinLabel);
    const int bracketX = maxLabel.left() - 6;
    painter.drawPolyline(QPolygon({QPoint(bracketX + 5, maxLabel.center().y()), QPoint(bracketX, maxLabel.center().y()),
                                   QPoint(bracketX, minLabel.center().y()),
                                   QPoint(bracketX + 6, minLabel.center().y())}));
    // Clipping starts only now because the bracket above lies beside the labels, outside the
    // preview. From here on, scrolled or zoomed content cannot spill over the other controls.
    painter.setClipRect(m_previewRect);
    // The automatic page ignores scrolling and zoom and uses the fixed model scale. PaintEntries
    // makes the same choice; the two have to agree, or bracket and colours would drift apart.
    const int offset = IsIndividual() ? m_scrollOffset : 0;
    const double scale = IsIndividual() ? m_scale : m_pixelsPerMetre;
    const auto rowOf = [&](double v) {
        return m_columnRect.bottom() + offset -
               static_cast<int>(std::trunc((v - m_classes.LowestShown()) * scale));
    };
    const int left = m_previewRect.left();
    painter.drawPolyline(QPolygon({QPoint(left + 5, rowOf(m_classes.minElevation) - 1),
                                   QPoint(left + 1, rowOf(m_classes.minElevation) - 1),
                                   QPoint(left + 1, rowOf(m_classes.maxElevation)),
                                   QPoint(left + 5, rowOf(m_classes.maxElevation))}));
    PaintEntries(painter);
    painter.restore();
}

// Works upwards from the column's bottom. Each entry's level is the upper edge of its class and
// the previous entry's row the lower one, so the entries must come in ascending order.
void KxViewGradientDialog::PaintEntries(QPainter& painter) const
{
    const std::vector<KxGradientClassList::Entry> entries = PreviewEntries();
    const int offset = IsIndividual() ? m_scrollOffset : 0;
    const double scale = IsIndividual() ? m_scale : m_pixelsPerMetre;
    const QRect& column = m_columnRect;
    int previous = column.bottom() + offset;
    // Start value for the label spacing. A label is drawn 7 pixels above its row and needs more
    // than 3 pixels to the last one: with the bottom at 310 and no scrolling the first possible
    // row is 299, and after it 288, so labelled rows are at least 11 pixels apart.
    int lastLabel = previous - 7;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool last = i + 1 == entries.size();
        int row = column.bottom() + offset -
                  static_cast<int>(std::trunc((entries[i].level - m_classes.LowestShown()) * scale));
        // On the automatic page the last class is stretched to the column's top, and classes
        // reaching beyond it are cut off there.
        if (!IsIndividual() && (last || row < column.top())) row = column.top();
        // A level below the visible column is skipped without moving previous, so the next class
        // is still filled from the starting row.
        if (row > column.bottom()) continue;
        if (!last && lastLabel - row > 3 && row - column.top() > 4) {
            painter.drawLine(column.right(), row, column.right() + 8, row);
            painter.drawText(QPoint(column.right() + 10, row - 7 + painter.fontMetrics().ascent()),
                             FormatDouble(entries[i].level, 3));
            lastLabel = row - 7;
        }
        // The first entry has no class beneath it, it only marks the lower edge. Colour -1 leaves
        // a class unpainted.
        if (i > 0 && entries[i].color != -1)
            painter.fillRect(QRect(QPoint(column.left(), row), QPoint(column.right(), previous)),
                             kxviewgradientdialog::ColorOf(entries[i].color));
        previous = row;
    }
}

// Changes the colour only if the user confirms, and reports that. The mask limits the result to
// the three colour bytes.
bool KxViewGradientDialog::ChooseColor(std::uint32_t& color)
{
    KxWinApp* app = KxWinApp::Current();
    std::uint32_t chosen = color;
    if (!app || app->QueryColor(&chosen, 0, nullptr, this) != 1) return false;
    color = chosen & 0xFFFFFF;
    return true;
}

void KxViewGradientDialog::ChooseClassColor(int i)
{
    // Neither the first entry, a mere lower edge, nor the closing entry with the base colour is a
    // class of its own. With 4 entries, indices 1 and 2 can be coloured; this also rejects a
    // negative index from ClassAt.
    if (i <= 0 || i >= m_classes.Count() - 1) return;
    // An unset colour of -1 starts the query at black.
    auto color = static_cast<std::uint32_t>(std::max(m_classes.colors[i], 0));
    if (ChooseColor(color)) m_classes.colors[i] = static_cast<std::int32_t>(color);
    Invalidate();
}

// On the individual page Ctrl+Shift removes the level under the pointer, Ctrl inserts one, and a
// plain click chooses the colour of the class. On the automatic page just the top tenth of the
// column reacts and changes the base colour; in a column of 300 pixels that is the upper 30.
void KxViewGradientDialog::PreviewLeftButton(QPoint at, bool ctrl, bool shift)
{
    if (IsIndividual()) {
        if (!m_columnRect.contains(at)) return;
        const double v = ElevationAt(at.y());
        if (ctrl && shift) {
            // Dividing by m_scale turns the tolerance from pixels into metres, so the catch range
            // on screen stays the same at every zoom.
            if (m_classes.RemoveLevel(m_classes.FindLevelNear(v, kHitTolerance / m_scale))) UpdateScale();
        } else if (ctrl) {
            if (m_classes.InsertLevel(v, kHitTolerance / m_scale)) UpdateScale();
        } else {
            ChooseClassColor(m_classes.ClassAt(v));
        }
        Invalidate();
        return;
    }
    const QRect topTenth(m_columnRect.topLeft(), QSize(m_columnRect.width(), m_columnRect.height() / 10));
    if (!topTenth.contains(at)) return;
    // The closing entry of the colour list repeats the base colour and has to follow it. The
    // emptiness test protects back().
    if (ChooseColor(m_classes.baseColor) && !m_classes.colors.empty())
        m_classes.colors.back() = static_cast<std::int32_t>(m_classes.baseColor);
    Invalidate();
}

void KxViewGradientDialog::PreviewMiddleButton(QPoint at)
{
    m_middleRow = at.y();
}

void KxViewGradientDialog::PreviewMiddleMove(QPoint at)
{
    // Distance since the last accepted move. m_middleRow advances only when the content really
    // scrolls.
    const int d = at.y() - m_middleRow;
    if (!IsIndividual() || m_classes.Count() < 2 || d == 0) return;
    const double scaled = std::fabs(m_classes.HighestShown() - m_classes.LowestShown()) * m_scale;
    // The part of the scaled range that does not fit: 150 m at 4 pixels per metre are 600 pixels,
    // and a preview of 300 leaves 300. The offset stays between 0 and this value; dragging down
    // raises it and brings greater heights into view.
    const int excess = static_cast<int>(scaled) - m_previewRect.height();
    if ((m_scrollOffset == 0 && d < 0) || excess <= 0 || (m_scrollOffset >= excess && d > 0)) return;
    m_middleRow = at.y();
    m_scrollOffset = std::clamp(m_scrollOffset + d, 0, excess);
    Invalidate();
}

void KxViewGradientDialog::PreviewWheel(QPoint at, int steps, bool ctrl)
{
    if (!IsIndividual() || m_classes.Count() < 4) return;
    if (ctrl) {
        // With Ctrl the wheel shifts the upper edge of the class under the pointer. The closing
        // entry is excluded because its level is not a height.
        const int i = m_classes.ClassAt(ElevationAt(at.y()));
        // The step is measured with the model scale, not the current zoom, so one notch moves the
        // level by the same number of metres at every zoom.
        if (i >= 0 && i < m_classes.Count() - 1)
            m_classes.MoveLevel(i, m_classes.levels[i] + steps * 2.0 * kHitTolerance / m_pixelsPerMetre);
        Invalidate();
        return;
    }
    // Makes the menu entry for resetting the scale available until that entry is used.
    m_zoomed = true;
    m_scale = steps > 0 ? m_scale * 1.2 : m_scale / 1.2;
    const double range = std::fabs(m_classes.HighestShown() - m_classes.LowestShown());
    const double fit = m_columnRect.height() / range;
    // Zooming out ends where the whole range fits the column.
    if (m_scale < fit) {
        m_scale = fit;
        m_scrollOffset = 0;
    } else {
        // Centres the range in the preview regardless of the pointer and of earlier scrolling.
        // Example: 150 m at 2.4 pixels per metre are 360 pixels, so a preview of 300 gets the
        // offset 30.
        m_scrollOffset = std::max(0, static_cast<int>((range * m_scale - m_previewRect.height()) / 2.0));
    }
    Invalidate();
}

// Asks for a height in a small input box at the click position, prefilled with start to three
// decimals. If the box is cancelled, value stays untouched.
bool KxViewGradientDialog::AskLevel(QPoint at, double start, double& value)
{
    KxMiniDialog box(ClientToScreen(at), QString::fromUtf16(kxviewgradientdialog::kLevelTitle),
                     FormatDouble(start, 3), this);
    box.SetHelpID(kTemplateId);
    if (box.DoModal() != IDOK) return false;
    value = GetDouble(box.GetText(), 0, 0, 1);
    return true;
}

void KxViewGradientDialog::PreviewContextMenu(QPoint at)
{
    // The 3 extra pixels above and below let a click just outside the column still reach a level
    // lying on its edge.
    if (!IsIndividual() || !m_columnRect.adjusted(0, -3, 0, 3).contains(at)) return;
    const double v = ElevationAt(at.y());
    const int near = m_classes.FindLevelNear(v, kHitTolerance / m_scale);
    const int onLevel = m_classes.FindLevelNear(v, kHitTolerance / m_scale / 2.0);
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, kMenuColor, QStringLiteral("Farbe..."));
    menu.AppendMenu(kxw::MF_STRING, kMenuChangeLevel, QStringLiteral("Höhe ändern..."));
    menu.AppendMenu(kxw::MF_STRING, kMenuRemove, QStringLiteral("Entfernen"));
    menu.AppendMenu(kxw::MF_STRING, kMenuInsert, QStringLiteral("Einfügen..."));
    menu.AppendMenu(kxw::MF_STRING, kMenuResetScale, QStringLiteral("Maßstab zurücksetzen"));
    const auto grey = [&menu](int id) { menu.EnableMenuItem(id, kxw::MF_BYCOMMAND | kxw::MF_GRAYED); };
    if (m_classes.Count() >= 2) {
        if (!m_zoomed) grey(kMenuResetScale);
        // With no level in reach there is nothing to change or remove.
        if (near < 0) {
            grey(kMenuChangeLevel);
            grey(kMenuRemove);
        } else if (onLevel < 0) {
            grey(kMenuInsert);
            grey(kMenuColor);
        }
    } else {
        // With fewer than two entries inserting is the one command left, as a way to begin a list.
        for (const int id : {kMenuColor, kMenuChangeLevel, kMenuRemove, kMenuResetScale}) grey(id);
    }
    const QPoint screen = ClientToScreen(at);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command. Dismissing
    // the menu returns 0 and falls through to the default case.
    const int command = menu.TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, screen.x(), screen.y(), this);
    double value = v;
    switch (command) {
    case kMenuColor:
        ChooseClassColor(m_classes.ClassAt(v));
        break;
    case kMenuRemove:
        if (m_classes.RemoveLevel(near)) UpdateScale();
        break;
    case kMenuInsert:
        // The insertion is tried only after the input was confirmed, and the preview is refitted
        // only if the class list accepted the level.
        if (AskLevel(at, v, value) && m_classes.InsertLevel(value, kHitTolerance / m_scale)) UpdateScale();
        break;
    case kMenuChangeLevel:
        if (AskLevel(at, v, value)) m_classes.MoveLevel(near, value);
        break;
    case kMenuResetScale:
        m_zoomed = false;
        UpdateScale();
        break;
    default:
        break;
    }
    Invalidate();
}

void KxViewGradientDialog::LoadScheme()
{
    const QString path =
        KxColorSchemeFileDialog::Ask(true, m_fileName, QString::fromUtf16(kxviewgradientdialog::kFilter), this);
    if (path.isEmpty()) return;
    // Remembered even if loading fails afterwards, so the next file dialog starts from this path.
    m_fileName = path;
    // Loading goes into local lists, so a failed load leaves the current classes as they were.
    std::vector<double> levels;
    std::vector<std::int32_t> colors;
    if (!KxColorScheme::LoadElevations(path, m_classes.minElevation, m_classes.maxElevation, levels, colors,
                                       m_feedback))
        return;
    // Appends the closing entry that the other methods expect: density factor in place of a level,
    // base colour as colour. Three loaded levels thus give a count of 4. Both lists must be
    // extended together to stay parallel.
    levels.push_back(m_classes.densityFactor);
    colors.push_back(static_cast<std::int32_t>(m_classes.baseColor));
    m_classes.levels = std::move(levels);
    m_classes.colors = std::move(colors);
    UpdateScale();
}

void KxViewGradientDialog::SaveScheme()
{
    const QString path =
        KxColorSchemeFileDialog::Ask(false, m_fileName, QString::fromUtf16(kxviewgradientdialog::kFilter), this);
    if (path.isEmpty()) return;
    m_fileName = path;
    KxColorScheme::WriteElevations(path, m_classes.levels, m_classes.colors, m_feedback);
}

void KxViewGradientDialog::EditRamp()
{
    KxEditGradientGDialog ramp(m_classes.minElevation, m_classes.maxElevation, this, &m_feedback);
    if (ramp.DoModal() != IDOK) return;
    // The ramp writes directly into both lists, and only after OK; cancelling leaves them alone.
    ramp.ApplyToClasses(m_classes.levels, m_classes.colors);
    UpdateScale();
}

void KxViewGradientDialog::ResetClasses()
{
    // If the class list declines, the current scroll position and zoom are kept.
    if (!m_classes.ResetClasses()) return;
    m_scrollOffset = 0;
    m_scale = m_pixelsPerMetre;
    UpdateScale();
}

void KxViewGradientDialog::ClipToModel()
{
    if (m_classes.Count() < 2) return;
    m_classes.ClipToModel();
    UpdateScale();
}

void KxViewGradientDialog::ClearClasses()
{
    m_classes.ClearClasses();
    UpdateScale();
}

// Takes an interval for the automatic classes, ignoring its sign and raising it to at least 0.001.
// It returns false and keeps the old interval if the value is too fine for the model.
bool KxViewGradientDialog::SetInterval(double value)
{
    const double interval = std::max(std::fabs(value), 0.001);
    // The limit keeps the model's range below 100000 steps: for 500 m the interval must exceed
    // 0.005, so 0.002 is refused and 0.01 accepted. Written as a negated comparison, the test also
    // refuses a value that is not a number.
    if (!(interval > (m_classes.maxElevation - m_classes.minElevation) * 1e-5)) return false;
    m_classes.interval = interval;
    UpdateScale();
    return true;
}

void KxViewGradientDialog::Denser()
{
    m_classes.Denser(m_feedback);
    UpdateScale();
}

void KxViewGradientDialog::Wider()
{
    m_classes.Wider();
    UpdateScale();
}

void KxViewGradientDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // The sheet knows which page is open; the stored page stands in when there is no sheet.
    const int page = m_pSheet ? m_pSheet->GetActiveIndex() : m_classes.activePage;
    // Too few entries matter only when the individual page is the one being accepted. The message
    // leaves the dialog open and activePage unchanged.
    if (page == 1 && m_classes.Count() < 3) {
        m_feedback.Ask(QStringLiteral("DtmView"), kTemplateId, 1050, 0, QString::fromUtf16(kxviewgradientdialog::kTooFew));
        return;
    }
    // GetGradientData returns this page as the mode.
    m_classes.activePage = page;
    EndDialog(IDOK);
}

void KxViewGradientDialog::OnDestroy()
{
    // Rebuilt from the current classes before SaveINI, since m_settingsText is the member bound to
    // the stored key.
    m_settingsText = m_classes.SettingsText();
    SaveINI(1);
    KxDialog::OnDestroy();
}
