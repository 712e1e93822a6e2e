#pragma once
// Splits the rows of a frame over a few worker threads. Every row is computed by exactly one
// thread from the same inputs, so the frame is the same whatever the number of threads.
//
// Run blocks until every band is done; the calling thread computes the first band itself.
// One Run at a time: the pool belongs to one renderer on the UI thread.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CRowPool {
public:
    // threads >= 1: the calling thread plus threads - 1 workers.
    explicit CRowPool(int threads);
    ~CRowPool();
    CRowPool(const CRowPool&) = delete;
    CRowPool& operator=(const CRowPool&) = delete;

    int GetThreads() const { return static_cast<int>(m_workers.size()) + 1; }
    // Calls work(begin, end) for contiguous bands of rows covering 0..rows-1.
    void Run(int rows, const std::function<void(int begin, int end)>& work);

private:
    void WorkerLoop(int index);

    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_start;
    std::condition_variable m_done;
    const std::function<void(int, int)>* m_work = nullptr;
    int m_rows = 0;
    unsigned m_generation = 0;
    int m_pending = 0;
    bool m_stop = false;
};
