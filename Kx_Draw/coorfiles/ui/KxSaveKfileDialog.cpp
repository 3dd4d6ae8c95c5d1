/*
 * Adds the selection box to the point-file save dialog and turns OK into a chain of checks. OnOK
 * settles which points are written, then whether their positions are acceptable, then the target
 * and how an existing file is treated; a step that fails returns early and leaves the dialog open.
 * The steps share m_bOnlySelected and m_SaveMode, so their order matters.
 */
#include "coorfiles/ui/KxSaveKfileDialog.h"

#include "coorbase/KxCoorBase.h"
#include "coorfiles/ui/KxAppendDialog.h"
#include "files/KxFileAPI.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"

namespace
{
constexpr unsigned kSaveKTitle = 10560;
constexpr unsigned kSaveKOnlySelected = 10561;
constexpr unsigned kSaveKSelectionQuestion = 10572;
constexpr unsigned kSaveKValidityQuestion = 10573;
constexpr unsigned kSaveKNoDatabase = 10576;
const QString kSaveKModule = QStringLiteral("ImExDlg");
constexpr int kSaveKRowDlu = 15;
constexpr int kSaveKTopDlu = 17;
constexpr int kSaveKBottomDlu = 7;
/// The position bits of a point's validity word.
constexpr std::uint32_t kSaveKPosition = 3;
} // namespace

KXW_REGISTER_RESOURCES(KxSaveKfileDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kSaveKTitle, QStringLiteral("Punkte speichern"));
    r.AddString(module, kSaveKOnlySelected, QStringLiteral("&Nur selektierte Punkte (%Id) speichern"));
    r.AddString(module, kSaveKSelectionQuestion,
                QString::fromUtf8("Im aktuellen Projekt sind gerade %Id Punkte selektiert!\n\nMöchten Sie nur die "
                                  "selektierten Punkte ausgeben oder alle Punkte speichern?|&Selektierte Punkte|"
                                  "&Alle Punkte|&Zurück"));
    // The parts after the bars are button labels. AskValidity takes answer 1, "&Ja", as consent
    // and passes the written count before the count without position, so buttons and placeholders
    // must keep this order.
    r.AddString(module, kSaveKValidityQuestion,
                QString::fromUtf8("Von den %Id Punkten, die Sie ausgeben möchten, haben %Id Punkte keine gültige "
                                  "Lage!\n\nMöchten Sie die Punkte ohne gültige Lage wirklich ausgeben?|&Ja|&Zurück"));
    r.AddString(module, kSaveKNoDatabase,
                QString::fromUtf8("Es kann keine neue Datenbank angelegt werden. Zur Speicherung der Punkte wählen "
                                  "Sie bitte eine vorhandene Datenbank aus."));
}

KxSaveKfileDialog::KxSaveKfileDialog(const QString& fileName, unsigned type, KxCoorBase& project, kxw::Wnd* parent)
    : KxCoorFileDialog(0, KxStdType::kPoints, kHelpId, kSaveKTitle, fileName, type, parent), m_project(project),
      m_nSelected(project.GetSelPointCount())
{}

KxSaveKfileDialog::~KxSaveKfileDialog() = default;

bool KxSaveKfileDialog::OnInitDialog()
{
    const bool result = KxFileDialog::OnInitDialog();
    GrowForRow(kSaveKRowDlu);
    const QString label = kxw::Format(kxw::StringTable::Load(kSaveKOnlySelected), m_nSelected);
    AddBox(kOnlySelectedBox, label, m_bOnlySelected, m_nSelected > 0, kSaveKTopDlu, kSaveKBottomDlu);
    return result;
}

bool KxSaveKfileDialog::AskValidity()
{
    if (GetChosenType() == kNativeType || m_project.GetPointCount() <= 0) return true;
    KxPointArray* store = m_project.GetPointArray();
    if (!store) return true;
    std::int64_t written = 0;
    std::int64_t withoutPosition = 0;
    const std::int64_t count = store->GetCount();
    for (std::int64_t i = 0; i < count; ++i) {
        // Unselected points are left out of both counts, so the question speaks only of points
        // that would be written.
        if (m_bOnlySelected && !m_project.IsSelPoint(i)) continue;
        ++written;
        // Both bits must be set: a validity of 7 passes, while 1 or 2 counts as without position.
        if ((store->GetValidity(i) & kSaveKPosition) != kSaveKPosition) ++withoutPosition;
    }
    if (withoutPosition == 0) return true;
    // The second button, "&Zurück", is the default.
    return QueryBox(kSaveKModule, kHelpId, 1055, 11, kSaveKValidityQuestion, written, withoutPosition) == 1;
}

bool KxSaveKfileDialog::CheckTarget()
{
    if (GetChosenType() != kDatabaseType) return CheckFileSave() != 0;
    if (KxFileAPI::SizeOf(GetPathName()) < 0.5) {
        QueryBox(kSaveKModule, kHelpId, 1090, 0, kSaveKNoDatabase);
        return false;
    }
    // An existing database is taken without a further question, and ChooseAppendMode then leaves
    // the mode at -1.
    m_SaveMode = kSaveOverwrite;
    return true;
}

bool KxSaveKfileDialog::ChooseAppendMode()
{
    // Reset on each attempt, since a refused OK may have left a value behind. Appending gives 0,
    // and only a native file goes on to KxAppendDialog for the exact kind.
    m_nAppendMode = -1;
    if (m_SaveMode != kSaveAppend) return true;
    m_nAppendMode = 0;
    if (GetChosenType() != kNativeType) return true;
    KxAppendDialog append(GetPathName(), this);
    append.SetHelpID(kHelpId);
    if (append.DoModal() != IDOK) return false;
    m_nAppendMode = append.GetAppendMode();
    return true;
}

void KxSaveKfileDialog::OnOK()
{
    if (RedisplayList()) return;
    // The question comes before the box is read, so that its outcome also counts in AskValidity.
    if (!AskOnlySelected(kOnlySelectedBox, kSaveKSelectionQuestion, m_nSelected)) return;
    m_bOnlySelected = Boxes().GetCheck(kOnlySelectedBox);
    if (!AskValidity()) return;
    // Evaluated left to right: CheckTarget needs the path, and ChooseAppendMode comes last because
    // it depends on m_SaveMode.
    if (!GetFileNames() || !CheckTarget() || !TestReadOnly() || !ChooseAppendMode()) return;
    GetLatest();
    SaveSettings();
    EndDialog(IDOK);
}
