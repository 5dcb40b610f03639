#include "atlas/atlas_reader.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "atlas/atlas_schema.h"
#include "atlas/atlas_time.h"
#include "atlas/fix_pack.h"

namespace vk {
namespace {

namespace schema = atlas_schema;

constexpr int kGeoPackageApplicationId = 0x47504B47;  // "GPKG"
constexpr int kMostFixesReserved = 1 << 20;

class Database {
public:
    explicit Database(const std::filesystem::path& path) : name_(path.string()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) fail("not found");
        if (sqlite3_open_v2(name_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            fail(std::string("cannot be opened (") + sqlite3_errmsg(db_) + ")");
        // Read the file through a memory map rather than a read call per page.
        sqlite3_exec(db_, "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { sqlite3_close(db_); }

    [[noreturn]] void fail(const std::string& what) const { throw AtlasError(name_ + ": " + what); }

    sqlite3* handle() const { return db_; }

private:
    std::string name_;
    sqlite3* db_ = nullptr;
};

// One prepared query; columns are read by index in the order of the SELECT.
class Query {
public:
    enum class Table { Required, Optional };

    Query(const Database& db, const std::string& sql, Table table = Table::Required) : db_(db) {
        if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK &&
            table == Table::Required)
            db.fail(std::string("not a storm atlas (") + sqlite3_errmsg(db.handle()) + ")");
    }

    // False for an optional table the file does not have.
    bool prepared() const { return statement_ != nullptr; }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query() { sqlite3_finalize(statement_); }

    bool next() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) {
            ++row_;
            return true;
        }
        if (result != SQLITE_DONE) db_.fail(std::string("read error (") + sqlite3_errmsg(db_.handle()) + ")");
        return false;
    }

    bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    int integer(int column) const { return sqlite3_column_int(statement_, column); }
    std::int64_t integer64(int column) const { return sqlite3_column_int64(statement_, column); }
    double real(int column) const { return sqlite3_column_double(statement_, column); }
    std::optional<int> optionalInteger(int column) const {
        return isNull(column) ? std::nullopt : std::optional<int>(integer(column));
    }
    std::string_view blob(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return bytes ? std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                     : std::string_view();
    }
    std::string_view text(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return bytes ? std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                     : std::string_view();
    }

    [[noreturn]] void failInRow(const char* table, const std::string& what) const {
        db_.fail(std::string(table) + " row " + std::to_string(row_) + ": " + what);
    }

    UtcSeconds time(int column, const char* table) const {
        const std::optional<UtcSeconds> parsed = parseIsoUtc(text(column));
        if (!parsed) failInRow(table, "\"" + std::string(text(column)) + "\" is not a UTC time such as 2005-08-29T11:10:00Z");
        return *parsed;
    }

    std::optional<Category> category(int column, const char* table) const {
        if (isNull(column)) return std::nullopt;
        const std::optional<Category> parsed = schema::categoryFromName(text(column));
        if (!parsed) failInRow(table, "\"" + std::string(text(column)) + "\" is not a category");
        return parsed;
    }

private:
    const Database& db_;
    sqlite3_stmt* statement_ = nullptr;
    int row_ = 0;
};

std::string select(const std::string& columns, const char* table) {
    return "SELECT " + columns + " FROM \"" + table + "\" ORDER BY fid";
}

// SQLite reads the file header only now, so a file that is no database at all fails here too.
void checkGeoPackage(const Database& db) {
    int applicationId = 0;
    char* error = nullptr;
    const int result = sqlite3_exec(
        db.handle(), "PRAGMA application_id",
        [](void* id, int, char** values, char**) {
            *static_cast<int*>(id) = values[0] ? std::atoi(values[0]) : 0;
            return 0;
        },
        &applicationId, &error);
    const std::string detail = error ? error : "";
    sqlite3_free(error);
    if (result != SQLITE_OK) db.fail("not a GeoPackage (" + detail + ")");
    if (applicationId != kGeoPackageApplicationId) db.fail("not a GeoPackage");
}

using StormIndex = std::unordered_map<std::string, int>;

int stormOf(const Query& query, const StormIndex& index, const char* table) {
    const auto found = index.find(std::string(query.text(0)));
    if (found == index.end()) query.failInRow(table, "storm \"" + std::string(query.text(0)) + "\" is not in the storms layer");
    return found->second;
}

void readStorms(const Database& db, Atlas& atlas, StormIndex& index) {
    Query query(db, select("atcf_id, name, year, basin, fix_count, synoptic_count, first_time_utc, last_time_utc, "
                           "peak_wind_kt, min_pressure_mb, max_category, ace, landfall_count, storm_record",
                           schema::kStorms));
    while (query.next()) {
        AtlasStorm s;
        s.atcfId = query.text(0);
        s.name = query.text(1);
        s.year = query.integer(2);
        s.basin = query.text(3);
        s.fixCount = query.integer(4);
        s.synopticCount = query.integer(5);
        s.firstTimeUtc = query.time(6, schema::kStorms);
        s.lastTimeUtc = query.time(7, schema::kStorms);
        s.peakWindKt = query.optionalInteger(8);
        s.minPressureMb = query.optionalInteger(9);
        s.maxCategory = query.category(10, schema::kStorms);
        s.ace = query.real(11);
        s.landfallCount = query.integer(12);
        s.stormRecord = query.integer(13);
        if (!index.emplace(s.atcfId, static_cast<int>(atlas.storms.size())).second)
            query.failInRow(schema::kStorms, "storm " + s.atcfId + " appears twice");
        atlas.storms.push_back(std::move(s));
    }
}

std::string fixColumns() {
    std::string columns = "atcf_id, time_utc, record_id, status, lat, lon, wind_kt, pressure_mb";
    for (const char* radius : schema::kRadiusFields) columns += std::string(", ") + radius;
    return columns + ", rmw_nmi, synoptic, observation_record";
}

// Fixes come grouped by storm; a storm's group starts where its first fix is met.
void readFixes(const Database& db, Atlas& atlas, const StormIndex& index) {
    std::vector<int> counted(atlas.storms.size(), 0);
    Query query(db, select(fixColumns(), schema::kFixes));
    int current = -1;
    while (query.next()) {
        if (current < 0 || query.text(0) != atlas.storms[static_cast<std::size_t>(current)].atcfId) {
            current = stormOf(query, index, schema::kFixes);
            if (counted[static_cast<std::size_t>(current)] != 0)
                query.failInRow(schema::kFixes, "fixes of " + std::string(query.text(0)) + " are not together");
            atlas.storms[static_cast<std::size_t>(current)].firstFix = static_cast<int>(atlas.fixes.size());
        }
        ++counted[static_cast<std::size_t>(current)];
        AtlasFix& f = atlas.fixes.emplace_back();
        f.storm = current;
        f.timeUtc = query.time(1, schema::kFixes);
        const std::string_view recordId = query.text(2);
        f.recordId = recordId.empty() ? 0 : recordId[0];
        f.status = query.text(3);
        f.lat = query.real(4);
        f.lon = query.real(5);
        f.windKt = query.optionalInteger(6);
        f.pressureMb = query.optionalInteger(7);
        for (std::size_t r = 0; r < f.radii.size(); ++r) f.radii[r] = query.optionalInteger(8 + static_cast<int>(r));
        f.rmwNmi = query.optionalInteger(20);
        f.synoptic = query.integer(21) != 0;
        f.observationRecord = query.optionalInteger(22);
    }
    for (std::size_t s = 0; s < atlas.storms.size(); ++s)
        if (counted[s] != atlas.storms[s].fixCount)
            db.fail("storm " + atlas.storms[s].atcfId + " counts " + std::to_string(atlas.storms[s].fixCount) +
                    " fixes but the fixes layer holds " + std::to_string(counted[s]));
}

// The packed copy of the fixes, one block per storm in storm order; false, with nothing read,
// when it is absent, emptied by an edit of the layers, or does not match the storms.
bool readPackedFixes(const Database& db, Atlas& atlas) {
    Query query(db, std::string("SELECT atcf_id, fixes FROM ") + fix_pack::kTable + " ORDER BY storm_fid",
                Query::Table::Optional);
    if (!query.prepared()) return false;
    std::size_t storm = 0;
    bool matches = true;
    while (matches && query.next()) {
        matches = storm < atlas.storms.size() && query.text(0) == atlas.storms[storm].atcfId;
        if (!matches) break;
        AtlasStorm& s = atlas.storms[storm];
        s.firstFix = static_cast<int>(atlas.fixes.size());
        matches = fix_pack::decode(query.blob(1), static_cast<int>(storm), atlas.fixes) &&
                  static_cast<int>(atlas.fixes.size()) - s.firstFix == s.fixCount;
        ++storm;
    }
    if (matches && storm == atlas.storms.size()) return true;
    atlas.fixes.clear();
    return false;
}

void readAllFixes(const Database& db, Atlas& atlas, const StormIndex& index) {
    // The counts are checked against the fixes read; until then they only size the vector, and
    // a damaged count cannot ask for more than a plausible record.
    std::size_t fixes = 0;
    for (const AtlasStorm& s : atlas.storms) fixes += static_cast<std::size_t>(std::clamp(s.fixCount, 0, kMostFixesReserved));
    atlas.fixes.reserve(std::min<std::size_t>(fixes, kMostFixesReserved));
    if (!readPackedFixes(db, atlas)) readFixes(db, atlas, index);
}

void readLandfalls(const Database& db, Atlas& atlas, const StormIndex& index) {
    Query query(db, select("atcf_id, time_utc, lat, lon, wind_kt, pressure_mb, category, source, place, country, admin",
                           schema::kLandfalls));
    while (query.next()) {
        Landfall l;
        l.storm = stormOf(query, index, schema::kLandfalls);
        l.timeUtc = query.time(1, schema::kLandfalls);
        l.lat = query.real(2);
        l.lon = query.real(3);
        l.windKt = query.optionalInteger(4);
        l.pressureMb = query.optionalInteger(5);
        l.category = query.category(6, schema::kLandfalls);
        const std::optional<LandfallSource> source = schema::sourceFromName(query.text(7));
        if (!source) query.failInRow(schema::kLandfalls, "source \"" + std::string(query.text(7)) + "\" is unknown");
        l.source = *source;
        l.place = query.text(8);
        l.country = query.text(9);
        l.admin = query.text(10);
        atlas.landfalls.push_back(std::move(l));
    }
}

// SQLite counts a table's rows without decoding them; the count only sizes the vector.
std::size_t rowCount(const Database& db, const char* table) {
    Query query(db, std::string("SELECT count(*) FROM \"") + table + "\"");
    return query.next() ? static_cast<std::size_t>(std::max<std::int64_t>(query.integer64(0), 0)) : 0;
}

void readPlaces(const Database& db, Atlas& atlas) {
    atlas.places.reserve(rowCount(db, schema::kPlaces));
    Query query(db, select("name, lat, lon, population, country, admin", schema::kPlaces));
    while (query.next()) {
        Place& p = atlas.places.emplace_back();
        p.name = query.text(0);
        p.lat = query.real(1);
        p.lon = query.real(2);
        p.population = query.integer(3);
        p.country = query.text(4);
        p.admin = query.text(5);
    }
}

void readEdition(const Database& db, AtlasEdition& edition) {
    Query query(db, select("source_name, source_size, source_sha256, edition_date, importer_version, storms, fixes, "
                           "landfalls",
                           schema::kEdition));
    if (!query.next()) db.fail("the edition table is empty");
    edition.sourceName = query.text(0);
    edition.sourceSize = query.integer64(1);
    edition.sourceSha256 = query.text(2);
    edition.editionDate = query.text(3);
    edition.importerVersion = query.text(4);
    edition.storms = query.integer(5);
    edition.fixes = query.integer(6);
    edition.landfalls = query.integer(7);
}

}  // namespace

Atlas readAtlas(const std::filesystem::path& path, AtlasParts parts) {
    const Database db(path);
    checkGeoPackage(db);
    Atlas atlas;
    StormIndex index;
    readStorms(db, atlas, index);
    if (parts.fixes) readAllFixes(db, atlas, index);
    if (parts.landfalls) readLandfalls(db, atlas, index);
    if (parts.places) readPlaces(db, atlas);
    readEdition(db, atlas.edition);
    return atlas;
}

void LoadedAtlas::hold(Atlas atlas) {
    atlas_ = std::move(atlas);
    problem_.clear();
}

void LoadedAtlas::load(const std::filesystem::path& path) {
    try {
        atlas_ = readAtlas(path);
        problem_.clear();
    } catch (const AtlasError& e) {
        atlas_.reset();
        problem_ = e.what();
    } catch (const std::exception& e) {
        // Out of memory on a damaged file, say: the program still runs without the atlas.
        atlas_.reset();
        problem_ = path.string() + ": cannot be read (" + e.what() + ")";
    }
}

}  // namespace vk
