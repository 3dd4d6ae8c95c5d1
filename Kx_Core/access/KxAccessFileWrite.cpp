// KxAccessFile: collecting the points and writing them into the table in one transaction.

#include "access/KxAccessFile.h"

#include "access/KxAccessValidDecision.h"
#include "database/KxRecordset.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
// Keeps the points handed to Write in memory and puts them into the table when the file is closed,
// inside a transaction that OpenWriting begins on a second connection. CloseWriting asks about
// points the validity settings leave out, reads the existing keys through the primary connection,
// then updates or inserts point by point and lets Confirm commit or roll back. A point is matched
// by name and project, so ReadKeys and WritePoints have to build that key alike. A cancelled
// validity question or a database exception ends in Abandon.
const QString& AccessWriteModule()
{
    static const QString module = QStringLiteral("Access");
    return module;
}

/// White space removed at both ends, but not the no-break spaces that stand for the database's blanks.
QString AccessWriteTrimmed(const QString& text)
{
    // Read marks blanks that belong to a stored name as no-break spaces, while plain blanks are
    // padding. isSpace holds for the no-break space as well, hence the extra test: P1, a no-break
    // space and padding keep three characters.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start].isSpace() && text[start] != QChar(0xA0))
        ++start;
    while (end > start && text[end - 1].isSpace() && text[end - 1] != QChar(0xA0))
        --end;
    return text.mid(start, end - start);
}

QString AccessWriteBlanks(const QString& text)
{
    // Restores the blanks that Read found at the ends of a text, so that a name once read matches
    // its row again.
    return KxDatabase::StrReplaceHeadTail(text, 0xA0, u' ', 1);
}

bool AccessWriteIsText(int sqlType)
{
    // A type in neither this list nor that of AccessWriteIsInteger is bound as a double, so a
    // further text type has to be entered here or its texts would go through GetDouble.
    return sqlType == 1 || sqlType == 12 || sqlType == -1 || sqlType == -8 || sqlType == -9 || sqlType == -10 ||
           sqlType == 91 || sqlType == 92;
}

bool AccessWriteIsInteger(int sqlType)
{
    return sqlType == 4 || sqlType == 5 || sqlType == -5 || sqlType == -6 || sqlType == -7;
}

bool AccessWriteHasPosition(std::uint32_t validity)
{
    return (validity & KxStdFile::kValidPosition) == KxStdFile::kValidPosition;
}

bool AccessWriteHasHeight(std::uint32_t validity)
{
    return (validity & KxStdFile::kValidHeight) != 0;
}
} // namespace

int KxAccessFile::OpenWriting()
{
    // Release leaves the buffer alone, so points of an earlier write would otherwise be written
    // again.
    m_buffer.clear();
    m_record = 0;
    m_inserted = m_updated = m_projectFilled = 0;
    m_secondary.reset(m_primary->CreateSecondaryDB());
    if (m_secondary->ConnectToDBAgain(0) != 1) return 0;
    m_secondary->BeginTrans();
    return 1;
}

int KxAccessFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                        const tag_OBJINFO* info, const QString*)
{
    Buffered point;
    // A name ends at a zero or after kNameLength characters, whichever comes first; a null pointer
    // gives an empty name.
    for (int i = 0; name && i < kNameLength && name[i]; ++i)
        point.name += QChar(name[i]);
    point.validity = validity;
    point.x = x;
    point.y = y;
    point.z = z;
    if (info) {
        point.code = KxObjectTypes::CodeFromObjInfo(*info);
        // Empty parts are kept, so the position in the list is the distance from kFirstAttribute:
        // "a||b" fills the first and the third attribute.
        point.attributes = info->attributes.split(QLatin1Char('|'));
    }
    m_buffer.push_back(std::move(point));
    ++m_record;
    return 1;
}

int KxAccessFile::CloseWriting()
{
    // The second connection is gone after a close, so a repeated Close returns 0 and writes
    // nothing.
    if (!m_secondary) return 0;
    try {
        if (!AskValidity()) return Abandon(QString());
        // The keys are complete before the first statement runs. Two collected points with the
        // same new name therefore become two rows; if the name and project are in the table
        // already, the later point overwrites the earlier.
        WritePoints(ReadKeys());
        return Confirm();
    } catch (const KxDatabaseException& error) {
        return Abandon(error.Text());
    }
}

/// Rolls back, says why (a database's refusal), releases both connections: the file stays as it was.
int KxAccessFile::Abandon(const QString& why)
{
    if (m_secondary) m_secondary->Rollback();
    if (!why.isEmpty()) GetFeedback().Ask(AccessWriteModule(), kHelpId, 1085, 0, kDatabaseErrorText, why);
    Release();
    return 0;
}

/// The points the validity settings would leave out, asked about when there are any; in batch they stay out.
bool KxAccessFile::AskValidity()
{
    const int position = m_settings.PositionValidity();
    const int height = m_settings.HeightValidity();
    long long positionCount = 0;
    long long heightCount = 0;
    for (const Buffered& point : m_buffer) {
        const bool hasPosition = AccessWriteHasPosition(point.validity);
        const bool hasHeight = AccessWriteHasHeight(point.validity);
        // Setting 0 misses points without a valid position, setting 2 those with one; other
        // settings miss none. A point can count for position and for height, and LeftOut then lets
        // it through only when both flags are set.
        positionCount += (position == 0 && !hasPosition) || (position == 2 && hasPosition) ? 1 : 0;
        heightCount += (height == 0 && !hasHeight) || (height == 2 && hasHeight) ? 1 : 0;
    }
    m_alsoPosition = m_alsoHeight = positionCount == 0 && heightCount == 0;
    if (m_alsoPosition || !GetShowDialog()) return true;
    KxAccessValidDecision decision(position, height, positionCount, heightCount);
    if (!GetFeedback().Decide(decision)) return false;
    m_alsoPosition = decision.alsoPosition;
    m_alsoHeight = decision.alsoHeight;
    return true;
}

// The separator keeps name AB with project C apart from name A with project BC. The name is taken
// as it is, so blanks at its ends count.
QString KxAccessFile::Key(const QString& name, const QString& project)
{
    return name + QChar(0x1F) + project.trimmed();
}

/// The names (and project texts) of the rows, read once before anything is written; a row without a name matches
/// no point. Each key lists the full texts of its project column, which the updates select exactly.
QHash<QString, QStringList> KxAccessFile::ReadKeys()
{
    const ACCESSCOL& project = m_columns[KxAccessSettings::kProject];
    QString sql = QStringLiteral("SELECT ") + Quote(m_columns[KxAccessSettings::kName].column);
    if (!project.column.isEmpty()) sql += QStringLiteral(", ") + Quote(project.column);
    sql += QStringLiteral(" FROM ") + Quote(m_settings.table, true);
    QHash<QString, QStringList> keys;
    KxRecordset rows(m_primary.get());
    for (rows.Open(KxRecordset::forwardOnly, sql); !rows.IsEOF(); rows.MoveNext()) {
        if (rows.IsFieldNull(0)) continue;
        QString name;
        QString projectText;
        rows.GetFieldValue(0, name);
        if (!project.column.isEmpty() && !rows.IsFieldNull(1)) rows.GetFieldValue(1, projectText);
        // The key holds the cut project part, the list the full column texts: for one name and
        // range 1-4, "P001 north" and "P001 south" share the key with P001, and both texts are
        // listed.
        QStringList& texts = keys[Key(name, ExtractPart(projectText, KxAccessSettings::kProject))];
        if (!texts.contains(projectText)) texts.append(projectText);
    }
    rows.Close();
    return keys;
}

void KxAccessFile::WritePoints(const QHash<QString, QStringList>& keys)
{
    const std::size_t count = m_buffer.size();
    for (std::size_t i = 0; i < count; ++i) {
        Buffered& point = m_buffer[i];
        // Only a point that is written counts as given the project.
        if (LeftOut(point)) continue;
        // This has to come before the key and the values are built, because both take the project
        // from the point's own code or attributes.
        FillProjectEntry(point);
        const auto found = keys.find(Key(FieldValue(point, KxAccessSettings::kName), ProjectValue(point)));
        if (found != keys.end()) {
            Update(point, found.value());
            // Counts points, not rows: one point may change several rows when the table holds its
            // name and project more than once.
            ++m_updated;
        } else {
            Insert(point);
            ++m_inserted;
        }
        // Progress runs from 10 to 100 here: point 100 of 200 gives 10 + 45 = 55.
        if ((i + 1) % 100 == 0)
            GetFeedback().Progress(10.0 + 90.0 * static_cast<double>(i + 1) / static_cast<double>(count));
    }
}

// The conditions repeat those counted in AskValidity and have to change with them; otherwise the
// user would be asked about other points than those left out.
bool KxAccessFile::LeftOut(const Buffered& point) const
{
    const bool hasPosition = AccessWriteHasPosition(point.validity);
    const bool hasHeight = AccessWriteHasHeight(point.validity);
    const int position = m_settings.PositionValidity();
    const int height = m_settings.HeightValidity();
    if (!m_alsoPosition && ((position == 0 && !hasPosition) || (position == 2 && hasPosition))) return true;
    return !m_alsoHeight && ((height == 0 && !hasHeight) || (height == 2 && hasHeight));
}

/// The slot whose text feeds the project column: its owner without ranges, else the first of the name, the code
/// and the attributes with the same column and range; -1 for none.
int KxAccessFile::FeedingSlot() const
{
    const ACCESSCOL& project = m_columns[KxAccessSettings::kProject];
    if (project.column.isEmpty()) return -1;
    if (!m_settings.withFields || project.first < 1) return project.owner;
    for (int slot = KxAccessSettings::kName; slot <= KxAccessSettings::kLastAttribute; ++slot) {
        if (slot == KxAccessSettings::kEast) slot = KxAccessSettings::kCode;
        // Column and range both have to agree: a project at 5-8 is fed by a field at 5-8 of the
        // same column, not by one at 5-10. The first match in slot order wins.
        if (m_columns[slot].column == project.column && m_columns[slot].range == project.range) return slot;
    }
    return -1;
}

void KxAccessFile::FillProjectEntry(Buffered& point)
{
    const int slot = FeedingSlot();
    if (slot == KxAccessSettings::kCode && point.code.isEmpty()) {
        point.code = m_settings.projectName;
        return;
    }
    if (slot < KxAccessSettings::kFirstAttribute) return;
    const int attribute = slot - KxAccessSettings::kFirstAttribute;
    // A short list is filled up with empty texts to reach the index: for the third attribute, a
    // list of one grows to three.
    while (point.attributes.size() <= attribute)
        point.attributes.append(QString());
    // A point's own project entry is kept even if it differs from projectName; the point is then
    // matched under its own project.
    if (!point.attributes[attribute].isEmpty()) return;
    point.attributes[attribute] = m_settings.projectName;
    ++m_projectFilled;
}

QString KxAccessFile::OwnText(const Buffered& point, int slot) const
{
    if (slot == KxAccessSettings::kName) return AccessWriteTrimmed(point.name);
    if (slot == KxAccessSettings::kCode) return point.code;
    const int attribute = slot - KxAccessSettings::kFirstAttribute;
    return attribute >= 0 && attribute < point.attributes.size() ? point.attributes[attribute] : QString();
}

/// The slot's text; with a range, one line of the texts of every field that shares the column, each in its range.
QString KxAccessFile::FieldValue(const Buffered& point, int slot) const
{
    if (!m_settings.withFields || m_columns[slot].first < 1) return AccessWriteBlanks(OwnText(point, slot));
    QString line(KxAccessSettings::kLineLength, QLatin1Char(' '));
    // The loop starts at the slot and looks upwards, so the owner of a shared column has to be its
    // lowest slot.
    for (int other = slot; other <= KxAccessSettings::kLastAttribute; ++other) {
        const ACCESSCOL& column = m_columns[other];
        if ((other != slot && column.owner != slot) || column.first < 1) continue;
        const QString text = AccessWriteBlanks(OwnText(point, other));
        const int width = qMin(column.last, KxAccessSettings::kLineLength) - column.first + 1;
        // Characters beyond the range are cut and missing ones stay blank: a name P1 at 1-4 and a
        // code 101 at 6-8 give P1, three blanks and 101.
        for (int i = 0; i < width && i < text.size(); ++i)
            line[column.first - 1 + i] = text[i];
    }
    return line.trimmed();
}

QString KxAccessFile::ProjectValue(const Buffered& point) const
{
    // Gives the text of the feeding field alone, not the whole line of a shared column, because
    // ReadKeys also builds its key from the cut project part.
    const int slot = FeedingSlot();
    return slot == KxAccessSettings::kName || slot >= KxAccessSettings::kCode ? AccessWriteBlanks(OwnText(point, slot))
                                                                              : QString();
}

QVariant KxAccessFile::NullOf(int slot) const
{
    return AccessWriteIsText(m_columns[slot].sqlType) ? QVariant(QMetaType::fromType<QString>())
                                                      : QVariant(QMetaType::fromType<double>());
}

/// The text bound as the column's type: a text, an integer, or a number (empty: NULL).
QVariant KxAccessFile::Bound(const QString& text, int slot) const
{
    const int type = m_columns[slot].sqlType;
    // Text columns take an empty text as it is; the NULL for blank input below concerns number
    // columns, where a blank would otherwise be parsed as a number.
    if (AccessWriteIsText(type)) return text;
    if (text.trimmed().isEmpty()) return NullOf(slot);
    if (AccessWriteIsInteger(type)) return QVariant(static_cast<qlonglong>(GetInt(text)));
    return QVariant(GetDouble(text));
}

/// The value rounded half to even at the fourth decimal, as the template "########.####" takes it.
QVariant KxAccessFile::CoordinateValue(double value, int slot) const
{
    // The way through a text gives number and text columns the same four decimals: 12.34567
    // becomes 12.3457.
    QString field = QStringLiteral("########.####");
    SetDouble(value, field, -1, 0, 2);
    return Bound(field.trimmed(), slot);
}

/// The height or its replacement by the height validity; only called for points that are not left out.
QVariant KxAccessFile::HeightValue(const Buffered& point) const
{
    const bool valid = AccessWriteHasHeight(point.validity);
    switch (m_settings.HeightValidity()) {
    case 1:
        return valid ? CoordinateValue(point.z, KxAccessSettings::kHeight) : NullOf(KxAccessSettings::kHeight);
    case 2:
        return NullOf(KxAccessSettings::kHeight);
    case 3:
        // The replacements mirror the rules of Read. Under rule 3 zero means no height, so a valid
        // height of 0 is stored as 0.000001, which lies above the reading limit of 1e-8. It is
        // bound directly because CoordinateValue would round it to 0.0000.
        if (!valid) return Bound(QStringLiteral("0.0"), KxAccessSettings::kHeight);
        return std::fabs(point.z) > 1e-8 ? CoordinateValue(point.z, KxAccessSettings::kHeight)
                                         : Bound(QStringLiteral("0.000001"), KxAccessSettings::kHeight);
    case 4:
        // Read adds 9999 to this and gets 0, so under the same rule the height comes back as
        // invalid.
        return valid ? CoordinateValue(point.z, KxAccessSettings::kHeight)
                     : Bound(QStringLiteral("-9999.0"), KxAccessSettings::kHeight);
    // Setting 0 reads heights as valid whatever they are, so an invalid one that the user let
    // through is stored as 0.
    default:
        return CoordinateValue(valid ? point.z : 0.0, KxAccessSettings::kHeight);
    }
}

void KxAccessFile::Execute(const QString& sql, const QVariantList& values)
{
    m_statement = sql;
    m_secondary->Execute(sql, values);
}

void KxAccessFile::Insert(const Buffered& point)
{
    QString columns = Quote(m_columns[KxAccessSettings::kName].column);
    // The values stand in the order in which the columns are appended below; a change to one needs
    // the same change to the other.
    QVariantList values{Bound(FieldValue(point, KxAccessSettings::kName), KxAccessSettings::kName),
                        CoordinateValue(point.x, KxAccessSettings::kEast),
                        CoordinateValue(point.y, KxAccessSettings::kNorth), HeightValue(point)};
    for (int slot = KxAccessSettings::kEast; slot <= KxAccessSettings::kHeight; ++slot)
        columns += QStringLiteral(", ") + Quote(m_columns[slot].column);
    for (int slot = KxAccessSettings::kCode; slot <= KxAccessSettings::kLastAttribute; ++slot) {
        // A slot owned by another shares its column. With ranges, FieldValue has already put its
        // text into the owner's line, and naming the column a second time would make the statement
        // invalid.
        if (m_columns[slot].column.isEmpty() || m_columns[slot].owner != -1) continue;
        columns += QStringLiteral(", ") + Quote(m_columns[slot].column);
        values.append(Bound(FieldValue(point, slot), slot));
    }
    QString marks = QStringLiteral("?");
    for (qsizetype i = 1; i < values.size(); ++i)
        marks += QStringLiteral(", ?");
    Execute(QStringLiteral("INSERT INTO ") + Quote(m_settings.table, true) + QStringLiteral(" (") + columns +
                QStringLiteral(") VALUES (") + marks + QStringLiteral(")"),
            values);
}

/// The row of the name, in each of the project texts that the key lists (the project column unless it is the name's).
void KxAccessFile::Update(const Buffered& point, const QStringList& projectTexts)
{
    QString sql = QStringLiteral("UPDATE ") + Quote(m_settings.table, true) + QStringLiteral(" SET ");
    QVariantList values{CoordinateValue(point.x, KxAccessSettings::kEast),
                        CoordinateValue(point.y, KxAccessSettings::kNorth), HeightValue(point)};
    for (int slot = KxAccessSettings::kEast; slot <= KxAccessSettings::kHeight; ++slot)
        sql += (slot > KxAccessSettings::kEast ? QStringLiteral(", ") : QString()) + Quote(m_columns[slot].column) +
               QStringLiteral(" = ?");
    for (int slot = KxAccessSettings::kCode; slot <= KxAccessSettings::kLastAttribute; ++slot) {
        if (m_columns[slot].column.isEmpty() || m_columns[slot].owner != -1) continue;
        sql += QStringLiteral(", ") + Quote(m_columns[slot].column) + QStringLiteral(" = ?");
        values.append(Bound(FieldValue(point, slot), slot));
    }
    sql += QStringLiteral(" WHERE ") + Quote(m_columns[KxAccessSettings::kName].column) + QStringLiteral(" = ?");
    values.append(Bound(FieldValue(point, KxAccessSettings::kName), KxAccessSettings::kName));
    const QString& project = m_columns[KxAccessSettings::kProject].column;
    // When the project lies in the name's column, the full name text already contains it and the
    // name condition is enough.
    if (project.isEmpty() || project == m_columns[KxAccessSettings::kName].column) {
        Execute(sql, values);
        return;
    }
    // Runs one statement per full project text with the same new values, so a key that lists two
    // texts takes two statements.
    for (const QString& text : projectTexts)
        Execute(sql + QStringLiteral(" AND ") + Quote(project) + QStringLiteral(" = ?"),
                values + QVariantList{Bound(text, KxAccessSettings::kProject)});
}

/// Tells what is written and commits on "&Ja" (batch: without asking); anything else rolls back.
int KxAccessFile::Confirm()
{
    KxFeedback& feedback = GetFeedback();
    const bool interactive = GetShowDialog();
    if (m_updated + m_inserted == 0) {
        if (interactive) feedback.Ask(AccessWriteModule(), 0, 1050, 0, 1004u);
        m_secondary->Rollback();
    } else if (!interactive) {
        m_secondary->CommitTrans();
    } else {
        if (m_projectFilled > 0)
            feedback.Ask(AccessWriteModule(), kHelpId, 1050, 0, kProjectFilledText, m_projectFilled,
                         m_settings.projectName);
        // Without transactions the rows are in the table already and a rollback could not take
        // them back, so the user is told the counts instead of being asked.
        if (!m_secondary->CanTransact())
            feedback.Ask(AccessWriteModule(), kHelpId, 1050, 0, kWrittenText, m_updated, m_inserted);
        else if (feedback.Ask(AccessWriteModule(), kHelpId, 1075, 0, kCommitText, m_updated, m_inserted) == 1)
            m_secondary->CommitTrans();
        else
            m_secondary->Rollback();
    }
    // Comes after the commit or rollback, which need the second connection.
    Release();
    return 1;
}
