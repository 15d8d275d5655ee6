// Speed of the project file and the transport file on a 400 x 400 landscape.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Archive.h"
#include "platform/Reporter.h"
#include "document/ASHVALEDoc.h"
#include "document/CompressArchive.h"

using namespace ashvale;
namespace fs = std::filesystem;

namespace {

struct Fixture {
    // The process id keeps two runs apart. Members are built in this order, so the reporter exists
    // before the document that takes it.
    fs::path dir = fs::temp_directory_path() / ("ashvale_bench_pf_" + std::to_string(::getpid()));
    CBatchReporter reporter;
    CASHVALEDoc doc{reporter};

    Fixture() {
        fs::create_directories(dir);
        std::mt19937 gen(5);
        const int codes[] = {2, 3, 11, 31, 450, 102};
        std::ofstream fuel(dir / "fuel.asc"), elevation(dir / "elev.asc");
        const char* header = "ncols 400\nnrows 400\nxllcorner 500000\nyllcorner 5400000\ncellsize 100\nNODATA_value -9999\n";
        fuel << header;
        elevation << header;
        for (int r = 0; r < 400; ++r) {
            for (int c = 0; c < 400; ++c) {
                // Patches of 20 rows by 25 columns step through the six codes: row 45, column 60
                // gives 2 + 2 = 4, the code 450.
                fuel << codes[(r / 20 + c / 25) % 6] << ' ';
                // A repeating slope from 300 to 699 plus a seeded 0..4, so heights end at 703. Row
                // 10, column 20 gives 430 to 434.
                elevation << 300 + (r * 7 + c * 3) % 400 + static_cast<int>(gen() % 5) << ' ';
            }
            fuel << '\n';
            elevation << '\n';
        }
        // Rows may still sit in the stream's buffer, so both files are closed before they are
        // loaded below.
        fuel.close();
        elevation.close();
        std::ofstream(dir / "fuel.prj") << "PROJCS[\"NAD_1983_UTM_Zone_15N\"]";
        doc.OnNewDocument();
        doc.m_seasons.Add("Summer", 2, "07/15");
        doc.m_causes.Add("Lightning", 1);
        CLandscapeGrids& l = doc.m_landscape;
        l.m_fuelGrid.LoadFuelGrid((dir / "fuel.asc").string(), doc.m_fuelLookup, reporter);
        // The path is set separately from the load. A saved project reads its grids again from
        // their files, so these must stay in place until the fixture goes.
        l.m_fuelGrid.m_csPath = (dir / "fuel.asc").string();
        // ReadProjectionContents takes no argument, so the path has to be set before it is called.
        l.m_csProjectionPath = (dir / "fuel.prj").string();
        l.ReadProjectionContents();
        l.LoadElevationGrid((dir / "elev.asc").string(), reporter);
        l.m_csElevationPath = (dir / "elev.asc").string();
    }
    ~Fixture() { fs::remove_all(dir); }

    std::vector<uint8_t> TransportRecord() {
        std::vector<uint8_t> bytes;
        // The flag is raised only while the record is made. The document is shared, and the save
        // benchmark needs it to be a plain project again.
        doc.m_bTransport = 1;
        CArchive ar = CArchive::ToMemory(bytes);
        doc.Serialize(ar);
        doc.m_bTransport = 0;
        return bytes;
    }
};

Fixture& Shared() {
    // One document serves all the benchmarks, so a change made by one is seen by those that run
    // after it.
    static Fixture f;
    return f;
}

void BM_TransportPack(benchmark::State& state) {
    const std::vector<uint8_t> record = Shared().TransportRecord();
    size_t packed = 0;
    for (auto _ : state) packed = CCompressArchive::Pack(record).size();
    // Speed is counted in bytes of the unpacked record, here and in the unpacking, so the two
    // rates can be compared.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.size()));
    // The record's size over the packed size: 4 means the file is a quarter of the record.
    state.counters["ratio"] = static_cast<double>(record.size()) / static_cast<double>(packed);
}
BENCHMARK(BM_TransportPack)->Unit(benchmark::kMillisecond);

void BM_TransportUnpack(benchmark::State& state) {
    const std::vector<uint8_t> record = Shared().TransportRecord();
    const std::vector<uint8_t> file = CCompressArchive::Pack(record);
    for (auto _ : state) {
        std::vector<uint8_t> back = CCompressArchive::Unpack(file, "bench");
        // The comparison sits inside the timed loop, so its cost is part of the figure.
        if (back != record) state.SkipWithError("unpacked record differs");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.size()));
}
BENCHMARK(BM_TransportUnpack)->Unit(benchmark::kMillisecond);

// Save and open of a plain project: the grids are read again from their files on opening.
void BM_SaveAndOpenProject(benchmark::State& state) {
    Fixture& f = Shared();
    const std::string path = (f.dir / "p.asv").string();
    for (auto _ : state) {
        // Every pass saves over the same file, then opens it in a new document so that nothing is
        // left from the pass before.
        f.doc.OnSaveDocument(path);
        CBatchReporter reporter;
        CASHVALEDoc back(reporter);
        back.m_bBatch = 1;
        // The fuel grid is asked for as well, so an opening that succeeds without its grid counts
        // as a failure.
        if (!back.OnOpenDocument(path) || !back.m_landscape.HasFuelGrid()) state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_SaveAndOpenProject)->Unit(benchmark::kMillisecond);

}  // namespace
