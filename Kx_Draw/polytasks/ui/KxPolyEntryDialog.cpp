// KxPolyEntryDialog: the point entry by names of the polyline dialog, its check of each input and its hand-over.

#include "polytasks/ui/KxPolyEntryDialog.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "ptselect/KxPointNameList.h"
#include "utilities/KxFeedback.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace kxpolyentrydialog
{
// Gathers point names for a line in two stages. The input line arrives in m_strNames, AddInput
// checks it entry by entry and appends it to m_strCollected, and OnTakeOver copies the collected
// text back into m_strNames just before the dialog ends. Enter drives both stages: a filled line
// is added, an empty one finishes. The handlers that need the project return at once while m_pBase
// is null, and AddInput relies on that test having been made by its caller.
const QString kModule = QStringLiteral("NameDlg");
constexpr unsigned kOkTipText = 11170;
constexpr unsigned kSelectedTipText = 11172;
constexpr unsigned kToolBarBitmap = 11170;
constexpr unsigned kInfoPicture = 1090;
constexpr int kMinBarHeight = 24;
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;                           // child, visible
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0800u | 0x0040u | 0x0008u | 0x0004u; // tips, flat

/// One button of 16 x 15 pixels: a selection frame with an arrow into the line.
QImage ToolBarImage()
{
    QImage image(16, 15, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(1, 1, 9, 8);
    painter.setPen(QPen(Qt::black, 1));
    painter.fillRect(3, 3, 2, 2, Qt::red);
    painter.fillRect(7, 5, 2, 2, Qt::red);
    painter.drawLine(8, 12, 14, 12);
    painter.drawLine(12, 10, 14, 12);
    painter.drawLine(12, 14, 14, 12);
    return image;
}

/// The runs between the semicolons of the text that hold more than blanks, as start and length.
std::vector<std::pair<qsizetype, qsizetype>> Entries(const QString& text)
{
    // The offsets refer to the untrimmed text, so a caller can select the same run in the edit
    // field. "P1; ;P3" gives (0, 2) and (5, 2); the blank run at 3 is dropped.
    std::vector<std::pair<qsizetype, qsizetype>> entries;
    qsizetype start = 0;
    // After the last run start becomes size + 1, which ends the loop. A trailing semicolon leaves
    // start equal to size, and that empty run is skipped.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u';', start);
        if (end < 0) end = text.size();
        if (!text.mid(start, end - start).trimmed().isEmpty()) entries.emplace_back(start, end - start);
        start = end + 1;
    }
    return entries;
}
} // namespace kxpolyentrydialog

KXW_REGISTER_RESOURCES(KxPolyEntryDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxpolyentrydialog::kOkTipText), QString::fromUtf8("Nächste Eingabe"));
    r.AddString(module, int(KxPolyEntryDialog::kInvalidEntryText),
                QStringLiteral("Es wird der Name eines existierenden Punktes (ggf. mit '?' oder '*') oder ein "
                               "Punktbereich 'P1-P2' erwartet. Im Punktbereich muss mindestens ein Punkt liegen. "
                               "Mehrere Eingaben werden durch Semikolon getrennt."));
    r.AddString(module, int(kxpolyentrydialog::kSelectedTipText), QString::fromUtf8("Punktauswahl übernehmen"));
    r.Add(module, kxw::ResourceType::Bitmap, int(kxpolyentrydialog::kToolBarBitmap), kxpolyentrydialog::ToolBarImage());
    using D = KxPolyEntryDialog;
    r.AddDialog(module,
                kxw::Dlg(D::kTemplateId, u"Linienpunkte eingeben")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(150, 150)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont)
                    .label(-1, u"Namen")
                    .at(7, 4, 136, 8)
                    .edit(D::kNamesId, QString(),
                          kxw::tpl::Style(kxw::ws::EsMultiLine | kxw::ws::EsAutoVScroll) |
                              kxw::tpl::NoStyle(kxw::ws::EsAutoHScroll))
                    .at(7, 14, 136, 36)
                    .label(-1, u"Eingabe")
                    .at(7, 54, 60, 8)
                    .label(D::kBarId, u"Bar", kxw::tpl::Hidden)
                    .at(7, 64, 16, 16)
                    .edit(D::kInputId)
                    .at(26, 66, 92, 12)
                    .defButton(IDOK, u">>")
                    .at(121, 65, 22, 14)
                    .label(-1, QStringLiteral("Geben Sie einen einzelnen Punkt, einen Bereich (von-bis) oder eine "
                                              "Maske (z.B. 4?) ein. Nach jeder Eingabe ENTER drücken."))
                    .at(7, 84, 136, 40)
                    .button(D::kTakeOverId, QString::fromUtf8("Ü&bernehmen"))
                    .at(83, 130, 60, 14));
}

KXW_MAP(KxPolyEntryDialog, KxNameEntryDialog)
    .onCommand(KxPolyEntryDialog::kTakeOverId, &KxPolyEntryDialog::OnTakeOver)
    .onCommand(KxPolyEntryDialog::kSelectedId, &KxPolyEntryDialog::OnSelectedPoints)
    .onControl(kxm::EN_CHANGE, KxPolyEntryDialog::kInputId, &KxPolyEntryDialog::OnEntryChanged);

KxPolyEntryDialog::KxPolyEntryDialog(const QPoint& position, KxCoorBase* project, kxw::Wnd* owner, kxw::Wnd* view)
    : KxNameEntryDialog(kTemplateId, project, view), m_position(position)
{
    // Entry id and owner are set before Create, so whatever runs while the window is being made
    // already finds them.
    m_nEntryId = kInputId;
    SetOwnerWnd(owner);
    Create(kTemplateId, view);
}

KxPolyEntryDialog::~KxPolyEntryDialog()
{
    // CreateToolBar can return early, so there may be no bar window to destroy.
    if (m_toolBar.IsWindow()) m_toolBar.DestroyWindow();
}

KxFeedback& KxPolyEntryDialog::Feedback()
{
    // The pointer is borrowed and not deleted here; a feedback that was set must live as long as
    // the dialog may show messages.
    return m_pFeedback ? *m_pFeedback : KxFeedback::Default();
}

bool KxPolyEntryDialog::OnInitDialog()
{
    const QRect own = GetWindowRect();
    // Only the place changes; width and height stay as the template made them.
    MoveWindow(m_position.x(), m_position.y(), own.width(), own.height());
    KxNameEntryDialog::OnInitDialog();
    CreateToolBar();
    std::int64_t selected = 0;
    if (m_pBase) selected = m_pBase->GetSelPointCount();
    // The button needs at least two selected points. Without a project the count stays 0 and the
    // button is disabled.
    if (QAction* button = m_toolBar.FindButton(kSelectedId)) button->setEnabled(selected >= 2);
    if (kxw::Wnd* ok = GetDlgItem(IDOK); ok && ok->GetWidget())
        ok->GetWidget()->setToolTip(kxw::LoadString(kxpolyentrydialog::kOkTipText));
    GotoDlgCtrl(kInputId, 0);
    return true;
}

void KxPolyEntryDialog::CreateToolBar()
{
    kxw::Wnd* placeholder = GetDlgItem(kBarId);
    if (!placeholder) return;
    // The hidden label only marks the place of the bar. Its rectangle has to be read before it is
    // destroyed, and it has to go before the bar is created because both use kBarId.
    QRect place = ScreenToClient(placeholder->GetWindowRect());
    place.setHeight(std::max(place.height(), kxpolyentrydialog::kMinBarHeight));
    placeholder->DestroyWindow();
    if (!m_toolBar.CreateEx(this, kxpolyentrydialog::kBarCtrlStyle, kxpolyentrydialog::kBarStyle, kBarId)) return;
    m_toolBar.MoveWindow(place);
    m_toolBar.AddBitmaps(KxToolBar::Normal, kxpolyentrydialog::kToolBarBitmap, 0, QColor(Qt::white));
    m_toolBar.SetButtons(QList<uint>{uint(kSelectedId)});
    m_toolBar.AdaptSize();
    // The tip is the part of the string before the first line break; a string without one is used
    // whole.
    if (QAction* button = m_toolBar.FindButton(kSelectedId))
        button->setToolTip(kxw::LoadString(kxpolyentrydialog::kSelectedTipText).section(u'\n', 0, 0));
}

void KxPolyEntryDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxNameEntryDialog::DoDataExchange(dx);
    // The collected names travel both ways: UpdateData(true) reads the field back into
    // m_strCollected, so a changed list must be written out with UpdateData(false) before the next
    // read, or it is lost.
    kxw::DDX_Text(dx, kNamesId, m_strCollected);
}

bool KxPolyEntryDialog::AddInput()
{
    // Expects a project and an m_strNames freshly read by UpdateData(true), as both callers
    // provide.
    const KxPointNameList names(*m_pBase);
    // All entries are checked before anything is changed, so a refused input leaves both the
    // collected names and the input line as they were.
    for (const auto& [start, length] : kxpolyentrydialog::Entries(m_strNames)) {
        if (names.IsValidEntry(m_strNames.mid(start, length))) continue;
        GotoDlgCtrl(kInputId, 0);
        // Marks the refused entry for correction. In "P1;XX;P3" with XX unknown the run is (3, 2),
        // so characters 3 up to 5 are selected.
        if (auto* input = GetDlgItemAs<kxw::Edit>(kInputId))
            input->SetSel(static_cast<int>(start), static_cast<int>(start + length));
        Feedback().Ask(kxpolyentrydialog::kModule, kTemplateId, kxpolyentrydialog::kInfoPicture, 0, kInvalidEntryText);
        return false;
    }
    // The input is appended as typed, with its own semicolons: "P1" and then "4?;7" become
    // "P1;4?;7". The separator is left out for the first input, so the list does not start with
    // one.
    m_strCollected = m_strCollected.isEmpty() ? m_strNames : m_strCollected + u';' + m_strNames;
    if (auto* input = GetDlgItemAs<kxw::Edit>(kInputId)) input->SetSel(0, 0);
    m_strNames.clear();
    // Shows the emptied input line and the longer list in one step.
    UpdateData(false);
    GotoDlgCtrl(kInputId, 0);
    return true;
}

void KxPolyEntryDialog::OnOK()
{
    if (!m_pBase) return;
    UpdateData(true);
    // The base OnOK is not called, so Enter on a filled line leaves the dialog open for the next
    // input.
    if (m_strNames.trimmed().isEmpty()) {
        OnTakeOver();
        return;
    }
    AddInput();
}

void KxPolyEntryDialog::OnTakeOver()
{
    if (!m_pBase) return;
    // Reads the fields itself because the button comes here directly; after OnOK this is merely a
    // second read of the same text.
    UpdateData(true);
    // An input still in the line is added first; a refused one keeps the dialog open with its message.
    if (!m_strNames.trimmed().isEmpty() && !AddInput()) return;
    // With nothing collected the dialog stays open, beeps and moves the focus to ">>".
    if (m_strCollected.trimmed().isEmpty()) {
        GotoDlgCtrl(IDOK, 0);
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    // AddInput has emptied m_strNames, so the collected text must be put there before the dialog
    // ends and the owner asks for the result.
    m_strNames = m_strCollected;
    PostNcDestroy();
}

void KxPolyEntryDialog::OnSelectedPoints()
{
    if (!m_pBase) return;
    std::int64_t count = 0;
    const std::unique_ptr<std::int64_t[]> indices = m_pBase->GetSelIndices(1, 0, &count, 0, 0);
    QStringList names;
    // A null array gives no names, whatever the count says.
    for (std::int64_t i = 0; indices && i < count; ++i)
        names << m_pBase->GetPointName(indices[i], 0).trimmed();
    // Replaces what was typed, in the member and in the field alike. The names are not collected
    // yet; they pass through AddInput on the next Enter or take-over.
    m_strNames = names.join(u';');
    SetTextOf(kInputId, m_strNames);
    GotoDlgCtrl(kInputId, 0);
}

void KxPolyEntryDialog::OnCancel()
{
    // Emptied before the base class ends the dialog, so no name remains to be handed over.
    m_strNames.clear();
    KxNameEntryDialog::OnCancel();
}
