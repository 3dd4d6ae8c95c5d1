#pragma once
// The records of a vertex file as "name kind" texts (name trimmed), for the tests of lines made from readings.

#include "app/KxCoreServices.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kxvertexfiletest
{
/// Empty when the file cannot be read as a vertex file.
inline QStringList VertexRecords(const QString& file, KxFeedback& feedback)
{
    QStringList records;
    std::unique_ptr<KxStdFile> reader =
        KxCoreServices::Get().GetStdType()->CreateStdFile(file, 7, nullptr, 1, feedback);
    if (!reader || !reader->Open(file, 1))
        return records;
    char16_t name[16];
    std::uint32_t kind = 0;
    for (std::int64_t line = 1; reader->Read(name, &kind, line, nullptr, nullptr, nullptr, nullptr, nullptr) >= 0;
         ++line)
        records << QString::fromUtf16(name, 16).trimmed() + u' ' + QString::number(kind);
    reader->Close(1);
    return records;
}
} // namespace kxvertexfiletest
