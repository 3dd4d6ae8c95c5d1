#pragma once
// Reading a coordinate file of any bytes through a KxStdFile reader in batch mode: opened (mode 1
// checks every line), every record read until the end, closed.

#include <QString>
#include <cstddef>
#include <cstdint>

class KxStdFile;

namespace kxfuzz
{
/// Writes the input to the file `name` (its extension may matter to the reader) and reads it with `file`.
void ReadStdFile(KxStdFile& file, const uint8_t* data, size_t size, const QString& name);
/// The same for the file part of `text`, written as UTF-8.
void ReadStdFile(KxStdFile& file, const QString& text, const QString& name);
} // namespace kxfuzz
