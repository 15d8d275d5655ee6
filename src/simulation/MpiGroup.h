// Ashvale - simulation run
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ashvale {

/// The processes that share one run (`mpirun -n N ashvale run ...`): each takes its share of the
/// iterations or listed fires and sends what they gave to process 0, which writes every file as a
/// single process does. Without MPI, or when the program was not started by mpirun, a group of one:
/// every operation is a no-op. Only the thread that started the program calls these operations.
class CMpiGroup {
public:
    /// The group of this program: set up by CMpiSession, else a group of one.
    static CMpiGroup& World();

    int Rank() const { return m_nRank; }
    int Size() const { return m_nSize; }
    bool IsRoot() const { return m_nRank == 0; }

    /// Process 0's words in every process.
    void Broadcast(std::vector<uint32_t>& words) const;
    /// Sends `bytes` to process `to` under `tag`; returns once they are on their way (the buffer may
    /// be reused). Messages from one process under one tag arrive in the order they were sent.
    void Send(int to, int tag, const std::string& bytes) const;
    /// The process whose message under `tag` waits to be received here (from any process, or only
    /// from `from`), -1 when none does. Does not wait.
    int Waiting(int tag, int from = -1) const;
    /// The next message from process `from` under `tag`, once it has arrived.
    std::string Receive(int from, int tag) const;
    /// Every process's value, in rank order, in every process.
    std::vector<int> AllGather(int value) const;
    /// Ends every process of the run with `message` on standard error.
    [[noreturn]] void Abort(const std::string& message, int code) const;

private:
    friend class CMpiSession;
    int m_nRank = 0;
    int m_nSize = 1;
    bool m_bActive = false;
};

/// Starts MPI for the life of the program when it was started by mpirun (and MPI is built in), and
/// ends it again. One in main.
class CMpiSession {
public:
    CMpiSession(int& argc, char**& argv);
    ~CMpiSession();
    CMpiSession(const CMpiSession&) = delete;
    CMpiSession& operator=(const CMpiSession&) = delete;

    /// True when this build can share runs between processes.
    static bool Available();
};

}  // namespace ashvale
