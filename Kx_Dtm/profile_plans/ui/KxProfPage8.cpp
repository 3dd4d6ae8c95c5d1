/*
 * Keeps the order of the bands apart from their identity: every row carries a key, the index at
 * which FillBandList stored its project and label, and moving a row leaves these arrays alone.
 * Text typed in the label field reaches the array and the row only through CommitLabel, so a click
 * on a row, a move and leaving the page all commit first. On leaving, MakeBands walks the rows
 * from the top and builds the records that GetBand hands out; the page owns them.
 */
#include "profile_plans/ui/KxProfPage8.h"

#include "api/KxProfBand.h"
#include "api/KxProject.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile_plans/ui/KxProfPageBands.h"
#include "profile_plans/ui/KxProfPlanDialog.h"
#include "wizard/ui/KxStepDialog.h"

#include <algorithm>

namespace kxprofpage8
{
/// The step of the bands page in the longitudinal and cross-section wizards.
constexpr int kBandStep = 2;
} // namespace kxprofpage8

KXW_REGISTER_RESOURCES(KxProfPage8)
{
    using P = KxProfPage8;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(P::kTemplateId, u"&Bänder");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.label(-1, u"Sie können einzelne Bänder mit gedrückter Maustaste an die gewünschte Position ziehen.")
        .at(6, 6, 207, 18);
    d.label(-1, u"&Reihenfolge der Bänder").at(6, 28, 101, 8);
    d.placeholder(P::kBandList, kxw::Kind::ListView).at(6, 40, 207, 84);
    d.label(P::kLabelTitle, u"&Bezeichnung").at(6, 132, 42, 8);
    d.edit(P::kLabel).at(50, 130, 163, 12);
    // No growing anchor here: the band list itself takes the change of height.
    KxProfPageBands::AddAnchors(d, 0);
    d.defButton(IDOK, u"&Weiter >>").at(163, 150, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(P::kEmptyBandText), QStringLiteral("Leeres Band %d"));
}

KXW_MAP(KxProfPage8, KxStepPage).on(kxm::ListClick, &KxProfPage8::OnListClick);

KxProfPage8::KxProfPage8(KxProfPlanDialog& wizard) : KxStepPage(kTemplateId), m_wizard(wizard) {}

KxProfPage8::~KxProfPage8() = default;

bool KxProfPage8::OnInitDialog()
{
    // The band list takes the change of size, the label field the change of width.
    AddResizingCtrl(AddResizingBand(2), kBandList, 2);
    KxProfPageBands::AddRow(m_sizeBands, {{kLabelTitle, 0}, {kLabel, 2}});
    KxProfPageBands::AddButton(m_sizeBands);
    KxStepPage::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kBandList, this, nullptr)) {
        m_pList->SetTitle(QString::fromUtf8("Bänder"), 1.0);
        m_pList->AllowDragging();
    }
    FillBandList();
    SelectRow(0);
    return false;
}

// Starts afresh: the order of the rows and the label texts are lost, and the labels come from the
// projects' aliases again. The records of the last MakeBands stay until the next one.
void KxProfPage8::FillBandList()
{
    m_nCurRow = -1;
    m_nCurItem = -1;
    if (m_pList) m_pList->DeleteAllItems();
    m_projects.fill(nullptr);
    std::vector<KxProject*> projects;
    const int count = m_wizard.GetSelectedProfiles(&projects);
    // More than kMaxBands projects leave the list empty; it is not cut to the first 20.
    if (count <= 0 || count > kMaxBands || !m_pList) return;
    const int layoutBands = m_wizard.GetBandCount();
    // The layout decides the number of rows when it has bands. With 3 projects, 5 layout bands
    // give 5 rows, 2 give 2 rows so that the third project gets none, and 0 give one row per
    // project.
    const int rows = std::min(layoutBands >= 1 ? layoutBands : count, kMaxBands);
    for (int i = 0; i < rows; ++i) {
        if (i < count) {
            m_projects[static_cast<size_t>(i)] = projects[static_cast<size_t>(i)];
            m_labels[static_cast<size_t>(i)] = projects[static_cast<size_t>(i)]->GetNameAlias();
        } else {
            // Empty bands count from 1: with 3 projects, rows 3 and 4 become "Leeres Band 1" and
            // "Leeres Band 2".
            m_labels[static_cast<size_t>(i)] = kxw::Format(kxw::LoadString(kEmptyBandText), i - count + 1);
        }
        m_pList->InsertItem(i, m_labels[static_cast<size_t>(i)], static_cast<std::uint64_t>(i));
    }
}

// Overwrites the label field without saving it, so callers that may have an edit pending call
// CommitLabel first. A row out of range leaves the selection as it was. m_nCurItem holds the key
// and not the row, since the two differ once a row has been moved.
void KxProfPage8::SelectRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    m_pList->SetCurSel(row);
    m_nCurRow = row;
    m_nCurItem = static_cast<int>(m_pList->GetKey(row));
    SetTextOf(kLabel, m_pList->GetItemText(row, 0));
}

bool KxProfPage8::OnSetActive()
{
    KxStepDialog* wizard = GetStepDialog();
    // When the step is no longer valid the list is built again for the profiles now chosen;
    // otherwise the user's order and labels stay.
    if (wizard && !wizard->GetValid(kxprofpage8::kBandStep)) {
        FillBandList();
        SelectRow(0);
    }
    const bool result = KxStepPage::OnSetActive();
    SelectRow(m_nCurRow < 0 ? 0 : m_nCurRow);
    return result;
}

void KxProfPage8::CommitLabel()
{
    if (!m_pList || m_nCurItem < 0 || m_nCurItem >= kMaxBands) return;
    // The row is looked up by key because the item may have moved since it was filled in.
    const int row = m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(m_nCurItem));
    const QString label = GetTextOf(kLabel);
    if (row < 0 || label == m_labels[static_cast<size_t>(m_nCurItem)]) return;
    m_labels[static_cast<size_t>(m_nCurItem)] = label;
    m_pList->SetItemText(row, 0, label);
}

void KxProfPage8::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // List clicks carry the window of their list in lParam; those of other lists are ignored. A
    // click beside the rows keeps both the selection and the text being typed.
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0) return;
    CommitLabel();
    SelectRow(click.row);
}

// The place `to` counts after the row has been taken out: in A, B, C a move from 0 to 2 gives B,
// C, A, and from 2 to 0 gives C, A, B. The key goes along, so project and label stay with the row.
// The commit comes first because the row text is copied right after it.
void KxProfPage8::MoveRow(int from, int to)
{
    if (!m_pList || from < 0 || from >= m_pList->GetItemCount() || to < 0 || to >= m_pList->GetItemCount()) return;
    CommitLabel();
    const std::uint64_t key = m_pList->GetKey(from);
    const QString text = m_pList->GetItemText(from, 0);
    m_pList->DeleteItem(from);
    m_pList->InsertItem(to, text, key);
    SelectRow(to);
}

// Frees the earlier records, so pointers from GetBand must not be kept across it. A project in two
// rows gets one record, at the upper row. Empty bands have no project and never count as known, so
// each of them gets a record with a null pBase.
void KxProfPage8::MakeBands()
{
    m_records.clear();
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        const auto item = static_cast<size_t>(m_pList->GetKey(row));
        if (item >= static_cast<size_t>(kMaxBands)) continue;
        KxProject* project = m_projects[item];
        if (project) project->SetNameAlias(m_labels[item]);
        const bool known = project && std::any_of(m_records.begin(), m_records.end(),
                                                  [project](const auto& band) { return band->pBase == project; });
        if (known) continue;
        auto band = std::make_unique<tagPROFBAND>();
        band->pBase = project;
        band->strName = m_labels[item];
        m_records.push_back(std::move(band));
    }
}

bool KxProfPage8::OnKillActive()
{
    // Without the commit first, a label typed just before leaving would be missing from the
    // records and the aliases.
    CommitLabel();
    MakeBands();
    return KxStepPage::OnKillActive();
}

tagPROFBAND* KxProfPage8::GetBand(int i) const
{
    return i >= 0 && i < static_cast<int>(m_records.size()) ? m_records[static_cast<size_t>(i)].get() : nullptr;
}
