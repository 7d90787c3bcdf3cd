#pragma once

#include "core/web/HttpGet.h"

#include <QList>
#include <QStringList>

// Runs one fetch to its end while the test's event loop turns, collecting every notification in
// the order the receiver got it.
struct FetchRun
{
    HttpGetResult result;
    QStringList statuses;
    QList<qint64> progress;
    bool completed = false;
    int notificationsAfterCompletion = 0;
    qint64 elapsedMs = 0;
};

struct FetchOptions
{
    int timeoutMs = 5000;
    bool noRedirect = false;
    QStringList connectTo;
};

FetchRun RunFetch(const QString& url, const FetchOptions& options = FetchOptions());
