// The last seconds of the fighters' bodies, kept as poses in a ring so that a knock-out can be shown again.
#pragma once

#include "engine/core/object.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {
class Transform;
}

namespace MOKADO {

class Hero;

/// Where one body was: its world position and turn in degrees.
struct BodyPose {
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
};

/// A fixed number of samples of a fixed number of bodies, each sample stamped with its game time. The
/// storage is made once by reset(); push() overwrites the oldest sample once the ring is full and never
/// allocates, so keeping it costs a copy of the poses per frame.
class PoseRing {
public:
    /// Room for `capacity` samples of `bodies` poses each; what was kept is dropped.
    void reset(std::size_t bodies, std::size_t capacity);
    /// Drops every sample, keeping the room.
    void clear() {
        count_ = 0;
        next_ = 0;
    }

    /// The slot of a new sample at game time `time`, to be filled with bodies() poses; the oldest
    /// sample gives its place once the ring is full. Empty when the ring has no room.
    std::span<BodyPose> push(double time);

    std::size_t bodies() const { return bodies_; }
    std::size_t capacity() const { return capacity_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    /// Game time of the oldest and the newest sample (0 when empty).
    double oldestTime() const;
    double newestTime() const;
    /// The i-th sample from the oldest: its time and poses.
    double timeAt(std::size_t i) const { return times_[slot(i)]; }
    std::span<const BodyPose> posesAt(std::size_t i) const;

    /// The poses at game time `t`, between the two samples around it (turns by the shorter way);
    /// before the oldest or after the newest, that sample's. `out` holds bodies() poses.
    void sample(double t, std::span<BodyPose> out) const;

private:
    std::size_t slot(std::size_t i) const { return (next_ + capacity_ - count_ + i) % capacity_; }

    std::size_t bodies_ = 0;
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
    std::size_t next_ = 0; // the slot the next push fills
    std::vector<double> times_;
    std::vector<BodyPose> poses_; // capacity_ × bodies_, sample after sample
};

/// The bodies of the two fighters of a bout, recorded into a PoseRing and put back from it. bind()
/// finds the parts once per pair of fighters; record() and show() then walk that list.
class PoseTrack {
public:
    /// The bodies (every part with a Rigidbody2D) of `a` and `b`, and room for `seconds` of samples
    /// taken every `interval` seconds of game time. Binding the same pair again keeps what was kept.
    void bind(Hero* a, Hero* b, float seconds, float interval);
    /// Whether the fighters bound are these.
    bool bound(const Hero* a, const Hero* b) const;
    /// Records the bodies as they are, stamped `time`, when at least the interval has passed since the
    /// last sample (the first is always taken).
    void record(double time);
    /// Puts the bodies where they were at game time `t`.
    void show(double t);
    /// Keeps the bodies' poses as they are now, and puts them back there.
    void keepLive();
    void restoreLive();

    const PoseRing& ring() const { return ring_; }
    PoseRing& ring() { return ring_; }
    std::size_t bodyCount() const { return parts_.size(); }

private:
    void write(std::span<const BodyPose> poses);
    void read(std::span<BodyPose> poses) const;

    engine::Handle<Hero> a_, b_;
    std::vector<engine::Handle<engine::Transform>> parts_; // parents before their children
    PoseRing ring_;
    std::vector<BodyPose> scratch_;
    std::vector<BodyPose> live_;
    float interval_ = 0.0f;
    double last_ = 0.0;
};

} // namespace MOKADO
