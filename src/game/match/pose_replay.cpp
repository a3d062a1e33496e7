/*
 * Poses of two fighters' bodies are sampled at a steady pace into a ring and blended back onto the
 * bodies for a past moment. bind() comes first, since it lists the parts and sizes the ring and
 * both buffers to match them. After that record() takes a slot from the ring and lets read() fill
 * it, while show() samples into scratch_ and hands that to write(). show() moves the real
 * transforms, so keepLive() has to run before it and restoreLive() after it if the fighters are to
 * go on from where they stood.
 */
#include "game/match/pose_replay.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/fighter/hero.h"

#include <algorithm>
#include <cmath>

namespace MOKADO {

void PoseRing::reset(std::size_t bodies, std::size_t capacity) {
    bodies_ = bodies;
    capacity_ = bodies > 0 ? capacity : 0;
    times_.assign(capacity_, 0.0);
    poses_.assign(capacity_ * bodies_, BodyPose{});
    clear();
}

std::span<BodyPose> PoseRing::push(double time) {
    if (capacity_ == 0) return {};
    const std::size_t at = next_;
    times_[at] = time;
    next_ = (next_ + 1) % capacity_;
    count_ = std::min(count_ + 1, capacity_);
    return {poses_.data() + at * bodies_, bodies_};
}

double PoseRing::oldestTime() const {
    return empty() ? 0.0 : timeAt(0);
}

double PoseRing::newestTime() const {
    return empty() ? 0.0 : timeAt(count_ - 1);
}

// Needs i < size(). In a full ring of 4 with next_ at 1, i = 0 gives slot (1 + 4 - 4 + 0) % 4 = 1,
// the one the next push overwrites.
std::span<const BodyPose> PoseRing::posesAt(std::size_t i) const {
    return {poses_.data() + slot(i) * bodies_, bodies_};
}

// The search ends with lo as the count of samples at or before t. For times 1, 2, 4 and t = 3 it
// ends at lo = 2, so samples 1 and 2 are blended with k = (3 - 2) / (4 - 2) = 0.5.
void PoseRing::sample(double t, std::span<BodyPose> out) const {
    if (empty() || out.size() < bodies_) return;
    // The first sample after t; samples are in time order from the oldest.
    std::size_t lo = 0, hi = count_;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (timeAt(mid) <= t)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == 0 || lo == count_) {
        const std::span<const BodyPose> only = posesAt(lo == 0 ? 0 : count_ - 1);
        std::copy(only.begin(), only.end(), out.begin());
        return;
    }
    const double t0 = timeAt(lo - 1), t1 = timeAt(lo);
    const float k = t1 > t0 ? static_cast<float>((t - t0) / (t1 - t0)) : 1.0f;
    const std::span<const BodyPose> a = posesAt(lo - 1), b = posesAt(lo);
    for (std::size_t i = 0; i < bodies_; ++i)
        out[i] = {
            a[i].x + (b[i].x - a[i].x) * k, a[i].y + (b[i].y - a[i].y) * k,
            engine::Mathf::wrapAngle(a[i].angle + engine::Mathf::deltaAngle(a[i].angle, b[i].angle) * k)};
}

void PoseTrack::bind(Hero* a, Hero* b, float seconds, float interval) {
    if (bound(a, b) && !parts_.empty()) return;
    a_ = a;
    b_ = b;
    parts_.clear();
    for (const Hero* h : {a, b}) {
        if (!h) continue;
        // Parents come before their children, so that putting a pose back sets a parent first.
        for (engine::Rigidbody2D* rb : h->gameObject()->getComponentsInChildren<engine::Rigidbody2D>())
            parts_.emplace_back(rb->transform());
    }
    interval_ = std::max(interval, 1e-3f);
    // One more than the intervals, as n intervals lie between n + 1 samples: 2 s at 0.5 s gives 4
    // + 1 = 5.
    const auto samples = static_cast<std::size_t>(std::ceil(seconds / interval_)) + 1;
    ring_.reset(parts_.size(), parts_.empty() ? 0 : samples);
    scratch_.assign(parts_.size(), BodyPose{});
    live_.assign(parts_.size(), BodyPose{});
    last_ = 0.0;
}

bool PoseTrack::bound(const Hero* a, const Hero* b) const {
    return a_.get() == a && b_.get() == b;
}

void PoseTrack::record(double time) {
    if (parts_.empty()) return;
    // A little short of the interval still counts: frames of a 60 Hz display are not exactly 1/60 s.
    if (!ring_.empty() && time - last_ < interval_ * 0.9) return;
    last_ = time;
    read(ring_.push(time));
}

// A part whose transform is gone is skipped and its entry stays as it was, so indices keep
// matching parts_.
void PoseTrack::read(std::span<BodyPose> poses) const {
    for (std::size_t i = 0; i < parts_.size() && i < poses.size(); ++i)
        if (const engine::Transform* t = parts_[i].get()) {
            const engine::Vector3 p = t->position();
            poses[i] = {p.x, p.y, t->worldAngle()};
        }
}

void PoseTrack::write(std::span<const BodyPose> poses) {
    for (std::size_t i = 0; i < parts_.size() && i < poses.size(); ++i)
        if (engine::Transform* t = parts_[i].get()) t->setWorldPose({poses[i].x, poses[i].y}, poses[i].angle);
}

void PoseTrack::show(double t) {
    if (ring_.empty()) return;
    ring_.sample(t, scratch_);
    write(scratch_);
}

void PoseTrack::keepLive() {
    read(live_);
}

void PoseTrack::restoreLive() {
    write(live_);
}

} // namespace MOKADO
