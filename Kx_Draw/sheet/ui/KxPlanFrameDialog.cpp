// KxPlanFrameDialog: template, start, the kinds of placement, the fields, the preview outline and OK.

#include "sheet/ui/KxPlanFrameDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxDataFiles.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxSizeBand.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxFrameGeometry.h"
#include "sheet/KxFrameTexts.h"
#include "sheet/KxFrameValues.h"
#include "sheet/KxParams.h"
#include "sheet/ui/KxFrameDialogTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QFileInfo>
#include <QPen>
#include <cmath>

namespace kxplanframedialog
{
using D = KxPlanFrameDialog;
const QString kSection = QStringLiteral("PlanFrameDialog");
const QString kAreasSection = QStringLiteral("PlanAreas");
constexpr int kScope = 2;
constexpr double kFactor = 1.25;
constexpr double kUnrotated = 0.001;
constexpr double kEastBearing = 100.0;
constexpr unsigned kStandardFrameFile = 13;
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u | 0x0800u;

KxPersistence* Persist()
{
    return KxServices::Get().GetPersist();
}

/// The control's show mode by kind (0 hidden, 1 shown, -1 shown disabled), in the kinds' order.
struct KindRow
{
    unsigned id;
    int modes[3];
};
const KindRow kKindRows[] = {
    {D::kCutFileButton, {0, 0, 1}}, {D::kCutFileEdit, {0, 0, 1}},     {D::kCutCombo, {0, 0, 1}},
    {D::kFormatLabel, {0, 1, 0}},   {D::kFormatCombo, {0, 1, 0}},     {D::kPositionLabel, {1, 1, 0}},
    {D::kEastEdit, {1, 1, 0}},      {D::kNorthEdit, {1, 1, 0}},       {D::kRotationLabel, {1, 1, 1}},
    {D::kToPlanCheck, {1, 1, 1}},   {D::kRotationEdit, {-1, -1, -1}}, {D::kSizeLabel, {1, 1, 1}},
    {D::kInCmCheck, {1, 1, 1}},     {D::kWidthEdit, {1, -1, -1}},     {D::kHeightEdit, {1, -1, -1}},
    {D::kAdaptCheck, {1, 0, 0}},
};

/// Brought into 0 to 360 degrees; within 1e-5 of 360 shown as 0.
double FullCircle(double degrees)
{
    double value = std::fmod(degrees, 360.0);
    if (value < 0.0) value += 360.0;
    if (value > 359.99999) value = 0.0;
    return value;
}

bool ReadNumber(const QString& text, double* value)
{
    bool read = false;
    const double number = QString(text).trimmed().replace(u',', u'.').toDouble(&read);
    if (!read || !std::isfinite(number)) return false;
    *value = number;
    return true;
}
} // namespace kxplanframedialog

KXW_REGISTER_RESOURCES(KxPlanFrameDialog)
{
    using namespace kxw::tpl;
    using D = KxPlanFrameDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    KxCommandIcons::Register(r, module, {{D::kKeepRotationButton, "object-locked"}});
    r.AddString(module, D::kKeepRotationButton, kxframedlg::OwnText(kxframedlg::kKeepRotation));
    kxw::Dlg dialog(D::kTemplateId, u"Neuer Planrahmen");
    dialog.font(u"Microsoft Sans Serif", 8)
        .size(237, 300)
        .style(kxw::ws::ThickFrame)
        .dropList(D::kKindCombo)
        .at(7, 7, 223, 100)
        .button(D::kCutFileButton, u"&Datei...")
        .at(7, 23, 44, 14)
        .edit(D::kCutFileEdit, u"", Style(kxw::ws::EsReadOnly))
        .at(55, 24, 175, 12)
        .dropList(D::kCutCombo)
        .at(55, 40, 175, 100)
        .label(D::kFormatLabel, u"&Format")
        .at(7, 26, 44, 8)
        .dropList(D::kFormatCombo)
        .at(55, 24, 175, 100)
        .label(D::kPositionLabel, u"&Rechts / Hoch")
        .at(7, 58, 60, 8)
        .edit(D::kEastEdit)
        .at(70, 56, 78, 12)
        .edit(D::kNorthEdit)
        .at(152, 56, 78, 12)
        .label(D::kRotationLabel, u"&Drehung (°)")
        .at(7, 74, 60, 8)
        .edit(D::kRotationEdit)
        .at(70, 72, 60, 12)
        .label(D::kToolBarPlace, u"")
        .at(134, 71, 24, 14)
        .check(D::kToPlanCheck, u"&zu Plan")
        .at(162, 73, 68, 10)
        .label(D::kSizeLabel, u"Breite / &Höhe")
        .at(7, 90, 60, 8)
        .edit(D::kWidthEdit)
        .at(70, 88, 78, 12)
        .edit(D::kHeightEdit)
        .at(152, 88, 78, 12)
        .check(D::kInCmCheck, u"&in cm")
        .at(7, 104, 60, 10)
        .check(D::kAdaptCheck, u"&Planbreite auf ganzzahlige Faltung")
        .at(70, 104, 160, 10)
        .label(12531, u"&Name")
        .at(7, 120, 60, 8)
        .edit(D::kNameEdit)
        .at(70, 118, 160, 12)
        .label(12532, u"Layer")
        .at(7, 136, 60, 8)
        .picture(D::kLayerPreview, kxw::ws::SsBlackFrame)
        .at(70, 134, 160, 14)
        .radio(D::kAutomaticRadio, u"&Automatisch", Group)
        .at(7, 153, 60, 10)
        .radio(D::kFromFileRadio, u"aus Da&tei")
        .at(7, 165, 60, 10)
        .edit(D::kFileEdit, u"", Style(kxw::ws::EsReadOnly) | Group)
        .at(70, 164, 110, 12)
        .button(D::kLoadButton, u"&Laden...")
        .at(184, 163, 46, 14)
        .placeholder(D::kList, kxw::Kind::ListView)
        .at(7, 180, 223, 66);
    KxFrameDialog::AddValueControls(dialog, 250);
    dialog.check(D::kDraftCheck, u"&Entwurf").at(7, 272, 60, 10).defButton(IDOK, u"OK").at(180, 280, 50, 14);
    r.AddDialog(module, dialog);
}

KXW_MAP(KxPlanFrameDialog, KxFrameDialog)
    .onControl(kxm::CBN_SELENDOK, KxPlanFrameDialog::kKindCombo, &KxPlanFrameDialog::OnTaskChanged)
    .onControl(kxm::CBN_SELENDOK, KxPlanFrameDialog::kFormatCombo, &KxPlanFrameDialog::OnFormatChanged)
    .onControl(kxm::CBN_SELENDOK, KxPlanFrameDialog::kCutCombo, &KxPlanFrameDialog::OnSheetCutChanged)
    .onCommand(KxPlanFrameDialog::kCutFileButton, &KxPlanFrameDialog::OnSheetCutFile)
    .onControl(kxm::EN_CHANGE, KxPlanFrameDialog::kEastEdit, &KxPlanFrameDialog::OnPositionChanged)
    .onControl(kxm::EN_CHANGE, KxPlanFrameDialog::kNorthEdit, &KxPlanFrameDialog::OnPositionChanged)
    .onControl(kxm::EN_CHANGE, KxPlanFrameDialog::kRotationEdit, &KxPlanFrameDialog::OnPositionChanged)
    .onControl(kxm::EN_CHANGE, KxPlanFrameDialog::kWidthEdit, &KxPlanFrameDialog::OnSizeChanged)
    .onControl(kxm::EN_CHANGE, KxPlanFrameDialog::kHeightEdit, &KxPlanFrameDialog::OnSizeChanged)
    .onControlRange(kxm::EN_SETFOCUS, KxPlanFrameDialog::kEastEdit, KxPlanFrameDialog::kNorthEdit,
                    &KxPlanFrameDialog::OnFieldFocus)
    .onControlRange(kxm::EN_SETFOCUS, KxPlanFrameDialog::kWidthEdit, KxPlanFrameDialog::kHeightEdit,
                    &KxPlanFrameDialog::OnFieldFocus)
    .onControlRange(kxm::EN_SETFOCUS, KxPlanFrameDialog::kRotationEdit, KxPlanFrameDialog::kRotationEdit,
                    &KxPlanFrameDialog::OnFieldFocus)
    .onCommand(KxPlanFrameDialog::kKeepRotationButton, &KxPlanFrameDialog::OnKeepRotation)
    .onCommand(KxPlanFrameDialog::kToPlanCheck, &KxPlanFrameDialog::OnToPlan)
    .onCommand(KxPlanFrameDialog::kInCmCheck, &KxPlanFrameDialog::OnInCm)
    .onCommand(KxFrameDialog::kAutomaticRadio, &KxPlanFrameDialog::OnAutomatic)
    .onCommand(KxFrameDialog::kFromFileRadio, &KxPlanFrameDialog::OnFromFile)
    .onCommand(KxFrameDialog::kLoadButton, &KxPlanFrameDialog::OnLoadFile)
    .onControl(kxm::EN_CHANGE, KxFrameDialog::kNameEdit, &KxPlanFrameDialog::OnNameChanged)
    .onCommand(KxFrameDialog::kDraftCheck, &KxPlanFrameDialog::OnDraft);

KxPlanFrameDialog::KxPlanFrameDialog(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* plan, KxFeedback& feedback)
    : KxFrameDialog(kTemplateId, view, document, plan)
{
    using namespace kxplanframedialog;
    SetFeedback(&feedback);
    NoGridOnTwoScales(plan);
    Create(kTemplateId, view);
}

KxPlanFrameDialog::~KxPlanFrameDialog()
{
    m_toolBar.DestroyWindow();
}

std::unique_ptr<KxPlanFrameDialog> KxPlanFrameDialog::Start(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* plan,
                                                            KxFeedback& feedback)
{
    return StartTask<KxPlanFrameDialog>(view, document, plan, feedback);
}

bool KxPlanFrameDialog::OnInitDialog()
{
    using namespace kxplanframedialog;
    m_strName = kxframedlg::Text(kxframedlg::kDefaultName);
    m_strLayer = kxframetexts::Text(kxframetexts::kStampLayer);
    m_strToLoad = GetFileNameOf(kStandardFrameFile);
    m_dFactor = kFactor;
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    KxDialog::LoadINI(QStringLiteral("TASK"), &m_nKind);
    KxDialog::LoadINI(QStringLiteral("PANAME"), &m_strCutName);
    KxDialog::LoadINI(QStringLiteral("LASTFRM"), &m_strFormat);
    KxDialog::LoadINI(QStringLiteral("PLANUTM"), &m_bInCm);
    KxDialog::LoadINI(QStringLiteral("PARAM"), &m_nFromFile);
    KxDialog::LoadINI(QStringLiteral("TOLOAD"), &m_strToLoad);
    KxDialog::LoadINI(QStringLiteral("LAYER"), &m_strLayer);
    KxDialog::LoadINI(QStringLiteral("NAME"), &m_strName);
    LoadINI(kScope, kSection);
    if (KxPersistence* persist = Persist())
        persist->LoadKey(kScope, kAreasSection, QStringLiteral("LASTFILE"), &m_strCutFileSetting);
    if (m_nKind < kFreeRectangle || m_nKind > kSheetCut) m_nKind = kFreeRectangle;
    const QFileInfo toLoad(m_strToLoad);
    if (!toLoad.isFile() || toLoad.size() == 0) m_nFromFile = 0;
    const int fromFile = m_nFromFile;
    m_nFromFile = 0;
    m_bAdapt = 0;
    m_entry.state = KxRectEntry::kIdle;
    m_entry.locked = true;
    if (KxLayers* layers = m_pSheet ? m_pSheet->GetLayers() : nullptr)
        if (const KxLayer* layer = layers->GetLayer(m_strLayer, 1)) m_strLayer = layer->GetName();

    const QRect client = GetClientRect();
    AddBands();
    if (!KxFrameDialog::OnInitDialog()) return false;
    // Never smaller than the template.
    if (m_nWidth > 0 && m_nHeight > 0)
        SetSize(std::max(m_nWidth, client.width()), std::max(m_nHeight, client.height()));
    CreateToolBar();
    double width = 0.0, height = 0.0;
    m_pSheet->GetSize(&width, &height);
    m_placement.place[KxFramePlacement::kWidth] = width;
    m_placement.place[KxFramePlacement::kHeight] = height;
    m_placement.UpdateRect();
    EntryFromPlacement();
    FillKindCombo();
    FillLineTypes();
    FillSymbols();

    m_pParams = std::make_unique<KxParams>(KxParams::kPlanFrame);
    m_pParams->InitParameters(0, 0);
    if (kxw::Wnd* cuts = GetDlgItem(kCutCombo)) cuts->EnableWindow(false);
    LoadSheetCuts(m_strCutFileSetting, m_nKind == kSheetCut);
    if (kxw::Wnd* formats = GetDlgItem(kFormatCombo)) formats->EnableWindow(false);
    LoadFormats(0);

    LoadFrameFile(m_strToLoad);
    m_strFile = m_strToLoad;
    BuildList(kPlanFrameRows);
    if (fromFile) TakeFrameFile(m_strToLoad);
    CheckRadioButton(kAutomaticRadio, kFromFileRadio, m_nFromFile ? kFromFileRadio : kAutomaticRadio);
    ShowFields();
    m_bReady = true;
    OnTaskChanged();
    m_placement.InsetsToParams(*m_pParams);
    ParamsToList();
    Adapt();
    InitDraw(0);
    OnListClick();
    ShowLayerPreview();
    return true;
}

void KxPlanFrameDialog::AddBands()
{
    // The parameter list takes the extra height; the fields above and the value controls below keep theirs.
    const int top = AddResizingBand(KxSizeBand::Fixed);
    for (unsigned id : {kKindCombo,     kCutFileButton, kCutFileEdit,    kCutCombo,      kFormatLabel,  kFormatCombo,
                        kPositionLabel, kEastEdit,      kNorthEdit,      kRotationLabel, kRotationEdit, kToolBarPlace,
                        kToPlanCheck,   kSizeLabel,     kWidthEdit,      kHeightEdit,    kInCmCheck,    kAdaptCheck,
                        kNameEdit,      kLayerPreview,  kAutomaticRadio, kFromFileRadio, kFileEdit,     kLoadButton})
        AddResizingCtrl(top, id, 0);
    const int list = AddResizingBand(KxSizeBand::Stretching);
    AddResizingCtrl(list, kList, 2);
    const int bottom = AddValueBand();
    for (unsigned id : {kDraftCheck, unsigned(IDOK)})
        AddResizingCtrl(bottom, id, 0);
}

void KxPlanFrameDialog::CreateToolBar()
{
    using namespace kxplanframedialog;
    kxw::Wnd* place = GetDlgItem(kToolBarPlace);
    if (!place) return;
    const QRect rect = ScreenToClient(place->GetWindowRect());
    place->DestroyWindow();
    if (!m_toolBar.CreateEx(this, kBarCtrlStyle, kBarStyle, kToolBarPlace)) return;
    m_toolBar.MoveWindow(rect);
    m_toolBar.SetButtons({kKeepRotationButton});
    if (QAction* button = m_toolBar.FindButton(kKeepRotationButton)) {
        button->setToolTip(kxframedlg::Text(kxframedlg::kKeepRotation));
        button->setCheckable(true);
        button->setChecked(m_entry.locked);
        button->setEnabled(true);
    }
    m_toolBar.AdaptSize();
}

void KxPlanFrameDialog::FillKindCombo()
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kKindCombo));
    if (!combo) return;
    combo->ResetContent();
    for (int kind = kFreeRectangle; kind <= kSheetCut; ++kind)
        combo->AddString(kxframedlg::TextPart(kxframedlg::kKinds, kind));
    combo->SetCurSel(m_nKind);
}

// ---- Kinds of placement -----------------------------------------------------------------------------------------

void KxPlanFrameDialog::SwitchToTask(int kind)
{
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kKindCombo))) combo->SetCurSel(kind);
    OnTaskChanged();
}

void KxPlanFrameDialog::ShowCtrl(unsigned id, int mode)
{
    kxw::Wnd* control = id == kKeepRotationButton ? nullptr : GetDlgItem(id);
    if (!control) return;
    control->ShowWindow(mode ? kxm::SW_SHOW : kxm::SW_HIDE);
    control->EnableWindow(mode > 0);
}

void KxPlanFrameDialog::ShowByKind()
{
    using namespace kxplanframedialog;
    for (const KindRow& row : kKindRows)
        ShowCtrl(row.id, row.modes[m_nKind]);
    if (kxw::Wnd* rotation = GetDlgItem(kRotationEdit)) rotation->EnableWindow(!m_entry.locked);
    if (QAction* button = m_toolBar.FindButton(kKeepRotationButton)) {
        button->setVisible(true);
        button->setEnabled(m_nKind != kSheetCut);
    }
    const bool rotated = m_pSheet && std::fabs(m_pSheet->GetPlanAngle(kEastBearing)) >= kUnrotated;
    if (kxw::Wnd* toPlan = GetDlgItem(kToPlanCheck))
        if (!rotated) toPlan->ShowWindow(kxm::SW_HIDE);
    const bool parameters = m_nKind != kSheetCut;
    for (unsigned id : {unsigned(kAutomaticRadio), unsigned(kFromFileRadio), unsigned(kLoadButton), unsigned(kList)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(parameters);
}

void KxPlanFrameDialog::OnTaskChanged()
{
    if (!m_bReady) return;
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kKindCombo));
    const int kind = combo ? combo->GetCurSel() : m_nKind;
    m_nKind = kind >= kFreeRectangle && kind <= kSheetCut ? kind : kFreeRectangle;
    ShowByKind();
    if (m_nKind != kFreeRectangle) {
        m_bAdapt = 0;
        CheckDlgButton(kAdaptCheck, 0);
    }
    if (m_nKind == kSheetCut) {
        if (m_cuts.empty()) {
            for (unsigned id : {unsigned(kWidthEdit), unsigned(kHeightEdit), unsigned(kSizeLabel), unsigned(kInCmCheck),
                                unsigned(kRotationLabel), unsigned(kRotationEdit)})
                ShowCtrl(id, 0);
            if (QAction* button = m_toolBar.FindButton(kKeepRotationButton)) button->setVisible(false);
            GotoCtrl(kCutFileButton);
        } else {
            TakeSheetCut(true);
            GotoCtrl(kCutCombo);
        }
    } else if (m_nKind == kOuterFormat) {
        if (KxFrameGeometry::IsFixedWidth(*m_pParams) || KxFrameGeometry::IsFixedHeight(*m_pParams)) OnAutomatic();
        if (m_formats.empty()) LoadFormats(1);
        m_nFormat = -1;
        OnFormatChanged();
        GotoCtrl(kFormatCombo);
    } else {
        if (kxw::Wnd* adapt = GetDlgItem(kAdaptCheck)) adapt->EnableWindow(!KxFrameGeometry::IsFixedWidth(*m_pParams));
        GotoCtrl(kAdaptCheck);
    }
    m_entry.state = KxRectEntry::kIdle;
}

// ---- Fields -----------------------------------------------------------------------------------------------------

double KxPlanFrameDialog::PlanRotation() const
{
    return m_bToPlan || !m_pSheet ? 0.0 : m_pSheet->GetPlanAngle(kxplanframedialog::kEastBearing);
}

double KxPlanFrameDialog::WorldLength(double planLength) const
{
    if (!m_pSheet) return planLength;
    const KxPoint a = m_pSheet->PlanToUtm(planLength, 0.0), b = m_pSheet->PlanToUtm(0.0, 0.0);
    return std::hypot(a.x - b.x, a.y - b.y);
}

double KxPlanFrameDialog::PlanLength(double worldLength) const
{
    return m_pSheet ? m_pSheet->UtmToPlanLength(worldLength) : worldLength;
}

void KxPlanFrameDialog::ShowFields()
{
    using namespace kxplanframedialog;
    const double* place = m_placement.place;
    const bool ready = m_bReady;
    m_bReady = false;
    const double rotation = FullCircle(place[KxFramePlacement::kRotation] - PlanRotation());
    SetDlgItemText(kRotationEdit, QString::asprintf("%.4f", rotation));
    double east = place[KxFramePlacement::kX], north = place[KxFramePlacement::kY];
    if (m_pSheet) m_pSheet->PlanToUtm(place[KxFramePlacement::kX], place[KxFramePlacement::kY], &east, &north);
    SetDlgItemText(kEastEdit, QString::asprintf("%.3f", east));
    SetDlgItemText(kNorthEdit, QString::asprintf("%.3f", north));
    const double width = place[KxFramePlacement::kWidth], height = place[KxFramePlacement::kHeight];
    SetDlgItemText(kWidthEdit, QString::asprintf("%.3f", m_bInCm ? width : WorldLength(width)));
    SetDlgItemText(kHeightEdit, QString::asprintf("%.3f", m_bInCm ? height : WorldLength(height)));
    m_bReady = ready;
}

bool KxPlanFrameDialog::TakeFields()
{
    using namespace kxplanframedialog;
    double rotation = 0.0, east = 0.0, north = 0.0, width = 0.0, height = 0.0;
    if (!ReadNumber(GetDlgItemText(kRotationEdit), &rotation) || !ReadNumber(GetDlgItemText(kEastEdit), &east) ||
        !ReadNumber(GetDlgItemText(kNorthEdit), &north) || !ReadNumber(GetDlgItemText(kWidthEdit), &width) ||
        !ReadNumber(GetDlgItemText(kHeightEdit), &height))
        return false;
    double x = east, y = north;
    if (m_pSheet && !m_pSheet->UtmToPlan(east, north, &x, &y)) return false;
    double* place = m_placement.place;
    place[KxFramePlacement::kRotation] = FullCircle(rotation + PlanRotation());
    place[KxFramePlacement::kX] = x;
    place[KxFramePlacement::kY] = y;
    place[KxFramePlacement::kWidth] = std::max(0.0, m_bInCm ? width : PlanLength(width));
    place[KxFramePlacement::kHeight] = std::max(0.0, m_bInCm ? height : PlanLength(height));
    EntryFromPlacement();
    return true;
}

void KxPlanFrameDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxFrameDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kNameEdit, m_strName);
    kxw::DDX_Text(dx, kFileEdit, m_strFile);
    kxw::DDX_Text(dx, kCutFileEdit, m_strCutFile);
    kxw::DDX_Check(dx, kAdaptCheck, m_bAdapt);
    kxw::DDX_Check(dx, kDraftCheck, m_bDraft);
    kxw::DDX_Check(dx, kToPlanCheck, m_bToPlan);
    kxw::DDX_Check(dx, kInCmCheck, m_bInCm);
    if (!dx.m_bSaveAndValidate) {
        ShowFields();
        return;
    }
    if (m_nKind != kSheetCut && !TakeFields()) dx.Fail();
}

void KxPlanFrameDialog::PlacementFromEntry()
{
    double* place = m_placement.place;
    place[KxFramePlacement::kX] = m_entry.rect.x;
    place[KxFramePlacement::kY] = m_entry.rect.y;
    place[KxFramePlacement::kWidth] = m_entry.rect.width;
    place[KxFramePlacement::kHeight] = m_entry.rect.height;
    // The entry turns in gon, the placement in degrees.
    place[KxFramePlacement::kRotation] = kxplanframedialog::FullCircle(m_entry.rect.rotation * 0.9);
}

void KxPlanFrameDialog::EntryFromPlacement()
{
    const double* place = m_placement.place;
    m_entry.rect.x = place[KxFramePlacement::kX];
    m_entry.rect.y = place[KxFramePlacement::kY];
    m_entry.rect.width = place[KxFramePlacement::kWidth];
    m_entry.rect.height = place[KxFramePlacement::kHeight];
    m_entry.rect.rotation = place[KxFramePlacement::kRotation] / 0.9;
}

void KxPlanFrameDialog::OnNameChanged()
{
    if (!m_bReady) return;
    m_strName = GetDlgItemText(kNameEdit);
    UpdatePreview(0, m_nFromFile);
}

void KxPlanFrameDialog::OnDraft()
{
    m_bDraft = IsDlgButtonChecked(kDraftCheck);
    if (m_nPlaceholders > 0 || kxframevalues::Integer(*m_pParams, 53) == 5) UpdatePreview(0, m_nFromFile);
}

void KxPlanFrameDialog::OnToPlan()
{
    m_bToPlan = IsDlgButtonChecked(kToPlanCheck);
    ShowFields();
}

void KxPlanFrameDialog::OnInCm()
{
    m_bInCm = IsDlgButtonChecked(kInCmCheck);
    ShowFields();
}

// ---- Preview and OK ---------------------------------------------------------------------------------------------

void KxPlanFrameDialog::Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
                             const QRegion* clip)
{
    if (!dc || m_bFrameMade) return;
    const int state = m_entry.state;
    const bool outline = (state == KxRectEntry::kAnchorSet && m_entry.locked) || state == KxRectEntry::kDirectionSet ||
                         state == KxRectEntry::kMoving || state == KxRectEntry::kWidthDrag ||
                         state == KxRectEntry::kHeightDrag || state == KxRectEntry::kTurning;
    if (state == KxRectEntry::kAnchorSet || outline) {
        const std::array<KxPoint, 4> corners = m_placement.Corners();
        QPolygon polygon;
        polygon << GetDrawPoint(corners[0], view) - origin << GetDrawPoint(corners[1], view) - origin;
        if (outline)
            polygon << GetDrawPoint(corners[2], view) - origin << GetDrawPoint(corners[3], view) - origin
                    << GetDrawPoint(corners[0], view) - origin;
        const QPen old = dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DashLine));
        dc->Polyline(polygon);
        dc->SelectPen(old);
    }
    if (m_pPreview)
        for (tagDRAWDESC* e = m_pPreview->GetElements(); e; e = e->pNext)
            DrawElement(e, dc, view, origin, colour, clip);
    KxDrawDialog::Draw(dc, view, origin, colour, clip);
}

bool KxPlanFrameDialog::CheckFrame()
{
    const KxFramePlacement::Fault fault = KxFramePlacement::Check(*m_pParams, ElementLayer(), m_placement.adapted);
    if (fault == KxFramePlacement::kPasses) return true;
    if (fault == KxFramePlacement::kFrameLayer) {
        Feedback().Ask(kxframedlg::Module(), 0, 1090, 0, kxframedlg::Text(fault), QStringLiteral("RAHMEN"),
                       QStringLiteral("GITTER"));
        OnLayer();
        return false;
    }
    Feedback().Ask(kxframedlg::Module(), 0, 1090, 0, kxframedlg::Text(fault));
    if (fault == KxFramePlacement::kTooSmall)
        GotoCtrl(KxFramePlacement::NetWidth(*m_pParams, m_placement.adapted) < 0.1 ? kWidthEdit : kHeightEdit);
    return false;
}

void KxPlanFrameDialog::OnOK()
{
    if (!m_pSheet || !m_pDocument || !m_pParams) return;
    AdaptRect();
    if (!CheckFrame() || !UpdateData(true)) return;
    AdaptRect();
    KxDrawSheet* frame = MakeFrameSheet(m_strName, m_bDraft ? 0 : 1);
    if (!frame) return;
    if (m_bDraft) {
        const int modified = m_pParams->IsModified();
        frame->SetFrameLayout(m_pParams.release(), modified);
    }
    KxRect box;
    if (frame->GetMinMaxBox(&box, 0, false)) frame->FitEntireArea(box, 0, 0, Feedback());
    const int count = m_pDocument->GetSheetCount(-1);
    m_pDocument->SetSheetSelection(0, 0, 0);
    m_pDocument->SetSheetIndex(count - 1, 1, nullptr, 0);
    m_pPreview.reset();
    SaveParams();
    EndTask();
    KxDrawDialog::OnOK();
}
