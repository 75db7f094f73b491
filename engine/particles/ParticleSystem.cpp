/*
 * Keeps particles as a queue laid over blocks of four lanes and steps them once per tick. Tick
 * hands the scaled frame time to Simulate, which ages and moves the particles, removes the dead,
 * emits new ones and then checks whether the play is over. Push adds at the back and DropOldest
 * takes from the front, while RemoveDead also closes gaps in the middle. Play, Pause and Stop
 * mostly set state that the next Simulate acts on, so a stop action runs from there and not from
 * Stop.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/LiveInstances.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// A NaN or infinite value keeps the fallback, which the setters pass as the current setting; -2
// becomes 0.
float NonNegative(float v, float fallback) { return std::isfinite(v) ? std::max(v, 0.0f) : fallback; }

using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int __attribute__((vector_size(16)));
constexpr size_t kLANES = 4;
// Infinity less a finite step is still infinity, so an unused lane never looks like a death.
constexpr float kFOREVER = std::numeric_limits<float>::infinity();
// The lifetime of lanes that hold no particle.
constexpr Lanes kUNUSED = {kFOREVER, kFOREVER, kFOREVER, kFOREVER};

// Bit i set for lane i set.
unsigned LaneBits(LaneMask m) {
#if defined(__SSE__)
    // The mask takes each lane's sign bit, which is set because a true comparison fills its lane
    // with ones.
    return static_cast<unsigned>(_mm_movemask_ps((__m128)m));
#else
    return (m[0] ? 1u : 0u) | (m[1] ? 2u : 0u) | (m[2] ? 4u : 0u) | (m[3] ? 8u : 0u);
#endif
}
} // namespace

void ParticleSystem::Tick(ParticleSystem& s) {
    if (s.m_State == kSTATE::Paused) return;
    // A stopped system still ticks while particles live or a stop action is owed.
    if (s.m_State == kSTATE::Stopped && s.m_Count == 0 && !s.m_StopPending) return;
    float dt = s.m_UseUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    s.Simulate(dt * s.m_SimulationSpeed);
}

void ParticleSystem::Awake() { LiveInstances<ParticleSystem>::Add(this, &ParticleSystem::Tick); }

void ParticleSystem::OnEnable() {
    // Only this system is started; those below it start from their own OnEnable.
    if (m_PlayOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    ClearParticles();
    m_State = kSTATE::Stopped;
    m_Emitting = false;
    // With nothing pending, Simulate has no play left to finish, so no stop action follows.
    m_StopPending = false;
}

void ParticleSystem::SetDuration(float seconds) {
    // The lower limit also keeps the fmod by m_Duration in Simulate from dividing by zero.
    if (std::isfinite(seconds)) m_Duration = std::max(seconds, 0.05f);
}
void ParticleSystem::SetStartDelay(float seconds) { m_StartDelay = NonNegative(seconds, m_StartDelay); }
void ParticleSystem::SetStartLifetime(float seconds) { m_StartLifetime = NonNegative(seconds, m_StartLifetime); }
void ParticleSystem::SetStartSpeed(float speed) {
    if (std::isfinite(speed)) m_StartSpeed = speed;
}
void ParticleSystem::SetStartSize(float size) { m_StartSize = NonNegative(size, m_StartSize); }
void ParticleSystem::SetSimulationSpeed(float speed) { m_SimulationSpeed = NonNegative(speed, m_SimulationSpeed); }
void ParticleSystem::SetRateOverTime(float perSecond) { m_RateOverTime = NonNegative(perSecond, m_RateOverTime); }

void ParticleSystem::SetMaxParticles(int count) {
    // Clamped before the cast, since a negative count would turn into a huge size_t.
    m_MaxParticles = std::max(count, 0);
    const size_t max = static_cast<size_t>(m_MaxParticles);
    if (m_Count > max) DropOldest(m_Count - max);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    auto* self = const_cast<ParticleSystem*>(this);
    if (!withChildren) return {self};
    auto family = GetSceneObject()->GetComponentsInChildren<ParticleSystem>(false);
    // The search may leave this system out, but callers rely on it being in the list.
    if (std::find(family.begin(), family.end(), self) == family.end()) family.insert(family.begin(), self);
    return family;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* s : Family(withChildren))
        if ((s->m_State != kSTATE::Stopped && s->m_Emitting) || s->m_Count > 0) return true;
    return false;
}

// Arms m_StopPending for a fresh play, which is what lets Simulate run the stop action once at its
// end.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren)) {
        if (!s->IsActiveAndEnabled() || s->m_State == kSTATE::Playing) continue;
        // Resuming leaves the time, delay and carry alone, so the play goes on where it paused.
        if (s->m_State == kSTATE::Paused) {
            s->m_State = kSTATE::Playing;
            continue;
        }
        s->m_State = kSTATE::Playing;
        s->m_Emitting = true;
        s->m_StopPending = true;
        s->m_Time = 0;
        s->m_DelayLeft = s->m_StartDelay;
        s->m_EmitCarry = 0;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren))
        if (s->m_State == kSTATE::Playing) s->m_State = kSTATE::Paused;
}

// m_StopPending stays set, so even after a clear the stop action waits for the next Simulate.
void ParticleSystem::Stop(bool withChildren, kPARTICLE_STOP_BEHAVIOR behavior) {
    for (ParticleSystem* s : Family(withChildren)) {
        s->m_State = kSTATE::Stopped;
        s->m_Emitting = false;
        if (behavior == kPARTICLE_STOP_BEHAVIOR::StopEmittingAndClear) s->ClearParticles();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Family(withChildren)) s->ClearParticles();
}

// Particles beyond the limit are dropped: with 998 live and a limit of 1000, Emit(5) adds 2.
void ParticleSystem::Emit(int count) {
    const Vector3 velocity{0, 0, m_StartSpeed};
    for (int i = 0; i < count && m_Count < static_cast<size_t>(m_MaxParticles); ++i)
        Push(Vector3{}, velocity, m_StartSize, m_StartLifetime, m_StartColor);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count && m_Count < static_cast<size_t>(m_MaxParticles); ++i)
        Push(params.Position.value_or(Vector3{}), params.Velocity.value_or(Vector3{0, 0, m_StartSpeed}),
             params.StartSize.value_or(m_StartSize), params.StartLifetime.value_or(m_StartLifetime),
             params.StartColor.value_or(m_StartColor));
}

// Callers check MaxParticles first. The new place follows the youngest particle: head 2 and count
// 3 give place 5, lane 1 of block 1.
[[gnu::always_inline]] inline void ParticleSystem::Push(Vector3 position, Vector3 velocity, float size, float lifetime,
                                                        Color color) {
    const size_t at = m_Head + m_Count;
    if (at % kLANES == 0) {
        // Capacity grows 0, 2, 4, 8; the minimum is needed because doubling 0 stays 0.
        if (m_Used == m_Blocks.size()) m_Blocks.resize(std::max<size_t>(2, m_Blocks.size() * 2));
        // A reused block still holds old lifetimes, which would read as deaths in its unused
        // lanes.
        m_Blocks[m_Used++].Life = kUNUSED;
    }
    m_Blocks[at / kLANES].Set(at % kLANES, {position, velocity, size, lifetime, lifetime, color});
    ++m_Count;
    m_ViewStale = true;
}

// The blocks stay allocated. The head must return to 0 so that the next Push lands on lane 0 and
// opens a block.
void ParticleSystem::ClearParticles() {
    m_Used = 0;
    m_Head = 0;
    m_Count = 0;
    m_ViewStale = true;
}

inline void ParticleSystem::DropOldest(size_t count) {
    count = std::min(count, m_Count);
    // An emptied queue goes through ClearParticles, so a count of 0 goes with a head of 0.
    if (count == m_Count) {
        ClearParticles();
        return;
    }
    const size_t head = m_Head + count;
    // Only the block of the new head needs marking, as Simulate starts there. Dropping 5 from head
    // 1 gives head 6, so places 4 and 5 are marked.
    for (size_t i = std::max(m_Head, head / kLANES * kLANES); i < head; ++i)
        m_Blocks[i / kLANES].Life[i % kLANES] = kUNUSED[0];
    m_Head = head;
    m_Count -= count;
    m_ViewStale = true;
    // Move the live blocks to the front once the dropped ones outnumber them (each move pays for
    // as many blocks dropped as it moves).
    const size_t front = m_Head / kLANES;
    if (front > 0 && front >= m_Used - front) {
        std::copy(m_Blocks.begin() + static_cast<std::ptrdiff_t>(front),
                  m_Blocks.begin() + static_cast<std::ptrdiff_t>(m_Used), m_Blocks.begin());
        // Whole blocks are taken off, so each particle keeps its lane: with 4 blocks used and head
        // 9, the head becomes 1 and 2 blocks remain.
        m_Used -= front;
        m_Head -= front * kLANES;
    }
}

// Handles deaths anywhere. For dead, dead, live, dead, live, leading is 2 and gap is 3: the first
// two are dropped, then the last particle moves into the gap.
void ParticleSystem::RemoveDead() {
    // Places counted from the oldest.
    auto alive = [this](size_t i) { return m_Blocks[(m_Head + i) / kLANES].Life[(m_Head + i) % kLANES] > 0; };
    size_t leading = 0;
    while (leading < m_Count && !alive(leading)) ++leading;
    size_t gap = leading;
    while (gap < m_Count && alive(gap)) ++gap;
    const bool gaps = gap < m_Count;
    DropOldest(leading);
    if (!gaps) return;
    // Dead ones among the living: close the gaps, keeping the order.
    const size_t last = m_Head + m_Count;
    // Worked out after DropOldest, which may have moved the blocks and changed m_Head.
    size_t to = m_Head + gap - leading;
    for (size_t from = to; from < last; ++from) {
        const Block& src = m_Blocks[from / kLANES];
        const size_t s = from % kLANES;
        // Written as a negation so that a NaN lifetime counts as dead. Writing at `to` is harmless
        // to unread particles because it trails `from`.
        if (!(src.Life[s] > 0)) continue;
        m_Blocks[to / kLANES].Set(to % kLANES, src.Get(s));
        ++to;
    }
    if (to == m_Head) {
        ClearParticles();
        return;
    }
    m_Count = to - m_Head;
    // Rounds up to whole blocks: an end at place 6 needs 2, and lanes 2 and 3 of the second are
    // then marked unused.
    m_Used = (to + kLANES - 1) / kLANES;
    for (; to % kLANES != 0; ++to) m_Blocks[m_Used - 1].Life[to % kLANES] = kUNUSED[0];
}

const std::vector<Particle>& ParticleSystem::GetParticles() const {
    // Code that changes the particles must set m_ViewStale, or readers get the old copy.
    if (m_ViewStale) {
        m_View.resize(m_Count);
        for (size_t i = 0; i < m_Count; ++i) {
            m_View[i] = m_Blocks[(m_Head + i) / kLANES].Get((m_Head + i) % kLANES);
        }
        m_ViewStale = false;
    }
    return m_View;
}

void ParticleSystem::Simulate(float seconds) {
    // Age first, so that particles born in this step start their life whole. Each lane takes the
    // same steps as a lone particle would: the lifetime less the step, then the position plus the
    // velocity times the step, axis by axis. Unused lanes live for ever, so only a particle's
    // death shows in the lanes left alive (an unusable step may kill them too, which the sweep
    // sorts out).
    if (m_Count > 0) {
        const Lanes step = {seconds, seconds, seconds, seconds};
        auto age = [step](Block& b) {
            b.Life -= step;
            b.X += b.VX * step;
            b.Y += b.VY * step;
            b.Z += b.VZ * step;
            return b.Life > Lanes{};
        };
        // The head's block exists because m_Count is above 0.
        Block* b = m_Blocks.data() + m_Head / kLANES;
        Block* const end = m_Blocks.data() + m_Used;
        const unsigned firstAlive = LaneBits(age(*b));
        // All ones is the neutral start for the AND, so a lone first block leaves the others
        // counted as alive.
        LaneMask othersAlive = {-1, -1, -1, -1};
        for (++b; b < end; ++b) othersAlive &= age(*b);
        m_ViewStale = true;
        const bool othersLive = LaneBits(othersAlive) == 0xF;
        if (firstAlive != 0xF || !othersLive) {
            // Most often the dead are the oldest few, all in the first block (whose unused lanes
            // are alive).
            const unsigned oldest = (~firstAlive & 0xF) >> (m_Head % kLANES);
            // Bit i of oldest stands for the i-th oldest particle being dead. The test accepts
            // only an unbroken run from bit 0: 0b011 & 0b100 is 0, so two are dropped, while 0b101
            // & 0b110 is not 0 and needs RemoveDead.
            if (othersLive && (oldest & (oldest + 1)) == 0)
                DropOldest(static_cast<size_t>(std::countr_one(oldest)));
            else
                RemoveDead();
        }
    }

    if (m_State == kSTATE::Playing && m_Emitting) {
        float t = seconds;
        if (m_DelayLeft > 0) {
            m_DelayLeft -= t;
            // The part of the step past the delay still emits: 0.1 left and a step of 0.25 give
            // 0.15.
            t = m_DelayLeft > 0 ? 0.0f : -m_DelayLeft;
            m_DelayLeft = std::max(m_DelayLeft, 0.0f);
        }
        if (t > 0) {
            // A play that doesn't loop emits only for what is left of its duration.
            float emitTime = m_Loop ? t : std::min(t, m_Duration - m_Time);
            if (m_EmissionEnabled && m_RateOverTime > 0 && emitTime > 0) {
                // Fractions carry over between steps: at rate 10 and steps of 0.016 each adds
                // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
                m_EmitCarry += m_RateOverTime * emitTime;
                // The carry is never negative, where flooring is truncating.
                int n = m_EmitCarry >= 0 ? static_cast<int>(m_EmitCarry)
                                         : static_cast<int>(std::floor(m_EmitCarry));
                // The full n is taken off even if the limit stops the loop below, so missed
                // particles aren't made up later.
                m_EmitCarry -= static_cast<float>(n);
                if (n > 0) {
                    const Vector3 velocity{0, 0, m_StartSpeed};
                    for (int i = 0; i < n && m_Count < static_cast<size_t>(m_MaxParticles); ++i)
                        Push(Vector3{}, velocity, m_StartSize, m_StartLifetime, m_StartColor);
                }
            }
            m_Time += t;
            if (m_Time >= m_Duration) {
                if (m_Loop) {
                    // Keeps the overshoot, even over several cycles: 5.2 with a duration of 5
                    // becomes 0.2.
                    m_Time = std::fmod(m_Time, m_Duration);
                } else {
                    m_Time = m_Duration;
                    // The state stays Playing until the last particle dies and FinishPlay runs.
                    m_Emitting = false;
                }
            }
        }
    }

    // Checked last, so the step that kills the last particle also ends the play.
    if (m_StopPending && !m_Emitting && m_Count == 0) FinishPlay();
}

void ParticleSystem::FinishPlay() {
    // State and flag are settled before the action, so a Stopped handler can call Play and its new
    // play isn't overwritten.
    m_State = kSTATE::Stopped;
    m_StopPending = false;
    switch (m_StopAction) {
    case kPARTICLE_STOP_ACTION::None: break;
    case kPARTICLE_STOP_ACTION::Disable: GetSceneObject()->SetActive(false); break;
    case kPARTICLE_STOP_ACTION::Destroy: Object::Destroy(GetSceneObject()); break;
    case kPARTICLE_STOP_ACTION::Callback: Stopped.Invoke(this); break;
    }
}

} // namespace engine
