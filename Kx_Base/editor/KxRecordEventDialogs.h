#pragma once
// KxRecordEventDialogs: the dialogs in which the user edits a recorded step, by the step's type code. The events
// live below the user interface; the user interface installs, for each type it has a dialog for, the function
// that opens that dialog modal on the step (event mode), and an event's ShowDialog asks here.
//
//     KxRecordEventDialogs::Install(KxFindEvent::kType, &EditFindStep);   // once, by the program
//     int KxFindEvent::ShowDialog() { return KxRecordEventDialogs::Show(*this); }
//
// UI thread only.

#include <cstdint>

class KxRecordEvent;

class KxRecordEventDialogs
{
public:
    /// Opens the dialog on the step: 1 confirmed (the step holds the dialog's values), 0 cancelled.
    using Editor = int (*)(KxRecordEvent& event);

    /// The dialog of the type (null removes it).
    static void Install(std::uint8_t type, Editor editor);
    /// The installed dialog's answer for the step; 2 when no dialog is installed for its type.
    static int Show(KxRecordEvent& event);
};
