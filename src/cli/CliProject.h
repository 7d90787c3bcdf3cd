#pragma once

#include "cli/CliReporter.h"
#include "cli/CliVerbs.h"
#include "core/app/KelpieDoc.h"

// A document for one command: no default project is loaded or saved behind the user's back.
struct CliProject
{
    CliReporter reporter;
    CKelpieDoc doc;

    explicit CliProject(CliContext& c)
        : reporter(c.err),
          doc(c.profile, reporter, CKelpieDoc::Lifecycle::Manual, c.TakeOption(QStringLiteral("--data-dir")))
    {
    }
};
