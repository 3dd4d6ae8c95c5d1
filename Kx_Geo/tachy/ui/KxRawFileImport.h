#pragma once
// KxRawFileImport: the raw file dialog (asked through the feedback as a KxZFileChoiceDecision) and the pre-read
// of the chosen file into a raw data holder; a device file is converted into a Z-file first.

class KxFeedback;
class KxRawData;

class KxRawFileImport
{
public:
    /// True when a file was chosen and its stations are in `data`; false when nothing was chosen, the
    /// conversion failed or the file holds nothing to use.
    static bool Import(KxRawData& data, KxFeedback& feedback);
};
