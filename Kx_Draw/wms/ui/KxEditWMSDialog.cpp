// KxEditWMSDialog: the template, life, settings, reopening of an element and the commit.

#include "wms/ui/KxEditWMSDialog.h"

#include "data/KxDrawData.h"
#include "drawing/KxCredentialStore.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawImages.h"
#include "engine/KxWmsTaskLink.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxEditBox.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxSliderCtrl.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxWmsBackground.h"
#include "utilities/KxNumbers.h"
#include "wms/KxWmsQtHttp.h"
#include "wms/KxWmsTexts.h"

#include <QPainter>

namespace kxeditwmsdialog
{
using D = KxEditWMSDialog;
const QString kSection = QStringLiteral("KxWMSLoadDialog");
constexpr int kHistoryMax = 100;
/// The separator of the address history (KxEditBox).
constexpr char16_t kHistorySeparator = 127;

/// The history with `current` first and an equal older entry left out.
QString HistoryWith(const QString& history, const QString& current)
{
    // The current address goes in first and is counted from the start, so the limit of kHistoryMax
    // includes it. With the entries a and b stored and b current, the result is b, then a, each
    // followed by the separator.
    QString result = current + QChar(kHistorySeparator);
    int count = 1;
    // Each entry ends with a separator, so splitting leaves an empty piece after the last one.
    // SkipEmptyParts drops it, or it would come back as a blank entry with each save.
    for (const QString& entry : history.split(QChar(kHistorySeparator), Qt::SkipEmptyParts)) {
        // Only entries equal to `current` are left out. Two equal older entries would both stay,
        // but none arise as long as the history is always built here.
        if (entry == current || count >= kHistoryMax) continue;
        result += entry + QChar(kHistorySeparator);
        ++count;
    }
    return result;
}

/// Resizing bands in the order of the template: kind, then the controls with their modes.
struct WmsBandControl
{
    int id;
    int mode;
};
struct WmsBand
{
    int kind;
    std::vector<WmsBandControl> controls;
};
const std::vector<WmsBand>& WmsBands()
{
    // Built on the first call and kept for the life of the program. The entries must name controls
    // of the template registered below, so a control added there needs its place in a row here too
    // if it is to take part in resizing.
    static const std::vector<WmsBand> bands{
        {0, {{11960, 0}, {D::kServer, 2}, {D::kConnect, 0}}},
        {0, {{12010, 2}}},
        {2, {{D::kLayerList, 2}}},
        {0, {{12185, 2}}},
        {0, {{12172, 0}, {12173, 2}}},
        {0,
         {{12035, 0}, {D::kPlanButton, 0}, {D::kEastMin, 0}, {12174, 0}, {D::kEastMax, 0}, {D::kNorthMin, 0},
          {12175, 0}, {D::kNorthMax, 0}, {11948, 2}}},
        {0,
         {{D::kCrsBox, 0}, {D::kBoxEastMin, 0}, {12177, 0}, {D::kBoxEastMax, 0}, {D::kBoxNorthMin, 0}, {12178, 0},
          {D::kBoxNorthMax, 0}, {D::kCoverPlace, 2}}},
        {0, {{12180, 0}, {D::kPixelSize, 0}, {12182, 2}, {D::kUpdateMap, 0}}},
        {0, {{12184, 2}}},
        {0, {{12195, 0}, {D::kSlider, 0}, {D::kOpacity, 0}, {12196, 2}}},
        {0, {{11915, 0}, {D::kLayerBox, 0}, {D::kLayerBar, 0}, {11947, 2}, {IDOK, 0}}},
    };
    return bands;
}

// The factory that KxWmsTaskLink calls to open the task. It returns null when the window could not
// be made, and the half-made dialog is then destroyed on the way out.
std::unique_ptr<KxDrawDialogLink> MakeWmsTask(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* element,
                                              unsigned taskId)
{
    auto dialog = std::make_unique<KxEditWMSDialog>(view, sheet, element);
    if (!dialog->IsWindow()) return nullptr;
    // The task number is set after the constructor has already made the window, so code that runs
    // during construction cannot rely on it.
    dialog->SetTaskID(taskId);
    return dialog;
}
} // namespace kxeditwmsdialog

KXW_REGISTER_RESOURCES(KxEditWMSDialog)
{
    using namespace kxw::tpl;
    using D = KxEditWMSDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Web Map Service")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(352, 263)
                    .style(kxw::ws::ThickFrame)
                    .group(12010, u"WMS definieren").at(7, 4, 338, 28).end()
                    .label(11960, u"Server &URL").at(14, 16, 40, 8)
                    .combo(D::kServer).at(56, 14, 224, 100)
                    .button(D::kConnect, u"&Verbinden").at(286, 13, 52, 14)
                    .placeholder(D::kLayerList, Kind::ListView).at(7, 36, 338, 92)
                    .group(12184, u"").at(7, 130, 338, 106).end()
                    .group(12185, u"&Koordinatensystem").at(14, 138, 324, 58).end()
                    .label(12172, u"Rechtswert (m)").at(84, 149, 100, 8)
                    .label(12173, u"Hochwert (m)").at(204, 149, 100, 8)
                    .label(12035, u"Ausschnitt").at(20, 162, 34, 8)
                    .button(D::kPlanButton, u"&Plan").at(54, 160, 26, 12)
                    .edit(D::kEastMin).at(84, 160, 52, 12)
                    .label(12174, u"-").at(138, 162, 6, 8)
                    .edit(D::kEastMax).at(146, 160, 52, 12)
                    .edit(D::kNorthMin).at(204, 160, 52, 12)
                    .label(12175, u"-").at(258, 162, 6, 8)
                    .edit(D::kNorthMax).at(266, 160, 52, 12)
                    .label(11948, u"").at(336, 162, 1, 1)
                    .dropList(D::kCrsBox).at(20, 178, 60, 100)
                    .edit(D::kBoxEastMin, QString(), Disabled).at(84, 178, 52, 12)
                    .label(12177, u"-").at(138, 180, 6, 8)
                    .edit(D::kBoxEastMax, QString(), Disabled).at(146, 178, 52, 12)
                    .edit(D::kBoxNorthMin, QString(), Disabled).at(204, 178, 52, 12)
                    .label(12178, u"-").at(258, 180, 6, 8)
                    .edit(D::kBoxNorthMax, QString(), Disabled).at(266, 178, 52, 12)
                    .picture(D::kCoverPlace, kxw::ws::SsBlackFrame, Hidden).at(322, 178, 12, 12)
                    .label(12180, u"Auflö&sung").at(20, 204, 40, 8)
                    .edit(D::kPixelSize).at(62, 202, 40, 12)
                    .label(12182, u"Pixelgröße (m)").at(106, 204, 60, 8)
                    .button(D::kUpdateMap, u"&Aktualisieren").at(270, 201, 62, 14)
                    .label(12195, u"&Deckkraft").at(20, 220, 40, 8)
                    .placeholder(D::kSlider, Kind::Slider).at(62, 218, 120, 12)
                    .edit(D::kOpacity).at(186, 218, 30, 12)
                    .label(12196, u"").at(336, 220, 1, 1)
                    .label(11915, u"&Layer").at(14, 244, 26, 8)
                    .dropList(D::kLayerBox).at(42, 242, 150, 100)
                    .label(D::kLayerBar, u"Bar", Hidden).at(196, 242, 30, 12)
                    .label(11947, u"").at(240, 244, 1, 1)
                    .defButton(IDOK, u"Ü&bernehmen").at(286, 242, 58, 14));
}

// The extent fields share one handler through an id range, which relies on kEastMin to kNorthMax
// being consecutive (12186 to 12189). The box fields start at 12190 and must stay outside it. The
// address box needs both notifications, one for typing and one for picking an entry from the
// history.
KXW_MAP(KxEditWMSDialog, KxDrawDialog)
    .onControl(kxm::CBN_EDITCHANGE, KxEditWMSDialog::kServer, &KxEditWMSDialog::ParseServerUrl)
    .onControl(kxm::CBN_SELCHANGE, KxEditWMSDialog::kServer, &KxEditWMSDialog::ParseServerUrl)
    .onCommand(KxEditWMSDialog::kConnect, &KxEditWMSDialog::OnConnect)
    .onCommand(KxEditWMSDialog::kUpdateMap, &KxEditWMSDialog::OnUpdateMap)
    .onCommand(KxEditWMSDialog::kPlanButton, &KxEditWMSDialog::OnPlanExtent)
    .onControlRange(kxm::EN_CHANGE, KxEditWMSDialog::kEastMin, KxEditWMSDialog::kNorthMax,
                    &KxEditWMSDialog::OnExtentChanged)
    .onControl(kxm::CBN_SELENDOK, KxEditWMSDialog::kCrsBox, &KxEditWMSDialog::OnSelectCrs)
    .onControl(kxm::EN_CHANGE, KxEditWMSDialog::kOpacity, &KxEditWMSDialog::OnOpacityChanged)
    .onControl(kxm::EN_CHANGE, KxEditWMSDialog::kPixelSize, &KxEditWMSDialog::OnResolutionChanged)
    .onControl(kxm::CBN_SELCHANGE, KxDrawDialog::kLayerBox, &KxEditWMSDialog::OnLayerChanged)
    .on(kxm::WM_HSCROLL, &KxEditWMSDialog::OnHScroll)
    .on(kxm::ListCheck, &KxEditWMSDialog::OnLayerCheckChanged);

void KxDrawInstallWmsDialog()
{
    KxWmsTaskLink::Install(kxeditwmsdialog::MakeWmsTask);
}

// `element` is the edited element or null for a new background. `http` is not owned and must
// outlive the dialog when given.
KxEditWMSDialog::KxEditWMSDialog(kxw::Wnd* view, KxDrawSheet* sheet, tagDRAWDESC* element, KxWmsHttp* http)
    : KxDrawDialog(kTemplateId, view), m_pEdited(element), m_pHttp(http)
{
    SetSheet(sheet);
    if (element) {
        GetAttributesOf(element);
        // Editing works on a copy, so the sheet's element stays untouched until OnOK replaces it.
        // The copy also lets the user change only opacity or layer and accept without a new
        // request. m_nImage stays -1, which marks the picture as shared with the edited element.
        m_pWorking = KxDrawBase::CopyElement(element, 0);
    } else if (KxDrawData* data = GetData()) {
        // A new background starts on the layer of the drawing's current item.
        m_pLayer = data->GetItemLayer(data->GetCurrentItem());
    }
    m_nWanted = 2;
    // kxUnset in the corners means that there is no rectangle yet; HasExtentRectangle tests for
    // it.
    m_corner1 = KxPoint(kxUnset, kxUnset);
    m_corner2 = KxPoint(kxUnset, kxUnset);
    // Creation comes last because OnInitDialog uses the sheet, the edited element and the layer
    // set above.
    Create(kTemplateId, view);
}

KxEditWMSDialog::~KxEditWMSDialog()
{
    // The paint filter goes first, since its callback captures `this` and draws with the dialog's
    // state. The list is emptied before it is destroyed, and a working element that was not taken
    // over is freed at the end.
    m_pPainter.reset();
    if (m_pList) m_pList->DeleteAllItems();
    m_pList.reset();
    DropWorking();
}

// A service handed to the constructor takes precedence. Otherwise one Qt service is made on the
// first request and reused for the later ones.
KxWmsHttp& KxEditWMSDialog::Http()
{
    if (m_pHttp) return *m_pHttp;
    if (!m_pOwnHttp) m_pOwnHttp = std::make_unique<KxWmsQtHttp>();
    return *m_pOwnHttp;
}

void KxEditWMSDialog::Tell(unsigned textId)
{
    KxDialogFeedback feedback(this);
    feedback.Ask(QStringLiteral("DrawEdit"), kTemplateId, 1085, 0, textId);
}

bool KxEditWMSDialog::OnInitDialog()
{
    using namespace kxeditwmsdialog;
    // The size of the template serves as the starting value for the two loads that follow.
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    KxDialog::LoadINI(QStringLiteral("COLWIDTHS"), &m_strColWidths);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    KxDialog::LoadINI(QStringLiteral("TEXT"), &m_strHistory);
    KxDialog::LoadINI(QStringLiteral("RES"), &m_strPixelSize);
    LoadINI(1, kSection);
    InitBandsOfTemplate();
    // The fields are written before all of them hold values: their change notifications wait until the end.
    m_bExtentGuard = true;
    KxDrawDialog::OnInitDialog();
    m_nClicks = 0;
    SetSize(m_nWidth, m_nHeight);

    m_pServerBox = std::make_unique<KxEditBox>();
    m_pServerBox->Create(kServer, this);
    m_pServerBox->SetAllLabels(m_strHistory, kHistoryMax, 0);

    m_pList = std::make_unique<KxListCtrl>();
    // Without a list window the pointer goes back to null. Code that uses m_pList therefore has to
    // test it first, as OnOK and ReopenElement do.
    if (m_pList->Create(unsigned(kLayerList), this, nullptr)) {
        m_pList->SetTitle(kxw::LoadString(kxwms::kLayerColumns), m_dFactor);
        m_pList->SetDisplayStyle(1);
        m_pList->SetListMode(3, 0);
        m_pList->SetColumnWidths(m_strColWidths);
    } else {
        m_pList.reset();
    }
    FillLayerBox(kLayerBox, 0);
    SelectLayer(m_pLayer);
    InitLayerBarCtrl(kLayerBar, 1);

    m_pSlider = std::make_unique<KxSliderCtrl>();
    ReplaceControl(kSlider, m_pSlider.get());
    m_pSlider->SetRange(0, 100);
    m_pPainter = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintCoverage(painter); }, false);

    m_pSlider->SetPos(m_nOpacity);
    UpdateData(false);
    // The guard has to be down before the extent is set. ShowExtent raises it for its own writing
    // and leaves it down afterwards.
    m_bExtentGuard = false;
    // The whole plan is the default extent. It comes before ReopenElement, so that the stored
    // extent of an edited element wins.
    OnPlanExtent();
    if (m_pEdited) ReopenElement();
    // ReopenElement assigns the opacity directly to the member, so the slider is brought into line
    // once more.
    m_pSlider->SetPos(m_nOpacity);
    return true;
}

void KxEditWMSDialog::InitBandsOfTemplate()
{
    for (const kxeditwmsdialog::WmsBand& band : kxeditwmsdialog::WmsBands()) {
        const int index = AddResizingBand(band.kind);
        for (const kxeditwmsdialog::WmsBandControl& control : band.controls)
            AddResizingCtrl(index, unsigned(control.id), control.mode);
    }
}

void KxEditWMSDialog::ReopenElement()
{
    if (!m_pSheet) return;
    const KxWmsBackground::Reopened reopened =
        KxWmsBackground::Reopen(m_pEdited, *m_pSheet, KxCredentialStore::Get());
    // Address and credentials must be in place before OnConnect, so that the reconnection can use
    // the stored user without asking for one first.
    m_strServer = reopened.server;
    m_credentials = reopened.credentials;
    UpdateData(false);
    OnConnect();
    if (m_pList) {
        // Each stored layer checks the first row whose first column has its name. A layer that the
        // service no longer lists is passed over without a message.
        for (const QString& name : reopened.layers)
            for (int row = 0; row < m_pList->GetItemCount(); ++row)
                if (m_pList->GetItemText(row, 0) == name) {
                    m_pList->SetCheck(row, 1);
                    break;
                }
    }
    // An element without a stored pixel size keeps the value that came from the settings or the
    // default.
    if (!reopened.pixelSize.isEmpty()) m_strPixelSize = reopened.pixelSize;
    m_nOpacity = reopened.opacity;
    // Pixel size, opacity and extent are all assigned before ShowExtent, because its UpdateData
    // writes every exchanged field from the members.
    m_extent = reopened.extent;
    ShowExtent();
    // The offers depend on the checked layers, so this has to follow the checking above. It also
    // makes a preselection of its own, which is why the stored system is selected only afterwards.
    BuildCrsList();
    const int axisXY = reopened.axisXY ? 1 : 0;
    SelectCrs(&reopened.crs, &axisXY);
}

void KxEditWMSDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDrawDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kServer, m_strServer);
    kxw::DDX_Text(dx, kPixelSize, m_strPixelSize);
    // The strings are ordered east min, east max, north min, north max. ShowExtent and
    // OnExtentChanged use the same indices, so a change of order must be made in all three places.
    kxw::DDX_Text(dx, kEastMin, m_strExtent[0]);
    kxw::DDX_Text(dx, kEastMax, m_strExtent[1]);
    kxw::DDX_Text(dx, kNorthMin, m_strExtent[2]);
    kxw::DDX_Text(dx, kNorthMax, m_strExtent[3]);
    kxw::DDX_Text(dx, kOpacity, m_nOpacity);
}

void KxEditWMSDialog::OnOK()
{
    using namespace kxeditwmsdialog;
    // A field that cannot be read ends the attempt here, with the dialog open and nothing changed.
    if (!UpdateData(true)) return;
    // This concerns a new background for which no image has been fetched. An edited element has
    // its working copy from the start.
    if (!m_pWorking) {
        Tell(kxwms::kNoImageYet);
        GotoCtrl(kUpdateMap);
        return;
    }
    // The field holds percent and the element a fraction, so 40 becomes 0.4. The slot is written
    // here again from the freshly read field, in case the last change did not reach the element.
    KxDrawDesc::Slots(m_pWorking)[6] = KxWmsBackground::ClampOpacity(m_nOpacity) * 0.01;
    SetAttributesTo(m_pWorking, m_pEdited);
    if (!CheckLayerIsOn()) return;
    // A new element always counts as changed. An edited one that is equal within 1e-8 skips the
    // replacement, so pressing the button without a change leaves no undo step.
    const bool changed = !m_pEdited || !KxDrawBase::IsEqualElement(m_pWorking, m_pEdited, nullptr, 1e-8);
    if (changed && m_pSheet) {
        KxDialogFeedback feedback(this);
        // A refusal returns before the sheet is touched. The working element still belongs to the
        // dialog, and the user can try again.
        if (!m_pSheet->EnsureVisibleImage(feedback)) return;
        // A new picture replaces the edited one, whose file goes with the element once the undo memory lets it
        // go; a working copy that still shows the edited picture keeps it.
        if (m_pEdited && m_nImage >= 0) {
            KxDrawImages::Release(KxDrawDesc::ImageKey(m_pEdited));
            KxDrawBase::SetWMSPersistent(m_pEdited, 0);
        }
        // The password of a kept user goes to the credential store; the element names only the user.
        if (m_credentials.keep && !m_strRequest.isEmpty())
            KxWmsBackground::KeepPassword(m_strRequest, m_credentials.user, m_credentials.password,
                                          KxCredentialStore::Get());
        m_pSheet->LockEdit(0);
        m_pSheet->ClearSelection();
        // The predecessor is looked up before the replacement, while the edited element is still
        // in the sheet. It keeps the new element at the old place in the drawing order; a new
        // background goes after the last element.
        tagDRAWDESC* before = m_pEdited ? m_pSheet->GetPrevOfElement(m_pEdited) : m_pSheet->GetLastElement();
        m_pSheet->EditReplace(before, m_pEdited, m_pWorking, 1);
        // The sheet owns the element from here on. Both members are cleared so that DropWorking in
        // the destructor neither frees it nor deletes its picture.
        m_pWorking = nullptr;
        m_nImage = -1;
    }
    // The members handed to LoadINI in OnInitDialog get their final values from the controls
    // before SaveINI runs.
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) {
        m_dFactor = m_pList->GetFactor();
        m_strColWidths = m_pList->GetColumnWidths();
    }
    EndTask();
    // The address is trimmed first, so that the same address with stray blanks does not become a
    // second entry.
    m_strHistory = HistoryWith(m_pServerBox ? m_pServerBox->GetAllLabels() : m_strHistory, m_strServer.trimmed());
    SaveINI(1);
    KxDrawDialog::OnOK();
}

void KxEditWMSDialog::DropWorking()
{
    // Nothing to free is a normal case, for example after a successful OnOK, so the method can be
    // called at any time.
    if (!m_pWorking) return;
    // Only a picture this dialog downloaded goes; a copy of the edited element shares that element's picture.
    if (m_nImage >= 0) KxDrawBase::DeleteAttachment(m_pWorking);
    KxDrawBase::FreeElement(m_pWorking);
    // Clearing both members together keeps the rule that m_nImage is -1 whenever there is no
    // working element.
    m_pWorking = nullptr;
    m_nImage = -1;
}
