#pragma once
// KxO3DUndoData: the data of an undo record of the 3D objects (kind 29): the object that is out of the container
// in the record's state (null for an insertion), owned by the record.

#include "api/KxCoorUndoData.h"
#include "api/KxGeoObject3D.h"

#include <memory>

class KxO3DUndoData : public KxCoorUndoData
{
public:
    explicit KxO3DUndoData(std::unique_ptr<KxObject3D> object) : m_object(std::move(object)) {}

    /// Hands the object over and takes the one given in its place.
    std::unique_ptr<KxObject3D> Exchange(std::unique_ptr<KxObject3D> object)
    {
        std::swap(m_object, object);
        return object;
    }

private:
    std::unique_ptr<KxObject3D> m_object;
};
