#pragma once
// KxObjTypeUsage: the working lists of the object types and layers dialog - a copy of the project's presentation
// record of every object type that a point or line uses, with its usage counts, and the layers that gather those
// copies by layer name - and the usage reports written from them ("ObjType.UsedByType", "ObjType.UsedByLayer").
//
// The copies are edited by type or by layer: layers are rebuilt from the types (BuildLayerList), types are rewritten
// from the layers (TypesFromLayers). Nothing reaches the project before CommitTo.
//
//     KxObjTypeUsage usage;
//     usage.BuildTypeList(project);
//     usage.GetLayers()[0]->SetSymbolSize(2.5);
//     usage.TypesFromLayers();
//     usage.CommitTo(project);

#include "objtypes/KxObjectLayer.h"

#include <memory>
#include <vector>

class KxCoorBase;
class KxObjectTypePro;

class KxObjTypeUsage
{
public:
    KxObjTypeUsage();
    ~KxObjTypeUsage();
    KxObjTypeUsage(const KxObjTypeUsage&) = delete;
    KxObjTypeUsage& operator=(const KxObjTypeUsage&) = delete;

    /// Drops both lists and copies every presentation record of the project that points or lines use, in table
    /// order, with its counts; then BuildLayerList.
    void BuildTypeList(KxCoorBase& project);
    /// Rebuilds the layers: each working type, in order, joins the first layer of its name (letter case counts).
    void BuildLayerList();
    /// With at least one layer: applies each layer to its members and re-orders the types by layer.
    void TypesFromLayers();
    /// Back to the default sizes and the object types' colours and symbol sizes, on the working copies only;
    /// then BuildLayerList.
    void ResetSizes();
    /// Copies every working type into the project's record of the same code; the number of hidden working types.
    int CommitTo(KxCoorBase& project) const;

    /// Writes "ObjType.UsedByType" of the working types in their order; false without the template.
    bool WriteTypeReport(KxCoorBase& project) const;
    /// Writes "ObjType.UsedByLayer" of the layers; false without the template.
    bool WriteLayerReport(KxCoorBase& project) const;
    /// The usage report of a fresh list: by layer, or by type in layer order.
    bool Report(KxCoorBase& project, bool byLayer);

    const std::vector<KxObjectTypePro*>& GetTypes() const { return m_types; }
    const std::vector<std::unique_ptr<KxObjectLayer>>& GetLayers() const { return m_layers; }

private:
    std::vector<std::unique_ptr<KxObjectTypePro>> m_owned;
    std::vector<KxObjectTypePro*> m_types;
    std::vector<std::unique_ptr<KxObjectLayer>> m_layers;
};
