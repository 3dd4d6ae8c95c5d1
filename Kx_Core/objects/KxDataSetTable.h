#pragma once
// KxDataSetTable<T>: what the drawing tables (line types, symbols, patterns) share as data-set stores that
// own one object of type T per data set: the scopes, the data-set operations on the payload, the set-up of
// the scope files, and the reading of one "[name]" section or old-layout block of a scope file.
// T provides `int CompareTo(const T&) const`; the copy function is given by the table.
//
// The free functions below serve the same tables: their string tables, the name text of a "[name]" line,
// and the old fixed-column layout (six numbers of six columns per line) that line types and symbols read.
// UI thread only.
//
// The makers of drawing elements (KxMakeTablePolyline, KxResetTableItems, KxMakeTableSymbolItem) are
// defined beside the drawing store (drawing/KxDataSetTableItems.cpp).

#include "files/KxData.h"
#include "files/KxFile.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct tagDRAWDESC;
class KxLayer;
class KxLineType;
class KxSymbol;

namespace kxw
{
class ResourceRegistry;
}

/// One string of a table's string table.
struct KxDataSetTableString
{
    unsigned id;
    const char* text;
};

/// Registers the strings under the library's module.
void KxRegisterTableStrings(kxw::ResourceRegistry& registry, std::span<const KxDataSetTableString> strings);

/// The text of a "[name]" line: all leading "[" and trailing "]" stripped (nothing else changed).
QString KxSectionText(const QString& line);

/// With program services installed: the file part of the data file `fileIndex`, else `fallback`; empty
/// without services.
QString KxTableFileName(unsigned fileIndex, const QString& fallback);

/// In silent mode, when the program keeps an error file: writes the string `textId` with the name there (level 2,
/// module). 1 when written; 0: the caller tells the user.
int KxWriteUnknownName(int silentMode, const QString& module, unsigned textId, const QString& name);

/// The six numeric columns of an old-layout line.
struct KxOldLayoutRecord
{
    double x = 0.0;
    double y = 0.0;
    double pen = 0.0;
    double size = 0.0;
    double rotation = 0.0;
    long number = 0;
};

/// The record of an old-layout line (padded with blanks to 128 columns, commas allowed).
KxOldLayoutRecord KxReadOldLayoutRecord(const QString& line);
/// A column of six characters (1-based start) of an old-layout line, read with a comma allowed.
double KxOldLayoutColumn(const QString& line, int column);
/// The number of an old-layout header line: 36 columns or more, the number of columns 31-36 (rounded) above
/// `largestBuiltIn` and the size of columns 19-24 below 0.0005. 0 when the line is no header.
long KxOldLayoutHeaderNumber(const QString& line, long largestBuiltIn);
/// A polyline of the points (x, y pairs), height 0, no bulges, line factor 1.0, on no layer, pen 0, no line
/// type; null when it cannot be made.
tagDRAWDESC* KxMakeTablePolyline(const std::vector<double>& points);
/// Every item of the chain drawn with pen 0 on the layer, every line item with the line type `solid`.
void KxResetTableItems(tagDRAWDESC* items, KxLayer* layer, KxLineType* solid);
/// A symbol item of the symbol at (x, y, 0) with the size and rotation, without text; null when it cannot be
/// made.
tagDRAWDESC* KxMakeTableSymbolItem(KxSymbol* symbol, double x, double y, double size, double rotation);

template <class T> class KxDataSetTable : public KxData
{
public:
    /// Scopes of the table.
    enum Scope : int
    {
        kBuiltIn = 0,
        kGlobal = 1,
        kRegional = 2,
        kLocal = 3,
        kTemporary = 4,
    };

    // ---- Data-set operations --------------------------------------------------------------------

    void DeleteData(void* data) override { delete ItemOf(data); }
    void* CopyData(const void* data) const override { return m_copyItem(ItemOf(data)); }
    int CompareData(const void* a, const void* b) const override { return ItemOf(a)->CompareTo(*ItemOf(b)); }

protected:
    using CopyItem = T* (*)(const T*);

    /// Case-insensitive keys; payloads copied with `copy`.
    explicit KxDataSetTable(CopyItem copy) : m_copyItem(copy) { SetIgnoreCase(1); }

    static T* ItemOf(const void* data) { return static_cast<T*>(const_cast<void*>(data)); }

    /// Every item of the table, in key order.
    std::vector<T*> AllItems() const
    {
        std::vector<T*> items;
        items.reserve(GetDataSets().size());
        for (const auto& [key, set] : GetDataSets())
            items.push_back(ItemOf(set.GetData()));
        return items;
    }

    /// Scopes 1 to 3 read and written, and the temporary scope.
    void SetFileScopes()
    {
        constexpr int fileScopes = 2 | 4 | 8;
        SetScopes(fileScopes);
        SetTempScope();
        SetWrite(fileScopes);
    }

    /// Names the scope files (project flag, no language variant) after the data file `fileIndex`
    /// (KxTableFileName); nothing when that gives no name.
    void NameScopeFiles(unsigned fileIndex, const QString& fallback = QString())
    {
        const QString fileName = KxTableFileName(fileIndex, fallback);
        if (!fileName.isEmpty()) SetFileNames(fileName, 1, 0);
    }

    /// Notes per file scope (0 to 3) whether its file has the old layout: it opens and has no line starting
    /// with "[". 1 when any has.
    int FindOldLayouts(int (&oldLayout)[kFileScopeCount])
    {
        int anyOld = 0;
        for (int scope = 0; scope < kFileScopeCount; ++scope) {
            oldLayout[scope] = 0;
            if (!CanReadFromScope(scope) || GetFileName(scope).isEmpty()) continue;
            KxFile file;
            file.SetFeedback(&Feedback());
            if (!file.Open(GetFileName(scope), 0, 13, 26)) continue;
            oldLayout[scope] = 1;
            QString text;
            for (uint64_t line = 1; file.Read(text, line, 0) >= 0; ++line) {
                if (text.startsWith(u'[')) {
                    oldLayout[scope] = 0;
                    break;
                }
            }
            file.Close(1);
            anyOld |= oldLayout[scope];
        }
        return anyOld;
    }

    /// Tells about a name the table lacks: a line in the error file in silent mode (KxWriteUnknownName), else
    /// an information box with the string `textId`.
    void TellUnknownName(const QString& module, unsigned helpId, unsigned textId, const QString& name)
    {
        constexpr unsigned infoPicture = 1050;
        if (!KxWriteUnknownName(GetSilentMode(), module, textId, name))
            InfoBox(module, helpId, infoPicture, 0, textId, name);
    }

    /// Reads one item from line `line` on: a line for which `opens(text)` holds opens it (`open(text)` makes
    /// it; null: no item, the lines up to the next opening line are skipped), every further line goes to
    /// `add(item, text)`; lines before the first opening line are skipped. `line` is left at the next opening
    /// line, or -1 at the end of the file. The item (the caller's), or null.
    template <class Opens, class Open, class Add>
    static T* ReadSection(KxFile& file, int64_t& line, Opens opens, Open open, Add add)
    {
        T* item = nullptr;
        QString text;
        for (;;) {
            if (file.Read(text, static_cast<uint64_t>(line), 0) < 0) {
                line = -1;
                return item;
            }
            ++line;
            if (!opens(text)) {
                if (item) add(*item, text);
                continue;
            }
            if (item) {
                --line; // the next call opens the next item at this line
                return item;
            }
            item = open(text);
        }
    }

    /// ReadSection for the "[name]" layout: a line starting with "[" opens an item; empty lines are skipped.
    template <class Open, class Add> static T* ReadBracketSection(KxFile& file, int64_t& line, Open open, Add add)
    {
        return ReadSection(
            file, line, [](const QString& text) { return text.startsWith(u'['); }, open,
            [&add](T& item, const QString& text) {
                if (!text.isEmpty()) add(item, text);
            });
    }

    /// Gives the item (null: none) to the data set under the item's name. 1 when given.
    static int PutLoaded(KxDataSet* set, std::unique_ptr<T> item)
    {
        if (!item) return 0;
        set->SetName(item->GetName());
        set->SetData(item.release());
        return 1;
    }

private:
    CopyItem m_copyItem;
};
