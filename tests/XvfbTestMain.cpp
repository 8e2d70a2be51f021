// Test main for everything that needs an X display: starts a private virtual X
// server on a free display, points DISPLAY at it for the whole process, runs the
// tests and stops the server. Never uses the caller's own display, so injected
// mouse input cannot reach a real desktop.

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
pid_t serverPid = -1;

void stopServer()
{
    if (serverPid > 0)
    {
        kill (serverPid, SIGTERM);
        waitpid (serverPid, nullptr, 0);
        serverPid = -1;
    }
}

// Starts Xvfb on display :number; true once it accepts connections, false when
// that display is taken (or the server cannot start at all).
bool startServerOn (int number)
{
    int fds[2];

    if (pipe (fds) != 0)
        return false;

    serverPid = fork();

    if (serverPid == 0)
    {
        close (fds[0]);
        prctl (PR_SET_PDEATHSIG, SIGTERM);   // never outlive a crashed test
        const auto display = ":" + std::to_string (number);
        const auto fd = std::to_string (fds[1]);
        execlp ("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
                "-nolisten", "tcp", "-ac", "-noreset", (char*) nullptr);
        _exit (127);
    }

    close (fds[1]);

    if (serverPid < 0)
    {
        close (fds[0]);
        return false;
    }

    // The server writes the display number once it is ready; a taken display
    // makes it exit, which closes the pipe unwritten.
    std::string written;
    pollfd p { fds[0], POLLIN, 0 };

    while (poll (&p, 1, 20000) > 0)
    {
        char c;
        if (read (fds[0], &c, 1) != 1 || c == '\n')
            break;
        written += c;
    }

    close (fds[0]);

    if (written != std::to_string (number))
    {
        stopServer();
        return false;
    }

    setenv ("DISPLAY", (":" + std::to_string (number)).c_str(), 1);
    return true;
}

// Display numbers well above the ones desktops use, so that nothing that falls
// back to ":0" by itself ever finds this server; the process id spreads parallel
// test processes apart, and a taken number moves on to the next.
bool startServer()
{
    const int first = 200 + (int) (getpid() % 800);

    for (int number = first; number < first + 50; ++number)
        if (startServerOn (number))
            return true;

    return false;
}

// A desktop's window manager interns the window-manager atoms that toolkits look
// up without creating; a bare server lacks them, and the framework would then
// set properties named by atom 0. Interned once, they last as long as the
// server (which never resets).
bool internWindowManagerAtoms()
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return false;

    const char* names[] = {
        "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
        "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO",
        "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_SKIP_TASKBAR",
        "_NET_WM_STATE_ABOVE", "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_FULLSCREEN",
        "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE", "_NET_FRAME_EXTENTS", "_NET_WORKAREA",
        "_MOTIF_WM_HINTS", "_WIN_HINTS", "KWM_WIN_DECORATION", "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE",
    };

    for (auto* name : names)
        XInternAtom (display, name, False);

    XSync (display, False);
    XCloseDisplay (display);
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // Test discovery only lists names and needs no display.
    if (::testing::GTEST_FLAG (list_tests))
        return RUN_ALL_TESTS();

    if (! startServer() || ! internWindowManagerAtoms())
    {
        std::fprintf (stderr, "could not start Xvfb\n");
        return 1;
    }

    // Stopped only after the framework's own shutdown code has closed its
    // connection, which runs after main returns.
    std::atexit (stopServer);
    return RUN_ALL_TESTS();
}
