// Reads the layer order from the README and every #include "folder/file.h"
// line under src/, and fails on an include that points up or sideways: a file
// may include its own folder and the folders of lower layers only. Folders of
// one layer never include each other, so no two folders can form a cycle;
// within and across folders, no two files depend on each other either.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = TW_SOURCE_DIR;

// Folder -> layer number (1 = lowest), from the numbered lines of the
// README's "## Layer order" section; each names its folders as `src/x/`.
std::map<std::string, int> readLayerOrder() {
    std::ifstream readme(kRoot / "README.md");
    std::map<std::string, int> layers;
    bool inSection = false;
    int layer = 0;
    const std::regex numbered(R"(^\d+\.\s)");
    const std::regex folder(R"(`src/([a-z_]+)/`)");
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Layer order";
            continue;
        }
        if (!inSection || !std::regex_search(line, numbered)) continue;
        ++layer;
        for (std::sregex_iterator it(line.begin(), line.end(), folder), end; it != end; ++it)
            layers[(*it)[1]] = layer;
    }
    return layers;
}

struct Include {
    fs::path File;
    int Line;
    std::string Folder;  // folder of the included header
    std::string Header;  // "folder/file.h"
};

std::vector<Include> includesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Include> out;
    const std::regex include(R"re(^\s*#\s*include\s*"(([a-z_]+)/[^"]+)")re");
    std::smatch m;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        if (std::regex_search(line, m, include)) out.push_back({file, n, m[2], m[1]});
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
