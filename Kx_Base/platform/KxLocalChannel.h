#pragma once
// kxw::LocalChannel: hands a command to a companion process of the same user (the stand-in for
// WM_COPYDATA to a window found by its title).
//
// The companion listens on a local socket named after its window title in the user's private runtime
// folder ($XDG_RUNTIME_DIR, mode 0700). A message is the copy-data record: data identifier (32 bits),
// byte count (32 bits), then the command as UTF-16 with its terminating zero; the companion answers
// with a 32-bit result (1: taken). Integers are little-endian. Before anything is sent, the peer's
// user id is checked against our own, so that no other user's process receives commands.
//
// UI thread only; Send blocks while it waits for the companion.

#include <QString>

namespace kxw
{
class LocalChannel
{
public:
    /// The socket path of a title in the user's runtime folder.
    static QString SocketPath(const QString& title);

    enum class Result
    {
        Sent,          ///< the companion answered 1
        NotFound,      ///< no companion of that title within the wait
        Refused,       ///< another user's process, or an answer other than 1
    };

    /// Looks for the companion for up to waitMs (polling every 50 ms), sends the command and waits up
    /// to answerMs for its answer.
    static Result Send(const QString& title, const QString& command, int waitMs, int answerMs);

    /// The record of a command as it is sent (identifier 0).
    static QByteArray Record(const QString& command);
};
} // namespace kxw
