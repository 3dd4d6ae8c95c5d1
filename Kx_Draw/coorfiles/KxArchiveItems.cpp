// KxArchiveItems: the data collections of a hand-over archive, their counts and their files.

#include "coorfiles/KxArchiveItems.h"

#include "app/KxCoreServices.h"
#include "files/KxData.h"
#include "files/KxFileAPI.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"
#include "platform/KxTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <utility>
#include <vector>

namespace
{
/// The application's collection of item 0..4; null for the settings item.
KxData* ArchiveItemCollection(KxCoreServices& core, int item)
{
    switch (item) {
    case KxArchiveItems::kSymbols:
        return core.GetSymbols();
    case KxArchiveItems::kLineTypes:
        return core.GetLineTypes();
    case KxArchiveItems::kPatterns:
        return core.GetPatterns();
    case KxArchiveItems::kLayers:
        return core.GetLayers();
    case KxArchiveItems::kObjectTypes:
        return core.GetObjectTypes();
    default:
        return nullptr;
    }
}

/// A copy of the application's collection of item 0..4 with every data set.
std::unique_ptr<KxData> ArchiveItemCopy(KxCoreServices& core, int item)
{
    switch (item) {
    case KxArchiveItems::kSymbols:
        return core.GetSymbols()->CopySymbols();
    case KxArchiveItems::kLineTypes:
        return core.GetLineTypes()->CopyLineTypes();
    case KxArchiveItems::kPatterns:
        return core.GetPatterns()->CopyPatterns();
    case KxArchiveItems::kLayers:
        return core.GetLayers()->CopyLayers();
    case KxArchiveItems::kObjectTypes:
        return core.GetObjectTypes()->CopyObjectTypes();
    default:
        return nullptr;
    }
}
} // namespace

int KxArchiveItems::KindOfArchive(const QString& archivePath)
{
    return QFileInfo(archivePath).suffix().compare(QStringLiteral("KXZ"), Qt::CaseInsensitive) == 0 ? 0 : 1;
}

bool KxArchiveItems::HasSettings(const QString& path)
{
    return !path.isEmpty() && KxFileAPI::SizeOf(path) > 0.5;
}

KxArchiveItems::KxArchiveItems(int kind, KxCoreServices& services) : m_services(services), m_nKind(kind) {}

void KxArchiveItems::Gather()
{
    for (int item = 0; item < kItemCount; ++item) {
        Item& entry = GetItem(item);
        entry = Item{};
        entry.flag = IsOffered(item) ? 1 : 0;
        KxData* data = ArchiveItemCollection(m_services, item);
        if (!data) continue;
        entry.path = data->GetFileName(3);
        int counts[5] = {};
        entry.visible = data->GetCount(1, counts);
        entry.project = counts[3];
        if (item == kObjectTypes) entry.project = std::max<std::int64_t>(0, entry.project - 1);
    }
    const QString symbols = GetItem(kSymbols).path;
    m_strCollectionFolder = symbols.isEmpty() ? QString() : QFileInfo(symbols).absolutePath();
    Item& settings = GetItem(kSettings);
    if (!m_strCollectionFolder.isEmpty()) settings.path = QDir(m_strCollectionFolder).filePath(SettingsFileName());
    settings.visible = settings.project = HasSettings(settings.path) ? 1 : 0;
}

std::int64_t KxArchiveItems::GetCount(int item, int origin) const
{
    return origin == 1 ? GetItem(item).project : GetItem(item).visible;
}

qsizetype KxArchiveItems::CollectResourceFiles(const QString& folder, int withData, int origin, QStringList& list)
{
    if (!withData) return 0;
    for (int item = 0; item < kItemCount; ++item) {
        const Item& entry = GetItem(item);
        if (!IsOffered(item) || !entry.flag || entry.path.isEmpty() || GetCount(item, origin) <= 0) continue;
        const QString target = QDir(folder).filePath(QFileInfo(entry.path).fileName());
        bool written = false;
        if (origin == 1 || item == kSettings) {
            QFile::remove(target);
            written = QFile::copy(entry.path, target);
        } else {
            written = WriteVisibleCollection(item, target);
        }
        // The path is listed even when the file could not be written; the archive then lacks it.
        if (!written) kxw::Trace(QStringLiteral("ImExDlg.CollectResourceFiles: %s could not be written"), target);
        // A collection of built-in data sets alone writes an empty file, which would replace the receiver's
        // definitions with nothing: it stays out of the archive.
        if (written && QFileInfo(target).size() == 0) {
            kxw::Trace(QStringLiteral("ImExDlg.CollectResourceFiles: %s holds no data set and is left out"), target);
            QFile::remove(target);
            continue;
        }
        list.append(target);
    }
    return list.size();
}

bool KxArchiveItems::WriteVisibleCollection(int item, const QString& target)
{
    std::unique_ptr<KxData> copy = ArchiveItemCopy(m_services, item);
    if (!copy) return false;
    copy->SetWrite(8);
    // Moved in the store, not only relabelled: scope 3 is written from the data sets filed under it. The
    // temporary data sets (scope 4) are visible too - the layers of the drawing table are - and each takes the
    // place of the scope-3 data set of its name that it hides.
    std::vector<std::pair<QString, int>> moved;
    for (KxDataSet* set = copy->GetNextDataSet(1, -1); set; set = copy->GetNextDataSet(0, -1)) {
        if (set->GetScope() != 3) moved.emplace_back(set->GetName(), set->GetScope());
    }
    for (const auto& [name, scope] : moved) {
        if (scope > 3) copy->DeleteDataSet(name, 3, 1);
        copy->ChangeScope(name, scope, 3);
    }
    copy->SetModified(1);
    QString names[4];
    copy->GetFileNames(names[0], names[1], names[2], names[3]);
    // The target bears the configuration's name, its language variant included: written under exactly that
    // name, which the caller packs (the language flag would turn a plain "LAYER.DAT" into "LAYER.GER").
    names[3] = target;
    copy->SetFileNames(names[0], names[1], names[2], names[3], 0);
    QFile::remove(target);
    return copy->SaveData() == 1 && QFileInfo::exists(target);
}
