// Reads the layer order from the README and every #include "folder/file.h"
// line under src/, and fails on an include that points up or sideways: a file
// may include its own folder and the folders of lower layers only. Folders of
// one layer never include each other, so no two folders can form a cycle;
// within and across folders, no two files depend on each other either.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = TW_SOURCE_DIR;

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// End of the folder name ([a-z_]*) that starts at `from`.
size_t folderNameEnd(const std::string& s, size_t from) {
    while (from < s.size() && ((s[from] >= 'a' && s[from] <= 'z') || s[from] == '_')) ++from;
    return from;
}

// A numbered line: digits, a dot and a blank at its start.
bool isNumberedLine(const std::string& line) {
    size_t i = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    return i > 0 && i + 1 < line.size() && line[i] == '.' && isBlank(line[i + 1]);
}

// The folders a line names as `src/x/`, left to right.
std::vector<std::string> namedFolders(const std::string& line) {
    std::vector<std::string> folders;
    const std::string open = "`src/";
    for (size_t at = line.find(open); at != std::string::npos; at = line.find(open, at)) {
        const size_t name = at + open.size();
        const size_t end = folderNameEnd(line, name);
        if (end > name && line.compare(end, 2, "/`") == 0) {
            folders.push_back(line.substr(name, end - name));
            at = end + 2;
        } else {
            ++at;
        }
    }
    return folders;
}

// Folder -> layer number (1 = lowest), from the numbered lines of the
// README's "## Layer order" section; each names its folders as `src/x/`.
std::map<std::string, int> readLayerOrder() {
    std::ifstream readme(kRoot / "README.md");
    std::map<std::string, int> layers;
    bool inSection = false;
    int layer = 0;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Layer order";
            continue;
        }
        if (!inSection || !isNumberedLine(line)) continue;
        ++layer;
        for (const std::string& folder : namedFolders(line)) layers[folder] = layer;
    }
    return layers;
}

struct Include {
    fs::path File;
    int Line;
    std::string Folder;  // folder of the included header
    std::string Header;  // "folder/file.h"
};

// The header a line includes as #include "folder/file" (blanks allowed
// around '#' and before the quote), or "" when the line is no such include.
std::string includedHeader(const std::string& line) {
    size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < line.size() && isBlank(line[i])) ++i;
    };
    skipBlanks();
    if (i >= line.size() || line[i] != '#') return "";
    ++i;
    skipBlanks();
    if (line.compare(i, 7, "include") != 0) return "";
    i += 7;
    skipBlanks();
    if (i >= line.size() || line[i] != '"') return "";
    const size_t name = i + 1;
    const size_t end = folderNameEnd(line, name);
    if (end == name || end >= line.size() || line[end] != '/') return "";
    const size_t close = line.find('"', end + 1);
    if (close == std::string::npos || close == end + 1) return "";
    return line.substr(name, close - name);
}

std::vector<Include> includesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Include> out;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        const std::string header = includedHeader(line);
        if (!header.empty()) out.push_back({file, n, header.substr(0, header.find('/')), header});
    }
    return out;
}

std::set<std::string> sourceFolders() {
    std::set<std::string> folders;
    for (const fs::directory_entry& e : fs::directory_iterator(kRoot / "src"))
        if (e.is_directory()) folders.insert(e.path().filename().string());
    return folders;
}

}  // namespace

TEST(IncludeDirection, EverySourceFolderHasALayer) {
    const std::map<std::string, int> layers = readLayerOrder();
    ASSERT_FALSE(layers.empty()) << "README.md has no \"## Layer order\" section with numbered lines";
    for (const std::string& folder : sourceFolders())
        EXPECT_TRUE(layers.count(folder)) << "src/" << folder << "/ is missing from the README's layer order";
}

TEST(IncludeDirection, IncludesPointDown) {
    const std::map<std::string, int> layers = readLayerOrder();
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(kRoot / "src")) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string own = e.path().parent_path().filename().string();
        if (!layers.count(own)) continue;  // reported by the test above
        for (const Include& inc : includesOf(e.path())) {
            if (inc.Folder == own) continue;
            const auto target = layers.find(inc.Folder);
            ASSERT_NE(target, layers.end()) << inc.File << ":" << inc.Line << " includes unknown folder "
                                            << inc.Folder;
            EXPECT_LT(target->second, layers.at(own))
                << fs::relative(inc.File, kRoot).string() << ":" << inc.Line << ": src/" << own << "/ (layer "
                << layers.at(own) << ") includes src/" << inc.Folder << "/ (layer " << target->second << ")";
        }
    }
}

// A unit is a header with its source files ("folder/name" for name.h,
// name.cpp and name_win.cpp); a unit depends on the units whose headers its
// files include. Walks the dependencies from every unit and fails on a path
// that comes back to a unit already on it.
TEST(IncludeDirection, NoTwoFilesDependOnEachOther) {
    std::map<std::string, std::set<std::string>> dependsOn;
    const fs::path src = kRoot / "src";
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::string unit = fs::relative(e.path(), src).replace_extension().generic_string();
        const std::string win = "_win";
        if (unit.size() > win.size() && unit.compare(unit.size() - win.size(), win.size(), win) == 0 &&
            fs::exists(src / (unit.substr(0, unit.size() - win.size()) + ".h")))
            unit.resize(unit.size() - win.size());
        dependsOn[unit];
        for (const Include& inc : includesOf(e.path())) {
            const std::string target = fs::path(inc.Header).replace_extension().generic_string();
            if (target != unit) dependsOn[unit].insert(target);
        }
    }
    ASSERT_GT(dependsOn.size(), 10u);

    std::map<std::string, int> mark;  // 1 on the current path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& unit) {
        mark[unit] = 1;
        path.push_back(unit);
        for (const std::string& next : dependsOn[unit]) {
            if (mark[next] == 1) {
                std::string cycle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) cycle += *it + " -> ";
                ADD_FAILURE() << "files depend on each other: " << cycle << next;
            } else if (mark[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        mark[unit] = 2;
    };
    for (const auto& [unit, targets] : dependsOn)
        if (mark[unit] == 0) visit(unit);
}
