#include "sitepop/SitePopData.h"

CSitePopData::~CSitePopData() = default;
