// KxLoadImagesDialog: template, folder scan, list, footprints, clicks and the loading of the folder image task.

#include "elements/ui/KxLoadImagesDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxImage.h"
#include "elements/KxPlacementTexts.h"
#include "elements/ui/KxEditImageDialog.h"
#include "files/KxFileAPI.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxColorDlg.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxSizeBand.h"
#include "framework/ui/KxSliderCtrl.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxCursor.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kxloadimagesdialog
{
// Runs a modeless task that lists the georeferenced images of a folder, draws their outlines over
// the sheet and loads the checked ones. ScanFolder fills m_scan and FillList turns it into rows;
// from then on a row number is also the index into m_scan.candidates, which clicks, drawing and
// OnOK rely on. The colour, transparency and opacity controls feed members that OnOK copies into
// the load options. Settings are read before the window is created and written after a load.
// m_bWriting marks the times when the code fills controls itself, so that their change handlers
// stay out.
const QString kSection = QStringLiteral("LoadImagesDialog");
const QString kListSection = QStringLiteral("KxLoadImagesDialog");
const QString kModes = QStringLiteral("Originalfarbe|Farbverlauf|Von Layer");
// The titles stand in the order in which KxGeoImageFolder::RowText has to deliver its cells, so
// the two must be changed together.
const QString kColumns = QStringLiteral("Dateiname |Typ |Breite|Höhe  |Größe (MB)|Rechtswert|Hochwert  |Innen?");
const QString kFolderTitle = QStringLiteral("Verzeichnis mit Bildern");
const QString kFilter = QStringLiteral("Alle Bildformate|*.BMP;*.GIF;*.JPG;*.JPEG;*.PNG;*.TIF;*.TIFF||");
const QString kScanText = QStringLiteral("Lade und prüfe georeferenzierte Bilder");
constexpr unsigned kOutsideQuestion = 12086;
constexpr unsigned kAskAtStartCommand = 12071;
constexpr int kInsideColumn = 7;
// The flags value that CatchCoords acts on; without an open import dialog, calls with another
// value are ignored.
constexpr int kPress = 1;
const QString kSelectInsideText = QStringLiteral("&Selektiere Bilder innerhalb Blattbegrenzung");

/// The image list with its selection commands open to the dialog's context menu.
class ImageList : public KxListCtrl
{
public:
    using KxListCore::AppendSelMenu;
    using KxListCore::PerformSelection;
};
} // namespace kxloadimagesdialog

KXW_REGISTER_RESOURCES(KxLoadImagesDialog)
{
    using namespace kxw::tpl;
    using D = KxLoadImagesDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // OnOK shows this text by its number when a checked image is not inside. The parts after the
    // bars are the answers, and loading goes on for answer 1 alone.
    r.AddString(module, int(kxloadimagesdialog::kOutsideQuestion),
                QStringLiteral("Wegen der Georeferenzierung liegt mindestens ein Bild außerhalb des Planes und ist "
                               "deshalb möglicherweise nicht sichtbar. Lösungsvorschläge:\n\n- Halten Sie das Bild "
                               "nicht fest und positionieren Sie das Bild manuell, oder:\n\n- Nach Beendigung des "
                               "Dialogs erweitern Sie die Plangröße durch 2-maligen Aufruf von 'Ansicht / Alles'.\n\n"
                               "Ist dies für Sie akzeptabel?|&Ja|&Nein"));
    // The list and the slider are placeholders; OnInitDialog puts the real controls in under the
    // same ids. The labels 12066 to 12068 appear again by number in AddBands, so a control added
    // here needs an entry there to take part in resizing.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Georeferenzierte Bilder")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(300, 236)
                            .style(kxw::ws::ThickFrame)
                            .button(D::kFolderButton, u"&Bilddateien aus...")
                            .at(7, 7, 70, 14)
                            .edit(D::kFolderField, QString(), Style(kxw::ws::EsReadOnly))
                            .at(82, 8, 210, 12)
                            .placeholder(D::kList, Kind::ListView)
                            .at(7, 26, 286, 100)
                            .label(12066, u"&Farbe")
                            .at(7, 135, 60, 8)
                            .dropList(D::kColorMode)
                            .at(72, 133, 82, 60)
                            .button(D::kColor1Button, u"&Farbe")
                            .at(160, 132, 40, 14)
                            .button(D::kColor2Button, u"F&arbe")
                            .at(202, 132, 40, 14)
                            .picture(D::kColorBar, kxw::ws::SsBlackFrame)
                            .at(72, 150, 170, 10)
                            .check(D::kTransparent, u"&Transparenz für weiße Pixel")
                            .at(7, 166, 150, 10)
                            .label(12067, u"&Deckkraft (%)")
                            .at(7, 182, 60, 8)
                            .placeholder(D::kSlider, Kind::Slider)
                            .at(72, 180, 130, 12)
                            .edit(D::kOpacity)
                            .at(206, 180, 36, 12)
                            .label(12068, u"&Layer")
                            .at(7, 200, 60, 8)
                            .dropList(KxDrawDialog::kLayerBox)
                            .at(72, 198, 126, 100)
                            .label(D::kLayerBar, u"Bar", Hidden)
                            .at(202, 198, 40, 12)
                            .defButton(IDOK, u"OK")
                            .at(200, 216, 44, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(248, 216, 44, 14));
}

// kSelectInsideCommand reaches OnSelectInside through this map when it is sent as a command; the
// row menu calls the method directly, because that menu returns its choice instead of sending it.
KXW_MAP(KxLoadImagesDialog, KxDrawDialog)
    .onCommand(KxLoadImagesDialog::kFolderButton, &KxLoadImagesDialog::OnAskAtStart)
    .onCommand(KxLoadImagesDialog::kSelectInsideCommand, &KxLoadImagesDialog::OnSelectInside)
    .onCommand(KxLoadImagesDialog::kColor1Button, &KxLoadImagesDialog::OnColor1)
    .onCommand(KxLoadImagesDialog::kColor2Button, &KxLoadImagesDialog::OnColor2)
    .onCommand(KxLoadImagesDialog::kTransparent, &KxLoadImagesDialog::OnTransparent)
    .onControl(kxm::CBN_SELCHANGE, KxLoadImagesDialog::kColorMode, &KxLoadImagesDialog::OnColorMode)
    .onControl(kxm::EN_CHANGE, KxLoadImagesDialog::kOpacity, &KxLoadImagesDialog::OnOpacityEdit)
    .on(kxm::WM_HSCROLL, &KxLoadImagesDialog::OnHScroll)
    .on(kxm::WM_LBUTTONDOWN, &KxLoadImagesDialog::OnLButtonDown)
    .on(kxm::ListCheck, &KxLoadImagesDialog::OnListChanged)
    .on(kxm::ListClick, &KxLoadImagesDialog::OnListClick)
    .onTimer(&KxLoadImagesDialog::OnTimer)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxLoadImagesDialog::OnLayerChanged)
    .onControl(kxm::CBN_SETFOCUS, KxDrawDialog::kLayerBox, &KxLoadImagesDialog::OnFieldFocus)
    .onControl(kxm::CBN_SETFOCUS, KxLoadImagesDialog::kColorMode, &KxLoadImagesDialog::OnFieldFocus);

KxLoadImagesDialog::KxLoadImagesDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
    : KxDrawDialog(kTemplateId, view), m_feedback(feedback)
{
    SetSheet(sheet);
    m_nWanted = 2;
    m_strFolder = QDir::currentPath();
    KxDialog::LoadINI(QStringLiteral("RECENTFILE"), &m_strFolder);
    KxDialog::LoadINI(QStringLiteral("RECOLOR"), &m_nColorMode);
    KxDialog::LoadINI(QStringLiteral("INDIVCOLOR1"), &m_indivColor1);
    KxDialog::LoadINI(QStringLiteral("INDIVCOLOR2"), &m_indivColor2);
    KxDialog::LoadINI(QStringLiteral("TRANSPARENT"), &m_bTransparent);
    KxDialog::LoadINI(QStringLiteral("OPACITY"), &m_nOpacity);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    KxDialog::LoadINI(QStringLiteral("COLWIDTHS"), &m_strColWidths);
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(1, kxloadimagesdialog::kSection);
    // The range checks stand after the last LoadINI call, so that a stored number outside the
    // range cannot reach the combo box or the slider.
    m_nColorMode = std::clamp(m_nColorMode, 0, 2);
    m_nOpacity = std::min(m_nOpacity, 100u);
    // In layer mode the pair is computed from the layer's present colour, which may differ from
    // the one it had when the settings were written. In the other modes the individually chosen
    // pair applies.
    if (m_nColorMode == KxEditImageDialog::kLayerGradient) {
        SetColorsFromLayer();
    } else {
        m_color1 = m_indivColor1;
        m_color2 = m_indivColor2;
    }
    // Start value for OnTimer, which recomputes the gradient when the layer's colour differs from
    // this one.
    m_lastLayerColor = GetLayerColor();
    // Has to come last, because OnInitDialog fills the controls from the members loaded above.
    Create(kTemplateId, view);
}

KxLoadImagesDialog::~KxLoadImagesDialog()
{
    // The timer is stopped and the rows are removed while the members still exist. m_pList is null
    // if the list could not be created.
    KillTimer(kColorTimer);
    if (m_pList) m_pList->DeleteAllItems();
}

// The caller owns the returned task. Opening the folder choice is only posted during creation, so
// the caller can still call SkipFolderChoiceAtStart on the returned object before that message is
// handled.
std::unique_ptr<KxLoadImagesDialog> KxLoadImagesDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback)
{
    if (!sheet) return nullptr;
    auto task = std::make_unique<KxLoadImagesDialog>(view, sheet, feedback);
    task->SetTaskID(kTaskId);
    return task;
}

bool KxLoadImagesDialog::OnInitDialog()
{
    // Taken before any resizing, so it is the template's size and serves as the lower limit below.
    // Stored values of 0 keep the template's size; a stored width of 500 against an initial 450
    // opens with 500.
    const QSize initial = GetDialogSizeForSave();
    AddBands();
    KxDrawDialog::OnInitDialog();
    // Never smaller than the template.
    SetSize(std::max(m_nWidth, initial.width()), std::max(m_nHeight, initial.height()));
    // Filling the slider and the fields can raise change messages. OnHScroll, OnOpacityEdit and
    // OnColorMode return at once while this flag is set, so half-filled controls are not read back
    // into the members.
    m_bWriting = true;
    auto list = std::make_unique<kxloadimagesdialog::ImageList>();
    // If creation fails, m_pList stays null and the dialog still opens without a list. The methods
    // that use the list test for this.
    if (list->Create(unsigned(kList), this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(kxloadimagesdialog::kColumns, m_dFactor);
        m_pList->SetColumnWidths(m_strColWidths);
        m_pList->SetListMode(1, 0);
        m_pList->SetDisplayStyle(1);
    }
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kColorMode)) {
        box->ResetContent();
        for (const QString& mode : kxloadimagesdialog::kModes.split(u'|'))
            box->AddString(mode);
        box->SetCurSel(m_nColorMode);
    }
    m_pSlider = std::make_unique<KxSliderCtrl>();
    ReplaceControl(kSlider, m_pSlider.get());
    m_pSlider->SetRange(0, 100);
    m_pSlider->SetPos(static_cast<int>(m_nOpacity));
    // Writes the members to the controls. The combo box must have its entries by now, since an
    // index cannot be selected in an empty box.
    UpdateData(false);
    m_bWriting = false;
    ShowColorButtons();
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    // The lambda captures this, so the filter must not outlive the dialog; holding it in
    // m_pPainter ties the two lifetimes together.
    m_pPainter = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintColorBar(painter); }, true);
    GotoCtrl(kFolderButton);
    SetTimer(kColorTimer, kColorTimerMs);
    // Posted and not called, so that the folder dialog opens only after the initialisation has
    // returned and messages are processed again.
    PostMessage(kxm::WM_COMMAND, kxloadimagesdialog::kAskAtStartCommand, 0);
    return true;
}

void KxLoadImagesDialog::AddBands()
{
    using B = KxSizeBand;
    // The folder row widens its field, the list takes the height; the rows below keep their size.
    const int folder = AddResizingBand(B::Fixed);
    AddResizingCtrl(folder, kFolderButton, B::Fixed);
    AddResizingCtrl(folder, kFolderField, B::Stretching);
    const int list = AddResizingBand(B::Stretching);
    AddResizingCtrl(list, kList, B::Stretching);
    // The rows run from top to bottom as in the template. Their bands are fixed like the folder
    // row, so the list's band alone takes up extra height.
    const std::vector<std::vector<unsigned>> rows = {
        {12066, kColorMode, kColor1Button, kColor2Button},
        {kColorBar},
        {kTransparent},
        {12067, kSlider, kOpacity},
        {12068, kLayerBox, kLayerBar},
        {unsigned(IDOK), unsigned(IDCANCEL)},
    };
    for (const std::vector<unsigned>& row : rows) {
        const int band = AddResizingBand(B::Fixed);
        for (unsigned id : row)
            AddResizingCtrl(band, id, B::Fixed);
    }
}

void KxLoadImagesDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    kxw::DDX_CBIndex(dx, kColorMode, m_nColorMode);
    kxw::DDX_Check(dx, kTransparent, m_bTransparent);
    kxw::DDX_Text(dx, kOpacity, m_nOpacity);
    kxw::DDX_Text(dx, kFolderField, m_strFolder);
    // Runs after the exchange in either direction, so the members keep to 0..2 and 0..100 whatever
    // the controls hold. Typing 250 as opacity leaves 100 in m_nOpacity.
    m_nColorMode = std::clamp(m_nColorMode, 0, 2);
    m_nOpacity = std::min(m_nOpacity, 100u);
}

// ---- Folder ---------------------------------------------------------------------------------------------------

void KxLoadImagesDialog::OnAskAtStart()
{
    // The command posted at the start and the button share the id: the first one may be skipped.
    if (!m_bAskAtStart) {
        // The skip is good for one command. The flag is set back at once, so the next click on the
        // button opens the folder choice.
        m_bAskAtStart = true;
        return;
    }
    OnSelectFolder();
}

void KxLoadImagesDialog::OnSelectFolder()
{
    // The remembered folder may have been moved or deleted since the last run; the choice then
    // starts in the current directory.
    const QString start = KxFileAPI::IsDirectory(m_strFolder) ? m_strFolder : QDir::currentPath();
    KxFileDialog dialog(1, QString(), start + QStringLiteral("/"), 0, kxloadimagesdialog::kFilter, this);
    dialog.m_pTitle = kxloadimagesdialog::kFolderTitle;
    if (dialog.DoModal() != IDOK) return;
    ScanFolder(dialog.GetFolderName());
}

// Replaces the listed images by those of the given folder. Without a sheet it does nothing, as the
// scan needs the sheet to decide which images touch it.
void KxLoadImagesDialog::ScanFolder(const QString& folder)
{
    if (!m_pSheet) return;
    // Candidates and rows are emptied together before the scan starts, so that a repaint during
    // the progress display finds no old footprints and no rows without a candidate.
    m_scan = KxGeoImageFolder::Scan();
    if (m_pList) m_pList->DeleteAllItems();
    m_strFolder = folder;
    SetDlgItemText(kFolderField, QDir::toNativeSeparators(folder));
    Feedback().Progress(kxloadimagesdialog::kScanText);
    m_scan = KxGeoImageFolder::List(folder, *m_pSheet, KxCoreServices::Get(), Feedback());
    Feedback().EndProgress();
    FillList();
    NotifyChanged(1, nullptr);
    // An empty summary means that there is nothing to report. The text is passed as the argument
    // of %s, so that a percent sign inside it is not taken for a format.
    const QString summary = KxGeoImageFolder::SummaryText(m_scan);
    if (!summary.isEmpty())
        Feedback().Ask(kxplacementtexts::Module(), kTemplateId, kxplacementtexts::kStopPicture, 0, QStringLiteral("%s"),
                       summary);
}

void KxLoadImagesDialog::FillList()
{
    if (!m_pList) return;
    // Rows are inserted in candidate order, so row i belongs to candidate i. Draw, GetHotPlace,
    // CatchCoords and OnOK use the row number as the index without looking it up, so this order
    // must be kept. The first check state comes from inside.
    for (std::size_t i = 0; i < m_scan.candidates.size(); ++i) {
        const KxGeoImageFolder::Candidate& c = m_scan.candidates[i];
        m_pList->InsertItem(int(i), KxGeoImageFolder::RowText(c), i, c.inside ? 1 : 0);
    }
}

// Answers 0 when there is no list, in which case OnOK finds nothing chosen and says so.
int KxLoadImagesDialog::IsRowChecked(int row) const
{
    return m_pList ? m_pList->GetCheck(row) : 0;
}

void KxLoadImagesDialog::SetRowChecked(int row, bool checked)
{
    if (m_pList) m_pList->SetCheck(row, checked ? 1 : 0);
}

// Works in both directions: rows of images outside lose their check mark, so an earlier manual
// choice is replaced and not extended.
void KxLoadImagesDialog::OnSelectInside()
{
    for (std::size_t i = 0; i < m_scan.candidates.size(); ++i)
        SetRowChecked(int(i), m_scan.candidates[i].inside);
    NotifyChanged(0, nullptr);
}

// Draw hatches the checked footprints, so a changed check mark has to be passed on to the view.
void KxLoadImagesDialog::OnListChanged()
{
    NotifyChanged(0, nullptr);
}

void KxLoadImagesDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.kind == kxw::ListClick::FocusMove) return;
    if (click.kind == kxw::ListClick::Right) {
        ShowRowMenu();
        return;
    }
    // The current row is the hot place the view brings into sight.
    NotifyChanged(0, nullptr);
}

void KxLoadImagesDialog::ShowRowMenu()
{
    if (!m_pList) return;
    // The cast holds because OnInitDialog puts nothing but an ImageList into m_pList.
    auto* list = static_cast<kxloadimagesdialog::ImageList*>(m_pList.get());
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, kSelectInsideCommand, kxloadimagesdialog::kSelectInsideText);
    list->AppendSelMenu(&menu);
    const QPoint at = kxw::Cursor::GetCursorPos();
    // With TPM_RETURNCMD the menu hands back the chosen id: 0 when it is dismissed,
    // kSelectInsideCommand, or one of the ids that AppendSelMenu added, which PerformSelection
    // then carries out.
    const int chosen = menu.TrackPopupMenu(kxw::TPM_RETURNCMD, at.x(), at.y(), this);
    if (chosen == int(kSelectInsideCommand))
        OnSelectInside();
    else if (chosen > 0)
        list->PerformSelection(unsigned(chosen));
    NotifyChanged(0, nullptr);
}

void KxLoadImagesDialog::OnFieldFocus()
{
    OnFocus();
}

// ---- Colours, transparency and opacity ------------------------------------------------------------------------

void KxLoadImagesDialog::SetColorsFromLayer()
{
    KxImage::GetGradientOfColor(GetLayerColor(), &m_color1, &m_color2);
}

void KxLoadImagesDialog::ShowColorButtons()
{
    // The two buttons belong to the individual gradient: original colours need no pair, and in
    // layer mode the pair follows the layer.
    const int show = m_nColorMode == KxEditImageDialog::kGradient ? kxm::SW_SHOW : kxm::SW_HIDE;
    if (kxw::Wnd* button = GetDlgItem(kColor1Button)) button->ShowWindow(show);
    if (kxw::Wnd* button = GetDlgItem(kColor2Button)) button->ShowWindow(show);
}

void KxLoadImagesDialog::OnColorMode()
{
    if (m_bWriting) return;
    // Brings the new index into m_nColorMode before it is compared. Going to the individual
    // gradient then takes its pair back from m_indivColor1 and m_indivColor2.
    UpdateData(true);
    if (m_nColorMode == KxEditImageDialog::kGradient) {
        m_color1 = m_indivColor1;
        m_color2 = m_indivColor2;
    }
    if (m_nColorMode == KxEditImageDialog::kLayerGradient) {
        m_indivColor1 = m_color1;
        m_indivColor2 = m_color2;
        SetColorsFromLayer();
    }
    ShowColorButtons();
    Invalidate();
}

void KxLoadImagesDialog::ChooseColor(int which)
{
    std::uint32_t colour = which == 1 ? m_color1 : m_color2;
    // Cancelling changes nothing. A chosen colour is stored twice: m_color1 or m_color2 is painted
    // and loaded, while the individual copy is what OnColorMode restores later.
    if (!KxColorDlg::QueryColor(&colour, 0, nullptr, this)) return;
    (which == 1 ? m_color1 : m_color2) = colour;
    (which == 1 ? m_indivColor1 : m_indivColor2) = colour;
    Invalidate();
}

void KxLoadImagesDialog::OnColor1()
{
    ChooseColor(1);
}

void KxLoadImagesDialog::OnColor2()
{
    ChooseColor(2);
}

void KxLoadImagesDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The point arrives packed, x in the low and y in the next 16 bits. The cast to short keeps
    // negative coordinates negative.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    const kxw::Wnd* bar = GetDlgItem(kColorBar);
    if (m_nColorMode != KxEditImageDialog::kGradient || !bar) return;
    const QRect area = ScreenToClient(bar->GetWindowRect());
    if (!area.contains(at)) return;
    // For a bar 200 pixels wide that starts at 0, the left zone is x 0 to 39. The right zone
    // starts at 199 - 40 = 159, since QRect::right() is left + width - 1. A click between them
    // does nothing.
    if (at.x() < area.left() + area.width() / 5) ChooseColor(1);
    if (at.x() >= area.right() - area.width() / 5) ChooseColor(2);
}

// Polls the layer's colour in layer mode, so that a change made elsewhere shows in the colour bar.
// An unchanged colour causes no repaint, and in the other modes the pair is left alone.
void KxLoadImagesDialog::OnTimer(unsigned id)
{
    if (id != kColorTimer || m_nColorMode != KxEditImageDialog::kLayerGradient) return;
    const std::uint32_t colour = GetLayerColor();
    if (colour == m_lastLayerColor) return;
    m_lastLayerColor = colour;
    SetColorsFromLayer();
    Invalidate();
}

void KxLoadImagesDialog::PaintColorBar(QPainter& painter)
{
    const kxw::Wnd* bar = GetDlgItem(kColorBar);
    if (!bar || !bar->IsWindowVisible()) return;
    // One pixel is taken off each side, so that the gradient does not paint over the black frame
    // of the bar.
    KxEditImageDialog::PaintGradientBar(painter, ScreenToClient(bar->GetWindowRect()).adjusted(1, 1, -1, -1),
                                        m_nColorMode, m_color1, m_color2);
}

void KxLoadImagesDialog::OnTransparent()
{
    UpdateData(true);
    NotifyChanged(0, nullptr);
}

void KxLoadImagesDialog::OnOpacityEdit()
{
    if (m_bWriting) return;
    UpdateData(true);
    // The slider follows the typed number, which DoDataExchange has already limited to 100.
    if (m_pSlider) m_pSlider->SetPos(static_cast<int>(m_nOpacity));
    NotifyChanged(0, nullptr);
}

void KxLoadImagesDialog::OnHScroll()
{
    if (m_bWriting || !m_pSlider) return;
    m_nOpacity = static_cast<unsigned>(std::clamp(m_pSlider->GetPos(), 0, 100));
    // Setting the text raises EN_CHANGE. Without the flag OnOpacityEdit would read the field and
    // move the slider again while the user is dragging it.
    m_bWriting = true;
    SetDlgItemText(kOpacity, QString::number(m_nOpacity));
    m_bWriting = false;
    NotifyChanged(0, nullptr);
}

// ---- Footprints and clicks ------------------------------------------------------------------------------------

int KxLoadImagesDialog::CandidateAt(double x, double y) const
{
    // The opposite corners 0 and 2 span an axis-parallel rectangle; min and max make it
    // independent of which one is left or lower. The border counts as a hit: corners (0, 10) and
    // (20, 0) cover x 0 to 20 and y 0 to 10, so (20, 5) is inside.
    for (std::size_t i = 0; i < m_scan.candidates.size(); ++i) {
        const KxGeoImageFolder::Candidate& c = m_scan.candidates[i];
        const double left = std::min(c.plan[0].x, c.plan[2].x);
        const double right = std::max(c.plan[0].x, c.plan[2].x);
        const double bottom = std::min(c.plan[0].y, c.plan[2].y);
        const double top = std::max(c.plan[0].y, c.plan[2].y);
        if (x >= left && x <= right && y >= bottom && y <= top) return int(i);
    }
    return -1;
}

void KxLoadImagesDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                     tagDRAWDESC* element)
{
    // While an import dialog is open, clicks go to the base class and leave the list alone.
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    if (flags != kxloadimagesdialog::kPress) return;
    const int row = CandidateAt(x, y);
    // A click beside the footprints keeps the current row. With Ctrl held, the hit row becomes
    // current and its check mark flips as well.
    if (row >= 0 && m_pList) {
        m_pList->SetCurSel(row);
        if (kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL)) SetRowChecked(row, !IsRowChecked(row));
    }
    NotifyChanged(0, nullptr);
}

// Gives the mean of the four corners of the current row's image, which is its centre even when it
// is turned: (0, 0), (20, 0), (20, 10), (0, 10) give (10, 5). Returns 0 and leaves x and y
// untouched without a current row; either pointer may be null.
int KxLoadImagesDialog::GetHotPlace(double* x, double* y)
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0 || std::size_t(row) >= m_scan.candidates.size()) return 0;
    KxPoint mean(0.0, 0.0);
    for (const KxPoint& p : m_scan.candidates[std::size_t(row)].plan) {
        mean.x += p.x / 4.0;
        mean.y += p.y / 4.0;
    }
    if (x) *x = mean.x;
    if (y) *y = mean.y;
    return 1;
}

void KxLoadImagesDialog::DrawFootprint(kxw::DC* dc, const KxGeoImageFolder::Candidate& c, const double view[5],
                                       const QPoint& origin, std::uint32_t colour, bool hatched)
{
    QPolygon ring;
    for (const KxPoint& p : c.plan)
        ring << GetDrawPoint(p, view) - origin;
    // Polyline does not close its line by itself, so the first corner is repeated at the end.
    ring << ring.front();
    const QColor shown = kxw::ColorFromRef(colour);
    // SelectPen returns the pen used before; it is put back at the end, as is the brush, so that
    // later drawing into the same context is not affected.
    const QPen pen = dc->SelectPen(QPen(shown, 2));
    if (hatched) {
        const QBrush brush = dc->SelectBrush(QBrush(shown, Qt::DiagCrossPattern));
        dc->Polygon(ring);
        dc->SelectBrush(brush);
    } else {
        dc->Polyline(ring);
    }
    dc->SelectPen(pen);
}

void KxLoadImagesDialog::DrawLabel(kxw::DC* dc, const KxGeoImageFolder::Candidate& c, const double view[5],
                                   const QPoint& origin)
{
    // Half a percent of the footprint's height on the screen, in 8-point steps of the screen's resolution.
    const int points = (8 * kxw::DialogUnits::ScreenDpi() + 36) / 72;
    // At 96 dpi points is (768 + 36) / 72 = 11, where the 36 rounds to the nearest. An image 400
    // pixels high on the screen then gets 400 * 0.005 * 11 = 22 pixels of text height.
    const int height = int(std::floor(c.height * 0.005 * c.pixelSize * view[2] * points + 0.5));
    // Far zoomed out the name would be less than a pixel high, so it is left out; QFont needs a
    // pixel size above 0.
    if (height < 1) return;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(height);
    font.setWeight(QFont::Medium);
    const QFont previousFont = dc->SelectFont(font);
    // The fraction is cut off, so 12.7 becomes 12 and the escapement, counted in tenths of a
    // degree, 120. The offset below uses the same whole degrees, so it fits the direction of the
    // text.
    const int degrees = int(c.angle);
    const int previousEscapement = dc->SetTextEscapement(degrees * 10);
    const QColor previousColour = dc->SetTextColor(QColor(0, 255, 0));
    const unsigned previousAlign = dc->SetTextAlign(kxw::TA_LEFT | kxw::TA_BOTTOM);
    const double turn = degrees * std::numbers::pi / 180.0;
    // Shifts the text from corner 0 by 1.25 text heights at right angles to the writing direction.
    // A height of 22 at angle 0 gives (0, 27), 27 pixels down the screen, which makes room for
    // text that stands on its bottom edge.
    const QPoint anchor = GetDrawPoint(c.plan[0], view) - origin +
                          QPoint(int(1.25 * height * std::sin(turn)), int(1.25 * height * std::cos(turn)));
    dc->ExtTextOut(anchor.x(), anchor.y(), 0, QRect(), QFileInfo(c.path).fileName());
    dc->SetTextAlign(previousAlign);
    dc->SetTextColor(previousColour);
    dc->SetTextEscapement(previousEscapement);
    dc->SelectFont(previousFont);
}

void KxLoadImagesDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                              const QRegion* clip)
{
    // With a transparent background the sheet stays visible between the hatch lines and behind the
    // names.
    const int mode = dc->SetBkMode(kxw::TRANSPARENT);
    for (std::size_t i = 0; i < m_scan.candidates.size(); ++i) {
        DrawFootprint(dc, m_scan.candidates[i], view, origin, colour, IsRowChecked(int(i)) != 0);
        DrawLabel(dc, m_scan.candidates[i], view, origin);
    }
    dc->SetBkMode(mode);
    // The current row is drawn once more after the loop, in the active layer's colour, so that its
    // outline lies on top of overlapping neighbours.
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    if (row >= 0 && std::size_t(row) < m_scan.candidates.size() && layers)
        DrawFootprint(dc, m_scan.candidates[std::size_t(row)], view, origin, layers->GetActiveColor(),
                      IsRowChecked(row) != 0);
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

// ---- Loading --------------------------------------------------------------------------------------------------

void KxLoadImagesDialog::OnOK()
{
    using namespace kxplacementtexts;
    if (!m_pSheet) return;
    UpdateData(true);
    std::vector<KxGeoImageFolder::Candidate> chosen;
    bool outside = false;
    for (std::size_t i = 0; i < m_scan.candidates.size(); ++i) {
        if (!IsRowChecked(int(i))) continue;
        chosen.push_back(m_scan.candidates[i]);
        outside = outside || !m_scan.candidates[i].inside;
    }
    // The early returns from here up to the load leave the dialog open with its list, so the user
    // can change the choice and press OK again.
    if (chosen.empty()) {
        Feedback().Ask(Module(), kTemplateId, kStopPicture, 0, kNoImage);
        return;
    }
    if (outside && Feedback().Ask(Module(), kTemplateId, kStopPicture, 0, kxloadimagesdialog::kOutsideQuestion) != 1)
        return;
    if (!CheckLayerIsOn() || !m_pSheet->EnsureVisibleImage(Feedback())) return;
    KxGeoImageFolder::LoadOptions options(KxCoreServices::Get());
    options.transparent = m_bTransparent;
    options.opacity = m_nOpacity;
    // The colour pair is handed over for both gradient modes; for original colours the options
    // keep their own defaults.
    if (m_nColorMode != KxEditImageDialog::kOriginalColors) {
        options.colour1 = m_color1;
        options.colour2 = m_color2;
    }
    m_nPen = KxLayer::ComposeWeightColor(0, m_nColorMode == KxEditImageDialog::kLayerGradient ? 1 : 0, 0, 1, 1);
    // Falls back to the layer at index 0 when none is selected. Without a layer table m_pLayer
    // stays null and is passed on like that.
    if (!m_pLayer && m_pSheet->GetLayers()) m_pLayer = m_pSheet->GetLayers()->GetLayer(0, 0);
    options.layer = m_pLayer;
    options.pen = m_nPen;
    Feedback().Progress(kxloadimagesdialog::kScanText);
    const std::int64_t loaded = KxGeoImageFolder::Load(*m_pSheet, chosen, options, Feedback());
    Feedback().EndProgress();
    // A negative result ends here with the dialog still open. A partial load is reported and then
    // closes the task all the same: 10 chosen and 7 loaded report 3 failures.
    if (loaded < 0) return;
    const auto failed = static_cast<std::int64_t>(chosen.size()) - loaded;
    if (failed > 0)
        Feedback().Ask(Module(), kTemplateId, kStopPicture, 0, QStringLiteral("%s"),
                       QStringLiteral("Von den %1 Bilddateien, die Sie laden wollten, konnten %2 Bilddateien leider "
                                      "nicht geladen werden. Höchstwahrscheinlich ist der Arbeitsspeicherplatz zu "
                                      "gering, um alle Bilder laden zu können. Für nähere Informationen schauen Sie "
                                      "in die Error-Datei")
                           .arg(chosen.size())
                           .arg(failed));
    // Column widths, factor and window size are fetched from the controls before EndTask, so that
    // SaveINI finds the current values in the members.
    if (m_pList) {
        m_dFactor = m_pList->GetFactor();
        m_strColWidths = m_pList->GetColumnWidths();
    }
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    EndTask();
    SaveINI(1);
    KxDrawDialog::OnOK();
}
