// KxAxisLoadOkstraDialog: the choice of the alignments and gradients of an OKSTRA file.

#include "axis/formats/ui/KxAxisLoadOkstraDialog.h"

#include "axis/formats/KxAxisOkstraFile.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "list/ui/KxListCtrl.h"
#include "okstra/KxOkstraFile.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

// Registers the template and the column titles and makes Decide the answer to
// KxAxisOkstraLoadDecision. The six titles stand in the order in which OnInitDialog puts a row's
// text together, so a column can only be added or moved in both places.
KXW_REGISTER_RESOURCES(KxAxisLoadOkstraDialog)
{
    using namespace kxw::tpl;
    using D = KxAxisLoadOkstraDialog;
    kxw::Dlg d(D::kTemplateId, u"Achsen laden von OKSTRA");
    d.font(u"Microsoft Sans Serif", 8).size(300, 220);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    const char16_t* labels[6] = {u"Datei", u"Version", u"Beschreibung", u"Autor", u"Organisation", u"Autorisierung"};
    // Each label takes the id just below its edit field, and a step of 16 units separates the
    // lines: for k = 2 the label is 18080 at y 41 and the edit 18081 at y 39. A new field
    // therefore needs a free id below its own.
    for (int k = 0; k < 6; ++k)
        d.label(D::kFields[k] - 1, labels[k]).at(7, 9 + 16 * k, 55, 8).edit(D::kFields[k], QString(),
                                                                            Style(kxw::ws::EsReadOnly))
            .at(65, 7 + 16 * k, 228, 12);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 104, 286, 90);
    d.defButton(IDOK, u"OK", Group).at(170, 200, 55, 14).button(IDCANCEL, u"Abbrechen").at(238, 200, 55, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    r.AddString(QStringLiteral(KXW_MODULE_NAME), D::kTitles,
                QStringLiteral("Achse    |Beschreibung  |Typ    |Gradiente |Beschreibung  |Typ    "));
    KxDecisionDialogs::Install<KxAxisOkstraLoadDecision>(&KxAxisLoadOkstraDialog::Decide);
}

KxAxisLoadOkstraDialog::KxAxisLoadOkstraDialog(KxAxisOkstraLoadDecision& decision, kxw::Wnd* parent)
    : KxAxisOkstraDialog(kTemplateId, parent), m_decision(decision)
{}

KxAxisLoadOkstraDialog::~KxAxisLoadOkstraDialog() = default;

bool KxAxisLoadOkstraDialog::Decide(KxAxisOkstraLoadDecision& decision)
{
    KxAxisLoadOkstraDialog dialog(decision, nullptr);
    return dialog.DoModal() == IDOK;
}

bool KxAxisLoadOkstraDialog::OnInitDialog()
{
    // The size keys come first, then the section is loaded, then StartResizing applies the loaded
    // size. StartResizing also runs the start of KxDialog, so the field texts are set after it.
    LoadSize();
    LoadINI(1, QStringLiteral("AxisLoadOKSTRADialog"));
    StartResizing({kFields[0], kFields[1], kFields[2], kFields[3], kFields[4], kFields[5]});
    KxOkstraFile& file = *m_decision.file;
    QString texts[6];
    texts[0] = file.GetName(0);
    texts[1] = file.GetSchemaVersion(nullptr, nullptr);
    // Entries 2 to 5 follow the order of kFields: description, author, organisation,
    // authorisation.
    file.GetMetaData(&texts[2], &texts[3], &texts[4], &texts[5]);
    for (int k = 0; k < 6; ++k)
        SetDlgItemText(kFields[k], texts[k]);
    // Without a list the dialog still opens with its fields. m_rows then stays empty, and OnOK
    // leaves every alignment unchosen.
    if (!MakeCheckList(kTitles)) return true;
    const QString bar(m_pList->GetSeparator());
    const std::vector<OK_AXIS>& axes = *m_decision.axes;
    for (std::size_t a = 0; a < axes.size(); ++a) {
        const OK_AXIS& axis = axes[a];
        const QString head = axis.name + bar + axis.description + bar + axis.kindText + bar;
        if (axis.gradients.empty()) m_rows.emplace_back(a, -1);
        for (std::size_t g = 0; g < axis.gradients.size(); ++g)
            m_rows.emplace_back(a, static_cast<long long>(g));
        // Covers just the rows appended for this alignment. With 5 rows in m_rows, an alignment of
        // 3 gradients fills rows 2 to 4, and one without gradients fills row 4, because its single
        // row with -1 counts as 1.
        for (std::size_t row = m_rows.size() - std::max<std::size_t>(1, axis.gradients.size()); row < m_rows.size();
             ++row) {
            const long long g = m_rows[row].second;
            // The head already ends with a separator, so two more leave the three gradient columns
            // empty and the row still has six columns.
            const QString tail = g < 0 ? bar + bar
                                       : axis.gradients[static_cast<std::size_t>(g)].name + bar +
                                             axis.gradients[static_cast<std::size_t>(g)].description + bar +
                                             axis.gradients[static_cast<std::size_t>(g)].kindText;
            // The item value joins both indices: alignment 2 with gradient 0 gives 200001, and
            // without a gradient 200000. The list row must equal the index in m_rows, since OnOK
            // looks the pair up by row.
            m_pList->InsertItem(static_cast<int>(row), head + tail, a * 100000 + static_cast<std::uint64_t>(g + 1), 1);
        }
    }
    m_pList->SetCurSel(m_rows.empty() ? -1 : 0);
    return true;
}

void KxAxisLoadOkstraDialog::OnOK()
{
    std::vector<OK_AXIS>& axes = *m_decision.axes;
    // Cleared first because the loop below only adds to the flag: of two gradient rows, one
    // checked row is enough to choose the alignment, whichever comes first.
    for (OK_AXIS& axis : axes)
        axis.chosen = false;
    for (std::size_t row = 0; m_pList && row < m_rows.size(); ++row) {
        const bool checked = m_pList->GetCheck(static_cast<int>(row)) != 0;
        OK_AXIS& axis = axes[m_rows[row].first];
        if (m_rows[row].second >= 0) axis.gradients[static_cast<std::size_t>(m_rows[row].second)].chosen = checked;
        axis.chosen = axis.chosen || checked;
    }
    KeepSizeAndClose();
}
