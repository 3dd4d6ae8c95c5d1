// KxPointEntryDialog1: the window of the point entry by grid coordinates, its settings, clicks and commit.

#include "ptedit/ui/KxPointEntryDialog1.h"

#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxSliderCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "ptedit/KxPointEntryCommit.h"


namespace kxpointentrydialog1
{
// Section under which this dialog's size, table layout and last coordinates are kept.
const QString kSection = QStringLiteral("EditPointDialog1");
/// The first five titles of the point directory; their widths are the columns' widths.
const QString kTitles = QString::fromUtf8("Punktname           |Rechtswert   |Hochwert     |Höhe     |Code   ");
// Starting coordinates for the case that neither the settings nor a last point of the project
// supply any.
const QString kDefaultX = QStringLiteral("3512345.123");
const QString kDefaultY = QStringLiteral("5853920.029");
// A bracketed position has to fit as well: "(3512345.123)" has exactly 13 characters.
constexpr int kEastLength = 13;
constexpr int kNorthLength = 13;
constexpr int kHeightLength = 12;

// Each bracket is removed on its own, so a half-edited text such as "(3512345" also loses the one
// it has. One pair at most is taken off.
QString Unbracketed(QString text)
{
    text = text.trimmed();
    if (text.startsWith(u'(')) text.remove(0, 1);
    if (text.endsWith(u')')) text.chop(1);
    return text;
}
} // namespace kxpointentrydialog1

KXW_REGISTER_RESOURCES(KxPointEntryDialog1)
{
    using D = KxPointEntryDialog1;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Punkteingabe")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(280, 214)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(D::kTableId, kxw::Kind::ListView)
                    .at(7, 7, 266, 100)
                    .group(D::kGroupId, u"")
                    .at(7, 110, 266, 64)
                    .label(D::kNameLabelId, u"&Punktname")
                    .at(14, 122, 60, 8)
                    .edit(D::kNameId)
                    .at(14, 132, 60, 12)
                    .label(D::kEastLabelId, u"&Rechtswert")
                    .at(80, 122, 62, 8)
                    .edit(D::kEastId)
                    .at(80, 132, 62, 12)
                    .label(D::kNorthLabelId, u"&Hochwert")
                    .at(148, 122, 62, 8)
                    .edit(D::kNorthId)
                    .at(148, 132, 62, 12)
                    .label(D::kHeightLabelId, u"Höhe")
                    .at(216, 122, 50, 8)
                    .edit(D::kHeightId)
                    .at(216, 132, 50, 12)
                    .placeholder(D::kEastSliderId, kxw::Kind::Slider)
                    .at(80, 146, 62, 10)
                    .placeholder(D::kNorthSliderId, kxw::Kind::Slider)
                    .at(148, 146, 62, 10)
                    .check(D::kValidId, u"&Lage gültig")
                    .at(216, 147, 56, 10)
                    .button(D::kObjectTypeId, u"&Objektart...")
                    .at(14, 156, 60, 14)
                    .label(D::kPreviewId, u"")
                    .at(80, 159, 130, 8)
                    .defButton(D::kNextId, u">>")
                    .at(232, 156, 34, 14)
                    .end()
                    .check(D::kListId, u"&Protokoll erstellen (neue Punkte)")
                    .at(7, 182, 160, 10)
                    .button(IDOK, u"Ü&bernehmen")
                    .at(223, 193, 50, 14));
    // The task is created by its class name. The dialog needs a project to add points to, so a
    // call without one gives null.
    KxProjectDialogFamily::Register(QStringLiteral("KxPointEntryDialog1"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxPointEntryDialog1(static_cast<kxw::Wnd*>(call.view), call.project) : nullptr;
    });
}

// The base class has an empty map, so its handlers are connected here. The four edit fields share
// OnEntryChanged, which rebuilds the whole line and need not know which field changed.
KXW_MAP(KxPointEntryDialog1, KxPointEntryDialog)
    .onCommand(KxPointEntryDialog::kNextId, &KxPointEntryDialog1::OnNext)
    .onCommand(KxPointEntryDialog::kObjectTypeId, &KxPointEntryDialog1::OnObjectType)
    .onCommand(KxPointEntryDialog::kValidId, &KxPointEntryDialog1::OnValidToggled)
    .on(kxm::WM_HSCROLL, &KxPointEntryDialog1::OnHScroll)
    .onControl(kxm::EN_CHANGE, KxPointEntryDialog::kNameId, &KxPointEntryDialog1::OnEntryChanged)
    .onControl(kxm::EN_CHANGE, KxPointEntryDialog::kEastId, &KxPointEntryDialog1::OnEntryChanged)
    .onControl(kxm::EN_CHANGE, KxPointEntryDialog::kNorthId, &KxPointEntryDialog1::OnEntryChanged)
    .onControl(kxm::EN_CHANGE, KxPointEntryDialog::kHeightId, &KxPointEntryDialog1::OnEntryChanged)
    .on(kxm::ListClick, &KxPointEntryDialog1::OnListClick)
    .on(kxm::ListChanged, &KxPointEntryDialog1::OnItemChanged);

KxPointEntryDialog1::KxPointEntryDialog1(kxw::Wnd* parent, KxCoorBase* project)
    : KxPointEntryDialog(kTemplateId, parent, project)
{
    // The window is made here and not in the base constructor, because virtual calls made during
    // base construction would not reach this class's overrides, and the slider edits would not
    // exist yet.
    Create(kTemplateId, parent);
}

KxPointEntryDialog1::~KxPointEntryDialog1() = default;

// Defaults and the current window size are assigned first, so a key missing from the settings can
// leave a usable value. The section name comes with the last call, after the keys have been named.
void KxPointEntryDialog1::LoadSettings()
{
    m_strX = kxpointentrydialog1::kDefaultX;
    m_strY = kxpointentrydialog1::kDefaultY;
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(QStringLiteral("COLWIDTHS"), &m_strColumnWidths);
    LoadINI(QStringLiteral("LIST"), &m_nList);
    LoadINI(QStringLiteral("X"), &m_strX);
    LoadINI(QStringLiteral("Y"), &m_strY);
    LoadINI(QStringLiteral("Z"), &m_strZ);
    KxTaskDialog::LoadINI(1, kxpointentrydialog1::kSection);
}

void KxPointEntryDialog1::SetUpBands()
{
    // Three bands from top to bottom: the table, the entry group, and the row with the list check
    // box and the OK button. A control added to the template has to join one of them to take part
    // in resizing.
    const int table = AddResizingBand(2);
    AddResizingCtrl(table, kTableId, 2);
    const int entry = AddResizingBand(0);
    for (const unsigned id :
         {unsigned(kGroupId), unsigned(kNameLabelId), unsigned(kEastLabelId), unsigned(kNorthLabelId),
          unsigned(kHeightLabelId), unsigned(kNameId), unsigned(kEastId), unsigned(kNorthId), unsigned(kHeightId),
          unsigned(kValidId), unsigned(kEastSliderId), unsigned(kNorthSliderId), unsigned(kObjectTypeId),
          unsigned(kPreviewId), unsigned(kNextId)})
        AddResizingCtrl(entry, id, 1);
    const int bottom = AddResizingBand(0);
    AddResizingCtrl(bottom, kListId, 1);
    AddResizingCtrl(bottom, IDOK, 1);
}

bool KxPointEntryDialog1::OnInitDialog()
{
    LoadSettings();
    SetUpBands();
    KxPointEntryCommit::PointTexts last;
    // The last point of the project takes precedence over the saved coordinates, so entry
    // continues where the project ends. Without such a point the values from LoadSettings stay.
    if (m_pBase && KxPointEntryCommit::LastPoint(*m_pBase, last)) {
        m_strName = last.name;
        m_strX = last.x;
        m_strY = last.y;
        m_strZ = last.z;
    }
    // Validity is read from the coordinate texts, so it has to be worked out after their final
    // source is known and before the base class initialises the controls.
    m_bValid = KxPointArray::GetValidity(reinterpret_cast<const char16_t*>(m_strX.utf16()),
                                         reinterpret_cast<const char16_t*>(m_strY.utf16())) == 3;
    KxObjectTypes::ResetObjInfo(&m_info);
    WithoutUpdates([this] { KxTaskDialog::OnInitDialog(); });
    SetSize(m_nWidth, m_nHeight);
    CreateSliderEdits();
    // The texts are written after CreateSliderEdits has taken over the two coordinate fields, and
    // without notifications, as the table to mirror them into does not exist yet.
    WithoutUpdates([this] {
        SetDlgItemText(kNameId, m_strName);
        SetDlgItemText(kEastId, m_strX);
        SetDlgItemText(kNorthId, m_strY);
        SetDlgItemText(kHeightId, m_strZ);
    });
    double factor = 1.0;
    const QString titles = WithAttributeTitles(kxpointentrydialog1::kTitles, false, &factor);
    // A saved factor replaces the one computed from the title lengths, so a width set by the user
    // survives. Zero or less means that none was saved.
    if (m_dFactor > 0.0) factor = m_dFactor;
    // Lengths are given for the name and the three coordinates, and CreateTable fills up the rest
    // with 0.
    CreateTable(titles, factor, WithAttributeTitles(kxpointentrydialog1::kTitles, true, nullptr),
                {KxPointArray::GetNameMaxLen(), kxpointentrydialog1::kEastLength, kxpointentrydialog1::kNorthLength,
                 kxpointentrydialog1::kHeightLength},
                QStringLiteral("EnterPoints"));
    // Without a table the rest of the setup has nothing to work on, and returning true leaves the
    // initial focus to the dialog.
    if (!m_pList) return true;
    m_pList->SetColumnWidths(m_strColumnWidths);
    m_pList->AllowDragging();
    LimitField(kNameId, KxPointArray::GetNameMaxLen());
    LimitField(kEastId, kxpointentrydialog1::kEastLength);
    LimitField(kNorthId, kxpointentrydialog1::kNorthLength);
    LimitField(kHeightId, kxpointentrydialog1::kHeightLength);
    AttachNextTip();
    // On the still empty table this appends the first row: it proposes a name following m_strName
    // and keeps the coordinates just written. It therefore needs both the filled fields and the
    // table.
    OnNext();
    // Appending a row does not refresh the object type text, so it is shown once here.
    ShowObjectType();
    GotoCtrl(kNameId, 0, 0, 0);
    // False tells the dialog manager that the focus has already been set, here to the name field.
    return false;
}

void KxPointEntryDialog1::CreateSliderEdits()
{
    m_pEastSlider = std::make_unique<KxSliderCtrl>();
    m_pNorthSlider = std::make_unique<KxSliderCtrl>();
    // The sliders take the place of the template's placeholders before the edits are created,
    // because each edit is handed its slider.
    ReplaceControl(kEastSliderId, m_pEastSlider.get());
    ReplaceControl(kNorthSliderId, m_pNorthSlider.get());
    m_eastEdit.Create(kEastId, this, m_pEastSlider.get());
    m_northEdit.Create(kNorthId, this, m_pNorthSlider.get());
}

void KxPointEntryDialog1::OnHScroll(kxw::WPARAM, kxw::LPARAM lParam)
{
    // Both sliders send the same message, and the window handle in lParam tells which of them
    // moved.
    if (m_pEastSlider && lParam == m_pEastSlider->GetSafeHwnd().toLParam()) m_eastEdit.UpdateScroll();
    if (m_pNorthSlider && lParam == m_pNorthSlider->GetSafeHwnd().toLParam()) m_northEdit.UpdateScroll();
}

void KxPointEntryDialog1::DoDataExchange(kxw::DataExchange& dx)
{
    KxPointEntryDialog::DoDataExchange(dx);
    // OnOK reads both check boxes through this exchange, so m_nList is up to date when the rows
    // are committed.
    kxw::DDX_Check(dx, kValidId, m_bValid);
    kxw::DDX_Check(dx, kListId, m_nList);
}

void KxPointEntryDialog1::OnValidToggled()
{
    const int checked = IsDlgButtonChecked(kValidId) ? 1 : 0;
    // Equal states mean the texts already fit. Continuing would put a second pair of brackets
    // around a position that has one.
    if (checked == m_bValid) return;
    QString east = GetDlgItemText(kEastId);
    QString north = GetDlgItemText(kNorthId);
    // A row has no column for validity, so the state is carried by the coordinate text itself.
    // Clearing the box turns "3512345.123" into "(3512345.123)", and ticking it again takes the
    // brackets off.
    if (checked) {
        east = kxpointentrydialog1::Unbracketed(east);
        north = kxpointentrydialog1::Unbracketed(north);
    } else {
        east = u'(' + east.trimmed() + u')';
        north = u'(' + north.trimmed() + u')';
    }
    // Both fields change silently and are then mirrored once, so the row does not pass through a
    // state with one coordinate bracketed and the other not.
    WithoutUpdates([&] {
        SetDlgItemText(kEastId, east);
        SetDlgItemText(kNorthId, north);
    });
    m_bValid = checked;
    OnEntryChanged();
}

int KxPointEntryDialog1::CatchCoords(double x, double y, double, unsigned flags)
{
    // Returning 0 reports the position as not taken. This also holds while the dialog is writing
    // its own fields.
    if (flags != 1 || !m_bUpdate) return 0;
    KxRect extent;
    // A position is accepted when the project has an extent or the entered rows have one. With
    // neither, the dialog beeps and leaves the fields alone.
    if ((!m_pBase || !m_pBase->GetMinMaxBox(&extent, 0, 0, 0)) && m_rcMinMax.IsRectEmpty()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return 0;
    }
    // The picked position keeps the state of the check box. 3 is the same value that GetValidity
    // returns for a valid pair.
    const std::uint32_t validity = m_bValid ? 3u : 0u;
    WithoutUpdates([&] {
        SetDlgItemText(kEastId, KxPointArray::FormatX(x, validity, 0, u'.', 0));
        SetDlgItemText(kNorthId, KxPointArray::FormatY(y, validity, 0, u'.', 0));
    });
    // One call after both texts are set puts the complete position into the current row.
    OnEntryChanged();
    NotifyChanged(0, nullptr);
    return 1;
}

void KxPointEntryDialog1::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    // Without a table the factor and column widths loaded at the start are kept and saved again.
    if (m_pList) {
        m_dFactor = m_pList->GetFactor();
        m_strColumnWidths = m_pList->GetColumnWidths();
    }
    SaveINI(1);
}

void KxPointEntryDialog1::OnOK()
{
    // The order matters: the check boxes are read first, then the names are tested, and a refused
    // name ends the attempt with its row loaded and nothing added.
    if (!UpdateData(true) || !CheckNames() || !m_pBase) return;
    const KxPointEntryCommit::Outcome outcome =
        KxPointEntryCommit::AddGridRows(*m_pBase, Rows(), m_nList != 0, Reports(), Feedback());
    // A row refused by the commit is treated like a refused name: it is selected and loaded, and
    // the dialog stays open for the correction.
    if (outcome.refusedRow >= 0) {
        m_pList->SetCurSel(outcome.refusedRow);
        LineToEntry(outcome.refusedRow);
        GotoCtrl(kNameId, 0, 0, 0);
        return;
    }
    // The coordinates from the commit are saved as the next starting values. If nothing was added,
    // the earlier ones remain.
    if (outcome.added > 0) {
        m_strX = outcome.x;
        m_strY = outcome.y;
        m_strZ = outcome.z;
    }
    EndTask();
    // Window size and column widths are read from the live controls, so saving has to come before
    // the base class closes the dialog.
    SaveSettings();
    KxTaskDialog::OnOK();
}
