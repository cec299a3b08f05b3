#include "app/message_box.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/message_sink.h"

namespace {

// Written by the signal handlers while a box is up: one byte wakes the waiting main thread.
int signalPipe[2] = {-1, -1};

void OnQuitSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(signalPipe[1], &byte, 1);
    errno = saved;
}

// In the box's process: the game went away (even killed outright), so the box goes too, with
// whatever SDL started for it in this process group.
void OnParentGone(int) {
    kill(0, SIGKILL);
}

// Shows the box in this process, or says why it cannot and gives the text on standard error.
void ShowHere(const std::string& text) {
    if (SDL_ShowSimpleMessageBox(0, kMessageCaption, text.c_str(), nullptr) != 0) {
        // Say why the box is missing (no display, no X core fonts...), then give its text. SDL
        // may report only its last try (zenity), so a missing display is named first.
        const bool display =
            std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
        std::fprintf(stderr, "gryvel: cannot show a message box: %s%s\n",
                     display ? "" : "no display; ", SDL_GetError());
        std::fprintf(stderr, "%s: %s\n", kMessageCaption, text.c_str());
    }
}

[[noreturn]] void RunBoxProcess(pid_t game, const std::string& text, const sigset_t& mask) {
    setpgid(0, 0);
    signal(SIGTERM, OnParentGone);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != game) OnParentGone(SIGTERM);  // gone before the line above
    signal(SIGINT, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    ShowHere(text);
    std::fflush(stderr);
    _exit(0);
}

}  // namespace

// The box waits for its button in a process of its own, so that the game still answers
// SIGINT, SIGTERM and SIGHUP while it is up: the box is closed and the start-up ends.
void ShowStartupMessage(const std::string& text) {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        ShowHere(text);
        return;
    }
    struct sigaction quit {};
    quit.sa_handler = OnQuitSignal;
    sigemptyset(&quit.sa_mask);
    struct sigaction oldInt {
    }, oldTerm{}, oldHup{};
    sigaction(SIGINT, &quit, &oldInt);
    sigaction(SIGTERM, &quit, &oldTerm);
    sigaction(SIGHUP, &quit, &oldHup);
    sigset_t mask;
    sigprocmask(SIG_SETMASK, nullptr, &mask);

    // The box's end of this pipe closes when its process ends.
    int donePipe[2];
    const pid_t game = getpid();
    const pid_t box = pipe2(donePipe, O_CLOEXEC) == 0 ? fork() : -1;
    if (box == 0) {
        close(donePipe[0]);
        RunBoxProcess(game, text, mask);
    }
    if (box < 0) {
        ShowHere(text);
    } else {
        setpgid(box, box);  // as the box does itself: whichever runs first
        close(donePipe[1]);
        pollfd waits[2] = {{donePipe[0], POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
        while (true) {
            const int ready = poll(waits, 2, -1);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0 || waits[0].revents != 0) break;
            if (waits[1].revents != 0) {
                kill(-box, SIGKILL);
                break;
            }
        }
        waitpid(box, nullptr, 0);
        close(donePipe[0]);
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGHUP, &oldHup, nullptr);
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}
