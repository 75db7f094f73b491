/*
 * Sorts the queued tables by text size, reads them on worker threads and hands each to the loader
 * once. The atomic State decides who parses: whoever moves a task from pending to reading does the
 * work, and anyone else skips it or waits. Queuing has to end before Start, because workers index
 * m_Order without a lock.
 */
#include "client/data/tables/TableReadAhead.h"

#include <algorithm>


void TableReadAhead::Start(unsigned threads) {
    m_Order.reserve(m_Tasks.size());
    for (const auto& task : m_Tasks) m_Order.push_back(task.get());
    // The longest first, so that no worker starts a long table last.
    std::stable_sort(m_Order.begin(), m_Order.end(),
                     [](const Task* a, const Task* b) { return a->Text.Text().size() > b->Text.Text().size(); });
    // Rounds down: 600 KB of text is worth two workers even if eight threads are offered, and
    // under 256 KB none start.
    const size_t useful = std::min(m_Bytes / kBYTES_PER_WORKER, m_Tasks.size());
    const size_t workers = std::min<size_t>(threads, useful);
    m_Workers.reserve(workers);
    for (size_t i = 0; i < workers; ++i) m_Workers.emplace_back([this] { Work(); });
}

TableReadAhead::Task* TableReadAhead::Find(const std::string& path, std::type_index type) {
    for (const auto& task : m_Tasks)
        if (!task->Taken && task->Type == type && task->Path == path) {
            task->Taken = true;
            return task.get();
        }
    return nullptr;
}

bool TableReadAhead::Claim(Task& task) {
    int expected = kPENDING;
    if (!task.State.compare_exchange_strong(expected, kREADING)) return false;
    try {
        task.Read();
    } catch (...) {
        // Kept for Take to rethrow, since an exception leaving a worker would end the program.
        task.Failure = std::current_exception();
    }
    task.State.store(kREAD);
    task.State.notify_all();
    return true;
}

void TableReadAhead::Finish(Task& task) {
    if (Claim(task)) return;
    for (int state = task.State.load(); state != kREAD; state = task.State.load()) task.State.wait(state);
}

void TableReadAhead::Work() {
    while (!m_Stopping.load(std::memory_order_relaxed)) {
        const size_t next = m_Next.fetch_add(1);
        if (next >= m_Order.size()) return;
        Claim(*m_Order[next]);
    }
}
