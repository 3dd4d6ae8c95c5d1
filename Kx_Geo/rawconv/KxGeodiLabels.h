#pragma once
// The label words of Geodimeter files: "label=value", several in a line separated by blanks. A label is a number
// or one of the letters A to F (10 to 15); label 62 is read as 5 (the target's name) and 21 as 7 (the direction).

#include <QString>
#include <vector>

class KxFeedback;

/// One label word of a line: its label and the columns [start, end) of its value.
struct KxGeodiWord
{
    int label;
    int start;
    int end;
};

/// The label words of the line; false (and no words) when it holds more than `maxLabels` of them.
bool ParseGeodiLabels(const QString& line, std::vector<KxGeodiWord>& words, int maxLabels = 12);
/// The value columns of the first word with that label; false when the line has none.
bool FindGeodiLabel(const std::vector<KxGeodiWord>& words, int label, int& start, int& end);
/// 2 when a line of the file has an "=" at its 2nd, 3rd or 4th character, else 0; on 0 with `showMessage` message
/// 5782. A file that cannot be opened gives 0 without a message.
int DetectGeodiType(const QString& path, int showMessage, KxFeedback& feedback);
