/*
 * Checks ParticleSystem against a plain reference model by making the same random moves on both
 * and comparing their state, time, stop count and particles after each. The model keeps its own
 * state but reads settings from the system, so a setting changed there reaches both. A frame has
 * to be stepped on the engine before the model ticks, since the model takes its time step from the
 * engine clock. Because floats are compared by their bits, the order of the model's arithmetic is
 * part of what is checked.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A particle system written the plain way: one struct per particle in a list, each aged and moved
// on its own, the dead erased. The settings are read from the system under test; the state and
// the particles are the model's own.
class Model {
public:
    enum class kSTATE { Stopped, Playing, Paused };

    // Play has three outcomes. While playing it does nothing, from a pause it resumes with time,
    // delay and carry kept, and from stopped it starts afresh. Particles left over from before a
    // stop are not cleared.
    void Play(const ParticleSystem& s) {
        if (m_State == kSTATE::Playing) return;
        if (m_State == kSTATE::Paused) {
            m_State = kSTATE::Playing;
            return;
        }
        m_State = kSTATE::Playing;
        m_Emitting = true;
        // One stop is now owed. Simulate counts it and clears the flag, so a play leads to one
        // counted stop at most.
        m_StopPending = true;
        m_Time = 0;
        m_DelayLeft = s.StartDelay();
        m_EmitCarry = 0;
    }
    void Pause() {
        if (m_State == kSTATE::Playing) m_State = kSTATE::Paused;
    }
    // Leaves m_StopPending alone: the stop is not counted here but in a later Simulate, once no
    // particle is left. That holds even when the list is cleared at once.
    void Stop(bool clear) {
        m_State = kSTATE::Stopped;
        m_Emitting = false;
        if (clear) Particles.clear();
    }
    void Disable() {
        Particles.clear();
        m_State = kSTATE::Stopped;
        m_Emitting = false;
        // Unlike Stop, this drops the owed stop, so switching the system off counts none.
        m_StopPending = false;
    }
    void SetMaxParticles(const ParticleSystem& s) {
        const size_t max = static_cast<size_t>(s.MaxParticles());
        // Emit appends, so the front holds the oldest particles. With 5 alive and a cap of 3 the
        // first two go.
        if (Particles.size() > max)
            Particles.erase(Particles.begin(), Particles.end() - static_cast<std::ptrdiff_t>(max));
    }
    void Emit(const ParticleSystem& s, const EmitParams& params, int count) {
        // A count of zero or less adds nothing, and the cap can cut an emit short: with 8 alive, a
        // cap of 10 and a count of 5, two are added.
        for (int i = 0; i < count && static_cast<int>(Particles.size()) < s.MaxParticles(); ++i) {
            Particle p;
            p.Position = params.Position.value_or(Vector3{});
            p.Velocity = params.Velocity.value_or(Vector3{0, 0, s.StartSpeed()});
            p.StartSize = params.StartSize.value_or(s.StartSize());
            p.StartLifetime = params.StartLifetime.value_or(s.StartLifetime());
            // A lifetime of 0 is still added to the list; the particle goes in the next Simulate
            // that runs.
            p.RemainingLifetime = p.StartLifetime;
            p.StartColor = params.StartColor.value_or(s.StartColor());
            Particles.push_back(p);
        }
    }
    void Tick(const ParticleSystem& s) {
        if (m_State == kSTATE::Paused) return;
        // A stopped system is still simulated while particles are alive or a stop is owed.
        // Otherwise leftover particles would freeze and the stop would never be counted.
        if (m_State == kSTATE::Stopped && Particles.empty() && !m_StopPending) return;
        const float dt = s.UseUnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        Simulate(s, dt * s.SimulationSpeed());
    }

    bool Playing() const { return m_State == kSTATE::Playing; }
    bool Paused() const { return m_State == kSTATE::Paused; }
    bool Emitting() const { return m_State == kSTATE::Playing && m_Emitting; }
    float Time() const { return m_Time; }

    // In order of emission. The comparison goes by index, so the order has to match as well.
    std::vector<Particle> Particles;
    int Stops = 0;
    // How often the plays reached the cases that matter: a particle dying behind a living one,
    // and steps over more than two blocks of four.
    int DeathsAfterTheLiving = 0;
    int CrowdedSteps = 0;

private:
    // Ages and moves, removes the dead, then emits, advances the time and last looks for the stop.
    // Particles emitted in a step are therefore not aged or moved until the next one.
    void Simulate(const ParticleSystem& s, float seconds) {
        for (Particle& p : Particles) {
            p.RemainingLifetime -= seconds;
            p.Position += p.Velocity * seconds;
        }
        // Runs between ageing and erasing, while the dead are still in the list. Remaining
        // lifetimes of 0.4, -0.1 and 0.2 count one such death, at index 1.
        for (size_t i = 1; i < Particles.size(); ++i)
            if (!(Particles[i].RemainingLifetime > 0) && Particles[i - 1].RemainingLifetime > 0) ++DeathsAfterTheLiving;
        if (Particles.size() > 8) ++CrowdedSteps;
        // Written as not greater than zero, so exactly 0 counts as dead, and so would a NaN.
        std::erase_if(Particles, [](const Particle& p) { return !(p.RemainingLifetime > 0); });
        if (m_State == kSTATE::Playing && m_Emitting) {
            // The part of the step left once the start delay has run out. With 0.1 s of delay left
            // and a step of 0.125 s, 0.025 s remain for emitting.
            float t = seconds;
            if (m_DelayLeft > 0) {
                m_DelayLeft -= t;
                t = m_DelayLeft > 0 ? 0.0f : -m_DelayLeft;
                m_DelayLeft = std::max(m_DelayLeft, 0.0f);
            }
            if (t > 0) {
                // Without looping, emission ends at the duration: at time 0.9 of 1.0 a step of 0.5
                // emits for 0.1. If the duration was lowered below the current time this turns
                // negative, which the check below catches.
                float emitTime = s.Loop() ? t : std::min(t, s.Duration() - m_Time);
                if (s.EmissionEnabled() && s.RateOverTime() > 0 && emitTime > 0) {
                    m_EmitCarry += s.RateOverTime() * emitTime;
                    int n = static_cast<int>(std::floor(m_EmitCarry));
                    // Keeps the fraction for later steps. A rate of 50 over 0.125 s gives 6.25:
                    // six are emitted and 0.25 is carried, so four such steps emit 25. The whole
                    // part is taken off even if the cap refuses some, so those are not made up
                    // later.
                    m_EmitCarry -= static_cast<float>(n);
                    Emit(s, EmitParams{}, n);
                }
                m_Time += t;
                if (m_Time >= s.Duration()) {
                    if (s.Loop()) {
                        // The remainder copes with a step longer than several cycles: time 1.25
                        // with a duration of 0.5 becomes 0.25.
                        m_Time = std::fmod(m_Time, s.Duration());
                    } else {
                        m_Time = s.Duration();
                        // The state stays Playing after emission ends, until the last particle has
                        // died and the block below stops it.
                        m_Emitting = false;
                    }
                }
            }
        }
        // Comes after emission, so a list emptied and refilled in the same step is no stop. It
        // also serves a system already put into Stopped by Stop, whose last particles die later.
        if (m_StopPending && !m_Emitting && Particles.empty()) {
            m_State = kSTATE::Stopped;
            m_StopPending = false;
            ++Stops;
        }
    }

    kSTATE m_State = kSTATE::Stopped;
    bool m_Emitting = false;
    bool m_StopPending = false;
    float m_Time = 0;
    float m_DelayLeft = 0;
    // The fraction of a particle not emitted yet. Only a fresh Play sets it back to 0.
    float m_EmitCarry = 0;
};

// Comparing bits tells 0.0 from -0.0 and lets identical NaNs agree, neither of which == does.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Empty when the system shows exactly the model's state and particles, bit for bit.
std::string Differences(const ParticleSystem& s, const Model& m, int stops) {
    std::ostringstream out;
    if (s.IsPlaying() != m.Playing() || s.IsPaused() != m.Paused() || s.IsEmitting() != m.Emitting())
        out << "state differs; ";
    if (Bits(s.Time()) != Bits(m.Time())) out << "time " << s.Time() << " vs " << m.Time() << "; ";
    if (stops != m.Stops) out << "stops " << stops << " vs " << m.Stops << "; ";
    if (s.ParticleCount() != static_cast<int>(m.Particles.size()))
        out << "count " << s.ParticleCount() << " vs " << m.Particles.size() << "; ";
    const std::vector<Particle>& got = s.GetParticles();
    // Returns early because the loop below indexes both lists by the size of one.
    if (got.size() != m.Particles.size()) return out.str() + "particle list size differs";
    for (size_t i = 0; i < got.size(); ++i) {
        const Particle& a = got[i];
        const Particle& b = m.Particles[i];
        // Both arrays must name the same fields in the same order. The field number in the message
        // counts from 0 along them, so field 8 is the remaining lifetime.
        const float fa[] = {a.Position.x, a.Position.y, a.Position.z, a.Velocity.x, a.Velocity.y, a.Velocity.z,
                            a.StartSize, a.StartLifetime, a.RemainingLifetime, a.StartColor.r, a.StartColor.g,
                            a.StartColor.b, a.StartColor.a};
        const float fb[] = {b.Position.x, b.Position.y, b.Position.z, b.Velocity.x, b.Velocity.y, b.Velocity.z,
                            b.StartSize, b.StartLifetime, b.RemainingLifetime, b.StartColor.r, b.StartColor.g,
                            b.StartColor.b, b.StartColor.a};
        for (size_t f = 0; f < std::size(fa); ++f)
            if (Bits(fa[f]) != Bits(fb[f])) {
                out << "particle " << i << " field " << f << ": " << fa[f] << " vs " << fb[f] << "; ";
                // Reports the first differing field of each particle only.
                break;
            }
    }
    return out.str();
}

class ParticleModelTest : public EngineTest {};

// Seeded random plays drive the system and the model alike: frames of varied steps (0 among
// them, and ones past the longest frame), emits with and without overrides, plays, pauses, stops,
// clears, caps raised and lowered, setting changes, the system switched off and on. After every
// move both must agree bit for bit.
TEST_F(ParticleModelTest, AgreesWithThePlainSimulationBitForBit) {
    int deathsAfterTheLiving = 0, crowdedSteps = 0, stopsSeen = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Engine::Reset();
        // The generator gives the same numbers for a seed everywhere, but the standard leaves the
        // distributions to the library, so a failing seed replays only with the same standard
        // library.
        std::mt19937 rng(seed);
        auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto chance = [&](int percent) { return pick(1, 100) <= percent; };

        auto* s = SceneObject::Create("Effect")->AddComponent<ParticleSystem>();
        // Done before the listener is added, so system and model both start out stopped with a
        // stop count of 0.
        s->Stop(false, kPARTICLE_STOP_BEHAVIOR::StopEmittingAndClear);
        s->SetPlayOnAwake(false);
        s->SetStopAction(kPARTICLE_STOP_ACTION::Callback);
        int stops = 0;
        s->Stopped.Add([&](ParticleSystem*) { ++stops; });
        s->SetRateOverTime(real(5, 80));
        s->SetStartLifetime(real(0.05f, 1.5f));
        s->SetStartSpeed(real(-4, 4));
        s->SetDuration(real(0.1f, 2));
        s->SetLoop(chance(60));
        Model m;
        // Comes after the settings, as Play copies the start delay.
        m.Play(*s);
        s->Play();

        for (int move = 0; move < 400; ++move) {
            std::string what;
            // Out of 100 moves about 45 are frames, 20 emits, 5 plays, 4 pauses, 4 stops, 3
            // clears, 5 cap changes, 2 switches off and on, and 12 setting changes.
            const int kind = pick(0, 99);
            if (kind < 45) {
                static const float kSTEPS[] = {0, 1.0f / 30, 1.0f / 60, 0.125f, 0.5f};
                const float step = chance(50) ? kSTEPS[pick(0, 4)] : real(0, 0.2f);
                what = "frame";
                Frame(step);
                // After Frame, because Tick reads the delta time which that frame has set.
                m.Tick(*s);
            } else if (kind < 55) {
                // Includes -1 and 0, for which the model emits nothing.
                const int n = pick(-1, 6);
                what = "emit";
                s->Emit(n);
                m.Emit(*s, EmitParams{}, n);
            } else if (kind < 65) {
                EmitParams p;
                // Braces evaluate their parts from left to right, so the order of the random draws
                // is fixed.
                if (chance(50)) p.Position = Vector3{real(-5, 5), real(-5, 5), real(-5, 5)};
                if (chance(50)) p.Velocity = Vector3{real(-9, 9), real(-9, 9), real(-9, 9)};
                if (chance(50)) p.StartSize = real(0, 3);
                if (chance(70)) p.StartLifetime = real(0, 2);
                if (chance(50)) p.StartColor = Color{real(0, 1), real(0, 1), real(0, 1), real(0, 1)};
                const int n = pick(0, 5);
                what = "emit with overrides";
                s->Emit(p, n);
                m.Emit(*s, p, n);
            } else if (kind < 70) {
                what = "play";
                s->Play();
                m.Play(*s);
            } else if (kind < 74) {
                what = "pause";
                s->Pause();
                m.Pause();
            } else if (kind < 78) {
                const bool clear = chance(50);
                what = clear ? "stop and clear" : "stop";
                s->Stop(true, clear ? kPARTICLE_STOP_BEHAVIOR::StopEmittingAndClear
                                    : kPARTICLE_STOP_BEHAVIOR::StopEmitting);
                m.Stop(clear);
            } else if (kind < 81) {
                what = "clear";
                s->Clear();
                m.Particles.clear();
            } else if (kind < 86) {
                what = "max particles";
                s->SetMaxParticles(chance(20) ? pick(-2, 0) : pick(1, 60));
                // Takes the cap back from the system instead of the number drawn, so both sides
                // work with the value the system kept.
                m.SetMaxParticles(*s);
            } else if (kind < 88) {
                what = "switched off";
                s->SetEnabled(false);
                // The model has no step for switching on again: it stays stopped and empty until
                // the next play.
                m.Disable();
                s->SetEnabled(true);
            } else {
                // Applied to the system alone; the model picks the values up when it next reads
                // them. A new start delay matters only from the next Play out of the stopped
                // state.
                what = "settings";
                switch (pick(0, 7)) {
                case 0: s->SetLoop(!s->Loop()); break;
                case 1: s->SetDuration(real(0.05f, 2)); break;
                case 2: s->SetRateOverTime(real(0, 90)); break;
                case 3: s->SetStartLifetime(real(0, 1.5f)); break;
                case 4: s->SetStartSpeed(real(-4, 4)); break;
                case 5: s->SetStartDelay(chance(50) ? 0 : real(0, 0.3f)); break;
                case 6: s->SetSimulationSpeed(chance(20) ? 0 : real(0, 3)); break;
                default:
                    if (chance(50)) s->SetUseUnscaledTime(!s->UseUnscaledTime());
                    else Time::SetTimeScale(chance(25) ? 0 : real(0, 2));
                    break;
                }
            }
            // Compared after every move, so a failure names the first move at which the two
            // parted.
            const std::string diff = Differences(*s, m, stops);
            ASSERT_TRUE(diff.empty()) << "seed " << seed << ", move " << move << " (" << what << "): " << diff;
        }
        deathsAfterTheLiving += m.DeathsAfterTheLiving;
        crowdedSteps += m.CrowdedSteps;
        stopsSeen += m.Stops;
    }
    // Guards the random plays themselves: if none of them reached these cases, agreement would say
    // nothing about them.
    EXPECT_GT(deathsAfterTheLiving, 0);
    EXPECT_GT(crowdedSteps, 0);
    EXPECT_GT(stopsSeen, 0);
}

} // namespace
