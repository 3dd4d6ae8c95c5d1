// KxProfileLayoutDialog: template, start on a new layout sheet, plan type, band count, subgroups, the sample plan,
// OK and Cancel.

#include "profile/ui/KxProfileLayoutDialog.h"

#include "api/KxProfParam.h"
#include "api/KxProfileLayoutSample.h"
#include "app/KxCoreServices.h"
#include "app/KxDataFiles.h"
#include "data/KxDrawData.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocViews.h"
#include "drawing/KxDrawBase.h"
#include "engine/KxDrawViewTexts.h"
#include "engine/ui/KxPlanFrameLink.h"
#include "engine/ui/KxSheetView.h"
#include "framework/ui/KxSizeBand.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "profile/ui/KxProfileAddonDialog.h"
#include "profile/ui/KxProfileLayoutTexts.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <algorithm>

namespace kxprofilelayoutdialog
{
using D = KxProfileLayoutDialog;
const QString kSection = QStringLiteral("ProfileLayoutDialog");
constexpr int kReadScope = 2;
constexpr int kSaveScope = 1;
/// The layout sheet: origin 0/0, unit directions, 50 x 32.
constexpr double kSheetParams[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 50.0, 32.0};
constexpr int kMaxBands = 20;
constexpr int kLongSection = 2;
constexpr int kLineSection = 1;
/// R34 of a horizon band: the only item that may hold the object type's symbol.
constexpr int kPointSymbolItem = 33;
/// The smallest window (dialog units).
constexpr int kMinSize = 240;

/// A file counts as missing when it does not exist or is empty.
bool IsUsableFile(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.size() > 0;
}
} // namespace kxprofilelayoutdialog

KXW_REGISTER_RESOURCES(KxProfileLayoutDialog)
{
    using namespace kxw::tpl;
    using D = KxProfileLayoutDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg dialog(D::kTemplateId, u"Layout von Profilen");
    dialog.font(u"Microsoft Sans Serif", 8)
                            .size(250, 308)
                            .style(kxw::ws::ThickFrame)
                            .label(11821, u"&Layout für")
                            .at(7, 9, 110, 8)
                            .dropList(D::kPlanTypeBox)
                            .at(120, 7, 123, 100)
                            .label(11823, u"&Anzahl der Bänder (Projekte)")
                            .at(7, 25, 110, 8)
                            .dropList(D::kBandCountBox)
                            .at(120, 23, 50, 200)
                            .check(D::kShowAxisCheck, u"&Achse darstellen")
                            .at(7, 41, 110, 10)
                            .button(D::kParametersButton, u"&Parameter...")
                            .at(183, 39, 60, 14)
                            .group(D::kParamGroup, u"Parameter")
                            .at(7, 56, 236, 44)
                            .radio(D::kStandardRadio, u"&Standard", Group)
                            .at(14, 68, 60, 10)
                            .radio(D::kFromFileRadio, u"")
                            .at(14, 83, 164, 10)
                            .end()
                            .picture(D::kLayerArea, kxw::ws::SsBlackFrame)
                            .at(80, 66, 156, 13)
                            .button(D::kLoadButton, u"&Laden...")
                            .at(186, 81, 50, 14)
                            .label(11830, u"&Untergruppe")
                            .at(7, 108, 60, 8)
                            .dropList(D::kSubgroupBox)
                            .at(70, 106, 173, 200)
                            .placeholder(D::kList, kxw::Kind::ListView)
                            .at(7, 122, 236, 120);
    D::AddValueEditor(dialog, 245)
                            .label(11835, u"&Name")
                            .at(7, 290, 40, 8)
                            .edit(D::kNameEdit)
                            .at(50, 288, 130, 12)
                            .defButton(IDOK, u"OK")
                            .at(193, 287, 50, 14);
    r.AddDialog(module, dialog);
}

KXW_MAP(KxProfileLayoutDialog, KxProfParamDialog)
    .on(kxm::TaskEnded, &KxProfileLayoutDialog::OnEndTaskDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxProfileLayoutDialog::OnLButtonDown)
    .onControl(kxm::CBN_SELENDOK, KxProfileLayoutDialog::kPlanTypeBox, &KxProfileLayoutDialog::OnLayoutTypeChanged)
    .onControl(kxm::CBN_SELENDOK, KxProfileLayoutDialog::kBandCountBox, &KxProfileLayoutDialog::OnBandCountChanged)
    .onControl(kxm::CBN_SELENDOK, KxProfileLayoutDialog::kSubgroupBox, &KxProfileLayoutDialog::OnSubgroupChanged)
    .onCommand(KxProfileLayoutDialog::kStandardRadio, &KxProfileLayoutDialog::OnStandard)
    .onCommand(KxProfileLayoutDialog::kFromFileRadio, &KxProfileLayoutDialog::OnFromFile)
    .onCommand(KxProfileLayoutDialog::kLoadButton, &KxProfileLayoutDialog::OnLoad)
    .onCommand(KxProfileLayoutDialog::kShowAxisCheck, &KxProfileLayoutDialog::OnShowAxis)
    .onCommand(KxProfileLayoutDialog::kParametersButton, &KxProfileLayoutDialog::OnParameters);

KxProfileLayoutDialog::KxProfileLayoutDialog(kxw::Wnd* view, KxDrawSheet* sheet, KxDrawDoc* document,
                                             KxFeedback& feedback)
    : KxProfParamDialog(kTemplateId, view), m_pDocument(document)
{
    SetFeedback(&feedback);
    SetSheet(sheet);
    m_pSample = KxProfileLayoutSample::Make();
    Create(kTemplateId, view);
}

KxProfileLayoutDialog::~KxProfileLayoutDialog()
{
    m_pList.reset();
    m_pAddonDialog.reset();
    m_pEndedAddon.reset();
    if (m_pSample) m_pSample->FreeTestProfiles();
    FreeFileAdditions();
}

std::unique_ptr<KxProfileLayoutDialog> KxProfileLayoutDialog::Start(kxw::Wnd* view, KxDrawDoc* document,
                                                                    KxFeedback& feedback)
{
    using namespace kxprofilelayoutdialog;
    if (!document) return nullptr;
    KxDrawSheet* sheet = document->StartLayoutSheet(kSheetParams, kxdrawview::Text(kxdrawview::kProfileLayoutName));
    if (!sheet) return nullptr;
    const int index = document->GetSheetCount(-1) - 1;
    document->SetSheetIndex(index, 1, nullptr, 0);
    auto task = std::make_unique<KxProfileLayoutDialog>(view, sheet, document, feedback);
    task->SetTaskID(kTaskId);
    if (task->GetSafeHwnd()) return task;
    // Without its window the task leaves no sheet behind.
    document->DeleteSheet(index);
    document->UpdateAllViews(nullptr, KxDrawDoc::kHintRedraw);
    return nullptr;
}

bool KxProfileLayoutDialog::OnInitDialog()
{
    using namespace kxprofilelayoutdialog;
    const QRect client = GetClientRect();
    m_nWidth = client.width();
    m_nHeight = client.height();
    m_dFactor = kDefaultFactor;
    m_nFromFile = 0;
    m_strLayoutFile = GetFileNameOf(kStandardLayoutFile);
    m_strLayer = kxproflayout::Text(kxproflayout::kAdditionsLayer);
    m_strName = kxproflayout::Text(kxproflayout::kDefaultName);
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    KxDialog::LoadINI(QStringLiteral("PARAM"), &m_nFromFile);
    KxDialog::LoadINI(QStringLiteral("TOLOAD"), &m_strLayoutFile);
    KxDialog::LoadINI(QStringLiteral("LAYER"), &m_strLayer);
    KxDialog::LoadINI(QStringLiteral("NAME"), &m_strName);
    LoadINI(kReadScope, kSection);
    if (KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr)
        if (const KxLayer* layer = layers->GetLayer(m_strLayer, 1)) m_strLayer = layer->GetName();
    const int fromFile = IsUsableFile(m_strLayoutFile) ? m_nFromFile : 0;
    m_nFromFile = 0;

    AddBands();
    if (!KxProfParamDialog::OnInitDialog()) return false;
    ApplyWindowSize(kMinSize, kMinSize);
    EnsureLayout();
    CreateList();
    FillLineTypeBox();
    SetDlgItemText(kNameEdit, m_strName);
    FillPlanTypeBox();
    m_nSubgroup = -1;
    m_bReady = true;
    OnLayoutTypeChanged();
    ShowFileRadio();
    CheckRadioButton(kStandardRadio, kFromFileRadio, kStandardRadio);
    if (fromFile) OnFromFile();
    ShowLayerArea();
    WatchLayerArea();
    UpdatePreview(1);
    return true;
}

void KxProfileLayoutDialog::AddBands()
{
    const int fixed = KxSizeBand::Fixed;
    const int wide = KxSizeBand::Stretching;
    const auto row = [this, fixed](std::initializer_list<std::pair<unsigned, int>> controls) {
        const int band = AddResizingBand(fixed);
        for (const auto& [id, mode] : controls)
            AddResizingCtrl(band, id, mode);
    };
    row({{11821, fixed}, {kPlanTypeBox, wide}});
    row({{11823, wide}, {kBandCountBox, fixed}});
    row({{kShowAxisCheck, wide}, {kParametersButton, fixed}});
    row({{kParamGroup, wide}});
    row({{kStandardRadio, fixed}, {kFromFileRadio, fixed}, {kLoadButton, fixed}, {kLayerArea, wide}});
    row({{11830, fixed}, {kSubgroupBox, wide}});
    const int list = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(list, kList, wide);
    AddEditorBands();
    row({{11835, fixed}, {kNameEdit, wide}, {unsigned(IDOK), fixed}});
}

void KxProfileLayoutDialog::EnsureLayout()
{
    if (m_pLayout) return;
    m_pOwnedLayout = std::make_unique<KxProfParam>();
    m_pLayout = m_pOwnedLayout.get();
    m_pLayout->PrepareParams(0, 0, 0);
    m_pLayout->PrepareHorizonParams(1, 0, 0);
    m_pLayout->PrepareAxisParams(0, 0, 0);
}

void KxProfileLayoutDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxProfParamDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kShowAxisCheck, m_bShowAxis);
    kxw::DDX_Text(dx, kNameEdit, m_strName);
    kxw::DDX_Text(dx, kAngleEdit, m_strAngle);
}

void KxProfileLayoutDialog::Draw(kxw::DC*, const double*, const QPoint&, std::uint32_t, const QRegion*) {}

// ---- Plan type, bands and subgroups -----------------------------------------------------------------------------

void KxProfileLayoutDialog::FillPlanTypeBox()
{
    auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kPlanTypeBox));
    if (!box) return;
    box->ResetContent();
    for (int part = 0; part < 3; ++part)
        box->AddString(kxproflayout::TextPart(kxproflayout::kPlanTypes, part));
    box->SetCurSel(2);
}

int KxProfileLayoutDialog::GetBandCount()
{
    auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kBandCountBox));
    const int entry = box ? box->GetCurSel() : -1;
    return entry < 0 ? 0 : box->GetLBText(entry).toInt();
}

void KxProfileLayoutDialog::FillBandCountBox()
{
    using namespace kxprofilelayoutdialog;
    auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kBandCountBox));
    if (!box) return;
    const int previous = box->GetCount() > 0 ? GetBandCount() : m_nBandCount;
    box->ResetContent();
    if (m_bShowAxis) box->AddString(QStringLiteral("0"));
    const int last = m_nPlanType == kLineSection ? 1 : kMaxBands;
    for (int bands = 1; bands <= last; ++bands)
        box->AddString(QString::number(bands));
    int entry = box->FindStringExact(-1, QString::number(previous));
    if (entry < 0) entry = box->FindStringExact(-1, QStringLiteral("1"));
    box->SetCurSel(entry);
}

void KxProfileLayoutDialog::OnLayoutTypeChanged()
{
    using namespace kxprofilelayoutdialog;
    if (!m_bReady) return;
    auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kPlanTypeBox));
    m_nPlanType = unsigned(std::clamp(box ? box->GetCurSel() + 1 : 3, 1, 3));
    m_pLayout->SetType(m_nPlanType);
    FillBandCountBox();
    if (m_pSample) m_pSample->FreeTestProfiles();
    OnBandCountChanged();
    const bool longSection = m_nPlanType == kLongSection;
    if (!longSection) {
        UpdateData(true);
        if (m_bShowAxis) {
            m_bShowAxis = 0;
            UpdateData(false);
        }
    }
    for (unsigned id : {kParametersButton, kShowAxisCheck})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(longSection);
    m_pLayout->SetAddAx(m_bShowAxis);
}

void KxProfileLayoutDialog::FillSubgroupBox()
{
    auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSubgroupBox));
    if (!box) return;
    const int previous = box->GetCurSel();
    box->ResetContent();
    box->AddString(kxproflayout::TextPart(kxproflayout::kSubgroups, 0));
    const QString horizon = kxproflayout::TextPart(kxproflayout::kSubgroups, 1);
    for (int band = 1; band <= m_nBandCount; ++band)
        box->AddString(QString(horizon).replace(QStringLiteral("%d"), QString::number(band)));
    box->SetCurSel(previous >= 0 && previous < box->GetCount() ? previous : 0);
}

void KxProfileLayoutDialog::OnBandCountChanged()
{
    if (!m_bReady) return;
    m_nBandCount = GetBandCount();
    FillSubgroupBox();
    if (!m_nFromFile) m_bReset = 1;
    auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSubgroupBox));
    const int selected = box ? box->GetCurSel() : 0;
    if (selected == m_nSubgroup) {
        UpdatePreview(0);
        RefreshParameterValues();
        return;
    }
    OnSubgroupChanged();
}

void KxProfileLayoutDialog::OnSubgroupChanged()
{
    if (!m_bReady) return;
    auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSubgroupBox));
    m_nSubgroup = box ? std::max(0, box->GetCurSel()) : 0;
    UpdatePreview(0);
    FillParameterList();
}

void KxProfileLayoutDialog::FillParameterList()
{
    FillList(m_nSubgroup > 0 ? 1 : 0);
}

void KxProfileLayoutDialog::RefreshParameterValues()
{
    using namespace kxprofilelayoutdialog;
    const int bands = m_nBandCount;
    m_pLayout->PrepareParams(bands, m_nFromFile, 0);
    m_pLayout->PrepareHorizonParams(bands, m_nFromFile, 0);
    RefreshList();
    int options = 0;
    m_pLayout->GetValue(0, 0, options);
    m_bShowAxis = m_nPlanType == unsigned(kLongSection) && (options & 1) ? 1 : 0;
}

int KxProfileLayoutDialog::OffersObjectTypeSymbol() const
{
    return m_nSubgroup > 0 && m_pList && const_cast<KxProfileLayoutDialog*>(this)->SelectedItem() ==
                                                 kxprofilelayoutdialog::kPointSymbolItem
               ? 1
               : 0;
}

void KxProfileLayoutDialog::PrepareSymbolBox()
{
    FillSymbolBox(OffersObjectTypeSymbol());
}

// ---- The sample -------------------------------------------------------------------------------------------------

void KxProfileLayoutDialog::UpdatePreview(int reinit)
{
    EnsureLayout();
    if (m_pSample && m_pSheet) {
        KxProfileLayoutSample::Request request;
        request.layout = m_pLayout;
        request.planType = m_nPlanType;
        request.bands = m_nBandCount;
        request.fromFile = m_nFromFile;
        request.layoutFile = m_strLayoutFile;
        request.showAxis = m_bShowAxis;
        request.reset = m_bReset;
        request.layer = m_strLayer;
        request.services = &KxCoreServices::Get();
        m_pSample->Draw(m_pSheet, request);
    }
    StoreAxisFlag();
    m_bReset = 0;
    if (reinit)
        InitDraw(1);
    else
        NotifyChanged(1, nullptr);
}

void KxProfileLayoutDialog::StoreAxisFlag()
{
    // Only bit 0 of R1 tells the alignment is drawn; the other bits stay as the layout has them.
    int options = 0;
    m_pLayout->GetValue(0, 0, options);
    m_pLayout->SetValue(0, 0, (options & ~1) | (m_bShowAxis ? 1 : 0));
}

// ---- OK and Cancel ----------------------------------------------------------------------------------------------

bool KxProfileLayoutDialog::IsProfileLayer() const
{
    const QString profile = kxproflayout::Text(kxproflayout::kProfileLayer);
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    const KxLayer* chosen = layers ? layers->GetLayer(m_strLayer, 1) : nullptr;
    const KxLayer* refused = layers ? layers->GetLayer(profile, 1) : nullptr;
    if (chosen && refused) return chosen == refused;
    return m_strLayer.compare(profile, Qt::CaseInsensitive) == 0;
}

void KxProfileLayoutDialog::OnOK()
{
    if (!m_pSheet || !m_pLayout) return;
    if (IsProfileLayer()) {
        Feedback().Ask(kxproflayout::Module(), GetHelpID(), 1090, 0,
                       kxproflayout::Text(kxproflayout::kProfileLayerRefused),
                       kxproflayout::Text(kxproflayout::kProfileLayer));
        ChooseLayer();
        return;
    }
    if (!IsClearSubDialog(m_pAddonDialog.get())) return;
    if (!UpdateData(true)) return;
    UpdatePreview(0);
    HandLayoutToSheet();
    if (m_pDocument) {
        m_pDocument->SetSheetSelection(0, 0, 0);
        m_pDocument->SetSheetIndex(m_pDocument->GetSheetCount(-1) - 1, 1, nullptr, 0);
    }
    SelectAdditionsLayer();
    SaveWindowSettings();
    SaveINI(kxprofilelayoutdialog::kSaveScope);
    EndTask();
    KxProfParamDialog::OnOK();
}

void KxProfileLayoutDialog::HandLayoutToSheet()
{
    const int bands = m_nBandCount;
    m_pLayout->PrepareParams(bands, m_nFromFile, 0);
    m_pLayout->PrepareHorizonParams(bands, m_nFromFile, 0);
    m_pLayout->PrepareAxisParams(bands, m_nFromFile, 0);
    const int modified = m_pLayout->IsModified(0);
    // List A and list B: the file additions of the two other plan types in ascending order.
    tagDRAWDESC* others[2] = {nullptr, nullptr};
    int next = 0;
    for (unsigned type = 1; type <= 3; ++type) {
        if (type == m_nPlanType) continue;
        others[next++] = m_pFileAdditions[type - 1];
        m_pFileAdditions[type - 1] = nullptr;
    }
    m_pSheet->SetProfileLayout(m_pOwnedLayout.release(), others[0], others[1], m_nPlanType, modified);
    m_pLayout = m_pSheet->GetProfileLayout();
}

void KxProfileLayoutDialog::SelectAdditionsLayer()
{
    KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr;
    if (layers) SelectLayerInBox(layers->GetLayer(m_strLayer, 1), Feedback());
}

void KxProfileLayoutDialog::SaveWindowSettings()
{
    TakeWindowSize();
    m_strName = GetDlgItemText(kNameEdit);
}

void KxProfileLayoutDialog::OnCancel()
{
    RestoreSettings();
    m_pAddonDialog.reset();
    KxDrawSheet* sheet = m_pSheet;
    // The sheet goes with the dialog's layout: nothing of the dialog refers to it afterwards.
    m_pSheet = nullptr;
    if (m_pDocument && sheet) {
        const int index = m_pDocument->GetSheetIndex(sheet);
        KxIntArray indices;
        if (index >= 0) indices.Add(index);
        if (KxSheetView* list = KxDrawDocViews::SheetView(*m_pDocument))
            list->DeleteSheets(indices);
        else
            m_pDocument->DeleteSheets(indices);
        const int count = m_pDocument->GetSheetCount(-1);
        if (count > 0) m_pDocument->SetSheetIndex(std::min(index, count - 1), 1, nullptr, 0);
        m_pDocument->UpdateAllViews(nullptr, KxDrawDoc::kHintRedraw);
    }
    m_pLayout = nullptr;
    m_pOwnedLayout.reset();
    EndTask();
    KxProfParamDialog::OnCancel();
}
