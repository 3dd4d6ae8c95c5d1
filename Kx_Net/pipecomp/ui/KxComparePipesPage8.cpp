/*
 * Collects, per alignment, a corridor with the points and pipes inside it, and turns the checked
 * ones into the order for the section diagrams. Each activation rebuilds the records from the
 * reference epoch's axes and the stored offsets; list clicks, view clicks and offset edits then
 * change the current record, whose contents are computed on demand and mirrored in two lists.
 * Checks flow back from those lists into the record, so they outlast a switch to another
 * alignment. Confirming the page reads records, not list rows, for points and pipes. The texts of
 * the edit fields are kept in the wizard's diagram keys and become numbers only where they are
 * used.
 */
#include "pipecomp/ui/KxComparePipesPage8.h"

#include "api/KxAxes.h"
#include "api/KxLineAxis.h"
#include "api/KxPipeFace.h"
#include "api/KxProject.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxEpochSet.h"
#include "list/ui/KxListCtrl.h"
#include "pipecomp/KxAxisCorridor.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/ui/KxComparePipesDialog.h"
#include "pipecomp/ui/KxComparePipesPage3.h"
#include "pipecomp/ui/KxComparePipesPage8Opt.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <cmath>

KXW_REGISTER_RESOURCES(KxComparePipesPage8)
{
    using Page = KxComparePipesPage8;
    kxw::Dlg d(Page::kTemplate, u"&Sections");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kAlignments, kxw::Kind::ListView).at(7, 7, 100, 50);
    d.placeholder(Page::kDiagrams, kxw::Kind::ListView).at(110, 7, 100, 50);
    d.placeholder(Page::kPoints, kxw::Kind::ListView).at(7, 60, 100, 48);
    d.placeholder(Page::kPipes, kxw::Kind::ListView).at(110, 60, 100, 48);
    d.label(-1, u"Offset &left (m)").at(7, 114, 60, 8);
    d.edit(Page::kLeft).at(70, 112, 35, 12);
    d.label(-1, u"Offset &right (m)").at(110, 114, 62, 8);
    d.edit(Page::kRight).at(175, 112, 35, 12);
    d.label(-1, u"Scale of plan 1:").at(7, 130, 60, 8);
    d.edit(Page::kPlanScale).at(70, 128, 35, 12);
    d.label(-1, u"Scale of vectors 1:").at(110, 130, 62, 8);
    d.edit(Page::kVectorScale).at(175, 128, 35, 12);
    d.label(-1, u"Symbol size (mm)").at(7, 146, 60, 8);
    d.edit(Page::kSymbolSize).at(70, 144, 35, 12);
    d.label(-1, u"Dimension vectors (mm)").at(110, 146, 62, 8);
    d.edit(Page::kLengthText).at(175, 144, 35, 12);
    d.button(Page::kOptions, u"Further options...").at(7, 168, 120, 14);
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kAlignmentTitle, QStringLiteral("Alignment name"));
    // The position is the type number that OfferedTypes returns and FillTypes uses to pick the
    // text, so the order must not change.
    r.AddString(module, Page::kTypeTexts, QStringLiteral("Plan view|Section view"));
    r.AddString(module, Page::kNoDiagrams, QStringLiteral("Alignments were selected but no diagrams."));
    r.AddString(module, Page::kNoAlignments, QStringLiteral("Diagrams were selected but no alignments."));
    r.AddString(module, Page::kRightOfLeft,
                QStringLiteral("The offset to the right side has to be greater than the offset to the left side."));
    // Indexed by the stored mode, which starts at 0; OnOK adds 1 when it passes the mode on.
    r.AddString(module, Page::kModeSummary, QStringLiteral("3D|Lateral|Long.|Total length"));
    r.AddString(module, Page::kLineSummary, QStringLiteral("Difference|Distortion"));
    r.AddDialog(module, d);
}

KXW_MAP(KxComparePipesPage8, KxStepPage)
    .on(kxm::ListClick, &KxComparePipesPage8::OnListClick)
    .on(kxm::ListCheck, &KxComparePipesPage8::OnListCheck)
    .onControl(kxm::EN_KILLFOCUS, KxComparePipesPage8::kLeft, &KxComparePipesPage8::OnOffsetChanged)
    .onControl(kxm::EN_KILLFOCUS, KxComparePipesPage8::kRight, &KxComparePipesPage8::OnOffsetChanged)
    .onControl(kxm::BN_CLICKED, KxComparePipesPage8::kOptions, &KxComparePipesPage8::OnOptions);

namespace kxcomparepipespage8
{
// The order fixes the meaning of the indices into m_lists used throughout: 0 alignments, 1 points,
// 2 pipes, 3 views. The titles in OnInitDialog follow the same order.
constexpr int kListIds[4] = {KxComparePipesPage8::kAlignments, KxComparePipesPage8::kPoints,
                             KxComparePipesPage8::kPipes, KxComparePipesPage8::kDiagrams};
} // namespace kxcomparepipespage8

KxComparePipesPage8::KxComparePipesPage8(KxComparePipesDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

KxComparePipesPage8::~KxComparePipesPage8()
{
    // The windows are destroyed explicitly while their objects still exist; the objects themselves
    // go afterwards with the unique pointers. An entry is null if the dialog was never
    // initialised.
    for (auto& list : m_lists)
        if (list) list->DestroyWindow();
}

// The result stays owned by the page and is null for an unknown id or before OnInitDialog has
// created the list.
KxListCtrl* KxComparePipesPage8::List(unsigned id) const
{
    for (int k = 0; k < 4; ++k)
        if (kxcomparepipespage8::kListIds[k] == static_cast<int>(id)) return m_lists[k].get();
    return nullptr;
}

const KxComparePipesPage8::Record* KxComparePipesPage8::Current() const
{
    // The pointer refers into m_records and is invalid once RebuildAlignments has run, so callers
    // must not keep it.
    return m_current >= 0 && m_current < static_cast<int>(m_records.size())
               ? &m_records[static_cast<std::size_t>(m_current)]
               : nullptr;
}

std::vector<int> KxComparePipesPage8::OfferedTypes(int mask)
{
    std::vector<int> types;
    // Either plan bit offers the plan view, but the section view needs the full mask: 3 gives {0},
    // 7 gives {0, 1}, and 4 gives an empty list.
    if (mask & 3) types.push_back(0);
    if (mask == 7) types.push_back(1);
    return types;
}

QString KxComparePipesPage8::OptionsSummary(int mode, int lineType)
{
    // Mode 1 with line type 0 gives "Lateral - Difference". An index beyond the list yields an
    // empty part, since value() does not fail on it.
    return kxw::LoadString(kModeSummary).split(u'|').value(mode) + QStringLiteral(" - ") +
           kxw::LoadString(kLineSummary).split(u'|').value(lineType);
}

void KxComparePipesPage8::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    KxComparePipesDialog::DiagramKeys& keys = m_wizard.Keys();
    // The previous state is restored rather than set to true, because an exchange may run before
    // OnInitDialog has armed the fields. While it is off, a focus message from the offset fields
    // cannot empty the current record.
    const bool armed = m_offsetsArmed;
    m_offsetsArmed = false;
    kxw::DDX_Text(dx, kLeft, keys.axisLeft);
    kxw::DDX_Text(dx, kRight, keys.axisRight);
    m_offsetsArmed = armed;
    kxw::DDX_Text(dx, kPlanScale, keys.axisPlanScale);
    kxw::DDX_Text(dx, kVectorScale, keys.axisVectorScale);
    kxw::DDX_Text(dx, kSymbolSize, keys.axisSymbolSize);
    kxw::DDX_Text(dx, kLengthText, keys.axisLengthText);
}

bool KxComparePipesPage8::OnInitDialog()
{
    const bool focus = KxStepPage::OnInitDialog();
    kxw::TraceLine(QStringLiteral("ComparePipesPage8.OnInitDialog"));
    const unsigned titles[4] = {kAlignmentTitle, KxComparePipesPage3::kPointTitle, KxComparePipesPage3::kPipeTitle,
                                KxComparePipesPage3::kDiagramTitle};
    for (int k = 0; k < 4; ++k)
        if (!(m_lists[k] = KxComparePipesPage3::MakeCheckList(this, kxcomparepipespage8::kListIds[k], titles[k])))
            return focus;
    const KxComparePipesDialog::DiagramKeys& keys = m_wizard.GetDiagramKeys();
    SetDlgItemText(kOptions, OptionsSummary(keys.axisMode, keys.axisDifference));
    // Armed last, when the lists that OnOffsetChanged refills exist.
    m_offsetsArmed = true;
    return focus;
}

bool KxComparePipesPage8::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    kxw::TraceLine(QStringLiteral("ComparePipesPage8.OnSetActive"));
    // The fields are written from the keys before the records are rebuilt from the same keys, so
    // the offsets shown match those of the record that becomes current.
    UpdateData(false);
    if (m_lists[0]) {
        RebuildAlignments();
        FillTypes();
        UpdateSettings();
    }
    // The corridor shows whenever the page does.
    m_wizard.NotifyChanged(0, nullptr);
    return active;
}

KxAxes* KxComparePipesPage8::ReferenceAxes() const
{
    const KxEpochSet& points = m_wizard.Data().Points();
    // Without epochs there is no reference project to ask. The result is also null when the
    // project has no axes facade, and callers treat that as having no alignments.
    if (points.GetCount(1) == 0) return nullptr;
    KxProject* reference = points.GetProject(points.GetRefEpoch(), 1);
    return reference ? dynamic_cast<KxAxes*>(reference->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

std::unique_ptr<KxLineAxis> KxComparePipesPage8::AxisOf(const Record& record) const
{
    // Each call returns an axis object owned by the caller, which can therefore be moved into a
    // corridor. Null means that the axes are not available or gave none.
    const KxAxes* axes = ReferenceAxes();
    return axes ? axes->GetLineAxis(record.axis) : nullptr;
}

// Starts over from the project: earlier records go, with their offsets and checks, and each
// alignment gets the offsets stored in the keys. Record index, axis index and list key are the
// same number, which MakeCurrent, CatchAxis and OnOK rely on.
void KxComparePipesPage8::RebuildAlignments()
{
    KxListCtrl& list = *m_lists[0];
    list.DeleteAllItems();
    m_records.clear();
    m_current = -1;
    // A purely vertical comparison (4) has no plan positions to relate to an alignment, so it gets
    // no records and the offset fields are disabled.
    const KxAxes* axes = m_wizard.Data().GetDimension() == 4 ? nullptr : ReferenceAxes();
    const KxComparePipesDialog::DiagramKeys& keys = m_wizard.GetDiagramKeys();
    for (std::int64_t i = 0; axes && i < axes->GetCount(); ++i) {
        Record record;
        record.axis = i;
        record.left = GetDouble(keys.axisLeft);
        record.right = GetDouble(keys.axisRight);
        m_records.push_back(record);
        list.InsertItem(static_cast<int>(i), axes->GetName(i).trimmed() + u'|', static_cast<std::uint64_t>(i), 0);
    }
    for (unsigned id : {kLeft, kRight})
        if (kxw::Wnd* field = GetDlgItem(id)) field->EnableWindow(!m_records.empty());
    m_lists[1]->DeleteAllItems();
    m_lists[2]->DeleteAllItems();
    if (m_records.empty()) return;
    // The project's active alignment is preselected, else the first.
    const KxEpochSet& points = m_wizard.Data().Points();
    // Records exist only if ReferenceAxes found this project, so the pointer needs no test here.
    // With 3 alignments, an active index of 2 selects row 2, while -1 or 5 selects row 0.
    const std::int64_t active = points.GetProject(points.GetRefEpoch(), 1)->GetActiveAxis();
    const int row = active >= 0 && active < static_cast<std::int64_t>(m_records.size()) ? static_cast<int>(active) : 0;
    list.SetCurSel(row);
    // Set directly instead of through MakeCurrent: all records still share the offsets the fields
    // already show, and OnSetActive notifies the wizard afterwards.
    m_current = row;
    ListEntries();
}

void KxComparePipesPage8::FillTypes()
{
    KxListCtrl& types = *m_lists[3];
    types.DeleteAllItems();
    const QStringList texts = kxw::LoadString(kTypeTexts).split(u'|');
    int row = 0;
    // The type number is stored as the key, so the checked keys read in OnOK are types and not row
    // positions.
    for (const int type : OfferedTypes(m_wizard.Data().GetDimension()))
        types.InsertItem(row++, texts.value(type) + u'|', static_cast<std::uint64_t>(type), 0);
}

void KxComparePipesPage8::FillPoints(Record& record) const
{
    record.points.clear();
    // Set before the early return, so an alignment without an axis counts as filled, with no
    // points, and is not tried again at each listing.
    record.pointsFilled = true;
    std::unique_ptr<KxLineAxis> axis = AxisOf(record);
    if (!axis) return;
    KxPipeComparison& data = m_wizard.Data();
    KxEpochSet& points = data.Points();
    KxProject* reference = points.GetProject(points.GetRefEpoch(), 1);
    KxAxisCorridor corridor(std::move(axis), data);
    corridor.SetCorridorOffsets(record.left, record.right);
    for (std::int64_t row = 0; row < points.GetRowCount(); ++row) {
        const std::int64_t index = points.GetPointIndex(row, points.GetRefEpoch());
        // A negative index means the row has no point in the reference epoch, so its position
        // cannot be tested against the corridor. The two null arguments leave out results that are
        // not needed here.
        if (index < 0 || !corridor.GetCorridorPoint(reference, index, nullptr, nullptr)) continue;
        record.points.push_back({static_cast<int>(row), reference->IsSelPoint(index) != 0});
    }
}

// Works like FillPoints, but over the rows of the pipe table, with the reference epoch deciding
// whether a pipe belongs to the corridor and whether it starts checked.
void KxComparePipesPage8::FillPipes(Record& record) const
{
    record.pipes.clear();
    record.pipesFilled = true;
    std::unique_ptr<KxLineAxis> axis = AxisOf(record);
    if (!axis) return;
    KxPipeComparison& data = m_wizard.Data();
    const int reference = data.Points().GetRefEpoch();
    KxAxisCorridor corridor(std::move(axis), data);
    corridor.SetCorridorOffsets(record.left, record.right);
    for (int row = 0; row < data.GetPipeCount(); ++row)
        if (corridor.GetCorridorPipe(reference, row))
            record.pipes.push_back({row, data.IsPipeLineSelected(reference, row)});
}

// Shows the current record and computes its missing parts first. The rows are inserted in the
// order of the entries, which lets ChecksChanged match them by position.
void KxComparePipesPage8::ListEntries()
{
    m_lists[1]->DeleteAllItems();
    m_lists[2]->DeleteAllItems();
    if (m_current < 0) return;
    Record& record = m_records[static_cast<std::size_t>(m_current)];
    if (!record.pointsFilled) FillPoints(record);
    if (!record.pipesFilled) FillPipes(record);
    const KxPipeComparison& data = m_wizard.Data();
    for (const Record::Entry& entry : record.points)
        m_lists[1]->InsertItem(m_lists[1]->GetItemCount(), data.Points().GetRowName(entry.row).trimmed() + u'|',
                               static_cast<std::uint64_t>(entry.row), entry.checked ? 1 : 0);
    for (const Record::Entry& entry : record.pipes)
        m_lists[2]->InsertItem(m_lists[2]->GetItemCount(), data.GetPipeName(entry.row) + u'|',
                               static_cast<std::uint64_t>(entry.row), entry.checked ? 1 : 0);
}

void KxComparePipesPage8::MakeCurrent(int record)
{
    if (record < 0 || record >= static_cast<int>(m_records.size())) return;
    // Choosing the current alignment again keeps the lists as they are, but still activates the
    // axis and notifies the wizard.
    if (record != m_current) {
        m_current = record;
        const Record& r = m_records[static_cast<std::size_t>(record)];
        // The fields take the offsets of the new record while disarmed; otherwise the page's own
        // writing could be taken for an edit and discard that record's checks.
        m_offsetsArmed = false;
        SetDlgItemText(kLeft, FormatDouble(r.left, 2));
        SetDlgItemText(kRight, FormatDouble(r.right, 2));
        m_offsetsArmed = true;
        ListEntries();
    }
    const KxEpochSet& points = m_wizard.Data().Points();
    points.GetProject(0, 0)->ActivateAxis(m_records[static_cast<std::size_t>(record)].axis);
    m_wizard.NotifyChanged(0, nullptr);
}

kxw::LRESULT KxComparePipesPage8::OnListClick(kxw::ListClick click, kxw::LPARAM list)
{
    // Clicks in the other lists arrive here too, so the window handle is compared; a click below
    // the rows has a negative row and changes nothing.
    if (m_lists[0] && list == m_lists[0]->GetSafeHwnd().toLParam() && click.row >= 0)
        MakeCurrent(static_cast<int>(m_lists[0]->GetKey(click.row)));
    return 0;
}

kxw::LRESULT KxComparePipesPage8::OnListCheck(kxw::ListCheck check, kxw::LPARAM)
{
    // Only the last notification of a change of several rows counts.
    if (!(check.single || check.rangeEnd)) return 0;
    // Stored first, so the record holds the new checks before any other alignment can become
    // current. A check in the alignment or view list changes no entry, but does affect
    // UpdateSettings.
    ChecksChanged();
    UpdateSettings();
    return 0;
}

void KxComparePipesPage8::ChecksChanged()
{
    if (!m_lists[1] || m_current < 0) return;
    Record& record = m_records[static_cast<std::size_t>(m_current)];
    // Row k of a list belongs to entry k of the record. The second bound keeps the loop inside the
    // entries if the list should be longer.
    for (const auto& [list, entries] : {std::pair{m_lists[1].get(), &record.points}, {m_lists[2].get(), &record.pipes}})
        for (int row = 0; row < list->GetItemCount() && row < static_cast<int>(entries->size()); ++row)
            (*entries)[static_cast<std::size_t>(row)].checked = list->GetCheck(row) == 1;
}

void KxComparePipesPage8::UpdateSettings()
{
    // Scales and sizes matter only if something will be drawn, so one checked alignment and one
    // checked view are both required; one without the other leaves the fields disabled.
    const bool on = !KxComparePipesPage3::CheckedKeys(*m_lists[0]).empty() &&
                    !KxComparePipesPage3::CheckedKeys(*m_lists[3]).empty();
    for (unsigned id : {kPlanScale, kVectorScale, kSymbolSize, kLengthText})
        if (kxw::Wnd* field = GetDlgItem(id)) field->EnableWindow(on);
}

void KxComparePipesPage8::OnOffsetChanged()
{
    if (!m_offsetsArmed || m_current < 0) return;
    const double left = GetDouble(GetDlgItemText(kLeft)), right = GetDouble(GetDlgItemText(kRight));
    // Equal offsets pass: -1 and 1 differ by 2, 1 and 1 by 0, while 2 and 1 give -1 and are
    // refused. After a refusal the record keeps its former offsets and contents.
    if (right - left < 0) {
        m_wizard.Tell(kTemplate, kRightOfLeft);
        return;
    }
    Record& record = m_records[static_cast<std::size_t>(m_current)];
    record.left = left;
    record.right = right;
    // Membership depends on the offsets, so both parts are computed again. The checks then come
    // from the project's selection once more, replacing those set by hand in this record.
    record.pointsFilled = record.pipesFilled = false;
    record.points.clear();
    record.pipes.clear();
    ListEntries();
    m_wizard.NotifyChanged(0, nullptr);
}

void KxComparePipesPage8::OnOptions()
{
    KxComparePipesDialog::DiagramKeys& keys = m_wizard.Keys();
    KxComparePipesPage8Opt options(keys.axisMode, keys.axisDifference, this);
    // Cancelling leaves both keys untouched, and the button text written below is then the same as
    // before.
    if (options.DoModal() == IDOK) {
        keys.axisMode = options.GetMode();
        keys.axisDifference = options.GetLineType();
    }
    SetDlgItemText(kOptions, OptionsSummary(keys.axisMode, keys.axisDifference));
}

int KxComparePipesPage8::CatchAxis(std::int64_t index)
{
    // Without alignments the click counts as handled (1); a negative or unlisted index gives 0 and
    // leaves the current record alone.
    if (m_records.empty()) return 1;
    if (index < 0) return 0;
    const int row = m_lists[0] ? m_lists[0]->SeekIndexOfKey(static_cast<std::uint64_t>(index)) : -1;
    if (row < 0) return 0;
    // MakeCurrent does not move the selection in the list, so it is set here to keep list and
    // record in step.
    m_lists[0]->SetCurSel(row);
    MakeCurrent(static_cast<int>(index));
    return 1;
}

int KxComparePipesPage8::CatchCoords(double x, double y)
{
    const KxAxes* axes = ReferenceAxes();
    // Tested before the search, so NearestAxis always gets a non-empty set of axes.
    if (!axes || axes->GetCount() == 0 || m_records.empty()) return 1;
    const std::int64_t nearest = KxAxisReference::NearestAxis(*axes, x, y);
    return nearest < 0 ? 0 : CatchAxis(nearest);
}

void KxComparePipesPage8::DrawCorridor(kxw::DC& dc, const double transform[4], std::uint32_t colour) const
{
    const Record* record = Current();
    // An empty or reversed corridor draws nothing; the negated comparison also catches offsets
    // that are not numbers.
    if (!record || !(record->left < record->right)) return;
    const std::unique_ptr<KxLineAxis> axis = AxisOf(*record);
    if (!axis) return;
    // The colour has red in its lowest byte, so 0x0000FF gives pure red.
    const QColor pen(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    const QPen old = dc.SelectPen(QPen(pen, 2));
    // A parallel within 0.005 of the axis is left out: offsets 0 and 5 draw just the line at 5.
    // The range from -1e20 to 1e20 stands for the whole length of the axis.
    for (const double offset : {record->left, record->right})
        if (std::abs(offset) > 0.005) axis->Draw(dc, transform, offset, -1e20, 1e20);
    dc.SelectPen(old);
}

void KxComparePipesPage8::OnOK()
{
    // UpdateData also brings the latest field texts into the keys that are read below; nothing can
    // be ordered before the lists exist.
    if (!m_lists[0] || !UpdateData(true)) return;
    const std::vector<int> alignments = KxComparePipesPage3::CheckedKeys(*m_lists[0]);
    const std::vector<int> types = KxComparePipesPage3::CheckedKeys(*m_lists[3]);
    // Alignments and views are needed together. Having neither is allowed and stores an order
    // without corridors, which takes the place of an earlier one.
    if (!alignments.empty() && types.empty()) {
        m_wizard.Tell(kTemplate, kNoDiagrams);
        return;
    }
    if (alignments.empty() && !types.empty()) {
        m_wizard.Tell(kTemplate, kNoAlignments);
        return;
    }
    const KxComparePipesDialog::DiagramKeys& keys = m_wizard.Keys();
    const double planScale = GetDouble(keys.axisPlanScale), vectorScale = GetDouble(keys.axisVectorScale);
    // Both scales are checked even when nothing is selected. The negated comparison refuses 0,
    // negative values and values that are not numbers, and the focus goes to the first field at
    // fault.
    for (const auto& [scale, id] : {std::pair{planScale, kPlanScale}, {vectorScale, kVectorScale}})
        if (!(scale >= 1e-4)) {
            m_wizard.Tell(kTemplate, KxComparePipesPage3::kNoScale);
            if (kxw::Wnd* field = GetDlgItem(id)) field->SetFocus();
            return;
        }
    KxPipeSectionDiagrams::Order order;
    for (const int key : alignments) {
        // The key is the record's index, as assigned in RebuildAlignments, and the offsets come
        // from the record itself, since the fields show only those of the current one.
        const Record& record = m_records[static_cast<std::size_t>(key)];
        std::unique_ptr<KxLineAxis> axis = AxisOf(record);
        if (!axis) continue;
        auto corridor = std::make_unique<KxAxisCorridor>(std::move(axis), m_wizard.Data());
        corridor->SetCorridorOffsets(record.left, record.right);
        // A record never made current adds no rows: its corridor holds neither points nor pipes.
        corridor->AddCorridorPoint(-1);
        corridor->AddCorridorPipe(-1);
        for (const Record::Entry& entry : record.points)
            if (entry.checked) corridor->AddCorridorPoint(entry.row);
        for (const Record::Entry& entry : record.pipes)
            if (entry.checked) corridor->AddCorridorPipe(entry.row);
        order.corridors.push_back(std::move(corridor));
    }
    order.types = types;
    order.planScale = planScale;
    order.vectorScale = vectorScale;
    // The fields are in millimetres and the order takes a tenth of the value: 3 becomes 0.3. The
    // label height below is treated alike.
    order.symbolSize = GetDouble(keys.axisSymbolSize) / 10;
    order.labelHeight = GetDouble(keys.axisLengthText) / 10;
    order.mode = keys.axisMode + 1;
    order.lineType = keys.axisDifference;
    // The order owns its corridors and is moved, so it must not be used after this line. It is
    // stored before the base call completes the page.
    m_wizard.Plots().SetSectionOrder(std::move(order));
    KxStepPage::OnOK();
}
