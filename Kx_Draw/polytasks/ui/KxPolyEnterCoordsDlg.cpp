// KxPolyEnterCoordsDlg: the window of the relative coordinates, its fields, tool bar, pick mode, preview and take.

#include "polytasks/ui/KxPolyEnterCoordsDlg.h"

#include "api/KxDatum.h"
#include "controls/ui/KxHexEdit.h"
#include "coorbase/KxCoorBase.h"
#include "files/KxFileName.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <QAction>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QWidget>
#include <cmath>

namespace kxpolyentercoords
{
const QString kModule = QStringLiteral("PolyDlg");
const QString kSection = QStringLiteral("PolyEnterCoordsDlg");
const QString kPointSection = QStringLiteral("EditPointDialog");
constexpr unsigned kTipsText = 11573;
constexpr unsigned kNoNameText = 11574;
constexpr unsigned kReductionText = 11509;
constexpr unsigned kInfoPicture = 1050;
constexpr unsigned kToolBarBitmap = 12150;
// The index is the height mode itself: FillHeightModes reads kHeightModes[mode] for kHeight up to
// kSlope, so the order here has to follow the values of those constants.
const QString kHeightModes[] = {QStringLiteral("Z"), QStringLiteral("DZ"), QStringLiteral("Verl."),
                                QStringLiteral("Neig.")};
/// Distance of the window from the bottom right corner of the view, and the radius of the angle arc (pixels).
constexpr int kInset = 20;
constexpr int kArcRadius = 20;
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;  // child, visible
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0800u | 0x0040u | 0x0008u | 0x0004u; // tips, flat

// A blank field counts as 0.0 and never reaches the expression parser, so a half-filled pair of
// fields still gives a number.
double Number(const QString& text)
{
    return text.trimmed().isEmpty() ? 0.0 : GetDoubleExp(text, 0, 0, 1);
}

/// The value with the decimals; a value that rounds to zero shows without a sign.
QString Fixed(double value, int decimals)
{
    const QString text = QString::number(value, 'f', decimals);
    // A text is a signed zero when every character but the sign and the decimal point is a '0'.
    // With 3 decimals -0.0004 becomes "-0.000": 6 characters, 4 zeros, so the sign goes. "-10.000"
    // has 7 characters and 4 zeros and keeps it. The count relies on a decimal point, so decimals
    // has to be at least 1.
    return text.startsWith(u'-') && text.count(u'0') == text.size() - 2 ? text.mid(1) : text;
}

/// The name counted up in its 16-character field ("1008" -> "1009").
QString NextName(const QString& name)
{
    // The padding makes the buffer exactly as long as the length told to IncrementName, which
    // works in place on it. A longer name is cut to its first kNameLength characters.
    QString field = name.trimmed().rightJustified(KxPointArray::kNameLength, u' ', true);
    IncrementName(field.data(), int(KxPointArray::kNameLength));
    return field.trimmed();
}

/// The five pictures of the tool bar (16 x 15, white transparent): polar (an angle with its arc), rectangular
/// (a right angle), grid (a cross of grid lines), last segment (a leg going on), take (">>").
QImage ToolBarImages()
{
    constexpr int width = 16;
    constexpr int height = 15;
    QImage strip(5 * width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the ground is filled first. The format has no alpha;
    // CreateToolBar names white as the transparent colour instead.
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(2, 12, 13, 12);
    painter.drawLine(2, 12, 11, 3);
    // The rectangle is centred on (2, 12), the corner where the two legs meet. Qt counts arc
    // angles in sixteenths of a degree, hence 45 * 16.
    painter.drawArc(QRect(-4, 6, 12, 12), 0, 45 * 16);
    // The shifts add up: each one moves the origin a further picture to the right, so each picture
    // is drawn in its own coordinates from 0 to 15.
    painter.translate(width, 0);
    painter.drawLine(3, 2, 3, 12);
    painter.drawLine(3, 12, 13, 12);
    painter.drawRect(3, 9, 3, 3);
    painter.translate(width, 0);
    for (const int at : {4, 8, 12}) {
        painter.drawLine(at, 1, at, 13);
        painter.drawLine(1, at, 14, at);
    }
    painter.translate(width, 0);
    painter.drawLine(1, 13, 8, 6);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(8, 6, 14, 0);
    painter.translate(width, 0);
    painter.setPen(QPen(Qt::black, 1));
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, QStringLiteral(">>"));
    return strip;
}

// Cuts white space at the end only and leaves it in front; a text of nothing but blanks comes back
// empty.
QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}
} // namespace kxpolyentercoords


KXW_REGISTER_RESOURCES(KxPolyEnterCoordsDlg)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The position of a text between the bars is its key: OnNeedTipText picks sections 0 to 4 by
    // number, so a text put in or moved here has to be followed there.
    r.AddString(module, int(kxpolyentercoords::kTipsText),
                QStringLiteral("Polare Koordinaten|Rechtwinklige Koordinaten|Relativ zum Gitter|"
                               "Relativ zum letzten Segment|Übernehmen"));
    r.AddString(module, int(kxpolyentercoords::kNoNameText), QStringLiteral("Bitten geben Sie einen Namen ein."));
    r.AddString(module, int(kxpolyentercoords::kReductionText), QStringLiteral("( r )"));
    r.Add(module, kxw::ResourceType::Bitmap, int(kxpolyentercoords::kToolBarBitmap), kxpolyentercoords::ToolBarImages());
    using D = KxPolyEnterCoordsDlg;
    // Several controls share one place on purpose: the offsets lie over angle and distance, the
    // grid labels over the segment labels, and the three height fields over each other.
    // UpdateControls shows the ones that suit the current modes, so a new control in such a place
    // needs its line there too.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Relative Koordinaten")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(130, 112)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont)
                            .label(D::kToolBarId, u"")
                            .at(7, 4, 116, 16)
                            .label(D::kFirstGridLabelId, u"D&X")
                            .at(7, 26, 22, 8)
                            .label(D::kFirstSegmentLabelId, u"D&L")
                            .at(7, 26, 22, 8)
                            .edit(D::kFirstId)
                            .at(32, 24, 60, 12)
                            .label(D::kAngleLabelId, u"&Win.")
                            .at(7, 26, 22, 8)
                            .edit(D::kAngleId)
                            .at(32, 24, 60, 12)
                            .label(D::kReductionMarkId, u"")
                            .at(96, 26, 27, 8)
                            .label(D::kSecondGridLabelId, u"D&Y")
                            .at(7, 42, 22, 8)
                            .label(D::kSecondSegmentLabelId, u"D&Q")
                            .at(7, 42, 22, 8)
                            .edit(D::kSecondId)
                            .at(32, 40, 60, 12)
                            .label(D::kDistanceLabelId, u"&Abst.")
                            .at(7, 42, 22, 8)
                            .edit(D::kDistanceId)
                            .at(32, 40, 60, 12)
                            .label(D::kNameLabelId, u"&Name")
                            .at(7, 58, 22, 8)
                            .edit(D::kNameId)
                            .at(32, 56, 91, 12)
                            .dropList(D::kHeightModeId)
                            .at(7, 72, 40, 60)
                            .edit(D::kHeightId)
                            .at(50, 72, 73, 12)
                            .edit(D::kHeightDifferenceId)
                            .at(50, 72, 73, 12)
                            .edit(D::kSlopeId)
                            .at(50, 72, 73, 12)
                            .button(D::kObjectTypeId, u"&Objektart...")
                            .at(7, 92, 70, 14)
                            .defButton(IDOK, u">>")
                            .at(83, 92, 40, 14));
}

// The seven value fields all end in OnValueChanged. The name field has no entry, so typing a name
// starts no calculation; OnOK fetches it through its own Recompute.
KXW_MAP(KxPolyEnterCoordsDlg, KxTaskDialog)
    .onCommand(KxPolyEnterCoordsDlg::kPolarCommand, &KxPolyEnterCoordsDlg::OnPolar)
    .onCommand(KxPolyEnterCoordsDlg::kRectangularCommand, &KxPolyEnterCoordsDlg::OnRectangular)
    .onCommand(KxPolyEnterCoordsDlg::kGridCommand, &KxPolyEnterCoordsDlg::OnGrid)
    .onCommand(KxPolyEnterCoordsDlg::kSegmentCommand, &KxPolyEnterCoordsDlg::OnSegment)
    .onCommand(KxPolyEnterCoordsDlg::kObjectTypeId, &KxPolyEnterCoordsDlg::OnObjectType)
    .onControl(kxm::CBN_SELENDOK, KxPolyEnterCoordsDlg::kHeightModeId, &KxPolyEnterCoordsDlg::OnHeightMode)
    .onControl(kxm::EN_CHANGE, KxPolyEnterCoordsDlg::kHeightId, &KxPolyEnterCoordsDlg::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPolyEnterCoordsDlg::kFirstId, &KxPolyEnterCoordsDlg::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPolyEnterCoordsDlg::kSecondId, &KxPolyEnterCoordsDlg::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPolyEnterCoordsDlg::kAngleId, &KxPolyEnterCoordsDlg::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPolyEnterCoordsDlg::kDistanceId, &KxPolyEnterCoordsDlg::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPolyEnterCoordsDlg::kHeightDifferenceId, &KxPolyEnterCoordsDlg::OnValueChanged)
    .onControl(kxm::EN_CHANGE, KxPolyEnterCoordsDlg::kSlopeId, &KxPolyEnterCoordsDlg::OnValueChanged);

// The view becomes the parent, which PlaceInView uses for the position, while the owner is the
// window that gets the TakeCoords message. Base and reduction go into m_point before Create
// because OnInitDialog already asks m_point which height modes it offers.
KxPolyEnterCoordsDlg::KxPolyEnterCoordsDlg(KxCoorBase* project, const KxPoint3D& base, const KxPoint3D& previous,
                                           double radius, const QString& arcType, kxw::Wnd* owner, kxw::Wnd* view,
                                           int reduction, KxDatum* datum)
    : KxTaskDialog(kTemplateId, view), m_pAngleEdit(std::make_unique<KxHexEdit>()), m_pDatum(datum),
      m_bReduction(reduction ? 1 : 0)
{
    m_pBase = project;
    m_bPointSnap = 1;
    m_nWanted = kWantPoint;
    SetOwnerWnd(owner);
    m_point.SetBase(base, previous, radius, arcType);
    m_point.SetReduction(datum, m_bReduction);
    Create(kTemplateId, view);
}

KxPolyEnterCoordsDlg::~KxPolyEnterCoordsDlg()
{
    // Without a finished OnInitDialog the members do not hold the loaded settings, and saving them
    // would overwrite the stored ones with defaults.
    if (m_bInitialised) SaveSettings();
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxPolyEnterCoordsDlg::OnInitDialog()
{
    LoadINI(QStringLiteral("MODE"), &m_nEntryMode);
    LoadINI(QStringLiteral("RELATIVE"), &m_nRelative);
    LoadINI(QStringLiteral("ELEVMODE"), &m_nHeightMode);
    LoadINI(QStringLiteral("DELTAZ"), &m_strHeightDifference);
    LoadINI(QStringLiteral("GRADI"), &m_strSlope);
    LoadINI(1, kxpolyentercoords::kSection);
    LoadINI(QStringLiteral("NAME"), &m_strLastName);
    LoadINI(QStringLiteral("ZVAL"), &m_strHeight);
    LoadINI(QStringLiteral("INFO"), &m_strInfo);
    LoadINI(2, kxpolyentercoords::kPointSection);
    // Any stored value other than rectangular, also an unknown one, falls back to polar, so the
    // rest of the class has just two entry modes to deal with.
    if (m_nEntryMode != KxRelativePoint::kRectangular) m_nEntryMode = KxRelativePoint::kPolar;
    m_point.SetSegmentRelative(m_nRelative);
    m_strName = kxpolyentercoords::NextName(m_strLastName);
    // The object info is a text with '|' between its parts, the code first. It is used only when
    // the object types know this code; otherwise it is emptied, so that no info of an unknown type
    // is carried on.
    const QString code = m_strInfo.section(u'|', 0, 0).trimmed();
    if (!m_strInfo.isEmpty() && m_pObjectTypes && m_pObjectTypes->GetObjectType(code, 0, 1))
        m_pObjectTypes->ObjInfoFromString(m_strInfo, &m_info, 0, 1);
    else
        m_strInfo.clear();
    // Fields filled during the base class call can send EN_CHANGE; the flag makes OnValueChanged
    // ignore these.
    m_bShowing = true;
    KxTaskDialog::OnInitDialog();
    m_bShowing = false;
    PlaceInView();
    CreateToolBar();
    if (m_info.pObjType && !m_info.pObjType->GetDescription().isEmpty())
        SetDlgItemText(kObjectTypeId, m_info.pObjType->GetDescription());
    if (auto* name = GetDlgItemAs<kxw::Edit>(kNameId)) name->SetLimitText(KxPointArray::GetNameMaxLen());
    FillHeightModes();
    // This has to stand before SetReduction, which otherwise returns before it shows the mark and
    // calculates. The constructor has already given m_point the same datum and switch, so no
    // offsets are converted here; the call sets the mark and works out the first point.
    m_bInitialised = true;
    SetReduction(m_pDatum, m_bReduction);
    UpdateControls();
    InitDraw(0);
    return true;
}

void KxPolyEnterCoordsDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFirstId, m_strFirst);
    kxw::DDX_Text(dx, kSecondId, m_strSecond);
    // The angle goes through its own edit object, because its text is in the user's angle notation
    // and is turned into gon only in Recompute.
    DDX_Text(dx, kAngleId, *m_pAngleEdit, m_strAngle);
    kxw::DDX_Text(dx, kDistanceId, m_strDistance);
    kxw::DDX_Text(dx, kNameId, m_strName);
    kxw::DDX_Text(dx, kHeightId, m_strHeight);
    kxw::DDX_Text(dx, kHeightDifferenceId, m_strHeightDifference);
    kxw::DDX_Text(dx, kSlopeId, m_strSlope);
}

void KxPolyEnterCoordsDlg::PlaceInView()
{
    kxw::Wnd* view = GetParent();
    if (!view) return;
    const QRect area = view->GetWindowRect();
    const QRect own = GetWindowRect();
    // The window keeps its size and moves so that kInset pixels stay free at the right and at the
    // bottom. With a right edge of 1000 and a width of 200 its left edge comes to 1000 - 20 - 200
    // = 780.
    MoveWindow(area.right() - kxpolyentercoords::kInset - own.width(), area.bottom() - kxpolyentercoords::kInset - own.height(), own.width(),
               own.height());
}

void KxPolyEnterCoordsDlg::CreateToolBar()
{
    kxw::Wnd* placeholder = GetDlgItem(kToolBarId);
    if (!placeholder) return;
    // The label in the template only marks the place of the bar. Its rectangle is read before it
    // is destroyed, and the bar then takes over both the place and the id.
    const QRect place = ScreenToClient(placeholder->GetWindowRect());
    placeholder->DestroyWindow();
    if (!m_toolBar.CreateEx(this, kxpolyentercoords::kBarCtrlStyle, kxpolyentercoords::kBarStyle, kToolBarId)) return;
    m_toolBar.MoveWindow(place);
    m_toolBar.AdaptSize();
    m_toolBar.AddBitmaps(KxToolBar::Normal, kxpolyentercoords::kToolBarBitmap, 0, QColor(Qt::white));
    // The 0 is no command but the gap between the entry modes and the reference directions; the
    // loop below passes over it.
    const QList<uint> buttons{kPolarCommand, kRectangularCommand, 0, kGridCommand, kSegmentCommand};
    m_toolBar.SetButtons(buttons);
    for (const uint id : buttons) {
        QAction* button = id ? m_toolBar.FindButton(id) : nullptr;
        if (!button) continue;
        // UpdateControls shows the current modes with setChecked, which has a visible effect only
        // on a checkable action.
        button->setCheckable(true);
        button->setToolTip(OnNeedTipText(id));
    }
    if (kxw::Wnd* ok = GetDlgItem(IDOK); ok && ok->GetWidget()) ok->GetWidget()->setToolTip(OnNeedTipText(IDOK));
}

QString KxPolyEnterCoordsDlg::OnNeedTipText(unsigned id) const
{
    const QString tips = kxw::LoadString(kxpolyentercoords::kTipsText);
    switch (id) {
    case kPolarCommand: return tips.section(u'|', 0, 0);
    case kRectangularCommand: return tips.section(u'|', 1, 1);
    case kGridCommand: return tips.section(u'|', 2, 2);
    case kSegmentCommand: return tips.section(u'|', 3, 3);
    case IDOK: return tips.section(u'|', 4, 4);
    default: return QString();
    }
}

// Builds the list anew from the modes m_point offers at the moment, so it has to run again after
// each change of the base. SetBase does this.
void KxPolyEnterCoordsDlg::FillHeightModes()
{
    auto* modes = GetDlgItemAs<kxw::ComboBox>(kHeightModeId);
    if (!modes) return;
    modes->ResetContent();
    // A stored or earlier chosen mode may no longer be offered. Falling back to the plain height
    // keeps m_nHeightMode equal to an entry of the list.
    if (!m_point.Offered(m_nHeightMode)) m_nHeightMode = KxRelativePoint::kHeight;
    for (int mode = KxRelativePoint::kHeight; mode <= KxRelativePoint::kSlope; ++mode) {
        if (!m_point.Offered(mode)) continue;
        const int item = modes->AddString(kxpolyentercoords::kHeightModes[mode]);
        // When a mode is left out, the later ones move up, so the place in the list is not the
        // mode. The mode is kept as item data and OnHeightMode reads it from there.
        modes->SetItemData(item, mode);
        if (mode == m_nHeightMode) modes->SetCurSel(item);
    }
}

// ---- Interfaces of the owner ----------------------------------------------------------------------------------

std::uint32_t KxPolyEnterCoordsDlg::GetNewPoint(QString* name, double* x, double* y, double* z,
                                                tag_OBJINFO* info) const
{
    if (!m_newPoint.Valid()) return 0;
    if (name) *name = kxpolyentercoords::TrimRight(m_strName).trimmed();
    if (x) *x = m_newPoint.x;
    if (y) *y = m_newPoint.y;
    if (z) *z = m_dNewHeight;
    if (info) KxObjectTypes::CopyObjInfo(info, m_info);
    return m_nNewValidity;
}

void KxPolyEnterCoordsDlg::SetBase(const KxPoint3D& base, const KxPoint3D& previous, double radius,
                                   const QString& arcType)
{
    if (!base.ValidXY()) return;
    const KxPoint3D& old = m_point.Base();
    // Heights count as equal when both are missing, or when both are there and differ by less than
    // 1e-7.
    const bool sameHeight = base.ValidZ() == old.ValidZ() && (!base.ValidZ() || std::abs(base.z - old.z) < 1e-7);
    // An unchanged base is skipped, which spares the window a new calculation and keeps the focus
    // where it is. Only position and height are compared; a different previous point, radius or
    // arc type alone does not count as a change.
    if (old.ValidXY() && KxPoint(base) == KxPoint(old) && sameHeight) return;
    m_point.SetBase(base, previous, radius, arcType);
    if (!m_bInitialised) return;
    FillHeightModes();
    UpdateControls();
    Recompute();
}

void KxPolyEnterCoordsDlg::SetReduction(KxDatum* datum, int reduction)
{
    // The old state has to be read before m_point takes the new datum, as only a real change
    // between reduced and not reduced converts the fields. Reduces() decides and not the switch
    // alone.
    const int previous = m_point.Reduces() ? 1 : 0;
    m_pDatum = datum;
    m_bReduction = reduction ? 1 : 0;
    m_point.SetReduction(datum, m_bReduction);
    if (!m_bInitialised) return;
    if (kxw::Wnd* mark = GetDlgItem(kReductionMarkId)) {
        mark->SetWindowText(kxw::LoadString(kxpolyentercoords::kReductionText));
        mark->ShowWindow(m_point.Reduces() ? kxm::SW_SHOW : kxm::SW_HIDE);
    }
    const int now = m_point.Reduces() ? 1 : 0;
    if (now != previous) {
        UpdateData(true);
        // The typed offsets are restated so that they go on meaning the same point: 0 turns grid
        // lengths into reduced ones, 1 turns reduced lengths into grid lengths.
        const KxRelativePoint::Offsets offsets = m_point.ConvertOffsets({kxpolyentercoords::Number(m_strFirst), kxpolyentercoords::Number(m_strSecond)},
                                                                        now ? 0 : 1);
        // Each SetDlgItemText below sends EN_CHANGE. Without the flag the first would start a
        // calculation with one new and one old offset. It is cleared before the final Recompute,
        // which would return at once while it is set.
        m_bShowing = true;
        SetDlgItemText(kFirstId, kxpolyentercoords::Fixed(offsets.first, 4));
        SetDlgItemText(kSecondId, kxpolyentercoords::Fixed(offsets.second, 4));
        // The distance follows from the offsets, so both entry modes agree again: 3.0000 and
        // 4.0000 give 5.0000.
        SetDlgItemText(kDistanceId, kxpolyentercoords::Fixed(std::hypot(offsets.first, offsets.second), 4));
        m_bShowing = false;
    }
    Recompute();
}

// ---- Values ---------------------------------------------------------------------------------------------------

void KxPolyEnterCoordsDlg::SetEntryMode(int mode)
{
    m_nEntryMode = mode;
    UpdateControls();
    Recompute();
}

// The typed values stay as they are and are now read against the other direction, so the point
// itself may move. m_point holds the current setting; m_nRelative gets it back in SaveSettings.
void KxPolyEnterCoordsDlg::SetRelative(int relative)
{
    m_point.SetSegmentRelative(relative);
    UpdateControls();
    Recompute();
}

void KxPolyEnterCoordsDlg::OnHeightMode()
{
    auto* modes = GetDlgItemAs<kxw::ComboBox>(kHeightModeId);
    const int item = modes ? modes->GetCurSel() : -1;
    if (item < 0) return;
    m_nHeightMode = int(modes->GetItemData(item));
    UpdateControls();
    Recompute();
}

void KxPolyEnterCoordsDlg::OnValueChanged()
{
    if (!m_bShowing) Recompute();
}

// Hands the value of the current height mode to m_point, together with a validity that tells an
// empty field from a typed 0. It reads the members, so UpdateData has to come first.
void KxPolyEnterCoordsDlg::TakeHeightRule()
{
    switch (m_nHeightMode) {
    case KxRelativePoint::kHeightDifference:
        m_point.SetHeightRule(m_nHeightMode, kxpolyentercoords::Number(m_strHeightDifference),
                              KxPointArray::GetValidity(reinterpret_cast<const char16_t*>(m_strHeightDifference.utf16())));
        return;
    case KxRelativePoint::kSlope:
        // A slope has its own notation and its own parser. An empty text passes validity 0, so the
        // point then gets no valid height from it.
        m_point.SetHeightRule(m_nHeightMode, GetInclinationOfString(m_strSlope),
                              m_strSlope.trimmed().isEmpty() ? 0u : KxRelativePoint::kHeightValid);
        return;
    case KxRelativePoint::kGradient:
        // This mode has no field of its own; the height comes from m_point alone, so the rule is
        // valid without any input.
        m_point.SetHeightRule(m_nHeightMode, 0.0, KxRelativePoint::kHeightValid);
        return;
    default:
        m_point.SetHeightRule(KxRelativePoint::kHeight, kxpolyentercoords::Number(m_strHeight),
                              KxPointArray::GetValidity(reinterpret_cast<const char16_t*>(m_strHeight.utf16())));
        return;
    }
}

// The central step: it reads all fields, works out the new point and its height, fills the fields
// of the other entry mode and tells the listeners. It does nothing before the window is set up or
// while the class itself writes into fields, which would otherwise lead back here.
void KxPolyEnterCoordsDlg::Recompute()
{
    if (!m_bInitialised || m_bShowing) return;
    UpdateData(true);
    TakeHeightRule();
    if (m_nEntryMode == KxRelativePoint::kRectangular) {
        m_newPoint = m_point.FromOffsets({kxpolyentercoords::Number(m_strFirst), kxpolyentercoords::Number(m_strSecond)});
        const double angle = m_point.AngleOf(m_newPoint);
        // When no angle can be given, the polar fields keep their last values.
        if (angle != KxRelativePoint::kNotSet) ShowValues({}, angle, m_point.DistanceOf(m_newPoint), 3);
    } else {
        m_newPoint = m_point.FromPolar(KxHexEdit::UserToGon(m_strAngle), kxpolyentercoords::Number(m_strDistance));
        // kNotSet as the angle keeps ShowValues away from angle and distance, the fields the user
        // is typing in; only the offsets are rewritten.
        ShowValues(m_point.OffsetsOf(m_newPoint), KxRelativePoint::kNotSet, 0.0, 3);
    }
    // The height rule needs the length from the base to the point, which is why the position is
    // worked out first. Without a position the length is 0.0 and the height is dropped in the next
    // line.
    const KxRelativePoint::Height height = m_point.HeightAt(m_newPoint.Valid() ? m_point.Base().DistTo(m_newPoint) : 0.0);
    m_dNewHeight = m_newPoint.Valid() ? height.z : KxRelativePoint::kNotSet;
    m_nNewValidity = (m_newPoint.Valid() ? KxRelativePoint::kPositionValid | height.validity : 0u);
    // Sent for an invalid point as well, so that a preview of the point before can disappear.
    NotifyChanged(0, nullptr);
}

// Writes only fields the user is not typing in: the offsets in polar mode, angle and distance in
// rectangular mode, and both groups in pick mode, where they are read-only.
void KxPolyEnterCoordsDlg::ShowValues(const KxRelativePoint::Offsets& offsets, double angle, double distance,
                                      int decimals)
{
    m_bShowing = true;
    const bool polar = m_nEntryMode == KxRelativePoint::kPolar;
    if (polar || m_bPickMode) {
        SetDlgItemText(kFirstId, kxpolyentercoords::Fixed(offsets.first, decimals));
        SetDlgItemText(kSecondId, kxpolyentercoords::Fixed(offsets.second, decimals));
        // The members are read back from the fields, so they hold the rounded text that is shown
        // and a later mode switch calculates with just that.
        m_strFirst = GetDlgItemText(kFirstId);
        m_strSecond = GetDlgItemText(kSecondId);
    }
    if ((!polar || m_bPickMode) && angle != KxRelativePoint::kNotSet) {
        m_strAngle = KxHexEdit::GonToUser(angle, 4, 0);
        m_pAngleEdit->SetAngle(m_strAngle);
        SetDlgItemText(kDistanceId, kxpolyentercoords::Fixed(distance, m_bPickMode ? 4 : 3));
        m_strDistance = GetDlgItemText(kDistanceId);
    }
    m_bShowing = false;
}

void KxPolyEnterCoordsDlg::UpdateControls()
{
    const bool polar = m_nEntryMode == KxRelativePoint::kPolar;
    const bool segment = m_point.SegmentRelative() != 0;
    if (m_toolBar.GetSafeHwnd()) {
        const auto press = [this](unsigned id, bool on, bool enabled) {
            if (QAction* button = m_toolBar.FindButton(id)) {
                button->setChecked(on);
                button->setEnabled(enabled);
            }
        };
        press(kPolarCommand, polar, true);
        press(kRectangularCommand, !polar, true);
        press(kGridCommand, !segment, true);
        // The direction of the last segment can be chosen only when the base has a tangent, as a
        // first point may have none.
        press(kSegmentCommand, segment, m_point.HasTangent());
    }
    const auto show = [this](int id, bool visible) {
        if (kxw::Wnd* ctrl = GetDlgItem(id)) ctrl->ShowWindow(visible ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    show(kFirstGridLabelId, !polar && !segment);
    show(kSecondGridLabelId, !polar && !segment);
    show(kFirstSegmentLabelId, !polar && segment);
    show(kSecondSegmentLabelId, !polar && segment);
    show(kFirstId, !polar);
    show(kSecondId, !polar);
    show(kAngleLabelId, polar);
    show(kAngleId, polar);
    show(kDistanceLabelId, polar);
    show(kDistanceId, polar);
    // Gradient mode matches none of these three lines, so all height fields are hidden.
    show(kHeightId, m_nHeightMode == KxRelativePoint::kHeight);
    show(kHeightDifferenceId, m_nHeightMode == KxRelativePoint::kHeightDifference);
    show(kSlopeId, m_nHeightMode == KxRelativePoint::kSlope);
    // In pick mode the values come from the view. Locking the fields keeps typed text from
    // competing with the picked point, and the focus is left alone for the same reason.
    for (const int id : {int(kFirstId), int(kSecondId), int(kDistanceId)})
        if (auto* edit = GetDlgItemAs<kxw::Edit>(id)) edit->SetReadOnly(m_bPickMode != 0);
    m_pAngleEdit->SetReadOnly(m_bPickMode);
    if (!m_bPickMode) FocusFirstValue();
}

void KxPolyEnterCoordsDlg::FocusFirstValue()
{
    const int id = m_nEntryMode == KxRelativePoint::kPolar ? kAngleId : kFirstId;
    GotoCtrl(unsigned(id), 0, 0, 0);
    if (id == kFirstId) {
        // The whole text is selected, so the next key replaces the old value.
        if (auto* edit = GetDlgItemAs<kxw::Edit>(id)) edit->SetSel(0, -1);
    }
}

// ---- Object type and take -------------------------------------------------------------------------------------

void KxPolyEnterCoordsDlg::OnObjectType()
{
    if (!m_pObjectTypes) return;
    // Fetches the name from its field, since QueryPointInfos is given m_strName and typing alone
    // does not update it.
    UpdateData(true);
    KxDialogFeedback feedback(this);
    if (!m_pObjectTypes->QueryPointInfos(m_strName, &m_info, feedback)) return;
    if (m_info.pObjType)
        SetDlgItemText(kObjectTypeId, m_info.pObjType->GetDescription().isEmpty() ? m_info.pObjType->GetCode()
                                                                                 : m_info.pObjType->GetDescription());
}

// Checks the name, then the position, then lets the project check the point; each failure leaves
// the window open with its values for correction. After a take the window stays open too and
// proposes the next name.
void KxPolyEnterCoordsDlg::OnOK()
{
    Recompute();
    const QString name = kxpolyentercoords::TrimRight(m_strName).trimmed();
    if (name.isEmpty()) {
        QueryBox(kxpolyentercoords::kModule, GetHelpID(), kxpolyentercoords::kInfoPicture, 0, kxw::LoadString(kxpolyentercoords::kNoNameText));
        return;
    }
    if (!m_newPoint.Valid()) return;
    // CheckPoint gets the name in its fixed field, padded on the left: "1008" becomes 12 blanks
    // and 4 digits. Name and coordinates are passed as local copies, so m_newPoint keeps its
    // values whatever the check writes.
    QString field = name.rightJustified(KxPointArray::kNameLength, u' ', true);
    double x = m_newPoint.x;
    double y = m_newPoint.y;
    double z = m_dNewHeight;
    KxDialogFeedback feedback(this);
    if (!m_pBase || !m_pBase->CheckPoint(reinterpret_cast<char16_t*>(field.data()), &x, &y, &z, m_nNewValidity, 1,
                                         feedback))
        return;
    m_strInfo = KxObjectTypes::ObjInfoToString(m_info);
    // SendMessage returns only after the owner has handled it. The owner can call GetNewPoint
    // meanwhile and still finds the name just taken, because the name is counted up afterwards.
    if (kxw::Wnd* owner = GetOwnerWnd()) owner->SendMessage(kxm::TakeCoords, 0, 0);
    m_strLastName = name;
    m_strName = kxpolyentercoords::NextName(name);
    m_bShowing = true;
    SetDlgItemText(kNameId, m_strName);
    m_bShowing = false;
    // The owner may have set a new base during the message; the values still in the fields are now
    // applied to it.
    Recompute();
    FocusFirstValue();
}

void KxPolyEnterCoordsDlg::OnCancel()
{
    // The point is made invalid before the notice, so listeners that ask again get 0 from
    // GetNewPoint and Draw paints nothing.
    m_newPoint.Invalidate();
    NotifyChanged(0, nullptr);
    KxTaskDialog::OnCancel();
}

void KxPolyEnterCoordsDlg::SaveSettings()
{
    m_nRelative = m_point.SegmentRelative();
    SaveINI(1);
}

// ---- View events ----------------------------------------------------------------------------------------------

int KxPolyEnterCoordsDlg::CatchCoords(double x, double y, double, unsigned flags)
{
    const unsigned wanted = m_nWanted;
    // Nothing is wanted while the event is handled, so a point reported from within the notices is
    // turned away by CatchPoint. The old value is put back at the end.
    m_nWanted = 0;
    if (flags == 1) {
        m_bPickMode = m_bPickMode ? 0 : 1;
        m_bRubberBand = 0;
        UpdateControls();
        NotifyChanged(0, nullptr);
    } else if (flags == 0 && m_bPickMode) {
        // The point keeps the full picked coordinates; only the fields are rounded to 4 decimals.
        // Its height uses the rule set by the last Recompute.
        m_newPoint = KxPoint(x, y);
        ShowValues(m_point.OffsetsOf(m_newPoint), m_point.AngleOf(m_newPoint), m_point.DistanceOf(m_newPoint), 4);
        const KxRelativePoint::Height height = m_point.HeightAt(m_point.Base().DistTo(m_newPoint));
        m_dNewHeight = height.z;
        m_nNewValidity = KxRelativePoint::kPositionValid | height.validity;
        NotifyChanged(0, nullptr);
    }
    m_nWanted = wanted;
    return 1;
}

int KxPolyEnterCoordsDlg::CatchPoint(std::int64_t index)
{
    if (!(m_nWanted & kWantPoint) || !m_pBase) return 0;
    const KxPoint3D point = m_pBase->GetPoint3D(index);
    if (!point.ValidXY()) return 0;
    // Plays a complete click on the point. With pick mode on, the first call takes the exact
    // coordinates and the second ends pick mode. With pick mode off, the first does nothing and
    // the second starts it. The third has no effect here.
    CatchCoords(point.x, point.y, 1e-4, 0);
    CatchCoords(point.x, point.y, 1e-4, 1);
    CatchCoords(point.x, point.y, 1e-4, 2);
    return 1;
}

// Paints the preview: the construction dotted in the given colour, the direct line from base to
// point in the pen of the view. It runs off the last calculated state and draws nothing without a
// valid base and point.
void KxPolyEnterCoordsDlg::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                std::uint32_t colour, double size)
{
    const KxPoint3D& base = m_point.Base();
    if (!dc || !m_newPoint.Valid() || !base.ValidXY()) return;
    const QPoint from = GetDrawPoint(base, pixelX, orgX, pixelY, orgY);
    const QPoint to = GetDrawPoint(m_newPoint, pixelX, orgX, pixelY, orgY);
    const QPen viewPen = dc->GetPen();
    const QPen dotted(kxw::ColorFromRef(colour), 1, Qt::DotLine);
    const bool segment = m_point.SegmentRelative() != 0;
    const double tangent = m_point.TangentBearing();
    if (m_nEntryMode == KxRelativePoint::kRectangular) {
        KxRelativePoint::Offsets grid{kxpolyentercoords::Number(m_strFirst), kxpolyentercoords::Number(m_strSecond)};
        // The view shows grid coordinates, so reduced offsets are turned into grid lengths before
        // the foot is placed.
        if (m_point.Reduces()) grid = m_point.ConvertOffsets(grid, 1);
        // The foot is where the first offset ends and the second begins. Without segment reference
        // a base at (100, 200) and a first offset of 30 put it at (130, 200); with it, the 30 run
        // along the tangent.
        const KxPoint foot = segment ? KxPoint(base).CalcPolar(grid.first, tangent, 2)
                                     : KxPoint(base.x + grid.first, base.y);
        const QPoint footAt = GetDrawPoint(foot, pixelX, orgX, pixelY, orgY);
        dc->SelectPen(dotted);
        dc->MoveTo(from);
        dc->LineTo(footAt);
        dc->LineTo(to);
        dc->SelectPen(viewPen);
        dc->MoveTo(from);
        dc->LineTo(to);
    } else {
        const double length = m_point.Convert(kxpolyentercoords::Number(m_strDistance), m_newPoint, 1);
        // The reference leg is as long as the distance and points along the tangent, or to bearing
        // 0 for the grid, so the angle can be seen between two equal legs.
        const KxPoint reference = KxPoint(base).CalcPolar(length, segment ? tangent : 0.0, 2);
        const QPoint referenceAt = GetDrawPoint(reference, pixelX, orgX, pixelY, orgY);
        dc->SelectPen(dotted);
        dc->MoveTo(from);
        dc->LineTo(referenceAt);
        dc->SelectPen(viewPen);
        dc->MoveTo(from);
        dc->LineTo(to);
        // A square of 40 pixels around the base, so the arc keeps its size at any zoom.
        const QRect circle(from.x() - kxpolyentercoords::kArcRadius, from.y() - kxpolyentercoords::kArcRadius, 2 * kxpolyentercoords::kArcRadius, 2 * kxpolyentercoords::kArcRadius);
        dc->Arc(circle, to, referenceAt);
    }
    // The pen belongs to the view and is put back before anything else is drawn.
    dc->SelectPen(viewPen);
    DrawHeight(dc, from, to, size);
}

void KxPolyEnterCoordsDlg::DrawHeight(kxw::DC* dc, const QPoint& base, const QPoint& point, double size)
{
    if (!(m_nNewValidity & KxRelativePoint::kHeightValid) || m_dNewHeight == KxRelativePoint::kNotSet) return;
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Weight(500));
    // The factor scales the 8 point font: 1.5 gives 12 points. Zero or a negative factor counts as
    // 1.
    font.setPointSizeF(8.0 * (size > 0.0 ? size : 1.0));
    const QFont previous = dc->SelectFont(font);
    // The text stands on the side away from the base, so the line does not run through it. With
    // the base at 350 and the point at 300 it is right-aligned and ends at 296. Equal x counts as
    // right.
    const bool right = point.x() >= base.x();
    const unsigned align = dc->SetTextAlign((right ? kxw::TA_LEFT : kxw::TA_RIGHT) | kxw::TA_BOTTOM);
    const int gap = right ? 4 : -4;
    dc->ExtTextOut(point.x() + gap, point.y(), 0, QRect(), kxpolyentercoords::Fixed(m_dNewHeight, 3));
    // Alignment and font are state of the shared device context, so both go back to what the view
    // had set.
    dc->SetTextAlign(align);
    dc->SelectFont(previous);
}
