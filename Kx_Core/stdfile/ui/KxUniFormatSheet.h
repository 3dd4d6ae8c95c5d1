#pragma once
// KxUniFormatSheet: what the page "Format" (KxUniFormatPage) asks of the user format editor it belongs to
// (KxUniCorDialog, KxUniGeoDialog): the sample file chosen by the user, its line count and line end, and the
// write test of the sample line with the definition being edited.
//
// UI thread only.

#include <QString>
#include <cstdint>

class KxUniFormatSheet
{
public:
    virtual ~KxUniFormatSheet() = default;

    virtual const QString& GetSamplePath() const = 0;
    /// Lines of the sample file, counted up to the editor's limit.
    virtual std::int64_t GetLineCount() const = 0;
    virtual char16_t GetLineEnd() const = 0;
    /// The sample line read with the current definition and written back; empty when refused.
    virtual QString WriteTest() = 0;
};
