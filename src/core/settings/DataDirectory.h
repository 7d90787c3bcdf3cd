#pragma once

#include <QString>

class CProfile;

namespace settings {

// The base store path of projects and the default keyword database, always ending in "/": the
// profile's "Data Directory" when set, else the documents folder + "Fernbrook Projects". Reading
// it creates the directory when it does not exist.
QString GetDataDirectory(const CProfile& profile);

} // namespace settings
