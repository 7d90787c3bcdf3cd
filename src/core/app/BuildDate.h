#pragma once

#include <QDate>

namespace app {

// The day the program was built.
QDate BuildDate();

} // namespace app
