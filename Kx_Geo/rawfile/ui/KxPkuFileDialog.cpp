/*
 * Extends the file dialog with a strip of three point-code controls and turns what was selected
 * into a KxZFileChoice. Registration installs Choose as the answer to KxZFileChoiceDecision, so a
 * load can get its files without knowing the dialogs. OnInitDialog makes room for the strip,
 * creates the controls and only then sets m_initialised, which resizing and data exchange wait
 * for. The flag and the table's file name are shared by the controls, OnPku and GetPkuFile;
 * GetChoice reads them last. Closing takes the added room away again before the base class handles
 * it.
 */
#include "rawfile/ui/KxPkuFileDialog.h"

#include "rawfile/KxFileTypeRegistry.h"
#include "rawfile/KxRawTexts.h"
#include "rawfile/KxZFileChoiceDecision.h"
#include "rawfile/ui/KxNivFileDialog.h"
#include "rawfile/ui/KxRawFileDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

namespace kxpkufiledialog
{
/// The room below the file dialog's controls (dialog units).
constexpr int kExtraDlu = 15;
} // namespace kxpkufiledialog

// The titles and button captions of the raw (6371, 6374) and the levelling file dialog (6560, 6561).
KXW_REGISTER_RESOURCES(KxPkuFileDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 6371, QStringLiteral("Rohmessdaten laden"));
    r.AddString(module, 6374, QStringLiteral("&PKU..."));
    r.AddString(module, 6560, QStringLiteral("Nivellement laden"));
    r.AddString(module, 6561, QStringLiteral("&PKU..."));
    KxDecisionDialogs::Install<KxZFileChoiceDecision>(&KxPkuFileDialog::Choose);
}

namespace kxpkufiledialog
{
// Both dialogs differ only in their type, so one template runs them; on cancel the decision's
// choice keeps its earlier content.
template <class Dialog> bool ChooseIn(KxZFileChoiceDecision& decision)
{
    Dialog dialog;
    dialog.SetFilesOnly(1);
    if (dialog.DoModal() != IDOK)
        return false;
    decision.choice = dialog.GetChoice();
    return true;
}
} // namespace kxpkufiledialog

bool KxPkuFileDialog::Choose(KxZFileChoiceDecision& decision)
{
    return decision.levelling ? kxpkufiledialog::ChooseIn<KxNivFileDialog>(decision)
                              : kxpkufiledialog::ChooseIn<KxRawFileDialog>(decision);
}

// Only a reference to `types` is kept, so the registry must outlive the dialog; the derived
// dialogs pass function-local statics for this.
KxPkuFileDialog::KxPkuFileDialog(const KxFileTypeRegistry& types, unsigned titleId, int pkuCheck,
                                 unsigned pkuCaptionId, unsigned helpId, kxw::Wnd* parent)
    : KxFileDialog(1, QString(), QString(), 0x2, QString(), parent), m_types(types), m_titleId(titleId),
      m_pkuCheck(pkuCheck), m_pkuCaptionId(pkuCaptionId)
{
    m_bAllFiles = 0;
    SetHelpID(helpId);
}

KxPkuFileDialog::~KxPkuFileDialog() = default;

bool KxPkuFileDialog::OnInitDialog()
{
    using namespace kxpkufiledialog;
    m_pTitle = kxw::StringTable::Load(m_titleId);
    m_Flags = kFileMustExist | kAllowMultiSelect;
    m_pFilter.clear();
    // Each type adds a description and a pattern, both closed by "|". The filter index counts from
    // 1 and the registry from 0, so default index 2 becomes filter index 3, the same count that
    // GetChoice returns as the type position.
    for (int index = 0; index < m_types.GetTypeCount(); ++index)
        m_pFilter += m_types.GetFilterDesc(index) + u'|' + m_types.GetFilter(index) + u'|';
    m_nFilterIndex = m_types.GetDefaultIndex() + 1;
    m_pkuFlag = 0;
    LoadINI(QStringLiteral("PKU"), &m_pkuFlag);
    LoadINI(2, QStringLiteral("TachyParameters"));
    // The switch stays off while no point-code table can be loaded.
    KxObjectTypes* objectTypes = KxCoreServices::Get().GetObjectTypes();
    const bool available = objectTypes && objectTypes->InitPkuConvert() != 0;
    if (available)
        m_pkuFileName = objectTypes->GetPkuFileName();
    else
        m_pkuFlag = 0;
    // Taken after the availability check, so without a table the remembered switch is 0 too,
    // whatever was stored.
    m_pkuFlagAtStart = m_pkuFlag;
    const bool result = KxFileDialog::OnInitDialog();
    // The file dialog's rows keep off the strip of the added controls at the bottom; the room for them is added.
    m_sizeBands.m_nBottomReserve = yPixel(kxpkufiledialog::kExtraDlu);
    // The room must be added before the controls are created, as their places are measured from
    // the bottom edge of the enlarged client area.
    ChangeRoom(1);
    CreatePkuControls();
    if (m_pku[0])
        m_pku[0]->EnableWindow(available);
    // From here on OnSize moves the controls by differences to this height. The flag stays false
    // until the controls exist, and UpdateData has to follow it, because DoDataExchange would
    // otherwise skip the point-code fields and leave them unfilled.
    m_lastHeight = GetClientRect().height();
    m_initialised = true;
    UpdateData(false);
    return result;
}

void KxPkuFileDialog::CreatePkuControls()
{
    using namespace kxw::ws;
    const QRect client = GetClientRect();
    const int bottom = client.bottom();
    // The order fixes the index in m_pku (0 check box, 1 button, 2 file field) and the ids
    // m_pkuCheck, + 1 and + 2. OnInitDialog, OnPku and OnSize rely on these indices, the message
    // map and the data exchange on the ids.
    const struct
    {
        kxw::Kind kind;
        int id;
        std::uint32_t style;
        QRect rect;
        QString text;
    } controls[] = {
        {kxw::Kind::Check, m_pkuCheck, Child | Visible | TabStop | BsAutoCheckBox | Disabled,
         QRect(QPoint(xPixel(7), bottom - yPixel(17)), QPoint(xPixel(15), bottom - yPixel(9))),
         kxw::StringTable::Load(m_pkuCaptionId)},
        {kxw::Kind::Button, m_pkuCheck + 1, Child | Visible | TabStop,
         QRect(QPoint(xPixel(18), bottom - yPixel(20)), QPoint(xPixel(62), bottom - yPixel(6))),
         kxw::StringTable::Load(m_pkuCaptionId)},
        {kxw::Kind::Edit, m_pkuCheck + 2, Child | Visible | TabStop | Border | EsAutoHScroll | EsReadOnly,
         QRect(QPoint(xPixel(65), bottom - yPixel(20)), QPoint(client.right() - xPixel(10), bottom - yPixel(6))),
         QString()},
    };
    for (size_t i = 0; i < m_pku.size(); ++i) {
        const auto& c = controls[i];
        auto control = c.kind == kxw::Kind::Edit ? std::unique_ptr<kxw::Ctrl>(std::make_unique<kxw::Edit>())
                                                 : std::unique_ptr<kxw::Ctrl>(std::make_unique<kxw::Button>(c.kind));
        // A control that cannot be created leaves its slot null, which is why m_pku entries are
        // tested before use elsewhere.
        if (!control->CreateCtrl(c.style, c.rect, this, c.id, c.text))
            continue;
        control->SetFont(GetFont());
        // The dialog gets the bare pointer while m_pku keeps ownership; moving the unique_ptr
        // leaves the object's address unchanged.
        AddControl(control.get());
        m_pku[i] = std::move(control);
    }
}

void KxPkuFileDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxFileDialog::DoDataExchange(dx);
    // Data may be exchanged before the strip exists; the base fields are then served alone.
    if (!m_initialised)
        return;
    kxw::DDX_Check(dx, m_pkuCheck, m_pkuFlag);
    kxw::DDX_Text(dx, m_pkuCheck + 2, m_pkuFileName);
}

void KxPkuFileDialog::OnSize(int type, kxw::LPARAM size)
{
    KxDialog::OnSize(type, size);
    if (!m_initialised)
        return;
    const QRect client = GetClientRect();
    // The change in height shifts the strip as a whole: from 400 to 430 pixels, every control
    // moves down by 30 and keeps its distance to the bottom. The file field also follows the right
    // edge, so it alone gets wider.
    const int change = client.height() - m_lastHeight;
    m_lastHeight = client.height();
    for (const auto& control : m_pku) {
        if (!control)
            continue;
        QRect place = ScreenToClient(control->GetWindowRect());
        place.translate(0, change);
        if (control.get() == m_pku[2].get())
            place.setRight(client.right() - xPixel(10));
        control->MoveWindow(place);
    }
}

void KxPkuFileDialog::OnPku()
{
    // The point renaming table in its dialog, whose "&Lade PKU..." chooses the table's file; the table the dialog
    // leaves is in use, and the switch follows whether its file holds anything.
    KxObjectTypes* objectTypes = KxCoreServices::Get().GetObjectTypes();
    if (!objectTypes)
        return;
    // Takes up the current entries first, so that the UpdateData(false) at the end does not put
    // older member values back into the controls.
    UpdateData(true);
    objectTypes->InitPkuConvert(1, KxFeedback::Default());
    m_pkuFileName = objectTypes->GetPkuFileName();
    const QFileInfo info(m_pkuFileName);
    // The switch is set anew, not kept: a table file with content turns it on even if it was off
    // before, an absent or empty one turns it off and disables the check box.
    m_pkuFlag = info.exists() && info.size() > 0 ? 1 : 0;
    if (m_pku[0]) m_pku[0]->EnableWindow(m_pkuFlag != 0);
    UpdateData(false);
}

// `file` receives the name even when the result is 0. A missing or empty file also clears
// m_pkuFlag itself, so the dialog's own state changes with the call.
int KxPkuFileDialog::GetPkuFile(QString& file)
{
    file = m_pkuFileName;
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists() || info.size() < 1)
        m_pkuFlag = 0;
    return m_pkuFlag;
}

KxZFileChoice KxPkuFileDialog::GetChoice()
{
    KxZFileChoice choice;
    // A filter index of 0 or less, meaning no type was picked, falls back to position 1.
    choice.typePosition = m_nFilterIndex > 0 ? m_nFilterIndex : 1;
    unsigned position = GetStartPosition();
    // Two limits end the loop: position 0 after the last path, and the selected count, so the list
    // never gets longer than the selection.
    while (position != 0 && choice.paths.size() < GetSelectedCount())
        choice.paths << GetNextPathName(position);
    choice.pkuMethod = GetPkuFile(choice.pkuFile);
    return choice;
}

// Calls must come in pairs: a second +1 without a -1 between them would make the dialog 15 dialog
// units too high.
void KxPkuFileDialog::ChangeRoom(int sign)
{
    const QSize size = GetDialogSizeForSave();
    SetSize(size.width(), size.height() + sign * yPixel(kxpkufiledialog::kExtraDlu));
}

void KxPkuFileDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    // The file dialog keeps its size without the room of the added controls, so that it opens as large again.
    ChangeRoom(-1);
    // The base class may refuse the input and leave the dialog open; the result is then not IDOK
    // and the room is given back, since the strip is still showing.
    KxFileDialog::OnOK();
    if (GetResult() != IDOK)
        ChangeRoom(1);
}

void KxPkuFileDialog::OnCancel()
{
    // Comes before the base call for the same reason as in OnOK: the size without the strip is the
    // one to keep.
    ChangeRoom(-1);
    KxFileDialog::OnCancel();
}

// The PKU buttons of the raw and the levelling file dialog.
KXW_MAP(KxPkuFileDialog, KxFileDialog)
    .on(kxm::WM_SIZE, &KxPkuFileDialog::OnSize)
    .onControl(kxm::BN_CLICKED, 6372, &KxPkuFileDialog::OnPku)
    .onControl(kxm::BN_CLICKED, 6562, &KxPkuFileDialog::OnPku);
