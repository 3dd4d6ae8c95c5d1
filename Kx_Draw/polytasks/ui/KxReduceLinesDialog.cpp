// KxReduceLinesDialog: the window of the line thinning, its list and its commit.

#include "polytasks/ui/KxReduceLinesDialog.h"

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
#include "polytasks/KxLineListFields.h"
#include "polytasks/KxReduceLines.h"
#include "project/ui/KxProjectDialogFamily.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

namespace kxreducelinesdialog
{
// Thins the lines checked in a list by a lateral tolerance and can delete the removed points from
// the project. The base class receives its layout through a Frame and works through the overrides
// here: they set up the columns, fill one row per line without arcs and exchange the two settings.
// Commit turns the checked rows and the tolerance text into a run of KxReduceLines and reports the
// counts. It returns 1 only when at least one line was changed, otherwise 0.
const QString kModule = QStringLiteral("PolyDlg");
const QString kSection = QStringLiteral("ReduceLinesDialog");
constexpr unsigned kNoLinesText = 11543;
constexpr unsigned kLineTitles = 11557;
constexpr unsigned kDoneText = 11580;
constexpr unsigned kWarning = 1090;
/// The fields of LineListFields before the lengths.
constexpr int kFieldsBeforeLengths = 6;
} // namespace kxreducelinesdialog

KXW_REGISTER_RESOURCES(KxReduceLinesDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kxreducelinesdialog::kNoLinesText), QStringLiteral("Es sind keine Linien ausgewählt."));
    // The bar separates two sentences, the second being used only when points are deleted. The
    // placeholders must keep the order in which Commit passes its numbers: vertices, lines, then
    // points.
    r.AddString(module, int(kxreducelinesdialog::kDoneText),
                QStringLiteral("Es wurden insgesamt %Id Punkte aus %Id Linien entfernt.|\n%Id Punkte wurden aus dem "
                               "Projekt gelöscht."));
    using D = KxReduceLinesDialog;
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Linien ausdünnen")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(240, 150)
                            .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                            .placeholder(D::kListId, kxw::Kind::ListView)
                            .at(7, 7, 226, 96)
                            .label(D::kToleranceLabelId, u"Seitliche &Toleranz (m)")
                            .at(7, 110, 90, 9)
                            .edit(D::kToleranceId)
                            .at(100, 108, 50, 12)
                            .check(D::kDeleteId, u"&Ausgedünnte Punkte löschen")
                            .at(7, 128, 140, 10)
                            .defButton(IDOK, u"OK")
                            .at(183, 126, 50, 14));
}

namespace kxreducelinesdialog
{
KxLineSetDialog::Frame ReduceFrame()
{
    // Built in a free function because the base constructor needs the complete Frame before any
    // member of this class exists.
    KxLineSetDialog::Frame frame;
    frame.section = kSection;
    frame.factor = 1.65;
    frame.minWidth = 240;
    frame.minHeight = 115;
    frame.listMode = 1;
    frame.checkedDotted = true;
    frame.bottomControls = {KxReduceLinesDialog::kToleranceLabelId, KxReduceLinesDialog::kToleranceId,
                            KxReduceLinesDialog::kDeleteId, IDOK};
    return frame;
}
} // namespace kxreducelinesdialog

KxReduceLinesDialog::KxReduceLinesDialog(kxw::Wnd* parent, KxCoorBase* project)
    : KxLineSetDialog(kTemplateId, parent, project, kxreducelinesdialog::ReduceFrame())
{
    // Called in this constructor's body, where virtual calls already reach the overrides of this
    // class and its members are initialised; in the base constructor neither would hold.
    Create(kTemplateId, parent);
}

void KxReduceLinesDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxLineSetDialog::DoDataExchange(dx);
    // The tolerance stays text here and is parsed in Commit, so a refused input can be quoted
    // exactly as typed.
    DDX_Text(dx, kToleranceId, m_strTolerance);
    DDX_Check(dx, kDeleteId, m_bDeletePoints);
}

void KxReduceLinesDialog::RegisterKeys()
{
    LoadINI(QStringLiteral("TOLHZ"), &m_strTolerance);
    LoadINI(QStringLiteral("DELETE"), &m_bDeletePoints);
}

void KxReduceLinesDialog::SetUpList()
{
    m_pList->SetTitle(kxw::LoadString(kxreducelinesdialog::kLineTitles), m_dFactor);
    // One sort code per column by position: six fields from LineListFields, then the two lengths.
    // A changed column order needs the same change here; the loop also stops at the list's own
    // column count.
    const unsigned sorts[] = {2, 2, 2, 3, 3, 2, 3, 3};
    for (int column = 0; column < int(std::size(sorts)) && column < m_pList->GetColumnCount(); ++column)
        m_pList->SetSortModus(column, sorts[column], 1);
}

QStringList KxReduceLinesDialog::Fields(KxCoorLine& line) const
{
    // Cuts the shared field list after six entries and puts the two lengths calculated below in
    // place of the rest.
    QStringList fields = LineListFields(*m_pBase, line, false).mid(0, kxreducelinesdialog::kFieldsBeforeLengths);
    double lengths[2] = {0.0, 0.0};
    int is3D = 0;
    line.CalculateLength(lengths, &is3D, 0, 0, 0.0);
    fields << KxStdFile::FormatDist(lengths[0], 0, u'.', 0) << KxStdFile::FormatDist(lengths[1], 0, u'.', 0);
    return fields;
}

void KxReduceLinesDialog::FillRows()
{
    m_pList->DeleteAllItems();
    const QChar separator(m_pList->GetSeparator());
    const KxCoorLine* active = m_pBase->GetActiveLine();
    int row = 0;
    for (std::int64_t k = 0; k < m_pBase->GetLineCount(); ++k) {
        KxCoorLine* line = m_pBase->GetLine(k);
        if (!line || line->GetArcCount() > 0) continue;
        // The row carries the address of its line as item data. It is valid only while that line
        // exists, so the rows must be rebuilt once lines are removed.
        m_pList->InsertItem(row++, Fields(*line).join(separator), std::uint64_t(reinterpret_cast<std::uintptr_t>(line)),
                            line == active ? 1 : 0, m_pBase->GetObjTypeVisibility(line->GetObjType()) ? 1 : 0);
    }
}

int KxReduceLinesDialog::Commit()
{
    using namespace kxreducelinesdialog;
    const std::vector<std::int64_t> lines = CheckedLineIndices();
    if (lines.empty()) {
        QueryBox(kModule, GetHelpID(), kWarning, 0, kNoLinesText);
        return 0;
    }
    int error = 0;
    const double tolerance = GetDouble(m_strTolerance, 0, 0, 1, &error);
    // Zero is accepted as a tolerance; a negative value is refused even if its text parses as a
    // number.
    if (error != 0 || tolerance < 0.0) {
        QueryBox(kModule, GetHelpID(), kWarning, 0,
                 QStringLiteral("Die seitliche Toleranz \"%s\" ist keine Länge ab 0 m."), m_strTolerance);
        return 0;
    }
    KxDialogFeedback feedback(this);
    KxReduceLines reduce(*m_pBase, feedback);
    const KxReduceLines::Result result = reduce.Run(lines, tolerance, m_bDeletePoints != 0);
    // A stopped run ends without a message, unlike a run that finished but changed no line.
    if (result.stopped) return 0;
    if (result.changedLines < 1) {
        NothingDone(kModule);
        return 0;
    }
    // value() yields an empty string for a missing part, so a text without the bar does no harm.
    // With 12 vertices from 3 lines and 5 deleted points, the first part takes 12 and 3 and the
    // second adds 5 on a new line.
    const QStringList parts = kxw::LoadString(kDoneText).split(u'|');
    QString text = kxw::Format(parts.value(0), result.removedVertices, result.changedLines);
    if (m_bDeletePoints) text += kxw::Format(parts.value(1), result.deletedPoints);
    QueryBox(kModule, GetHelpID(), kWarning, 0, text);
    return 1;
}

/// Registers the thinning as the dialog of the main view's "Aus&dünnen...".
void KxDrawInstallReduceLines()
{
    KxProjectDialogFamily::Register(QStringLiteral("KxReduceLinesDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        // The count includes lines with arcs, so the dialog can open with an empty list. A null
        // return means no dialog was made; otherwise the caller receives a raw pointer to the new
        // one.
        if (!call.project || call.project->GetLineCount() < 1) return nullptr;
        return new KxReduceLinesDialog(static_cast<kxw::Wnd*>(call.view), call.project);
    });
}
