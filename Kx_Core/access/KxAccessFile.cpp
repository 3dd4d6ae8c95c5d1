// KxAccessFile: opening, the take-over of the settings with the catalog's names and types, and reading.

#include "access/KxAccessFile.h"

#include "access/KxAccessDecision.h"
#include "database/KxRecordset.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QSqlDriver>

#include <cmath>

namespace
{
// Opens an Access table as a coordinate file and reads its points row by row, once the settings
// have been checked against the catalog. Open connects first, lets ChooseSettings and
// ApplySettings fill m_settings and m_columns, builds the select from them and then prepares
// reading or writing; each step needs the one before. BuildSelect fixes the order of columns by
// which Read, ReadInfo and ProjectColumnIndex find their fields, so the four must change together.
// Release drops the record set and the connections when Open fails or the reading is closed.
const kxw::ResourceRegistry::StringEntry kStringsAccessFile[] = {
    {6750, "Mindestens einem der Werte\n\nTabellename, Punktnummer, Rechtswert, Hochwert, Höhe, Punktcode\n\nist keine "
           "Datenbankspalte zugeordnet."},
    {6751, "Einige der Felder sind nicht als Bereiche z.B. '5-8' angegeben."},
    {6752, "Sie dürfen jede Datenbankspalte nur einem ORTELA-Feld zuordnen."},
    {6753, "Die Projektspalte muss im Register 'Infos' einem ORTELA-Feld zugewiesen werden."},
    {6754, "Die Abfrage an die Datenbank bringt keine Datensätze.\n\n%s"},
    {6755, "Für %d Punkte ohne Projekteintrag wird der Wert %s verwendet."},
    {6756, "%d Datensätze werden aktualisiert,\n%d Datensätze werden neu eingetragen.\n\nSollen die Daten jetzt in die "
           "Datenbank geschrieben werden?|&Ja|&Nein"},
    {6757, "%d Datensätze wurden aktualisiert,\n%d Datensätze wurden neu eingetragen.|&Ok"},
    {6758, "Die Datenbank meldet einen Fehler:\n\n%s\n\nEs wurde nichts in die Datenbank geschrieben."},
    {6759, "Der ODBC-Treiber %s kann die Datenbank\n\n%s\n\nnur lesen. Es wird nichts geschrieben."},
    {6810, "Auch %Id Höhenpunkte mit ungefähren Lagekoordinaten speichern"},
    {6811, "Auch %Id Punkte mit gültiger Lage speichern"},
    {6812, "Auch %Id Punkte mit ungültiger Höhe speichern"},
    {6813, "Auch %Id Punkte mit gültiger Höhe speichern"},
    {6814, "Attribut %d"},
    {6815, "Laden von Access-Datenbank..."},
    {6816, "Schreiben auf Access-Datenbank..."},
};

void RegisterStringsAccessFile(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStringsAccessFile);
}

const QString& AccessFileModule()
{
    static const QString module = QStringLiteral("Access");
    return module;
}

/// The database's NULL as the record set hands it out.
const QString& AccessFileNull()
{
    static const QString null = QStringLiteral("NULL");
    return null;
}

/// The 16 characters of a record name: left-aligned, blank-padded, cut.
void AccessFileEnterName(const QString& text, char16_t* name)
{
    // No terminating zero is written, so the buffer must hold kNameLength characters and be read
    // by length.
    for (int i = 0; i < KxStdFile::kNameLength; ++i)
        name[i] = i < text.size() ? text[i].unicode() : u' ';
}
} // namespace

KXW_REGISTER_RESOURCES(KxAccessFile)
{
    RegisterStringsAccessFile(r);
}

KxAccessFile::KxAccessFile(KxObjectTypes* objectTypes) : m_pObjectTypes(objectTypes)
{
    SetType(kType);
    // No batch use; the sheet configures both reading and writing.
    m_nBatch = 0;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
}

KxAccessFile::~KxAccessFile()
{
    Release();
}

int KxAccessFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    m_reading = mode < 2;
    m_path = path;
    // The copy sends the connection's messages to this file's feedback and leaves m_context as the
    // caller set it.
    KxDatabaseContext context = m_context;
    context.feedback = &GetFeedback();
    m_primary = std::make_unique<KxDatabase>(path, 0, context);
    if (m_primary->ConnectToDB(0, 0, 0) != 1) {
        Release();
        return 0;
    }
    if (!m_reading && m_primary->GetDriverName().contains(QStringLiteral("MDBTOOLS"), Qt::CaseInsensitive)) {
        GetFeedback().Ask(AccessFileModule(), kHelpId, 1085, 0, kReadOnlyDriverText, m_primary->GetDriverName(), path);
        Release();
        return 0;
    }
    if (!ChooseSettings()) {
        Release();
        return 0;
    }
    m_statement = BuildSelect();
    const int opened = m_reading ? OpenReading() : OpenWriting();
    if (!opened) Release();
    return opened;
}

bool KxAccessFile::ChooseSettings()
{
    // Work goes on in a copy, so a cancelled sheet or a refused choice leaves the stored settings
    // as they were.
    KxAccessSettings settings = m_settings;
    if (GetShowDialog()) {
        KxAccessDecision decision(this, m_reading, m_settings);
        if (!GetFeedback().Decide(decision)) return false;
        settings = decision.settings;
    }
    unsigned refusal = settings.Check();
    if (!refusal && !ApplySettings(settings)) refusal = KxAccessSettings::kMissingColumnText;
    if (!refusal) {
        m_settings = settings;
        return true;
    }
    if (GetShowDialog())
        GetFeedback().Ask(AccessFileModule(), kHelpId, 1085, 0, refusal);
    else
        IntegrityFailed();
    return false;
}

/// The slots with the catalog's types; false when the table or a mapped column is not in the catalog.
bool KxAccessFile::ApplySettings(const KxAccessSettings& settings)
{
    QStringList tables;
    m_primary->GetDBTables(tables);
    if (!tables.contains(settings.table)) return false;
    std::vector<DBCOLITEM> items;
    m_primary->GetDBColumns(settings.table, items);
    // The slots are overwritten before their columns are looked up, so after a false return
    // m_columns may hold the refused choice while m_settings still has the old one.
    m_columns = settings.Columns();
    for (ACCESSCOL& slot : m_columns) {
        if (slot.column.isEmpty()) continue;
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&slot](const DBCOLITEM& column) { return column.name == slot.column; });
        if (item == items.end()) return false;
        // When writing, Bound and NullOf choose the kind of value by this type.
        slot.sqlType = item->dataType;
    }
    KxDatabase::ReleaseColItems(items);
    return true;
}

QString KxAccessFile::Quote(const QString& name, bool table) const
{
    const QSqlDriver* driver = m_primary->GetDatabase().driver();
    return driver ? driver->escapeIdentifier(name, table ? QSqlDriver::TableName : QSqlDriver::FieldName)
                  : KxDatabase::DBQuote(name);
}

/// The mapped columns of the whole table, the project column last; the project is cut out in the program.
QString KxAccessFile::BuildSelect() const
{
    // Read takes fields 0 to 3 as name, east, north and height, so these four slots need a column.
    // Slots that share a column under different ranges are selected once per slot, which keeps the
    // positions easy to count.
    QString sql = QStringLiteral("SELECT ") + Quote(m_columns[KxAccessSettings::kName].column);
    for (int slot = KxAccessSettings::kEast; slot <= KxAccessSettings::kLastAttribute; ++slot)
        if (!m_columns[slot].column.isEmpty()) sql += QStringLiteral(", ") + Quote(m_columns[slot].column);
    if (!m_columns[KxAccessSettings::kProject].column.isEmpty())
        sql += QStringLiteral(", ") + Quote(m_columns[KxAccessSettings::kProject].column);
    return sql + QStringLiteral(" FROM ") + Quote(m_settings.table, true);
}

int KxAccessFile::OpenReading()
{
    // The count is the total for the progress and lets an empty table be refused early. It covers
    // the whole table: a project without rows still opens, and the first Read returns -1.
    KxRecordset count(m_primary.get());
    count.Open(KxRecordset::forwardOnly, QStringLiteral("SELECT COUNT(*) FROM ") + Quote(m_settings.table, true));
    QString rows;
    count.GetFieldValue(0, rows);
    count.Close();
    m_total = GetInt(rows);
    if (m_total <= 0) {
        GetFeedback().Ask(AccessFileModule(), kHelpId, 1085, 0, kNoRowsText, m_statement);
        return 0;
    }
    m_set = std::make_unique<KxRecordset>(m_primary.get());
    m_set->Open(KxRecordset::forwardOnly, m_statement);
    // Zero tells Read that the record set still stands on its first row and must not be moved yet.
    m_record = 0;
    return 1;
}

// Ranges count from 1 and include both ends: 5 to 8 of "ABCDEFGHIJ" is mid(4, 4), "EFGH". A text
// that ends before the range gives an empty part, one that ends inside it a shorter part.
QString KxAccessFile::ExtractPart(const QString& text, int slot) const
{
    const ACCESSCOL& column = m_columns[slot];
    if (!m_settings.withFields || column.first < 1) return text;
    return text.mid(column.first - 1, column.last - column.first + 1);
}

/// The project column's position in the reading query: after the four of name and coordinates and the mapped code
/// and attributes.
int KxAccessFile::ProjectColumnIndex() const
{
    // Unmapped slots take no place in the select: with the code and two attributes mapped, the
    // project is field 4 + 3 = 7.
    int index = 4;
    for (int slot = KxAccessSettings::kCode; slot <= KxAccessSettings::kLastAttribute; ++slot)
        index += m_columns[slot].column.isEmpty() ? 0 : 1;
    return index;
}

/// Whether the current row belongs to the project (always without a project column or name).
bool KxAccessFile::RowInProject() const
{
    const ACCESSCOL& project = m_columns[KxAccessSettings::kProject];
    if (project.column.isEmpty() || m_settings.projectName.isEmpty()) return true;
    QString text;
    m_set->GetFieldValue(ProjectColumnIndex(), text);
    return ExtractPart(text, KxAccessSettings::kProject).trimmed() == m_settings.projectName.trimmed();
}

std::int64_t KxAccessFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y,
                                double* z, tag_OBJINFO* info, QString*)
{
    if (validity) *validity = 0;
    if (!m_set) return -1;
    // The move comes at the start of the next call, so the first call gets the first row. m_record
    // takes the caller's line, so lines must count from 1 for the set to advance.
    if (m_record > 0) m_set->MoveNext();
    while (!m_set->IsEOF() && !RowInProject())
        m_set->MoveNext();
    if (m_set->IsEOF()) return -1;
    m_record = line;
    QString texts[4];
    for (int i = 0; i < 4; ++i)
        m_set->GetFieldValue(i, texts[i]);
    // Blanks at the ends of the stored name become no-break spaces, which keeps them distinct from
    // the padding that AccessFileEnterName adds; the writing side turns them back.
    if (name)
        AccessFileEnterName(
            KxDatabase::StrReplaceHeadTail(ExtractPart(texts[0], KxAccessSettings::kName), u' ', 0xA0, 1), name);
    // The driver writes round millions and small values with an exponent ("3e+06", "1e-05").
    const double height = GetDoubleExp(texts[3]);
    if (x) *x = GetDoubleExp(texts[1]);
    if (y) *y = GetDoubleExp(texts[2]);
    // The height is handed out even when the rule below calls it invalid, so callers have to go by
    // the validity bits.
    if (z) *z = height;
    if (validity) {
        // A NULL is no height under any rule but "Immer", also not under "Ungleich 0" and "> -9999".
        const bool present = texts[3] != AccessFileNull();
        // Rule 2 matches none of the cases and makes heights invalid. Rule 4 tests against -9999:
        // a height of -9999.0 gives 0 and is invalid, -9998.5 gives 0.5 and is valid. The
        // position's own value is not tested; its setting alone decides.
        const int rule = m_settings.HeightValidity();
        const bool valid = rule == 0 || (present && (rule == 1 || (rule == 3 && std::fabs(height) > 1e-8) ||
                                                     (rule == 4 && height + 9999.0 > 1e-8)));
        *validity = (m_settings.PositionValidity() == 0 ? kValidPosition : 0u) | (valid ? kValidHeight : 0u);
    }
    ReadInfo(info);
    if (line % 100 == 0 && m_total > 0)
        GetFeedback().Progress(100.0 * static_cast<double>(line) / static_cast<double>(m_total));
    return line;
}

/// Code and attributes from the columns of slots 4 to 12 in order, each followed by "|".
void KxAccessFile::ReadInfo(tag_OBJINFO* info)
{
    if (!info || !m_pObjectTypes) return;
    QString text;
    // Counts selected fields, not slots: it moves on for mapped slots alone, in the order of
    // BuildSelect.
    int column = 4;
    for (int slot = KxAccessSettings::kCode; slot <= KxAccessSettings::kLastAttribute; ++slot) {
        if (!m_columns[slot].column.isEmpty()) {
            QString value;
            m_set->GetFieldValue(column++, value);
            if (value == AccessFileNull()) value.clear();
            text += KxDatabase::StrReplaceHeadTail(ExtractPart(value, slot), u' ', 0xA0, 1);
        }
        // Added for unmapped slots too, so an attribute keeps its place: code 101 and a second
        // attribute x give "101||x|||||||".
        text += QLatin1Char('|');
    }
    m_pObjectTypes->ObjInfoFromString(text, info, 0, 0);
}

void KxAccessFile::Release()
{
    // The record set works on the primary connection, so it goes first. Resetting an empty pointer
    // does nothing, which lets a failed Open, Close and the destructor call this one after
    // another.
    m_set.reset();
    m_secondary.reset();
    m_primary.reset();
}

int KxAccessFile::Close(int)
{
    return m_reading ? CloseReading() : CloseWriting();
}

int KxAccessFile::CloseReading()
{
    Release();
    return 1;
}
