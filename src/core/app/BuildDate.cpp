#include "core/app/BuildDate.h"

#include "FernbrookBuildDate.h" // written by the build

namespace app {

QDate BuildDate()
{
    return QDate::fromString(QStringLiteral(FERNBROOK_BUILD_DATE), Qt::ISODate);
}

} // namespace app
