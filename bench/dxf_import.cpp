// Importing a DXF file of many blocks (about a million entities, about 50 MB; with
// OLV_BENCH_QUICK set, a tenth of that): the time beside ezdxf reading the same file, beside
// reading the same cells from a cell library file, and the peak memory beside the file.
//
// The file is generated here; ezdxf (python3-ezdxf) is asked only when it is installed.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchRatio.h"

#include "platform/host/native/ZvDxf.h"
#include "platform/host/native/ZvNative.h"

namespace {

namespace fs = std::filesystem;

// Blocks of lines, arcs, circles, polylines with bulges and texts, and a model space that
// places a few of them.
void writeDrawing(const std::string& path, int blocks, int entitiesPerBlock) {
    std::string out;
    out.reserve(std::size_t(blocks) * std::size_t(entitiesPerBlock) * 60);
    auto group = [&out](int code, const std::string& value) {
        out += std::to_string(code);
        out += '\n';
        out += value;
        out += '\n';
    };
    auto number = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", v);
        return std::string(text);
    };
    group(0, "SECTION");
    group(2, "HEADER");
    group(9, "$ACADVER");
    group(1, "AC1009");
    group(9, "$INSUNITS");
    group(70, "4");
    group(0, "ENDSEC");
    group(0, "SECTION");
    group(2, "BLOCKS");
    for (int b = 0; b < blocks; ++b) {
        group(0, "BLOCK");
        group(8, "0");
        group(2, "PART" + std::to_string(b));
        group(70, "0");
        group(10, "0");
        group(20, "0");
        group(30, "0");
        for (int i = 0; i < entitiesPerBlock; ++i) {
            const double x = i % 97 + 0.0123456 * (b % 10), y = (i / 97) % 89 + 0.0345678;
            switch (i % 10) {
                case 0: case 1: case 2: case 3: case 4:
                    group(0, "LINE");
                    group(8, "0");
                    group(10, number(x));
                    group(20, number(y));
                    group(11, number(x + 0.5));
                    group(21, number(y + 0.25));
                    break;
                case 5: case 6:
                    group(0, "CIRCLE");
                    group(8, "0");
                    group(10, number(x));
                    group(20, number(y));
                    group(40, number(0.1 + i % 7 * 0.05));
                    break;
                case 7:
                    group(0, "ARC");
                    group(8, "0");
                    group(10, number(x));
                    group(20, number(y));
                    group(40, "0.3");
                    group(50, number(i % 360));
                    group(51, number((i * 7) % 360));
                    break;
                case 8:
                    group(0, "POLYLINE");
                    group(8, "0");
                    group(66, "1");
                    group(70, "1");
                    for (int v = 0; v < 4; ++v) {
                        group(0, "VERTEX");
                        group(8, "0");
                        group(10, number(x + (v == 1 || v == 2)));
                        group(20, number(y + (v >= 2)));
                        if (v == 1) group(42, "0.4");
                    }
                    group(0, "SEQEND");
                    group(8, "0");
                    break;
                default:
                    group(0, "TEXT");
                    group(8, "0");
                    group(10, number(x));
                    group(20, number(y));
                    group(40, "0.2");
                    group(1, "P" + std::to_string(i));
                    break;
            }
        }
        group(0, "ENDBLK");
        group(8, "0");
    }
    group(0, "ENDSEC");
    group(0, "SECTION");
    group(2, "ENTITIES");
    for (int b = 0; b < 4; ++b) {
        group(0, "INSERT");
        group(8, "0");
        group(2, "PART" + std::to_string(b));
        group(10, number(b * 120.0));
        group(20, "0");
    }
    group(0, "ENDSEC");
    group(0, "EOF");
    std::ofstream(path, std::ios::binary) << out;
}

double seconds(const std::chrono::steady_clock::time_point& since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Best of a few runs.
template <typename Run>
double best(int runs, Run&& run) {
    double fastest = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        fastest = std::min(fastest, seconds(start));
    }
    return fastest;
}

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Run as a fresh process of its own (the program again, with --peak), so that its peak is the
// import's: the peak above what the process held before, less the library it holds after, in
// bytes of the file.
int reportPeak(const char* path) {
    const long before = residentKiB();
    ZVFileP file = nullptr;
    if (zevDxf_read(&file, path, nullptr) != ZV_SUCCESS) return 1;
    const long after = residentKiB();
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double peakAbove = double(usage.ru_maxrss - before) * 1024;
    const double library = double(after - before) * 1024;
    std::printf("%.3f %.0f %.0f\n", (peakAbove - library) / double(fs::file_size(path)), peakAbove, library);
    zevFile_destroy(file);
    return 0;
}

void peakMemory(const std::string& path) {
    const std::string command = fs::read_symlink("/proc/self/exe").string() + " --peak " + path;
    std::FILE* child = popen(command.c_str(), "r");
    double ratio = -1, peak = 0, library = 0;
    if (!child || std::fscanf(child, "%lf %lf %lf", &ratio, &peak, &library) != 3) ratio = -1;
    if (child) pclose(child);
    std::printf("import peak: %.1f MB above the start, of which the library kept is %.1f MB\n", peak / 1e6,
                library / 1e6);
    OlvBench::PrintRatio("dxf_import.peak_memory_above_library/file", ratio, "<=", 3);
}

std::string ezdxfPython() {
    for (const char* candidate : {"/usr/bin/python3", "python3"})
        if (std::system((std::string(candidate) + " -c \"import ezdxf\" >/dev/null 2>&1").c_str()) == 0) return candidate;
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--peak") return reportPeak(argv[2]);
    const bool quick = OlvBench::QuickSet();
    const int blocks = quick ? 78 : 780;  // about a million elements in all: what a library holds
    // --write PATH: only the drawing, to profile an import by hand.
    if (argc == 3 && std::string(argv[1]) == "--write") return writeDrawing(argv[2], blocks, 990), 0;
    const fs::path dir = fs::temp_directory_path() / ("olv-bench-dxf-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string drawing = (dir / "drawing.dxf").string(), library = (dir / "drawing.clib").string();
    writeDrawing(drawing, blocks, 990);
    const double megabytes = double(fs::file_size(drawing)) / 1e6;
    std::printf("drawing: %d blocks of 990 entities, %.1f MB\n", blocks, megabytes);

    std::size_t elements = 0;
    const double dxfTime = best(3, [&] {
        ZVFileP file = nullptr;
        if (zevDxf_read(&file, drawing.c_str(), nullptr) != ZV_SUCCESS) {
            std::printf("import failed: %s\n", zevCellLib_lastError().c_str());
            std::exit(1);
        }
        elements = 0;
        for (const auto& name : zevFile_cellNames(file)) elements += std::size_t(zevElmdscr_elementCount(zevFile_findCell(file, name)));
        if (!fs::exists(library) && zevCellLib_write(library.c_str(), file) != ZV_SUCCESS) {
            std::printf("writing the cell library failed: %s\n", zevCellLib_lastError().c_str());
            std::exit(1);
        }
        zevFile_destroy(file);
    });
    std::printf("import: %.3f s for %zu elements (%.1f MB/s)\n", dxfTime, elements, megabytes / dxfTime);
    const double clibTime = best(3, [&] {
        ZVFileP file = nullptr;
        if (zevCellLib_read(&file, library.c_str()) != ZV_SUCCESS) std::exit(1);
        zevFile_destroy(file);
    });
    std::printf("the same cells from a cell library (%.1f MB): %.3f s\n", double(fs::file_size(library)) / 1e6, clibTime);
    OlvBench::PrintRatio("dxf_import.import/read_clib", dxfTime / clibTime, "<=", 2);
    peakMemory(drawing);

    const std::string python = ezdxfPython();
    if (python.empty()) {
        std::printf("ezdxf is not installed (python3-ezdxf): no comparison with it\n");
    } else {
        const std::string timing = (dir / "ezdxf-time").string();
        const std::string command = python + " -c \"import ezdxf, time, sys; t = time.perf_counter(); ezdxf.readfile(sys.argv[1]); "
                                    "open(sys.argv[2], 'w').write(str(time.perf_counter() - t))\" " + drawing + " " + timing;
        if (std::system(command.c_str()) == 0) {
            double ezdxfTime = 0;
            std::ifstream(timing) >> ezdxfTime;
            std::printf("ezdxf reading the same file: %.3f s\n", ezdxfTime);
            OlvBench::PrintRatio("dxf_import.import/ezdxf", dxfTime / ezdxfTime, "<=", 0.05);
        } else {
            std::printf("ezdxf could not read the file\n");
        }
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
