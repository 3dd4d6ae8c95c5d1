// KxExplodeLinesDialog: the window of the explosion of lines into segments, its list and its commit.

#include "polytasks/ui/KxExplodeLinesDialog.h"

#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "polytasks/KxExplodeLines.h"
#include "polytasks/ui/KxFillLineList.h"
#include "project/ui/KxProjectDialogFamily.h"

namespace kxexplodelinesdialog
{
// Lets the user check project lines in a list and splits them into segments. ExplodeFrame gives
// the base class the layout and settings section, SetUpList and FillRows prepare the list, and
// Commit hands the checked lines to KxExplodeLines and reports the counts. Commit returns 1 only
// after segments were made; an empty selection, a stopped run or a run without segments gives 0.
// The function at the end registers a factory that creates the dialog only for a project with
// lines.
const QString kModule = QStringLiteral("PolyDlg");
const QString kSection = QStringLiteral("ExplodeLinesDialog");
constexpr unsigned kNoLinesText = 11543;
constexpr unsigned kLineTitles = 11557;
constexpr unsigned kDoneText = 11585;
constexpr unsigned kWarning = 1090;
} // namespace kxexplodelinesdialog

KXW_REGISTER_RESOURCES(KxExplodeLinesDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxexplodelinesdialog::kNoLinesText), QStringLiteral("Es sind keine Linien ausgewählt."));
    // The bar divides the text into two formats that Commit splits again: the first takes two
    // numbers, the second one number and is used only when lines are deleted. A translation must
    // keep the bar and the order of the numbers.
    r.AddString(module, int(kxexplodelinesdialog::kDoneText),
                QStringLiteral("Es wurden insgesamt %Id Linien zerlegt in %Id Segmente.|\nDie ursprünglichen %Id "
                               "Linien wurden aus dem Projekt gelöscht."));
    using D = KxExplodeLinesDialog;
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Polylinien zerlegen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(245, 130)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .placeholder(D::kListId, kxw::Kind::ListView)
                            .at(7, 7, 231, 92)
                            .check(D::kDeleteId, u"&Ursprüngliche Polylinien löschen")
                            .at(7, 108, 160, 10)
                            .defButton(IDOK, u"OK")
                            .at(188, 106, 50, 14));
}

namespace kxexplodelinesdialog
{
KxLineSetDialog::Frame ExplodeFrame()
{
    KxLineSetDialog::Frame frame;
    frame.section = kSection;
    frame.factor = 1.65;
    frame.minWidth = 245;
    frame.minHeight = 97;
    frame.listMode = 1;
    frame.checkedDotted = true;
    frame.bottomControls = {KxExplodeLinesDialog::kDeleteId, IDOK};
    return frame;
}
} // namespace kxexplodelinesdialog

KxExplodeLinesDialog::KxExplodeLinesDialog(kxw::Wnd* parent, KxCoorBase* project)
    : KxLineSetDialog(kTemplateId, parent, project, kxexplodelinesdialog::ExplodeFrame())
{
    // Create is called in this body and not by the base constructor, so virtual calls made on the
    // way reach the overrides of this class, and m_bDeleteLines already holds its default of 1.
    Create(kTemplateId, parent);
}

void KxExplodeLinesDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxLineSetDialog::DoDataExchange(dx);
    // Commit reads the member and not the box, so a click on the box counts only after this
    // exchange has run.
    DDX_Check(dx, kDeleteId, m_bDeleteLines);
}

void KxExplodeLinesDialog::RegisterKeys()
{
    LoadINI(QStringLiteral("DELETE"), &m_bDeleteLines);
}

void KxExplodeLinesDialog::SetUpList()
{
    m_pList->SetTitle(kxw::LoadString(kxexplodelinesdialog::kLineTitles), m_dFactor);
    // One sort mode per column, in the order of the titles. The loop stops at the shorter of the
    // two counts, so with five columns only the first five modes are used. The titles must be set
    // first, because GetColumnCount is the limit.
    const unsigned sorts[] = {2, 2, 2, 3, 3, 2, 3, 3};
    for (int column = 0; column < int(std::size(sorts)) && column < m_pList->GetColumnCount(); ++column)
        m_pList->SetSortModus(column, sorts[column], 1);
}

void KxExplodeLinesDialog::FillRows()
{
    FillLineList(m_pList.get(), m_pBase, 0);
}

int KxExplodeLinesDialog::Commit()
{
    using namespace kxexplodelinesdialog;
    const std::vector<std::int64_t> lines = CheckedLineIndices();
    if (lines.empty()) {
        QueryBox(kModule, GetHelpID(), kWarning, 0, kNoLinesText);
        return 0;
    }
    KxDialogFeedback feedback(this);
    KxExplodeLines explode(*m_pBase, feedback);
    const KxExplodeLines::Result result = explode.Run(lines, m_bDeleteLines != 0);
    // A stopped run returns before any message is shown.
    if (result.stopped) return 0;
    if (result.segments < 1) {
        NothingDone(kModule);
        return 0;
    }
    // For one line of four vertices, exploded into three segments, the first part reads "1 Linien
    // zerlegt in 3 Segmente". value() gives an empty string for a part that is absent, so a text
    // without the bar does not index past the end.
    const QStringList parts = kxw::LoadString(kDoneText).split(u'|');
    QString text = kxw::Format(parts.value(0), result.explodedLines, result.segments);
    if (m_bDeleteLines) text += kxw::Format(parts.value(1), result.removedLines);
    if (!result.keptText.isEmpty()) text += QStringLiteral("\n") + result.keptText;
    QueryBox(kModule, GetHelpID(), kWarning, 0, text);
    return 1;
}

/// Registers the explosion as the dialog of the main view's "&Zerlegen...".
void KxDrawInstallExplodeLines()
{
    KxProjectDialogFamily::Register(QStringLiteral("KxExplodeLinesDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        // Null means that no dialog is created; this happens without a project or when it has no
        // lines.
        if (!call.project || call.project->GetLineCount() < 1) return nullptr;
        return new KxExplodeLinesDialog(static_cast<kxw::Wnd*>(call.view), call.project);
    });
}
