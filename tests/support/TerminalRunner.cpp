/*
 * Runs the CLI with stdin from /dev/null, stdout to a temporary file, stderr on the slave side of
 * a pseudo-terminal and FERNBROOK_PROFILE set. The master side is read until it reports an end.
 * Everything read becomes err, and the part read before the child was seen to exit becomes
 * shownWhileRunning.
 */
#include "TerminalRunner.h"

#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

CliResult RunCliOnTerminal(const QStringList& args, const QString& profilePath, QString* shownWhileRunning)
{
    CliResult result;
    QTemporaryFile out;
    // If the temporary file or the pseudo-terminal cannot be made, the default CliResult is
    // returned.
    if (!out.open())
        return result;
    int terminal = -1;
    int device = -1;
    if (openpty(&terminal, &device, nullptr, nullptr, nullptr) != 0)
        return result;

    const QByteArray program = FERNBROOK_CLI_PATH;
    std::vector<QByteArray> words{program};
    for (const QString& arg : args)
        words.push_back(arg.toUtf8());
    // The argv pointers point into words, which stays alive until execv.
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray profile = profilePath.toUtf8();
    const QByteArray outPath = out.fileName().toUtf8();

    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDONLY);
        const int file = open(outPath.constData(), O_WRONLY | O_TRUNC);
        dup2(null, 0);
        dup2(file, 1);
        dup2(device, 2);
        close(terminal);
        setenv("FERNBROOK_PROFILE", profile.constData(), 1);
        execv(program.constData(), argv.data());
        _exit(127);
    }
    // The parent closes its copy of the slave, so that reading the master ends once the child's
    // side is closed.
    close(device);
    QByteArray shown;
    QByteArray whileRunning;
    int status = 0;
    bool ended = false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n > 0) {
            shown.append(buffer, n);
            // After each chunk the child is polled without blocking; once it has been reaped,
            // later chunks still go to shown but no longer to whileRunning, and the final wait is
            // skipped.
            ended = ended || waitpid(child, &status, WNOHANG) == child;
            if (!ended)
                whileRunning.append(buffer, n);
        } else if (n < 0 && errno == EINTR)
            continue;
        else
            break; // EIO once the program has closed the terminal
    }
    close(terminal);
    if (!ended)
        waitpid(child, &status, 0);
    if (shownWhileRunning)
        *shownWhileRunning = QString::fromUtf8(whileRunning);
    // A child ended by a signal gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = QString::fromUtf8(shown);
    // out's own read position is still at the start, so readAll returns all that the child wrote
    // through its separate descriptor.
    result.out = QString::fromUtf8(out.readAll());
    return result;
}
