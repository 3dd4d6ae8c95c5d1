#pragma once
// kxw::Beep: the sound service (MessageBeep). The default gives the system beep that the user interface installed
// (SetSystemBeep, Qt Widgets' beep; none without it); tests install a kxw::RecordingBeep to see which sounds the
// code made.

namespace kxw
{
// MessageBeep types.
inline constexpr unsigned MB_OK = 0x00000000;
inline constexpr unsigned MB_ICONHAND = 0x00000010;
inline constexpr unsigned MB_ICONERROR = 0x00000010;
inline constexpr unsigned MB_ICONSTOP = 0x00000010;
inline constexpr unsigned MB_ICONQUESTION = 0x00000020;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x00000030;
inline constexpr unsigned MB_ICONWARNING = 0x00000030;
inline constexpr unsigned MB_ICONASTERISK = 0x00000040;
inline constexpr unsigned MB_ICONINFORMATION = 0x00000040;
inline constexpr unsigned MB_SIMPLEBEEP = 0xFFFFFFFFu;

class Beep
{
public:
    Beep();
    virtual ~Beep();
    Beep(const Beep&) = delete;
    Beep& operator=(const Beep&) = delete;

    /// MessageBeep(type).
    virtual void MessageBeep(unsigned type);
    /// Beep(frequency, duration): a tone; the default gives the system beep.
    virtual void Tone(unsigned frequencyHz, unsigned durationMs);

    /// The system beep of the default service (null: silent); returns the previous one.
    static void (*SetSystemBeep(void (*systemBeep)()))();

    static Beep& Current();
    /// Installs a service (null: the default); returns the previous one.
    static Beep* SetCurrent(Beep* beep);
};
} // namespace kxw
