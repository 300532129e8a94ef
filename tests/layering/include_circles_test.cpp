// No two parts of src/ lean on each other: a file's header and source together are one
// unit, and the units' includes form no circle, however long. A circle is what makes a
// part impossible to understand, test or replace without the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

std::string unitOf(const std::string& relative) { return relative.substr(0, relative.rfind('.')); }

// Every unit under root and the units it includes (includes of files outside root left out).
Graph includeGraph(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    Graph graph;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string unit = unitOf(fs::relative(entry.path(), root).generic_string());
        graph[unit];
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);) {
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = unitOf(m[1].str());
            if (target != unit && fs::exists(root / m[1].str())) graph[unit].insert(target);
        }
    }
    return graph;
}

// The circles: strongly connected sets of more than one unit, each sorted.
std::vector<std::vector<std::string>> circles(const Graph& graph) {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> found;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto it = graph.find(v); it != graph.end()) {
            for (const std::string& w : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            found.push_back(component);
        }
    };
    for (const auto& [unit, _] : graph)
        if (!index.count(unit)) visit(unit);
    return found;
}

std::string describe(const std::vector<std::vector<std::string>>& found) {
    std::string text;
    for (const auto& circle : found) {
        text += "circle:";
        for (const std::string& unit : circle) text += " " + unit;
        text += "\n";
    }
    return text;
}

TEST(IncludeCircles, NoneInTheSources) {
    const auto found = circles(includeGraph(fs::path(OSTIL_SOURCE_DIR) / "src"));
    EXPECT_TRUE(found.empty()) << describe(found);
}

// The check itself: a three-unit circle through a source file is found, a chain is not.
TEST(IncludeCircles, FindsACircleThroughASourceFile) {
    const fs::path root = fs::path(::testing::TempDir()) / "include circles";
    fs::remove_all(root);
    fs::create_directories(root / "a");
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(root / name) << text; };
    write("a/one.h", "#pragma once\n#include \"a/two.h\"\n");
    write("a/two.h", "#pragma once\n#include <vector>\n");
    write("a/two.cpp", "#include \"a/two.h\"\n#include \"a/three.h\"\n");
    write("a/three.h", "#pragma once\n  #  include \"a/one.h\"\n");
    write("a/four.h", "#pragma once\n#include \"a/one.h\"\n#include \"missing/elsewhere.h\"\n");
    const auto found = circles(includeGraph(root));
    ASSERT_EQ(found.size(), 1u) << describe(found);
    EXPECT_EQ(found[0], (std::vector<std::string>{"a/one", "a/three", "a/two"}));
    fs::remove_all(root);
}

}  // namespace
