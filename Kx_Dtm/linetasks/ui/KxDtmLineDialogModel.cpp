// KxDtmLineDialog: the model twins, the conversion of a line into the model point list (with the points the model
// lacks inserted) and the shared sequence that forces the list's legs into the triangulation.

#include "linetasks/ui/KxDtmLineDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxDtmFacade.h"
#include "linetasks/KxDtmLineTouchingPoints.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectType.h"
#include "platform/KxCtrl.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxIds.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"

#include <cmath>

namespace kxdtmlinemodel
{
constexpr unsigned kInformation = 1055;
constexpr unsigned kWarning = 1090;
constexpr unsigned kCancelButton = 16243;
constexpr unsigned kNewPoints = 16245;
constexpr unsigned kInserted = 16253;
constexpr unsigned kHeightChoice = 16254;
constexpr unsigned kOutside = 16346;
/// Core setting: a vertex that is not in the model keeps its own height without asking.
constexpr unsigned kKeepOwnHeights = 50;
/// Answers of 16254.
constexpr std::int64_t kOwnHeight = 1;
constexpr std::int64_t kModelHeight = -2;
} // namespace kxdtmlinemodel

KXW_REGISTER_RESOURCES(KxDtmLineDialogModel)
{
    using namespace kxdtmlinemodel;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(kCancelButton), QStringLiteral("&Abbrechen"));
    r.AddString(module, int(kNewPoints),
                QString::fromUtf8("Zum Einbau der Linie '%s' müssen neue Punkte in das DGM eingebaut werden. Dies "
                                  "kann größere Änderungen des DGM erforderlich machen.\n\nMöchten Sie "
                                  "fortfahren?|&Ja|&Nein"));
    r.AddString(module, int(kInserted),
                QStringLiteral("Punkt %s mit Koordinaten %.3f %.3f und Höhe %.3f wurde in das DGM eingebaut."));
    r.AddString(module, int(kHeightChoice),
                QString::fromUtf8("Punkt %s ist nicht im DGM enthalten. Wie soll verfahren werden?\n\n1. Punkt mit "
                                  "originaler Höhe %.3f in das DGM einbauen\n2. Punkt mit DGM-Höhe %.3f in das DGM "
                                  "einbauen\n\n|&1|&2|&Abbrechen"));
    r.AddString(module, int(kOutside),
                QStringLiteral("Linie %s: Der Punkt %s liegt ausserhalb des DGMs und somit kann keine Höhe "
                               "interpoliert werden. Er wurde deshalb aus der Linie entfernt."));
}

// A twin is the model point that can stand in for a vertex: the vertex itself if it already
// belongs to the model, otherwise a model point close enough in plan and height. Pass a null twin
// to learn only whether one exists.
int KxDtmLineDialog::FindModelTwin(std::int64_t index, std::int64_t* twin, double heightTolerance)
{
    if (!m_pPoints || !m_pModel || index < 0 || index >= m_pPoints->GetCount()) return 0;
    double x = 0.0, y = 0.0, z = 0.0;
    const std::uint32_t validity = m_pPoints->GetPoint(index, &x, &y, &z);
    if (validity & KxPointArray::kDtmPoint) {
        if (twin) *twin = index;
        return 1;
    }
    // The search runs with kSnapDistance and returns a model position, which GetRealIndex turns
    // into a project point. The plan distance is then measured again against kTwinDistance.
    const std::int64_t nearest = m_pModel->GetNearestPoint(x, y, kSnapDistance);
    if (nearest < 0) return 0;
    const std::int64_t candidate = m_pModel->GetRealIndex(nearest);
    double tx = 0.0, ty = 0.0, tz = 0.0;
    m_pPoints->GetPoint(candidate, &tx, &ty, &tz);
    if (std::hypot(tx - x, ty - y) > kTwinDistance) return 0;
    // A vertex without a valid height is matched by plan position alone. With a tolerance of 0.2,
    // a vertex at 100.0 accepts a model point at 100.15 but not one at 100.25.
    if ((validity & KxPointArray::kHeight) && std::fabs(tz - z) > heightTolerance) return 0;
    if (twin) *twin = candidate;
    return 1;
}

int KxDtmLineDialog::NeedsNewModelPoints(const std::vector<std::int64_t>& line, double heightTolerance)
{
    // Negative entries carry no point and are skipped. The search ends at the first vertex without
    // a twin, as one is enough to require an insertion.
    for (const std::int64_t vertex : line)
        if (vertex >= 0 && !FindModelTwin(vertex, nullptr, heightTolerance)) return 1;
    return 0;
}

// Converts project points into m_DtmLine and returns its buffer, which stays valid only until that
// vector is changed again. With insert set and a vertex lacking a twin, the missing points are
// built into the model first, and line itself is rewritten with the points used. Null means no
// model, no undo memory, or a refusal by the user.
const std::int64_t* KxDtmLineDialog::GetDtmLine(std::vector<std::int64_t>& line, int insert, double heightTolerance)
{
    using namespace kxdtmlinemodel;
    if (!m_pModel) return nullptr;
    std::vector<std::int64_t> outside;
    bool inserted = false;
    if (insert && NeedsNewModelPoints(line, heightTolerance)) {
        if (m_bAskNewPoints && Ask(kInformation, kxw::Format(Text(kNewPoints), m_strLineName)) != 1) return nullptr;
        // Cleared after the first consent, so further lines go in without the question until the
        // flag is set again.
        m_bAskNewPoints = 0;
        KxProject* project = Project();
        if (!project || !project->GetUndoMemory()) return nullptr;
        project->StartUndoGroup(std::int64_t(line.size()), 0);
        const int locked = project->LockEdit(0);
        int going = 1;
        for (std::size_t vertex = 0; vertex < line.size() && going; ++vertex) going = InsertVertex(line, vertex, heightTolerance, outside);
        // The group is closed and the former lock state restored before going is tested, so a
        // cancelled line leaves neither of them open. Points inserted up to then belong to the
        // closed group.
        project->CloseUndoGroup();
        project->LockEdit(locked);
        if (!going) return nullptr;
        inserted = true;
    }
    FillModelPointList(line, outside, inserted);
    return m_DtmLine.data();
}

// Returns 0 only when the user cancels the height question, which ends the whole line. A vertex
// that cannot be used is put into outside and still returns 1, so the remaining vertices are
// processed.
int KxDtmLineDialog::InsertVertex(std::vector<std::int64_t>& line, std::size_t vertex, double heightTolerance,
                                  std::vector<std::int64_t>& outside)
{
    using namespace kxdtmlinemodel;
    std::int64_t point = line[vertex];
    if (point < 0) return 1;
    std::int64_t twin = -1;
    if (FindModelTwin(point, &twin, heightTolerance)) {
        line[vertex] = twin;
        return 1;
    }
    double x = 0.0, y = 0.0, z = 0.0;
    const std::uint32_t validity = m_pPoints->GetPoint(point, &x, &y, &z);
    const int hidden = m_pModel->IsHiddenAt(x, y, 1e-6);
    // A vertex beyond the model would widen the model's hull; it is left out of the line instead.
    if (hidden < 0) {
        outside.push_back(point);
        return 1;
    }
    // Only a result of 0 leads to the height choice; a positive one skips it and the point is
    // connected as it is.
    if (hidden == 0) {
        double modelZ = 0.0;
        m_pModel->InterpolateElevation(x, y, &modelZ, 0.001, 1.0);
        const bool hasHeight = (validity & KxPointArray::kHeight) != 0;
        const bool keepOwn = KxCoreServices::Get().GetSetting(kKeepOwnHeights) != 0;
        // With tolerance 0.2 and model height 101.0, a vertex at 101.1 keeps its height silently,
        // while one at 101.5 raises the question unless the setting suppresses it. A vertex
        // without a height stays at 0, skips the question and takes the model height.
        std::int64_t answer = hasHeight && (keepOwn || std::fabs(z - modelZ) <= heightTolerance) ? kOwnHeight : 0;
        if (hasHeight && !answer) {
            const QString name = m_pPoints->GetName(point).trimmed();
            answer = Ask(kWarning, kxw::Format(Text(kHeightChoice), name, z, modelZ));
            if (answer != kOwnHeight && answer != kModelHeight) return 0;
        }
        if (answer != kOwnHeight) {
            const std::int64_t added = AddPointAtModelHeight(point, x, y, modelZ);
            if (added >= 0) {
                // The ring must be recognised before line[vertex] is overwritten, as the
                // comparison needs the old first entry. With new point 40, {7, 8, 9, 7} becomes
                // {40, 8, 9, 40}; without this the ring would come apart.
                const bool closed = vertex == 0 && line.size() > 1 && line.back() == line.front();
                if (closed) line.back() = added;
                line[vertex] = added;
                point = added;
            }
        }
    }
    if (!m_dtm.ConnectPoint(point, 1, false, Feedback())) {
        // A point that cannot be connected is treated like one beyond the model. The index stored
        // is the one line holds at this place, because FillModelPointList compares the two.
        outside.push_back(point);
        return 1;
    }
    m_bModelChanged = 1;
    line[vertex] = point;
    return 1;
}

// Creates a second point with the name and attributes of the original at the interpolated height;
// the original is not altered. Returns the new index or -1, and leaves connecting it to the
// caller.
std::int64_t KxDtmLineDialog::AddPointAtModelHeight(std::int64_t point, double x, double y, double modelZ)
{
    KxProject* project = Project();
    if (!project) return -1;
    tag_OBJINFO info;
    m_pPoints->GetInfo(point, &info);
    const QString name = m_pPoints->GetName(point).trimmed();
    int mode = 10;
    // The new point is not part of the triangulation yet, so the model flag is taken off. The
    // height flag is added because modelZ is a real height even where the original had none.
    const std::uint32_t validity = (m_pPoints->GetValidity(point) & ~KxPointArray::kDtmPoint) | KxPointArray::kHeight;
    const std::int64_t added = project->AddTaskPoint(name, KxPoint3D(x, y, modelZ), validity, info, &mode, Feedback());
    if (added < 0) return -1;
    m_bModelChanged = 1;
    Feedback().Note(QStringLiteral("LineDlg"), kxw::Format(Text(kxdtmlinemodel::kInserted), name, x, y, modelZ));
    return added;
}

// Works in two passes: the first drops the vertices listed in outside and notes each one, the
// second turns the rest into model numbers counted from 1.
void KxDtmLineDialog::FillModelPointList(const std::vector<std::int64_t>& line,
                                         const std::vector<std::int64_t>& outside, bool inserted)
{
    const auto isOutside = [&outside](std::int64_t point) {
        return std::find(outside.begin(), outside.end(), point) != outside.end();
    };
    std::vector<std::int64_t> copy;
    copy.reserve(line.size());
    for (const std::int64_t vertex : line) {
        if (vertex >= 0 && isOutside(vertex)) {
            Feedback().Note(QStringLiteral("LineDlg"), kxw::Format(Text(kxdtmlinemodel::kOutside), m_strLineName,
                                                                   m_pPoints->GetName(vertex).trimmed()));
            continue;
        }
        copy.push_back(vertex);
    }
    // One more than the number of model points leaves room for a ring through every point plus its
    // closing entry: 500 points give 501. Inserted points raise the count, so it is read again
    // after an insertion.
    if (inserted || m_nDtmCapacity == 0 || m_nDtmCapacity < m_pModel->GetPointCount(0) + 1) {
        m_nDtmCapacity = m_pModel->GetPointCount(0) + 1;
        m_DtmLine.reserve(std::size_t(m_nDtmCapacity));
    }
    m_DtmLine.clear();
    for (const std::int64_t vertex : copy) {
        if (vertex < 0) continue;
        const std::int64_t number = m_pPoints->DtmSubset().GetIndex(vertex) + 1;
        // A result of 0 or less means the vertex has no place in the model, and it is left out.
        // Only adjacent repeats are merged: 5, 5, 8, 9, 5 becomes 5, 8, 9, 5, so the closing point
        // survives.
        if (number <= 0 || (!m_DtmLine.empty() && m_DtmLine.back() == number)) continue;
        if (std::int64_t(m_DtmLine.size()) >= m_nDtmCapacity) break;
        m_DtmLine.push_back(number);
    }
}

// ---- The model-insertion sequence ----------------------------------------------------------------------

int KxDtmLineDialog::BeginModelInsertion()
{
    // A return of 0 happens before anything is opened. After a 1, EndModelInsertion has to follow,
    // since it closes the undo group, ends the process and takes the controls back.
    KxProject* project = Project();
    if (!project || !m_pModel || m_DtmLine.size() < 2) return 0;
    // A negative tolerance switches off the insertion of model points that the line touches. This
    // step comes before the undo group is started, as it can lengthen the list whose size is
    // passed there.
    if (m_dInsertTolerance >= 0.0) {
        KxDtmLineTouchingPoints::Insert(*m_pModel, m_DtmLine, m_dInsertTolerance);
        if (std::int64_t(m_DtmLine.size()) > m_nDtmCapacity) m_DtmLine.resize(std::size_t(m_nDtmCapacity));
    }
    if (!m_bControlsHeld) ShowInsertionControls();
    StartProcess(0u, 0);
    project->LockEdit(0);
    project->StartUndoGroup(std::int64_t(m_DtmLine.size()), 0);
    return 1;
}

int KxDtmLineDialog::TriangulateModelLine(int* bordersRemoved)
{
    const int done = m_dtm.TriangulatePolyline(m_DtmLine.data(), std::int64_t(m_DtmLine.size()), Feedback(), 0.0,
                                               100.0, 1, bordersRemoved);
    // The flag is only ever set here, never cleared, so a failed leg does not hide changes made
    // earlier.
    if (done) m_bModelChanged = 1;
    return done;
}

// Counterpart of BeginModelInsertion. Controls held by HoldInsertionControls stay visible, so
// several lines can be inserted in a row without the button changing in between.
void KxDtmLineDialog::EndModelInsertion()
{
    if (KxProject* project = Project()) project->CloseUndoGroup();
    EndProcess(0);
    if (!m_bControlsHeld) HideInsertionControls();
}

void KxDtmLineDialog::ShowInsertionControls()
{
    if (auto* progress = GetDlgItem(kProgress)) progress->ShowWindow(kxm::SW_SHOW);
    if (auto* ok = GetDlgItem(IDOK)) {
        // The current label is saved for HideInsertionControls. Showing twice without hiding would
        // save the cancel label and lose the real one.
        m_strOkText = ok->GetWindowText();
        ok->SetWindowText(Text(kxdtmlinemodel::kCancelButton));
    }
}

void KxDtmLineDialog::HideInsertionControls()
{
    if (auto* ok = GetDlgItem(IDOK)) ok->SetWindowText(m_strOkText);
    if (auto* progress = GetDlgItem(kProgress)) progress->ShowWindow(kxm::SW_HIDE);
}

void KxDtmLineDialog::HoldInsertionControls(bool hold)
{
    // Ignoring an unchanged state keeps show and hide paired, which the saved button label depends
    // on.
    if (hold == m_bControlsHeld) return;
    if (hold) ShowInsertionControls();
    m_bControlsHeld = hold;
    if (!hold) HideInsertionControls();
}
