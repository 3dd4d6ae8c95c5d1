// KxPointDirectory: the rows, the lists and the apply of the point directory.

#include "ptedit/KxPointDirectory.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "polytasks/KxPointUsers.h"
#include "ptedit/KxPointChangeReport.h"
#include "ptedit/KxPointEditTexts.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <cmath>

KXW_REGISTER_RESOURCES(KxPointDirectory)
{
    using namespace kxptedittexts;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kDirectoryTitles,
                QString::fromUtf8("Punktname           |Rechtswert   |Hochwert     |Höhe     |Code   |Beschreibung "));
    // The bar at the end leaves an empty title for the description, which SetCell does not let the
    // user change. It keeps the attribute titles that EditTitles appends in line with their
    // columns.
    r.AddString(module, kDirectoryEditTitles,
                QString::fromUtf8("Punktname|Rechtswert (m)|Hochwert (m)|Höhe (m)|Objektart (Code)|"));
    r.AddString(module, kDirectoryReportChoice,
                QString::fromUtf8("Welche Punkte sollen im Protokoll erscheinen?|&Alle Punkte|&Nur selektierte|"
                                  "N&ur geänderte|Abbrechen"));
    // DeleteQuestion inserts text before the first bar, so the message must come first and the
    // buttons after it. The first button is the answer 1 that DeleteEmptied waits for.
    r.AddString(module, kDeleteEmptied,
                QString::fromUtf8("%Id Punkte haben weder eine gültige Lage noch eine gültige Höhe.\n\nWollen Sie "
                                  "diese Punkte aus dem Projekt löschen?|Ja|Nein"));
}

namespace kxpointdirectory
{
// Position and height bits together; a record with none of them left is a candidate for deletion.
constexpr std::uint32_t kLowBits = 7;
/// User slot 1 holds the point selection; slot 2 marks points for a while.
constexpr int kMarkSlot = 2;

int MaxAttributes()
{
    return KxObjectTypes::GetMaxAtt();
}

/// The text with leading blanks skipped and trimmed on the right.
QString Trimmed(const QString& text)
{
    return text.trimmed();
}

// The pointer reaches into the text itself and holds only as long as that text lives. With a
// temporary cell it may be used within the same expression but not stored.
const char16_t* Chars(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

/// The number of a cell; a provisional value in parentheses reads as its number.
double Number(const QString& text)
{
    QString plain = text.trimmed();
    // Reverses what EastText writes for a position that is not valid: "(3456.8)" reads as 3456.8.
    // Both parentheses must be there to be removed.
    if (plain.startsWith(u'(') && plain.endsWith(u')')) plain = plain.mid(1, plain.size() - 2);
    return GetDouble(plain);
}

void StoreName(const QString& text, char16_t name[17])
{
    StrEntry(name, KxPointArray::kNameLength, text, 0, 0, 0, 0);
    name[KxPointArray::kNameLength] = 0;
}
} // namespace kxpointdirectory

// Rows are addressed by a key, the point's index at this moment. Ticks and edit flags are sized to
// the point count here and stay in key order, also while ApplyList makes the indexes move. The
// ticks start from the project's selection.
KxPointDirectory::KxPointDirectory(KxCoorBase& project) : m_project(project), m_services(project.Services())
{
    KxPointArray* store = project.GetPointArray();
    KxObjectTypes* types = m_services.GetObjectTypes();
    // The larger of the two counts, so that attributes used by points stay visible even when the
    // object types define fewer.
    m_nAttributes = std::max(types ? types->GetMaxAttCount() : 0, store ? store->GetMaxUsedAttribs() : 0);
    m_nDecimals[0] = m_services.GetDecimals(0);
    m_nDecimals[1] = m_services.GetDecimals(1);
    const std::int64_t count = store ? store->GetCount() : 0;
    m_ticks.assign(size_t(count), false);
    m_edited.assign(size_t(count), false);
    for (std::int64_t key = 0; key < count; ++key)
        if (project.IsSelPoint(key)) m_ticks[size_t(key)] = true;
}

// ---- Columns ----------------------------------------------------------------------------------------------------

QString KxPointDirectory::Titles() const
{
    QString titles = kxw::LoadString(kxptedittexts::kDirectoryTitles);
    for (int n = 1; n <= m_nAttributes; ++n)
        titles += QStringLiteral("|   %1   ").arg(n);
    return titles;
}

QString KxPointDirectory::EditTitles() const
{
    QString titles = kxw::LoadString(kxptedittexts::kDirectoryEditTitles);
    for (int n = 1; n <= m_nAttributes; ++n)
        titles += QStringLiteral("|Attribut %1").arg(n);
    return titles;
}

double KxPointDirectory::GrownFactor(double factor) const
{
    QString built = kxw::LoadString(kxptedittexts::kDirectoryTitles);
    for (int n = 1; n <= m_nAttributes; ++n) {
        const QString part = QStringLiteral("|   %1   ").arg(n);
        // Each step multiplies the factor by new length / old length, so the result is the start
        // factor times final length / first length. Example: 80 characters and two parts of 8 take
        // 1.0 to 1.1 and then 1.2, which is 96 / 80.
        factor += factor * double(part.size()) / double(built.size());
        built += part;
    }
    return factor;
}

std::vector<int> KxPointDirectory::MaxLengths() const
{
    // Columns not set below, which are code, description and attributes, keep 0.
    std::vector<int> lengths(size_t(kFirstAttributeColumn + m_nAttributes), 0);
    lengths[kNameColumn] = KxPointArray::GetNameMaxLen();
    lengths[kEastColumn] = 14;
    lengths[kNorthColumn] = 14;
    lengths[kHeightColumn] = 13;
    return lengths;
}

std::int64_t KxPointDirectory::KeyInStoreOrder(std::int64_t k) const
{
    KxPointArray* store = m_project.GetPointArray();
    // Here k is a place in the store's order, not a key; the result is the index of the point at
    // that place, or -1 without a store.
    return store ? store->GetRealIndex(std::uint64_t(k), 0) : -1;
}

// ---- Rows -------------------------------------------------------------------------------------------------------

QString KxPointDirectory::EastText(double x, std::uint32_t validity) const
{
    // Both position bits must be set. Otherwise the value is shown as provisional, in parentheses
    // and with one decimal: 3456.78 becomes "(3456.8)".
    if ((validity & KxPointArray::kPosition) == KxPointArray::kPosition)
        return QString::asprintf("%.*f", m_nDecimals[0], x);
    return QString::asprintf("(%.1f)", x);
}

QString KxPointDirectory::HeightText(double z, std::uint32_t validity) const
{
    if (validity & KxPointArray::kHeight) return QString::asprintf("%.*f", m_nDecimals[1], z);
    return QStringLiteral(" ");
}

QStringList KxPointDirectory::StoredCells(std::int64_t key) const
{
    KxPointArray* store = m_project.GetPointArray();
    tagPTITEM point;
    if (!store || !store->GetPoint(key, &point)) return {};
    const KxObjectType* type = point.info.pObjType;
    QStringList cells;
    cells.reserve(kFirstAttributeColumn + m_nAttributes);
    // The order of the cells has to match the column constants: name, east, north, height, code,
    // description, then the attributes.
    cells << store->GetName(key).trimmed() << EastText(point.x, point.validity) << EastText(point.y, point.validity)
          << HeightText(point.z, point.validity) << (type ? type->GetCode() : QString())
          << (type ? type->GetDescription() : QString());
    std::vector<QString> parts;
    KxObjectType::AttributesToStrings(point.info.attributes, parts);
    // A point with fewer attributes than columns gets empty cells, so rows keep the same length
    // and can be compared cell by cell.
    const int shown = std::min(m_nAttributes, kxpointdirectory::MaxAttributes());
    for (int n = 0; n < shown; ++n)
        cells << (size_t(n) < parts.size() ? parts[size_t(n)] : QString());
    return cells;
}

QStringList KxPointDirectory::Cells(std::int64_t key) const
{
    const auto edit = m_edits.find(key);
    // An edited row is a full copy of its cells and hides the stored point completely until
    // ApplyList succeeds.
    return edit != m_edits.end() ? edit->second : StoredCells(key);
}

QString KxPointDirectory::RowText(std::int64_t key) const
{
    return Cells(key).join(u'|');
}

QString KxPointDirectory::Cell(std::int64_t key, int column) const
{
    // A column past the end of the row gives an empty text instead of an error.
    return Cells(key).value(column);
}

void KxPointDirectory::SetCell(std::int64_t key, int column, const QString& text)
{
    // The description follows from the code and cannot be set by itself.
    if (!Valid(key) || column < 0 || column == kDescriptionColumn) return;
    QStringList cells = Cells(key);
    while (cells.size() <= column)
        cells << QString();
    cells[column] = text;
    if (column == kCodeColumn) {
        KxObjectTypes* types = m_services.GetObjectTypes();
        const QString stored = m_project.GetPointCode(key);
        // The type is looked up only when the code differs from the stored one, by the type
        // table's own comparison where a table exists. An unknown code leaves the description as
        // it was.
        const bool differs = types ? types->CompareKeys(text.trimmed(), stored) != 0 : text.trimmed() != stored;
        KxObjectType* type = types && differs ? types->GetObjectType(text, 0, 0) : nullptr;
        if (type) cells[kDescriptionColumn] = type->GetDescription();
    }
    // Cells and flag are set together: ReadRowAt relies on finding an entry in m_edits for a row
    // whose flag is set.
    m_edits[key] = cells;
    m_edited[size_t(key)] = true;
}

void KxPointDirectory::SetTick(std::int64_t key, bool ticked)
{
    if (Valid(key)) m_ticks[size_t(key)] = ticked;
}

// ---- Reading a row back -----------------------------------------------------------------------------------------

void KxPointDirectory::ReadCoordinates(const QStringList& cells, const QStringList& shown, tagPTITEM& record,
                                       bool* changed) const
{
    using namespace kxpointdirectory;
    const std::uint32_t stored = record.validity;
    std::uint32_t position = stored & KxPointArray::kPosition;
    // The texts are compared before the numbers, so the rounding of the display is no change: a
    // stored 1000.12345 shown as "1000.123" keeps its full value while the cell is untouched.
    if (cells.value(kEastColumn) != shown.value(kEastColumn) ||
        cells.value(kNorthColumn) != shown.value(kNorthColumn)) {
        position = KxPointArray::GetValidity(Chars(cells.value(kEastColumn)), Chars(cells.value(kNorthColumn)));
        // A result below 2 for the two cells together is treated as no position at all.
        if (position < 2) position = 0;
        if (position) {
            const double x = Number(cells.value(kEastColumn));
            const double y = Number(cells.value(kNorthColumn));
            const bool hadPosition = (stored & KxPointArray::kPosition) == KxPointArray::kPosition;
            const double tP = m_services.GetTolerance(0, 0);
            // An existing coordinate is replaced only when the typed one differs by more than the
            // tolerance; with 0.005 m, a step from 1000.123 to 1000.124 keeps the stored value. A
            // point without a position so far takes the number as typed.
            if (!hadPosition || std::abs(x - record.x) > tP) record.x = x, *changed = true;
            if (!hadPosition || std::abs(y - record.y) > tP) record.y = y, *changed = true;
        }
        // Gaining or losing the validity is a change in itself, even when both numbers stayed
        // within the tolerance.
        if (position != (stored & KxPointArray::kPosition)) *changed = true;
    }
    std::uint32_t height = stored & KxPointArray::kHeight;
    if (cells.value(kHeightColumn) != shown.value(kHeightColumn)) {
        height = KxPointArray::GetValidity(Chars(cells.value(kHeightColumn)));
        // When the new text holds no valid height, only the bit goes; record.z keeps its old
        // number.
        if (height) {
            const double z = Number(cells.value(kHeightColumn));
            if (!(stored & KxPointArray::kHeight) || std::abs(z - record.z) > m_services.GetTolerance(1, 0))
                record.z = z, *changed = true;
        }
        if (height != (stored & KxPointArray::kHeight)) *changed = true;
    }
    // The bits above the low three survive the edit: 15 stored with the height removed gives 8 | 3
    // = 11.
    record.validity = (stored & ~kLowBits) | position | height;
}

bool KxPointDirectory::ReadObjectInfo(const QStringList& cells, tagPTITEM& record) const
{
    KxObjectTypes* types = m_services.GetObjectTypes();
    if (!types) return false;
    tag_OBJINFO info;
    info.pObjType = types->GetObjectType(cells.value(kCodeColumn), 1, 0);
    std::vector<QString> parts;
    // The attributes are read from the cells by column, and a missing cell counts as empty.
    for (int column = kFirstAttributeColumn; column < kFirstAttributeColumn + m_nAttributes; ++column)
        parts.push_back(cells.value(column));
    info.attributes = KxObjectType::StringsToAttributes(parts);
    // Texts may differ while type and attributes are the same; the record then stays untouched and
    // the row does not count as changed for this reason.
    if (KxObjectTypes::CompareObjInfo(info, record.info) == 0) return false;
    KxObjectTypes::CopyObjInfo(&record.info, info);
    return true;
}

bool KxPointDirectory::ReadRow(std::int64_t key, tagPTITEM& record, bool* changed) const
{
    // Outside of ApplyList no point has moved, so key and index are the same.
    return ReadRowAt(key, key, record, changed);
}

// The key finds the edited cells and the index the point as it is stored now. The two differ once
// WriteRows has merged points that lay before this one.
bool KxPointDirectory::ReadRowAt(std::int64_t key, std::int64_t index, tagPTITEM& record, bool* changed) const
{
    *changed = false;
    KxPointArray* store = m_project.GetPointArray();
    if (!store || !store->GetPoint(index, &record)) return false;
    // An unedited row returns the stored point with changed false, and true as the result, since
    // reading it did not fail.
    if (!IsEdited(key)) return true;
    const QStringList& cells = m_edits.at(key);
    const QStringList shown = StoredCells(index);
    if (cells.value(kNameColumn) != shown.value(kNameColumn)) {
        char16_t name[17];
        kxpointdirectory::StoreName(kxpointdirectory::Trimmed(cells.value(kNameColumn)), name);
        // Compared a second time in the form the store uses, so blanks typed around the name are
        // no change.
        if (KxPointArray::CompareName(name, record.name, KxPointArray::kNameLength) != 0) {
            std::copy(name, name + 17, record.name);
            *changed = true;
        }
    }
    ReadCoordinates(cells, shown, record, changed);
    bool infoShown = true;
    // Runs to the longer of the two rows so that an additional cell on either side is noticed. The
    // description is left out because it only follows the code.
    for (int column = kCodeColumn; column < std::max<int>(cells.size(), shown.size()); ++column)
        if (column != kDescriptionColumn && cells.value(column) != shown.value(column)) infoShown = false;
    if (!infoShown && ReadObjectInfo(cells, record)) *changed = true;
    return true;
}

// ---- Lists ------------------------------------------------------------------------------------------------------

void KxPointDirectory::SetDirectoryFields(const QStringList& cells, bool ticked, KxReports& reports) const
{
    using namespace kxpointdirectory;
    // The validity is read back from the texts, because the row may hold edits that are not in the
    // project yet. Position and height are judged separately and joined.
    const unsigned validity =
        KxPointArray::GetValidity(Chars(cells.value(kEastColumn)), Chars(cells.value(kNorthColumn))) |
        KxPointArray::GetValidity(Chars(cells.value(kHeightColumn)));
    reports.SetListValue(QStringLiteral("$NAME"), cells.value(kNameColumn));
    reports.SetListValue(QStringLiteral("EAST"),
                         KxPointArray::FormatX(Number(cells.value(kEastColumn)), validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH"),
                         KxPointArray::FormatY(Number(cells.value(kNorthColumn)), validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("HEIGHT"),
                         KxPointArray::FormatZ(Number(cells.value(kHeightColumn)), validity, 0, u'.', 0));
    const QString code = cells.value(kCodeColumn);
    reports.SetListValue(QStringLiteral("$INFO1"), code);
    reports.SetListValue(QStringLiteral("INFO1"), static_cast<std::int64_t>(GetInt(code)));
    KxObjectTypes* types = m_services.GetObjectTypes();
    // A blank code is not looked up; text and layer then stay empty.
    const KxObjectType* type = types && !code.trimmed().isEmpty() ? types->GetObjectType(code, 0, 0) : nullptr;
    reports.SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
    reports.SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
    // INFO1 is taken by the code, so attribute n goes to number n + 1: the third attribute fills
    // $INFO4 and INFO4. The loop covers all possible attributes, so fields without a column are
    // set to empty as well.
    for (int n = 1; n <= MaxAttributes(); ++n) {
        const QString text = cells.value(kDescriptionColumn + n);
        reports.SetListValue(QStringLiteral("$INFO%1").arg(n + 1), text);
        reports.SetListValue(QStringLiteral("INFO%1").arg(n + 1), GetDouble(text));
    }
    reports.SetListValue(QStringLiteral("$SELECT"), ticked ? QStringLiteral("X") : QString());
}

bool KxPointDirectory::ReportDirectory(const std::vector<std::int64_t>& order, bool tickedOnly,
                                       KxReports& reports) const
{
    if (!m_project.GetPointArray() || !m_services.GetObjectTypes()) return false;
    if (reports.LoadTemplate(QStringLiteral("CoorBase.ListPointDirectory"), 1) == 0) return false;
    reports.SetListValue(QStringLiteral("$BASE"), m_project.GetName(0));
    QString refSys;
    if (const KxDatum* datum = m_project.GetDatum()) {
        QString geoid;
        // Only the first part of the definition, up to the bar, names the reference system in the
        // list.
        refSys = datum->GetDefinition(geoid).section(u'|', 0, 0);
    }
    reports.SetListValue(QStringLiteral("$REFSYS"), refSys);
    std::int64_t listed = 0;
    for (const std::int64_t key : order) {
        // Keys outside the rows are skipped, so the caller's order may contain them.
        if (!Valid(key) || (tickedOnly && !IsTicked(key))) continue;
        SetDirectoryFields(Cells(key), IsTicked(key), reports);
        ++listed;
    }
    // Called without rows too, then with 0, so the loaded list is closed in both cases.
    reports.OutputList(listed > 0 ? 1 : 0);
    return listed > 0;
}

bool KxPointDirectory::ReportChanges(const std::vector<std::int64_t>& order, KxReports& reports) const
{
    if (!m_project.GetPointArray() || !m_services.GetObjectTypes()) return false;
    if (reports.LoadTemplate(QStringLiteral("CoorBase.ListChangedPoints"), 1) == 0) return false;
    reports.SetListValue(QStringLiteral("$BASE"), m_project.GetName(0));
    std::int64_t listed = 0;
    for (const std::int64_t key : order) {
        if (!IsEdited(key)) continue;
        tagPTITEM record;
        bool changed = false;
        // An edited row whose values match the stored point again is left out of the list.
        if (!ReadRow(key, record, &changed) || !changed) continue;
        // A row without valid position and height is listed as removed, in line with ApplyList,
        // which offers such points for deletion.
        const bool kept = (record.validity & kxpointdirectory::kLowBits) != 0;
        KxPointChangeReport::ReportChangedPoint(m_project, key, kept ? &record : nullptr, reports);
        ++listed;
    }
    reports.OutputList(listed > 0 ? 1 : 0);
    return listed > 0;
}

// ---- Apply ------------------------------------------------------------------------------------------------------

std::int64_t KxPointDirectory::Follow(std::int64_t key, const std::vector<std::int64_t>& merged)
{
    // Each merged point before the key moved it down by one. With merged = {2, 5} key 7 is now
    // index 5 and key 4 is index 3. The binary search needs merged in ascending order.
    return key - std::int64_t(std::lower_bound(merged.begin(), merged.end(), key) - merged.begin());
}

KxPointDirectory::ApplyResult KxPointDirectory::WriteRows(const std::vector<std::int64_t>& order,
                                                          std::vector<std::int64_t>& emptied,
                                                          std::vector<std::int64_t>& merged, KxFeedback& feedback)
{
    // Collected first so that the progress is a share of the edited rows and not of all rows.
    std::vector<std::int64_t> edited;
    for (const std::int64_t key : order)
        if (IsEdited(key)) edited.push_back(key);
    const double n = double(std::max<size_t>(edited.size(), 1));
    for (size_t i = 0; i < edited.size(); ++i) {
        const std::int64_t key = edited[i];
        tagPTITEM record;
        bool changed = false;
        // Computed anew for each row, because an earlier row of this loop may have merged a point.
        const std::int64_t index = Follow(key, merged);
        if (!ReadRowAt(key, index, record, &changed) || !changed) continue;
        if (!(record.validity & kxpointdirectory::kLowBits)) {
            emptied.push_back(key);
            continue;
        }
        tag_OBJINFO stored;
        m_project.GetPointArray()->GetInfo(index, &stored);
        // Slot 0 holds the index of the object type and has to follow changed object data; with
        // unchanged data the stored slot is kept.
        if (KxObjectTypes::CompareObjInfo(record.info, stored) != 0) {
            const std::int64_t type = m_project.GetObjTypeIndex(&record.info);
            if (type >= 0) record.userSlots[0] = std::uint64_t(type);
        }
        if (!m_project.CheckPoint(record.name, &record.x, &record.y, &record.z, record.validity, 1, feedback)) {
            // Tells the caller which row was refused. Rows written before it are taken back by
            // ApplyList.
            m_nRefusedKey = key;
            return kRefused;
        }
        const std::int64_t before = m_project.GetPointCount();
        m_project.ReplacePoint(index, std::make_unique<tagPTITEM>(record), -1, 1, nullptr, nullptr, nullptr, feedback);
        // A smaller point count shows that the replaced point was merged into another one. Its key
        // is inserted at its sorted place, because the rows come in the caller's order while
        // Follow and SelectTicked need ascending keys.
        if (m_project.GetPointCount() < before) merged.insert(std::upper_bound(merged.begin(), merged.end(), key), key);
        // A stop is honoured after the last row too, and then everything written is rolled back.
        if (!feedback.Progress(100.0 * double(i + 1) / n)) return kStopped;
    }
    return kApplied;
}

void KxPointDirectory::SelectTicked(const std::vector<std::int64_t>& merged)
{
    m_project.ClearPointSel();
    auto next = merged.begin();
    std::int64_t shift = 0;
    // Runs over the keys from before the write, with shift counting the merged ones passed so far.
    // With merged = {2} key 2 is skipped, its tick included, and key 3 is selected as index 2.
    for (std::int64_t key = 0; key < RowCount(); ++key) {
        const bool gone = next != merged.end() && *next == key;
        if (gone) {
            ++next;
            ++shift;
        }
        if (!gone && m_ticks[size_t(key)]) m_project.SetPointSel(key - shift, 1);
    }
}

QString KxPointDirectory::DeleteQuestion(const QString& kept)
{
    const QString text = kxw::LoadString(kxptedittexts::kDeleteEmptied);
    if (kept.isEmpty()) return text;
    const qsizetype buttons = text.indexOf(u'|');
    // The addition goes between message and buttons: "A?|Ja|Nein" with kept "B" becomes "A?", a
    // blank line and "B|Ja|Nein". Appended at the end it would become part of a button.
    return text.left(buttons) + QStringLiteral("\n\n") + kept + text.mid(buttons);
}

void KxPointDirectory::DeleteEmptied(const std::vector<std::int64_t>& points, KxFeedback& feedback)
{
    using namespace kxpointdirectory;
    const KxPointUsers users(m_project);
    // Points still used elsewhere in the project are held back from the deletion; their number
    // stays in m_nKeptInUse for the caller, also when nothing is left to delete.
    const std::vector<std::int64_t> unused = users.FreePoints(points);
    m_nKeptInUse = std::int64_t(points.size() - unused.size());
    if (unused.empty()) return;
    const QString kept = KxPointUsers::KeptText(users.PointUsers(points), false);
    // The question counts the points that would go, not those held back. Any answer but 1 leaves
    // them all in the project with their old coordinates.
    if (feedback.Ask(kxptedittexts::kModule, kxptedittexts::kDirectoryHelp, kxptedittexts::kQuestion, 0,
                     DeleteQuestion(kept), std::int64_t(unused.size())) != 1)
        return;
    KxPointArray* store = m_project.GetPointArray();
    // Cleared first, so that marks left by another task are not taken for selected points below.
    store->SetUserSlot(0, kMarkSlot);
    // DeleteSelPoints works on the selection, so the user's selection is moved into the mark slot
    // for that time. The loop ends as soon as no selected point is left.
    for (std::int64_t index = 0; m_project.GetSelPointCount() > 0 && index < store->GetCount(); ++index) {
        if (!m_project.IsSelPoint(index)) continue;
        store->SetUserData(index, 1, kMarkSlot);
        m_project.SetPointSel(index, 0);
    }
    for (const std::int64_t index : unused)
        m_project.SetPointSel(index, 1);
    m_project.DeleteSelPoints(0, feedback);
    // The deletion shifts indexes, so the selection is restored from the marks on the points and
    // not from a list of old indexes.
    for (std::int64_t index = 0; index < store->GetCount(); ++index)
        if (store->GetUserData(index, kMarkSlot) == 1) m_project.SetPointSel(index, 1);
    store->SetUserSlot(0, kMarkSlot);
}

void KxPointDirectory::RollBack()
{
    KxCoorUndo* undo = m_project.GetUndo();
    // Undo runs only after CloseGroup has reported success; otherwise it could take back a step
    // that does not belong to this apply.
    if (!undo || !undo->CloseGroup()) return;
    const int locked = m_project.LockEdit(0);
    m_project.Undo();
    m_project.LockEdit(locked);
}

KxPointDirectory::ApplyResult KxPointDirectory::ApplyList(const std::vector<std::int64_t>& order, KxFeedback& feedback)
{
    // Both results describe the last apply, so they are reset before the first possible return.
    m_nRefusedKey = -1;
    m_nKeptInUse = 0;
    KxCoorUndo* undo = m_project.GetUndo();
    if (!m_project.GetPointArray() || !m_services.GetObjectTypes() || !undo) return kNoProject;
    // All writes and the deletion fall into one group, so the user takes the whole apply back with
    // one step.
    undo->StartGroup(0, 0);
    const int locked = m_project.LockEdit(0);
    std::vector<std::int64_t> emptied, merged;
    const ApplyResult written = WriteRows(order, emptied, merged, feedback);
    feedback.EndProgress();
    if (written != kApplied) {
        // The lock goes back to its earlier state first, as RollBack lifts and restores it by
        // itself. The edits are kept, so the user can correct the refused row and apply again.
        m_project.LockEdit(locked);
        RollBack();
        return written;
    }
    // Must come before the deletion: the shift is computed from the merged points alone and would
    // be wrong once further points are gone. DeleteEmptied then carries this selection over.
    SelectTicked(merged);
    // From keys to present indexes, possible only now that all merges are known. DeleteEmptied
    // expects indexes.
    for (std::int64_t& key : emptied)
        key = Follow(key, merged);
    if (!emptied.empty()) DeleteEmptied(emptied, feedback);
    m_project.LockEdit(locked);
    undo->CloseGroup();
    // The project now holds the values, so rows are read from the store again. This also drops the
    // edits of emptied points that were not deleted.
    m_edits.clear();
    m_edited.assign(m_edited.size(), false);
    return kApplied;
}
