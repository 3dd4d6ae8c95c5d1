#pragma once
// KxLayerConfig: the layer configurations of the plan window's layer box - every layer's check (visible or not),
// colour, line weight, line type, lock, print flag, priority, flags and drawing index kept under the layer's name in
// a list data file (".LDX", identification "LayerConfig"): the one the user names ("LayerConfig.LDX" proposed in
// the current folder), the quick snapshot "LayerFast.LDX" in the current folder and "Isolate.LDX" in the user
// folder, the configuration from before the layers of a selection were isolated.
//
// The checks are the layer box's: one per item of the drawing data (the sorted layers, then the extra item, which
// has no record). A configuration is read into the checks and the layers; the caller copies the checks into the
// layers' visibility, as the box does with checks the user set. Checks that are not in step with the drawing data
// (another item count) are neither loaded nor saved.
//
// Records of other layers read from a file stay in the map and are written again with the next save. Unreadable
// and unwritable files are reported through the feedback (module "DrawFrm"); nothing is applied then.
//
// UI thread only.

#include <QString>
#include <memory>
#include <set>
#include <vector>

class KxDrawData;
class KxDrawSheet;
class KxFeedback;
class KxLayer;
class KxMapData;
class KxStringArray;

class KxLayerConfig
{
public:
    static constexpr const char16_t* kIdentification = u"LayerConfig";
    static constexpr const char16_t* kConfigFile = u"LayerConfig.LDX";
    static constexpr const char16_t* kFastFile = u"LayerFast.LDX";
    static constexpr const char16_t* kIsolateFile = u"Isolate.LDX";
    /// Values of a record: check, colour, weight, line type, locked, print, priority, flags, drawing index.
    static constexpr int kValueCount = 9;

    /// The drawing data is not owned and must outlive the configuration.
    explicit KxLayerConfig(KxDrawData& data);
    ~KxLayerConfig();
    KxLayerConfig(const KxLayerConfig&) = delete;
    KxLayerConfig& operator=(const KxLayerConfig&) = delete;

    /// Reads the file and sets the checks and the layers' properties of every layer named in it; layers it does
    /// not name keep theirs. 0 when the checks are out of step or the file cannot be read (reported).
    int Load(const QString& path, std::vector<int>& checks, KxFeedback& feedback);
    /// Writes the checks and the properties of every layer. 0 when out of step or not written (reported).
    int Save(const QString& path, const std::vector<int>& checks, KxFeedback& feedback);

    /// Saves the configuration to `path`, then checks exactly the layers in `layers` (the layers of the selected
    /// elements). A file left at `path` by an isolation that was never reset (the program ended in between) holds
    /// the configuration from before it: it is restored first, so that it is not overwritten by the isolated one.
    /// 0 when nothing was isolated (out of step, the earlier file unreadable, or the new one not written).
    int Isolate(const QString& path, std::vector<int>& checks, const std::set<const KxLayer*>& layers,
                KxFeedback& feedback);
    /// Restores the configuration from before the isolation and deletes its file. Without that file the isolation
    /// simply ends; a file that cannot be read is kept, and the layers stay isolated. 1 when the isolation ended.
    int ResetIsolation(const QString& path, std::vector<int>& checks, KxFeedback& feedback);
    int IsIsolated() const { return m_bIsolated; }

    /// The layers on which at least one selected element of the sheet lies.
    static std::set<const KxLayer*> SelectedLayers(KxDrawSheet& sheet);

    /// "LayerConfig.LDX" and "LayerFast.LDX" in the current folder, "Isolate.LDX" in the user folder.
    static QString ConfigPath();
    static QString FastPath();
    static QString IsolatePath();

private:
    int IsInStep(const std::vector<int>& checks) const;
    KxMapData& Map();
    void ApplyRecord(int item, const KxStringArray& values, std::vector<int>& checks);
    static void ReportLoadError(int result, const QString& path, KxFeedback& feedback);

    KxDrawData& m_data;
    std::unique_ptr<KxMapData> m_pMap; ///< made on first use: one key field (the layer's name), nine values
    int m_bIsolated = 0;
};
