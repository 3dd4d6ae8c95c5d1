#pragma once
// KxArchiveItems: the data collections that can travel with a hand-over archive besides the project or plan
// files - symbol definitions, line types, area patterns, layers, object types of the current configuration and
// the project settings file "CONFIG.INI" - with the file of each, its counts and whether it is taken, and the
// writing of the chosen collections into the folder that is zipped (CollectResourceFiles).
//
// A project archive (".KXZ", kind 0) offers all six items; a drawing archive (any other extension, kind 1) never
// offers the layers. UI thread only (it reads the application's collections, which its caller hands in).

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class KxCoreServices;

class KxArchiveItems
{
public:
    static constexpr int kItemCount = 6;
    static constexpr int kSymbols = 0;
    static constexpr int kLineTypes = 1;
    static constexpr int kPatterns = 2;
    static constexpr int kLayers = 3;
    static constexpr int kObjectTypes = 4;
    static constexpr int kSettings = 5;

    struct Item
    {
        QString path;             ///< the item's file (scope 3 of its collection); empty when it has none
        int flag = 1;             ///< 1: taken into the archive
        std::int64_t visible = 0; ///< visible data sets
        std::int64_t project = 0; ///< data sets of scope 3 (object types: one less)
    };

    /// 0 for a project archive (extension "KXZ" in any case), 1 for a drawing archive.
    static int KindOfArchive(const QString& archivePath);
    /// The file name of the project settings.
    static QString SettingsFileName() { return QStringLiteral("CONFIG.INI"); }
    /// True when the settings file exists with content (a file of size 0 counts as absent).
    static bool HasSettings(const QString& path);

    /// The items of an archive of the kind, taken from the collections of `services`.
    KxArchiveItems(int kind, KxCoreServices& services);

    /// Takes the paths, the collection folder and the counts from the application's collections; every item
    /// is taken except the layers of a drawing archive.
    void Gather();
    int GetKind() const { return m_nKind; }
    bool IsOffered(int item) const { return item != kLayers || m_nKind == 0; }
    Item& GetItem(int item) { return m_Items[static_cast<std::size_t>(item)]; }
    const Item& GetItem(int item) const { return m_Items[static_cast<std::size_t>(item)]; }
    /// The count shown for the origin: visible data sets for 0, those of scope 3 for 1.
    std::int64_t GetCount(int item, int origin) const;
    /// The folder of the symbols' file, where "CONFIG.INI" lives.
    const QString& GetCollectionFolder() const { return m_strCollectionFolder; }

    /// Writes the taken collections into `folder` and appends each written path to `list`: nothing when
    /// `withData` is 0; with origin 1 the project files of the collections are copied, with origin 0 each
    /// collection is written with all its visible data sets. The number of entries of the list.
    qsizetype CollectResourceFiles(const QString& folder, int withData, int origin, QStringList& list);

private:
    /// Writes a copy of the collection of item `item` holding every visible data set as scope 3 to `target`.
    bool WriteVisibleCollection(int item, const QString& target);

    KxCoreServices& m_services;
    int m_nKind = 0;
    QString m_strCollectionFolder;
    std::array<Item, kItemCount> m_Items;
};
