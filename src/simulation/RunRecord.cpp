// Ashvale - simulation run
#include "simulation/RunRecord.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "project/ModelSetting.h"

namespace ashvale {

namespace {

// Gathers the facts of one run into a record, saves it as JSON and reads back enough of it to
// repeat the run. After a run, TakeSettings and AddInput fill the record and Write stores the text
// that ToJson builds; to repeat the run, Read restores the seeds and ApplySeeds hands them to the
// settings. These key names share one order with the seeds and same arrays, so position 2 is
// weather in all four methods that use them. Changing that order in one place would give a stream
// another stream's seed.
constexpr const char* kStreams[] = {"fire_number", "location", "weather", "spread_days"};

}  // namespace

void CRunRecord::TakeSettings(const CModelSetting& s) {
    seeds = {static_cast<uint32_t>(s.m_nSeedFireNumber), static_cast<uint32_t>(s.m_nSeedLocation),
             static_cast<uint32_t>(s.m_nSeedWeather), static_cast<uint32_t>(s.m_nSeedSpreadDays)};
    same = {s.m_bSameFireNumber, s.m_bSameLocation, s.m_bSameWeather, s.m_bSameSpreadDays};
    randomChoice = s.m_nRandomChoice;
    runMode = s.m_nRunMode;
    iterations = s.m_nIterations;
}

void CRunRecord::AddInput(const std::string& path) {
    if (path.empty()) return;
    // Paths are compared as text, so a repeated path is read and listed once, while two spellings
    // of one path give two entries.
    for (const Input& in : inputs)
        if (in.path == path) return;
    Input input;
    input.path = path;
    std::ifstream file(NativePath(path), std::ios::binary);
    if (file) {
        input.found = true;
        uLong crc = crc32(0L, Z_NULL, 0);
        std::vector<char> buffer(1 << 16);
        // The last block is usually short and puts the stream in a failed state, yet gcount still
        // tells how many bytes arrived. A file of 100,000 bytes is taken as 65,536 and then 34,464
        // bytes; an empty one leaves at the break with found true and 0 bytes.
        while (file) {
            file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const std::streamsize n = file.gcount();
            if (n <= 0) break;
            crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n));
            input.bytes += static_cast<uint64_t>(n);
        }
        input.crc32 = static_cast<uint32_t>(crc);
    }
    inputs.push_back(std::move(input));
}

std::string CRunRecord::ToJson() const {
    nlohmann::ordered_json j;
    j["program_version"] = programVersion;
    nlohmann::ordered_json seedsJson, sameJson;
    for (size_t k = 0; k < 4; ++k) {
        seedsJson[kStreams[k]] = seeds[k];
        sameJson[kStreams[k]] = same[k];
    }
    j["seeds"] = seedsJson;
    j["random_choice"] = randomChoice == 0 ? "redo_last_run" : randomChoice == 1 ? "new_run" : "per_stream";
    j["same"] = sameJson;
    j["draw_order"] = sharedStreamOrder ? "shared_streams" : "per_iteration";
    j["workers"] = workers;
    j["processes"] = processes;
    j["run_mode"] = runMode;
    j["iterations"] = iterations;
    j["result"] = result;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Input& in : inputs) {
        nlohmann::ordered_json e;
        e["path"] = in.path;
        if (in.found) {
            // Eight hex digits and the closing null fill the nine characters; zero padding turns
            // 0x1a2b into 00001a2b.
            char crc[9];
            std::snprintf(crc, sizeof crc, "%08x", in.crc32);
            e["bytes"] = in.bytes;
            e["crc32"] = crc;
        } else {
            e["found"] = false;
        }
        list.push_back(e);
    }
    j["inputs"] = list;
    j["substitutions"] = substitutions;
    if (savedIteration >= 0) {
        j["partial"] = true;
        j["files_hold_iteration"] = savedIteration;
    }
    if (precisionOn) {
        nlohmann::ordered_json p;
        p["grid"] = precisionGrid;
        p["interval"] = "wilson_score_95";
        if (precisionTarget > 0.0) p["target_percentage_points"] = precisionTarget;
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const BPPrecisionSummary& r : precision) {
            nlohmann::ordered_json row;
            row["iterations"] = r.iterations;
            row["burned_cells"] = r.burnedCells;
            row["largest_half_width"] = r.largestHalfWidth;
            row["mean_half_width"] = r.meanHalfWidth;
            if (precisionTarget > 0.0) row["cells_above_target"] = r.aboveTarget;
            rows.push_back(row);
        }
        p["summaries"] = rows;
        if (precisionTarget > 0.0) {
            // A precisionStop of 400 in a run of 1000 gives precision_target_reached at 400; 0
            // means the target did not end the run, so 1000 is given.
            p["ended"] = precisionStop > 0 ? "precision_target_reached" : "iterations";
            p["ended_at_iteration"] = precisionStop > 0 ? precisionStop : iterations;
        }
        j["bp_precision"] = p;
    }
    return j.dump(2) + "\n";
}

bool CRunRecord::Write(const std::string& path) const { return WriteTextFile(path, ToJson()); }

bool CRunRecord::Read(const std::string& path, std::string& error) {
    std::ifstream file(NativePath(path), std::ios::binary);
    if (!file) {
        error = NativePath(path) + ": cannot be opened";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value, so broken text and a
    // valid non-object such as a list end in the same error.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = NativePath(path) + ": not a run record (JSON object expected)";
        return false;
    }
    const auto seedsJson = j.find("seeds");
    if (seedsJson == j.end() || !seedsJson->is_object()) {
        error = NativePath(path) + ": no \"seeds\" object";
        return false;
    }
    for (size_t k = 0; k < 4; ++k) {
        const auto v = seedsJson->find(kStreams[k]);
        // The parser does not class -1 or 1.0 as unsigned, so both are refused. The range is
        // tested on 64 bits before the cast, so 4294967296 is reported and not wrapped to 0.
        if (v == seedsJson->end() || !v->is_number_unsigned() || v->get<uint64_t>() > 0xFFFFFFFFull) {
            error = NativePath(path) + ": seeds." + kStreams[k] + " must be a whole number from 0 to 4294967295";
            return false;
        }
        seeds[k] = static_cast<uint32_t>(v->get<uint64_t>());
    }
    // A record without draw_order is accepted and leaves sharedStreamOrder as it was; a value that
    // is present but unknown is an error.
    const auto order = j.find("draw_order");
    if (order != j.end()) {
        if (!order->is_string() || (*order != "shared_streams" && *order != "per_iteration")) {
            error = NativePath(path) + ": draw_order must be \"per_iteration\" or \"shared_streams\"";
            return false;
        }
        sharedStreamOrder = *order == "shared_streams";
    }
    if (const auto v = j.find("program_version"); v != j.end() && v->is_string()) programVersion = *v;
    if (const auto v = j.find("workers"); v != j.end() && v->is_number_integer()) workers = v->get<int>();
    return true;
}

void CRunRecord::ApplySeeds(CModelSetting& s) const {
    // The settings hold signed seeds: 4294967295 is stored as -1, and TakeSettings casts it back
    // to 4294967295.
    s.m_nSeedFireNumber = static_cast<int32_t>(seeds[0]);
    s.m_nSeedLocation = static_cast<int32_t>(seeds[1]);
    s.m_nSeedWeather = static_cast<int32_t>(seeds[2]);
    s.m_nSeedSpreadDays = static_cast<int32_t>(seeds[3]);
    // The redo choice has to be in place before ApplyRandomChoice sets the flags from it.
    s.m_nRandomChoice = 0;
    s.ApplyRandomChoice();
}

std::string RunRecordPathFor(const std::string& runLogPath) {
    return ReplaceExtension(runLogPath, ".run.json");
}

}  // namespace ashvale
