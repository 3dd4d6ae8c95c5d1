#pragma once
// The editor program's own texts (English) and the numbers under which they are known: the messages of the
// application, the documents and the main frame, the titles of the bars and the document string of the text
// template.

#include "utilities/KxCodePages.h"

#include <QString>

namespace tavero
{
/// The text of one of the program's string numbers; empty for a number it does not have.
QString Text(unsigned id);

inline constexpr unsigned kDocString = 128;
inline constexpr unsigned kSaveAllQuestion = 30262;
inline constexpr unsigned kSaveAllProgress = 30261;
inline constexpr unsigned kNoMacro = 30272;
inline constexpr unsigned kRecovered = 30284;
inline constexpr unsigned kRecoverOlderOriginal = 30285;
inline constexpr unsigned kRecoverNewerOriginal = 30286;
inline constexpr unsigned kRecoverUnknownOriginal = 30287;
inline constexpr unsigned kProgramTitle = 30340;
inline constexpr unsigned kVersion = 30341;
inline constexpr unsigned kRegistryKey = 30342;
inline constexpr unsigned kSaveNamed = 30381;
inline constexpr unsigned kSaveUnnamed = 30382;
inline constexpr unsigned kReadOnly = 30383;
inline constexpr unsigned kFilter = 30384;
inline constexpr unsigned kUserFilter = 30385;
inline constexpr unsigned kUnnamed = 30386;
inline constexpr unsigned kLoadFiles = 30387;
inline constexpr unsigned kExclusive = 30388;
inline constexpr unsigned kEncodingChange = 30389;
inline constexpr unsigned kEncodingNames = 1148;
inline constexpr unsigned kClipText = 30781;
inline constexpr unsigned kClipColumn = 30782;
inline constexpr unsigned kSendFailed = 61717;

/// The name of an encoding (KxEncMixed: "Gemischt").
QString EncodingName(KxEncoding encoding);
} // namespace tavero
