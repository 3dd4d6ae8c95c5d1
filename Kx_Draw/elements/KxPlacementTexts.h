#pragma once
// The messages of the image placement, of the selection transforms (fitting by control points, scaling and
// shifting per axis) and of symbols along polylines, registered in the string table of the drawing library.

#include <QString>

namespace kxplacementtexts
{
/// The module tag of the messages.
inline const QString& Module()
{
    static const QString module = QStringLiteral("DrawEdit");
    return module;
}
/// The picture of a refusal and of a question.
constexpr unsigned kStopPicture = 1085;
constexpr unsigned kQuestionPicture = 1075;

constexpr unsigned kNoImage = 12072;
constexpr unsigned kUnusableWorldFile = 12074;
constexpr unsigned kImageOutsideSheet = 12075;
constexpr unsigned kWorldFileExists = 12078;
constexpr unsigned kTooFewPairs = 12082;
constexpr unsigned kFitFailed = 12083;
constexpr unsigned kArcsLost = 12090;
constexpr unsigned kParallelsFailed = 12108;
constexpr unsigned kNoGeoRef = 12089;
/// A picture of a folder that could not be loaded (error report).
constexpr unsigned kNotLoaded = 12092;
} // namespace kxplacementtexts
