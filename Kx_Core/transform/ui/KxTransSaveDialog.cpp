/*
 * Stores the caller's transformation in a PARAM.DAT file, appended under a new title or in place
 * of a listed record. ListRecords fills the combo box with the replaceable records and a last
 * entry for a new title; m_offered runs parallel to it without that last entry. On OK,
 * ChooseTarget turns the selection into a record index or −1 and asks where needed, then WriteFile
 * forms the whole content in memory before it opens the file for writing. WriteFile counts records
 * with the same filter as ListRecords, so the two conditions must change together.
 */
#include "transform/ui/KxTransSaveDialog.h"

#include "files/KxFile.h"
#include "files/KxFolders.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "transform/KxCollocation.h"
#include "transform/KxTransformation.h"
#include "transform/ui/KxTransParamFileDialog.h"
#include "utilities/KxFrameworkText.h"

#include <QFileInfo>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxTransSaveDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(6250, u"Transformations-Parameter speichern").font(u"Microsoft Sans Serif", 8)
                    .group(-1, u"Ordner").radio(6252, u"&Lokal", Group | TabStop).radio(6253, u"&Regional")
                        .radio(6254, u"&Global").end()
                    .button(6241, u"&Datei...").edit(6242)
                    .label(6251, u"&Neu >>").combo(6243, TabStop).label(6244, u"")
                    .check(6255, u"&Auch Restklaffenverteilung speichern")
                    .defButton(IDOK, u"OK"));
}

namespace
{
using KxTransParam::kFile;
using KxTransParam::kPath;
using KxTransParam::kTitles;
using KxTransParam::kTypeText;
constexpr int kTitleLabel = 6251;
// The three radio ids must stay consecutive: the message map covers them as a range, and m_nFolder
// is the offset from the first, so 6252 gives 0, 6253 gives 1 and 6254 gives 2.
constexpr int kLocal = 6252;
constexpr int kGlobal = 6254;
constexpr int kResiduals = 6255;
constexpr int kTitleLength = 80;
constexpr unsigned kWarningBeep = 0x30;

QString NewTitle()
{
    return kxframework::Text(6258, QStringLiteral("Neuer Titel..."));
}

QString LabelText(int part)
{
    // One text holds both labels, parted by a bar: part 0 for overwriting, part 1 for a new title.
    // A translation has to keep that order.
    return kxframework::Text(6257, QStringLiteral("&Überschreiben|&Neu >>")).section(u'|', part, part);
}

// Takes the plane part (tx, ty and the plane matrix) of one parameter set into another.
void TakePlane(const KxTransformation& from, double* params)
{
    // Entries not listed here, such as kTz and kA33, keep the values the caller put into params.
    for (int i : {KxTransformation::kTx, KxTransformation::kTy, KxTransformation::kA11, KxTransformation::kA12,
                  KxTransformation::kA21, KxTransformation::kA22})
        params[i] = from.GetParam(i);
}
} // namespace

// The source must not be null, since its type is read here. That type is kept in m_nOwnType and
// used for all later decisions.
KxTransSaveDialog::KxTransSaveDialog(const QPoint& position, KxTransformation* source, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_position(position), m_pTrans(source), m_nOwnType(source->GetType())
{
}

QString KxTransSaveDialog::FolderPath() const
{
    KxWinApp* app = KxWinApp::Current();
    KxFolders* folders = app ? app->GetFolders() : nullptr;
    if (!folders)
        return QString();
    QString folder;
    if (m_nFolder == 1)
        folder = folders->GetRegFolder(1);
    else if (m_nFolder == 2)
        folder = folders->GetDatFolder(1);
    else
        folder = folders->GetCurFolder(1, 1);
    // The file name is appended directly, so the folder has to end with its separator.
    return folder + QStringLiteral("PARAM.DAT");
}

bool KxTransSaveDialog::OnInitDialog()
{
    m_nFolder = 0;
    // The box starts ticked when there are residuals to save; without them it is cleared, and
    // disabled below.
    m_bResiduals = m_pTrans->GetCollocation() ? 1 : 0;
    m_strPath = FolderPath();
    KxDialog::OnInitDialog();
    SetTopLeft(m_position.x(), m_position.y(), nullptr);
    ListRecords();
    if (auto* path = GetDlgItemAs<Edit>(kPath))
        path->SetReadOnly(true);
    if (Ctrl* residuals = GetDlgItem(kResiduals))
        residuals->EnableWindow(m_pTrans->GetCollocation() != nullptr);
    return true;
}

void KxTransSaveDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kTypeText, m_strType);
    DDX_Text(dx, kPath, m_strPath);
    DDX_Radio(dx, kLocal, m_nFolder);
    DDX_Check(dx, kResiduals, m_bResiduals);
}

bool KxTransSaveDialog::IsNewSelected() const
{
    auto* titles = GetDlgItemAs<ComboBox>(kTitles);
    // With three stored records the combo box has four entries, and index 3 is the new title. No
    // selection counts as new too.
    return !titles || m_nSelected < 0 || m_nSelected == titles->GetCount() - 1;
}

void KxTransSaveDialog::ListRecords()
{
    auto* titles = GetDlgItemAs<ComboBox>(kTitles);
    if (!titles)
        return;
    // Has to be read before ResetContent empties the combo box.
    const QString typed = titles->GetText();
    // On the first call the combo box is still empty and the placeholder is shown. Later a title
    // already in the field survives a change of folder or file and is offered as a new title
    // there.
    const QString keep = titles->GetCount() > 0 && !typed.isEmpty() ? typed : NewTitle();
    titles->ResetContent();
    m_offered.clear();
    for (const KxParamRecord& record : KxTransParam::ScanRecords(m_strPath)) {
        if (!record.markersZero || !KxTransParam::OfferedForSave(m_nOwnType, record.type))
            continue;
        const int index = titles->AddString(record.title);
        titles->SetItemData(index, record.type);
        m_offered.push_back(record);
    }
    const int last = titles->AddString(NewTitle());
    titles->SetItemData(last, m_nOwnType);
    titles->SetCurSel(last);
    // Set after the selection, because selecting an entry puts that entry's own text into the
    // field.
    titles->SetText(keep);
    UpdateSelection();
}

void KxTransSaveDialog::UpdateSelection()
{
    auto* titles = GetDlgItemAs<ComboBox>(kTitles);
    if (!titles)
        return;
    // Typing can leave the combo box without a selection; the last entry then stands in, so free
    // text is taken as a new title.
    m_nSelected = titles->GetCurSel() >= 0 ? titles->GetCurSel() : titles->GetCount() - 1;
    const bool isNew = IsNewSelected();
    titles->LimitText(isNew ? kTitleLength : 0);
    SetTextOf(kTitleLabel, LabelText(isNew ? 1 : 0));
    // Shows the type of the stored record when one is to be replaced, otherwise the type being
    // saved.
    const unsigned type = isNew ? m_nOwnType : static_cast<unsigned>(titles->GetItemData(m_nSelected));
    m_strType = KxTransformation::GetTypeDesc(type);
    SetTextOf(kTypeText, m_strType);
}

void KxTransSaveDialog::OnSelect()
{
    UpdateSelection();
}

// Puts back the title of a selected stored record after it was edited. The replacement keeps its
// stored title, so an edited text would suggest a renaming that does not happen. m_nSelected is
// used since typing may have cleared the selection of the combo box.
void KxTransSaveDialog::OnTitleFocusLost()
{
    auto* titles = GetDlgItemAs<ComboBox>(kTitles);
    if (!titles || IsNewSelected())
        return;
    const QString title = titles->GetLBText(m_nSelected);
    if (titles->GetText() == title)
        return;
    titles->SetText(title);
    Beep::Current().MessageBeep(kWarningBeep);
}

void KxTransSaveDialog::OnFolder()
{
    m_nFolder = GetRadioOf(kLocal);
    m_strPath = FolderPath();
    // The field must follow m_strPath at once: UpdateData on OK reads the path back from it.
    SetTextOf(kPath, m_strPath);
    ListRecords();
}

void KxTransSaveDialog::OnFile()
{
    const QString chosen = KxTransParam::ChooseFile(m_strPath, true);
    if (chosen.isEmpty())
        return;
    // The folder buttons keep their state, but saving goes by m_strPath alone.
    m_strPath = chosen;
    SetTextOf(kPath, m_strPath);
    ListRecords();
}

bool KxTransSaveDialog::ChooseTarget(int* target)
{
    auto* titles = GetDlgItemAs<ComboBox>(kTitles);
    if (!IsNewSelected()) {
        *target = m_nSelected;
        const unsigned stored = m_offered[static_cast<std::size_t>(m_nSelected)].type;
        if (!KxTransParam::AsksBeforeOverwrite(m_nOwnType, stored))
            return true;
        const QString question = kxframework::Text(
            6256, QStringLiteral("Die bisher gespeicherten Parameter werden überschrieben.|OK|Abbrechen"));
        // Answer 1 is the first choice of the text, "OK"; with any other the dialog stays open.
        return QueryBox(QStringLiteral("Trans"), 0, 1075, 0, question) == 1;
    }
    // Trimmed just as in OnOK, so the title compared here is the one that gets written.
    const QString title = titles->GetText().trimmed();
    if (title.isEmpty()) {
        QueryBox(QStringLiteral("Trans"), 0, 1085, 0,
                 kxframework::Text(6255, QStringLiteral("Bitte geben Sie einen Titel für die Transformation an.")));
        GotoDlgCtrl(kTitles, 0);
        return false;
    }
    *target = -1;
    // Leaves out the last entry, the placeholder: with four entries, i runs from 0 to 2. A typed
    // title that equals a listed one turns the new record into a replacement of that one, once the
    // user agrees.
    for (int i = 0; i + 1 < titles->GetCount(); ++i) {
        if (titles->GetLBText(i) != title)
            continue;
        const QString question = kxframework::Text(
            6261, QStringLiteral("Es gibt bereits eine Transformation unter dem Namen %s. Darf Sie überschrieben "
                                 "werden?|&Ja|&Lieber nicht"));
        if (QueryBox(QStringLiteral("Trans"), 0, 1085, 0, question, title) != 1) {
            GotoDlgCtrl(kTitles, 0);
            return false;
        }
        *target = i;
        break;
    }
    return true;
}

// The new content of the file: every record copied line by line, the target record replaced (or
// the new record appended). Nothing is written when a record cannot be formed; KxFile replaces the old
// file only after a complete write and reports a failed one.
bool KxTransSaveDialog::WriteFile(int target, const QString& title)
{
    const QStringList lines = KxTransParam::ReadLines(m_strPath);
    QStringList content;
    // Counts up to the combo index of the current offered record; starting at −1 makes the first
    // one 0.
    int offered = -1;
    for (const KxParamRecord& record : KxTransParam::ScanRecords(m_strPath)) {
        const bool isOffered = record.markersZero && KxTransParam::OfferedForSave(m_nOwnType, record.type);
        offered += isOffered ? 1 : 0;
        // The test of isOffered is needed besides the count, which stands still on records that
        // are not offered. If records 1, 3 and 4 are offered and target is 0, the count is still 0
        // at record 2, which must be copied, not replaced. With target 1, record 3 is the one
        // replaced.
        if (!isOffered || offered != target) {
            for (std::int64_t k = 0; k < record.lineCount; ++k) {
                const std::int64_t index = record.firstLine - 1 + k;
                content << (index < lines.size() ? lines[index] : QString());
            }
            continue;
        }
        if (!FormatReplacement(record, &content))
            return false;
    }
    if (target < 0) {
        // Title and type are set on a copy, which leaves the caller's transformation as it is.
        KxTransformation added(*m_pTrans);
        added.SetType(m_nOwnType);
        added.SetName(title);
        if (m_bResiduals && m_pTrans->GetCollocation())
            KxTransParam::CopyCollocation(*m_pTrans->GetCollocation(), added);
        if (!added.FormatRecord(&content, KxFeedback::Default()))
            return false;
    }
    // Opened for writing only now, after the old records were read from the same path and every
    // new one was formed.
    KxFile out;
    if (!out.Open(m_strPath, 4, 13, 26))
        return false;
    // A failed write ends the loop without returning, because the file must still be closed; the
    // result of Close decides.
    for (const QString& text : content)
        if (!out.Write(text, 0))
            break;
    return out.Close(1) != 0;
}

// The stored record replaced by the parameters, merged with it where a height transformation and a
// plane one complement each other; the stored title stays, and its residuals unless new ones are saved.
bool KxTransSaveDialog::FormatReplacement(const KxParamRecord& record, QStringList* content) const
{
    KxFile in;
    KxTransformation stored;
    std::int64_t line = record.firstLine;
    if (!in.Open(m_strPath, 0, 13, 26))
        return false;
    const int read = stored.Load(in, &line);
    in.Close(1);
    if (!read)
        return false;
    double params[KxTransformation::kParamCount];
    m_pTrans->GetParams(params, KxTransformation::kParamCount);
    unsigned type = m_nOwnType;
    // A height transformation over a plane one takes the plane part from the record and keeps its
    // own height. The combined type is the plane type plus one: 2 gives 3, 5 gives 6, 7 gives 8.
    if (m_nOwnType == 1 && (record.type == 2 || record.type == 5 || record.type == 7)) {
        TakePlane(stored, params);
        type = record.type + 1;
    } else if ((m_nOwnType == 2 || m_nOwnType == 5 || m_nOwnType == 7) &&
               (record.type == 1 || record.type == 3 || record.type == 6 || record.type == 8)) {
        // The reverse case: the plane part is the new one, the height shift and scale entry come
        // from the record. Type 5 saved over a record of type 3 gives 6, since the new plane type
        // decides.
        params[KxTransformation::kTz] = stored.GetParam(KxTransformation::kTz);
        params[KxTransformation::kA33] = stored.GetParam(KxTransformation::kA33);
        type = m_nOwnType + 1;
    }
    KxTransformation merged;
    merged.SetParams(params, KxTransformation::kParamCount);
    merged.SetType(type);
    merged.SetName(stored.GetName());
    if (m_bResiduals && m_pTrans->GetCollocation())
        KxTransParam::CopyCollocation(*m_pTrans->GetCollocation(), merged);
    else if (stored.GetCollocation())
        KxTransParam::CopyCollocation(*stored.GetCollocation(), merged);
    return merged.FormatRecord(content, KxFeedback::Default()) != 0;
}

void KxTransSaveDialog::OnOK()
{
    auto* titles = GetDlgItemAs<ComboBox>(kTitles);
    const QString title = titles ? titles->GetText().trimmed() : QString();
    if (!UpdateData(true))
        return;
    int target = -1;
    if (!ChooseTarget(&target))
        return;
    // After a failure the dialog stays open with the input intact, so another file or title can be
    // tried.
    if (!WriteFile(target, title))
        return;
    EndDialog(IDOK);
}

KXW_MAP(KxTransSaveDialog, KxDialog)
    .onControl(kxm::CBN_SELENDOK, kTitles, &KxTransSaveDialog::OnSelect)
    .onControl(kxm::CBN_KILLFOCUS, kTitles, &KxTransSaveDialog::OnTitleFocusLost)
    .onControl(kxm::BN_CLICKED, kFile, &KxTransSaveDialog::OnFile)
    .onControlRange(kxm::BN_CLICKED, kLocal, kGlobal, &KxTransSaveDialog::OnFolder);
