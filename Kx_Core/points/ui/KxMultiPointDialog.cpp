/*
 * Settles a clash between a stored point and a new one under one name: keep the old, take the new
 * or the mean, mix position and height from different sources, or rename. OnInitDialog computes
 * the mean and restores the last choices; a click on a radio then runs UpdateControls, which reads
 * the choices and decides what is shown. OnOK runs Decide, which fixes m_nDecision and
 * m_nHeightInForce, and GetResultPoint builds its answer from them, so it has to be called after
 * OK. m_nFollowMode starts as the mode passed in and changes only in OnAll and OnCancel.
 */
#include "points/ui/KxMultiPointDialog.h"

#include "app/ui/KxCoreApp.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "points/KxPointTexts.h"

#include <algorithm>
#include <cmath>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxMultiPointDialog)
{
    // Rows of the old, new and mean point: position radio, x, y, z, height radio; below them the differences
    // and the renaming. Each radio group stands together in the template so that DDX_Radio counts it alone.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(5430, u"Punktkollision").font(u"Microsoft Sans Serif", 8).size(292, 130)
                    .radio(5441, u"&Alt", Group | TabStop).at(7, 20, 58, 10)
                    .radio(5442, u"&Neu").at(7, 33, 58, 10)
                    .radio(5443, u"&Mittel").at(7, 46, 58, 10)
                    .radio(5444, u"&Umbenennen").at(7, 75, 58, 10)
                    .radio(5450, u"", Group | TabStop).at(258, 20, 12, 10)
                    .radio(5451, u"").at(258, 33, 12, 10)
                    .radio(5452, u"").at(258, 46, 12, 10)
                    .label(-1, u"Rechtswert", Group).at(70, 7, 62, 9)
                    .label(-1, u"Hochwert").at(134, 7, 62, 9)
                    .label(-1, u"Höhe").at(198, 7, 56, 9)
                    .label(5432, u"").at(70, 21, 62, 9).label(5433, u"").at(134, 21, 62, 9).label(5434, u"").at(198, 21, 56, 9)
                    .label(5435, u"").at(70, 34, 62, 9).label(5436, u"").at(134, 34, 62, 9).label(5437, u"").at(198, 34, 56, 9)
                    .label(5438, u"").at(70, 47, 62, 9).label(5439, u"").at(134, 47, 62, 9).label(5440, u"").at(198, 47, 56, 9)
                    .label(-1, u"Differenz").at(7, 60, 58, 9)
                    .label(5445, u"").at(70, 60, 62, 9).label(5446, u"").at(134, 60, 62, 9).label(5447, u"").at(198, 60, 56, 9)
                    .edit(5431, u"", TabStop).at(70, 74, 84, 12)
                    .check(5448, u"&Beide Punkte").at(162, 75, 90, 10)
                    .check(5453, u"&Protokoll erstellen").at(7, 93, 120, 10)
                    .button(5449, u"Alle").at(124, 109, 50, 14)
                    .defButton(IDOK, u"OK").at(180, 109, 50, 14)
                    .button(IDCANCEL, u"Abbrechen").at(236, 109, 50, 14));
}

namespace
{
constexpr int kName = 5431;
// Each row id is the first of three in sequence for x, y and z, and the code adds 1 and 2 to it:
// the old point uses 5432, 5433 and 5434. Renumbering has to keep the three together.
constexpr int kOldRow = 5432;
constexpr int kNewRow = 5435;
constexpr int kMeanRow = 5438;
constexpr int kDiffRow = 5445;
constexpr int kPositionOld = 5441;
constexpr int kPositionMean = 5443;
constexpr int kPositionRename = 5444;
constexpr int kBoth = 5448;
constexpr int kAll = 5449;
constexpr int kHeightOld = 5450;
constexpr int kHeightMean = 5452;
constexpr int kProtocol = 5453;
// Choices are places in the radio groups, so they must follow the template order: 5443 is the
// third position radio and gives 2. The height group ends at the mean.
constexpr int kChoiceOld = 0;
constexpr int kChoiceNew = 1;
constexpr int kChoiceMean = 2;
constexpr int kChoiceRename = 3;
constexpr unsigned kPosition = KxPointArray::kPosition;
constexpr unsigned kHeight = KxPointArray::kHeight;

bool HasPosition(unsigned validity)
{
    return (validity & kPosition) == kPosition;
}

bool HasHeightMultiPointDialog(unsigned validity)
{
    return (validity & kHeight) != 0;
}

/// Tolerance (m) of quantity 0 (positions) or 1 (heights); 0.001 m outside a suite application.
double Tolerance(unsigned quantity)
{
    KxCoreApp* app = KxCoreApp::GetCoreApp();
    return app ? app->GetTolerance(quantity, 0) : 0.001;
}

/// The name right-justified to 16 characters as the store keeps it.
void StoredName(const QString& text, char16_t out[KxPointArray::kNameLength])
{
    KxPointArray::NormaliseName(reinterpret_cast<const char16_t*>(text.utf16()), out);
}

QString NameText(const char16_t* name)
{
    // A stored name may fill all 16 places with no closing zero, so the length is bounded as well.
    // Leading blanks then go: 13 blanks followed by "A12" give "A12", and blanks alone give an
    // empty text.
    int length = 0;
    while (length < KxPointArray::kNameLength && name[length] != 0)
        ++length;
    QString text = QString::fromUtf16(name, length);
    const auto firstNonBlank = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c != u' '; });
    return text.mid(static_cast<int>(firstNonBlank - text.cbegin()));
}
} // namespace

KxMultiPointDialog::KxMultiPointDialog(const char16_t* name, double oldX, double oldY, double oldZ,
                                       unsigned oldValidity, const tag_OBJINFO* oldInfo, double newX, double newY,
                                       double newZ, unsigned newValidity, const tag_OBJINFO* newInfo, int mode,
                                       Wnd* parent)
    : KxDialog(kTemplateId, parent), m_strName(NameText(name)), m_strNewName(m_strName), m_nMode(mode),
      m_nFollowMode(mode)
{
    m_old = {oldX, oldY, oldZ, oldValidity, oldInfo ? *oldInfo : tag_OBJINFO()};
    m_new = {newX, newY, newZ, newValidity, newInfo ? *newInfo : tag_OBJINFO()};
}

// ---- the points -----------------------------------------------------------------------------------------

void KxMultiPointDialog::ComputeMean()
{
    // The mean starts as the old point with no validity, so a quantity only the old point has is
    // kept without a branch of its own. Validity is added below for position and height alone;
    // other marks of the two points do not reach the mean.
    m_mean = {m_old.x, m_old.y, m_old.z, 0, m_old.info};
    KxObjectTypes::CompleteInfo(&m_mean.info, m_new.info);
    if (HasPosition(m_old.validity) && HasPosition(m_new.validity)) {
        m_mean.x = (m_old.x + m_new.x) / 2;
        m_mean.y = (m_old.y + m_new.y) / 2;
        // Differences are new minus old and are set only where both points have the quantity:
        // heights 100.00 and 100.04 give a mean of 100.02 and a difference of 0.04.
        SetTextOf(kDiffRow, KxPointArray::FormatX(m_new.x - m_old.x, kPosition, 0, u'.', 0));
        SetTextOf(kDiffRow + 1, KxPointArray::FormatY(m_new.y - m_old.y, kPosition, 0, u'.', 0));
    } else if (HasPosition(m_new.validity)) {
        m_mean.x = m_new.x;
        m_mean.y = m_new.y;
    }
    if (HasPosition(m_old.validity) || HasPosition(m_new.validity))
        m_mean.validity |= kPosition;
    if (HasHeightMultiPointDialog(m_old.validity) && HasHeightMultiPointDialog(m_new.validity)) {
        m_mean.z = (m_old.z + m_new.z) / 2;
        SetTextOf(kDiffRow + 2, KxPointArray::FormatZ(m_new.z - m_old.z, kHeight, 0, u'.', 0));
    } else if (HasHeightMultiPointDialog(m_new.validity)) {
        m_mean.z = m_new.z;
    }
    if (HasHeightMultiPointDialog(m_old.validity) || HasHeightMultiPointDialog(m_new.validity))
        m_mean.validity |= kHeight;
}

void KxMultiPointDialog::ShowPoint(const Values& point, int firstId)
{
    SetTextOf(firstId, KxPointArray::FormatX(point.x, point.validity, 0, u'.', 0));
    SetTextOf(firstId + 1, KxPointArray::FormatY(point.y, point.validity, 0, u'.', 0));
    SetTextOf(firstId + 2, KxPointArray::FormatZ(point.z, point.validity, 0, u'.', 0));
}

const KxMultiPointDialog::Values& KxMultiPointDialog::Source(int choice) const
{
    if (choice == kChoiceOld)
        return m_old;
    return choice == kChoiceNew ? m_new : m_mean;
}

// ---- dialog ---------------------------------------------------------------------------------------------

bool KxMultiPointDialog::OnInitDialog()
{
    m_nPosition = kChoiceNew;
    m_nHeight = kChoiceNew;
    m_bProtocol = 0;
    LoadINI(QStringLiteral("RADIO"), &m_nPosition);
    LoadINI(QStringLiteral("ZSEL"), &m_nHeight);
    LoadINI(QStringLiteral("LIST"), &m_bProtocol);
    LoadINI(2, QStringLiteral("MultiplePointDialog"));
    // Settings from another version may hold choices this dialog does not have.
    if (m_nPosition < kChoiceOld || m_nPosition > kChoiceRename)
        m_nPosition = kChoiceNew;
    if (m_nHeight < kChoiceOld || m_nHeight > kChoiceMean)
        m_nHeight = kChoiceNew;
    // The mean has to be known before the two checks below. It is not available when neither point
    // has the quantity, and a stored choice of it then falls back to the new point.
    ComputeMean();
    if (!HasPosition(m_mean.validity) && m_nPosition == kChoiceMean)
        m_nPosition = kChoiceNew;
    if (!HasHeightMultiPointDialog(m_mean.validity) && m_nHeight == kChoiceMean)
        m_nHeight = kChoiceNew;
    KxDialog::OnInitDialog();
    SetWindowText(kxw::Format(kxpoints::Text(5431), m_strName));
    ShowPoint(m_old, kOldRow);
    ShowPoint(m_new, kNewRow);
    ShowPoint(m_mean, kMeanRow);
    if (auto* name = GetDlgItemAs<Edit>(kName))
        name->SetLimitText(KxPointArray::GetNameMaxLen());
    if (Ctrl* mean = GetDlgItem(kPositionMean))
        mean->EnableWindow(HasPosition(m_mean.validity));
    if (Ctrl* meanHeight = GetDlgItem(kHeightMean))
        meanHeight->EnableWindow(HasHeightMultiPointDialog(m_mean.validity));
    // This reads the choices back from the controls, so it has to follow the base class call that
    // brings them there.
    UpdateControls();
    return true;
}

void KxMultiPointDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Radio(dx, kPositionOld, m_nPosition);
    DDX_Radio(dx, kHeightOld, m_nHeight);
    DDX_Text(dx, kName, m_strNewName);
    DDX_Check(dx, kBoth, m_bBoth);
    DDX_Check(dx, kProtocol, m_bProtocol);
}

void KxMultiPointDialog::ReadChoices()
{
    m_nPosition = GetRadioOf(kPositionOld);
    m_nHeight = GetRadioOf(kHeightOld);
    m_bBoth = GetCheckOf(kBoth);
}

// Tells whether the height may be chosen apart from the position, and shows or hides its radios to
// match. Two full points must differ by more than the tolerance in both position and height; if
// both have heights but a position is missing, the height difference alone counts; otherwise
// exactly one point must have a height. With tolerances of 0.001, offsets of 0.003 and 0.004 make
// a distance of 0.005, so a height difference of 0.02 shows the radios; at equal positions they
// stay hidden.
bool KxMultiPointDialog::ShowHeightChoice()
{
    bool show = false;
    if (m_nPosition >= kChoiceOld && m_nPosition <= kChoiceMean) {
        const double heightDiff = std::fabs(m_new.z - m_old.z);
        const bool oldFull = HasPosition(m_old.validity) && HasHeightMultiPointDialog(m_old.validity);
        const bool newFull = HasPosition(m_new.validity) && HasHeightMultiPointDialog(m_new.validity);
        if (oldFull && newFull)
            show = std::hypot(m_new.x - m_old.x, m_new.y - m_old.y) > Tolerance(0) && heightDiff > Tolerance(1);
        else if (HasHeightMultiPointDialog(m_old.validity) && HasHeightMultiPointDialog(m_new.validity))
            show = heightDiff > Tolerance(1);
        else
            show = HasHeightMultiPointDialog(m_old.validity) != HasHeightMultiPointDialog(m_new.validity);
    }
    for (int id = kHeightOld; id <= kHeightMean; ++id)
        if (Ctrl* radio = GetDlgItem(id))
            radio->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
    return show;
}

void KxMultiPointDialog::UpdateControls()
{
    ReadChoices();
    const bool rename = m_nPosition == kChoiceRename;
    // Keeping both belongs to renaming, so leaving that choice clears the check; otherwise the
    // hidden box would still count in OnAll.
    if (!rename && m_bBoth) {
        m_bBoth = 0;
        SetCheckOf(kBoth, 0);
    }
    const bool bothShown = rename && m_nMode == 0;
    if (Ctrl* name = GetDlgItem(kName))
        name->EnableWindow(rename && !m_bBoth);
    if (Ctrl* both = GetDlgItem(kBoth))
        both->ShowWindow(bothShown ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (Ctrl* protocol = GetDlgItem(kProtocol))
        protocol->ShowWindow(bothShown && m_bBoth ? kxm::SW_HIDE : kxm::SW_SHOW);
    const bool heightShown = ShowHeightChoice();
    // Only old, new and keeping both can be applied to all, since OnAll has no follow mode for the
    // mean or a single new name. While the height radios are shown, the height must come from the
    // same point too: position new with height old hides the button.
    const bool allFits = m_nPosition == kChoiceOld || m_nPosition == kChoiceNew || (rename && m_bBoth);
    if (Ctrl* all = GetDlgItem(kAll))
        all->ShowWindow((!heightShown || m_nHeight == m_nPosition) && allFits ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxMultiPointDialog::OnChoice(unsigned id)
{
    UpdateControls();
    if (id == kPositionRename)
        GotoDlgCtrl(kName, 0);
}

void KxMultiPointDialog::OnBoth()
{
    if (GetCheckOf(kBoth)) {
        // The radios are set one by one so that exactly one is checked. This has to precede
        // UpdateControls, which clears the check for both unless renaming is chosen.
        for (int id = kPositionOld; id <= kPositionRename; ++id)
            SetCheckOf(id, id == kPositionRename ? 1 : 0);
        SetTextOf(kName, m_strName);
    }
    UpdateControls();
}

void KxMultiPointDialog::OnAll()
{
    ReadChoices();
    // The follow mode is counted from the mode passed in: from 0, old gives 1, new gives 2 and
    // keeping both gives 3; OnCancel gives 4. It is set before OnOK, which closes the dialog.
    if (!m_bBoth || m_nMode != 0) {
        if (m_nPosition == kChoiceOld)
            m_nFollowMode = m_nMode + 1;
        else if (m_nPosition == kChoiceNew)
            m_nFollowMode = m_nMode + 2;
    } else {
        m_nFollowMode = 3;
    }
    OnOK();
}

bool KxMultiPointDialog::Decide()
{
    if (m_nPosition == kChoiceRename) {
        const bool keepBoth = m_bBoth && m_nMode == 0;
        char16_t given[KxPointArray::kNameLength];
        char16_t edited[KxPointArray::kNameLength];
        // The names are compared in stored form, not as typed, so a difference that normalising
        // removes does not count as a new name.
        StoredName(m_strName, given);
        StoredName(m_strNewName, edited);
        const bool differs = KxPointArray::CompareName(given, edited, KxPointArray::kNameLength) != 0;
        if (!differs && !keepBoth) {
            Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
            GotoDlgCtrl(kName, 0);
            return false;
        }
        // A new name must be one the store can keep: the message names what is wrong with it.
        if (!keepBoth && !KxPointArray::CheckName(m_strNewName.trimmed(), 1, KxFeedback::Default())) {
            GotoDlgCtrl(kName, 0);
            return false;
        }
        m_nDecision = keepBoth ? kKeepBoth : kRename;
        m_nHeightInForce = m_nPosition;
    } else {
        // A hidden height radio has no say: the height then follows the position. Position old (0)
        // with a hidden height setting of new (1) gives 0 and keeps the old point; with the radios
        // shown it gives 1 and the mixed values are taken.
        m_nHeightInForce = ShowHeightChoice() ? m_nHeight : m_nPosition;
        m_nDecision = m_nPosition == kChoiceOld && m_nHeightInForce == kChoiceOld ? kKeepOld : kTakeValues;
    }
    if (m_nDecision == kKeepBoth)
        m_bProtocol = 0;
    return true;
}

void KxMultiPointDialog::OnOK()
{
    if (!UpdateData(true) || !Decide())
        return;
    SaveINI(1);
    EndDialog(IDOK);
}

void KxMultiPointDialog::OnCancel()
{
    m_nFollowMode = m_nMode + 4;
    KxDialog::OnCancel();
}

unsigned KxMultiPointDialog::GetResultPoint(char16_t name[16], double* x, double* y, double* z,
                                            tag_OBJINFO* info) const
{
    // The name is written for every decision. The other outputs are set only for kTakeValues;
    // otherwise they stay untouched and 0 comes back.
    StoredName(m_strNewName, name);
    if (m_nDecision != kTakeValues)
        return 0;
    const Values& position = Source(m_nPosition);
    *x = position.x;
    *y = position.y;
    *z = position.z;
    *info = position.info;
    if (m_nHeightInForce == m_nPosition)
        return position.validity;
    // Only z and the height bits are exchanged: with the position from the new point and the
    // height from the old, x, y and the object info stay those of the new one.
    const Values& height = Source(m_nHeightInForce);
    *z = height.z;
    // The position source keeps its other marks (terrain-model or network point).
    return (position.validity & ~kHeight) | (height.validity & kHeight);
}

// The ranges repeat the template's radio ids as plain numbers; a radio added outside them would
// not reach UpdateControls.
KXW_MAP(KxMultiPointDialog, KxDialog)
    .onControlRange(kxm::BN_CLICKED, 5441, 5444, &KxMultiPointDialog::OnChoice)
    .onControlRange(kxm::BN_CLICKED, 5450, 5452, &KxMultiPointDialog::OnChoice)
    .onControl(kxm::BN_CLICKED, 5448, &KxMultiPointDialog::OnBoth)
    .onControl(kxm::BN_CLICKED, 5449, &KxMultiPointDialog::OnAll);
