// KxLayerConfig: layer configuration records in list data files, isolation of the selection's layers and its reset.

#include "document/KxLayerConfig.h"

#include "drawing/KxDrawDesc.h"
#include "data/KxDrawData.h"
#include "files/KxFolders.h"
#include "objects/KxLayer.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "files/KxMapData.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
// Carries the checks and the properties of the layers between the drawing data and list data
// files, with one record per layer found by the layer's name. Save fills the map from the checks
// and layers and writes it; Load reads a file into the same map and hands each record found to
// ApplyRecord. Isolate and ResetIsolation are built on these two and use the file at their path as
// the memory of the state before the isolation. The visibility itself stays in the caller's vector
// of checks, whose length has to match the item count of the drawing data.
const QString kLayerConfigModule = QStringLiteral("DrawFrm");
constexpr unsigned kLayerConfigPicture = 1090;
constexpr unsigned kLayerConfigAccessDenied = 2854; ///< "Der Zugriff auf die Datei %s wurde verweigert."
constexpr unsigned kLayerConfigTooFewKeys = 2855;
constexpr unsigned kLayerConfigWrongIdentification = 2856;
constexpr unsigned kLayerConfigWriteError = 2857;

/// The folder of the kind (0 current, 1 user) with a trailing separator.
QString LayerConfigFolder(int user)
{
    // The callers append the file name directly, so a folder from KxFolders has to end with a
    // separator already; only the Qt fallback below adds one.
    if (KxFolders* folders = KxServices::Get().GetFolders())
        return user ? folders->GetUsrFolder(1) : folders->GetCurFolder(0, 1);
    return (user ? QDir::homePath() : QDir::currentPath()) + QLatin1Char('/');
}

/// A decimal value of a record; false for an empty or unreadable one, which leaves the property as it is.
bool LayerConfigNumber(const KxStringArray& values, int index, std::int64_t* number)
{
    // A record shorter than expected is accepted: an index past its end counts as a missing value,
    // not as an error.
    if (index >= values.GetSize() || values.GetAt(index).trimmed().isEmpty()) return false;
    int error = 0;
    *number = GetInt(values.GetAt(index), 0, values.GetAt(index).size(), &error);
    return error == 0;
}
} // namespace

KxLayerConfig::KxLayerConfig(KxDrawData& data) : m_data(data) {}

// Defined here because the header only forward-declares KxMapData, and the unique_ptr needs the
// complete type to delete it.
KxLayerConfig::~KxLayerConfig() = default;

KxMapData& KxLayerConfig::Map()
{
    if (!m_pMap) m_pMap = std::make_unique<KxMapData>(1, kValueCount);
    return *m_pMap;
}

// Load, Save and Isolate rely on this test before they index the checks by item number.
int KxLayerConfig::IsInStep(const std::vector<int>& checks) const
{
    return static_cast<int>(checks.size()) == m_data.GetItemCount() ? 1 : 0;
}

QString KxLayerConfig::ConfigPath()
{
    return LayerConfigFolder(0) + QString::fromUtf16(kConfigFile);
}

QString KxLayerConfig::FastPath()
{
    return LayerConfigFolder(0) + QString::fromUtf16(kFastFile);
}

QString KxLayerConfig::IsolatePath()
{
    return LayerConfigFolder(1) + QString::fromUtf16(kIsolateFile);
}

// -1 means access denied, -2 too few key fields, and any other negative result a wrong
// identification. That last message also gets the identification that was expected.
void KxLayerConfig::ReportLoadError(int result, const QString& path, KxFeedback& feedback)
{
    const QString name = QFileInfo(path).fileName();
    if (result == -1)
        feedback.Ask(kLayerConfigModule, 0, kLayerConfigPicture, 0, kLayerConfigAccessDenied, name);
    else if (result == -2)
        feedback.Ask(kLayerConfigModule, 0, kLayerConfigPicture, 0, kLayerConfigTooFewKeys, name);
    else
        feedback.Ask(kLayerConfigModule, 0, kLayerConfigPicture, 0, kLayerConfigWrongIdentification, name,
                     QString::fromUtf16(kIdentification));
}

// The values in record order; a value that is missing or unreadable leaves its property alone.
void KxLayerConfig::ApplyRecord(int item, const KxStringArray& values, std::vector<int>& checks)
{
    KxLayer* layer = m_data.GetItemLayer(item);
    if (!layer) return;
    std::int64_t number = 0;
    // Any non-zero number counts as checked, so the vector holds only 0 or 1 after this. The item
    // is a valid index because Load tested the length first.
    if (LayerConfigNumber(values, 0, &number)) checks[item] = number ? 1 : 0;
    if (LayerConfigNumber(values, 1, &number)) layer->SetColor(static_cast<std::uint32_t>(number));
    // Save writes the weight as an unsigned 32 bit number, so the way back goes through the same
    // type: -1 is written as 4294967295 and becomes -1 again here. The drawing index below works
    // alike.
    if (LayerConfigNumber(values, 2, &number)) layer->SetWeight(static_cast<int>(static_cast<std::uint32_t>(number)));
    if (values.GetSize() > 3 && !values.GetAt(3).isEmpty()) layer->SetStyleName(values.GetAt(3));
    if (LayerConfigNumber(values, 4, &number)) layer->SetLock(static_cast<int>(number));
    if (LayerConfigNumber(values, 5, &number)) layer->SetForPrint(static_cast<int>(number));
    if (LayerConfigNumber(values, 6, &number)) layer->SetPriority(static_cast<int>(number));
    if (LayerConfigNumber(values, 7, &number)) layer->SetFlags(static_cast<unsigned>(number));
    if (LayerConfigNumber(values, 8, &number))
        layer->SetDrawIndex(static_cast<int>(static_cast<std::uint32_t>(number)));
}

int KxLayerConfig::Load(const QString& path, std::vector<int>& checks, KxFeedback& feedback)
{
    // The file is read before the checks are tested, so an unreadable file is reported even when
    // the checks are out of step.
    const int result = Map().LoadFromFile(path, QString::fromUtf16(kIdentification));
    if (result < 0) {
        ReportLoadError(result, path, feedback);
        return 0;
    }
    if (!IsInStep(checks)) return 0;
    // The loop stops one short because the last check belongs to the extra item: with 5 checks,
    // items 0 to 3 are looked up. An empty vector gives no pass at all.
    for (int item = 0; item + 1 < static_cast<int>(checks.size()); ++item) {
        const KxLayer* layer = m_data.GetItemLayer(item);
        if (!layer) continue;
        KxStringArray key, values;
        key.Add(layer->GetName());
        if (Map().GetValuesOfKey(key, &values)) ApplyRecord(item, values, checks);
    }
    return 1;
}

int KxLayerConfig::Save(const QString& path, const std::vector<int>& checks, KxFeedback& feedback)
{
    if (!IsInStep(checks)) return 0;
    for (int item = 0; item + 1 < static_cast<int>(checks.size()); ++item) {
        const KxLayer* layer = m_data.GetItemLayer(item);
        if (!layer) continue;
        KxStringArray key, values;
        key.Add(layer->GetName());
        // The order of these Add calls is the file format: ApplyRecord reads the values by
        // position, so a change here needs the same change there and in kValueCount.
        values.Add(QString::number(checks[item]));
        values.Add(QString::number(layer->GetColor()));
        values.Add(QString::number(static_cast<std::uint32_t>(layer->GetWeight())));
        values.Add(layer->GetStyleName());
        values.Add(QString::number(layer->IsLocked()));
        values.Add(QString::number(layer->IsForPrint()));
        values.Add(QString::number(layer->GetPriority()));
        values.Add(QString::number(layer->GetFlags()));
        values.Add(QString::number(static_cast<std::uint32_t>(layer->GetDrawIndex())));
        Map().SetValuesOfKey(key, values);
    }
    const int result = Map().SaveToFile(path, QString::fromUtf16(kIdentification));
    if (result >= 0) return 1;
    const QString name = QFileInfo(path).fileName();
    feedback.Ask(kLayerConfigModule, 0, kLayerConfigPicture, 0,
                 result == -1 ? kLayerConfigAccessDenied : kLayerConfigWriteError, name);
    return 0;
}

// A second isolation starts from the original state, not from the first one. With checks 1, 1, 0,
// isolating the second layer gives 0, 1, 0; isolating the third then loads 1, 1, 0, saves it again
// and gives 0, 0, 1, so a reset still returns 1, 1, 0.
int KxLayerConfig::Isolate(const QString& path, std::vector<int>& checks, const std::set<const KxLayer*>& layers,
                           KxFeedback& feedback)
{
    if (!IsInStep(checks)) return 0;
    if (QFile::exists(path)) {
        if (!Load(path, checks, feedback)) return 0;
        QFile::remove(path);
    }
    if (!Save(path, checks, feedback)) return 0;
    // Only the checks change; colours, locks and the other properties stay as they are, and the
    // extra item keeps its check.
    for (int item = 0; item + 1 < static_cast<int>(checks.size()); ++item)
        checks[item] = layers.count(m_data.GetItemLayer(item)) ? 1 : 0;
    m_bIsolated = 1;
    return 1;
}

int KxLayerConfig::ResetIsolation(const QString& path, std::vector<int>& checks, KxFeedback& feedback)
{
    if (QFile::exists(path)) {
        // Leaving here keeps both the file and the isolated flag, so the reset can be tried again.
        if (!Load(path, checks, feedback)) return 0;
        QFile::remove(path);
    }
    m_bIsolated = 0;
    return 1;
}

std::set<const KxLayer*> KxLayerConfig::SelectedLayers(KxDrawSheet& sheet)
{
    // The set reduces many elements on one layer to a single entry; with nothing selected it is
    // empty, and Isolate would then uncheck every layer.
    std::set<const KxLayer*> layers;
    const std::int64_t count = sheet.GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < count; ++i)
        if (const tagDRAWDESC* e = sheet.GetSelectedElement(i)) layers.insert(e->pLayer);
    return layers;
}
