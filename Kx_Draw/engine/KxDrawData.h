#pragma once
// KxDrawData: the drawing settings of a drawing document, made with defaults; the sheets keep a pointer to it
// (not owned). Only the settings that the drawing sheet reads are here so far.
//
// Scene layers are the layers that hold back-scene content imported into the drawing. Choosing one of several
// is the user's: a chooser that shows them in a list is installed by whoever has a user interface; without one
// the choice among several is cancelled.
//
// UI thread only.

#include <functional>
#include <vector>

class KxLayer;

class KxDrawData
{
public:
    /// Picks one of the scene layers (current: preselected, may be null); null when the user cancels.
    using SceneLayerChooser = std::function<KxLayer*(const std::vector<KxLayer*>& layers, KxLayer* current)>;

    KxDrawData();
    virtual ~KxDrawData();
    KxDrawData(const KxDrawData&) = delete;
    KxDrawData& operator=(const KxDrawData&) = delete;

    /// Appends a scene layer (not owned); a layer listed already is not added again.
    void AddSceneLayer(KxLayer* layer);
    const std::vector<KxLayer*>& GetSceneLayers() const { return m_arrSceneLayers; }
    int IsSceneLayer(const KxLayer* layer) const;
    /// The only scene layer directly; with several the chooser's pick; null without scene layers or when
    /// the choice is cancelled.
    KxLayer* SelectSceneLayer(KxLayer* current) const;
    void SetSceneLayerChooser(SceneLayerChooser chooser) { m_sceneLayerChooser = std::move(chooser); }

    /// Rectangle and fence selection add elements (1, the default) or remove them (0).
    int GetSelectionMode() const { return m_nSelectionMode; }
    void SetSelectionMode(int mode) { m_nSelectionMode = mode; }

private:
    std::vector<KxLayer*> m_arrSceneLayers;
    SceneLayerChooser m_sceneLayerChooser;
    int m_nSelectionMode = 1;
};
