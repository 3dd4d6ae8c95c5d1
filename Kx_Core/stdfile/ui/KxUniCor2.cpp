// KxUniCor2: the modes of a user column format on the shared page "Format", the code column of the line part and
// the following of the sample line's selection.

#include "stdfile/ui/KxUniCor2.h"

#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxUniFormatSample.h"
#include "stdfile/ui/KxPageControls.h"
#include "stdfile/ui/KxUniCorDialog.h"

#include <algorithm>

using namespace kxw;

namespace
{
// Edits the columns of one mode at a time, while the sheet's format holds those of all modes:
// Edited gives the base page pointers into that format and m_nMode picks the entry. A mode change
// stores the old mode, lets the new one inherit columns and then shows it, in this order. With
// fixed columns, the idle update writes a selection in the sample line into the column edit
// focused last; this memory is reset when the page, the mode or the line changes.
ComboBox* Combo2Of(Wnd& page, int id)
{
    return dynamic_cast<ComboBox*>(page.GetDlgItem(id));
}

/// Entries a mode leaves out when it takes the previous mode's columns: "Nur Höhe" the position, "Nur Lage" the
/// height.
bool UniCor2Dropped(int mode, size_t entry)
{
    // Entries 1 and 2 are the position, 3 is the height. Going from "3D" (0) to "Nur Höhe" (2)
    // leaves out 1 and 2; mode 0 leaves out nothing.
    return (mode == 2 && (entry == 1 || entry == 2)) || (mode == 1 && entry == 3);
}
} // namespace

KXW_REGISTER_RESOURCES(KxUniCor2)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, KxUniFormatPage::Template(KxUniCor2::kTemplateId, {-1, -1, -1},
                                                  {u"&Rechtswert", u"&Hochwert", u"Höh&e"}));
    // The position of a name is the mode number that the code tests as 1 and 2, so a translation
    // must keep the order.
    r.AddString(module, KxUniFormatPage::kModeNames, QStringLiteral("3D|Nur Lage|Nur Höhe"));
    r.AddString(module, KxUniFormatPage::kCodeEntry, QStringLiteral("Objektart"));
    r.AddString(module, KxUniFormatPage::kAttributeEntry, QStringLiteral("Attribut %d"));
    r.AddString(module, KxUniFormatPage::kMissingColumn, QStringLiteral("Es fehlen Angaben."));
}

KxUniCor2::KxUniCor2(KxUniCorDialog* sheet) : KxUniFormatPage(kTemplateId, sheet, false), m_pSheet(sheet) {}

KxUniCor2::~KxUniCor2() = default;

// Built anew on each call, so it follows a template or layout changed on the first page. The
// pointers lead into the sheet's own format, not into a copy.
KxUniFormatPage::Format KxUniCor2::Edited() const
{
    KxUniCorFormat& format = m_pSheet->m_format;
    return {format.group.data(), format.condition.data(), format.outputTemplate.data(),
            &format.separator,   format.eachSeparator,    format.fixedColumns};
}

// Axes 0 and 1 are the position, 2 is the height. EnableCoordinates applies the same rule to the
// edits; change both together.
bool KxUniCor2::NeedsCoordinate(int axis) const
{
    return axis < 2 ? m_nMode != 2 : m_nMode != 1;
}

void KxUniCor2::LoadSample()
{
    // The upper limit is at least 1, because std::clamp needs a range that is not reversed. Number
    // 50 becomes 20 in a file of 20 lines, and 1 in an empty one.
    m_nLineNumber = std::clamp<std::int64_t>(m_nLineNumber, 1, std::max<std::int64_t>(m_pSheet->GetLineCount(), 1));
    ReadSample();
}

void KxUniCor2::LoadModes()
{
    // The old edits are not stored first, as that would overwrite the values just loaded.
    ShowMode(m_nMode);
}

QString KxUniCor2::GetCodeColumn() const
{
    // Part 4, counted from 0, follows the name and the three coordinates. It comes from the stored
    // group, so text not yet stored from the edit is not seen.
    return KxUniFormatSample::SplitGroup(m_pSheet->m_format.group[size_t(m_nMode)])[4];
}

void KxUniCor2::ShowMode(int mode)
{
    // Runs without a window too, so the mode is right before the page is first shown; only the
    // steps after the test need controls.
    TakeMode(mode);
    if (!IsWindow()) return;
    PutFields();
    EnableCoordinates();
    RedrawMarker();
}

bool KxUniCor2::OnInitDialog()
{
    if (ComboBox* modes = Combo2Of(*this, kModeId))
        for (const QString& text : StringTable::Load(kModeNames).split(u'|'))
            modes->AddString(text);
    FillInfoChoice();
    m_bUpdating = 1;
    const bool result = KxPropertyPage::OnInitDialog();
    SelectCombos();
    m_bUpdating = 0;
    EnableCoordinates();
    RedrawMarker();
    return result;
}

bool KxUniCor2::OnSetActive()
{
    // A selection left in the sample line must not reach an edit merely because the page returns.
    // Nothing is written until a column edit has the focus again.
    RememberEdit(-1);
    ShowMode(m_nMode);
    const bool writing = m_pSheet->m_page1.m_nForWriting != 0;
    kxpages::EnableControl(*this, kResultId, writing);
    kxpages::EnableControl(*this, kWriteTestId, writing);
    m_bUpdating = 1;
    const bool result = KxPropertyPage::OnSetActive();
    m_bUpdating = 0;
    RedrawMarker();
    return result;
}

void KxUniCor2::EnableCoordinates()
{
    kxpages::EnableControl(*this, kXId, m_nMode != 2);
    kxpages::EnableControl(*this, kYId, m_nMode != 2);
    kxpages::EnableControl(*this, kZId, m_nMode != 1);
}

void KxUniCor2::OnModeChange()
{
    ComboBox* modes = Combo2Of(*this, kModeId);
    if (!modes) return;
    const int mode = modes->GetCurSel();
    const int previous = m_nMode;
    // m_nMode is still the old mode here, so the edits are stored under it. Inheriting comes
    // after, to pass on what was just typed, and the group is parsed once it has its inherited
    // columns.
    StoreMode();
    InheritColumns(mode, previous, &UniCor2Dropped);
    m_columns = KxUniFormatSample::ParseGroup(m_pSheet->m_format.group[size_t(mode)]);
    ShowMode(mode);
    RememberEdit(-1);
}

void KxUniCor2::RememberEdit(int edit)
{
    m_nLastEdit = edit;
    // Forgetting the last selection lets the same marked range be taken for the next column edit
    // as well.
    m_lastSelection = {-1, -1};
}

void KxUniCor2::OnUpdateSample(kxw::CmdUI*)
{
    // The order follows the numbers given to RememberEdit: 0 name, 1 to 3 coordinates, 4 code or
    // attribute.
    static const int kIds[] = {kNameId, kXId, kYId, kZId, kInfoId};
    auto* view = dynamic_cast<Edit*>(GetDlgItem(kSampleId));
    if (!view || m_nLastEdit < 0 || !m_pSheet->m_format.fixedColumns) return;
    int start = 0;
    int end = 0;
    view->GetSel(start, end);
    // Skips an empty selection, one reaching beyond the sample line and one already handled.
    // Without the last test each idle pass would undo what the user types after selecting.
    if (start >= end || end > m_strSample.size() || std::make_pair(start, end) == m_lastSelection) return;
    m_lastSelection = {start, end};
    const int id = kIds[m_nLastEdit];
    int shownStart = -1;
    int shownLength = 0;
    // An edit that already names this range is left untouched.
    if (KxUniFormatSample::ParseReference(GetTextOf(id), &shownStart, &shownLength) && shownStart == start &&
        shownStart + shownLength == end)
        return;
    // The selection counts from 0 and its end is exclusive, columns count from 1 and include the
    // last: 4 to 8 becomes "5-8".
    SetTextOf(id, QStringLiteral("%1-%2").arg(start + 1).arg(end));
}

// The sample edit must stay without a focus handler that resets the memory, since selecting in it
// takes the focus from the column edit to be filled.
KXW_MAP(KxUniCor2, KxUniFormatPage)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kNameId, &KxUniCor2::OnNameFocus)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kXId, &KxUniCor2::OnXFocus)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kYId, &KxUniCor2::OnYFocus)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kZId, &KxUniCor2::OnZFocus)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kInfoId, &KxUniCor2::OnInfoFocus)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kConditionId, &KxUniCor2::OnOtherFocus)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kTemplateEditId, &KxUniCor2::OnOtherFocus)
    .onUpdateUI(KxUniCor2::kSampleId, &KxUniCor2::OnUpdateSample);
