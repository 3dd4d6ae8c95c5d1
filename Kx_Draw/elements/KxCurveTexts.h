#pragma once
// The messages of the circle, arc and ellipse constructions, registered in the string table of the drawing library.

#include <QString>

namespace kxcurvetexts
{
/// The module tag of the constructions' messages.
inline const QString& Module()
{
    static const QString module = QStringLiteral("DrawEdit");
    return module;
}
/// The picture of a refusal and of a question.
constexpr unsigned kStopPicture = 1085;
constexpr unsigned kQuestionPicture = 1075;
} // namespace kxcurvetexts
