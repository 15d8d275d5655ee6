// Ashvale - simulation run
#include "simulation/MpiGroup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifdef ASHVALE_MPI
#include <mpi.h>
#endif

namespace ashvale {

// Shares one run between processes through MPI, and shrinks to a group of one when MPI is not
// built in or no launcher started the program. The session constructor writes rank, size and the
// active flag into the single static group returned here, and the exchange methods read them from
// it. Broadcast, GatherToRoot and AllGather are collective: every process has to make the same
// calls in the same order, or the others wait for it. The session has to exist before the first
// exchange and outlive the last one.
CMpiGroup& CMpiGroup::World() {
    static CMpiGroup world;
    return world;
}

#ifdef ASHVALE_MPI

namespace {

// Started by mpirun: Open MPI (and other launchers) name the process's rank in its environment.
bool StartedByLauncher() {
    // One of these variables being set is enough; its value is not read.
    for (const char* name : {"OMPI_COMM_WORLD_SIZE", "PMI_SIZE", "PMIX_RANK"})
        if (std::getenv(name)) return true;
    return false;
}

}  // namespace

bool CMpiSession::Available() { return true; }

CMpiSession::CMpiSession(int& argc, char**& argv) {
    // Without a launcher MPI is never initialised, and the group keeps its defaults: rank 0, size
    // 1, inactive.
    if (!StartedByLauncher()) return;
    int provided = 0;
    MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
    CMpiGroup& world = CMpiGroup::World();
    MPI_Comm_rank(MPI_COMM_WORLD, &world.m_nRank);
    MPI_Comm_size(MPI_COMM_WORLD, &world.m_nSize);
    world.m_bActive = true;
}

CMpiSession::~CMpiSession() {
    CMpiGroup& world = CMpiGroup::World();
    // Finalising is legal only after initialising, which the flag records.
    if (!world.m_bActive) return;
    MPI_Finalize();
    world.m_bActive = false;
}

void CMpiGroup::Broadcast(std::vector<uint32_t>& words) const {
    if (!m_bActive || m_nSize == 1) return;
    int count = static_cast<int>(words.size());
    // The receivers don't know the length yet, so it travels first and they make room before the
    // words arrive.
    MPI_Bcast(&count, 1, MPI_INT, 0, MPI_COMM_WORLD);
    words.resize(static_cast<size_t>(count));
    MPI_Bcast(words.data(), count, MPI_UINT32_T, 0, MPI_COMM_WORLD);
}

std::vector<std::string> CMpiGroup::GatherToRoot(const std::string& bytes) const {
    if (!m_bActive || m_nSize == 1) return {bytes};
    // The sizes first, then the bytes of every process straight into their places.
    long long size = static_cast<long long>(bytes.size());
    // Only the root's receive buffer is used by MPI_Gather, so the others pass an empty one.
    std::vector<long long> sizes(IsRoot() ? static_cast<size_t>(m_nSize) : 0);
    MPI_Gather(&size, 1, MPI_LONG_LONG, sizes.data(), 1, MPI_LONG_LONG, 0, MPI_COMM_WORLD);
    std::vector<std::string> all;
    if (IsRoot()) {
        all.resize(static_cast<size_t>(m_nSize));
        all[0] = bytes;
        for (int r = 1; r < m_nSize; ++r) {
            all[static_cast<size_t>(r)].resize(static_cast<size_t>(sizes[static_cast<size_t>(r)]));
            // Large payloads go in pieces below the 2 GiB limit of one message.
            size_t done = 0;
            const size_t total = all[static_cast<size_t>(r)].size();
            // The body runs at least once, so an empty payload still takes one message of zero
            // bytes, matching the sender's loop. A payload of 2.5 GiB takes three: 1, 1 and 0.5
            // GiB.
            do {
                const int piece = static_cast<int>(std::min<size_t>(total - done, size_t{1} << 30));
                MPI_Recv(all[static_cast<size_t>(r)].data() + done, piece, MPI_BYTE, r, 7, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
                done += static_cast<size_t>(piece);
            } while (done < total);
        }
    } else {
        size_t done = 0;
        do {
            // The cut has to equal the receiver's, piece for piece.
            const int piece = static_cast<int>(std::min<size_t>(bytes.size() - done, size_t{1} << 30));
            MPI_Send(bytes.data() + done, piece, MPI_BYTE, 0, 7, MPI_COMM_WORLD);
            done += static_cast<size_t>(piece);
        } while (done < bytes.size());
    }
    return all;
}

std::vector<int> CMpiGroup::AllGather(int value) const {
    if (!m_bActive || m_nSize == 1) return {value};
    std::vector<int> all(static_cast<size_t>(m_nSize));
    MPI_Allgather(&value, 1, MPI_INT, all.data(), 1, MPI_INT, MPI_COMM_WORLD);
    return all;
}

void CMpiGroup::Abort(const std::string& message, int code) const {
    std::fprintf(stderr, "ashvale (process %d of %d): %s\n", m_nRank + 1, m_nSize, message.c_str());
    std::fflush(stderr);
    // MPI_Abort ends the other processes too; the exit below serves a group of one.
    if (m_bActive) MPI_Abort(MPI_COMM_WORLD, code);
    std::exit(code);
}

#else

bool CMpiSession::Available() { return false; }
CMpiSession::CMpiSession(int&, char**&) {}
CMpiSession::~CMpiSession() = default;
void CMpiGroup::Broadcast(std::vector<uint32_t>&) const {}
std::vector<std::string> CMpiGroup::GatherToRoot(const std::string& bytes) const { return {bytes}; }
std::vector<int> CMpiGroup::AllGather(int value) const { return {value}; }
void CMpiGroup::Abort(const std::string& message, int code) const {
    std::fprintf(stderr, "ashvale: %s\n", message.c_str());
    std::exit(code);
}

#endif

}  // namespace ashvale
