#pragma once
// KxVertexFile: the native vertex file (V file, type 7). Per polyline a header record (line name, "-",
// digit, "|" and object info), then one record per vertex: a bare right-aligned point name (validity 4
// on reading; the point must exist in the project) or an arc record (blank name, "0", the radius
// (metres) and, above 0.5, the arc type; validity 1 on reading). Vertex records carry no object info
// and no extra text.

#include "stdfile/KxStdFile.h"

class KxVertexFile : public KxStdFile
{
public:
    KxVertexFile();
};
