// KxListCoreExchange: list data files (".LDX"). Chosen columns of every row are kept under the row's key texts in
// an exchange map (KxMapData), written to a file and put back later on the rows with the same keys.
// Value column 100 stands for the row's check state ("1" checked, "0" not).

#include "list/ui/KxListCoreExchange.h"

#include "list/ui/KxListCore.h"

#include "files/KxFileAPI.h"
#include "files/KxMapData.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListFileChoice.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QFileInfo>

using namespace kxw;

namespace
{
// Moves column values between the rows and list data files, with the exchange map as the station
// between them. Saving fills the map from the rows in MapToList and then writes it; loading reads
// the file into the map and then lets ListToMap fill the matching rows. EnableExchange must have
// set the columns and a type other than ExchangeNone, or the load and save calls return at once.
// ExchangeKeyOf builds the key for both directions, so a class that overrides it changes saving
// and loading alike.
constexpr unsigned kCheckStateColumn = 100;
constexpr unsigned kHelpIdListCoreExchange = 2810;
constexpr unsigned kWarningPicture = 1090;

enum ExchangeString : unsigned
{
    StrLoadCaption = 2851,
    StrSaveCaption = 2852,
    StrFilter = 2853,
    StrAccessDenied = 2854,
    StrTooFewKeys = 2855,
    StrWrongIdentification = 2856,
    StrWriteError = 2857,
};

QString StringOf(unsigned id)
{
    QString text;
    StringTable::Load(id, text);
    return text;
}

/// The file's name and extension, as the messages name it.
QString ShortName(const QString& fileName)
{
    return QFileInfo(fileName).fileName();
}

// The identification decides the form of the call: with it the text gets two arguments, without it
// just the file name. The number of %s in the text has to agree.
void Report(unsigned textId, const QString& fileName, const QString& identification = QString())
{
    if (identification.isEmpty())
        QueryBox(QStringLiteral("ListCore"), kHelpIdListCoreExchange, kWarningPicture, 0, textId, ShortName(fileName));
    else
        QueryBox(QStringLiteral("ListCore"), kHelpIdListCoreExchange, kWarningPicture, 0, textId, ShortName(fileName),
                 identification);
}
} // namespace

// The %s places are filled in the order Report passes its arguments, the file name first and then
// the identification, so a reworded text must keep that order.
KXW_REGISTER_RESOURCES(KxListCoreExchange)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(StrLoadCaption), QStringLiteral("Listdaten laden"));
    r.AddString(module, int(StrSaveCaption), QStringLiteral("Listdaten speichern"));
    r.AddString(module, int(StrFilter), QStringLiteral("Listdaten (*.LDX)|*.LDX||"));
    r.AddString(module, int(StrAccessDenied), QStringLiteral("Der Zugriff auf die Datei %s wurde verweigert."));
    r.AddString(module, int(StrTooFewKeys),
                QStringLiteral("Die Datei %s enthält zu wenige Schlüsselfelder.\nDas Laden wird abgebrochen."));
    r.AddString(
        module, int(StrWrongIdentification),
        QStringLiteral("Die Datei %s enthält nicht die benötigte Identifikation %s.\nDas Laden wird abgebrochen."));
    r.AddString(module, int(StrWriteError),
                QStringLiteral("Fehler beim Schreiben auf Datei %s.\nDas Speichern wird abgebrochen."));
}

KxListCoreExchange::KxListCoreExchange(KxListCore& list) : m_list(list) {}

// Defined here because the header only declares KxMapData, and the unique_ptr needs the complete
// type to delete the map.
KxListCoreExchange::~KxListCoreExchange() = default;

int KxListCoreExchange::EnableExchange(const KxUIntArray& keyColumns, const KxUIntArray& valueColumns,
                                       const QString& identification, QString* lastFile, ExchangeType type)
{
    // Without a key a row could not be found again, and without values there would be nothing to
    // keep. The type alone is reset here; the columns of an earlier call stay stored but unused.
    if (keyColumns.GetSize() == 0 || valueColumns.GetSize() == 0) {
        m_nExchangeType = ExchangeNone;
        return 0;
    }
    m_nExchangeType = type;
    // Emptied first, since Append would otherwise add the new columns behind those of an earlier
    // call.
    m_KeyColumns.RemoveAll();
    m_KeyColumns.Append(keyColumns);
    m_ValueColumns.RemoveAll();
    m_ValueColumns.Append(valueColumns);
    // Only the pointer is kept. Later loads and saves write through it, so the string has to
    // outlive this object or the next call.
    m_pstrLastFile = lastFile;
    m_strExchangeId = identification;
    // The map is built with the column counts, so it must go when the columns change; ExchangeMap
    // makes a new one on demand.
    m_pMapData.reset();
    return 1;
}

int KxListCoreExchange::IsExchangeFastAvailable() const
{
    // The name is relative and resolves against the current folder: the identification "Points"
    // looks for "Points.LDX" there.
    return KxFileAPI::IsExisting(QFileInfo(m_strExchangeId + QStringLiteral(".LDX")).absoluteFilePath());
}

KxMapData& KxListCoreExchange::ExchangeMap()
{
    if (!m_pMapData) m_pMapData = std::make_unique<KxMapData>(m_KeyColumns.GetSize(), m_ValueColumns.GetSize());
    return *m_pMapData;
}

// With key columns 0 and 2, the row "A|x|7" has the key texts "A" and "7". Rows that agree in
// these texts share one key and get the same values when loading.
KxStringArray KxListCoreExchange::ExchangeKeyOf(int row)
{
    KxStringArray keys;
    for (int64_t i = 0; i < m_KeyColumns.GetSize(); ++i)
        keys.Add(m_list.GetItemText(row, int(m_KeyColumns[i])));
    return keys;
}

// Copies from the list into the map, although the name may be read the other way round; ListToMap
// likewise fills the list.
void KxListCoreExchange::MapToList()
{
    KxMapData& map = ExchangeMap();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        KxStringArray values;
        for (int64_t i = 0; i < m_ValueColumns.GetSize(); ++i) {
            const unsigned column = m_ValueColumns[i];
            if (column == kCheckStateColumn)
                values.Add(m_list.GetCheck(row) == 1 ? QStringLiteral("1") : QStringLiteral("0"));
            else
                values.Add(m_list.GetItemText(row, int(column)));
        }
        map.SetValuesOfKey(ExchangeKeyOf(row), values);
    }
}

void KxListCoreExchange::ListToMap()
{
    const KxMapData& map = ExchangeMap();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        KxStringArray values;
        // A row whose key is not in the map keeps its texts and its check state.
        if (!map.GetValuesOfKey(ExchangeKeyOf(row), &values)) continue;
        // Bounded by both counts, so columns for which the map returns no value stay unchanged.
        for (int64_t i = 0; i < m_ValueColumns.GetSize() && i < values.GetSize(); ++i) {
            const unsigned column = m_ValueColumns[i];
            if (column == kCheckStateColumn)
                m_list.SetCheck(row, values[i] == QStringLiteral("1") ? 1 : 0);
            else
                m_list.SetItemText(row, int(column), values[i]);
        }
    }
    // Sent once after the last row, even when no key matched.
    m_list.NotifyChanged(ListChange::Changed);
}

QString KxListCoreExchange::ExchangeFileName(int fast, bool save)
{
    if (fast) return m_strExchangeId + QStringLiteral(".LDX");
    const QString initial = m_pstrLastFile ? *m_pstrLastFile : QString();
    // A title set by the list replaces both standard captions, for loading as well as saving.
    const QString caption = !m_list.m_strExchangeTitle.isEmpty() ? m_list.m_strExchangeTitle
                                                                 : StringOf(save ? StrSaveCaption : StrLoadCaption);
    if (!save) return KxListFileChoice::ChooseOpen(caption, initial, StringOf(StrFilter));
    return KxListFileChoice::ChooseSave(caption, initial, StringOf(StrFilter));
}

// Results -1, -2 and -3 select the message, and the result is passed on so that the caller decides
// whether the rows may be filled.
int KxListCoreExchange::ReadExchangeFile(const QString& fileName, bool reportMissing)
{
    const int result = ExchangeMap().LoadFromFile(fileName, m_strExchangeId);
    if (result == -1 && reportMissing)
        Report(StrAccessDenied, fileName);
    else if (result == -2)
        Report(StrTooFewKeys, fileName);
    else if (result == -3)
        Report(StrWrongIdentification, fileName, m_strExchangeId);
    return result;
}

void KxListCoreExchange::LoadExchangeFile(int fast)
{
    if (m_nExchangeType == ExchangeNone) return;
    const QString fileName = ExchangeFileName(fast, false);
    if (fileName.isEmpty() || ReadExchangeFile(fileName, true) != 0) return;
    // Remembered only after the file was read, so a failed load keeps the previous name. The fast
    // file leaves the owner's string alone.
    if (!fast && m_pstrLastFile) *m_pstrLastFile = fileName;
    ListToMap();
}

void KxListCoreExchange::SaveExchangeFile(int fast)
{
    if (m_nExchangeType == ExchangeNone) return;
    const QString fileName = ExchangeFileName(fast, true);
    if (fileName.isEmpty()) return;
    // Unlike loading, the name is kept before writing and therefore stays even if the write fails.
    if (!fast && m_pstrLastFile) *m_pstrLastFile = fileName;
    MapToList();
    SaveList(fileName);
}

void KxListCoreExchange::LoadExchangeFast()
{
    LoadExchangeFile(1);
}

void KxListCoreExchange::SaveExchangeFast()
{
    SaveExchangeFile(1);
}

void KxListCoreExchange::ImportList(const QString& fileName)
{
    if (m_nExchangeType == ExchangeNone) return;
    const int result = ReadExchangeFile(fileName, false);
    // Result -1 does not end the import: ListToMap still runs with what the map holds and sends
    // its change message.
    if (result == -2 || result == -3) return;
    ListToMap();
}

void KxListCoreExchange::ExportList(const QString& fileName)
{
    if (m_nExchangeType == ExchangeNone) return;
    MapToList();
    SaveList(fileName);
}

// Result -1 means the file was refused, and other negative results count as write errors. Zero and
// above pass without a message.
void KxListCoreExchange::SaveList(const QString& fileName)
{
    const int result = ExchangeMap().SaveToFile(fileName, m_strExchangeId);
    if (result == -1)
        Report(StrAccessDenied, fileName);
    else if (result < 0)
        Report(StrWriteError, fileName);
}
