#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/native/ZvDxf.h"
#include "platform/host/native/ZvNative.h"

namespace dxf_test {

inline std::filesystem::path outputDir(const std::string& name) {
    const auto dir = std::filesystem::path(OLV_TEST_OUTPUT_DIR) / "dxf" / name;
    std::filesystem::create_directories(dir);
    return dir;
}

// The Python that has ezdxf (Debian's own first: a python3 earlier on PATH may lack it), or "".
inline std::string pythonWithEzdxf() {
    for (const char* candidate : {"/usr/bin/python3", "python3"}) {
        const std::string probe = std::string(candidate) + " -c \"import ezdxf\" >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0) return candidate;
    }
    return "";
}

// Makes the generated files once per test program, in a folder of its own (ctest runs the
// cases of one program as processes side by side), removed at exit; "" and a reason when ezdxf
// is not there.
inline const std::filesystem::path& generatedDir(std::string* problem) {
    struct Generated {
        std::filesystem::path dir;
        std::string why;
        Generated() {
            const std::string python = pythonWithEzdxf();
            if (python.empty()) {
                why = "python3-ezdxf is not installed (scripts/setup installs it); the DXF files cannot be made";
                return;
            }
            const auto out = outputDir("generated-" + std::to_string(::getpid()));
            const std::string command = python + " " + OLV_DXF_GENERATOR + " " + out.string();
            if (std::system(command.c_str()) != 0) {
                why = "the generator failed: " + command;
                return;
            }
            dir = out;
        }
        ~Generated() {
            std::error_code ignored;
            if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
        }
    };
    static const Generated generated;
    *problem = generated.why;
    return generated.dir;
}

// What ezdxf says of one block.
struct OracleBlock {
    int units = 0;  // its own, 0 for the drawing's
    DPoint3d base{0, 0, 0};
    std::map<std::string, std::size_t> counts;
    bool hasBox = false;
    DPoint3d low{0, 0, 0}, high{0, 0, 0};
};

struct Oracle {
    int units = 0;
    std::map<std::string, OracleBlock> blocks;
};

inline Oracle readOracle(const std::filesystem::path& file) {
    Oracle oracle;
    std::ifstream in(file);
    std::string line;
    OracleBlock* current = nullptr;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, '\t')) f.push_back(field);
        if (f.empty()) continue;
        if (f[0] == "units") oracle.units = std::stoi(f[1]);
        else if (f[0] == "block") current = &oracle.blocks[f[1]];
        else if (f[0] == "blockunits") current->units = std::stoi(f[1]);
        else if (f[0] == "base") current->base = {std::stod(f[1]), std::stod(f[2]), std::stod(f[3])};
        else if (f[0] == "count") current->counts[f[1]] = std::stoul(f[2]);
        else if (f[0] == "box") {
            current->hasBox = true;
            current->low = {std::stod(f[1]), std::stod(f[2]), std::stod(f[3])};
            current->high = {std::stod(f[4]), std::stod(f[5]), std::stod(f[6])};
        }
    }
    return oracle;
}

// The direct children of a cell, in order.
inline std::vector<const ZVElementDescr*> children(const ZVElementDescr* cell) {
    std::vector<const ZVElementDescr*> list;
    for (const ZVElementDescr* e = cell ? cell->Children() : nullptr; e; e = e->next) list.push_back(e);
    return list;
}

struct ParsedDxf {
    ZVFileP file = nullptr;
    ZVDxfReport report;
    StatusInt status = ZV_ERROR;
    std::string error;
    ParsedDxf() = default;
    explicit ParsedDxf(const std::string& text) {
        status = zevDxf_parse(&file, text.data(), text.size(), "test.dxf", &report);
        error = zevCellLib_lastError();
    }
    explicit ParsedDxf(const std::filesystem::path& path) {
        status = zevDxf_read(&file, path.c_str(), &report);
        error = zevCellLib_lastError();
    }
    ~ParsedDxf() { zevFile_destroy(file); }
    ParsedDxf(const ParsedDxf&) = delete;
    ParsedDxf& operator=(const ParsedDxf&) = delete;
};

}  // namespace dxf_test
