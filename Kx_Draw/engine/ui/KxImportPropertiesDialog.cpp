// KxImportPropertiesDialog: picking the element whose properties a drawing task takes over, and their display.

#include "engine/ui/KxImportPropertiesDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxImageStrip.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace kximportpropertiesdialog
{
// Lets the user click a drawing element and choose which of its properties the calling task takes
// over. CatchCoords stores the element, reads its properties into m_src and fills the texts and
// the list; ShowState then shows the controls that suit the picked kind together with the caller's
// kind. The sample, the preview and TakenKeys work from m_pPicked and m_src, so a pick sets both
// before it changes what is visible. OnOK reads the check boxes back into the take flags before
// the base class ends the task.
const QString kSection = QStringLiteral("ImportPropertiesDialog");
const QString kTitles = QStringLiteral("Eigenschaft|Wert");
const QString kByLayer = QStringLiteral("Von Layer");
const QString kAutomatic = QStringLiteral("Automatisch");
/// Pick tolerance (plan centimetres) of a click without a handed-over element.
constexpr double kPickTolerance = 1.0;
/// List mode 3: check boxes and multiple selection.
constexpr int kListMode = 3;

bool IsImageKind(int kind)
{
    return kind == kDrawImage || kind == kDrawWMS;
}
} // namespace kximportpropertiesdialog

// The colour sample is a hidden picture that only marks where PaintSample paints, and the list is
// a placeholder for the control that OnInitDialog creates under the id kList.
KXW_REGISTER_RESOURCES(KxImportPropertiesDialog)
{
    using namespace kxw::tpl;
    using D = KxImportPropertiesDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Eigenschaften übernehmen")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(200, 196)
                    .label(D::kPrompt, u"Bitte Zeichenelement auswählen...")
                    .at(7, 7, 186, 8)
                    .label(D::kKindText, u"Quelltyp")
                    .at(7, 20, 186, 8)
                    .check(D::kLayerCheck, u"&Layer")
                    .at(7, 34, 60, 10)
                    .label(D::kLayerName, u"Layername")
                    .at(70, 35, 123, 8)
                    .check(D::kColorCheck, u"&Farbe")
                    .at(7, 48, 60, 10)
                    .picture(D::kColorSample, kxw::ws::SsBlackFrame, Hidden)
                    .at(70, 47, 60, 12)
                    .check(D::kWeightCheck, u"&Strichstärke")
                    .at(7, 62, 60, 10)
                    .label(D::kWeightText, u"")
                    .at(70, 63, 123, 8)
                    .placeholder(D::kList, kxw::Kind::ListView)
                    .at(7, 78, 186, 92)
                    .defButton(IDOK, u"OK")
                    .at(75, 176, 50, 14));
}

// Owner, sheet and background colour are set before Create, because the window opens inside that
// call. Without a layer table the background stays at the white 0xFFFFFF of the member's
// initialiser.
KxImportPropertiesDialog::KxImportPropertiesDialog(KxDrawSheet* sheet, KxDrawDialog* caller, int callerKind,
                                                   kxw::Wnd* view)
    : KxDrawDialog(kTemplateId, view), m_nCallerKind(callerKind)
{
    SetOwnerWnd(caller);
    SetSheet(sheet);
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) m_crBack = layers->GetBkColor();
    Create(kTemplateId, view);
}

KxImportPropertiesDialog::~KxImportPropertiesDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
    m_pList.reset();
}

bool KxImportPropertiesDialog::OnInitDialog()
{
    using namespace kximportpropertiesdialog;
    // The ticks start at 1, which stands unless LoadINI writes another value.
    m_bTakeLayer = m_bTakeColor = m_bTakeWeight = 1;
    KxDialog::LoadINI(QStringLiteral("LAYER"), &m_bTakeLayer);
    KxDialog::LoadINI(QStringLiteral("COLOR"), &m_bTakeColor);
    KxDialog::LoadINI(QStringLiteral("WEIGHT"), &m_bTakeWeight);
    LoadINI(1, kSection);
    m_src = KxImportedProperties();
    KxDrawDialog::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    // On failure the pointer is cleared again, so the null tests in FillList, ShowState,
    // IsListShown and PaintSample treat the dialog as one without a list.
    if (!m_pList->Create(unsigned(kList), this, nullptr)) {
        m_pList.reset();
        return false;
    }
    m_pList->SetTitle(kTitles, 1.0);
    m_pList->SetListMode(kListMode, 0);
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintSample(painter); }, false);
    ShowState(0);
    return true;
}

void KxImportPropertiesDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kLayerCheck, m_bTakeLayer);
    kxw::DDX_Check(dx, kColorCheck, m_bTakeColor);
    kxw::DDX_Check(dx, kWeightCheck, m_bTakeWeight);
}

void KxImportPropertiesDialog::OnOK()
{
    // A failed exchange leaves the dialog open and m_bOK at 0.
    if (!UpdateData(true)) return;
    // Set before the base class's OnOK, because the caller reads WasConfirmed once it is told that
    // the dialog has ended.
    m_bOK = 1;
    SaveINI(1);
    KxDrawDialog::OnOK();
}

// ---- Picking ----------------------------------------------------------------------------------------------------

void KxImportPropertiesDialog::CatchCoords(double x, double y, double, int flags, const QString*, double,
                                           tagDRAWDESC* element)
{
    using namespace kximportpropertiesdialog;
    // Other mouse events pass without effect. A click that finds no element returns below before
    // anything is changed, so the previous pick stays.
    if (flags != 1 || !m_pSheet) return;
    if (!element) element = m_pSheet->IdentifyElement(x, y, kPickTolerance, nullptr, 0, 1.0, nullptr, 0, 0);
    if (!element) return;
    // Only a pointer to the element is kept and nothing here frees it; Draw and PaintSample rely
    // on it until the next pick.
    m_pPicked = element;
    // The plan angle is handed to Read only while m_bPlanCor is off; otherwise the angle is 0.
    const double planAngle = m_bPlanCor ? 0.0 : m_pSheet->GetPlanAngle(100.0);
    m_src = KxImportedProperties::Read(element, planAngle, m_nCallerKind);
    SetDlgItemText(kKindText, KxImportedProperties::KindText(m_src.m_nSrcKind, m_nCallerKind));
    SetDlgItemText(kLayerName, m_src.m_pSrcLayer ? m_src.m_pSrcLayer->GetName() : QString());
    QString weights;
    KxLayer::GetWeights(weights, true, true);
    const bool weighted = m_src.m_bSrcWeightApplies != 0;
    // Weights count from 1 and the fields of the text from 0: weight 3 reads field 2, the third
    // name between the bars. Where the source has no weight of its own that applies, the text is
    // "Automatisch" and the check box is disabled.
    SetDlgItemText(kWeightText,
                   weighted ? weights.section(u'|', m_src.m_nSrcWeight - 1, m_src.m_nSrcWeight - 1) : kAutomatic);
    if (kxw::Wnd* check = GetDlgItem(kWeightCheck)) check->EnableWindow(weighted);
    // An image hands over neither colour nor weight. The boxes are cleared along with the members,
    // since OnOK reads the boxes back and would otherwise restore the old ticks.
    if (m_src.m_nSrcKind == kDrawImage) {
        m_bTakeColor = m_bTakeWeight = 0;
        SetCheckOf(kColorCheck, 0);
        SetCheckOf(kWeightCheck, 0);
    }
    FillList();
    ShowState(1);
    NotifyChanged(0, nullptr);
}

void KxImportPropertiesDialog::FillList()
{
    if (!m_pList) return;
    // Clears the rows of the previous pick together with their ticks; otherwise a second click
    // would append to them.
    m_pList->DeleteAllItems();
    const double scale = ConvertValue(kLength, m_src.m_dSrcImageScale);
    // Each row text has two fields, matching the two column titles. The property's key travels as
    // the item's key, which is how TakenKeys recognises the row later.
    for (const KxImportedProperties::Row& row : m_src.Rows(m_nCallerKind, scale))
        m_pList->InsertItem(m_pList->GetItemCount(), row.name + u'|' + row.value + u'|', std::uint64_t(row.key));
}

// Needs a list, a pick and a kind that fits the caller, so it can be 0 although FillList has put
// rows into the list.
int KxImportPropertiesDialog::IsListShown() const
{
    return m_pList && m_pPicked && KxImportedProperties::ListApplies(m_src.m_nSrcKind, m_nCallerKind) ? 1 : 0;
}

std::vector<int> KxImportPropertiesDialog::TakenKeys() const
{
    std::vector<int> keys;
    // Ticks in a hidden list do not count, so the caller takes over only what the user could see.
    if (!IsListShown()) return keys;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row) == 1) keys.push_back(int(m_pList->GetKey(row)));
    return keys;
}

// ---- States -----------------------------------------------------------------------------------------------------

void KxImportPropertiesDialog::ShowControl(int id, bool show)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

// OK is among the controls hidden until an element is picked. Colour and weight need PenApplies as
// well, and the list depends on IsListShown, so m_src and m_pPicked must be current before this is
// called with 1.
void KxImportPropertiesDialog::ShowState(int picked)
{
    const bool shown = picked != 0;
    ShowControl(kPrompt, !shown);
    // IDOK is cast so that the braced list has a single element type, which the range loop needs
    // to deduce it.
    for (int id : {int(IDOK), kKindText, kLayerCheck, kLayerName})
        ShowControl(id, shown);
    const bool pen = shown && KxImportedProperties::PenApplies(m_src.m_nSrcKind, m_nCallerKind);
    for (int id : {kColorCheck, kColorSample, kWeightCheck, kWeightText})
        ShowControl(id, pen);
    if (m_pList) m_pList->ShowWindow(shown && IsListShown() ? kxm::SW_SHOW : kxm::SW_HIDE);
    Invalidate();
}

// ---- Drawing ----------------------------------------------------------------------------------------------------

void KxImportPropertiesDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                                    const QRegion* clip)
{
    if (m_pPicked) DrawElement(m_pPicked, dc, view, origin, colour, clip);
}

void KxImportPropertiesDialog::PaintSample(QPainter& painter)
{
    if (!m_pList || !m_pPicked || kximportpropertiesdialog::IsImageKind(m_src.m_nSrcKind)) return;
    const kxw::Wnd* control = GetDlgItem(kColorSample);
    if (!control) return;
    // The window rectangle is in screen coordinates, while the painter works on the dialog's face.
    // The inset takes 10 pixels off the width and 6 off the height: 90 x 20 becomes 80 x 14, and a
    // frame too small for that gives an empty rectangle and no sample.
    const QRect sample = ScreenToClient(control->GetWindowRect()).adjusted(5, 3, -5, -3);
    if (sample.isEmpty()) return;
    const QColor contrast = kxw::ColorFromRef(KxLayer::GetContrast(m_src.m_crSrc, m_crBack));
    // Colour number 1 is shown as the words "Von Layer" in the contrast colour; any other number
    // gives a filled box.
    if (m_src.m_nSrcColor != 1) {
        painter.fillRect(sample, contrast);
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    QFont font(QStringLiteral("Arial"));
    // Converts 8 points to pixels in whole numbers: 96 dpi gives 768 / 72 = 10, 144 dpi gives 16.
    // Without a screen 96 dpi is assumed.
    font.setPixelSize(std::max(1, 8 * (screen ? int(screen->logicalDotsPerInchY()) : 96) / 72));
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(contrast);
    const QString& text = kximportpropertiesdialog::kByLayer;
    const QPoint centre = sample.center();
    // drawText takes the left end of the baseline, so half the text width is subtracted, and 4
    // pixels down brings the small letters to about the middle.
    painter.drawText(centre.x() - QFontMetrics(font).horizontalAdvance(text) / 2, centre.y() + 4, text);
}
