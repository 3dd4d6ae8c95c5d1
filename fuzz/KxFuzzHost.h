#pragma once
// kxfuzz::Host: what every fuzz entry point needs around a reader, made once per process. An offscreen
// QApplication when none runs yet, a core application with a main window and a report writer that
// writes no files, a modal hook that answers every message box with 2 (closed) and cancels every dialog,
// so that no input ever waits for a user, and a temporary folder for the inputs written to files.
//
// Entry points stay fast and deterministic: no clock, no randomness, nothing kept between inputs except
// the host itself and the set-up a program made before its first input (KeepSetUp).

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class KxRawFile;

namespace kxfuzz
{
class Host
{
public:
    /// The one host of the process (made on first call, never destroyed: Qt's statics outlive it otherwise).
    static Host& Get();

    /// Writes the input bytes into the file `name` of the temporary folder; its full path.
    QString WriteInput(const uint8_t* data, size_t size, const QString& name) const;
    /// The same in the temporary folder in memory (EmptyMemoryFolder), where the system has one: rewriting a file on
    /// a disk cuts it and flushes it at every input.
    QString WriteMemoryInput(const uint8_t* data, size_t size, const QString& name) const;
    /// A fresh, empty sub-folder `name` of the temporary folder; its full path.
    QString EmptyFolder(const QString& name) const;
    /// The same in a temporary folder in memory (/dev/shm), where the system has one: for files that an entry point
    /// makes anew at every input and that the code flushes to disk, whose creation and flush on a disk take longer
    /// than the reader's work.
    QString EmptyMemoryFolder(const QString& name) const;
    /// The application's global data folder DAT (inside the temporary folder), with a separator at the end.
    QString DataFolder() const;
    /// Drops what the report writer recorded for the last input (it would grow across inputs).
    void ForgetReports();
    /// Puts back what the input added to what outlives it (the report writer's records, the object types made for
    /// its codes in the process-wide pool and in the application's table, the layers they entered), so that every input starts from what the host set up: an input that left more allocated than it
    /// freed was run a second time by the leak check and then scanned for leaks with the whole heap, and every
    /// later input searched what it had added.
    void EndInput();
    /// Keeps what the program has made in the tables so far (object types for codes of its own and their layers)
    /// for every input: the end of an input puts the tables back to what they hold now. Made once, before the
    /// first input is read, it spares each input making it again.
    void KeepSetUp();
    /// The host when one was made, else null (an entry point that needs none makes none).
    static Host* Find();

private:
    Host();
    struct Parts;
    Parts* m_parts;
};

/// What every program runs after each input (the replay too): the host, when one was made, ends the input.
extern "C" void KxFuzz_EndInput();

/// The number of threads the process runs now.
int ThreadCount();
/// Waits, a tenth of a second at most, until the process runs no more than `count` threads. A thread that an input
/// started and ended (a network manager's) is still on its way out when the input returns: what it frees then would
/// be counted against the next input, and the leak checker would run that input again for every such input.
void AwaitThreads(int count);
/// The input as text: its bytes read as UTF-8 (broken sequences become U+FFFD).
QString TextOf(const uint8_t* data, size_t size);
/// Splits the text at its first line feed: `head` before it, `rest` after it (empty without one).
void SplitFirstLine(const QString& text, QString& head, QString& rest);
/// Ends the process with a message when a reader broke a promise the fuzzer cannot see by itself
/// (a line loop that would never end): the fuzzer keeps the input as a crash. The temporary folder is removed
/// first, as it is when an exception leaves an entry point: an aborting input leaves no folder behind.
void Require(bool holds, const char* what);
/// Takes every station and target of an opened raw reader as the stake-out report does (an item read, the record
/// cleared) until it says the file has ended, then closes it: each record is a station or a target, and no more of
/// them come than the input has bytes.
void ReadRawRecords(KxRawFile& reader, size_t size);

/// Whether two of the points (each with a name of 16 characters) share their name: the point store takes two points
/// of one name at one place for one point, and a copy that rounds the values can bring them to one place.
template <class Point>
bool NamesRepeat(const std::vector<Point>& points)
{
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t k = i + 1; k < points.size(); ++k)
            if (std::equal(points[i].name, points[i].name + 16, points[k].name))
                return true;
    return false;
}
} // namespace kxfuzz
