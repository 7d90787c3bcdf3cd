/*
 * Prints the canonical form of the single month name given, and fails with the original text when
 * the name is not recognised.
 */
#include "cli/CliVerbs.h"
#include "core/text/Dates.h"

namespace {

int MonthVerb(CliContext& c)
{
    if (c.args.size() != 1)
        return c.UsageError();
    QString name = c.args.first();
    if (!text::NormaliseMonthName(name))
        return c.Fail(QStringLiteral("Unknown month: ") + c.args.first());
    c.out << name << "\n";
    return kExitOk;
}

const CliVerbRegistration reg("text month", "NAME", "the canonical month name", MonthVerb);

} // namespace
