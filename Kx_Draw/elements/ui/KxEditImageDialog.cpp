// KxEditImageDialog: template, values, georeference, colours, clicks, preview and the commit of the image task.

#include "elements/ui/KxEditImageDialog.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxImage.h"
#include "elements/KxPlacementTexts.h"
#include "engine/KxImportedProperties.h"
#include "files/KxFileAPI.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxColorDlg.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxSliderCtrl.h"
#include "objects/KxLayer.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kxeditimagedialog
{
const QString kSection = QStringLiteral("EditImageDialog");
/// Click states by the focused field.
constexpr int kFreeMode = 0;
// The tens digit tells which value a click changes. Adding 1 marks a running drag, so 10 waits for
// a press and 11 follows the pointer. CatchCoords, Draw and ShowCursor all split the number this
// way, so a new mode must also be a multiple of ten.
constexpr int kPositionMode = 10;
constexpr int kSizeMode = 20;
constexpr int kRotationMode = 30;
/// Take-over kind and wanted elements of the image task.
constexpr int kImportKind = 5;
constexpr unsigned kWanted = 2;
/// Keys of the take-over rows.
constexpr int kRotationKey = 27;
constexpr int kScaleKey = 28;
constexpr int kFixedKey = 29;
constexpr int kColorKey = 30;
constexpr double kEqualTolerance = 1e-8;
constexpr int kPress = 1;
constexpr int kRelease = 2;
constexpr int kMove = 0;
constexpr int kBands = 20;
/// Slots of the image record.
constexpr int kPixelSlot = 2;
constexpr int kAngleSlot = 3;
constexpr int kColor1Slot = 4;
constexpr int kColor2Slot = 5;
constexpr int kWidthSlot = 6;
constexpr int kHeightSlot = 7;
constexpr int kOpacitySlot = 8;

// The list is split at the bars and the entry's position is used directly as m_nColorMode. The
// order must therefore stay in step with kOriginalColors, kGradient and kLayerGradient.
const QString kModes = QStringLiteral("Originalfarbe|Farbverlauf|Von Layer");
const QString kFileTitle = QStringLiteral("Bild auswählen");
const QString kSaveTitle = QStringLiteral("Bildposition speichern");
const QString kLoadText = QStringLiteral("Lade Bild - %1");
const QString kFilter = QStringLiteral(
    "Alle Bildformate|*.BMP;*.GIF;*.JPG;*.JPEG;*.PNG;*.TIF;*.TIFF|BMP - OS/2 oder Windows Bitmap|*.BMP|GIF - Graphics "
    "Interchange Format|*.GIF|JPEG - Joint Photographic Experts Group|*.JPG;*.JPEG|PNG - Portable Network "
    "Graphics|*.PNG|TIFF - Tagged Image File Format|*.TIF;*.TIFF||");

// Angle in degrees from the first point to the second, in the range 0 up to but not including 360.
// From (0, 0) to (0, -1) atan2 gives -90, which becomes 270. The last test catches a tiny negative
// angle that rounds to exactly 360 after the addition and turns it into 0.
double Direction(double x0, double y0, double x1, double y1)
{
    double degrees = std::atan2(y1 - y0, x1 - x0) * 180.0 / M_PI;
    if (degrees < 0.0) degrees += 360.0;
    return degrees >= 360.0 ? degrees - 360.0 : degrees;
}

/// A colour slot of the record: -1 for none, else the COLORREF.
double ColorSlot(std::uint32_t colour)
{
    return static_cast<double>(colour);
}
} // namespace kxeditimagedialog

KXW_REGISTER_RESOURCES(KxEditImageDialog)
{
    using namespace kxw::tpl;
    using D = KxEditImageDialog;
    // The two unit labels sit on the same spot, and the plan-coordinate state decides which one is
    // visible. The slider placeholder and the hidden layer bar label only reserve room;
    // OnInitDialog puts the real controls there.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Bild")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(250, 236)
                    .button(D::kFileButton, u"&Bilddatei...")
                    .at(7, 7, 60, 14)
                    .edit(D::kFileField, QString(), Style(kxw::ws::EsReadOnly))
                    .at(72, 8, 170, 12)
                    .label(12085, u"&Einfügepunkt")
                    .at(7, 27, 60, 8)
                    .edit(KxDrawDialog::kCurXField)
                    .at(72, 25, 82, 12)
                    .edit(KxDrawDialog::kCurYField)
                    .at(160, 25, 82, 12)
                    .check(KxDrawDialog::kPlanCorCheck, u"Plan-&Koordinaten (X, Y in cm)")
                    .at(72, 40, 170, 10)
                    .label(12086, u"&Pixelgröße")
                    .at(7, 56, 60, 8)
                    .edit(D::kPixelSize)
                    .at(72, 54, 82, 12)
                    .label(D::kWorldUnit, u"m = 1 Bildpunkt")
                    .at(160, 56, 82, 8)
                    .label(D::kPlanUnit, u"cm = 1 Bildpunkt", Hidden)
                    .at(160, 56, 82, 8)
                    .label(12087, u"&Drehung (°)")
                    .at(7, 72, 60, 8)
                    .edit(D::kRotation)
                    .at(72, 70, 82, 12)
                    .check(D::kUseGeoRef, u"&Verwende Georeferenzierung")
                    .at(7, 88, 150, 10)
                    .check(D::kFixPosition, u"&Bildposition festhalten")
                    .at(7, 101, 150, 10)
                    .button(D::kSaveButton, u"&Speichern...")
                    .at(182, 88, 60, 14)
                    .label(12088, u"&Farbe")
                    .at(7, 119, 60, 8)
                    .dropList(D::kColorMode)
                    .at(72, 117, 82, 60)
                    .button(D::kColor1Button, u"&Farbe")
                    .at(160, 116, 40, 14)
                    .button(D::kColor2Button, u"F&arbe")
                    .at(202, 116, 40, 14)
                    .picture(D::kColorBar, kxw::ws::SsBlackFrame)
                    .at(72, 134, 170, 10)
                    .check(D::kTransparent, u"&Transparenz für weiße Pixel")
                    .at(7, 150, 150, 10)
                    .label(12089, u"&Deckkraft (%)")
                    .at(7, 166, 60, 8)
                    .placeholder(D::kSlider, Kind::Slider)
                    .at(72, 164, 130, 12)
                    .edit(D::kOpacity)
                    .at(206, 164, 36, 12)
                    .label(12090, u"&Layer")
                    .at(7, 186, 60, 8)
                    .dropList(KxDrawDialog::kLayerBox)
                    .at(72, 184, 126, 100)
                    .label(D::kLayerBar, u"Bar", Hidden)
                    .at(202, 184, 40, 12)
                    .defButton(IDOK, u"OK")
                    .at(150, 212, 44, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(198, 212, 44, 14));
}

// The four placement fields share OnPlacementChanged. EN_CHANGE also arrives when the dialog
// itself fills a field, so code that writes to controls raises m_bWriting first and the handlers
// return early.
KXW_MAP(KxEditImageDialog, KxDrawDialog)
    .onCommand(KxEditImageDialog::kFileButton, &KxEditImageDialog::OnImageFile)
    .onCommand(KxEditImageDialog::kUseGeoRef, &KxEditImageDialog::OnUseGeoRef)
    .onCommand(KxEditImageDialog::kFixPosition, &KxEditImageDialog::OnFixPosition)
    .onCommand(KxEditImageDialog::kSaveButton, &KxEditImageDialog::OnSavePosition)
    .onCommand(KxEditImageDialog::kTransparent, &KxEditImageDialog::OnTransparent)
    .onCommand(KxEditImageDialog::kColor1Button, &KxEditImageDialog::OnColor1)
    .onCommand(KxEditImageDialog::kColor2Button, &KxEditImageDialog::OnColor2)
    .onCommand(KxDrawDialog::kPlanCorCheck, &KxEditImageDialog::OnPlanCoords)
    .onControl(kxm::CBN_SELCHANGE, KxEditImageDialog::kColorMode, &KxEditImageDialog::OnColorMode)
    .onControl(kxm::EN_CHANGE, KxDrawDialog::kCurXField, &KxEditImageDialog::OnPlacementChanged)
    .onControl(kxm::EN_CHANGE, KxDrawDialog::kCurYField, &KxEditImageDialog::OnPlacementChanged)
    .onControl(kxm::EN_CHANGE, KxEditImageDialog::kPixelSize, &KxEditImageDialog::OnPlacementChanged)
    .onControl(kxm::EN_CHANGE, KxEditImageDialog::kRotation, &KxEditImageDialog::OnPlacementChanged)
    .onControl(kxm::EN_CHANGE, KxEditImageDialog::kOpacity, &KxEditImageDialog::OnOpacityChanged)
    .on(kxm::WM_HSCROLL, &KxEditImageDialog::OnHScroll)
    .on(kxm::WM_LBUTTONDOWN, &KxEditImageDialog::OnLButtonDown)
    .onTimer(&KxEditImageDialog::OnTimer)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxEditImageDialog::OnLayerChanged)
    .onControl(kxm::EN_SETFOCUS, KxEditImageDialog::kFileField, &KxEditImageDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxDrawDialog::kCurXField, &KxEditImageDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxDrawDialog::kCurYField, &KxEditImageDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditImageDialog::kPixelSize, &KxEditImageDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxEditImageDialog::kRotation, &KxEditImageDialog::OnFieldFocus)
    .onControl(kxm::CBN_SETFOCUS, KxDrawDialog::kLayerBox, &KxEditImageDialog::OnFieldFocus)
    .onControl(kxm::CBN_SETFOCUS, KxEditImageDialog::kColorMode, &KxEditImageDialog::OnFieldFocus);

// ---- Construction ---------------------------------------------------------------------------------------------

KxEditImageDialog::KxEditImageDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, tagDRAWDESC* element,
                                     KxFeedback& feedback)
    : KxDrawDialog(kTemplateId, view), m_feedback(feedback)
{
    using namespace kxeditimagedialog;
    SetSheet(sheet);
    m_nWanted = kWanted;
    m_nImportKind = kImportKind;
    // These calls tie a settings key to a member, and the values are read for the section
    // afterwards. Stored values may lie outside the valid range, hence the limits on colour mode
    // and opacity that follow.
    KxDialog::LoadINI(QStringLiteral("RECENTFILE"), &m_strRecentFile);
    KxDialog::LoadINI(QStringLiteral("RECENTFILTER"), &m_nRecentFilter);
    KxDialog::LoadINI(QStringLiteral("SIZE"), &m_dSize);
    KxDialog::LoadINI(QStringLiteral("ANGLE"), &m_dAngle);
    KxDialog::LoadINI(QStringLiteral("RECOLOR"), &m_nColorMode);
    KxDialog::LoadINI(QStringLiteral("INDIVCOLOR1"), &m_indivColor1);
    KxDialog::LoadINI(QStringLiteral("INDIVCOLOR2"), &m_indivColor2);
    KxDialog::LoadINI(QStringLiteral("TRANSPARENT"), &m_bTransparent);
    KxDialog::LoadINI(QStringLiteral("OPACITY"), &m_nOpacity);
    LoadINI(1, kSection);
    m_nColorMode = std::clamp(m_nColorMode, 0, 2);
    m_nOpacity = std::min(m_nOpacity, 100u);
    // Start pose for a new image: the given point with the remembered pixel size and angle. An
    // edited element replaces it with its own slots below.
    m_pose = KxImagePose{x, y, m_dSize, m_dAngle};
    if (element && element->nType == kDrawImage) {
        GetAttributesOf(element);
        m_pEdited = element;
        // All work is done on a copy. The sheet keeps the original element untouched until OnOK
        // exchanges the two, and m_pEdited stays the reference for attributes and for the
        // comparison there.
        m_pWorking = KxDrawBase::CopyElement(element, 0);
        const double* d = KxDrawDesc::Slots(element);
        m_pose = KxImagePose{d[0], d[1], d[kPixelSlot], d[kAngleSlot]};
        m_bFixed = m_bFixedAtStart = (element->nInfo & kImageFixed) ? 1 : 0;
        // A fixed image starts with its own pose as the georeferenced one. OnUseGeoRef shows
        // m_geoRef even when no pose can be computed from the image, so it must hold something
        // sensible.
        if (m_bFixed) m_geoRef = m_pose;
        // Both colour slots must be non-negative for a gradient; BuildElement writes -1 into them
        // for original colours. The pen then tells whether the gradient has its own colours or
        // follows the layer.
        if (d[kColor1Slot] >= 0.0 && d[kColor2Slot] >= 0.0) {
            if (KxLayer::HasRgbColor(element->dwPen)) {
                m_nColorMode = kGradient;
                m_color1 = m_indivColor1 = static_cast<std::uint32_t>(d[kColor1Slot]);
                m_color2 = m_indivColor2 = static_cast<std::uint32_t>(d[kColor2Slot]);
            } else {
                m_nColorMode = kLayerGradient;
                SetColorsFromLayer();
            }
        } else {
            // An image in original colours has no gradient to read, so the remembered individual
            // colours are kept ready for a later switch to the gradient mode.
            m_nColorMode = kOriginalColors;
            m_color1 = m_indivColor1;
            m_color2 = m_indivColor2;
        }
        m_bTransparent = (element->nInfo & kImageTransparent) ? 1 : 0;
        // The small addition protects against truncation: 0.29 * 100.0 comes out just below 29 in
        // floating point and would be cut to 28, lowering the opacity by one per cent on an edit
        // that changed nothing.
        m_nOpacity = static_cast<unsigned>(std::clamp(d[kOpacitySlot], 0.0, 1.0) * 100.0 + 1e-9);
        if (KxImage* image = Image()) m_strFile = image->GetFileName();
    } else if (m_nColorMode == kLayerGradient) {
        SetColorsFromLayer();
    } else {
        m_color1 = m_indivColor1;
        m_color2 = m_indivColor2;
    }
    // Baseline for OnTimer, which recomputes the gradient only when the layer colour differs from
    // this value.
    m_lastLayerColor = GetLayerColor();
    m_manual = m_pose;
    // The window is created after the members are set, because OnInitDialog fills the controls
    // from them.
    Create(kTemplateId, view);
    BuildElement(false);
}

// The image must be released first, since ReleaseRegisteredImage still reads and writes the
// working element. After a successful commit m_pWorking is null and m_nKey is -1, so neither the
// element nor the image now used by the sheet is destroyed here.
KxEditImageDialog::~KxEditImageDialog()
{
    KillTimer(kColorTimer);
    ReleaseRegisteredImage();
    if (m_pWorking) KxDrawBase::FreeElement(m_pWorking);
}

// Returns null without a sheet or when the given element is not an image. A null element means a
// new image; x and y matter only in that case.
std::unique_ptr<KxEditImageDialog> KxEditImageDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y,
                                                            tagDRAWDESC* element, KxFeedback& feedback)
{
    if (!sheet || (element && element->nType != kDrawImage)) return nullptr;
    auto task = std::make_unique<KxEditImageDialog>(view, sheet, x, y, element, feedback);
    task->SetTaskID(kTaskId);
    return task;
}

// Deletes only an image that this dialog registered itself; m_nKey is -1 otherwise, so the image
// an edited element came with stays registered. The key in the working element is cleared too, or
// Image() would look up an entry that is gone.
void KxEditImageDialog::ReleaseRegisteredImage()
{
    if (m_nKey < 0) return;
    KxCoreServices::Get().DelImage(m_nKey);
    if (m_pWorking && KxDrawDesc::ImageKey(m_pWorking) == m_nKey) KxDrawDesc::SetImageKey(m_pWorking, -1);
    m_nKey = -1;
}

// Looks the image up by the key in the working element on each call instead of holding a pointer,
// so it follows a newly loaded file at once. Null before the first image is loaded.
KxImage* KxEditImageDialog::Image() const
{
    return m_pWorking ? KxCoreServices::Get().GetImage(KxDrawDesc::ImageKey(m_pWorking)) : nullptr;
}

int KxEditImageDialog::ImageWidth() const
{
    const KxImage* image = Image();
    return image ? image->GetWidth() : 0;
}

int KxEditImageDialog::ImageHeight() const
{
    const KxImage* image = Image();
    return image ? image->GetHeight() : 0;
}

// ---- Window ---------------------------------------------------------------------------------------------------

bool KxEditImageDialog::OnInitDialog()
{
    // The base binds the settings again: an edited element keeps the colours, transparency and opacity it has.
    const int mode = m_nColorMode;
    const int transparent = m_bTransparent;
    const unsigned opacity = m_nOpacity;
    const std::uint32_t indiv1 = m_indivColor1;
    const std::uint32_t indiv2 = m_indivColor2;
    KxDrawDialog::OnInitDialog();
    // Only an edited element gets its values back. For a new image the settings bound by the base
    // stay in force.
    if (m_pEdited) {
        m_nColorMode = mode;
        m_bTransparent = transparent;
        m_nOpacity = opacity;
        m_indivColor1 = indiv1;
        m_indivColor2 = indiv2;
    }
    // Filling the fields would otherwise run the change handlers, which would read half-filled
    // controls back into the members.
    m_bWriting = true;
    if (IsEditRestricted()) {
        m_bPlanCor = 0;
        EnableCtrl(kPlanCorCheck, false);
    }
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kColorMode)) {
        box->ResetContent();
        for (const QString& mode : kxeditimagedialog::kModes.split(u'|'))
            box->AddString(mode);
        box->SetCurSel(m_nColorMode);
    }
    m_pSlider = std::make_unique<KxSliderCtrl>();
    ReplaceControl(kSlider, m_pSlider.get());
    m_pSlider->SetRange(0, 100);
    m_pSlider->SetPos(static_cast<int>(m_nOpacity));
    ShowPose(m_pose);
    UpdateData(false);
    m_bWriting = false;
    ShowColorButtons();
    EnableCtrl(kSaveButton, m_pWorking != nullptr);
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);
    if (kxw::Wnd* unit = GetDlgItem(kWorldUnit)) unit->ShowWindow(m_bPlanCor ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* unit = GetDlgItem(kPlanUnit)) unit->ShowWindow(m_bPlanCor ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (m_pWorking) {
        // Uses the state saved in the constructor, because m_bFixed is a dialog-exchange member
        // and may change as controls are read.
        CheckDlgButton(kFixPosition, m_bFixedAtStart);
        KxImagePose pose;
        const bool geoRef = GeoRefPose(&pose);
        EnableCtrl(kUseGeoRef, geoRef);
        if (geoRef) {
            m_geoRef = pose;
            // The box is ticked only if the image already lies where its georeference puts it. An
            // image moved by hand starts unticked but can still be sent back to the georeferenced
            // pose.
            m_bUseGeoRef = KxImagePlacement::SamePose(m_manual, m_geoRef) ? 1 : 0;
            CheckDlgButton(kUseGeoRef, m_bUseGeoRef);
        }
    } else {
        EnableCtrl(kUseGeoRef, false);
        EnableCtrl(kFixPosition, false);
    }
    // The colour bar control is just a frame; its contents are painted by this callback on the
    // dialog.
    m_pPainter = KxPaintClickFilter::Install(
        *this, [this](QPainter& painter) { PaintColorBar(painter); }, true);
    // Brings the read-only state of the placement fields in line with the check box and rereads
    // the values. It returns at once for a new image, as there is no working element yet.
    OnFixPosition();
    GotoCtrl(kFileButton);
    InitDraw(0);
    SetTimer(kColorTimer, kColorTimerMs);
    return true;
}

// The limits apply after each exchange: a typed opacity of 250 counts as 100, and an index of -1
// from a list without selection becomes 0. The placement fields are not exchanged here; they go
// through ShowPose and PoseOfFields.
void KxEditImageDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    kxw::DDX_CBIndex(dx, kColorMode, m_nColorMode);
    kxw::DDX_Check(dx, kUseGeoRef, m_bUseGeoRef);
    kxw::DDX_Check(dx, kFixPosition, m_bFixed);
    kxw::DDX_Check(dx, kPlanCorCheck, m_bPlanCor);
    kxw::DDX_Check(dx, kTransparent, m_bTransparent);
    kxw::DDX_Text(dx, kFileField, m_strFile);
    kxw::DDX_Text(dx, kOpacity, m_nOpacity);
    m_nColorMode = std::clamp(m_nColorMode, 0, 2);
    m_nOpacity = std::min(m_nOpacity, 100u);
}

void KxEditImageDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* ctrl = GetDlgItem(id)) ctrl->EnableWindow(enable);
}

void KxEditImageDialog::SetReadOnly(int id, bool readOnly)
{
    if (auto* edit = GetDlgItemAs<kxw::Edit>(id)) edit->SetReadOnly(readOnly);
}

// Writes a pose to the members and to the four fields without triggering OnPlacementChanged. The
// previous m_bWriting value is restored rather than cleared, because OnInitDialog calls this while
// it holds the flag itself.
void KxEditImageDialog::ShowPose(const KxImagePose& pose)
{
    const bool writing = m_bWriting;
    m_bWriting = true;
    m_pose = pose;
    m_dCurX = m_dStartX = pose.x;
    m_dCurY = m_dStartY = pose.y;
    PrepareCorCtrls();
    ValueToCtrl(pose.pixelSize, kPixelSize, kFineLength);
    ValueToCtrl(pose.angle, kRotation, kSheetAngle);
    m_bWriting = writing;
}

// Counterpart of ShowPose: pixel size and rotation must be read with the same formats they are
// written with, or a pose would change by being shown and read back.
KxImagePose KxEditImageDialog::PoseOfFields()
{
    GetCoordinates();
    return KxImagePose{m_dCurX, m_dCurY, ValueOfCtrl(kPixelSize, kFineLength), ValueOfCtrl(kRotation, kSheetAngle)};
}

// ---- Choosing and loading the image ---------------------------------------------------------------------------

void KxEditImageDialog::OnImageFile()
{
    QString start = m_pEdited ? m_strFile : m_strRecentFile;
    const QFileInfo info(start);
    // If the remembered folder no longer exists, the dialog opens in the current directory with
    // the same file name proposed.
    if (!KxFileAPI::IsDirectory(info.absolutePath())) start = QDir::current().filePath(info.fileName());
    KxFileDialog dialog(1, QString(), start, KxFileDialog::kFileMustExist, kxeditimagedialog::kFilter, this);
    dialog.m_pTitle = kxeditimagedialog::kFileTitle;
    dialog.m_nFilterIndex = m_nRecentFilter;
    if (dialog.DoModal() != IDOK) return;
    LoadImageFile(dialog.GetPathName(0), dialog.m_nFilterIndex);
}

// Loads the file and makes it the image of the working element. If loading fails, the function
// returns before touching any member, so the previous image, its name and its placement remain
// usable.
bool KxEditImageDialog::LoadImageFile(const QString& path, int filterIndex)
{
    using namespace kxeditimagedialog;
    Feedback().Progress(kLoadText.arg(QFileInfo(path).fileName()));
    std::unique_ptr<KxImage> loaded = KxImage::Create(path, 1, nullptr, &Feedback());
    Feedback().EndProgress();
    if (!loaded) return false;
    // The first image also creates the element. Its key starts at -1 so that no image is looked up
    // by chance, and later loads reuse the same element.
    if (!m_pWorking) {
        m_pWorking = KxDrawBase::AllocElement(kDrawImage, path.size());
        if (!m_pWorking) return false;
        KxDrawDesc::SetImageKey(m_pWorking, -1);
        KxDrawDesc::Slots(m_pWorking)[kOpacitySlot] = 1.0;
        EnableCtrl(kFixPosition, true);
    }
    m_strFile = path;
    SetDlgItemText(kFileField, QDir::toNativeSeparators(path));
    KxImage* image = loaded.get();
    // The core services take over the pointer here; the raw pointer is kept only to read the size
    // and the georeference below.
    const int key = KxCoreServices::Get().AddImage(loaded.release());
    // The old image has to go before m_nKey receives the new key. The other way round, the release
    // would delete the image that has just been registered. It also resets the key in the element,
    // so the new one is written afterwards.
    ReleaseRegisteredImage();
    m_nKey = key;
    KxDrawDesc::SetImageKey(m_pWorking, key);
    double* d = KxDrawDesc::Slots(m_pWorking);
    d[kColor1Slot] = d[kColor2Slot] = -1.0;
    d[kWidthSlot] = image->GetWidth();
    d[kHeightSlot] = image->GetHeight();
    const KxImagePlacement::GeoRef geoRef = KxImagePlacement::ReadGeoRef(*image, Feedback());
    KxImagePose pose;
    // Ticked only when the georeference was read as usable and a pose on this sheet can be
    // computed from it; either one alone is not enough.
    m_bUseGeoRef = geoRef == KxImagePlacement::kUsableGeoRef && GeoRefPose(&pose) ? 1 : 0;
    if (m_bUseGeoRef) m_geoRef = pose;
    EnableCtrl(kUseGeoRef, m_bUseGeoRef != 0);
    // The box must be set before OnUseGeoRef, which starts by reading the controls back and would
    // otherwise work with the previous image's state.
    CheckDlgButton(kUseGeoRef, m_bUseGeoRef);
    // The warning about a position outside the sheet is given at most once per image, so a new
    // image starts with a clear flag.
    m_bWarnedOutside = 0;
    OnUseGeoRef();
    // A negative index means no filter was chosen and leaves the remembered one as it is.
    if (filterIndex >= 0) m_nRecentFilter = filterIndex;
    m_strRecentFile = path;
    UpdateData(true);
    OnPlacementChanged();
    if (IsDlgButtonChecked(kUseGeoRef) && !InsideSheet()) WarnOutside();
    EnableCtrl(kSaveButton, true);
    return true;
}

// ---- Georeference ---------------------------------------------------------------------------------------------

bool KxEditImageDialog::GeoRefPose(KxImagePose* pose)
{
    KxImage* image = Image();
    return image && m_pSheet && KxImagePlacement::GeoRefPose(*image, *m_pSheet, Feedback(), pose);
}

// Without an image or a sheet there is nothing to compare, and the answer is true so that no
// warning follows.
bool KxEditImageDialog::InsideSheet() const
{
    if (!m_pWorking || !Image() || !m_pSheet) return true;
    return KxImagePlacement::InsideSheet(*m_pSheet, m_pose, ImageWidth(), ImageHeight());
}

void KxEditImageDialog::WarnOutside()
{
    m_bWarnedOutside = 1;
    Feedback().Ask(kxplacementtexts::Module(), kTemplateId, kxplacementtexts::kStopPicture, 0,
                   kxplacementtexts::kImageOutsideSheet);
}

// Switches between the georeferenced pose and the one set by hand. Ticking stores the current
// fields in m_manual before they are overwritten, so unticking brings exactly those values back.
// The georeferenced pose is also fixed at once, the manual one released.
void KxEditImageDialog::OnUseGeoRef()
{
    if (!m_pWorking) return;
    UpdateData(true);
    KxImagePose pose;
    if (m_bUseGeoRef && Image()) {
        m_manual = PoseOfFields();
        if (GeoRefPose(&pose)) m_geoRef = pose;
        ShowPose(m_geoRef);
        m_bFixed = 1;
    } else {
        ShowPose(m_manual);
        m_bFixed = 0;
    }
    m_nDragMode = kxeditimagedialog::kFreeMode;
    m_bWriting = true;
    // Transfers the new m_bFixed to its check box. OnFixPosition asks the control, not the member,
    // so this has to come first.
    UpdateData(false);
    m_bWriting = false;
    OnFixPosition();
}

void KxEditImageDialog::OnFixPosition()
{
    if (!m_pWorking) return;
    const bool fixed = IsDlgButtonChecked(kFixPosition) && Image();
    for (int id : {int(kCurXField), int(kCurYField), kPixelSize, kRotation})
        SetReadOnly(id, fixed);
    // A released position may be changed freely and then no longer matches the georeference, so
    // that box is cleared as well. The UpdateData call below brings the members in line with the
    // control.
    if (!IsDlgButtonChecked(kFixPosition)) CheckDlgButton(kUseGeoRef, 0);
    m_nDragMode = kxeditimagedialog::kFreeMode;
    UpdateData(true);
    OnPlacementChanged();
}

// ---- World file -----------------------------------------------------------------------------------------------

void KxEditImageDialog::OnSavePosition()
{
    if (m_strFile.isEmpty()) return;
    KxFileDialog dialog(0, QString(), KxImagePlacement::ProposedWorldFile(m_strFile), 0, QString(), this);
    dialog.m_pTitle = kxeditimagedialog::kSaveTitle;
    if (dialog.DoModal() != IDOK) return;
    SavePosition(dialog.GetPathName(0));
}

// Writes the pose currently in the fields, not the one last committed to the sheet. Returns 0
// without a sheet or a file name.
int KxEditImageDialog::SavePosition(const QString& file)
{
    if (!m_pSheet || m_strFile.isEmpty()) return 0;
    return KxImagePlacement::SaveWorldFile(file, m_strFile, *m_pSheet, PoseOfFields(), Feedback());
}

// ---- Values ---------------------------------------------------------------------------------------------------

void KxEditImageDialog::OnPlacementChanged()
{
    if (m_bWriting) return;
    m_pose = PoseOfFields();
    // While the position is fixed, m_manual keeps the last free pose, so that it can return when
    // the georeference is switched off.
    if (!IsDlgButtonChecked(kFixPosition)) m_manual = m_pose;
    BuildElement(false);
    NotifyChanged(0, nullptr);
}

// The pose is read while the fields still hold values in the old coordinate system; then the
// system changes and the same pose is written in the new one. Reading after the change would take
// the old numbers for new units.
void KxEditImageDialog::OnPlanCoords()
{
    if (m_bWriting) return;
    const KxImagePose pose = PoseOfFields();
    OnCorTypeChanged();
    ShowPose(pose);
    if (kxw::Wnd* unit = GetDlgItem(kWorldUnit)) unit->ShowWindow(m_bPlanCor ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* unit = GetDlgItem(kPlanUnit)) unit->ShowWindow(m_bPlanCor ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxEditImageDialog::OnTransparent()
{
    UpdateData(true);
    BuildElement(false);
    NotifyChanged(0, nullptr);
}

void KxEditImageDialog::OnOpacityChanged()
{
    if (m_bWriting) return;
    UpdateData(true);
    if (m_pSlider) m_pSlider->SetPos(static_cast<int>(m_nOpacity));
    BuildElement(false);
    NotifyChanged(0, nullptr);
}

void KxEditImageDialog::OnHScroll()
{
    if (m_bWriting || !m_pSlider) return;
    // The text is written with m_bWriting raised, since OnOpacityChanged would otherwise read the
    // field and set the slider again while it is being moved.
    m_nOpacity = static_cast<unsigned>(std::clamp(m_pSlider->GetPos(), 0, 100));
    m_bWriting = true;
    SetDlgItemText(kOpacity, QString::number(m_nOpacity));
    m_bWriting = false;
    BuildElement(false);
    NotifyChanged(0, nullptr);
}

// The focused field decides what the next click in the drawing means. With the cursor in the pixel
// size field the mode is 20 and a press sets the size; fields such as the file name or the layer
// give free placement.
void KxEditImageDialog::OnFieldFocus()
{
    using namespace kxeditimagedialog;
    OnFocus();
    if (HasFocus(kCurXField) || HasFocus(kCurYField))
        m_nDragMode = kPositionMode;
    else if (HasFocus(kPixelSize))
        m_nDragMode = kSizeMode;
    else if (HasFocus(kRotation))
        m_nDragMode = kRotationMode;
    else
        m_nDragMode = kFreeMode;
}

// ---- Colours --------------------------------------------------------------------------------------------------

void KxEditImageDialog::SetColorsFromLayer()
{
    KxImage::GetGradientOfColor(GetLayerColor(), &m_color1, &m_color2);
}

void KxEditImageDialog::ShowColorButtons()
{
    const int show = m_nColorMode == kGradient ? kxm::SW_SHOW : kxm::SW_HIDE;
    if (kxw::Wnd* button = GetDlgItem(kColor1Button)) button->ShowWindow(show);
    if (kxw::Wnd* button = GetDlgItem(kColor2Button)) button->ShowWindow(show);
}

void KxEditImageDialog::OnColorMode()
{
    const bool ready = !m_bWriting;
    if (ready) UpdateData(true);
    if (m_nColorMode == kGradient && ready) {
        m_color1 = m_indivColor1;
        m_color2 = m_indivColor2;
    }
    // The layer's gradient is about to overwrite m_color1 and m_color2, so they are kept as
    // individual colours first. Returning to the gradient mode copies them back.
    if (m_nColorMode == kLayerGradient && ready) {
        m_indivColor1 = m_color1;
        m_indivColor2 = m_color2;
        SetColorsFromLayer();
    }
    ShowColorButtons();
    if (kxw::Wnd* bar = GetDlgItem(kColorBar)) bar->Invalidate();
    Invalidate();
}

// Stores the choice as both the current and the individual colour, so it survives a change of
// mode. Cancelling the colour dialog changes nothing.
void KxEditImageDialog::ChooseColor(int which)
{
    std::uint32_t colour = which == 1 ? m_color1 : m_color2;
    if (!KxColorDlg::QueryColor(&colour, 0, nullptr, this)) return;
    (which == 1 ? m_color1 : m_color2) = colour;
    (which == 1 ? m_indivColor1 : m_indivColor2) = colour;
    Invalidate();
}

void KxEditImageDialog::OnColor1()
{
    ChooseColor(1);
}

void KxEditImageDialog::OnColor2()
{
    ChooseColor(2);
}

void KxEditImageDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // Client coordinates are signed 16-bit values, so the casts matter: 0x0005FFFE gives x = -2
    // and y = 5 instead of x = 65534.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    const kxw::Wnd* bar = GetDlgItem(kColorBar);
    if (m_nColorMode != kGradient || !bar) return;
    const QRect area = ScreenToClient(bar->GetWindowRect());
    if (!area.contains(at)) return;
    // Only the outer fifths react. For a bar 170 wide starting at x = 100, right() is 269 and a
    // fifth is 34: x below 134 picks the first colour, x from 235 on the second, and the middle
    // does nothing.
    if (at.x() < area.left() + area.width() / 5) ChooseColor(1);
    if (at.x() >= area.right() - area.width() / 5) ChooseColor(2);
}

// The layer colour is polled, and the gradient is recomputed and repainted only when it has really
// changed.
void KxEditImageDialog::OnTimer(unsigned id)
{
    if (id != kColorTimer || m_nColorMode != kLayerGradient) return;
    const std::uint32_t colour = GetLayerColor();
    if (colour == m_lastLayerColor) return;
    m_lastLayerColor = colour;
    SetColorsFromLayer();
    Invalidate();
}

void KxEditImageDialog::PaintColorBar(QPainter& painter)
{
    const kxw::Wnd* bar = GetDlgItem(kColorBar);
    if (!bar || !bar->IsWindowVisible()) return;
    PaintGradientBar(painter, ScreenToClient(bar->GetWindowRect()).adjusted(1, 1, -1, -1), m_nColorMode, m_color1,
                     m_color2);
}

void KxEditImageDialog::PaintGradientBar(QPainter& painter, const QRect& area, int mode, std::uint32_t colour1,
                                         std::uint32_t colour2)
{
    if (area.isEmpty()) return;
    painter.save();
    painter.setClipRect(area);
    if (mode != kOriginalColors) {
        // Steps 0 to 19 run from the first colour to the second. An area 170 wide gives bands of
        // 9, rounded from 8.5, which together span 180; the clip rectangle cuts off the surplus.
        // At least one pixel per band keeps very narrow bars visible.
        const int band = std::max(1, static_cast<int>(std::lround(area.width() / double(kxeditimagedialog::kBands))));
        for (int i = 0; i < kxeditimagedialog::kBands; ++i) {
            const std::uint32_t c = KxImage::InterpolateColor(colour1, colour2, 0.0, 19.0, i);
            painter.fillRect(QRect(area.left() + i * band, area.top(), band, area.height()), kxw::ColorFromRef(c));
        }
        painter.restore();
        return;
    }
    // A hue ramp in three thirds: red to green, green to blue, blue to red.
    const int third = std::max(1, area.width() / 3);
    for (int column = 0; column < area.width(); ++column) {
        // The division leaves a remainder that belongs to the last third. With width 170 a third
        // is 56, so columns 168 and 169 would give part 3; the limit keeps them in part 2.
        const int part = std::min(2, column / third);
        const double v = column - part * third;
        // Borrows the colour interpolation for a single channel: values such as 55 and 200 lie in
        // the lowest byte of the colour, and the mask takes just that byte back out.
        const auto ramp = [&](int from, int to) {
            return static_cast<int>(KxImage::InterpolateColor(std::uint32_t(from), std::uint32_t(to), 0.0, third, v) &
                                    0xFFu);
        };
        int red = 55;
        int green = 55;
        int blue = 55;
        if (part == 0) {
            red = ramp(200, 55);
            green = ramp(55, 200);
        } else if (part == 1) {
            green = ramp(200, 55);
            blue = ramp(55, 200);
        } else {
            red = ramp(55, 200);
            blue = ramp(200, 55);
        }
        painter.fillRect(QRect(area.left() + column, area.top(), 1, area.height()), QColor(red, green, blue));
    }
    painter.restore();
}

// Changes the registered image itself, not a copy, which is why it runs only in the final build
// and not with each preview.
void KxEditImageDialog::ApplyColors()
{
    KxImage* image = Image();
    if (!image) return;
    if (m_nColorMode == kOriginalColors)
        image->SetOriginalColor(&Feedback());
    else
        image->SetColorGradient(m_color1, m_color2, &Feedback());
}

// ---- Element --------------------------------------------------------------------------------------------------

bool KxEditImageDialog::BuildElement(bool final)
{
    using namespace kxeditimagedialog;
    // A preview build writes just flags, pose and opacity, from the members as they stand. The
    // final build first rereads all controls and then adds colours, attributes and the file name.
    if (!m_pWorking) return false;
    if (final) {
        UpdateData(true);
        m_pose = PoseOfFields();
    }
    // Makes room for the current file name. The block may move, so m_pWorking is replaced and the
    // slot pointer is fetched only afterwards. On failure the old block stays in place and is
    // still owned.
    tagDRAWDESC* resized = KxDrawBase::ReAllocElement(m_pWorking, m_strFile.size());
    if (!resized) return false;
    m_pWorking = resized;
    m_pWorking->nInfo = (m_bFixed ? kImageFixed : 0u) | (m_bTransparent ? kImageTransparent : 0u);
    double* d = KxDrawDesc::Slots(m_pWorking);
    d[0] = m_pose.x;
    d[1] = m_pose.y;
    d[kPixelSlot] = m_pose.pixelSize;
    d[kAngleSlot] = m_pose.angle;
    d[kOpacitySlot] = m_nOpacity * 0.01;
    if (!final) return true;
    const bool own = m_nColorMode == kOriginalColors;
    d[kColor1Slot] = own ? -1.0 : ColorSlot(m_color1);
    d[kColor2Slot] = own ? -1.0 : ColorSlot(m_color2);
    // The pen records whether the gradient follows the layer. The constructor reads this back
    // through HasRgbColor when the element is edited again.
    m_nPen = KxLayer::ComposeWeightColor(0, m_nColorMode == kLayerGradient ? 1 : 0, 0, 1, 1);
    SetAttributesTo(m_pWorking, m_pEdited);
    // The file name is stored as UTF-16 directly behind the numeric slots and closed with a zero.
    const auto* from = reinterpret_cast<const char16_t*>(m_strFile.utf16());
    char16_t* to = KxDrawDesc::TextAt(m_pWorking, KxDrawDesc::kImageSlots);
    std::copy(from, from + m_strFile.size(), to);
    to[m_strFile.size()] = u'\0';
    ApplyColors();
    return true;
}

// ---- Clicks ---------------------------------------------------------------------------------------------------

void KxEditImageDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                                    tagDRAWDESC* element)
{
    using namespace kxeditimagedialog;
    if (GetImportDialog()) {
        KxDrawDialog::CatchCoords(x, y, tolerance, flags, name, z, element);
        return;
    }
    // Clicks place nothing before an image is loaded or while its position is held.
    if (!m_pWorking || IsDlgButtonChecked(kFixPosition)) return;
    m_dPointerX = x;
    m_dPointerY = y;
    // The mode is noted before CheckDragMode runs, so the branches below judge the event by the
    // state in which it arrived.
    const int state = m_nDragMode;
    const bool dragEnded = CheckDragMode(x, y, tolerance, unsigned(flags)) != 0;
    if (state >= kPositionMode || dragEnded) {
        const bool press = flags == kPress;
        const bool move = flags == kMove;
        // With the focus in a position field, a press at 10 sets the point and raises the mode to
        // 11; moves then continue at 11. A move at 10 matches no branch and is ignored. Size and
        // rotation work the same way with 20/21 and 30/31.
        if ((press && state == kPositionMode) || (move && state == kPositionMode + 1)) {
            if (press) m_nDragMode = kPositionMode + 1;
            SetStartPoint(x, y);
        } else if ((press && state == kSizeMode) || (move && state == kSizeMode + 1)) {
            if (press) m_nDragMode = kSizeMode + 1;
            m_pose.pixelSize = KxImagePlacement::PixelSizeTo(m_pose, KxPoint(x, y), ImageWidth());
        } else if ((press && state == kRotationMode) || (move && state == kRotationMode + 1)) {
            if (press) m_nDragMode = kRotationMode + 1;
            m_pose.angle = Direction(m_pose.x, m_pose.y, x, y);
        } else if (!dragEnded) {
            return;
        }
        m_pose.x = m_dCurX;
        m_pose.y = m_dCurY;
        ShowPose(m_pose);
        m_manual = m_pose;
        BuildElement(false);
        NotifyChanged(0, nullptr);
        return;
    }
    // Free placement with one drag: the press sets the insertion point, and moving stretches the
    // top edge of the image to the pointer. The release fixes the result, and events without a
    // preceding press are ignored.
    if (flags == kPress) {
        m_bPressed = 1;
        SetStartPoint(x, y);
        m_pose.x = x;
        m_pose.y = y;
    } else if (flags == kMove && m_bPressed) {
        UpdateData(true);
        KxImagePlacement::StretchTopEdge(m_pose, KxPoint(x, y), ImageWidth());
    } else if (flags == kRelease && m_bPressed) {
        KxImagePlacement::StretchTopEdge(m_pose, KxPoint(x, y), ImageWidth());
        m_bPressed = 0;
    } else {
        return;
    }
    ShowPose(m_pose);
    m_manual = m_pose;
    BuildElement(false);
    NotifyChanged(0, nullptr);
}

// ---- Preview --------------------------------------------------------------------------------------------------

void KxEditImageDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    if (m_pWorking) {
        // The preview takes the current attributes each time, so a change of layer shows without a
        // new build.
        SetAttributesTo(m_pWorking, m_pEdited);
        DrawElement(m_pWorking, dc, view, origin, colour, clip);
        DrawAnchorPoint(m_pWorking, dc, view, colour);
        // While a drag runs, a line joins the insertion point and the pointer. Modes 11, 21 and 31
        // leave 1 here; m_bPressed covers free placement, where the mode stays 0.
        if (m_bPressed || m_nDragMode % 10 == 1) {
            SetDcColor(dc, colour);
            dc->MoveTo(GetDrawPoint(m_pose.x, m_pose.y, view) - origin);
            dc->LineTo(GetDrawPoint(m_dPointerX, m_dPointerY, view) - origin);
            RestoreDcColor(dc);
        }
        GetMinMaxBox(&m_rcMinMax);
    }
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

int KxEditImageDialog::ShowCursor(double, double, double)
{
    using namespace kxeditimagedialog;
    // Drops the drag digit, so 21 counts as 20 and the cursor keeps its shape during the drag. In
    // free mode the function returns 0 and sets no cursor.
    const int mode = m_nDragMode - m_nDragMode % 10;
    if (mode != kPositionMode && mode != kSizeMode && mode != kRotationMode) return 0;
    const Qt::CursorShape shape = mode == kPositionMode ? Qt::SizeAllCursor
                                  : mode == kSizeMode   ? Qt::SizeHorCursor
                                                        : Qt::CrossCursor;
    if (kxw::Wnd* view = GetParent())
        if (QWidget* widget = view->GetWidget()) widget->setCursor(shape);
    return 1;
}

int KxEditImageDialog::GetMinMaxBox(KxRect* box)
{
    if (!m_pWorking || !box) return 0;
    box->SetRectEmpty();
    // The box is built from all corners because a rotated image reaches beyond the rectangle given
    // by its insertion point and size.
    for (const KxPoint& p : KxImagePlacement::Corners(m_pose, ImageWidth(), ImageHeight()))
        box->AddPoint(p, 1);
    return 1;
}

int KxEditImageDialog::GetHotPlace(double* x, double* y)
{
    if (x) *x = m_pose.x;
    if (y) *y = m_pose.y;
    return 1;
}

// ---- Property take-over ---------------------------------------------------------------------------------------

void KxEditImageDialog::TakeImportedValue(int key, const KxImportedProperties& source)
{
    using namespace kxeditimagedialog;
    // The values are first put into the controls with the handlers silenced. Only then is the flag
    // lowered and the normal handlers run, because OnColorMode and OnPlacementChanged skip their
    // work while it is raised.
    m_bWriting = true;
    if (key == kRotationKey && source.m_dSrcImageAngle != m_pose.angle)
        ValueToCtrl(source.m_dSrcImageAngle, kRotation, kAngle);
    if (key == kScaleKey && source.m_dSrcImageScale != m_pose.pixelSize)
        ValueToCtrl(source.m_dSrcImageScale, kPixelSize, kFineLength);
    if (key == kFixedKey) m_bFixed = source.m_bSrcKeepImage ? 1 : 0;
    if (key == kColorKey) {
        m_nColorMode = std::clamp(source.m_nSrcImageColor, 0, 2);
        if (auto* box = GetDlgItemAs<kxw::ComboBox>(kColorMode)) box->SetCurSel(m_nColorMode);
        if (m_nColorMode == kGradient) {
            m_indivColor1 = source.m_crSrcImageFrom;
            m_indivColor2 = source.m_crSrcImageTo;
        }
    }
    UpdateData(false);
    m_bWriting = false;
    if (key != kRotationKey && key != kScaleKey && key != kFixedKey && key != kColorKey) return;
    OnColorMode();
    // Also carries over the rotation and pixel size: it ends in OnPlacementChanged, which reads
    // the fields into m_pose and rebuilds the element.
    OnFixPosition();
}

// ---- Commit ---------------------------------------------------------------------------------------------------

void KxEditImageDialog::OnOK()
{
    if (!m_pWorking) {
        Feedback().Ask(kxplacementtexts::Module(), kTemplateId, kxplacementtexts::kStopPicture, 0,
                       kxplacementtexts::kNoImage);
        return;
    }
    // The final build has to precede the comparison below, because preview builds leave colours,
    // attributes and file name out of the working element.
    if (!BuildElement(true)) return;
    KxImagePose pose;
    // This warning only informs and does not stop the commit. It is skipped if it was already
    // shown when the image was loaded.
    if (!m_bWarnedOutside && m_bUseGeoRef && m_bFixed && GeoRefPose(&pose) && !InsideSheet()) WarnOutside();
    if (!CheckLayerIsOn()) return;
    // A new image always counts as changed. An edited one is compared with its original within a
    // tolerance, and if they agree the sheet is left alone, though the task still ends and the
    // settings are saved.
    const bool changed =
        !m_pEdited || !KxDrawBase::IsEqualElement(m_pWorking, m_pEdited, nullptr, kxeditimagedialog::kEqualTolerance);
    if (changed && m_pSheet) {
        // If this fails the dialog stays open and still owns the working element, so the user can
        // try again.
        if (!m_pSheet->EnsureVisibleImage(Feedback())) return;
        m_pSheet->LockEdit(0);
        m_pSheet->ClearSelection();
        // An edited image is put back behind its old predecessor and so keeps its place in the
        // drawing order; a new one goes to the end.
        tagDRAWDESC* before = m_pEdited ? m_pSheet->GetPrevOfElement(m_pEdited) : m_pSheet->GetLastElement();
        m_pSheet->EditReplace(before, m_pEdited, m_pWorking, 1);
        // The sheet now owns the element and uses the image. Both members must be reset, or the
        // destructor would free the element and delete the image from under the sheet.
        m_pWorking = nullptr;
        m_nKey = -1;
    }
    EndTask();
    SaveINI(1);
    KxDrawDialog::OnOK();
}
