// Kill trials: the game plays (buys, dresses, changes the language, claims rewards) headless on one
// data folder and is killed with SIGKILL at a random moment, again and again. After each kill the
// game must start on that folder, and what the folder held before the kill must still be there:
// the store passes SQLite's integrity check, the outfit file is whole, the first start's coins are
// in, no stored value or bought item is lost, no coins go without an item for them, and every worn
// item is owned. Every fifth trial starts over on an empty folder, so that first starts are killed
// too.
//
// Usage: atelier_crash_trials GAME TRIALS [SEED]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "catalogue/item_keys.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "play_scripts.h"

namespace fs = std::filesystem;
using namespace atelier;

extern char** environ;

namespace {

struct CatalogueItem {
    std::string thumbnail;
    bool freeInFile = false;
    int level = 0;
};
using Catalogue = std::vector<std::vector<CatalogueItem>>;

Catalogue readCatalogue(const fs::path& file) {
    pugi::xml_document document;
    if (!document.load_file(file.c_str())) {
        std::cerr << "crash trials: cannot read " << file << "\n";
        std::exit(1);
    }
    Catalogue catalogue;
    for (pugi::xml_node category : document.child("catalogue").children("category")) {
        auto& items = catalogue.emplace_back();
        for (pugi::xml_node item : category.children("item"))
            items.push_back({item.attribute("thumbnail").value(), item.attribute("isFree").as_bool(),
                             item.attribute("dayNotification").as_int()});
    }
    return catalogue;
}

// What a start reads from the folder.
struct Saved {
    std::map<std::string, std::string> prefs;  // key -> value as text
    std::string integrity;
    std::optional<std::string> outfit;

    std::string pref(const std::string& key) const {
        auto it = prefs.find(key);
        return it == prefs.end() ? "" : it->second;
    }
    int intPref(const std::string& key) const { return parseInt(pref(key)).value_or(0); }
    std::set<std::string> bought() const {
        std::set<std::string> stems;
        for (const std::string& stem : split(pref("dataUpdateParseguest"), "#"))
            if (!stem.empty() && stem != "clear") stems.insert(stem);
        return stems;
    }
};

Saved readSaved(const fs::path& data) {
    Saved saved;
    sqlite3* db = nullptr;
    const fs::path store = data / "prefs.sqlite";
    if (fs::exists(store) &&
        sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        auto each = [](void* into, int, char** values, char**) {
            static_cast<std::string*>(into)->append(values[0] ? values[0] : "");
            return 0;
        };
        sqlite3_exec(db, "PRAGMA integrity_check", each, &saved.integrity, nullptr);
        sqlite3_stmt* rows = nullptr;
        // The store's one table of keys and values, whatever the column types.
        if (sqlite3_prepare_v2(db, "SELECT * FROM prefs", -1, &rows, nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                const int columns = sqlite3_column_count(rows);
                const auto* key = sqlite3_column_text(rows, 0);
                std::string value;
                for (int c = 1; c < columns; ++c)
                    if (sqlite3_column_type(rows, c) != SQLITE_NULL)
                        value = reinterpret_cast<const char*>(sqlite3_column_text(rows, c));
                if (key) saved.prefs[reinterpret_cast<const char*>(key)] = value;
            }
            sqlite3_finalize(rows);
        }
    }
    if (db) sqlite3_close(db);
    if (!fs::exists(store)) saved.integrity = "ok";  // nothing stored yet
    saved.outfit = files::readText(data / "DressedItem.txt");
    return saved;
}

// Runs the game; with `killAfter`, SIGKILL lands then (if it still runs). The exit status, or -1
// when killed.
int runGame(const std::vector<std::string>& args, std::optional<std::chrono::milliseconds> killAfter) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::cerr << "crash trials: cannot start " << args[0] << "\n";
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (killAfter) {
        const auto end = std::chrono::steady_clock::now() + *killAfter;
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(child, &status, WNOHANG) == child)
                return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        kill(child, SIGKILL);
    }
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// Every fault found between what a start read before the kill and after it.
std::vector<std::string> check(const Saved& before, const Saved& after, const Catalogue& catalogue) {
    std::vector<std::string> faults;
    if (after.integrity != "ok") faults.push_back("the store fails its integrity check: " + after.integrity);
    const bool started = after.intPref("isFirstStart") == 1;
    if (before.intPref("isFirstStart") == 1 && !started) faults.push_back("the first start was undone");
    if (started && !after.prefs.count("myMoney"))
        faults.push_back("a finished first start without its coins");
    // The game deletes no key but the "new" badges of items once seen: every other stored value
    // (the language, the reward days, the purchase keys, the calendar) stays stored.
    for (const auto& [key, value] : before.prefs)
        if (!key.starts_with("new") && !after.prefs.count(key))
            faults.push_back("the stored " + key + " was lost");
    const auto boughtBefore = before.bought(), boughtAfter = after.bought();
    for (const std::string& stem : boughtBefore)
        if (!boughtAfter.count(stem)) faults.push_back("the bought item " + stem + " was lost");
    if (boughtBefore == boughtAfter && before.prefs.count("myMoney") &&
        after.intPref("myMoney") < before.intPref("myMoney"))
        faults.push_back(str("coins went from ", before.intPref("myMoney"), " to ", after.intPref("myMoney"),
                             " with no item bought"));
    if (!after.outfit) return faults;
    const auto lines = split(*after.outfit, "\n");
    if (lines.size() != 13 || !lines.back().empty()) {
        faults.push_back("the outfit file is not twelve whole lines: " + *after.outfit);
        return faults;
    }
    const int level = after.intPref("dayNotification");
    for (std::size_t slot = 0; slot + 1 < lines.size(); ++slot) {
        const auto parts = split(lines[slot], "###");
        if (parts.size() != 2) {
            faults.push_back("outfit line without ###: " + lines[slot]);
            continue;
        }
        if (parts[0] == "null") continue;
        auto index = parseInt(std::string_view(parts[0]).substr(5));
        auto category = parseInt(parts[1]);
        if (!index || !category || *category < 0 || std::size_t(*category) >= catalogue.size() ||
            *index < 0 || std::size_t(*index) >= catalogue[std::size_t(*category)].size())
            continue;  // the start repairs such a slot, and logs it
        const CatalogueItem& item = catalogue[std::size_t(*category)][std::size_t(*index)];
        if (item.level > level) continue;
        const bool owned = item.freeInFile || after.intPref(purchaseKey(item.thumbnail, "guest")) == 1 ||
                           after.bought().count(thumbnailStem(item.thumbnail));
        if (!owned) faults.push_back("the doll wears " + item.thumbnail + ", never paid for");
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: atelier_crash_trials GAME TRIALS [SEED]\n";
        return 1;
    }
    log::setStderrEnabled(false);  // a missing outfit file before the first start is no news
    const std::string game = fs::absolute(argv[1]).string();
    const int trials = std::atoi(argv[2]);
    const unsigned seed = argc > 3 ? unsigned(std::atoi(argv[3])) : std::random_device{}();
    const fs::path source = ATELIER_SOURCE_DIR;
    const Catalogue catalogue = readCatalogue(source / "assets/StreamingAssets/XML/FinishSingleApp1.xml");

    const fs::path work = fs::temp_directory_path() / str("atelier-crash-trials-", getpid());
    fs::create_directories(work / "data");
    std::vector<std::pair<crash::PlayScript, std::chrono::milliseconds>> scripts;
    for (const crash::PlayScript& script : crash::playScripts()) {
        const fs::path file = work / (script.name + ".script");
        std::ofstream(file) << script.text;
        scripts.push_back({script, {}});
    }
    auto play = [&](const crash::PlayScript& script, const fs::path& data) {
        return std::vector<std::string>{game,          "--headless",
                                        "--data-dir",  data.string(),
                                        "--script",    (work / (script.name + ".script")).string(),
                                        "--log-level", "warn"};
    };
    // How long each script plays uninterrupted, on a folder of its own: the kills fall within it.
    for (auto& [script, length] : scripts) {
        const auto start = std::chrono::steady_clock::now();
        const int status = runGame(play(script, work / ("calibrate-" + script.name)), std::nullopt);
        length =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (status != 0) {
            std::cerr << "crash trials: the script " << script.name << " ends with status " << status << "\n";
            return 1;
        }
    }

    std::mt19937 random(seed);
    const fs::path data = work / "data";
    Saved before = readSaved(data);
    int failed = 0, killed = 0;
    for (int trial = 1; trial <= trials; ++trial) {
        // Every fifth trial starts over on an empty folder, so that first starts are killed too.
        if (trial % 5 == 1) {
            fs::remove_all(data);
            fs::create_directories(data);
            before = readSaved(data);
        }
        const auto& [script, length] = scripts[random() % scripts.size()];
        const std::chrono::milliseconds at(random() % std::uint64_t(length.count() + 1));
        if (runGame(play(script, data), at) == -1) ++killed;
        std::vector<std::string> faults = check(before, readSaved(data), catalogue);
        // The next start must succeed on what the kill left, and keep it.
        const int status =
            runGame({game, "--headless", "--data-dir", data.string(), "--frames", "120"}, std::nullopt);
        if (status != 0) faults.push_back(str("the next start exits with status ", status));
        const Saved after = readSaved(data);
        for (const std::string& fault : check(before, after, catalogue))
            faults.push_back("after the restart: " + fault);
        if (!faults.empty()) {
            ++failed;
            std::cout << "trial " << trial << " (" << script.name << ", killed at " << at.count()
                      << " ms): FAILED\n";
            for (const std::string& fault : faults)
                std::cout << "    " << fault << "\n";
        }
        before = after;
    }
    std::cout << "kill trials: " << trials << " trials (" << killed << " killed mid-play, seed " << seed
              << "), " << (failed ? str(failed, " FAILED") : std::string("nothing lost")) << "\n";
    if (failed) {
        std::cout << "kill trials: the data folder is kept in " << work << "\n";
        return 1;
    }
    fs::remove_all(work);
    return 0;
}
