/*
 * Runs the command-line program at FERNBROOK_CLI_PATH with the given arguments. The system
 * environment is used, with FERNBROOK_PROFILE set to profilePath and the extra variables laid over
 * it. Input is fed on stdin, and the exit code and UTF-8 output are returned.
 */
#include "CliRunner.h"

#include <QProcess>

CliResult RunCli(const QStringList& args, const QString& profilePath, const QByteArray& input,
                 const QProcessEnvironment& extraEnvironment)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FERNBROOK_PROFILE"), profilePath);
    for (const QString& key : extraEnvironment.keys())
        environment.insert(key, extraEnvironment.value(key));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(FERNBROOK_CLI_PATH), args);
    process.waitForStarted();
    if (!input.isEmpty())
        process.write(input);
    // Closed even when there is no input, so a program reading stdin sees end of file.
    process.closeWriteChannel();
    process.waitForFinished(300000);
    CliResult result;
    // A crash reports -1 instead of an exit code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
