#pragma once
// The texts of the WGS point files: the comments of the native files written from receiver files, the readers'
// messages and the questions of the export. They are held here by their numbers (module "WgsFile").

#include <QString>
#include <cstdint>

namespace kxwgs
{
/// The module tag of the messages.
inline constexpr char kModule[] = "WgsFile";

enum TextId : unsigned
{
    kCommentCartesian = 24355,
    kCommentGeographic = 24356,
    kNoPointLines = 24365,
    kNoSkiPoints = 24366,
    kNoHeader = 24381,
    kCode66NotLocal = 24382,
    kCode68NotWgs = 24383,
    kNothingImported = 24364,
    kHeightlessPoints = 24403,
    kIncompletePoints = 24404,
};

/// The text of `id` (empty for an unknown number).
QString Text(unsigned id);
/// A note for the error file: "Datei <path>, Zeile <line>: <text>" (without the line part for line 0).
QString AtLine(const QString& path, std::int64_t line, const QString& text);
} // namespace kxwgs
