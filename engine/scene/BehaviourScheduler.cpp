/*
 * Keeps one flat list per tick callback and a list of delayed calls, and walks them when the frame
 * loop asks. Beside each list entry lies a run flag, and each behaviour stores its own positions,
 * so listing, flag changes and removal need no search. Removal during a frame only leaves holes;
 * Compact closes them and rewrites the stored positions, so it must not run inside a tick loop.
 * Delayed calls are shared entries that are flagged as cancelled first and erased later.
 */
#include "engine/scene/BehaviourScheduler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

BehaviourScheduler& BehaviourScheduler::Get() {
    static BehaviourScheduler scheduler;
    return scheduler;
}

bool BehaviourScheduler::Overrides(const Behaviour* b, kCALLBACK callback) {
    using Callback = void (Behaviour::*)();
    // Indexed by the callback value, so the order must match the kCALLBACK enumerators.
    static constexpr Callback kMembers[kCallbackCount] = {&Behaviour::FixedUpdate, &Behaviour::Update, &Behaviour::LateUpdate};
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__) || defined(__aarch64__))
    // Under the Itanium C++ ABI a pointer to a virtual member holds the byte offset of its
    // vtable slot (plus one on x86; ARM keeps the virtual flag in the adjustment). Comparing
    // that slot with a class that overrides nothing tells whether this class replaced it.
    struct Plain final : Behaviour {};
    static Plain plain;
    struct Representation {
        std::ptrdiff_t Ptr;
        std::ptrdiff_t Adj;
    } rep;
    static_assert(sizeof(Callback) == sizeof(Representation));
    std::memcpy(&rep, &kMembers[callback], sizeof rep);
#if defined(__aarch64__)
    std::ptrdiff_t offset = rep.Ptr;
#else
    // On x86 a slot 80 bytes into the vtable is stored as 81, so one is taken off to get 80 back.
    std::ptrdiff_t offset = rep.Ptr - 1;
#endif
    auto slot = [offset](const Behaviour* of) {
        const char* vtable = *reinterpret_cast<const char* const*>(of);
        return *reinterpret_cast<const void* const*>(vtable + offset);
    };
    // An override with an empty body still counts, since its slot differs from the base one.
    return slot(b) != slot(&plain);
#else
    (void)b;
    (void)kMembers[callback];
    // Without a known ABI every class counts as overriding; the base versions are empty, so this
    // costs calls but changes no behaviour.
    return true;
#endif
}

// Expects a behaviour that is not listed yet: a second listing would overwrite the stored
// positions and leave the first entries without an owner index.
void BehaviourScheduler::List(Behaviour* b) {
    if (!b->WantsUpdate()) return;
    for (int c = 0; c < kCallbackCount; ++c) {
        if (!Overrides(b, static_cast<kCALLBACK>(c))) continue;
        b->m_CallbackIndex[c] = static_cast<int>(m_Callbacks[c].size());
        m_Callbacks[c].push_back(b);
        m_Runs[c].push_back(0);
    }
    RefreshRuns(b);
}

// The flag is a cached answer, so this has to be called again whenever started, enabled or the
// active state of the object changes.
void BehaviourScheduler::RefreshRuns(Behaviour* b) {
    SceneObject* obj = b->GetSceneObject();
    char runs = b->m_Started && b->m_Enabled && obj && obj->ActiveInHierarchy();
    for (int c = 0; c < kCallbackCount; ++c)
        if (int i = b->m_CallbackIndex[c]; i >= 0) m_Runs[c][i] = runs;
}

// Entries are nulled, not erased, because erasing would shift the positions stored in other
// behaviours and those of a tick loop in progress. The flag must drop too, as the loop tests only
// the flag before it calls through the pointer.
void BehaviourScheduler::Unlist(Behaviour* b) {
    for (int c = 0; c < kCallbackCount; ++c) {
        int i = b->m_CallbackIndex[c];
        if (i >= 0 && i < static_cast<int>(m_Callbacks[c].size()) && m_Callbacks[c][i] == b) {
            m_Callbacks[c][i] = nullptr;
            m_Runs[c][i] = 0;
            m_ListsHaveHoles = true;
        }
        b->m_CallbackIndex[c] = -1;
    }
}

// Entries added meanwhile wait for the next frame; destroyed ones are null until the
// frame's compaction; disabled or inactive ones are passed over.
template <BehaviourScheduler::kCALLBACK C>
void BehaviourScheduler::RunCallback() {
    std::vector<Behaviour*>& list = m_Callbacks[C];
    std::vector<char>& runs = m_Runs[C];
    // The size is fixed up front, while flags and entries are read by index on each turn: a
    // callback may grow the vectors, or unlist a behaviour further on, which is then skipped.
    size_t n = list.size();
    // Behaviours of a kind lie in order in their pool, which the processor streams in by itself.
    for (size_t i = 0; i < n; ++i) {
        if (!runs[i]) continue;
        Behaviour* b = list[i];
        if constexpr (C == kFixedUpdate)
            b->FixedUpdate();
        else if constexpr (C == kUpdate)
            b->Update();
        else
            b->LateUpdate();
    }
}

void BehaviourScheduler::RunFixedUpdate() { RunCallback<kFixedUpdate>(); }
void BehaviourScheduler::RunUpdate() { RunCallback<kUpdate>(); }
void BehaviourScheduler::RunLateUpdate() { RunCallback<kLateUpdate>(); }

void BehaviourScheduler::AddInvoke(Behaviour* owner, std::string name, std::function<void()> action, float delay, float repeat) {
    // The Ref tells whether the owner still lives; the raw pointer is only compared, never
    // followed. A negative delay counts as zero.
    auto e = std::make_shared<InvokeEntry>(InvokeEntry{Ref<Behaviour>(owner), owner, std::move(name), std::move(action),
                                                       Time::TimeSinceStart() + std::max(0.0f, delay), repeat, false});
    m_Invokes.push_back(std::move(e));
}

// Only flags the entries, so that a RunInvokes pass working on its copy of the list sees the
// cancellation too. A null name matches all calls of the owner.
void BehaviourScheduler::CancelInvokes(const Behaviour* owner, const std::string* name) {
    for (auto& e : m_Invokes)
        if (e->OwnerKey == owner && (!name || e->Name == *name)) e->Cancelled = true;
}

// An empty name asks for any pending call of the owner.
bool BehaviourScheduler::IsInvoking(const Behaviour* owner, const std::string& name) const {
    for (auto& e : m_Invokes)
        if (!e->Cancelled && e->OwnerKey == owner && e->Owner && (name.empty() || e->Name == name)) return true;
    return false;
}

void BehaviourScheduler::RunInvokes() {
    // Copies the pointers, not the entries: actions may add calls to m_Invokes, and those wait for
    // the next pass.
    auto due = m_Invokes;
    double now = Time::TimeSinceStart();
    for (auto& e : due) {
        if (e->Cancelled || !e->Owner || now < e->Due) continue;
        // Settled before the action runs, so an action can cancel its own repetition. The next
        // time counts from the due time, not from now: due at 1.0 with repeat 0.5 and run at 1.2,
        // it is next due at 1.5. A late entry still runs once per pass.
        if (e->Repeat > 0)
            e->Due += e->Repeat;
        else
            e->Cancelled = true;
        if (e->Action) e->Action();
    }
    std::erase_if(m_Invokes, [](auto& e) { return e->Cancelled || !e->Owner; });
}

void BehaviourScheduler::Compact() {
    if (!m_Invokes.empty()) std::erase_if(m_Invokes, [](auto& e) { return e->Cancelled || !e->Owner; });
    if (!m_ListsHaveHoles) return;
    m_ListsHaveHoles = false;
    for (int c = 0; c < kCallbackCount; ++c) {
        auto& list = m_Callbacks[c];
        auto& runs = m_Runs[c];
        // Live entries slide down in order: A, null, B becomes A, B, and the stored position of B
        // goes from 2 to 1.
        size_t out = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[out] = list[i];
            runs[out] = runs[i];
            list[out]->m_CallbackIndex[c] = static_cast<int>(out);
            ++out;
        }
        list.resize(out);
        runs.resize(out);
    }
}

void BehaviourScheduler::Reset() {
    for (auto& list : m_Callbacks) list.clear();
    for (auto& runs : m_Runs) runs.clear();
    m_ListsHaveHoles = false;
    m_Invokes.clear();
}

} // namespace engine
