// Ashvale - simulation run
#include "simulation/MpiGroup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifdef ASHVALE_MPI
#include <mpi.h>
#endif

namespace ashvale {

// Carries words, byte strings and single integers between the processes of a run over MPI, or
// stands in for that with a group of one. The one group object is created on first use; the
// session fills in its rank and size and marks it active, and the operations test that mark before
// they touch MPI. Strings travel point to point as a size followed by pieces, so sender and
// receiver must cut them alike.
CMpiGroup& CMpiGroup::World() {
    static CMpiGroup world;
    return world;
}

#ifdef ASHVALE_MPI

namespace {

// Started by mpirun: Open MPI (and other launchers) name the process's rank in its environment.
bool StartedByLauncher() {
    // Only the presence of a variable counts, not its value. A program started by hand thus never
    // initialises MPI.
    for (const char* name : {"OMPI_COMM_WORLD_SIZE", "PMI_SIZE", "PMIX_RANK"})
        if (std::getenv(name)) return true;
    return false;
}

}  // namespace

bool CMpiSession::Available() { return true; }

CMpiSession::CMpiSession(int& argc, char**& argv) {
    if (!StartedByLauncher()) return;
    int provided = 0;
    // Funneled means that only the thread making this call may make MPI calls afterwards.
    MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
    CMpiGroup& world = CMpiGroup::World();
    MPI_Comm_rank(MPI_COMM_WORLD, &world.m_nRank);
    MPI_Comm_size(MPI_COMM_WORLD, &world.m_nSize);
    world.m_bActive = true;
}

CMpiSession::~CMpiSession() {
    CMpiGroup& world = CMpiGroup::World();
    // MPI_Finalize is valid only after the initialisation that set this mark.
    if (!world.m_bActive) return;
    MPI_Finalize();
    world.m_bActive = false;
}

void CMpiGroup::Broadcast(std::vector<uint32_t>& words) const {
    if (!m_bActive || m_nSize == 1) return;
    // The other processes do not know the length, so it goes ahead and they resize before the
    // words arrive; what their vectors held is replaced.
    int count = static_cast<int>(words.size());
    MPI_Bcast(&count, 1, MPI_INT, 0, MPI_COMM_WORLD);
    words.resize(static_cast<size_t>(count));
    MPI_Bcast(words.data(), count, MPI_UINT32_T, 0, MPI_COMM_WORLD);
}

// A message is its size, then its bytes in pieces below the 2 GiB limit of one MPI message.
constexpr size_t kPiece = size_t{1} << 30;

// For 2.5 GiB this sends the size, then pieces of 1, 1 and 0.5 GiB; an empty string sends its size
// alone.
void CMpiGroup::Send(int to, int tag, const std::string& bytes) const {
    if (!m_bActive) return;
    long long size = static_cast<long long>(bytes.size());
    MPI_Send(&size, 1, MPI_LONG_LONG, to, tag, MPI_COMM_WORLD);
    for (size_t done = 0; done < bytes.size(); done += kPiece) {
        const int piece = static_cast<int>(std::min(bytes.size() - done, kPiece));
        MPI_Send(bytes.data() + done, piece, MPI_BYTE, to, tag, MPI_COMM_WORLD);
    }
}

// The probe leaves the message in place, so the rank returned can be passed to Receive with the
// same tag.
int CMpiGroup::Waiting(int tag, int from) const {
    if (!m_bActive) return -1;
    int flag = 0;
    MPI_Status status;
    MPI_Iprobe(from < 0 ? MPI_ANY_SOURCE : from, tag, MPI_COMM_WORLD, &flag, &status);
    return flag ? status.MPI_SOURCE : -1;
}

// Blocks until the whole message is in. Naming one sender keeps the size and its pieces together,
// since MPI keeps the order between two processes under one tag.
std::string CMpiGroup::Receive(int from, int tag) const {
    if (!m_bActive) return {};
    long long size = 0;
    MPI_Recv(&size, 1, MPI_LONG_LONG, from, tag, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    std::string bytes(static_cast<size_t>(size), '\0');
    for (size_t done = 0; done < bytes.size(); done += kPiece) {
        const int piece = static_cast<int>(std::min(bytes.size() - done, kPiece));
        MPI_Recv(bytes.data() + done, piece, MPI_BYTE, from, tag, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    }
    return bytes;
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
    if (m_bActive) MPI_Abort(MPI_COMM_WORLD, code);
    // Ends a group of one, where MPI_Abort is not called.
    std::exit(code);
}

#else

bool CMpiSession::Available() { return false; }
CMpiSession::CMpiSession(int&, char**&) {}
CMpiSession::~CMpiSession() = default;
void CMpiGroup::Broadcast(std::vector<uint32_t>&) const {}
void CMpiGroup::Send(int, int, const std::string&) const {}
// A caller that polls before it receives finds nothing to take in a build without MPI.
int CMpiGroup::Waiting(int, int) const { return -1; }
std::string CMpiGroup::Receive(int, int) const { return {}; }
std::vector<int> CMpiGroup::AllGather(int value) const { return {value}; }
void CMpiGroup::Abort(const std::string& message, int code) const {
    std::fprintf(stderr, "ashvale: %s\n", message.c_str());
    std::exit(code);
}

#endif

}  // namespace ashvale
