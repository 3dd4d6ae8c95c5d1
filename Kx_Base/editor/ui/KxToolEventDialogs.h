#pragma once
// KxToolEventDialogs: installs, for the engine's tool steps edited in a macro (KxRecordEventDialogs), the tool
// dialogs in event mode: align, column write, number format, column calculation, statistics, sort, line break,
// line marking, line pairs, auto insert, the binary and extended character, and going to a marked line (its
// one-value input at a third of the main window's width and half its height).
//
// UI thread only.

class KxToolEventDialogs
{
public:
    /// Once, by the program.
    static void Install();
};
