// Runs ./ondrik in the current folder as its only child and ends as it ended
// (with its status, or by its signal), after writing the child's peak
// resident memory in kB to "memoria_pico.txt". End-to-end tests start the
// game through it to see how much memory a hostile board made it take.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main() {
    const pid_t juego = fork();
    if (juego < 0) return 126;
    if (juego == 0) {
        // A test that gives up on the session kills this process: the game goes too.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execl("./ondrik", "./ondrik", static_cast<char*>(nullptr));
        _exit(127);
    }
    int estado = 0;
    struct rusage uso = {};
    if (wait4(juego, &estado, 0, &uso) != juego) return 126;
    if (FILE* f = std::fopen("memoria_pico.txt", "w")) {
        std::fprintf(f, "%ld\n", uso.ru_maxrss);
        std::fclose(f);
    }
    if (WIFSIGNALED(estado)) {
        signal(WTERMSIG(estado), SIG_DFL);
        raise(WTERMSIG(estado));
    }
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 126;
}
