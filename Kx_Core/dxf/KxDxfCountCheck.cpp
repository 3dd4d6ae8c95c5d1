#include "dxf/KxDxfCountCheck.h"

#include <dxflib/dl_codes.h>
#include <dxflib/dl_dxf.h>

#include <QFile>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
/// The largest count whose size in doubles (four per item at most) the library can still compute in int.
constexpr std::int64_t kDxfCountMaxItems = INT_MAX / 4;

/// The entities whose counts the library allocates for when it reads them.
enum class DxfCountEntity
{
    kOther,
    kLwPolyline,
    kSpline,
    kLeader
};

DxfCountEntity DxfCountEntityOf(const std::string& name)
{
    if (name == "LWPOLYLINE") return DxfCountEntity::kLwPolyline;
    if (name == "SPLINE") return DxfCountEntity::kSpline;
    if (name == "LEADER") return DxfCountEntity::kLeader;
    return DxfCountEntity::kOther;
}

bool DxfCountAllocates(DxfCountEntity entity, int code)
{
    switch (entity) {
    case DxfCountEntity::kLwPolyline:
        return code == 90;
    case DxfCountEntity::kSpline:
        return code == 72 || code == 73 || code == 74;
    case DxfCountEntity::kLeader:
        return code == 76;
    case DxfCountEntity::kOther:
        break;
    }
    return false;
}

/// A group code or count as the library converts it: strtol, kept as int.
int DxfCountNumber(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}
} // namespace

bool KxDxfCountCheck::CountsFit(const QString& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(QFile::encodeName(path).constData(), "r"),
                                                               &std::fclose);
    if (!file) return false;
    DxfCountEntity entity = DxfCountEntity::kOther;
    std::int64_t pairs = 0;  // the pairs of the current entity so far
    std::int64_t needed = 0; // the pairs its counts ask for: a count's place in the entity plus the count
    std::string code;
    std::string value;
    while (!std::ferror(file.get())) {
        // The library's loop: a pair is taken when both lines were read, and reading ends at the end of the file.
        if (DL_Dxf::getStrippedLine(code, DL_DXF_MAXLINE, file.get()) &&
            DL_Dxf::getStrippedLine(value, DL_DXF_MAXLINE, file.get(), false)) {
            const int group = DxfCountNumber(code);
            if (group == 0 || group == 9) {
                if (needed > pairs) return false;
                entity = DxfCountEntityOf(value);
                pairs = 0;
                needed = 0;
            } else if (group != 999) {
                ++pairs;
                const int count =
                    group < DL_DXF_MAXGROUPCODE && DxfCountAllocates(entity, group) ? DxfCountNumber(value) : 0;
                if (count > kDxfCountMaxItems) return false;
                if (count > 0) needed = std::max(needed, pairs + count);
            }
        }
        if (std::feof(file.get())) return needed <= pairs;
    }
    return false;
}
