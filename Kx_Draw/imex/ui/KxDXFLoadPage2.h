#pragma once
// KxDXFLoadPage2: the page "Filter" of the DXF import of drawings: the layers of the file (ticked where the file
// shows them) and the kinds of elements it holds (all ticked); only the ticked ones are read. It also keeps the
// blocks that the drawing inserts, whose symbols the import loads first. Until the page has been shown its
// choices are those it starts with.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class KxLayer;
class KxListCtrl;

class KxDXFLoadPage2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10180;
    static constexpr unsigned kLayerList = 10181;
    static constexpr unsigned kElementList = 10182;
    /// The messages of the check.
    static constexpr unsigned kNoLayerId = 10182;
    static constexpr unsigned kNoElementId = 10183;

    KxDXFLoadPage2();
    ~KxDXFLoadPage2() override;

    void SetNameList(const QStringList& blocks) { m_blocks = blocks; }
    /// Copies of the layers of the file.
    void SetLayers(const std::vector<std::unique_ptr<KxLayer>>& layers);
    /// The object-type codes of the file's element kinds with their DXF names.
    void SetNameMap(const std::map<int, QString>& types)
    {
        m_types = types;
        m_chosenTypes = types;
    }

    /// At least one layer and one element kind ticked.
    bool CheckInput();
    /// Takes the ticks of the lists (while they exist) into the choices.
    void ReadChoices();
    QStringList GetLayerNames() const { return m_chosenLayers; }
    std::map<int, QString> GetTypeMap() const { return m_chosenTypes; }
    QStringList GetBlockNames() const { return m_blocks; }
    KxListCtrl* GetLayerList() const { return m_pLayers.get(); }
    KxListCtrl* GetElementList() const { return m_pElements.get(); }

    bool OnInitDialog() override;

private:
    void StartChoices();

    std::vector<std::unique_ptr<KxLayer>> m_layers;
    QStringList m_blocks;
    std::map<int, QString> m_types;
    QStringList m_chosenLayers;
    std::map<int, QString> m_chosenTypes;
    std::unique_ptr<KxListCtrl> m_pLayers;
    std::unique_ptr<KxListCtrl> m_pElements;
};
