// KxDrawDoc: the profile plans - making and reconnecting their sheets, the exchange of profile data with the
// projects, and the edits of the profile editing dialogs over a selection of sheets.

#include "document/KxDrawDoc.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "document/KxDrawDocTexts.h"
#include "document/KxDrawDocViewLink.h"
#include "drawing/KxDrawBase.h"
#include "framework/KxUndoMemory.h"
#include "objects/KxLayer.h"
#include "platform/KxTrace.h"
#include "api/KxProfilePool.h"
#include "sheet/KxDrawSheet.h"
#include "api/KxProfileSet.h"

#include <algorithm>
#include <set>
#include <vector>

namespace
{
/// Question pictures of the profile plans.
constexpr unsigned kProfileDocReconnectPicture = 1050;
constexpr unsigned kProfileDocExchangePicture = 1075;
constexpr unsigned kProfileDocDisconnectPicture = 1085;
constexpr unsigned kProfileDocExchangeHelp = 11800;
/// Horizons and Elling positions a set can have.
constexpr int kProfileDocLineCount = 100;

QString ProfileDocModule()
{
    // Converted anew on each call, so no QString has to exist at static initialisation.
    return QString::fromUtf8(kxdrawdoc::kModule);
}

QString ProfileDocLayerName(const tagDRAWDESC* e)
{
    // Elements without a layer all share the empty name, so PlaceProfile treats them as lying on
    // one common layer.
    return e->pLayer ? e->pLayer->GetName() : QString();
}

/// The plans of the sheets that have one, in sheet order.
std::vector<KxProfileSet*> ProfileDocSetsOf(const std::vector<KxDrawSheet*>& sheets)
{
    std::vector<KxProfileSet*> sets;
    // Sheets without a plan drop out, so an index into the result need not match the index into
    // `sheets`.
    for (KxDrawSheet* sheet : sheets)
        if (KxProfileSet* set = sheet->GetProfileSet()) sets.push_back(set);
    return sets;
}
} // namespace

// ---- Pool and identities ------------------------------------------------------------------------------------------

int KxDrawDoc::GetID()
{
    // A new identity also forgets the remembered reconnect answer: with m_nConnect back at -1,
    // StartProfile may ask again. Sets started before the next call share one answer.
    ++m_nProfileId;
    m_nConnect = -1;
    kxw::Trace(QStringLiteral("DrawDoc.GetID: ID=%d"), static_cast<int>(m_nProfileId));
    return static_cast<int>(m_nProfileId);
}

void KxDrawDoc::InitProfPar()
{
    // Code that makes profiles asks for the pool with true and uses the result without a null
    // test. The queries and the exchange below read m_pProfilePool directly and take a null pool
    // as "no profiles".
    GetProfilePool(true)->InitProfPar();
}

int KxDrawDoc::FillProfileSet(KxProfileSet* set)
{
    return m_pProfilePool ? m_pProfilePool->FillProfileSet(set) : 0;
}

void KxDrawDoc::UpdateProfiles(KxProfile* old, KxProfile* replacement)
{
    if (!m_pProfilePool) return;
    // The pool knows its sets but not the sheets, so the callback tells it whether a set is
    // currently shown on one. The callback captures this document and calls GetProfileSheet for
    // the answer.
    m_pProfilePool->UpdateProfile(old, replacement,
                                  [this](const KxProfileSet* set) { return GetProfileSheet(set) != nullptr; });
}

int KxDrawDoc::HasProfile(const KxProfile* profile) const
{
    return m_pProfilePool ? m_pProfilePool->HasProfile(profile) : 0;
}

int KxDrawDoc::DisconnectProfiles(const KxProfiles* profiles, KxFeedback& feedback)
{
    // Without a pool nothing can refer to the profiles, which counts as done (1). The result
    // matters: KxDrawDocProfilesLink calls a second time when it gets 0.
    return m_pProfilePool ? m_pProfilePool->DisconnectProfiles(profiles, feedback) : 1;
}

KxDrawSheet* KxDrawDoc::GetProfileSheet(const KxProfileSet* set) const
{
    return SheetAt(set ? GetSheetIndex(set) : -1);
}

// ---- Making profile plans -----------------------------------------------------------------------------------------

KxProfileSet* KxDrawDoc::InitProfile(const KxProfileSetRequest& request, const QString& title, tagPROFBAND** bands,
                                     const tag_OBJINFO* points, const tag_OBJINFO* lines, const tag_OBJINFO* texts)
{
    // The new set is not added to the pool here. It belongs to the caller until DrawProfile hands
    // it to AddProfileSet.
    KxProfileSet* set = GetProfilePool(true)->NewProfileSet(request);
    if (!set) return nullptr;
    // Bands, points, lines and texts count only together with a layout; without one they are
    // ignored. An empty title likewise leaves the set's title as it is.
    if (request.layout) set->SetLayout(request.layout, bands, points, lines, texts);
    if (!title.isEmpty()) set->SetTitle(title);
    return set;
}

KxProfileSet* KxDrawDoc::DrawProfile(const KxProfileSetRequest& request, const QString& title, tagPROFBAND** bands,
                                     const tag_OBJINFO* points, const tag_OBJINFO* lines, const tag_OBJINFO* texts,
                                     KxFeedback& feedback)
{
    KxProfileSet* set = InitProfile(request, title, bands, points, lines, texts);
    // Null means that no set was made or that it could not be drawn. The overload below has then
    // already disposed of a set it could not place, so the caller has nothing to free.
    return set && DrawProfile(set, feedback) ? set : nullptr;
}

// Takes over the set that is handed in. On success it lives in the pool and a sheet shows it; when
// adding or drawing fails it is deleted, and the caller must not touch it again. The exception is
// a set the pool already holds, which stays untouched although the result is 0.
int KxDrawDoc::DrawProfile(KxProfileSet* set, KxFeedback& feedback)
{
    KxProfilePool* pool = GetProfilePool(true);
    // A set of the pool belongs to it (a sheet may show it): refused, not deleted.
    if (!set || pool->HoldsProfileSet(set)) return 0;
    // Until this call succeeds the pool does not own the set, so it is deleted directly. After it,
    // removal has to go through DeleteProfileSet, or the pool would keep a pointer to a deleted
    // set.
    if (!pool->AddProfileSet(set)) {
        delete set;
        return 0;
    }
    if (StartProfile(set, feedback)) return 1;
    pool->DeleteProfileSet(set);
    return 0;
}

// Decides whether the set gets a new sheet or goes back onto an existing sheet that has its plan
// name but no profile. A set with ID 0 gets a new sheet without a question.
int KxDrawDoc::StartProfile(KxProfileSet* set, KxFeedback& feedback)
{
    if (!set) return 0;
    GetData();
    // A new sheet left waiting from an earlier start is dropped first, since PlaceProfile reuses
    // both pending members.
    if (m_pNewPending) DiscardPendingSheet();
    KxDrawSheet* reconnect = nullptr;
    if (set->GetID() != 0) {
        const QString name = set->GetPlanName();
        // Only a sheet of the plan's own name is offered; without one no sheet is (the current one is not).
        const int index = GetSheetIndex(name);
        KxDrawSheet* named = index >= 0 ? SheetAt(index) : nullptr;
        // The question comes at most once per identity, because m_nConnect is -1 only until it is
        // answered. If three sets of one run each find a free sheet of their name, the first one
        // asks and the other two follow that answer.
        if (named && !named->HasProfile() && m_nConnect == -1) {
            const std::int64_t answer = feedback.Ask(ProfileDocModule(), 0, kProfileDocReconnectPicture, 1,
                                                     kxdrawdoc::kProfileReconnect, name);
            // Anything but 1 is stored as 0, so a closed question also means new sheets for the
            // rest of the run.
            m_nConnect = answer == 1 ? 1 : 0;
        }
        // Tested separately from the question, so that a yes given for an earlier set also
        // reconnects this one.
        if (named && !named->HasProfile() && m_nConnect == 1) reconnect = named;
    }
    return PlaceProfile(set, reconnect);
}

// Draws the set on `reconnect`, or on a new sheet when that is null. On a reconnected sheet,
// elements on layers the new drawing does not use are carried over. Example: the old sheet has
// elements on layers A and B and the new drawing fills only A; the old elements on A give way to
// the new ones, while those on B are put back.
int KxDrawDoc::PlaceProfile(KxProfileSet* set, KxDrawSheet* reconnect)
{
    // Copies owned by this method. Each one is either freed here or handed to AddElement, so a new
    // exit from the method must deal with them too.
    std::vector<tagDRAWDESC*> kept;
    if (reconnect) {
        // m_pPending only points to the sheet being drawn. For a reconnect that sheet already
        // belongs to the document; for a new one m_pNewPending owns it. This is why the two cases
        // are ended differently below.
        m_pPending = reconnect;
        reconnect->SetProfileSet(set);
        for (const tagDRAWDESC* e = reconnect->GetElements(); e; e = e->pNext) {
            tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 1);
            if (!copy) continue;
            // The copies are held in UTM coordinates while the plan is redrawn and are converted
            // back afterwards with the sheet's state at that time. They therefore keep their real
            // position if the plan's placement changes.
            reconnect->PlanToUtm(copy, 0);
            kept.push_back(copy);
        }
    } else {
        m_pNewPending = std::make_unique<KxDrawSheet>(set, GetData());
        m_pPending = m_pNewPending.get();
    }
    KxDrawSheet* sheet = m_pPending;
    // Nothing has been added to the document yet, so a failure on a new sheet just discards it. An
    // existing sheet remains in the document and only the pending pointer is cleared.
    if (!sheet->DrawProfile()) {
        for (tagDRAWDESC* copy : kept) KxDrawBase::FreeElement(copy);
        if (reconnect) m_pPending = nullptr;
        else DiscardPendingSheet();
        return 0;
    }
    // Collected before any copy goes back. Otherwise the first old element restored on a layer
    // would make the next one on that layer look already drawn.
    std::set<QString> drawnLayers;
    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) drawnLayers.insert(ProfileDocLayerName(e));
    for (tagDRAWDESC* copy : kept) {
        if (drawnLayers.count(ProfileDocLayerName(copy))) {
            KxDrawBase::FreeElement(copy);
            continue;
        }
        sheet->UtmToPlan(copy, 0);
        sheet->AddElement(copy, 0);
    }
    if (reconnect) {
        // An existing sheet needs no adding, only the note that the document changed. A new one
        // enters the document through AddPendingSheet.
        m_pPending = nullptr;
        NoteChange();
    } else {
        AddPendingSheet();
    }
    // The index is looked up only now, because a new sheet has its place in the list only after it
    // was added.
    SetSheet(GetSheetIndex(sheet));
    return 1;
}

// ---- Identification and state -----------------------------------------------------------------------------------

KxProfile* KxDrawDoc::IdentifyHorizon(int* code, int noPoints)
{
    KxDrawSheet* sheet = SheetAt(m_nCurSheet);
    // This and the next three methods ask the current sheet only. Without one they return null and
    // leave the output arguments as they were, so callers must test the result before reading
    // them.
    return sheet ? sheet->IdentifyHorizon(code, noPoints) : nullptr;
}

KxProfile* KxDrawDoc::IdentifyProfPt(KxUIntArray* points, int* code, int* extra, int all)
{
    KxDrawSheet* sheet = SheetAt(m_nCurSheet);
    return sheet ? sheet->IdentifyProfPt(points, code, extra, all) : nullptr;
}

KxProfile* KxDrawDoc::IdentifyElling(int* code, int* extra, int noPoints)
{
    KxDrawSheet* sheet = SheetAt(m_nCurSheet);
    return sheet ? sheet->IdentifyElling(code, extra, noPoints) : nullptr;
}

KxProfile* KxDrawDoc::IdentifyProfileLine(int* code, int* extra, int noPoints)
{
    KxDrawSheet* sheet = SheetAt(m_nCurSheet);
    return sheet ? sheet->IdentifyProfileLine(code, extra, noPoints) : nullptr;
}

KxProfileSet* KxDrawDoc::CurrentProfileSet() const
{
    const KxDrawSheet* sheet = SheetAt(m_nCurSheet);
    return sheet ? sheet->GetProfileSet() : nullptr;
}

int KxDrawDoc::IsProfile() const
{
    return CurrentProfileSet() ? 1 : 0;
}

// Tells whether the plans of the selected sheets and of the current sheet all have pointer status.
// Sheets without a plan do not count, so the answer is also 1 when there is no plan at all. Import
// and export skip their first question on 1 and pass the value on to the pool.
int KxDrawDoc::IsProfileOpen()
{
    std::vector<KxDrawSheet*> sheets;
    GetSelSheets(&sheets, 1, 0);
    // The current sheet may already be among the selected ones; testing it twice does not change
    // the answer.
    if (KxDrawSheet* current = SheetAt(m_nCurSheet)) sheets.push_back(current);
    for (const KxDrawSheet* sheet : sheets) {
        const KxProfileSet* set = sheet->GetProfileSet();
        if (set && !set->HasPtrStatus()) return 0;
    }
    return 1;
}

int KxDrawDoc::HasHZEP(int a) const
{
    const KxProfileSet* set = CurrentProfileSet();
    if (!set) return 0;
    // Zeroed up front, so entries that the set does not fill count as unused in the tests below.
    int horizons[kProfileDocLineCount] = {};
    int elling[kProfileDocLineCount] = {};
    set->GetHorizons(horizons);
    set->GetEllingPos(elling);
    // Horizon 0 counts only when `a` is 1, while Elling position 0 is never looked at. Example: a
    // plan whose only positive entry is horizons[0] gives 1 for a = 1 and 0 for a = 2.
    for (int i = a == 1 ? 0 : 1; i < kProfileDocLineCount; ++i)
        if (horizons[i] > 0) return 1;
    for (int i = 1; i < kProfileDocLineCount; ++i)
        if (elling[i] > 0) return 1;
    return 0;
}

// ---- Edits over a selection of sheets -----------------------------------------------------------------------------

std::uint64_t KxDrawDoc::ProfileUndoGroup(size_t sheets)
{
    // The counter is static, so all drawing documents share it and no two edits of a session get
    // the same group. Group 0 means ungrouped. Example: edits over 3, 1 and 2 sheets get the
    // groups 1, 0 and 2.
    static std::uint64_t lastGroup = 0;
    return sheets > 1 ? ++lastGroup : 0;
}

// Runs `edit` on the plan of each suitable sheet until one returns 0. Sheets that are null, have
// no plan or, for CrossSections, have a plan of another type are skipped and do not count as
// failures, so the result is 1 even if no sheet was edited.
int KxDrawDoc::EditProfileSheets(const std::vector<KxDrawSheet*>& sheets, ProfileSheets which,
                                 const std::vector<void*>* points, bool report, const ProfileEdit& edit)
{
    // The number of sheets handed in decides, not the number edited: two sheets of which one has
    // no plan still form a group.
    const std::uint64_t group = ProfileUndoGroup(sheets.size());
    KxReports* reports = m_services.GetReports(1);
    if (report && reports) reports->StartSumReport();
    std::vector<KxDrawSheet*> changed;
    bool failed = false;
    for (size_t i = 0; i < sheets.size() && !failed; ++i) {
        KxProfileSet* set = sheets[i] ? sheets[i]->GetProfileSet() : nullptr;
        if (!set) continue;
        if (which == ProfileSheets::CrossSections && set->GetType() != KxProfileSet::kCrossSections) continue;
        // `points` runs parallel to `sheets`. A missing or null entry leaves that sheet out, so
        // the caller must keep both lists in the same order.
        if (points && (i >= points->size() || !(*points)[i])) continue;
        // Happens before the edit, so the sheet loses its selection even when the edit then fails.
        sheets[i]->ClearSelection();
        KxUndoMemory* undo = set->GetUndo();
        // Steps recorded during the edit carry the group. It is set back to 0 right after, or
        // later single edits of this plan would join the group.
        if (undo) undo->SetID(group);
        const int done = edit(*set, reports, group, points ? (*points)[i] : nullptr);
        if (undo) undo->SetID(0);
        if (done) changed.push_back(sheets[i]);
        // The failing sheet is not put into `changed`. Example: with three sheets and a failure on
        // the second, the first is rolled back and the third is never reached.
        failed = !done;
    }
    // Must come before the redraw below, so that the views show the sheets as they are after the
    // rollback.
    if (failed) RollBackProfileSheets(changed, group);
    if (report && reports)
        reports->EndSumReport(reports->GetSumCount(2) > 0 ? kxdrawdoc::Text(kxdrawdoc::kProfileErrors) : QString());
    UpdateAllViews(nullptr, kHintRedraw);
    return failed ? 0 : 1;
}

void KxDrawDoc::RollBackProfileSheets(const std::vector<KxDrawSheet*>& changed, std::uint64_t group)
{
    // A single-sheet edit has no group, and there is no earlier sheet to take back.
    if (group == 0) return;
    for (KxDrawSheet* sheet : changed) {
        KxProfileSet* set = sheet->GetProfileSet();
        KxUndoMemory* undo = set ? set->GetUndo() : nullptr;
        // Only a newest step that carries this group is undone. An edit may succeed without
        // recording a step; the newest one is then an older edit of the user, which must stay.
        if (!undo || undo->GetPos() <= 0 || undo->GetID(undo->GetPos() - 1) != group) continue;
        StepProfileSheet(sheet, 1);
    }
}

void KxDrawDoc::StepProfileSheet(KxDrawSheet* sheet, int undo)
{
    // Undo and redo run with the edit lock at 0, and the earlier value is put back afterwards. The
    // coordinates the calls return are not needed here.
    const int lock = sheet->LockEdit(0);
    double x = 0.0;
    double y = 0.0;
    if (undo)
        sheet->EditUndo(&x, &y);
    else
        sheet->EditRedo(&x, &y);
    sheet->LockEdit(lock);
}

int KxDrawDoc::AddProfPointLR(KxProfile* p1, int a1, int b1, const QString& n1, KxProfile* p2, int a2, int b2,
                              const QString& n2, int c1, int c2, int c3, int c4, int* values, double* numbers,
                              const QString& text, tag_OBJINFO* info, const std::vector<KxDrawSheet*>& sheets,
                              std::vector<void*>* points)
{
    // As in the other edits below, the lambda captures by reference. That works because
    // EditProfileSheets calls it before returning and does not keep it; an edit run later would
    // need copies.
    return EditProfileSheets(sheets, ProfileSheets::CrossSections, points, true,
                      [&](KxProfileSet& set, KxReports* reports, std::uint64_t, void* point) {
                          return set.AddPointLR(p1, a1, b1, n1, p2, a2, b2, n2, c1, c2, c3, c4, values, numbers, text,
                                                info, point, reports, 1);
                      });
}

void KxDrawDoc::AddProfNew(KxCoorBase* project, int a, int b, double v1, double v2, int c, int d, KxProfile* profile,
                           int e, int f, const QString& name, const QString& text, tag_OBJINFO* info,
                           const std::vector<KxDrawSheet*>& sheets)
{
    // Uses Every, so plans that are not cross sections are edited too. AddProfBoundary does the
    // same; the other edits are limited to cross sections.
    EditProfileSheets(sheets, ProfileSheets::Every, nullptr, true,
                      [&](KxProfileSet& set, KxReports* reports, std::uint64_t, void*) {
                          return set.AddProfileLine(project, a, b, v1, v2, c, d, profile, e, f, name, text, info,
                                                    reports, 1);
                      });
}

void KxDrawDoc::ReplaceProfPoint(KxProfile* profile, const QString& name, double v1, double v2, const QString& text,
                                 tag_OBJINFO* info, const std::vector<KxDrawSheet*>& sheets)
{
    EditProfileSheets(sheets, ProfileSheets::CrossSections, nullptr, true,
                      [&](KxProfileSet& set, KxReports* reports, std::uint64_t, void*) {
                          return set.ReplacePoint(profile, name, v1, v2, text, info, reports, 1);
                      });
}

void KxDrawDoc::CopyCoverShiftProf(KxProfile* profile, int a, int b, KxCoorBase* project, int c, int d, int e,
                                   double v1, double v2, const QString& name, int f,
                                   const std::vector<KxDrawSheet*>& sheets)
{
    EditProfileSheets(sheets, ProfileSheets::CrossSections, nullptr, true,
                      [&](KxProfileSet& set, KxReports* reports, std::uint64_t, void*) {
                          return set.CopyCoverShiftProfileLine(profile, a, b, project, c, d, e, v1, v2, name, f,
                                                               reports, 1);
                      });
}

void KxDrawDoc::AddProfBoundary(KxCoorBase* project, int a, double v, const QString& t1, const QString& t2,
                                tag_OBJINFO* info, const std::vector<KxDrawSheet*>& sheets, KxProfile* profile, int b,
                                int c, const QString& name)
{
    EditProfileSheets(sheets, ProfileSheets::Every, nullptr, true,
                      [&](KxProfileSet& set, KxReports* reports, std::uint64_t, void*) {
                          return set.AddBoundary(project, a, v, t1, t2, info, profile, b, c, name, reports, 1);
                      });
}

void KxDrawDoc::AddProfStandard(KxProfile* profile, KxCoorBase* project, double v1, double v2, int a, int b,
                                tag_OBJINFO* info, int c, KxProfile* other, int d,
                                const std::vector<KxDrawSheet*>& sheets, std::vector<void*>* points)
{
    // Runs without a summary report, yet the set still receives the reports object, which may be
    // null.
    EditProfileSheets(sheets, ProfileSheets::CrossSections, points, false,
                      [&](KxProfileSet& set, KxReports* reports, std::uint64_t, void* point) {
                          return set.AddStdProfile(profile, project, v1, v2, a, b, info, c, other, d, point, reports,
                                                   1);
                      });
}

void KxDrawDoc::AddProfIntersect(KxProfile* p1, int a1, int b1, double v1, int c1, KxProfile* p2, int a2, int b2,
                                 double v2, const QString& name, int d1, int d2, int d3, double v3, int e1, int e2,
                                 const QString& text, tag_OBJINFO* info, const std::vector<KxDrawSheet*>& sheets,
                                 int f1, int f2, int f3)
{
    // The group is also passed to the set directly, besides being set on the undo memory around
    // the call. It is 0 when only one sheet is edited.
    EditProfileSheets(sheets, ProfileSheets::CrossSections, nullptr, true,
                      [&](KxProfileSet& set, KxReports* reports, std::uint64_t group, void*) {
                          return set.AddIntersection(p1, a1, b1, v1, c1, p2, a2, b2, v2, name, d1, d2, d3, v3, e1, e2,
                                                     text, info, f1, f2, f3, group, reports, 1);
                      });
}

void KxDrawDoc::AddProfCircle(KxProfile* p1, int a1, int b1, KxProfile* p2, int a2, int b2, int c1, int c2, int c3,
                              int* values, double* numbers, tag_OBJINFO* info, int d1, int d2,
                              const std::vector<KxDrawSheet*>& sheets, std::vector<void*>* points)
{
    // Each sheet gets its own entry of `points`, and sheets without one are left out. With
    // `points` null all cross sections are edited and the set receives a null point.
    EditProfileSheets(sheets, ProfileSheets::CrossSections, points, true,
                      [&](KxProfileSet& set, KxReports* reports, std::uint64_t group, void* point) {
                          return set.AddCircle(p1, a1, b1, p2, a2, b2, c1, c2, c3, values, numbers, info, d1, d2,
                                               point, group, reports, 1);
                      });
}

void KxDrawDoc::RemoveProfilePoints(KxProfile* profile, int a, int b, const QString& name,
                                    const std::vector<KxDrawSheet*>& sheets)
{
    EditProfileSheets(sheets, ProfileSheets::CrossSections, nullptr, true,
                      [&](KxProfileSet& set, KxReports* reports, std::uint64_t, void*) {
                          return set.RemovePoints(profile, a, b, name, reports, 1);
                      });
}

int KxDrawDoc::RemoveProf(KxProfile* profile, int a, int b, const std::vector<KxDrawSheet*>& sheets)
{
    EditProfileSheets(sheets, ProfileSheets::CrossSections, nullptr, false,
                      [&](KxProfileSet& set, KxReports*, std::uint64_t, void*) {
                          return set.RemoveProfileLine(profile, a, b, 1);
                      });
    // Returned whatever the edits did; the outcome of EditProfileSheets is not passed on.
    return 1;
}

void KxDrawDoc::ChangeProfObjType(KxProfile* profile, const std::vector<KxDrawSheet*>& sheets, KxCoorBase* project,
                                  KxObjectType* type, int a, int b)
{
    EditProfileSheets(sheets, ProfileSheets::CrossSections, nullptr, false,
                      [&](KxProfileSet& set, KxReports*, std::uint64_t group, void*) {
                          return set.ChangeObjType(profile, project, type, a, b, group, 1);
                      });
}

void KxDrawDoc::ConnectProfiles(KxProfile* p1, int a1, double v1, KxProfile* p2, int a2, double v2, int c,
                                KxCoorBase* project, int d, const std::vector<KxDrawSheet*>& sheets)
{
    EditProfileSheets(sheets, ProfileSheets::CrossSections, nullptr, true,
                      [&](KxProfileSet& set, KxReports* reports, std::uint64_t, void*) {
                          return set.ConnectProfiles(p1, a1, v1, p2, a2, v2, c, project, d, reports, 1);
                      });
}

void KxDrawDoc::AddProfSCS(KxSCS* scs, double v1, double v2, int a, int b, KxProfile* profile, int c, int d,
                           const QString& name, int e, const std::vector<KxDrawSheet*>& sheets)
{
    EditProfileSheets(sheets, ProfileSheets::CrossSections, nullptr, true,
                      [&](KxProfileSet& set, KxReports* reports, std::uint64_t group, void*) {
                          return set.AddSCSProfile(scs, v1, v2, a, b, profile, c, d, name, e, group, reports, 1);
                      });
}

// Works on the current sheet alone and bypasses EditProfileSheets, so there is no undo group and
// no summary report. When nothing is removed, the selection stays and no view is redrawn.
int KxDrawDoc::RemoveProfLine(KxProfile* profile, int a, int b)
{
    KxDrawSheet* sheet = SheetAt(m_nCurSheet);
    KxProfileSet* set = sheet ? sheet->GetProfileSet() : nullptr;
    if (!set || !set->RemoveProfileLine(profile, a, b, 1)) return 0;
    sheet->ClearSelection();
    UpdateAllViews(nullptr, kHintRedraw);
    return 1;
}

int KxDrawDoc::RemoveProfPt(KxProfile* profile, KxUIntArray& indices)
{
    KxDrawSheet* sheet = SheetAt(m_nCurSheet);
    KxProfileSet* set = sheet ? sheet->GetProfileSet() : nullptr;
    // `sheet` needs no further test after this line, because a set can only have come from a
    // sheet.
    if (!set || !set->RemovePoint(profile, indices, 1)) return 0;
    sheet->ClearSelection();
    UpdateAllViews(nullptr, kHintRedraw);
    return 1;
}

// ---- Exchange with the projects ---------------------------------------------------------------------------------

void KxDrawDoc::ProfileImport(KxFeedback& feedback)
{
    if (!m_pProfilePool) return;
    // Noted before the import; the redraw at the end depends on a sheet having been current at the
    // start.
    const bool hadSheet = SheetAt(m_nCurSheet) != nullptr;
    const int open = IsProfileOpen();
    // Asked only when at least one plan lacks pointer status. Any answer but 1, including a closed
    // question, cancels the import.
    if (!open && feedback.Ask(ProfileDocModule(), kProfileDocExchangeHelp, kProfileDocExchangePicture, 0,
                              kxdrawdoc::kProfileImportQuestion) != 1)
        return;
    std::vector<KxDrawSheet*> sheets;
    GetSelSheets(&sheets, 1, 1);
    const int last = m_pProfilePool->ImportProfiles(ProfileDocSetsOf(sheets), open).last;
    if (hadSheet && last) UpdateAllViews(nullptr, kHintRedraw);
}

void KxDrawDoc::ProfileExport(KxFeedback& feedback)
{
    if (!m_pProfilePool) return;
    const int open = IsProfileOpen();
    std::vector<KxDrawSheet*> sheets;
    GetSelSheets(&sheets, 1, 0);
    // Must precede the call of front() below, and it also spares the user a question when there is
    // nothing to export.
    if (sheets.empty()) return;
    if (!open && feedback.Ask(ProfileDocModule(), kProfileDocExchangeHelp, kProfileDocExchangePicture, 0,
                              kxdrawdoc::kProfileExportQuestion) != 1)
        return;
    const KxProfileSet* first = sheets.front()->GetProfileSet();
    std::vector<KxDrawSheet*> further;
    // Looks for unselected cross sections that adjoin the plan of the first selected sheet, lack
    // pointer status and have been modified. Only that first sheet is compared; without a plan on
    // it no further sheets are offered.
    for (const auto& sheet : m_sheets) {
        const KxProfileSet* set = sheet->GetProfileSet();
        if (!set || !first || std::find(sheets.begin(), sheets.end(), sheet.get()) != sheets.end()) continue;
        if (set->GetType() == KxProfileSet::kCrossSections && first->IsContiguous(set) && !set->HasPtrStatus() &&
            set->GetModified())
            further.push_back(sheet.get());
    }
    if (!further.empty() &&
        feedback.Ask(ProfileDocModule(), kProfileDocExchangeHelp, kProfileDocExchangePicture, 0,
                     kxdrawdoc::kProfileExportFurther, static_cast<std::int64_t>(sheets.size()),
                     static_cast<std::int64_t>(further.size())) == 1) {
        // The further sheets are added to the document's selection and the list is read again from
        // there, so they are still selected after the export. Any answer but 1 exports just the
        // original selection.
        for (KxDrawSheet* sheet : further) SelectSheet(GetSheetIndex(sheet), 1);
        GetSelSheets(&sheets, 1, 0);
    }
    m_pProfilePool->ExportProfiles(ProfileDocSetsOf(sheets), open, feedback);
    // Closes the export once for all sets, whatever ExportProfiles returned.
    m_pProfilePool->CloseExport();
}

void KxDrawDoc::ProfileDisconnect(KxFeedback& feedback)
{
    if (!m_pProfilePool) return;
    if (feedback.Ask(ProfileDocModule(), 0, kProfileDocDisconnectPicture, 0, kxdrawdoc::kProfileDisconnect) != 1)
        return;
    KxDrawDocViewLink* link = KxDrawDocViewLink::Get();
    // Read before the sheets change, because rebuilding the list loses the user's selection. It is
    // -1 without a view link, and then the list is not touched.
    const int selected = link ? link->SelectedSheetItem(*this) : -1;
    std::vector<KxDrawSheet*> sheets;
    GetSelSheets(&sheets, 1, 1);
    for (KxDrawSheet* sheet : sheets) {
        KxProfileSet* set = sheet->GetProfileSet();
        if (sheet->GetType() != kSheetCrossSection || !set) continue;
        // The sheet has to let go of the set before the pool deletes it, or it would point to a
        // deleted plan. That is also why `set` is fetched beforehand.
        sheet->DisconnectProfile();
        m_pProfilePool->DeleteProfileSet(set);
    }
    if (!link) return;
    // Rebuilding the list selects its first item: the item the user had selected is selected again.
    link->RefreshSheetList(*this);
    if (selected >= 0) link->SelectSheetItem(*this, selected);
}
