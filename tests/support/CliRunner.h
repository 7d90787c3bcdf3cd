#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs fernbrook-cli with a given profile and standard input and collects what it printed.
struct CliResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

CliResult RunCli(const QStringList& args, const QString& profilePath, const QByteArray& input = QByteArray(),
                 const QProcessEnvironment& extraEnvironment = QProcessEnvironment());
