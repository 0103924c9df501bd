#pragma once
// SIGTERM and SIGINT as a quit: the handler only notes the signal (all a handler may safely
// do); the platform's event pump turns it into Application::Quit, which saves.
namespace engine {

class QuitSignals {
public:
    /// Installs the handlers. Blocking reads are not restarted, so a console waiting on its
    /// input wakes up and ends too.
    static void Install();
    /// The signal that asked to quit, 0 while none has.
    static int received();
    /// Quits the application when a signal asked to (once); true when it did.
    static bool QuitIfReceived();
    /// Readable once a quit signal arrived (-1 before Install): a wait on input can watch it.
    static int wakeFd();
};

}  // namespace engine
