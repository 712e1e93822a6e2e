/*
 * Runs one function over the rows of a frame on several threads, which stay alive between frames.
 * Run publishes the job under m_mutex, raises m_generation and wakes the workers, then waits until
 * m_pending falls to 0. Each worker derives its own band from its index, so no rows are handed out
 * at run time.
 */
#include "viewer/CRowPool.h"

#include "platform/Assert.h"

namespace {

// Band `index` of `count` bands over `rows` rows.
void BandOf(int rows, int count, int index, int& begin, int& end) {
    // One band's end is the next one's begin, so nothing is skipped or shared: 10 rows over 4
    // bands split at 0, 2, 5, 7 and 10. With fewer rows than bands some are empty.
    begin = static_cast<int>(static_cast<long long>(rows) * index / count);
    end = static_cast<int>(static_cast<long long>(rows) * (index + 1) / count);
}

}  // namespace

CRowPool::CRowPool(int threads) {
    BV_ASSERT(threads >= 1, "a row pool needs at least the calling thread");
    m_workers.reserve(static_cast<std::size_t>(threads - 1));
    for (int i = 1; i < threads; ++i) m_workers.emplace_back([this, i] { WorkerLoop(i); });
}

CRowPool::~CRowPool() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_start.notify_all();
    for (std::thread& worker : m_workers) worker.join();
}

void CRowPool::Run(int rows, const std::function<void(int begin, int end)>& work) {
    if (rows <= 0) return;
    const int count = GetThreads();
    if (count == 1) {
        work(0, rows);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_work = &work;
        m_rows = rows;
        m_pending = count - 1;
        ++m_generation;
    }
    m_start.notify_all();
    int begin = 0;
    int end = 0;
    BandOf(rows, count, 0, begin, end);
    if (begin < end) work(begin, end);
    std::unique_lock<std::mutex> lock(m_mutex);
    // Run must not return earlier, because m_work points at the caller's function object.
    m_done.wait(lock, [this] { return m_pending == 0; });
    m_work = nullptr;
}

void CRowPool::WorkerLoop(int index) {
    unsigned seen = 0;
    for (;;) {
        const std::function<void(int, int)>* work = nullptr;
        int rows = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The generation tells a new job from a spurious wakeup or one already done. A worker
            // that starts late still sees the change and does not miss its band.
            m_start.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop) return;
            seen = m_generation;
            work = m_work;
            rows = m_rows;
        }
        int begin = 0;
        int end = 0;
        BandOf(rows, GetThreads(), index, begin, end);
        if (begin < end) (*work)(begin, end);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Counted down even for an empty band, since Run expects every worker to report.
            --m_pending;
        }
        m_done.notify_one();
    }
}
