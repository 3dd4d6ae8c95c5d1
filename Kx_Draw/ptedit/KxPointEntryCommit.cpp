// KxPointEntryCommit: the names, the checks and the adding of the point entry tables.

#include "ptedit/KxPointEntryCommit.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "ptedit/KxEditPointCommit.h"
#include "ptedit/KxPointEditTexts.h"
#include "ptedit/KxPointEntryGeo.h"
#include "ptedit/KxPointEntryTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

namespace kxpointentrycommit
{
// Turns typed table rows into project points, either from grid coordinates or from geographic and
// cartesian ones converted to the grid. Both ways run alike: Begin opens an undo group and takes
// the edit lock, each usable row becomes a NewPoint that Add checks and stores, and End closes the
// group. The first refused row ends the loop and has the recorded group undone. Unusable names are
// skipped silently here, so FirstRefusedName has to run beforehand if the user is to hear of them.
constexpr int kCodeColumn = 4;
constexpr int kFirstAttributeColumn = 5;
// Validity is a bit mask: 3 stands for the position and 4 for the height, so a complete point
// carries 3 | 4 = 7.
constexpr std::uint32_t kHeightBit = 4;

// A blank cell gives 0.0, the same as a typed 0; only the validity bits made from the texts tell
// the two apart.
double Number(const QStringList& fields, int column)
{
    const QString text = fields.value(column).trimmed();
    return text.isEmpty() ? 0.0 : GetDoubleExp(text, 0, 0, 1);
}

bool HasName(const QStringList& fields)
{
    return !fields.value(0).trimmed().isEmpty();
}

void ListObjectType(KxReports& reports, const tag_OBJINFO& info)
{
    const QString code = info.pObjType ? info.pObjType->GetCode() : QString();
    reports.SetListValue(QStringLiteral("$INFO1"), code);
    reports.SetListValue(QStringLiteral("INFO1"), static_cast<std::int64_t>(GetInt(code, 0, 0, nullptr)));
    reports.SetListValue(QStringLiteral("$TEXT"), info.pObjType ? info.pObjType->GetDescription() : QString());
}
} // namespace kxpointentrycommit

QString KxPointEntryCommit::ProposeName(const QString& typed)
{
    return KxEditPointCommit::ProposeName(typed);
}

// Takes the last entry in the store's order 0, with GetRealIndex translating that rank into the
// index GetPoint needs. On false the texts are left untouched.
bool KxPointEntryCommit::LastPoint(KxCoorBase& project, PointTexts& texts)
{
    KxPointArray* store = project.GetPointArray();
    const std::int64_t count = project.GetPointCount();
    if (!store || count < 1) return false;
    tagPTITEM item;
    if (!store->GetPoint(store->GetRealIndex(std::uint64_t(count - 1), 0), &item)) return false;
    texts.name = QString::fromUtf16(item.name, KxPointArray::kNameLength).trimmed();
    texts.x = KxPointArray::FormatX(item.x, item.validity, 0, u'.', 0);
    texts.y = KxPointArray::FormatY(item.y, item.validity, 0, u'.', 0);
    texts.z = KxPointArray::FormatZ(item.z, item.validity, 0, u'.', 0);
    return true;
}

// The buffer must hold kNameLength characters plus the terminator set here. A longer text is cut
// to the field, so callers that must not shorten a name have to check its length first; the buffer
// is meant for use only when the result is true.
bool KxPointEntryCommit::StoreName(const QString& text, char16_t name[17], KxFeedback& feedback)
{
    StrEntry(name, KxPointArray::kNameLength, text.trimmed(), 0, 0, 0, 0);
    name[KxPointArray::kNameLength] = 0;
    return KxPointArray::CheckName(name, 1, feedback) != 0;
}

// Returns the index into rows, counting the nameless rows it skips, or -1 when no name is refused.
// It stops at the first bad name, so the user gets one message at a time.
int KxPointEntryCommit::FirstRefusedName(const std::vector<QStringList>& rows, KxFeedback& feedback)
{
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (!kxpointentrycommit::HasName(rows[row])) continue;
        const QString typed = rows[row].value(0).trimmed();
        // Checked before StoreName, which would cut the name and then judge only the shortened
        // form.
        if (typed.size() > KxPointArray::GetNameMaxLen()) {
            feedback.Ask(kxptedittexts::kModule, 0, kxptedittexts::kWarning, 0,
                         kxw::LoadString(kxpointentrytexts::kNameTooLong), typed, KxPointArray::GetNameMaxLen());
            return int(row);
        }
        char16_t name[17];
        if (!StoreName(typed, name, feedback)) return int(row);
    }
    return -1;
}

tag_OBJINFO KxPointEntryCommit::ObjectInfo(KxObjectTypes* types, const QStringList& fields)
{
    tag_OBJINFO info;
    if (!types) return info;
    info.pObjType = types->GetObjectType(fields.value(kxpointentrycommit::kCodeColumn).trimmed(), 1, 1);
    std::vector<QString> attributes;
    for (qsizetype column = kxpointentrycommit::kFirstAttributeColumn; column < fields.size(); ++column)
        attributes.push_back(fields[column]);
    // Only blanks at the end go: "a", "", "b", "", "" becomes "a", "", "b". The inner blank stays
    // because an attribute is identified by its position.
    while (!attributes.empty() && attributes.back().isEmpty())
        attributes.pop_back();
    info.attributes = KxObjectType::StringsToAttributes(attributes);
    return info;
}

// CheckPoint receives the coordinates by address and may adjust them, so the values stored, and
// those a caller reads from the point afterwards, are the ones it left. A negative result of
// AddNewPoint counts as a refusal.
bool KxPointEntryCommit::Add(KxCoorBase& project, NewPoint& point, const QStringList& fields, KxFeedback& feedback)
{
    if (!project.CheckPoint(point.name, &point.x, &point.y, &point.z, point.validity, 1, feedback)) return false;
    const tag_OBJINFO info = ObjectInfo(project.Services().GetObjectTypes(), fields);
    return project.AddNewPoint(point.name, point.x, point.y, point.z, point.validity, info, 1, nullptr, 0, feedback) >=
           0;
}

// The returned lock state must be handed to End, which restores it; each Begin therefore needs
// exactly one End, also after a refused row.
int KxPointEntryCommit::Begin(KxCoorBase& project, std::size_t rows)
{
    if (KxCoorUndo* undo = project.GetUndo()) undo->StartGroup(std::int64_t(rows), 0);
    return project.LockEdit(0);
}

void KxPointEntryCommit::End(KxCoorBase& project, int locked, Outcome& outcome)
{
    KxCoorUndo* undo = project.GetUndo();
    const int recorded = undo ? undo->CloseGroup() : 0;
    // Undo runs only if the closed group recorded something. When the very first row is refused
    // the group may be empty, and Undo would then take back an earlier action of the user.
    if (outcome.refusedRow >= 0 && recorded) {
        project.Undo();
        outcome.added = 0;
    }
    project.LockEdit(locked);
}

KxPointEntryCommit::Outcome KxPointEntryCommit::AddGridRows(KxCoorBase& project, const std::vector<QStringList>& rows,
                                                            bool list, KxReports* reports, KxFeedback& feedback)
{
    using namespace kxpointentrycommit;
    const bool listing = list && reports && reports->LoadTemplate(QStringLiteral("CoorBase.ListChangedPoints"), 1) == 1;
    if (listing) reports->SetListValue(QStringLiteral("$BASE"), project.GetName(0));
    const QString remark = kxw::LoadString(kxpointentrytexts::kNewPointRemark);
    Outcome outcome;
    const int locked = Begin(project, rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const QStringList& fields = rows[row];
        NewPoint point;
        if (!HasName(fields) || !StoreName(fields.value(0), point.name, KxFeedback::Silent())) continue;
        point.x = Number(fields, 1);
        point.y = Number(fields, 2);
        point.z = Number(fields, 3);
        // Validity comes from the texts, not the numbers, so a typed 0 counts as a coordinate
        // while a blank does not. The temporary strings live until the call ends, which keeps the
        // pointers valid.
        point.validity = KxPointArray::GetValidity(reinterpret_cast<const char16_t*>(fields.value(1).utf16()),
                                                   reinterpret_cast<const char16_t*>(fields.value(2).utf16()));
        if (!fields.value(3).trimmed().isEmpty()) point.validity |= kHeightBit;
        // A name without any coordinate is passed over and does not count as a refusal, so the
        // rows after it are still added.
        if (point.validity == 0) continue;
        if (!Add(project, point, fields, feedback)) {
            outcome.refusedRow = int(row);
            break;
        }
        ++outcome.added;
        outcome.x = fields.value(1);
        outcome.y = fields.value(2);
        outcome.z = fields.value(3);
        if (!listing) continue;
        reports->SetListValue(QStringLiteral("$NAME"), fields.value(0));
        reports->SetListValue(QStringLiteral("EAST"), fields.value(1));
        reports->SetListValue(QStringLiteral("NORTH"), fields.value(2));
        reports->SetListValue(QStringLiteral("HEIGHT"), fields.value(3));
        ListObjectType(*reports, ObjectInfo(project.Services().GetObjectTypes(), fields));
        reports->SetListValue(QStringLiteral("$REMARK"), remark);
        ++outcome.listed;
    }
    End(project, locked, outcome);
    // After a refusal the list is not closed with output, since its points have been taken back.
    if (listing && outcome.refusedRow < 0) reports->OutputList(outcome.listed > 0 ? 1 : 0);
    return outcome;
}

KxPointEntryCommit::Outcome KxPointEntryCommit::AddGeoRows(KxCoorBase& project, const KxPointEntryGeo& geo,
                                                           const std::vector<QStringList>& rows, bool list,
                                                           double (*readAngle)(const QString&), KxReports* reports,
                                                           KxFeedback& feedback)
{
    using namespace kxpointentrycommit;
    Outcome outcome;
    const int kind = geo.GetKind();
    std::int64_t complete = 0;
    // Counted in advance because the report heading prints the number before any row is added, and
    // the undo group is opened with it.
    for (const QStringList& fields : rows)
        if (geo.IsRowComplete(fields)) ++complete;
    if (kind == KxPointEntryGeo::kNone || complete == 0) return outcome;

    const bool wgs = kind == KxPointEntryGeo::kWgsGeographic || kind == KxPointEntryGeo::kWgsCartesian;
    bool listing = false;
    if (list && reports &&
        reports->LoadTemplate(wgs ? QStringLiteral("Wgs.EntryPoints1") : QStringLiteral("Wgs.EntryPoints2"), 1) == 1) {
        // The heading goes out before the datum report and the row template is loaded last,
        // because the loop fills the values of that template.
        reports->SetListValue(QStringLiteral("COUNT"), complete);
        reports->OutputList(1);
        if (KxDatum* datum = project.GetDatum(0)) datum->Report(*reports, QString(), 0);
        listing = reports->LoadTemplate(KxPointEntryGeo::IsCartesian(kind) ? QStringLiteral("Wgs.EntryPoints4")
                                                                           : QStringLiteral("Wgs.EntryPoints3"),
                                        1) == 1;
    }
    const int locked = Begin(project, std::size_t(complete));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const QStringList& fields = rows[row];
        NewPoint point;
        if (!geo.IsRowComplete(fields) || !StoreName(fields.value(0), point.name, KxFeedback::Silent())) continue;
        double grid[3] = {0.0, 0.0, 0.0};
        const bool converted = geo.RowToGrid(fields, grid);
        point.x = grid[0];
        point.y = grid[1];
        point.z = grid[2];
        point.validity = fields.value(3).trimmed().isEmpty() ? 3u : 7u;
        // A failed conversion is treated like a refusal by the project; the short circuit keeps
        // its grid values from reaching Add.
        if (!converted || !Add(project, point, fields, feedback)) {
            outcome.refusedRow = int(row);
            break;
        }
        ++outcome.added;
        if (!listing) continue;
        reports->SetListValue(QStringLiteral("$NAME"), fields.value(0));
        if (KxPointEntryGeo::IsGeographic(kind)) {
            // Dividing by 0.9 turns degrees into gon: a reading of 90 is listed as 100. readAngle
            // is called only here, for listed geographic rows.
            reports->SetListValue(QStringLiteral("LONG"), readAngle(fields.value(1)) / 0.9);
            reports->SetListValue(QStringLiteral("LAT"), readAngle(fields.value(2)) / 0.9);
            reports->SetListValue(QStringLiteral("ELLH"), fields.value(3));
        } else {
            reports->SetListValue(QStringLiteral("XVAL"), fields.value(1));
            reports->SetListValue(QStringLiteral("YVAL"), fields.value(2));
            reports->SetListValue(QStringLiteral("ZVAL"), fields.value(3));
        }
        // Grid values are taken from the point after Add, so the list shows what was stored,
        // beside the typed source coordinates.
        reports->SetListValue(QStringLiteral("EAST"), point.x);
        reports->SetListValue(QStringLiteral("NORTH"), point.y);
        reports->SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(point.z, point.validity, 0, u'.', 0));
        ++outcome.listed;
    }
    End(project, locked, outcome);
    if (listing && outcome.refusedRow < 0) reports->OutputList(outcome.listed > 0 ? 1 : 0);
    return outcome;
}
