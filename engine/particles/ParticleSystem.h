#pragma once
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// What happens once a system has stopped and its last particle has died.
enum class kPARTICLE_STOP_ACTION { None, Disable, Destroy, Callback };
enum class kPARTICLE_STOP_BEHAVIOR { StopEmittingAndClear, StopEmitting };

struct Particle {
    Vector3 Position;
    Vector3 Velocity;
    float StartSize = 1;
    float StartLifetime = 1;
    float RemainingLifetime = 1;
    Color StartColor;
};

// Overrides for Emit; unset fields take the system's start values.
struct EmitParams {
    std::optional<Vector3> Position;
    std::optional<Vector3> Velocity;
    std::optional<float> StartSize;
    std::optional<float> StartLifetime;
    std::optional<Color> StartColor;
};

// A particle emitter in the game's mind: particles are counted, aged and moved, not drawn.
//
// A play runs the start delay, then emits at the rate over time for the duration (over and over
// when looping). Particles live for their start lifetime. A system stops emitting at the end of
// a non-looping duration or on Stop; once it emits no more and its last particle has died it is
// stopped and its stop action runs, once per play (Callback raises Stopped). Time is the scaled
// frame time unless UseUnscaledTime, times the simulation speed; the simulation runs at the start
// of each frame. Emitted particles move from the system's local origin along +z at the start
// speed. Disabling the system or deactivating its object clears it without a stop action.
//
// withChildren covers the particle systems on this object and every active object below it.
class ParticleSystem : public Behaviour {
public:
    // Main settings.
    float Duration() const { return m_Duration; }
    void SetDuration(float seconds);  // at least 0.05
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    float StartDelay() const { return m_StartDelay; }
    void SetStartDelay(float seconds);
    float StartLifetime() const { return m_StartLifetime; }
    void SetStartLifetime(float seconds);
    float StartSpeed() const { return m_StartSpeed; }
    void SetStartSpeed(float speed);
    float StartSize() const { return m_StartSize; }
    void SetStartSize(float size);
    Color StartColor() const { return m_StartColor; }
    void SetStartColor(Color color) { m_StartColor = color; }
    int MaxParticles() const { return m_MaxParticles; }
    // Negative reads as 0. Lowering it drops the oldest particles beyond it.
    void SetMaxParticles(int count);
    float SimulationSpeed() const { return m_SimulationSpeed; }
    void SetSimulationSpeed(float speed);
    bool UseUnscaledTime() const { return m_UseUnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { m_UseUnscaledTime = unscaled; }
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    // Plays whenever the system is enabled (default on, as the well-known engines do).
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    kPARTICLE_STOP_ACTION StopAction() const { return m_StopAction; }
    void SetStopAction(kPARTICLE_STOP_ACTION action) { m_StopAction = action; }

    // Emission.
    bool EmissionEnabled() const { return m_EmissionEnabled; }
    void SetEmissionEnabled(bool enabled) { m_EmissionEnabled = enabled; }
    float RateOverTime() const { return m_RateOverTime; }
    void SetRateOverTime(float perSecond);

    // State.
    bool IsPlaying() const { return m_State == kSTATE::Playing; }
    bool IsPaused() const { return m_State == kSTATE::Paused; }
    bool IsStopped() const { return m_State == kSTATE::Stopped; }
    // Inside a play's emission time (the emission module may still be switched off).
    bool IsEmitting() const { return m_State == kSTATE::Playing && m_Emitting; }
    int ParticleCount() const { return static_cast<int>(m_Count); }
    // The live particles, oldest first; good until the system next changes.
    const std::vector<Particle>& GetParticles() const;
    // Seconds into the current cycle.
    float Time() const { return m_Time; }
    // Emitting, or with live particles.
    bool IsAlive(bool withChildren = true) const;

    // Starts a play, or resumes a paused one; a playing system goes on. Live particles stay.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, kPARTICLE_STOP_BEHAVIOR behavior = kPARTICLE_STOP_BEHAVIOR::StopEmitting);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits now, whatever the state, up to MaxParticles.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    // Raised when a play ends with the stop action Callback.
    Event<ParticleSystem*> Stopped;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class kSTATE { Stopped, Playing, Paused };

    static void Tick(ParticleSystem& system);
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void Simulate(float seconds);
    void Push(Vector3 position, Vector3 velocity, float size, float lifetime, Color color);
    void RemoveDead();
    void DropOldest(size_t count);
    void ClearParticles();
    void FinishPlay();

    float m_Duration = 5;
    bool m_Loop = true;
    float m_StartDelay = 0;
    float m_StartLifetime = 5;
    float m_StartSpeed = 5;
    float m_StartSize = 1;
    Color m_StartColor;
    int m_MaxParticles = 1000;
    float m_SimulationSpeed = 1;
    bool m_UseUnscaledTime = false;
    bool m_PlayOnAwake = true;
    kPARTICLE_STOP_ACTION m_StopAction = kPARTICLE_STOP_ACTION::None;
    bool m_EmissionEnabled = true;
    float m_RateOverTime = 10;

    kSTATE m_State = kSTATE::Stopped;
    bool m_Emitting = false;
    bool m_StopPending = false;
    float m_Time = 0;
    float m_DelayLeft = 0;
    float m_EmitCarry = 0;

    // The live particles, oldest first, four to a block: the particle `i` places after the oldest
    // is in lane (m_Head + i) % 4 of block (m_Head + i) / 4. Every lane of a block is aged and
    // moved together; lanes outside the live range have an endless lifetime and are never read.
    using Lanes = float __attribute__((vector_size(16)));
    struct Block {
        Lanes Life, X, Y, Z, VX, VY, VZ;
        Lanes Size, StartLife, R, G, B, A;

        Particle Get(size_t lane) const {
            return {{X[lane], Y[lane], Z[lane]}, {VX[lane], VY[lane], VZ[lane]}, Size[lane], StartLife[lane], Life[lane],
                    {R[lane], G[lane], B[lane], A[lane]}};
        }
        void Set(size_t lane, const Particle& p) {
            Life[lane] = p.RemainingLifetime;
            X[lane] = p.Position.x;
            Y[lane] = p.Position.y;
            Z[lane] = p.Position.z;
            VX[lane] = p.Velocity.x;
            VY[lane] = p.Velocity.y;
            VZ[lane] = p.Velocity.z;
            Size[lane] = p.StartSize;
            StartLife[lane] = p.StartLifetime;
            R[lane] = p.StartColor.r;
            G[lane] = p.StartColor.g;
            B[lane] = p.StartColor.b;
            A[lane] = p.StartColor.a;
        }
    };
    std::vector<Block> m_Blocks;  // the first m_Used in use
    size_t m_Used = 0;
    size_t m_Head = 0;
    size_t m_Count = 0;
    // GetParticles' copy, rebuilt when read after a change.
    mutable std::vector<Particle> m_View;
    mutable bool m_ViewStale = false;
};

} // namespace engine
