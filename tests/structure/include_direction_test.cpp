// Reads the layer order from the README and every #include "folder/file.h"
// line under src/, and fails on an include that points up or sideways: a file
// may include its own folder and the folders of lower layers only. Folders of
// one layer never include each other, so no two folders can form a cycle.
#include <gtest/gtest.h>

#include <filesystem>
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
};

std::vector<Include> includesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Include> out;
    const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]+")");
    std::smatch m;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        if (std::regex_search(line, m, include)) out.push_back({file, n, m[1]});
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
