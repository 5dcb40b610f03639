// Cheap consistency checks of a basin's database when it opens, so that a damaged file is
// refused with one line naming the file and the record instead of giving wrong answers later.
#pragma once

#include <filesystem>

#include "database/storm_database.h"

namespace vk {

// Opens the storm database in `directory` and checks it together with the sector files:
// storms in ascending years with their fixes inside STRMDATA.DAT, years ascending and pointing
// at the first storm of that year, sectors ascending with whole-number entry ranges inside
// SECTORDA.DAT, and sector entries pointing at fixes of their own storm. A directory without
// any storm is an empty database, as before; with storms, a missing YEARINDX.DAT, SECTORIX.DAT
// or SECTORDA.DAT is reported missing, never created empty. Throws DatabaseError.
void openCheckedStormDatabase(StormDatabase& db, const std::filesystem::path& directory = {});

}  // namespace vk
