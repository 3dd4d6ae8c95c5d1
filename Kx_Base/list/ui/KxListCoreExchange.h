#pragma once
// KxListCoreExchange: the list data files (".LDX") of a list. Chosen columns of every row are kept under the
// row's key texts in an exchange map (KxMapData), written to a file and put back later on the rows with the same
// keys; value column 100 stands for the row's check state ("1" checked, "0" not). It holds the key and value
// columns, the identification, the owner's last-file string and the map. A family base of KxListCore: the list
// owns it and is reached through m_list.

#include "utilities/KxArrays.h"

#include <QString>
#include <memory>

class KxListCore;
class KxMapData;

class KxListCoreExchange
{
public:
    /// Which data-file commands the list offers: 1 load/save by file dialog, 2 restore/remember by the
    /// remembered file "<identification>.LDX", 3 both.
    enum ExchangeType
    {
        ExchangeNone = 0,
        ExchangeFile = 1,
        ExchangeFast = 2,
        ExchangeFileAndFast = 3
    };

    explicit KxListCoreExchange(KxListCore& list);
    virtual ~KxListCoreExchange();
    KxListCoreExchange(const KxListCoreExchange&) = delete;
    KxListCoreExchange& operator=(const KxListCoreExchange&) = delete;

    /// Switches the list data files on: key columns, value columns (100: the check state), the
    /// identification, the owner's last-file string (may be null; kept alive by the owner). 0 and
    /// switched off when a column array is empty.
    int EnableExchange(const KxUIntArray& keyColumns, const KxUIntArray& valueColumns, const QString& identification,
                       QString* lastFile, ExchangeType type);
    int GetExchangeType() const { return m_nExchangeType; }
    /// The remembered file "<identification>.LDX" exists in the working folder.
    int IsExchangeFastAvailable() const;
    /// Puts the values of the exchange map into the rows whose keys it holds.
    virtual void ListToMap();
    /// Stores the key and value texts of every row into the exchange map.
    virtual void MapToList();
    /// Loads through a file dialog (fast 0) or from the remembered file.
    virtual void LoadExchangeFile(int fast);
    /// Saves through a file dialog (fast 0) or to the remembered file.
    virtual void SaveExchangeFile(int fast);
    virtual void LoadExchangeFast();
    virtual void SaveExchangeFast();
    /// Loads the named list data file without a dialog; a file that cannot be opened is passed over.
    void ImportList(const QString& fileName);
    /// Saves to the named list data file without a dialog.
    void ExportList(const QString& fileName);

protected:
    /// Writes the exchange map to the named file and reports a failure.
    void SaveList(const QString& fileName);

    /// The texts of the key columns of a row, in key order; a list whose rows are known by something else than their
    /// texts (a point by its name in the project) gives that.
    virtual KxStringArray ExchangeKeyOf(int row);

    int m_nExchangeType = 0;

private:
    /// The exchange map, made with the key and value column counts when there is none.
    KxMapData& ExchangeMap();
    /// Reads a list data file into the map; reports too few key fields and a wrong identification
    /// (also a file not opened when reportMissing). The result of KxMapData::LoadFromFile.
    int ReadExchangeFile(const QString& fileName, bool reportMissing);
    /// The file of a load or save: the remembered file (fast), or the file dialog's choice (empty: cancelled).
    QString ExchangeFileName(int fast, bool save);

    KxListCore& m_list;
    QString* m_pstrLastFile = nullptr;
    QString m_strExchangeId;
    KxUIntArray m_KeyColumns;
    KxUIntArray m_ValueColumns;
    std::unique_ptr<KxMapData> m_pMapData;
};
