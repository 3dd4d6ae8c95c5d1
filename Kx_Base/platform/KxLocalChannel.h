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
// Sessions of a program listen each under a name of its own, the program's prefix, "-" and an id. A session
// answers the title query (identifier kTitleQuery, empty command) with its window title in a record of the same
// form; that answer is how a starting process tells a session of the program from another socket.
//
// UI thread only; Send and FindSessions block while they wait for the companions.

#include <QList>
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

    /// The record of a command as it is sent (identifier 0 hands a path over).
    static QByteArray Record(const QString& command, quint32 identifier = 0);

    /// The text of a record's block: UTF-16 up to the first zero within the block's bytes.
    static QString TextOfBlock(const QByteArray& block);

    /// The identifier of the question for a session's window title.
    static constexpr quint32 kTitleQuery = 0x4954584B;  // "KXTI"
    /// The largest record a session reads or answers.
    static constexpr int kMaxRecordBytes = 64 * 1024;

    struct Session
    {
        QString name;   ///< the name it listens under (for Send)
        QString title;  ///< its window title
    };
    /// The sessions listening under prefix + "-" + id in the user's runtime folder, except `own`, in the order of
    /// their ids (numeric ids ascending: the order the sessions started in). Each is asked for its title and
    /// waited for up to answerMs; a socket without a listener (left by a crashed run) is removed, a process of
    /// another user or one that does not answer the question is left out.
    static QList<Session> FindSessions(const QString& prefix, const QString& own, int answerMs);
};
} // namespace kxw
