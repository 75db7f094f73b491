#pragma once
// The tables of a full load read ahead: each table's text is found on the
// loading thread, its rows are read on worker threads (or on the loading
// thread itself when it gets there first), and the loader takes each table's
// rows in its own order, its failure logged then, on the loading thread, as
// a read in place would log it. Reading rows touches nothing but the text and
// the rows, so the stores, the logs and their order are those of a load that
// reads every table in place. Internal to the table store's sources.
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <utility>
#include <vector>

#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/foundation/core/UtilManager.h"
#include "platform/RecordMapping.h"

class TableReadAhead {
public:
    // Below this many bytes of text per worker, a thread costs more than it saves.
    static constexpr size_t kBYTES_PER_WORKER = 256 << 10;

    TableReadAhead() = default;
    TableReadAhead(const TableReadAhead&) = delete;
    TableReadAhead& operator=(const TableReadAhead&) = delete;
    // Workers still reading a table nobody took finish it first.
    ~TableReadAhead() {
        m_Stopping.store(true);
        for (std::thread& worker : m_Workers) worker.join();
    }

    // Queues the "Scripts" pack's table `path` as records of T; a table the pack lacks is left to the loader.
    template <platform::MappedRecord T>
    void Add(const std::string& path) {
        auto text = ResourceManager::Instance()->ViewBundleJson(kBUNDLE::Scripts, path);
        if (!text) return;
        auto task = std::make_unique<Task>(path, typeid(T), std::move(*text));
        Task* self = task.get();
        self->Read = [self] {
            auto rows = std::make_shared<std::vector<T>>();
            self->Result = platform::ParseRecordList(self->Text.Text(), *rows);
            self->Rows = std::move(rows);
        };
        m_Bytes += self->Text.Text().size();
        m_Tasks.push_back(std::move(task));
    }

    // Starts up to `threads` workers, fewer for little text; with none, each
    // table is read when the loader takes it.
    void Start(unsigned threads);

    // The rows of `path` read as T, into `out`, when it was queued so; false otherwise.
    template <platform::MappedRecord T>
    bool Take(const std::string& path, std::vector<T>& out) {
        Task* task = Find(path, typeid(T));
        if (!task) return false;
        Finish(*task);
        if (task->Failure) std::rethrow_exception(task->Failure);
        out = std::move(*std::static_pointer_cast<std::vector<T>>(task->Rows));
        const platform::RecordListResult& result = task->Result;
        if (!result.Ok || result.Skipped > 0) UtilManager::ReportListFailure(path, result);
        task->Rows.reset();
        return true;
    }

private:
    struct Task {
        Task(std::string path, std::type_index type, ResourceManager::BundleJsonText text)
            : Path(std::move(path)), Type(type), Text(std::move(text)) {}
        std::string Path;
        std::type_index Type;
        // Holds the bytes the rows are read from.
        ResourceManager::BundleJsonText Text;
        std::function<void()> Read;
        std::shared_ptr<void> Rows;
        platform::RecordListResult Result;
        std::exception_ptr Failure;
        // Pending, being read, read.
        std::atomic<int> State{0};
        bool Taken = false;
    };
    enum : int { kPENDING = 0, kREADING = 1, kREAD = 2 };

    Task* Find(const std::string& path, std::type_index type);
    // Reads the task here unless a worker has it, then waits until it is read.
    static void Finish(Task& task);
    // Reads the task when no one has yet; false when someone has.
    static bool Claim(Task& task);
    void Work();

    std::vector<std::unique_ptr<Task>> m_Tasks;
    // The tasks in the order workers take them, longest text first.
    std::vector<Task*> m_Order;
    std::atomic<size_t> m_Next{0};
    std::atomic<bool> m_Stopping{false};
    size_t m_Bytes = 0;
    std::vector<std::thread> m_Workers;
};
