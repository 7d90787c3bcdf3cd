#include "cli/CliVerbs.h"
#include "core/text/Dates.h"

namespace {

int MonthVerb(CliContext& c)
{
    if (c.args.size() != 1) {
        c.err << "Usage: fernbrook-cli text month NAME\n";
        return 2;
    }
    QString name = c.args.first();
    if (!NormaliseMonthName(name)) {
        c.err << "Unknown month: " << c.args.first() << "\n";
        return 1;
    }
    c.out << name << "\n";
    return 0;
}

const CliVerbRegistration reg("text month", "  text month NAME   print the canonical month name", MonthVerb);

} // namespace
