// Starts a program and prints the seconds from its exec to the first top-level window it maps
// of at least the given size (the main frame, not a splash), then ends it. The window system
// tells the moment a window maps (MapNotify on the root), so nothing polls.
//
//   bv_map_watch <min width> <min height> [--then <width> <height>] <program> [arguments...]
//
// With --then it waits on after the first window for a later one of at least that size (the
// start dialog over the frame) and prints its seconds on a second line.
//
// Exit status 0 with the seconds on stdout; 1 when the program ended or nothing mapped within
// 60 s; 2 for bad arguments or no display.

#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const char* usage =
        "usage: bv_map_watch <min width> <min height> [--then <width> <height>] <program> "
        "[arguments...]\n";
    if (argc < 4) {
        std::fputs(usage, stderr);
        return 2;
    }
    const int minWidth = std::atoi(argv[1]);
    const int minHeight = std::atoi(argv[2]);
    int program = 3;
    int thenWidth = 0;
    int thenHeight = 0;
    const bool then = std::strcmp(argv[3], "--then") == 0;
    if (then) {
        if (argc < 7) {
            std::fputs(usage, stderr);
            return 2;
        }
        thenWidth = std::atoi(argv[4]);
        thenHeight = std::atoi(argv[5]);
        program = 6;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("bv_map_watch: no display\n", stderr);
        return 2;
    }
    // Windows the program makes are children of the root until a window manager adopts them;
    // with one, its frame window maps with the same size.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[program], argv + program);
        _exit(127);
    }
    const auto limit = start + std::chrono::seconds(60);
    int status = 1;
    Window first = None;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (std::chrono::steady_clock::now() < limit) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || status == 0) continue;
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, event.xmap.window, &attributes)) continue;
            const bool second = first != None;
            if (second && event.xmap.window == first) continue;
            if (attributes.width < (second ? thenWidth : minWidth) ||
                attributes.height < (second ? thenHeight : minHeight))
                continue;
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            std::printf("%.4f\n", took.count());
            std::fflush(stdout);
            first = event.xmap.window;
            if (!then || second) status = 0;
        }
        if (status == 0) break;
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fputs("bv_map_watch: the program ended before it mapped a window\n", stderr);
            XCloseDisplay(display);
            return 1;
        }
        poll(&connection, 1, 100);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (status != 0) std::fputs("bv_map_watch: no window of that size mapped\n", stderr);
    return status;
}
