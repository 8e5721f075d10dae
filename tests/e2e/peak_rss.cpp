// peak_rss REPORT COMMAND [ARG...]: runs the command as a child, with this
// process's standard streams and environment, writes the child's peak resident
// set size in KiB to the file REPORT and exits with the child's status (128 +
// the signal if it was killed).
//
// Why a launcher: Linux counts in a child's peak the memory image it had
// before exec, a copy of its parent's. Started from the test process, that is
// the test's own footprint, which grows from run to run (more so under
// AddressSanitizer). Started from here, it is this small program's, the same
// in every run and far below the measured program's.
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 125;
    const pid_t pid = fork();
    if (pid < 0)
        return 126;
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return 126;
    FILE* report = fopen(argv[1], "w");
    if (!report || fprintf(report, "%ld\n", usage.ru_maxrss) < 0 || fclose(report) != 0)
        return 126;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
