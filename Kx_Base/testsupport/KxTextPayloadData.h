#pragma once
// kxw::TextPayloadData: a KxData store for tests whose data sets carry a QString each; it frees and copies them and
// cleans up its sets when it ends. Tests derive their own stores from it for the files and comparisons they need.

#include "files/KxData.h"

#include <QString>

namespace kxw
{
class TextPayloadData : public KxData
{
public:
    ~TextPayloadData() override { CleanUp(1); }
    void DeleteData(void* data) override { delete static_cast<QString*>(data); }
    void* CopyData(const void* data) const override
    {
        return data ? new QString(*static_cast<const QString*>(data)) : nullptr;
    }
};
} // namespace kxw
