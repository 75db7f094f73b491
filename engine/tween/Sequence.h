#pragma once
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of tweens and callbacks played as one tween. Its parts are placed
// before it starts: Append after everything so far, Join beside the last part
// placed, Insert at a time; parts play in order of their start time (those
// starting together in the order they were placed). A nested tween's delay moves its place later; an
// endless nested tween plays one loop. Parts whose target died are skipped.
// The sequence's ease (Linear unless set) bends its whole timeline.
class Sequence : public TweenFluent<Sequence> {
public:
    SequencePtr Append(const TweenPtr& tween);
    SequencePtr Join(const TweenPtr& tween);
    SequencePtr Insert(float atPosition, const TweenPtr& tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(TweenCallback callback);
    SequencePtr InsertCallback(float atPosition, TweenCallback callback);

    size_t PartCount() const { return m_Items.size(); }

protected:
    Sequence();
    friend class TweenEngine;

    void Startup() override;
    void ApplyAt(double position, kUPDATE_MODE mode) override;
    void BeginLoop(int loop) override;
    void ResetToStart() override;
    void KillNested(bool callbacks) override;
    void Release() override;

private:
    struct Item {
        TweenPtr Part;
        TweenCallback Callback;
        double Start = 0;
        double End = 0;
    };
    bool CanChange() const;
    bool CanAdd(const TweenPtr& tween) const;
    void Place(const TweenPtr& tween, double at);
    void Sweep(double from, double to, kUPDATE_MODE mode);
    void RewindParts();

    std::vector<Item> m_Items;
    double m_LastPlaced = 0;
    double m_SweepPosition = 0;
    bool m_Fresh = true;
    // Changes whenever the timeline is reset, so that a sweep interrupted by a callback stops.
    int m_Generation = 0;
};

} // namespace engine
