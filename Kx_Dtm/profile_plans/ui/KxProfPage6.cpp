/*
 * Proposes the reference height for the chosen profiles and asks for the water level where the
 * layout has one. At each activation ProposeRefHeight builds a temporary plan per profile, takes
 * heights from the drawing service and fills the height and information texts, which
 * UpdateData(false) then shows. The water type is held as an object type while the page is active
 * and as a code text between visits: OnSetActive turns the code into a type, OnKillActive turns it
 * back. The button for the type shows its code and a small picture of its symbol.
 */
#include "profile_plans/ui/KxProfPage6.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfilePlanDrawing.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"
#include "profile_plans/ui/KxProfPageBands.h"
#include "profile_plans/ui/KxProfPlanDialog.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStringList.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace kxprofpage6
{
/// The symbol preview of an object type.
constexpr int kSymbolPreview = 6;
/// The picture keeps this far from the button's edges.
constexpr int kFaceMargin = 3;
} // namespace kxprofpage6

KXW_REGISTER_RESOURCES(KxProfPage6)
{
    using P = KxProfPage6;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(P::kTemplateId, u"&Höhe");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.group(-1, u"Bezugshöhe").at(6, 4, 207, 70);
    d.label(P::kInfo, u"").at(12, 16, 196, 34);
    d.edit(P::kRefHeight).at(12, 54, 59, 12);
    d.end();
    d.label(P::kFollowLabel, u"In Folgeprofilen").at(6, 82, 59, 8);
    d.radio(P::kDetermine, u"&Ermitteln", kxw::tpl::Group | kxw::tpl::TabStop).at(67, 81, 50, 10);
    d.radio(P::kKeep, u"&Festhalten").at(121, 81, 50, 10);
    d.end();
    d.group(P::kWaterGroup, u"").at(6, 96, 207, 48);
    d.radio(P::kWaterConstant, u"&Wasserspiegel konstant (m)", kxw::tpl::Group | kxw::tpl::TabStop).at(12, 108, 109, 10);
    d.radio(P::kWaterCode, u"Wasserspiegel von &Code").at(12, 126, 109, 10);
    d.end();
    d.edit(P::kWaterLevel).at(126, 107, 50, 12);
    d.button(P::kWaterType, u"Punktart").at(126, 124, 50, 14);
    d.end();
    KxProfPageBands::AddAnchors(d, 146);
    d.defButton(IDOK, u"&Weiter >>").at(163, 150, 50, 14);
    r.AddDialog(module, d);
    // The placeholders of both information texts must match the arguments in ProposeRefHeight in
    // number, kind and order: here two stations and two heights, in the cross-section text a
    // station, two heights, a formatted height and two more heights.
    r.AddString(module, static_cast<int>(P::kLongInfo),
                QString::fromUtf8("&Längsprofil %s ... %s\n(Min=%.2f ... Max=%.2f)"));
    r.AddString(module, static_cast<int>(P::kCrossInfo),
                QString::fromUtf8("Im &Querprofil %s\n(Min=%.2f ... Max=%.2f)\nTiefste Höhe für alle Stationen "
                                  "%s\n(Min=%.2f ... Max=%.2f)"));
    r.AddString(module, static_cast<int>(P::kWaterCodeTitle), QString::fromUtf8("Punktcode für Wasserspiegel"));
}

KXW_MAP(KxProfPage6, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxProfPage6::kWaterConstant, &KxProfPage6::OnWaterModeClicked)
    .onControl(kxm::BN_CLICKED, KxProfPage6::kWaterCode, &KxProfPage6::OnWaterModeClicked)
    .onCommand(KxProfPage6::kWaterType, &KxProfPage6::OnWaterType);

KxProfPage6::KxProfPage6(KxProfPlanDialog& wizard) : KxStepPage(kTemplateId), m_wizard(wizard) {}

KxProfPage6::~KxProfPage6() = default;

// m_nFollowing is 0 for determining and 1 for keeping the height; m_nWaterMode is 0 for a constant
// level and 1 for a level by code. The water type isn't exchanged, as its button is only a display
// of m_waterType.
void KxProfPage6::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kRefHeight, m_strRefHeight);
    kxw::DDX_Text(dx, kInfo, m_strInfo);
    kxw::DDX_Radio(dx, kDetermine, m_nFollowing);
    kxw::DDX_Text(dx, kWaterLevel, m_strWaterLevel);
    kxw::DDX_Radio(dx, kWaterConstant, m_nWaterMode);
}

void KxProfPage6::Show(int id, bool on)
{
    if (kxw::Wnd* w = GetDlgItem(id)) w->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
}

// The first usable profile supplies the proposed height, while the lowest proposal of all profiles
// appears only in the cross-section information. Proposals of 212.00 and 208.50 put 212.00 in the
// field and 208.50 in the text.
void KxProfPage6::ProposeRefHeight()
{
    KxProfilePlanDrawing* drawing = KxProfilePlanDrawing::Get();
    // A height typed on an earlier visit is dropped, since the selected profiles may differ now.
    // Without the drawing service or a usable profile the field stays empty.
    m_strRefHeight.clear();
    bool first = true;
    bool cross = false;
    QString firstStation;
    QString lastStation;
    double firstLow = 0.0, firstHigh = 0.0, leastProposal = 0.0, leastLow = 0.0, leastHigh = 0.0;
    const KxAxes* axes = m_wizard.GetAxes();
    const int count = m_wizard.GetProfileCount();
    for (int i = 0; drawing && i < count; ++i) {
        KxProfile* profile = m_wizard.GetProfile(i);
        if (!profile) continue;
        // The plan is temporary and belongs to this loop pass. Both skips happen before a plan
        // exists, so DeletePlan at the end of the pass covers each one; a new early exit below
        // this line would have to delete it too.
        KxProfileSet* plan = m_wizard.InitPlan(profile);
        if (!plan) continue;
        double low = 0.0;
        double high = 0.0;
        const double proposal = drawing->GetRefHeight(plan, &low, &high);
        if (first) {
            // The kind of the first plan stands for all of them and later selects the information
            // text and the visibility of the follow-up controls.
            cross = drawing->GetPlanType(plan) == KxProfPlanDialog::kCrossPlan;
            m_strRefHeight = FormatDouble(proposal, 2);
            // A cross section has one station, given with three decimals; a longitudinal profile
            // has a range, given without decimals. If the wizard has no axes, plain numbers take
            // the place of formatted stations.
            if (cross) {
                firstStation = axes ? axes->FormatStation(profile->GetStation(), 3, 0) : FormatDouble(profile->GetStation(), 3);
            } else {
                double from = 0.0;
                double to = 0.0;
                drawing->GetLayoutMinMaxSt(plan, &from, &to);
                firstStation = axes ? axes->FormatStation(from, 0, 0) : FormatDouble(from, 0);
                lastStation = axes ? axes->FormatStation(to, 0, 0) : FormatDouble(to, 0);
            }
            firstLow = low;
            firstHigh = high;
            leastProposal = proposal;
            leastLow = low;
            leastHigh = high;
            first = false;
        } else {
            leastProposal = std::min(leastProposal, proposal);
            leastLow = std::min(leastLow, low);
            leastHigh = std::min(leastHigh, high);
        }
        KxProfPlanDialog::DeletePlan(plan);
    }
    if (cross) {
        m_strInfo = kxw::Format(kxw::LoadString(kCrossInfo), firstStation, firstLow, firstHigh,
                                FormatDouble(leastProposal, 2), leastLow, leastHigh);
    } else {
        m_strInfo = kxw::Format(kxw::LoadString(kLongInfo), firstStation, lastStation, firstLow, firstHigh);
    }
    for (const int id : {kFollowLabel, kDetermine, kKeep})
        Show(id, cross);
}

// Works from the radio button, so it has to run after the exchange has set that button.
void KxProfPage6::EnableWaterControls()
{
    const bool constant = GetRadioOf(kWaterConstant) != 1;
    if (kxw::Wnd* w = GetDlgItem(kWaterLevel)) w->EnableWindow(constant);
    if (kxw::Wnd* w = GetDlgItem(kWaterType)) w->EnableWindow(!constant);
}

bool KxProfPage6::OnInitDialog()
{
    KxProfPageBands::AddGrowAndButton(m_sizeBands);
    return KxStepPage::OnInitDialog();
}

bool KxProfPage6::OnSetActive()
{
    ProposeRefHeight();
    // The water code of the settings names a type; a code without one makes no new type here.
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) {
        // The object types are shared with the rest of the application, so the earlier setting is
        // kept and put back right after the lookup.
        const int previous = types->EditNewObjectTypes(0);
        types->ObjInfoFromString(m_strWaterCode, &m_waterType, 0, 0);
        types->EditNewObjectTypes(previous);
    }
    SetTextOf(kWaterType, KxObjectTypes::CodeFromObjInfo(m_waterType));
    ShowWaterTypePicture();
    const bool water = m_wizard.HasWaterLevel() == 1;
    // Runs through every id from the group to the type button. The water controls therefore need
    // consecutive ids, and no other control may have an id in between.
    for (int id = kWaterGroup; id <= kWaterType; ++id)
        Show(id, water);
    const bool result = KxStepPage::OnSetActive();
    // Brings the new height and information texts to the controls. EnableWaterControls follows
    // because this also sets the radio button it reads.
    UpdateData(false);
    EnableWaterControls();
    return result;
}

void KxProfPage6::OnWaterModeClicked()
{
    EnableWaterControls();
}

void KxProfPage6::OnWaterType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types) return;
    KxStringList list(1);
    types->FillCodeList(list);
    const QString current = KxObjectTypes::CodeFromObjInfo(m_waterType);
    QStringList codes;
    std::vector<std::int64_t> selection;
    // The current code is marked so that the list opens on it. If it isn't in the list, nothing is
    // preselected.
    for (std::int64_t k = 0; k < list.GetCount(); ++k) {
        codes.append(list.GetString(k));
        if (codes.last() == current) selection.push_back(k);
    }
    // A cancelled choice, an empty selection or an index past the list leaves the present type
    // untouched.
    if (types->SelectCode(kxw::LoadString(kWaterCodeTitle), codes, &selection, 0, m_wizard.Feedback()) < 1 ||
        selection.empty() || selection.front() >= codes.size())
        return;
    const QString code = codes[static_cast<qsizetype>(selection.front())];
    m_waterType.pObjType = types->GetObjectType(code, 0, 0);
    // The attributes belonged to the former type and mustn't be carried over to the new one.
    m_waterType.attributes.clear();
    SetTextOf(kWaterType, code);
    ShowWaterTypePicture();
}

// Has to be called after each change of m_waterType, as nothing else renews the picture.
void KxProfPage6::ShowWaterTypePicture()
{
    using namespace kxprofpage6;
    kxw::Wnd* item = GetDlgItem(kWaterType);
    auto* button = item ? qobject_cast<QAbstractButton*>(item->GetWidget()) : nullptr;
    if (!button) return;
    // The picture stands on the button's face beside the code, a square as high as the face.
    const int side = std::max(1, button->height() - 2 * kFaceMargin);
    QPixmap picture(side, side);
    // A new pixmap has undefined content, so it is cleared before the symbol is drawn on it.
    picture.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is handed to the icon; a pixmap mustn't be
        // copied while it is still being painted on.
        QPainter painter(&picture);
        kxw::DC dc(&painter);
        KxObjectTypes::DrawPreview(m_waterType.pObjType, dc, QRect(0, 0, side, side), kSymbolPreview,
                                   kxw::ScreenInfo::Current().PixelsPerCmX(), KxCoreServices::Get());
    }
    button->setIconSize(picture.size());
    // Without a type an empty icon removes the picture of the former one.
    button->setIcon(m_waterType.pObjType ? QIcon(picture) : QIcon());
}

bool KxProfPage6::OnKillActive()
{
    // Stored ahead of the base call, so the code is kept whatever that call answers, and the next
    // OnSetActive can find the type again.
    m_strWaterCode = KxObjectTypes::CodeFromObjInfo(m_waterType);
    return KxStepPage::OnKillActive();
}
