/*
 * Asks for the values of a new sheet and turns the typed text into eight doubles. OnInitDialog
 * sets defaults, loads the stored settings, fills the lists and only then lets the base class fill
 * the fields. While the user types, the change handlers keep the lower right corner in step with
 * the other fields, and ShowControls hides what the type and rotation mode do not use. OnOK reads
 * the fields back, checks name, scales, size and rotation in that order, and fills m_dResult last;
 * GetResult is meant to be called after that.
 */
#include "sheet/ui/KxNewSheetDialog.h"

#include "drawing/KxDrawBase.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxSheetSetup.h"
#include "sheet/ui/KxSheetDialogTexts.h"

#include <cmath>

// The control ids stand here as plain numbers and must stay equal to the enum of the class, which
// the handlers and DoDataExchange use.
KXW_REGISTER_RESOURCES(KxNewSheetDialog)
{
    using namespace kxw::tpl;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(12450, u"Neuer Plan")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .label(-1, u"&Plantyp")
                                                     .dropList(12451)
                                                     .picture(12452)
                                                     .label(-1, u"&Maßstab")
                                                     .label(-1, u"1 :")
                                                     .edit(12453)
                                                     .edit(12454)
                                                     .label(-1, u"&Bezeichnung")
                                                     .edit(12455)
                                                     .label(-1, u"Breite / &Höhe (cm)")
                                                     .edit(12456)
                                                     .edit(12457)
                                                     .label(-1, u"&Ecke links unten (m)")
                                                     .edit(12458)
                                                     .edit(12459)
                                                     .dropList(12460)
                                                     .edit(12461)
                                                     .edit(12462)
                                                     .edit(12463)
                                                     .edit(12464)
                                                     .defButton(IDOK, u"OK")
                                                     .button(IDCANCEL, u"Abbrechen"));
}

namespace
{
/// Rotation modes of the list 12460.
constexpr int kNewSheetModeDegrees = 0;
// The modes are list indexes, so they must keep the order of the entries in the text
// kRotationModes.
constexpr int kNewSheetModeGon = 1;
constexpr int kNewSheetModeCorner = 2;
} // namespace

KxNewSheetDialog::KxNewSheetDialog(kxw::Wnd* parent) : KxDialog(kTemplateId, parent)
{
    m_editDegrees.SetMode(KxHexEdit::kDegreesMinutesSeconds);
    m_editGon.SetMode(KxHexEdit::kGon);
}

// The caller provides room for eight doubles. Until OnOK has succeeded they are all zero.
unsigned KxNewSheetDialog::GetResult(double params[8], QString& name) const
{
    std::copy(m_dResult, m_dResult + 8, params);
    name = m_strName;
    return static_cast<unsigned>(m_nType);
}

bool KxNewSheetDialog::OnInitDialog()
{
    // The defaults are set before the LoadINI calls receive the addresses of the members.
    m_nType = 0;
    m_strScale = QStringLiteral("100");
    m_strScaleV = QStringLiteral("100");
    m_strWidth = QStringLiteral("60.0");
    m_strHeight = QStringLiteral("40.0");
    m_strX1 = QStringLiteral("12000.000");
    m_strY1 = QStringLiteral("23000.000");
    m_strX2 = QStringLiteral("12060.000");
    m_strY2 = QStringLiteral("23000.000");
    m_nRotationMode = 0;
    LoadINI(QStringLiteral("TYPE"), &m_nType);
    LoadINI(QStringLiteral("SCALE"), &m_strScale);
    LoadINI(QStringLiteral("SCALEV"), &m_strScaleV);
    LoadINI(QStringLiteral("WIDTH"), &m_strWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_strHeight);
    LoadINI(QStringLiteral("X1"), &m_strX1);
    LoadINI(QStringLiteral("Y1"), &m_strY1);
    LoadINI(QStringLiteral("X2"), &m_strX2);
    LoadINI(QStringLiteral("Y2"), &m_strY2);
    LoadINI(QStringLiteral("UNIT"), &m_nRotationMode);
    LoadINI(1, QStringLiteral("NewSheetDialog"));
    m_nType = static_cast<int>(KxSheetSetup::OpeningType(m_nType));
    // A stored number outside 0 to 2 fits no entry of the list, and Rotation would treat it as the
    // corner mode.
    if (m_nRotationMode < kNewSheetModeDegrees || m_nRotationMode > kNewSheetModeCorner)
        m_nRotationMode = kNewSheetModeDegrees;
    // Name and angles are not among the stored values and start afresh each time.
    m_strName = kxsheetdlg::Text(kxsheetdlg::kDefaultName);
    m_strDegrees = QStringLiteral("0.0000");
    m_strGon = QStringLiteral("0.0000");

    // Both lists need their entries before the base class runs, because the data exchange selects
    // the rotation mode by index.
    if (auto* types = GetDlgItemAs<kxw::ComboBox>(kTypeList)) {
        for (unsigned type : KxSheetSetup::kNewSheetTypes)
            types->AddString(KxDrawSheet::GetTypeName(type));
        types->SetCurSel(KxSheetSetup::NewSheetTypeIndex(static_cast<unsigned>(m_nType)));
    }
    if (auto* modes = GetDlgItemAs<kxw::ComboBox>(kRotationMode)) {
        for (const QString& mode : kxsheetdlg::Text(kxsheetdlg::kRotationModes).split(u'|'))
            modes->AddString(mode);
        modes->SetCurSel(m_nRotationMode);
    }
    // Filling the fields must not recompute the stored lower right corner.
    m_bFilling = 1;
    KxDialog::OnInitDialog();
    m_bFilling = 0;
    // Comes last because it reads the selections of both lists.
    ShowControls();
    return true;
}

// The sheet type is not exchanged here; OnOK fetches it through SelectedType.
void KxNewSheetDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kScale, m_strScale);
    kxw::DDX_Text(dx, kVerticalScale, m_strScaleV);
    kxw::DDX_Text(dx, kName, m_strName);
    kxw::DDX_Text(dx, kWidth, m_strWidth);
    kxw::DDX_Text(dx, kHeight, m_strHeight);
    kxw::DDX_Text(dx, kX1, m_strX1);
    kxw::DDX_Text(dx, kY1, m_strY1);
    kxw::DDX_Text(dx, kX2, m_strX2);
    kxw::DDX_Text(dx, kY2, m_strY2);
    DDX_Text(dx, kDegrees, m_editDegrees, m_strDegrees);
    DDX_Text(dx, kGon, m_editGon, m_strGon);
    kxw::DDX_CBIndex(dx, kRotationMode, m_nRotationMode);
}

unsigned KxNewSheetDialog::SelectedType() const
{
    const auto* types = GetDlgItemAs<kxw::ComboBox>(kTypeList);
    const int index = types ? types->GetCurSel() : -1;
    // The limit 4 belongs to the size of kNewSheetTypes and has to change with it; an index beyond
    // it counts as no choice and gives 0.
    return index >= 0 && index < 4 ? KxSheetSetup::kNewSheetTypes[index] : 0;
}

// Decides from the list selections, not from the members, which are stale until the next
// UpdateData. A profile plan shows the vertical scale and no rotation control; another type in gon
// mode shows the mode list and the gon field only.
void KxNewSheetDialog::ShowControls()
{
    const bool profile = SelectedType() == kSheetProfilePlan;
    const auto* modes = GetDlgItemAs<kxw::ComboBox>(kRotationMode);
    const int mode = modes ? modes->GetCurSel() : kNewSheetModeDegrees;
    auto show = [this](int id, bool shown) {
        if (kxw::Ctrl* control = GetDlgItem(id)) control->ShowWindow(shown ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    show(kVerticalScale, profile);
    show(kRotationMode, !profile);
    m_editDegrees.ShowWindow(!profile && mode == kNewSheetModeDegrees ? kxm::SW_SHOW : kxm::SW_HIDE);
    m_editGon.ShowWindow(!profile && mode == kNewSheetModeGon ? kxm::SW_SHOW : kxm::SW_HIDE);
    show(kX2, !profile && mode == kNewSheetModeCorner);
    show(kY2, !profile && mode == kNewSheetModeCorner);
}

void KxNewSheetDialog::OnTypeChanged()
{
    ShowControls();
}

void KxNewSheetDialog::OnModeChanged()
{
    ShowControls();
}

void KxNewSheetDialog::OnSizeChanged()
{
    if (m_bFilling) return;
    // The defaults show the relation: 60 cm of paper at 1 : 100 are 60 m, so X1 12000 goes with X2
    // 12060. An empty result leaves X2 as it is.
    const QString x2 = KxSheetSetup::LowerRightX(GetTextOf(kX1), GetTextOf(kWidth), GetTextOf(kScale));
    if (!x2.isEmpty()) SetTextOf(kX2, x2);
}

// Gives both lower corners the same height, as on an unturned sheet, and overwrites a Y2 typed
// before.
void KxNewSheetDialog::OnY1Changed()
{
    if (m_bFilling) return;
    SetTextOf(kY2, GetTextOf(kY1));
}

bool KxNewSheetDialog::Refuse(unsigned textId, int focus)
{
    // The text goes in as an argument of "%s", so a percent sign in it is not read as a format.
    QueryBox(kxsheet::kModule, 0, 0, 0, QStringLiteral("%s"), kxsheetdlg::Text(textId));
    GotoDlgCtrl(focus, 0);
    return false;
}

// Reads the members, so UpdateData must have run. Profile plans return 0 whatever the hidden
// fields hold.
double KxNewSheetDialog::Rotation()
{
    if (SelectedType() == kSheetProfilePlan) return 0.0;
    // The factor 0.9 turns gon into degrees: 100 gon give 90. Both edit fields are therefore asked
    // for the same unit.
    if (m_nRotationMode == kNewSheetModeDegrees) return m_editDegrees.GetAngle(2) * 0.9;
    if (m_nRotationMode == kNewSheetModeGon) return m_editGon.GetAngle(2) * 0.9;
    // A blank coordinate takes the value of the first corner; with only Y2 blank the lower edge is
    // level.
    if (m_strX2.trimmed().isEmpty()) m_strX2 = m_strX1;
    if (m_strY2.trimmed().isEmpty()) m_strY2 = m_strY1;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    KxSheetSetup::ReadNumber(m_strX1, &x1);
    KxSheetSetup::ReadNumber(m_strY1, &y1);
    KxSheetSetup::ReadNumber(m_strX2, &x2);
    KxSheetSetup::ReadNumber(m_strY2, &y2);
    return KxSheetSetup::CornerAngle(x1, y1, x2, y2);
}

void KxNewSheetDialog::OnOK()
{
    if (!UpdateData(true)) return;
    if (m_strName.trimmed().isEmpty()) {
        Refuse(kxsheetdlg::kNameMissing, kName);
        return;
    }
    m_nType = static_cast<int>(SelectedType());
    double scale = 0.0;
    if (!KxSheetSetup::ReadNumber(m_strScale, &scale) || scale < KxSheetSetup::kMinValue) {
        Refuse(kxsheetdlg::kScaleInvalid, kScale);
        return;
    }
    // Outside a profile plan both scales are equal.
    double verticalScale = scale;
    // The vertical scale is tested for profile plans only. Otherwise its field is hidden, and a
    // bad text in it would block OK with the focus on an invisible control.
    if (m_nType == kSheetProfilePlan &&
        (!KxSheetSetup::ReadNumber(m_strScaleV, &verticalScale) || verticalScale < KxSheetSetup::kMinValue)) {
        Refuse(kxsheetdlg::kScaleInvalid, kVerticalScale);
        return;
    }
    KxDialogFeedback feedback(this);
    // CheckScale takes the factor, not the scale number: 1 : 100 is passed as 0.01.
    if (!KxDrawBase::CheckScale(1.0 / scale, 0, feedback)) return;
    double width = 0.0;
    double height = 0.0;
    const bool widthOk = KxSheetSetup::ReadNumber(m_strWidth, &width) && width >= KxSheetSetup::kMinValue;
    const bool heightOk = KxSheetSetup::ReadNumber(m_strHeight, &height) && height >= KxSheetSetup::kMinValue;
    if (!widthOk || !heightOk) {
        // When both sizes are wrong, the focus goes to the width.
        Refuse(kxsheetdlg::kSizeInvalid, widthOk ? kHeight : kWidth);
        return;
    }
    const double alpha = Rotation();
    // A turn beyond kMaxQuietAngle in either direction needs a confirmation; any answer but 1
    // leaves the dialog open with the values as typed.
    if (std::fabs(alpha) > KxSheetSetup::kMaxQuietAngle &&
        QueryBox(kxsheet::kModule, 0, 0, 0, kxsheetdlg::Text(kxsheetdlg::kRotationQuestion),
                 KxHexEdit::FormatAngle(alpha, 4, KxHexEdit::kDecimalDegrees, 1)) != 1)
        return;
    double x1 = 0.0;
    double y1 = 0.0;
    KxSheetSetup::ReadNumber(m_strX1, &x1);
    KxSheetSetup::ReadNumber(m_strY1, &y1);
    KxSheetSetup::StartParams(x1, y1, scale, verticalScale, alpha, width, height, m_dResult);
    // Reached only when all checks have passed, so a refused input is not stored.
    SaveINI(1);
    EndDialog(IDOK);
}

// X2 and Y2 have no change handler: a corner typed by hand stays until the scale, the width, X1 or
// Y1 changes again.
KXW_MAP(KxNewSheetDialog, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxNewSheetDialog::kTypeList, &KxNewSheetDialog::OnTypeChanged)
    .onControl(kxm::CBN_SELCHANGE, KxNewSheetDialog::kRotationMode, &KxNewSheetDialog::OnModeChanged)
    .onControl(kxm::EN_CHANGE, KxNewSheetDialog::kScale, &KxNewSheetDialog::OnSizeChanged)
    .onControl(kxm::EN_CHANGE, KxNewSheetDialog::kWidth, &KxNewSheetDialog::OnSizeChanged)
    .onControl(kxm::EN_CHANGE, KxNewSheetDialog::kX1, &KxNewSheetDialog::OnSizeChanged)
    .onControl(kxm::EN_CHANGE, KxNewSheetDialog::kY1, &KxNewSheetDialog::OnY1Changed);
