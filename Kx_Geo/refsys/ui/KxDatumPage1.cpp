/*
 * Edits the reference system, projection type, parameters, EPSG codes and favourites of a datum,
 * keeping a working copy in step with the fields. User changes end in ApplyToWorkCopy, which has
 * the sheet read this page back through ReadParams and then looks for a matching favourite.
 * ShowParams is the counterpart that fills the fields from a parameter array. While code fills
 * fields, m_ready is false so that change handlers do not write half a set. The strip system lives
 * in m_base and m_stripWidth, with the zone number shown apart from the false easting but stored
 * inside it.
 */
#include "refsys/ui/KxDatumPage1.h"

#include "api/KxDatum.h"
#include "controls/ui/KxHexEdit.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "epsg/ui/KxEPSGRefDialog.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxNumberField.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxSelComboBox.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "refsys/KxDatumSheetMath.h"
#include "refsys/KxDatumSheetTexts.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "refsys/ui/KxDatumDialog.h"
#include "refsys/ui/KxSelRefDialog.h"
#include "refsys/ui/KxZoneDialog.h"
#include "utilities/KxNumbers.h"

#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace kxdatumpage1
{
using P = KxDatumPage1;
// These two values share the layout table with string numbers, so 0 and 1 cannot be used as texts
// there.
constexpr int kHide = 0;
constexpr int kShow = 1;
// One zone step in an easting: the zone number stands in front of the six digits of the metre
// value.
constexpr double kMillion = 1000000.0;
/// Ends each favourite's name and separates the favourites' definitions in the settings.
constexpr QChar kFavouriteSeparator = QChar(0x7F);
constexpr unsigned kFavouritePicture = 1105;
// The position in this list is the index into m_angles; DoDataExchange binds the fields in the
// same order.
constexpr int kAngleIds[4] = {P::kAngle1, P::kAngle2, P::kAngle3, P::kAngle4};
/// The favourites bar: a visible child, flat with tool tips, at least kBarMinWidth dialog units wide.
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0800u | 0x0040u | 0x0008u | 0x0004u;
constexpr int kBarMinWidth = 12;

int AngleIndex(int id)
{
    const auto* at = std::find(std::begin(kAngleIds), std::end(kAngleIds), id);
    // -1 tells the callers that the control is no angle field and has to be reached through
    // GetDlgItem.
    return at == std::end(kAngleIds) ? -1 : int(at - std::begin(kAngleIds));
}

/// The picture of the favourites bar's button: a yellow star with a plus, on white.
QImage FavouriteStrip(int width, int height)
{
    QImage strip(width, height, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width * 0.45, height * 0.5);
    const double outer = std::min(width, height) * 0.45, inner = outer * 0.45;
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, alternate between outer and inner radius. The start at -90
        // degrees puts the first tip at the top, since y grows downwards.
        const double angle = -std::numbers::pi / 2.0 + i * std::numbers::pi / 5.0, radius = i % 2 ? inner : outer;
        star << centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
    }
    painter.setPen(QPen(QColor(160, 110, 0), 1));
    painter.setBrush(QColor(255, 210, 0));
    painter.drawPolygon(star);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 120, 0), std::max(1, width / 10)));
    // The plus sits in the lower right corner at a distance that keeps its arms inside the
    // picture. For 16 by 15 pixels the arm is 2 and the centre is (13, 12), so the lines end at 15
    // and 14.
    const int arm = std::max(2, width / 6), x = width - arm - 1, y = height - arm - 1;
    painter.drawLine(x - arm, y, x + arm, y);
    painter.drawLine(x, y - arm, x, y + arm);
    return strip;
}

/// The rows of the page by projection type 0 to 9: hidden, shown, or shown with that string as text.
struct LayoutRow
{
    int id;
    // Indexed directly by projection type, so ArrangeControls has to check the type before it
    // reads here.
    int byType[10];
};
// Some fields share one place in the template: kAngle1 with kRow1Number, kAngle2 with kScale,
// kAngle3 with kK0. In each column at most one of such a pair may be shown. Column 7 hides every
// row, and a number above 1 both shows the label and names its text, such as 23614 for kRow3Label
// with type 3.
const LayoutRow kLayout[] = {
    {P::kRow1Label, {23612, 23612, 23612, 23612, 23612, 23612, 23612, kHide, 23612, 23615}},
    {P::kRow1Number, {kHide, kHide, kHide, kHide, kHide, kHide, kHide, kHide, kHide, kHide}},
    {P::kAngle1, {kShow, kShow, kShow, kShow, kShow, kShow, kShow, kHide, kShow, kShow}},
    {P::kRow2Label, {23613, 23613, 23616, 23616, 23617, 23616, 23616, kHide, 23616, 23616}},
    {P::kScale, {kShow, kShow, kHide, kHide, kHide, kHide, kHide, kHide, kHide, kHide}},
    {P::kAngle2, {kHide, kHide, kShow, kShow, kShow, kShow, kShow, kHide, kShow, kShow}},
    {P::kRow3Label, {kHide, kHide, kHide, 23614, 23618, 23623, kHide, kHide, 23623, kHide}},
    {P::kAngle3, {kHide, kHide, kHide, kHide, kShow, kHide, kHide, kHide, kHide, kHide}},
    {P::kK0, {kHide, kHide, kHide, kShow, kHide, kShow, kHide, kHide, kShow, kHide}},
    {P::kZoneCheck, {kShow, kShow, kHide, kHide, kHide, kHide, kHide, kHide, kHide, kHide}},
    {P::kZoneSystem, {kShow, kShow, kHide, kHide, kHide, kHide, kHide, kHide, kHide, kHide}},
    {P::kZoneText, {kShow, kShow, kHide, kHide, kHide, kHide, kHide, kHide, kHide, kHide}},
    {P::kRow4Label, {23619, 23619, 23619, 23619, 23619, 23619, 23619, kHide, 23619, 23619}},
    {P::kZoneNumber, {kShow, kShow, kHide, kHide, kHide, kHide, kHide, kHide, kHide, kHide}},
    {P::kFalseEasting, {kShow, kShow, kShow, kShow, kShow, kShow, kShow, kHide, kShow, kShow}},
    {P::kRow5Label, {23620, 23620, 23620, 23620, 23620, 23620, 23620, kHide, 23620, 23620}},
    {P::kFalseNorthing, {kShow, kShow, kShow, kShow, kShow, kShow, kShow, kHide, kShow, kShow}},
    {P::kRow6Label, {kHide, 23616, kHide, kHide, 23616, kHide, kHide, kHide, kHide, kHide}},
    {P::kMeanLatitude, {kHide, kHide, kHide, kHide, kShow, kHide, kHide, kHide, kHide, kHide}},
    {P::kAngle4, {kHide, kShow, kHide, kHide, kShow, kHide, kHide, kHide, kHide, kHide}},
};

bool IsTransverseMercator(int type)
{
    // Types 0 and 1 are the ones that can carry a strip system and therefore a zone number.
    return type == 0 || type == 1;
}

/// The row of the type with its label and its field (x of the label, field and second field).
void Row(kxw::Dlg& d, int y, int label, int field, int second)
{
    d.label(label, QString()).at(10, y + 2, 104, 8);
    d.edit(field).at(116, y, 80, 12);
    // The second field lies exactly on the first; the layout table decides which of them is
    // visible.
    if (second) d.edit(second).at(116, y, 80, 12);
}
} // namespace kxdatumpage1

KXW_REGISTER_RESOURCES(KxDatumPage1)
{
    using P = KxDatumPage1;
    // One picture per screen resolution: 16, 24 and 32 pixels.
    for (const int size : {0, 1, 2})
        r.Add(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceType::Bitmap, int(P::kFavouriteBitmap) + size,
              kxdatumpage1::FavouriteStrip(16 + 8 * size, 15 + 8 * size));
    kxw::Dlg d(int(P::kTemplateId), u"Definition");
    d.font(u"Microsoft Sans Serif", 8).size(270, 244);
    d.check(P::kEpsgCheck, u"EPSG").at(7, 8, 40, 10);
    d.button(P::kFromEpsg, u"Von &EPSG-Code...").at(50, 6, 80, 14);
    d.label(P::kEpsgCodes, QString()).at(136, 9, 120, 8);
    d.label(-1, u"&Favoriten:").at(7, 28, 40, 8);
    d.dropList(P::kFavourites).at(50, 26, 190, 100);
    // The place of the favourites bar, whose one button adds the current system.
    d.label(P::kFavouriteBar, u"FavBar").at(244, 26, 16, 13);
    d.group(-1, u"Referenzsystem").at(4, 44, 262, 42).end();
    d.button(P::kSelectDatum, u"&Datum...").at(10, 56, 50, 14);
    d.label(P::kSystemName, QString()).at(66, 56, 194, 8);
    d.label(P::kEllipsoidName, QString()).at(66, 68, 194, 8);
    d.group(-1, u"Projektion").at(4, 90, 262, 150).end();
    d.label(P::kTypeLabel, u"&Projektionstyp").at(10, 106, 104, 8);
    d.dropList(P::kType).at(116, 104, 120, 120);
    kxdatumpage1::Row(d, 122, P::kRow1Label, P::kAngle1, P::kRow1Number);
    kxdatumpage1::Row(d, 138, P::kRow2Label, P::kAngle2, P::kScale);
    kxdatumpage1::Row(d, 154, P::kRow3Label, P::kAngle3, P::kK0);
    d.check(P::kZoneCheck, QString()).at(10, 155, 10, 10);
    d.button(P::kZoneSystem, u"&Streifensystem...").at(22, 153, 80, 14);
    d.label(P::kZoneText, QString()).at(116, 156, 144, 8);
    d.label(P::kRow4Label, QString()).at(10, 172, 104, 8);
    d.label(P::kZoneNumber, QString(), kxw::tpl::Style(kxw::ws::SsCenter)).at(116, 172, 20, 8);
    d.edit(P::kFalseEasting).at(138, 170, 80, 12);
    d.label(P::kRow5Label, QString()).at(10, 188, 104, 8);
    d.edit(P::kFalseNorthing).at(138, 186, 80, 12);
    d.label(P::kRow6Label, QString()).at(10, 204, 90, 8);
    d.button(P::kMeanLatitude, u">").at(102, 202, 12, 12);
    d.edit(P::kAngle4).at(116, 202, 80, 12);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The meridian has its own change handler because the zone number and the test point follow from
// it. The other parameter fields only need the working copy refreshed.
KXW_MAP(KxDatumPage1, KxPropertyPage)
    .onControl(kxm::CBN_SELCHANGE, KxDatumPage1::kType, &KxDatumPage1::OnSelChangeType)
    .onCommand(KxDatumPage1::kSelectDatum, &KxDatumPage1::OnSelectDatum)
    .onCommand(KxDatumPage1::kZoneCheck, &KxDatumPage1::OnZoneCheck)
    .onCommand(KxDatumPage1::kZoneSystem, &KxDatumPage1::OnZoneSystem)
    .onCommand(KxDatumPage1::kMeanLatitude, &KxDatumPage1::OnMeanLatitude)
    .onCommand(KxDatumPage1::kAddFavourite, &KxDatumPage1::OnAddFavourite)
    .onCommand(KxDatumPage1::kEpsgCheck, &KxDatumPage1::OnEpsgCheck)
    .onCommand(KxDatumPage1::kFromEpsg, &KxDatumPage1::OnFromEpsg)
    .on(kxm::ComboOpened, &KxDatumPage1::OnFavouritesDropDown)
    .on(kxm::ComboClosed, &KxDatumPage1::OnFavouritesCloseUp)
    .on(kxm::SelComboChosen, &KxDatumPage1::OnFavouriteSelected)
    .onControl(kxm::EN_CHANGE, KxDatumPage1::kAngle1, &KxDatumPage1::OnChangeMeridian)
    .onControl(kxm::EN_CHANGE, KxDatumPage1::kAngle2, &KxDatumPage1::OnChangeParam)
    .onControl(kxm::EN_CHANGE, KxDatumPage1::kAngle3, &KxDatumPage1::OnChangeParam)
    .onControl(kxm::EN_CHANGE, KxDatumPage1::kAngle4, &KxDatumPage1::OnChangeParam)
    .onControl(kxm::EN_CHANGE, KxDatumPage1::kScale, &KxDatumPage1::OnChangeParam)
    .onControl(kxm::EN_CHANGE, KxDatumPage1::kK0, &KxDatumPage1::OnChangeParam)
    .onControl(kxm::EN_CHANGE, KxDatumPage1::kFalseEasting, &KxDatumPage1::OnChangeParam)
    .onControl(kxm::EN_CHANGE, KxDatumPage1::kFalseNorthing, &KxDatumPage1::OnChangeParam);

KxDatumPage1::KxDatumPage1(KxDatumDialog& sheet) : KxPropertyPage(kTemplateId), m_sheet(sheet) {}

KxDatumPage1::~KxDatumPage1() = default;

void KxDatumPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    for (int i = 0; i < 4; ++i)
        kxw::DDX_Control(dx, kxdatumpage1::kAngleIds[i], m_angles[i]);
    kxw::DDX_Check(dx, kZoneCheck, m_zoneSystem);
    kxw::DDX_Check(dx, kEpsgCheck, m_epsg);
    // Numbers are checked only on the way from the controls to the members; when the page is being
    // filled, the fields may still be incomplete.
    if (dx.m_bSaveAndValidate) CheckNumberFields(dx);
}

void KxDatumPage1::CheckNumberFields(kxw::DataExchange& dx)
{
    for (const int id : {int(kScale), int(kK0), int(kFalseEasting), int(kFalseNorthing)}) {
        // The projection type hides the fields it does not use; Number reads them with commas allowed.
        const kxw::Wnd* field = GetDlgItem(id);
        // Text left behind in a hidden field by another projection type must not keep the user
        // from leaving the page.
        if (!field || !field->GetWidget() || field->GetWidget()->isHidden()) continue;
        QString text;
        // The text is not used further: the call is made for its check, and ReadParams fetches the
        // values later through Number.
        DDX_Number(dx, id, text, 1);
    }
}

bool KxDatumPage1::OnInitDialog()
{
    // Stays false until the controls are filled, so that handlers started by the filling do not
    // act on a half-built page.
    m_ready = false;
    KxPropertyPage::OnInitDialog();
    FillFavourites();
    CreateFavouriteBar();
    for (KxDegEdit& angle : m_angles)
        angle.ShowCombo();
    m_tips = std::make_unique<KxToolTipCtrl>();
    const QString meanTip = kxdatumsheet::Text(23624);
    if (kxw::Wnd* mean = GetDlgItem(kMeanLatitude); mean && m_tips->Create(this))
        m_tips->AddWindowTool(mean, reinterpret_cast<const char16_t*>(meanTip.utf16()));
    auto* types = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kType));
    // Each entry has the form "number;name". The number becomes the item data, so the order in the
    // list need not follow the type numbers.
    for (const QString& entry : kxdatumsheet::Text(23611).split(u'|')) {
        const int index = types->AddString(entry.section(u';', 1));
        types->SetItemData(index, entry.section(u';', 0, 0).toInt());
    }
    const int initialType = m_sheet.GetInitialType();
    SelectType(initialType);
    KxDatum& datum = m_sheet.GetDatum();
    const int mode = m_sheet.GetMode();
    // From mode 2 on the reference system is given. It is set again after ChangeType, which may
    // have taken over the one stored with the type, and the controls for choosing another are
    // disabled.
    if (mode >= 2) {
        ChangeType();
        SetRefSystem(datum.GetRefSystem());
        for (const int id : {int(kSelectDatum), int(kFromEpsg), int(kEpsgCheck)})
            if (kxw::Wnd* item = GetDlgItem(id)) item->EnableWindow(false);
    } else {
        // In mode 1 the target of a datum change starts with the reference system of its source.
        // Otherwise an empty page takes the system stored with the initial type.
        if (mode == 1 && datum.GetSourceDatum()) {
            SetRefSystem(datum.GetSourceDatum()->GetRefSystem());
        } else if (!m_system.IsValid()) {
            double p[6] = {};
            KxDatumSystem system;
            if (m_sheet.GetDefaultParams(initialType, p, system)) SetRefSystem(system);
        }
        // Mode 1 leaves the projection parameters open but locks everything that would replace the
        // system or the type.
        if (mode == 1)
            for (const int id :
                 {int(kFromEpsg), int(kEpsgCheck), int(kFavourites), int(kFavouriteBar), int(kSelectDatum), int(kType)})
                EnableItem(id, false);
        if (datum.IsValid(1) && (datum.GetProjection(nullptr) == 0 || initialType == 1) &&
            std::fabs(datum.GetStripWidth()) > 0.1) {
            double centre[2] = {};
            datum.GetCenterPoint(centre, 0, datum.GetEarthRadius() * datum.GetStripWidth() * 3.141592653 / 180.0 * 1.2,
                                 0, m_sheet.GetFeedback());
        }
        ChangeType();
    }
    if (mode == 0) {
        int codes[2] = {};
        datum.GetEPSGCode(codes);
        // Codes are shown after ChangeType has filled the fields. The layout is then updated once
        // more, because a code locks the type and the parameter rows.
        if (codes[0] > 0) {
            SetEpsgCodes(codes);
            UpdateData(false);
            UpdateLayout();
        }
    }
    m_ready = true;
    // Until the working copy exists, ApplyToWorkCopy does nothing, so the fields are brought into
    // it here for the first time. It gets the same source datum as the edited one.
    m_work = std::make_unique<KxDatum>(m_sheet.GetCoorBase());
    if (datum.GetSourceDatum()) m_work->SetSourceDatum(datum.GetSourceDatum());
    m_sheet.ApplyToDatum(*m_work);
    kxw::Trace(QStringLiteral("DatumDlg.Page1.OnInitDialog"));
    return true;
}

bool KxDatumPage1::OnSetActive()
{
    const bool active = KxPropertyPage::OnSetActive();
    if (m_sheet.GetMode() == 0)
        if (kxw::Wnd* types = GetDlgItem(kType)) types->SetFocus();
    // A system picked by the user survives changes of the type only until the page is activated
    // again; after that, a new type brings its stored system along.
    m_systemChosen = 0;
    return active;
}

int KxDatumPage1::GetProjectionType() const
{
    const auto* types = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(kType));
    // -1 stands for a missing list as well as for no selection; callers treat it as "no type".
    const int index = types ? types->GetCurSel() : -1;
    return index < 0 ? -1 : static_cast<int>(types->GetItemData(index));
}

void KxDatumPage1::SelectType(int type)
{
    auto* types = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kType));
    if (!types) return;
    // A type that is not in the list leaves the selection as it was.
    for (int i = 0; i < types->GetCount(); ++i)
        if (static_cast<int>(types->GetItemData(i)) == type) types->SetCurSel(i);
}

double KxDatumPage1::Number(int id) const
{
    return GetDouble(GetTextOf(id).trimmed(), 0, 0, 1, nullptr);
}

void KxDatumPage1::SetNumber(int id, double value, int decimals)
{
    SetTextOf(id, FormatDouble(value, decimals));
}

KxDegEdit* KxDatumPage1::GetAngleField(int id)
{
    const int index = kxdatumpage1::AngleIndex(id);
    return index < 0 ? nullptr : &m_angles[index];
}

double KxDatumPage1::Angle(int id) const
{
    const int index = kxdatumpage1::AngleIndex(id);
    // Reads as 0 when the id is no angle field or its window does not exist yet.
    if (index < 0 || !m_angles[index].IsWindow()) return 0.0;
    const double value = m_angles[index].GetAngle(1);
    // The first angle is a longitude and is passed through ModifyWestTurn; the others are taken as
    // they are. SetAngle does the same on the way in, so that a value shown and read back keeps
    // its form.
    return id == kAngle1 ? KxDatum::ModifyWestTurn(value) : value;
}

void KxDatumPage1::SetAngle(int id, double degrees)
{
    KxDegEdit* field = GetAngleField(id);
    if (!field || !field->IsWindow()) return;
    field->SetAngle(id == kAngle1 ? KxDatum::ModifyWestTurn(degrees) : degrees, 1, 9);
}

void KxDatumPage1::ShowItem(int id, bool show)
{
    const int cmdShow = show ? kxm::SW_SHOW : kxm::SW_HIDE;
    // Angle fields are windows of their own objects, so they are addressed through m_angles and
    // not through the dialog item.
    if (KxDegEdit* field = GetAngleField(id)) {
        if (field->IsWindow()) field->ShowWindow(cmdShow);
        return;
    }
    if (kxw::Wnd* item = GetDlgItem(id)) item->ShowWindow(cmdShow);
}

void KxDatumPage1::EnableItem(int id, bool enable)
{
    // CreateFavouriteBar replaced the template's label with this bar, which is therefore reached
    // through its member.
    if (id == kFavouriteBar) {
        if (m_favouriteBar.IsWindow()) m_favouriteBar.EnableWindow(enable);
        return;
    }
    if (KxDegEdit* field = GetAngleField(id)) {
        if (field->IsWindow()) field->EnableWindow(enable ? 1 : 0);
        return;
    }
    if (kxw::Wnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

// Builds the parameter array: p[1] first angle, p[3] and p[4] false easting and northing. The
// meaning of p[0], p[2] and p[5] depends on the type: scale, strip width and fourth angle for
// types 0 and 1, three angles for type 4, factor and second angle for the rest.
int KxDatumPage1::ReadParams(double p[6])
{
    const int type = GetProjectionType();
    for (int i = 0; i < 6; ++i)
        p[i] = 0.0;
    // A neutral scale for types that have no scale field, and for the early return below.
    p[0] = 1.0;
    if (type == KxDatumTypeSets::kLocalType || type < 0) return type;
    p[1] = Angle(kAngle1);
    p[3] = Number(kFalseEasting);
    p[4] = Number(kFalseNorthing);
    if (kxdatumpage1::IsTransverseMercator(type)) {
        p[0] = Number(kScale);
        p[5] = Angle(kAngle4);
        if (GetCheckOf(kZoneCheck)) {
            // The strip width goes out only with the box ticked. p[2] = 0 is thus the sign of a
            // set without zones, which the sheet's checks use to choose their test.
            p[2] = m_stripWidth;
            double meridian = 0.0;
            // Puts the zone number in front of the false easting. With base 0, width 3 and
            // meridian 9 the zone is 3, and a field value of 500000 becomes 3500000.
            p[3] +=
                static_cast<double>(IntOfDouble(KxDatum::CalculateZone(m_base, m_stripWidth, p[1], p[1], &meridian))) *
                kxdatumpage1::kMillion;
        }
    } else if (type == 4) {
        // Type 4 has no scale, so p[0] is free for the first of its two latitudes and p[2] holds
        // the other.
        p[0] = Angle(kAngle2);
        p[2] = Angle(kAngle3);
        p[5] = Angle(kAngle4);
    } else {
        p[2] = Angle(kAngle2);
        if (type == 3 || type == 5 || type == 8) p[0] = Number(kK0);
    }
    return type;
}

void KxDatumPage1::ShowParams(int type, const double p[6])
{
    // The old state is kept, not assumed to be true: the page calls this during its
    // initialisation, when it must stay not ready.
    const bool wasReady = m_ready;
    m_ready = false;
    if (kxdatumpage1::IsTransverseMercator(type)) {
        SetNumber(kScale, p[0], 8);
        double falseEasting = p[3];
        // More than one degree counts as a strip width and makes the set a zone system.
        if (std::fabs(p[2]) > 1.0) {
            m_stripWidth = p[2];
            const int zone = KxDatumSheetMath::ZoneOfEasting(p[3]);
            SetTextOf(kZoneNumber, QString::number(zone));
            // Recovers the base from meridian and zone: 9 - 3 * 3 = 0 for a 3 degree system, 9 -
            // 32 * 6 = -183 for a 6 degree one. ReadParams needs this base to find the same zone
            // again.
            m_base = p[1] - zone * p[2];
            // The field shows the easting without the zone digits, so 3500000 appears as 500000
            // next to zone 3.
            falseEasting = p[3] - zone * kxdatumpage1::kMillion;
        } else {
            SetTextOf(kZoneNumber, QString());
            m_base = 0.0;
            // A set without strip width is no zone system, whatever the box showed before.
            SetCheckOf(kZoneCheck, 0);
        }
        UpdateZoneText();
        SetAngle(kAngle1, p[1]);
        SetNumber(kFalseEasting, falseEasting, 3);
        SetNumber(kFalseNorthing, p[4], 3);
        SetAngle(kAngle4, p[5]);
    } else if (type == 4) {
        SetAngle(kAngle2, p[0]);
        SetAngle(kAngle3, p[2]);
        SetAngle(kAngle1, p[1]);
        SetNumber(kFalseEasting, p[3], 3);
        SetNumber(kFalseNorthing, p[4], 3);
        // If p[5] is 0, the mean of the two latitudes is shown: 48 and 54 give 51.
        SetAngle(kAngle4, p[5] < 0.0001 ? (p[0] + p[2]) / 2.0 : p[5]);
    } else {
        if (type == 3 || type == 5 || type == 8) SetNumber(kK0, p[0], 10);
        SetAngle(kAngle1, p[1]);
        SetAngle(kAngle2, p[2]);
        SetNumber(kFalseEasting, p[3], 3);
        SetNumber(kFalseNorthing, p[4], 3);
    }
    m_zoneSystem = GetCheckOf(kZoneCheck);
    SelectType(type);
    // Restored before the last call, so that a ready page writes the whole set to the working copy
    // once, and a page that is not ready writes nothing.
    m_ready = wasReady;
    ApplyToWorkCopy();
}

void KxDatumPage1::SetRefSystem(const KxDatumSystem& system)
{
    // Changes the member and the two labels only; a caller that wants the working copy to follow
    // has to call ApplyToWorkCopy.
    m_system = system;
    SetTextOf(kSystemName, system.name);
    SetTextOf(kEllipsoidName, KxDatumTypeSets::EllipsoidName(system.ellipsoidName));
}

void KxDatumPage1::OnSelectDatum()
{
    KxRefSystems* table = KxRefSysTableLink::InstalledTable();
    if (!table) return;
    table->Load();
    // Stays null if the page has no valid system or the table cannot match it; the dialog then
    // opens without a current system.
    KxRefSystem* inUse = nullptr;
    if (m_system.IsValid() && table->GetEllipsoids()) {
        const KxRefSystem wanted(m_system.GetDefinition(), *table->GetEllipsoids());
        if (wanted.IsValid()) inUse = table->FindBestMatch(&wanted);
    }
    KxSelRefDialog dialog(*table, inUse, std::nullopt, this);
    if (dialog.DoModal() != IDOK || !dialog.GetSelectedSystem()) return;
    SetRefSystem(KxRefSysTableLink::ValuesOf(*dialog.GetSelectedSystem()));
    // Keeps ChangeType from replacing the chosen system by the one stored with the next type.
    m_systemChosen = 1;
    ApplyToWorkCopy();
}

void KxDatumPage1::GetEpsgCodes(int codes[2]) const
{
    // With the box cleared the pair reads as 0, 0, which ApplyToDatum writes as "no code".
    codes[0] = m_epsg ? m_codes[0] : 0;
    codes[1] = m_epsg ? m_codes[1] : 0;
}

void KxDatumPage1::SetEpsgCodes(const int codes[2])
{
    // A system without code is none of the EPSG dataset: the pair is cleared with the box.
    m_epsg = codes[0] > 0 ? 1 : 0;
    // Inside the page -1 marks a missing code, while callers of GetEpsgCodes see 0 for it.
    m_codes[0] = m_epsg ? codes[0] : -1;
    m_codes[1] = m_epsg ? codes[1] : -1;
    if (IsWindow()) SetCheckOf(kEpsgCheck, m_epsg);
}

void KxDatumPage1::ApplyToWorkCopy()
{
    // Both tests are needed: m_ready keeps out changes made by code, and m_work does not exist
    // during the first part of the initialisation.
    if (!m_ready || !m_work) return;
    m_sheet.ApplyToDatum(*m_work);
    // Runs after the write because it compares the favourites with the definition of the working
    // copy.
    UpdateFavourites();
}

int KxDatumPage1::ChangeType()
{
    const int type = GetProjectionType();
    // Choosing the same type again must not overwrite edited parameters. Code that fills the page
    // with a type of its own sets m_lastType for the same reason.
    if (type == m_lastType) return 0;
    m_lastType = type;
    double p[6] = {};
    KxDatumSystem system;
    const bool found = m_sheet.GetDefaultParams(type, p, system);
    // In mode 2 the datum's own system wins over the one stored with the type.
    if (m_sheet.GetMode() == 2) system = m_sheet.GetDatum().GetRefSystem();
    if (!m_systemChosen && (found || m_sheet.GetMode() == 2)) SetRefSystem(system);
    ShowParams(type, p);
    // The set is shown twice on purpose. The first ShowParams derives m_base from it, which the
    // adaptation needs; the second shows what the adaptation made of p.
    AdaptToProject(type, p);
    ShowParams(type, p);
    UpdateLayout();
    return 1;
}

void KxDatumPage1::AdaptToProject(int type, double p[6])
{
    // Adapts only after it was requested through m_adaptZone, and only sets with a strip width,
    // since others have no zone to move to.
    if (!m_adaptZone || !kxdatumpage1::IsTransverseMercator(type) || std::fabs(p[2]) < 0.1) return;
    double centre[2] = {};
    // The centre is asked for as the data have it, so that its easting still carries the zone of
    // the data. Without a centre the stored set stays.
    if (m_sheet.GetDatum().GetCenterPoint(centre, 0, -1.0, 1, m_sheet.GetFeedback()) != 1) return;
    KxDatumSheetMath::AdaptToZone(centre[0], p, &m_base);
}

void KxDatumPage1::UpdateLayout()
{
    const int type = GetProjectionType();
    EnableDefinition(type);
    ArrangeControls(type);
}

void KxDatumPage1::EnableDefinition(int type)
{
    const auto enable = [this](int id, bool on) { EnableItem(id, on); };
    const auto show = [this](int id, bool on) { ShowItem(id, on); };
    const int system[] = {kSelectDatum, kEllipsoidName, kSystemName};
    // The local type has no reference system, so its controls are hidden and nothing else needs to
    // be set.
    for (const int id : system)
        show(id, type != KxDatumTypeSets::kLocalType);
    if (type == KxDatumTypeSets::kLocalType) return;
    // Outside mode 0 the system is given by the caller and can only be looked at.
    if (m_sheet.GetMode() != 0) {
        for (const int id : system)
            enable(id, false);
        return;
    }
    SetCheckOf(kEpsgCheck, m_epsg);
    // An EPSG code stands for the whole definition. As long as the box is ticked, system and type
    // cannot be changed by hand, or the code would no longer match them.
    for (const int id : {int(kSelectDatum), int(kEllipsoidName), int(kSystemName), int(kType), int(kTypeLabel)})
        enable(id, !m_epsg);
    show(kEpsgCodes, m_epsg && m_codes[0] > 0);
    SetTextOf(kEpsgCodes,
              m_epsg && m_codes[0] > 0 ? kxw::Format(QStringLiteral("%d; %d"), m_codes[0], m_codes[1]) : QString());
}

void KxDatumPage1::ArrangeControls(int type)
{
    // Guards the table index; -1 comes from a list without selection.
    if (type < 0 || type >= KxDatumTypeSets::kTypeCount) return;
    for (const kxdatumpage1::LayoutRow& row : kxdatumpage1::kLayout) {
        const int what = row.byType[type];
        if (what == kxdatumpage1::kHide) {
            ShowItem(row.id, false);
            continue;
        }
        // Anything but the two markers is a string number: the label gets its text first and is
        // then shown like the rest.
        if (what != kxdatumpage1::kShow)
            if (kxw::Wnd* item = GetDlgItem(row.id)) item->SetWindowText(kxdatumsheet::Text(unsigned(what)));
        ShowItem(row.id, true);
        // Parameters are locked with a code just as the system and the type are in
        // EnableDefinition.
        EnableItem(row.id, !m_epsg);
    }
    // Has to follow the loop: the table shows the zone number for types 0 and 1 regardless of the
    // box, and this call hides it again when there is no zone system.
    if (kxdatumpage1::IsTransverseMercator(type)) ShowZoneNumber();
}

void KxDatumPage1::UpdateZoneText()
{
    // The member is refreshed from the box here, so callers need not do so before they ask for the
    // text.
    m_zoneSystem = GetCheckOf(kZoneCheck);
    if (!m_zoneSystem) {
        SetTextOf(kZoneText, kxdatumsheet::Text(23622));
        return;
    }
    SetTextOf(kZoneText, kxw::Format(kxdatumsheet::Text(23621), static_cast<int>(IntOfDouble(m_stripWidth)),
                                     KxHexEdit::FormatAngle(KxDatum::ModifyWestTurn(m_base), 4, 3, 0)));
}

void KxDatumPage1::ShowZoneNumber()
{
    kxw::Wnd* item = GetDlgItem(kZoneNumber);
    if (!item) return;
    item->ShowWindow(GetCheckOf(kZoneCheck) ? kxm::SW_SHOW : kxm::SW_HIDE);
    double meridian = 0.0;
    const double p1 = Angle(kAngle1);
    // The number is computed from the meridian field even while it is hidden, so it is right when
    // the box is ticked.
    SetTextOf(kZoneNumber,
              QString::number(IntOfDouble(KxDatum::CalculateZone(m_base, m_stripWidth, p1, p1, &meridian))));
}

void KxDatumPage1::OnSelChangeType()
{
    // A type chosen by the user may be fitted to the project data: its zone here, the height
    // through the reduction page.
    m_adaptZone = 1;
    m_sheet.GetPage3().SetProposal(1);
    if (!ChangeType()) return;
    const KxDatum* source = m_sheet.GetDatum().GetSourceDatum();
    const int type = GetProjectionType();
    // For a datum change from one zone system to another, the new meridian is derived from the
    // place of the data and not from the stored set.
    if (source && source->IsZoneSystem() && kxdatumpage1::IsTransverseMercator(type) && m_zoneSystem &&
        m_stripWidth != 0.0) {
        double longitude = source->GetUtmLongitude();
        double centre[3] = {};
        if (source->GetCenterPoint(centre, 0, -1.0, 0, m_sheet.GetFeedback()) == 1) {
            double geo[3] = {};
            // The longitude of the data centre is preferred; if there is no centre or the
            // conversion fails, the source's own longitude stays in use.
            if (source->ConformalToGeo(centre, geo, nullptr, 1)) longitude = geo[0];
        }
        // Counts whole strips from the base. Longitude 9.2 with base 0 and width 3 gives 3 strips,
        // hence the meridian 9.
        const double c = static_cast<double>(IntOfDouble((longitude - m_base) / m_stripWidth));
        SetAngle(kAngle1, c * m_stripWidth + m_base);
    }
    m_sheet.GetPage2().ShowCenterPoint();
    ApplyToWorkCopy();
}

void KxDatumPage1::OnZoneCheck()
{
    if (!m_ready || !kxdatumpage1::IsTransverseMercator(GetProjectionType())) return;
    const int before = m_zoneSystem;
    m_zoneSystem = GetCheckOf(kZoneCheck);
    // Ticking the box without a known strip width makes no sense yet, so the zone dialog asks for
    // it; that path calls ApplyZoneCheck itself.
    if (m_zoneSystem && !before && std::fabs(m_stripWidth) < 0.1) {
        OnZoneSystem();
        return;
    }
    ApplyZoneCheck();
}

void KxDatumPage1::ApplyZoneCheck()
{
    // With a source datum the data are in the grid of the source, and the zone digits of their
    // easting say nothing about this system.
    if (m_zoneSystem && !m_sheet.GetDatum().GetSourceDatum()) {
        double centre[2] = {};
        if (m_sheet.GetDatum().GetCenterPoint(centre, 0, -1.0, 1, m_sheet.GetFeedback()) == 1) {
            const int zone = KxDatumSheetMath::ZoneOfEasting(centre[0]);
            // Setting the meridian would start OnChangeMeridian, which must not apply the new
            // meridian together with the old false easting.
            m_ready = false;
            // The zone comes from the easting of the data: 3512345 means zone 3, so with base 0
            // and width 3 the meridian becomes 9.
            SetAngle(kAngle1, zone * m_stripWidth + m_base);
            const double falseEasting = Number(kFalseEasting);
            if (KxDatumSheetMath::ZoneOfEasting(falseEasting) >= 2)
                SetNumber(kFalseEasting, falseEasting - zone * kxdatumpage1::kMillion, 3);
            m_ready = true;
        }
    }
    ShowZoneNumber();
    UpdateZoneText();
    ApplyToWorkCopy();
}

void KxDatumPage1::OnZoneSystem()
{
    int width = static_cast<int>(IntOfDouble(m_stripWidth));
    double base = m_base;
    // Defaults for a page that has no strip width yet: type 1 gets 6 degrees from -183, so zone 1
    // lies at -177 and zone 32 at 9; type 0 gets 3 degrees from 0, so zone 3 lies at 9.
    if (width <= 0) {
        const bool utm = GetProjectionType() == 1;
        width = utm ? 6 : 3;
        base = utm ? -183.0 : 0.0;
    }
    const kxw::Wnd* button = GetDlgItem(kZoneSystem);
    const QPoint at = button ? button->GetWindowRect().topLeft() + QPoint(4, 2) : QPoint();
    KxZoneDialog dialog(width, base, at, this);
    if (dialog.DoModal() != IDOK) return;
    m_stripWidth = dialog.GetStripWidth();
    m_base = dialog.GetZoneBase();
    // Accepting a strip system implies wanting one, so the box is ticked before ApplyZoneCheck,
    // which acts on m_zoneSystem.
    m_zoneSystem = 1;
    SetCheckOf(kZoneCheck, 1);
    ApplyZoneCheck();
    m_sheet.GetPage2().ShowCenterPoint();
}

void KxDatumPage1::OnChangeMeridian()
{
    // Other types have no zone to follow the angle. A page that is not ready takes this way too,
    // and ApplyToWorkCopy then does nothing.
    if (!m_ready || !kxdatumpage1::IsTransverseMercator(GetProjectionType())) {
        OnChangeParam();
        return;
    }
    UpdateZoneText();
    if (m_zoneSystem) ShowZoneNumber();
    ApplyToWorkCopy();
    m_sheet.GetPage2().ShowCenterPoint();
}

void KxDatumPage1::OnChangeParam()
{
    ApplyToWorkCopy();
}

void KxDatumPage1::OnMeanLatitude()
{
    // Puts the middle of the two latitudes into the fourth field, for example 51 for 48 and 54.
    SetAngle(kAngle4, (Angle(kAngle2) + Angle(kAngle3)) / 2.0);
    ApplyToWorkCopy();
}

void KxDatumPage1::InsertPlaceholder()
{
    m_favourites->InsertString(0, kxdatumsheet::Text(23626));
    m_favourites->SetDeleteAllowed(0, false, true);
    // Item data 0 points to the empty first entry of m_definitions. This, and not the row, is how
    // the other methods recognise the placeholder.
    m_favourites->SetItemData(0, 0);
}

void KxDatumPage1::FillFavourites()
{
    m_favourites = std::make_unique<KxSelComboBox>();
    if (!m_favourites->Create(kFavourites, this)) {
        // Without the box the pointer stays null, and the favourite methods return at once.
        m_favourites.reset();
        return;
    }
    m_favourites->ResetContent();
    // Index 0 is reserved for the placeholder, so real favourites start at 1.
    m_definitions = {QString()};
    InsertPlaceholder();
    const KxDatumTypeSets& sets = m_sheet.GetSets();
    const QStringList data = sets.favouriteData.split(kxdatumpage1::kFavouriteSeparator);
    const QStringList names = sets.favouriteNames.split(kxdatumpage1::kFavouriteSeparator);
    // Reading stops at the first empty definition. If there are fewer names than definitions,
    // value(i) supplies an empty name.
    for (int i = 0; i < data.size() && !data[i].isEmpty(); ++i) {
        const int row = m_favourites->InsertString(-1, names.value(i));
        // The item data is an index into m_definitions and not a row number, so rows can be
        // inserted or removed without losing their definition.
        m_favourites->SetItemData(row, static_cast<kxw::LPARAM>(m_definitions.size()));
        m_definitions << data[i];
    }
    m_favourites->SetCurSel(0);
}

void KxDatumPage1::CreateFavouriteBar()
{
    kxw::Wnd* placeholder = GetDlgItem(kFavouriteBar);
    if (!placeholder) return;
    // The label's rectangle has to be taken before the label is destroyed; the bar then gets the
    // same place and the same id.
    QRect place = ScreenToClient(placeholder->GetWindowRect());
    // The minimum is given in dialog units and converted to pixels, so it follows the dialog font.
    place.setWidth(std::max(place.width(), MapDialogRect(QRect(0, 0, kxdatumpage1::kBarMinWidth, 0)).width()));
    placeholder->DestroyWindow();
    if (!m_favouriteBar.CreateEx(this, kxdatumpage1::kBarCtrlStyle, kxdatumpage1::kBarStyle, kFavouriteBar)) return;
    m_favouriteBar.MoveWindow(place);
    m_favouriteBar.AdaptSize();
    m_favouriteBar.AddBitmaps(KxToolBar::Normal, kFavouriteBitmap, 0, QColor(Qt::white));
    m_favouriteBar.SetButtons({unsigned(kAddFavourite)});
    if (QAction* add = m_favouriteBar.FindButton(kAddFavourite)) add->setEnabled(true);
}

void KxDatumPage1::OnDestroy()
{
    if (m_favouriteBar.GetSafeHwnd()) m_favouriteBar.DestroyWindow();
    KxPropertyPage::OnDestroy();
}

QString KxDatumPage1::FavouriteOf(int row) const
{
    if (!m_favourites || row < 0 || row >= m_favourites->GetCount()) return QString();
    // An index outside the list gives an empty string, which callers read as "no favourite".
    return m_definitions.value(static_cast<int>(m_favourites->GetItemData(row)));
}

void KxDatumPage1::UpdateFavourites()
{
    // While the list is open its selection belongs to the user, and the placeholder row is
    // missing, so row 0 would be a real favourite.
    if (!m_favourites || m_dropped || !m_work) return;
    QString geoid;
    const QString definition = m_work->GetDefinition(geoid);
    // Row 0, the placeholder, stays selected when no favourite has the current definition. If
    // several do, the last one is taken.
    int selected = 0;
    for (int row = 0; row < m_favourites->GetCount(); ++row)
        if (!FavouriteOf(row).isEmpty() && FavouriteOf(row) == definition) selected = row;
    if (m_favourites->GetCurSel() != selected) m_favourites->SetCurSel(selected);
}

kxw::LRESULT KxDatumPage1::OnFavouritesDropDown(kxw::WPARAM, kxw::LPARAM)
{
    // The placeholder is no choice, so it leaves the open list. Testing its item data keeps a
    // repeated message from deleting a real favourite.
    if (m_favourites && m_favourites->GetCount() > 0 && m_favourites->GetItemData(0) == 0)
        m_favourites->DeleteString(0);
    m_dropped = true;
    return 0;
}

kxw::LRESULT KxDatumPage1::OnFavouritesCloseUp(kxw::WPARAM, kxw::LPARAM)
{
    m_dropped = false;
    if (!m_favourites) return 0;
    const int selected = m_favourites->GetCurSel();
    InsertPlaceholder();
    // The placeholder is back in row 0 and has pushed the others down: a favourite picked in row 2
    // is now in row 3.
    if (selected >= 0) m_favourites->SetCurSel(selected + 1);
    return 0;
}

kxw::LRESULT KxDatumPage1::OnFavouriteSelected(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_favourites || !m_work) return 0;
    const QString favourite = FavouriteOf(m_favourites->GetCurSel());
    if (favourite.isEmpty()) return 0;
    // Edits still in the fields go into the working copy first, so that the comparison below is
    // made with what the user sees.
    ApplyToWorkCopy();
    QString geoid;
    if (m_work->GetDefinition(geoid) == favourite) return 0;
    // The geoid text read just before is passed back in, so a favourite replaces the system but
    // keeps the geoid.
    m_work->SetDefinition(favourite, geoid);
    // The pages are loaded from the working copy itself; a handler writing to it midway would mix
    // the old and the new definition.
    m_ready = false;
    m_sheet.LoadFromDatum(*m_work);
    m_ready = true;
    // Marks the favourite's type as already handled, so that ChangeType does not put the stored
    // set of that type over it.
    m_lastType = GetProjectionType();
    UpdateLayout();
    ApplyToWorkCopy();
    m_sheet.GetPage2().ShowCenterPoint();
    return 0;
}

void KxDatumPage1::OnAddFavourite()
{
    if (!m_favourites || !m_work) return;
    ApplyToWorkCopy();
    QString geoid;
    const QString definition = m_work->GetDefinition(geoid);
    // The same definition is kept only once, whatever its name; a second request ends silently.
    for (int row = 0; row < m_favourites->GetCount(); ++row)
        if (FavouriteOf(row) == definition) return;
    const QPoint at = m_favouriteBar.GetWindowRect().topLeft() + QPoint(3, 2);
    QString name = QStringLiteral("CRS-Name");
    // Repeats until the name is not yet in the list. Cancelling the input, or any answer but 1 to
    // the question about the duplicate, ends without adding.
    for (;;) {
        KxMiniDialog dialog(at, kxdatumsheet::Text(23627), name, this);
        if (dialog.DoModal() != IDOK) return;
        name = dialog.GetText();
        if (m_favourites->FindString(-1, name) < 0) break;
        if (QueryBox(kxdatumsheet::Module(), kTemplateId, kxdatumpage1::kFavouritePicture, 0,
                     kxw::Format(kxdatumsheet::Text(23628), name)) != 1)
            return;
    }
    // Row 1 is the first place behind the placeholder.
    m_favourites->InsertString(1, name);
    // The size before the append is the index that the new definition will get: with 3 entries it
    // is stored at index 3.
    m_favourites->SetItemData(1, static_cast<kxw::LPARAM>(m_definitions.size()));
    m_definitions << definition;
    m_favourites->SetCurSel(1);
}

void KxDatumPage1::StoreFavourites()
{
    if (!m_favourites) return;
    // The placeholder has to go before the labels are collected; its name would otherwise shift
    // all names against their definitions. The sheet calls this on OK, just before it closes, so
    // the row is not put back.
    if (m_favourites->GetCount() > 0 && m_favourites->GetItemData(0) == 0) m_favourites->DeleteString(0);
    QStringList data;
    for (int row = 0; row < m_favourites->GetCount(); ++row)
        if (!FavouriteOf(row).isEmpty()) data << FavouriteOf(row);
    KxDatumTypeSets& sets = m_sheet.GetSets();
    sets.favouriteNames = m_favourites->GetAllLabels();
    sets.favouriteData = data.join(kxdatumpage1::kFavouriteSeparator);
}

void KxDatumPage1::OnEpsgCheck()
{
    if (!m_ready) return;
    m_epsg = GetCheckOf(kEpsgCheck);
    if (m_epsg) OnFromEpsg();
    // A ticked box that found no code is cleared again; cleared, the codes are dropped.
    if (!m_epsg || m_codes[0] <= 0) {
        m_epsg = 0;
        m_codes[0] = m_codes[1] = -1;
    }
    // Writes m_epsg back to the box, which may have been cleared above although the user had just
    // ticked it.
    UpdateData(false);
    UpdateLayout();
    ApplyToWorkCopy();
}

void KxDatumPage1::OnFromEpsg()
{
    KxRefSystems* table = KxRefSysTableLink::InstalledTable();
    if (!table) return;
    double point[2] = {};
    if (m_work) m_work->GetCenterPoint(point, 1, -1.0, 1, m_sheet.GetFeedback());
    // The page's marker -1 for "no code" becomes 0 for the dialog.
    int codes[2] = {std::max(m_codes[0], 0), std::max(m_codes[1], 0)};
    std::optional<QPoint> position;
    if (kxw::Wnd* button = GetDlgItem(kFromEpsg)) position = button->GetWindowRect().topLeft() + QPoint(4, 2);
    KxEPSGRefDialog dialog(*table, point, 0, codes, position, this, m_sheet.GetFeedback());
    if (!m_epsgPath.isEmpty()) dialog.SetDatabasePath(m_epsgPath);
    // Cancelling leaves codes and fields untouched; OnEpsgCheck then decides from m_codes whether
    // the box may stay ticked.
    if (dialog.DoModal() != IDOK) return;
    TakeEpsgChoice(dialog);
}

void KxDatumPage1::TakeEpsgChoice(const KxEPSGRefDialog& dialog)
{
    int codes[2] = {};
    // If the choice brings no reference system, the page keeps the one it had.
    if (KxRefSystem* system = dialog.GetResult(codes)) SetRefSystem(KxRefSysTableLink::ValuesOf(*system));
    double origin = 0.0, p[6] = {};
    int type = -1;
    dialog.GetProjection(&origin, &type, p);
    m_epsg = 1;
    m_codes[0] = codes[0], m_codes[1] = codes[1];
    m_base = origin;
    // As with a favourite, the type counts as handled, so that a stored set does not replace the
    // parameters of the code.
    m_lastType = type;
    m_zoneSystem = 0;
    // Cleared before ShowParams, which copies the state of the box into m_zoneSystem.
    SetCheckOf(kZoneCheck, 0);
    m_systemChosen = 1;
    ShowParams(type, p);
    UpdateLayout();
    if (kxw::Wnd* zone = GetDlgItem(kZoneNumber)) zone->ShowWindow(kxm::SW_HIDE);
    UpdateZoneText();
    // ShowParams has already written to the working copy; this last call passes on the final state
    // after the layout has settled.
    ApplyToWorkCopy();
}
